// The Excel export of a previewed report: the builder run again into a workbook of its
// own, read back by an independent reader; the pages stay as they were; a workbook that
// cannot be saved is not handed over.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include "Label.h"
#include "ContainerFixture.h"
#include "Desktop.h"
#include "XlsxProbe.h"
#include "foundation/ui/frmLoad.h"

namespace {

using namespace containertest;
using xltest::cell;

// 200 works of one client group, some of them long enough to widen their column.
std::vector<testreport::Row> twoHundredRows() {
  std::vector<testreport::Row> rows;
  for (int i = 1; i <= 200; ++i)
    rows.push_back({QStringLiteral("ООО «Альфа»"), QStringLiteral("07.03.2025"), QStringLiteral("Бухгалтерия"),
                    i % 50 == 0 ? QStringLiteral("Заправка картриджа с заменой фотобарабана и ракеля")
                                : QStringLiteral("Заправка"),
                    i * 10.5});
  return rows;
}

// A desktop whose workbook folder cannot be written.
class BrokenDesktop final : public xl::Desktop {
 public:
  BrokenDesktop() { xl::setDesktop(this); }
  ~BrokenDesktop() override { xl::setDesktop(nullptr); }
  QString workbookFolder() override { return QStringLiteral("/nonexistent/karvo-workbooks"); }
  bool open(const QString&) override {
    ++opened;
    return true;
  }
  bool openUrl(const QUrl&) override { return false; }
  int opened = 0;
};

bool plateShown() { return vb::Forms::find(QString::fromLatin1(frmLoad::FormName)) != nullptr; }

TEST_F(ContainerTest, ExportWritesTheWholeReportOnOneSheetEachPressItsOwnWorkbook) {
  rows = twoHundredRows();
  // W = 3: the columns A to D are fitted, E keeps the default width.
  printing::ReportCode row = *printing::findReportCode(kCode);
  row.excelWidth = 3;
  printing::removeReportCodeForTests(kCode);
  printing::addReportCodeForTests(row);
  xl::RecordingDesktop desktop;
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  const size_t pages = f->container().pages().size();
  ASSERT_GT(pages, 3u);

  // The plate names each step while the workbook is written.
  QStringList steps;
  printing::registerBuilder(kBuilder, {[&](print::ReportLayout& L, bool blExcel) {
                                         if (auto* load = dynamic_cast<frmLoad*>(
                                                 vb::Forms::find(QString::fromLatin1(frmLoad::FormName))))
                                           steps << load->lbRegime->Caption() << load->lbInfor->Caption();
                                         testreport::PrintTestReport(L, blExcel, testreport::fromRows(rows));
                                       },
                                       {},
                                       {}});
  dialogs.answer(vb::vbOK);
  dialogs.answer(vb::vbOK);
  f->cmbExcel_Click();
  f->cmbExcel_Click();
  EXPECT_EQ(steps, (QStringList{"Вывод в Excel", "Формирование файла", "Вывод в Excel", "Формирование файла"}));
  EXPECT_FALSE(plateShown());

  ASSERT_EQ(desktop.opened().size(), 2u);
  EXPECT_NE(desktop.opened()[0], desktop.opened()[1]);
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_TRUE(dialogs.messages()[0].prompt.contains(QFileInfo(desktop.opened()[0]).fileName()));
  EXPECT_TRUE(QFileInfo(desktop.opened()[0]).fileName().startsWith(kDocument));
  // The preview keeps its pages.
  EXPECT_EQ(f->container().pages().size(), pages);
  EXPECT_EQ(f->lbMain[3]->Caption(), QString::number(pages));

  const QJsonObject dump = xltest::dump(desktop.opened()[0]);
  const QJsonObject cells = dump["cells"].toObject();
  // Title, header, the group, 200 works: one table, its header once.
  int headers = 0, lastRow = 0;
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    if (it.value().toObject()["value"].toString() == QStringLiteral("№")) ++headers;
    lastRow = std::max(lastRow, it.key().mid(1).toInt());
  }
  EXPECT_EQ(headers, 1);
  EXPECT_EQ(lastRow, 203);
  EXPECT_EQ(dump["merges"].toArray(), QJsonArray{QStringLiteral("A1:E1")});
  xltest::expectCells(dump, {{"A1", "s", QStringLiteral("Журнал работ по картриджам")},
                             {"A3", "s", QStringLiteral("ООО «Альфа»")},
                             {"A4", "n", 1},
                             {"B4", "s", QStringLiteral("07.03.2025")},
                             {"E4", "n", 10.5},
                             {"A203", "n", 200},
                             {"E203", "n", 2100}});
  EXPECT_TRUE(cell(dump, "A1")["bold"].toBool());
  const QJsonObject header = cell(dump, "E2");
  EXPECT_TRUE(header["bold"].toBool());
  EXPECT_EQ(header["fill"].toString(), QStringLiteral("FF666699"));
  EXPECT_EQ(header["color"].toString(), QStringLiteral("FFFFFFFF"));
  const QJsonObject sum = cell(dump, "E4");
  EXPECT_EQ(sum["format"].toString(), QStringLiteral("0.00"));
  EXPECT_EQ(sum["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
  EXPECT_TRUE(cell(dump, "D4")["wrap"].toBool());
  // A work's row aligned to the top, the title and header left at Excel's default.
  for (const char* top : {"A4", "D4", "E4", "E203"}) EXPECT_EQ(cell(dump, top)["valign"].toString(), "top") << top;
  for (const char* plain : {"A1", "E2"}) EXPECT_TRUE(cell(dump, plain)["valign"].isNull()) << plain;

  const QJsonObject widths = dump["columns"].toObject();
  for (const char* fitted : {"A", "B", "C", "D"}) EXPECT_TRUE(widths.contains(fitted)) << fitted;
  EXPECT_FALSE(widths.contains("E"));
  // The long work widens its column beyond the short ones'.
  EXPECT_GT(widths["D"].toDouble(), widths["C"].toDouble());

  // The second press wrote the same report anew.
  EXPECT_EQ(xltest::dump(desktop.opened()[1])["cells"].toObject().size(), cells.size());
}

TEST_F(ContainerTest, AWorkbookThatCannotBeSavedIsNotHandedOver) {
  rows.resize(4);
  BrokenDesktop desktop;
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  f->cmbExcel_Click();
  EXPECT_EQ(desktop.opened, 0);
  EXPECT_FALSE(plateShown());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Karvo"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_TRUE(dialogs.messages()[0].prompt.endsWith(QStringLiteral(" 1004")));
  EXPECT_EQ(f->container().pages().size(), 1u);
}

}  // namespace
