/*
 * Checks the worksheet model, the .xlsx writer and reader, the parsing of typed text and the
 * choice of desktop. Sheets are built by helper functions, saved to temporary folders and looked
 * at by an outside Python reader, by readXlsxFirstSheet or by both, so that a mistake shared by
 * our writer and reader can still show. The ReleasedRows tests also save the same sheet with its
 * rows kept and with rows let go early, and expect equal results. Refusals are recognised by error
 * number 1004.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "CellText.h"
#include "Clock.h"
#include "Desktop.h"
#include "VbError.h"
#include "Worksheet.h"
#include "XlsxProbe.h"
#include "XlsxReader.h"
#include "XlsxWriter.h"

using vb::Variant;
using xl::Worksheet;
using xltest::raisedNumber;

namespace {

constexpr xl::Color kHeaderFill = 10053222;  // red 102, green 102, blue 153

// A sheet with everything the reports use, the way a report writes it.
Worksheet reportSheet() {
  Worksheet ws(QStringLiteral("Отчёт"));
  // The look goes on the whole merged range A1:D1, the value only into its top-left cell. The
  // three cells it covers stay empty.
  ws.range(1, 1, 1, 4).merge().setHorizontalAlignment(xl::HAlign::Center).setBold();
  ws.setValue(1, 1, "Поставки товара с 01.01.2024 по 31.12.2030");
  const char* captions[] = {"№", "Дата", "Сумма", "Код"};
  for (int c = 1; c <= 4; ++c) {
    ws.setValue(2, c, captions[c - 1]);
    ws.cell(2, c).borderAround().setBold().setHorizontalAlignment(xl::HAlign::Center)
        .setInteriorColor(kHeaderFill).setFontColor(0xFFFFFF);
  }
  // Group row (summary above its lines), then its lines one level deeper.
  ws.setValue(3, 1, "Тонер");
  ws.setValue(3, 3, 150.75);
  ws.setRowOutlineLevel(3, 1);
  ws.setValue(4, 1, 1);
  ws.setValue(4, 2, vb::Date::fromParts(2024, 3, 7));
  ws.setValue(4, 3, vb::Currency::fromDouble(100.5));
  ws.setValue(4, 4, "007");
  // The text format accompanies a value that is already a string, so both the leading zeros and
  // the format have to reach the file.
  ws.cell(4, 4).setNumberFormat("@");
  ws.setRowOutlineLevel(4, 2);
  ws.setValue(5, 1, 2);
  // The time of 14:30 makes the writer choose the date and time format, while the whole day in B4
  // gets the plain date format. Neither cell sets a format of its own.
  ws.setValue(5, 2, vb::Date::fromParts(2031, 12, 31, 14, 30, 0));
  ws.setValue(5, 3, 50.25);
  ws.range(5, 1, 5, 2).setVerticalAlignment(xl::VAlign::Top);
  ws.cell(5, 4).setVerticalAlignment(xl::VAlign::Center);
  // Set although it is the default: the writer leaves Bottom out, and the format test expects C5
  // to show no vertical alignment.
  ws.cell(5, 3).setVerticalAlignment(xl::VAlign::Bottom);
  ws.setValue(5, 4, true);
  ws.cell(5, 3).setNumberFormat("0.00").borderAround(xl::BorderWeight::Hairline);
  ws.setRowOutlineLevel(5, 2);
  ws.setValue(6, 1, "Барабаны");
  ws.setRowOutlineLevel(6, 1);
  ws.setValue(7, 1, 1);
  ws.setRowOutlineLevel(7, 2);
  ws.columns(4, 4).setWidth(20).setWrapText().setFontSize(9);
  // Summary rows stand above their lines, which is not Excel's default, so the outline test can
  // tell that the setting was really written.
  ws.setOutline(xl::OutlineSettings{false, true, true});
  // Leaves only level 1 in view: rows 4, 5 and 7 are hidden and the group rows 3 and 6 are marked
  // collapsed, which the outline test looks for.
  ws.showRowLevels(1);
  ws.range(2, 1, 7, 4).autoFilter();
  return ws;
}

// Saves the report sheet once for the whole suite and keeps the outside reader's dump of it, so
// the tests share one file and one Python run and must change neither. The members are static
// because gtest runs the suite's set-up before it creates a test object. The folder has to live
// until the last test is done, since one of them opens the workbook again.
class WrittenWorkbook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    path_ = dir_->filePath(QStringLiteral("отчёт.xlsx"));
    xl::saveXlsx(reportSheet(), path_);
    dump_ = new QJsonObject(xltest::dump(path_));
  }
  static void TearDownTestSuite() {
    delete dump_;
    // Deleting the QTemporaryDir also removes the folder and the workbook in it.
    delete dir_;
  }
  static QJsonObject cell(const char* ref) { return xltest::cell(*dump_, ref); }

  static inline QTemporaryDir* dir_ = nullptr;
  static inline QString path_;
  static inline QJsonObject* dump_ = nullptr;
};

}  // namespace

TEST_F(WrittenWorkbook, IndependentReaderSeesValuesAndTheirKinds) {
  EXPECT_EQ((*dump_)["sheet"].toString(), QStringLiteral("Отчёт"));
  xltest::expectCells(*dump_, {
                                  {"A1", "s", "Поставки товара с 01.01.2024 по 31.12.2030"},
                                  {"A3", "s", "Тонер"},
                                  {"C3", "n", 150.75},
                                  {"A4", "n", 1},
                                  {"B4", "d", "2024-03-07T00:00:00"},
                                  {"C4", "n", 100.5},
                                  {"D4", "s", "007"},
                                  {"B5", "d", "2031-12-31T14:30:00"},
                                  {"D5", "b", true},
                              });
  // The merged title shows one value: the cells it covers hold none.
  EXPECT_TRUE(cell("B1")["value"].isNull());
}

TEST_F(WrittenWorkbook, IndependentReaderSeesFormatsAndMerges) {
  EXPECT_EQ((*dump_)["merges"].toArray(), QJsonArray{"A1:D1"});
  EXPECT_TRUE(cell("A1")["bold"].toBool());
  EXPECT_EQ(cell("A1")["halign"].toString(), "center");
  // Vertical alignment: Bottom is Excel's default and is not written.
  const std::pair<const char*, QJsonValue> vertical[] = {
      {"A5", "top"}, {"B5", "top"}, {"D5", "center"}, {"C5", QJsonValue::Null}, {"A4", QJsonValue::Null}};
  // A JSON null stands for an alignment the file does not give: C5 asked for Bottom, A4 asked for
  // nothing, and both must look the same.
  for (const auto& [ref, expected] : vertical) EXPECT_EQ(cell(ref)["valign"], expected) << ref;
  const QJsonObject header = cell("C2");
  EXPECT_TRUE(header["bold"].toBool());
  EXPECT_EQ(header["fill"].toString(), "FF666699");  // &H996666 is red 102, green 102, blue 153
  EXPECT_EQ(header["color"].toString(), "FFFFFFFF");
  EXPECT_EQ(header["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
  EXPECT_EQ(cell("C5")["border"].toArray(), (QJsonArray{"hair", "hair", "hair", "hair"}));
  EXPECT_EQ(cell("C5")["format"].toString(), "0.00");
  EXPECT_EQ(cell("D4")["format"].toString(), "@");
  EXPECT_EQ(cell("B4")["format"].toString(), "dd.mm.yyyy");
  EXPECT_EQ(cell("B5")["format"].toString(), "dd.mm.yyyy hh:mm:ss");
  // Column D's formatting reaches its cells; the cell's own format stays.
  EXPECT_TRUE(cell("D4")["wrap"].toBool());
  EXPECT_EQ(cell("D4")["size"].toDouble(), 9.0);
  // The file keeps the width with the cell margins (Excel shows 20).
  EXPECT_NEAR((*dump_)["columns"].toObject()["D"].toDouble(), 20.7, 0.1);
  EXPECT_EQ((*dump_)["autofilter"].toString(), "A2:D7");
}

TEST_F(WrittenWorkbook, IndependentReaderSeesTheOutlineCollapsedToGroupRows) {
  const QJsonObject rows = (*dump_)["rows"].toObject();
  for (const char* r : {"4", "5", "7"}) {
    EXPECT_EQ(rows[r].toObject()["level"].toInt(), 1) << r;  // Excel's level 2
    EXPECT_TRUE(rows[r].toObject()["hidden"].toBool()) << r;
  }
  // The group rows themselves stay in view. They carry the collapsed mark because the summary row
  // is above its lines, so the mark belongs to rows 3 and 6 and not to the row after each group.
  for (const char* r : {"3", "6"}) {
    EXPECT_FALSE(rows[r].toObject()["hidden"].toBool()) << r;
    EXPECT_TRUE(rows[r].toObject()["collapsed"].toBool()) << r;
  }
  // The default of true makes a missing setting fail here: only an explicit false in the file
  // passes.
  EXPECT_FALSE((*dump_)["summaryBelow"].toBool(true));
  EXPECT_TRUE((*dump_)["summaryRight"].toBool(true));  // absent means on
  EXPECT_TRUE((*dump_)["applyStyles"].toBool());
}

TEST_F(WrittenWorkbook, OurReaderReadsBackWhatWeWrote) {
  const Worksheet back = xl::readXlsxFirstSheet(path_);
  // A second, freshly built sheet is the expected side. The reader brings back the name and the
  // values only, so looks are not compared.
  const Worksheet orig = reportSheet();
  EXPECT_EQ(back.name(), orig.name());
  int compared = 0;
  orig.forEachCell([&](int r, int c, const Variant& value) {
    // Cells that hold only a look have no value to read back, and B1 to D1 lie under the merged
    // title.
    if (value.isEmpty() || (r == 1 && c > 1)) return;
    // The reader returns numbers as doubles, so the integer 1 in A4 and the currency 100.5 in C4
    // rely on Variant comparing numbers across its types.
    EXPECT_EQ(back.value(r, c), value) << r << "," << c;
    ++compared;
  });
  // Guards against a loop that compares nothing: 1 title, 4 captions, 2 values in row 3, 4 each in
  // rows 4 and 5, and 1 each in rows 6 and 7 make 17.
  EXPECT_EQ(compared, 17);
}

TEST(XlsxReader, ReadsAWorkbookOpenpyxlWrote) {
  QTemporaryDir dir;
  const QString path = dir.filePath("rates.xlsx");
  xltest::make("make", path);
  // The values expected below mirror what the probe's "make" mode writes, so the two have to be
  // changed together.
  const Worksheet ws = xl::readXlsxFirstSheet(path);
  EXPECT_EQ(ws.name(), QStringLiteral("Курсы"));
  EXPECT_EQ(ws.value(1, 2), Variant("Курс"));
  EXPECT_EQ(ws.value(2, 2), Variant(92.5));
  EXPECT_EQ(ws.value(2, 3), Variant(vb::Date::fromParts(2024, 3, 7)));
  EXPECT_EQ(ws.value(3, 2), Variant(100.0));
  EXPECT_EQ(ws.value(3, 3), Variant(vb::Date::fromParts(2031, 12, 31, 14, 30, 0)));
  EXPECT_EQ(ws.value(3, 4), Variant(true));
  EXPECT_EQ(ws.value(5, 1), Variant("007"));
  EXPECT_EQ(ws.value(5, 2), Variant(-0.25));
  EXPECT_TRUE(ws.value(4, 1).isEmpty());
  EXPECT_EQ(ws.value(138, 1), Variant("строка 138"));
}

TEST(XlsxReader, ReadsTheFormsOtherWritersUse) {
  QTemporaryDir dir;
  const QString path = dir.filePath("handmade.xlsx");
  xltest::make("handmade", path);
  const Worksheet ws = xl::readXlsxFirstSheet(path);
  EXPECT_EQ(ws.name(), QStringLiteral("Импорт"));  // the first sheet listed, not the first related
  // An empty Variant means that the cell must read as nothing. In row 3 the reader counts columns
  // itself, giving 1, 2 and 3, and in row 10 the string index of the fourth cell fails the table's
  // bound, so no value is stored.
  struct Case {
    int row, col;
    Variant expected;
  } cases[] = {
      {1, 1, "простой"},
      {1, 2, "жирный и нет"},                  // rich text runs, no phonetic hint
      {1, 3, QStringLiteral("строка\rвторая")},  // _x000D_
      {2, 1, "встроенный"},                     // inline string
      {2, 2, "встроенный!"},                    // a formula's cached text
      {2, 3, "#DIV/0!"},
      {2, 4, Variant()},                        // a formula never computed
      {3, 1, 1.5},                              // cells without references follow on
      {3, 2, false},
      {3, 3, 12.0},                             // a number format with quoted text is no date
      {10, 1, vb::Date::fromParts(2024, 3, 7)},
      {10, 2, vb::Date::fromParts(2030, 12, 31, 12, 0, 0)},
      {10, 3, vb::Date::fromParts(2030, 1, 2, 3, 4, 5)},
      {10, 4, Variant()},                       // a shared string index past the table
  };
  for (const Case& c : cases) EXPECT_EQ(ws.value(c.row, c.col), c.expected) << c.row << "," << c.col;
}

TEST(XlsxReader, RefusesWhatIsNoWorkbookWithTheReason) {
  QTemporaryDir dir;
  // Writes the bytes and returns the path. The QFile is closed, and so flushed, when the lambda
  // ends, before the reader opens the file.
  auto file = [&](const char* name, const QByteArray& bytes) {
    const QString p = dir.filePath(name);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return p;
  };
  struct Case {
    QString path;
    const char* reason;
  } cases[] = {
      {file("old.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0')), ".xls"},
      {file("text.xlsx", "not a workbook"), ""},
      {dir.filePath("missing.xlsx"), "не найден"},
  };
  for (const Case& c : cases) {
    try {
      xl::readXlsxFirstSheet(c.path);
      // Reached only when the reader raised nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.path.toStdString();
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), 1004);
      // Only a part of the description is required, so the rest of the wording may change.
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.reason))) << e.description().toStdString();
    }
  }
}

TEST(XlsxWriter, AFailedSaveRaisesAndLeavesNoPartialFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("нет такой папки/книга.xlsx");
  // The writer first writes to the path with .part added, in the same folder. That folder does not
  // exist, so closing the workbook fails and the save never gets to the renaming.
  EXPECT_EQ(raisedNumber([&] { xl::saveXlsx(reportSheet(), path); }), 1004);
  // An empty listing shows that the save neither created the missing folder nor left a file beside
  // it.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(Worksheet, RefusesWhatExcelRefuses) {
  Worksheet ws;
  // Several calls go one step past a limit: a name of 32 characters where Excel takes 31, outline
  // levels 0 and 9 around the range 1 to 8, a width of 256 where 255 is the most. They are kept as
  // functions so that each one runs inside raisedNumber.
  const std::function<void()> refused[] = {
      [&] { ws.setValue(0, 1, 1); },
      [&] { ws.setValue(1, xl::kMaxColumns + 1, 1); },
      [&] { ws.setValue(xl::kMaxRows + 1, 1, 1); },
      [&] { ws.setValue(1, 1, QString(xl::kMaxTextLength + 1, u'x')); },
      [&] { ws.setName(QString(32, u'a')); },
      [&] { ws.setName("Итоги [2024]"); },
      [&] { ws.setName(""); },
      [&] { ws.setRowOutlineLevel(2, 9); },
      [&] { ws.setRowOutlineLevel(2, 0); },
      [&] { ws.columns(1, 1).setWidth(256); },
      [&] { ws.columns(1, 1).setFontSize(0); },
  };
  for (size_t i = 0; i < std::size(refused); ++i) EXPECT_EQ(raisedNumber(refused[i]), 1004) << "case " << i;
  // The cases share one sheet, so this shows that a refused call leaves no content behind.
  EXPECT_TRUE(ws.isEmpty());
}

TEST(Worksheet, MergesThatOverlapBecomeOneAndKeepTheTopLeftValue) {
  Worksheet ws;
  ws.setValue(1, 1, "верх");
  ws.setValue(2, 3, "пропадёт");
  ws.range(1, 1, 1, 3).merge();
  // Shares C1 with the first merge. The result is the rectangle around both: rows 1 to 2 and
  // columns 1 to 4. The text in C2 now lies inside it, away from the top-left cell, and is
  // dropped.
  ws.range(1, 3, 2, 4).merge();
  ASSERT_EQ(ws.merges().size(), 1u);
  EXPECT_EQ(ws.merges()[0], (xl::Area{1, 1, 2, 4}));
  EXPECT_EQ(ws.value(1, 1), Variant("верх"));
  EXPECT_TRUE(ws.value(2, 3).isEmpty());
}

TEST(Worksheet, DatesExcelCannotShowStayText) {
  Worksheet ws;
  // vb::Date counts days from 30 December 1899, so June 1899 is negative, which Excel cannot show
  // as a date. The next value is serial 61, the first day on which Excel's count and this one
  // agree.
  ws.setValue(1, 1, vb::Date::fromParts(1899, 6, 1));
  ws.setValue(1, 2, vb::Date::fromParts(1900, 3, 1));
  ws.setValue(1, 3, vb::Date(0.5));  // a time of day
  EXPECT_EQ(ws.value(1, 1), Variant("01.06.1899"));
  EXPECT_TRUE(ws.value(1, 2).isDate());
  EXPECT_TRUE(ws.value(1, 3).isDate());
}

TEST(Worksheet, AutoFitSizesColumnsByTheirTextButNotByMergedCells) {
  Worksheet ws;
  ws.setValue(1, 1, QString(60, u'T'));  // a title over three columns
  ws.range(1, 1, 1, 3).merge();
  ws.setValue(2, 1, "короткий");
  ws.setValue(3, 1, "длинный текст ячейки");
  ws.setValue(2, 2, "длинный текст ячейки");
  ws.cell(2, 2).setBold();
  ws.columns(4, 4).setWidth(12);
  // Four columns, four situations: column 1 has plain text under a merged title, column 2 the same
  // longest text in bold, column 3 only a covered part of the merge, and column 4 no text but a
  // width set by hand.
  ws.range(1, 1, 3, 4).autoFitColumns();
  const double a = ws.columnWidth(1).value_or(0), b = ws.columnWidth(2).value_or(0);
  EXPECT_GT(a, 20.0);
  EXPECT_LT(a, 25.0);  // the merged title did not count
  EXPECT_GT(b, a);     // bold type is wider
  EXPECT_FALSE(ws.columnWidth(3).has_value());  // nothing to measure: width kept
  EXPECT_EQ(ws.columnWidth(4), 12.0);
}

// A long export as the journals write it: a title, a merge of two rows, framed
// captions, then rows of every kind of value with outline levels and a merge here and
// there; `release` lets the finished rows go every 1,024 rows and once inside the merge.
Worksheet longSheet(bool release) {
  // 3000 lies past the releases at rows 1024 and 2048 and short of the next at 3072. Rows 2049 to
  // 3000 and the total row are therefore still in memory at the save, which has to join them to
  // the rows already let go.
  constexpr int kLast = 3000;
  Worksheet ws(QStringLiteral("Журнал"));
  ws.columns(6, 6).setWidth(14).setHorizontalAlignment(xl::HAlign::Right);
  ws.range(1, 2, 1, 6).merge().setHorizontalAlignment(xl::HAlign::Center).setBold();
  ws.setValue(1, 2, "Промежуток с 01.01.2021 по 31.12.2025");
  ws.range(2, 1, 3, 2).merge().setVerticalAlignment(xl::VAlign::Top);
  ws.setValue(2, 1, "Группа клиентов: все");
  ws.setValue(3, 3, "под объединением");
  // This cuts the merge A2:B3 in two, so the look of its top-left cell has to be remembered until
  // row 3 is written.
  if (release) ws.releaseRowsAbove(3);  // row 2 goes, the merge's second row stays
  for (int c = 1; c <= 6; ++c) {
    ws.setValue(4, c, QStringLiteral("Колонка %1").arg(c));
    ws.cell(4, c).borderAround().setBold().setInteriorColor(kHeaderFill).setFontColor(0xFFFFFF);
  }
  for (int r = 5; r <= kLast; ++r) {
    ws.setValue(r, 1, r - 4);
    ws.setValue(r, 2, QStringLiteral("TST%1").arg(r, 6, 10, QLatin1Char('0')));
    // The divisors 5, 7, 11, 13, 17 and 97 are primes, so the variations meet in changing
    // combinations. Row 385, for example, is divisible by 5, 7 and 11 and has a date with a time,
    // a long text and a Boolean.
    ws.setValue(r, 3, r % 7 == 0 ? Variant(vb::Date::fromParts(2024, 3, 7, 10, r % 60, 0))
                                 : Variant(vb::Date::fromParts(2024, 1 + r % 12, 1 + r % 28)));
    // The texts run from 20 to 55 characters, since r is a multiple of 5 here and r % 40 is at
    // most 35. Column 4 thus has varied widths to measure.
    ws.setValue(r, 4, r % 5 == 0 ? Variant(QString(20 + r % 40, u'Ж')) : Variant(vb::Currency::fromDouble(r * 1.25)));
    if (r % 11 == 0) ws.setValue(r, 5, true);
    if (r % 13 == 0) ws.cell(r, 4).setNumberFormat("0.00");
    for (int c = 1; c <= 5; ++c) ws.cell(r, c).borderAround(xl::BorderWeight::Thin);
    // Comes after both cells are filled, so the date in column 3 ends up covered and only the text
    // in column 2 is shown.
    if (r % 97 == 0) ws.range(r, 2, r, 3).merge();
    if (r % 17 == 0) ws.setRowOutlineLevel(r, 2);
    // The argument is the first row to stay: at r = 1024 it is 1025, so row 1024 goes as well.
    if (release && r % 1024 == 0) ws.releaseRowsAbove(r + 1);
  }
  ws.setValue(kLast + 1, 4, "ИТОГО");
  // Starts at row 1 so that it takes in all the released rows. A range over just some of them is
  // refused, as CannotBeReachedAgain shows.
  ws.range(1, 1, kLast + 1, 6).autoFitColumns();
  ws.range(4, 1, kLast, 5).autoFilter();
  return ws;
}

TEST(ReleasedRows, AreWrittenAsIfTheyHadStayed) {
  QTemporaryDir dir;
  const QString kept = dir.filePath("kept.xlsx"), released = dir.filePath("released.xlsx");
  xl::saveXlsx(longSheet(false), kept);
  const Worksheet sheet = longSheet(true);
  // Two releases of 1024 rows each. The first one, above row 3, is contained in this count.
  EXPECT_EQ(sheet.releasedRows(), 2048);
  xl::saveXlsx(sheet, released);
  const QJsonObject expected = xltest::dump(kept), got = xltest::dump(released);
  const QJsonObject gotCells = got["cells"].toObject(), expectedCells = expected["cells"].toObject();
  // The loop below walks only the expected cells, so a surplus cell in the released file would
  // show up here alone.
  EXPECT_EQ(gotCells.size(), expectedCells.size());
  int shown = 0;  // the first few cells that differ
  // Stops after five differences, because one wrong look could repeat over thousands of rows and
  // bury the output.
  for (auto it = expectedCells.begin(); it != expectedCells.end() && shown < 5; ++it)
    if (gotCells[it.key()] != it.value()) {
      ++shown;
      ADD_FAILURE() << it.key().toStdString() << ": "
                    << QJsonDocument(gotCells[it.key()].toObject()).toJson(QJsonDocument::Compact).toStdString()
                    << " instead of " << QJsonDocument(it.value().toObject()).toJson(QJsonDocument::Compact).toStdString();
    }
  for (const char* part : {"merges", "columns", "rows", "autofilter", "sheet"})
    EXPECT_EQ(got[QLatin1String(part)], expected[QLatin1String(part)]) << part;
  EXPECT_GT(expected["columns"].toObject()["B"].toDouble(), 9.0);  // the released rows were measured
  // The workbook is complete once: a second save has nothing left to write.
  EXPECT_EQ(raisedNumber([&] { xl::saveXlsx(sheet, dir.filePath("again.xlsx")); }), 1004);
}

TEST(ReleasedRows, CannotBeReachedAgain) {
  Worksheet ws;
  for (int r = 1; r <= 10; ++r) ws.setValue(r, 1, r);
  ws.range(9, 1, 10, 1).merge();
  // Rows 1 to 5 go and rows 6 to 10 stay, so the merge in rows 9 and 10 lies wholly in what
  // remains.
  ws.releaseRowsAbove(6);
  // Reading a released row is refused just like changing it. Calls that reach such rows only in
  // part, like the merge of rows 5 and 6 or the wrapping of a whole column, are refused too. The
  // last case would release row kMaxRows + 1, which does not exist.
  const std::function<void()> refused[] = {
      [&] { ws.setValue(5, 2, 1); },
      [&] { ws.value(1, 1); },
      [&] { ws.cell(5, 1).setBold(); },
      [&] { ws.cell(3, 1).borderAround(); },
      [&] { ws.range(5, 1, 6, 2).merge(); },
      [&] { ws.setRowOutlineLevel(2, 2); },
      [&] { ws.showRowLevels(1); },
      [&] { ws.columns(1, 1).setWrapText(); },
      [&] { ws.range(3, 1, 10, 1).autoFitColumns(); },  // a part of the released rows only
      [&] { ws.releaseRowsAbove(xl::kMaxRows + 2); },
  };
  for (size_t i = 0; i < std::size(refused); ++i) EXPECT_EQ(raisedNumber(refused[i]), 1004) << "case " << i;
  // What stays in memory is used as before; releasing again above them changes nothing.
  ws.releaseRowsAbove(3);
  ws.setValue(6, 2, "дальше");
  ws.range(7, 2, 8, 3).merge();
  // Column widths are written after the rows, so they can still change, while wrapping belongs to
  // the look of cells that have already gone.
  ws.columns(1, 2).setWidth(5);
  EXPECT_EQ(ws.value(6, 1), Variant(6.0));
  // Still 5 and not 2: the release above row 3 did not bring rows 3 to 5 back.
  EXPECT_EQ(ws.releasedRows(), 5);
  EXPECT_FALSE(ws.isEmpty());
}

// Values whose text in the file is easy to get wrong, one a row in column A, and in
// column B an empty cell with a look; `release` lets every row go before the save.
const std::vector<Variant>& awkwardValues() {
  // The texts cover markup characters, spaces at the edges, line breaks, control characters, a
  // character that takes two UTF-16 units, and the greatest allowed length with an ampersand last,
  // which grows when it is escaped. The numbers range from tiny to huge, and 0.1 + 0.2 needs 17
  // digits to be exact. Other checks use row numbers from this list, so a new value belongs at the
  // end.
  static const std::vector<Variant> values = {
      Variant(QStringLiteral("a & b < c > d \"e\" 'f'")),
      Variant(QStringLiteral("  пробелы по краям ")),
      Variant(QStringLiteral("строка\nи вторая\tс табуляцией")),
      Variant(QString::fromUtf16(u"знаки \x0001, \x001F и \r внутри")),
      Variant(QString::fromUtf16(u"вне плоскости: \U0001F5A8 принтер")),
      Variant(QString(xl::kMaxTextLength - 1, u'Ё') + u'&'),
      Variant(0.1),
      Variant(1e-7),
      Variant(0.1 + 0.2),
      Variant(-12.5),
      Variant(123456789012345.0),
      Variant(1e300),
      Variant(vb::Currency::fromDouble(1234.5678)),
      Variant(vb::Date::fromParts(2024, 2, 29)),
      Variant(vb::Date::fromParts(2025, 12, 31, 23, 59, 59)),
      Variant(true),
      Variant(false),
  };
  return values;
}

Worksheet awkwardSheet(bool release) {
  Worksheet ws;
  const auto& values = awkwardValues();
  for (int r = 1; r <= int(values.size()); ++r) {
    ws.setValue(r, 1, values[std::size_t(r - 1)]);
    ws.cell(r, 2).setInteriorColor(kHeaderFill);
    // An empty string, unlike the missing value in column 2. Both ways of saving write it as a
    // blank cell that keeps its bold look.
    ws.cell(r, 3).setValue(QString());
    ws.cell(r, 3).setBold();
  }
  ws.range(1, 4, 2, 5).merge();  // a merge of empty cells with no look
  // With 17 values this releases everything above row 18. The save then asks the stream for rows
  // 18 to 17, which returns at once, and only finishes the file.
  if (release) ws.releaseRowsAbove(int(values.size()) + 1);
  return ws;
}

TEST(ReleasedRows, KeepAwkwardValuesExactly) {
  QTemporaryDir dir;
  const QString kept = dir.filePath("kept.xlsx"), released = dir.filePath("released.xlsx");
  xl::saveXlsx(awkwardSheet(false), kept);
  xl::saveXlsx(awkwardSheet(true), released);
  // A folder that is not there: Excel's 1004.
  EXPECT_EQ(raisedNumber([] { xl::saveXlsx(awkwardSheet(true), QStringLiteral("/nonexistent-karvo/a.xlsx")); }), 1004);
  // openpyxl sees the same cells, looks and merges as in the sheet saved whole.
  const QJsonObject expected = xltest::dump(kept), got = xltest::dump(released);
  const QJsonObject gotCells = got["cells"].toObject(), expectedCells = expected["cells"].toObject();
  // Comparing the keys finds cells that are missing as well as cells that are surplus, such as
  // blanks written for the merge without a look.
  EXPECT_EQ(gotCells.keys(), expectedCells.keys());
  for (auto it = expectedCells.begin(); it != expectedCells.end(); ++it)
    EXPECT_EQ(gotCells[it.key()], it.value()) << it.key().toStdString();
  EXPECT_EQ(got["merges"], expected["merges"]);
  // Two files that agree could still both be wrong, so a few cells are also held against fixed
  // values. The row numbers are positions in awkwardValues: 7 is 0.1 and 16 is true.
  xltest::expectCells(got, {{"A7", "n", 0.1}, {"A8", "n", 1e-7}, {"A10", "n", -12.5}, {"A16", "b", true}});
  // Our own reader gets every value back as it was given.
  const Worksheet back = xl::readXlsxFirstSheet(released);
  const auto& values = awkwardValues();
  for (int r = 1; r <= int(values.size()); ++r) {
    const Variant& given = values[std::size_t(r - 1)];
    // EXPECT_DOUBLE_EQ allows four steps between neighbouring doubles. 0.1 + 0.2 is
    // 0.30000000000000004, which 16 digits give as 0.3, one step away. Texts, dates and Booleans
    // must match exactly.
    if (given.type() == vb::VarType::Double || given.type() == vb::VarType::Currency)
      EXPECT_DOUBLE_EQ(back.value(r, 1).toDouble(), given.toDouble()) << "row " << r;  // 16 digits, as Excel's own
    else
      EXPECT_EQ(back.value(r, 1), given) << "row " << r;
    // A look alone must not turn into a value when it is read.
    EXPECT_TRUE(back.value(r, 2).isEmpty()) << "row " << r;
  }
}

// Megabytes of text in released rows: texts cross the writer's buffer at every kind of
// character (one byte, two, three, an escape).
TEST(ReleasedRows, LongTextsCrossTheWriteBuffer) {
  const QString pieces[] = {QStringLiteral("abc"), QStringLiteral("Жук"), QStringLiteral("€"), QStringLiteral("&"),
                            QString::fromUtf16(u"\x0001")};
  Worksheet ws;
  std::vector<QString> texts;
  for (int r = 1; r <= 150; ++r) {
    const QString& piece = pieces[std::size_t(r) % std::size(pieces)];
    // The target length shrinks by one with each row, and the division drops an incomplete piece,
    // so no text passes the limit. The changing lengths move the point at which the next text
    // starts, so a buffer's end meets the characters at different places.
    texts.push_back(piece.repeated((xl::kMaxTextLength - r) / int(piece.size())));
    ws.setValue(r, 1, texts.back());
    ws.setValue(r, 2, r);
    // Happens at rows 50, 100 and 150, so no row is left in memory when the workbook is saved.
    if (r % 50 == 0) ws.releaseRowsAbove(r + 1);
  }
  QTemporaryDir dir;
  xl::saveXlsx(ws, dir.filePath("long.xlsx"));
  const Worksheet back = xl::readXlsxFirstSheet(dir.filePath("long.xlsx"));
  for (int r = 1; r <= 150; ++r) {
    EXPECT_EQ(back.value(r, 1), Variant(texts[std::size_t(r - 1)])) << "row " << r;
    // The number beside each text shows that the long text ended where it should and the next cell
    // was still found.
    EXPECT_EQ(back.value(r, 2), Variant(double(r))) << "row " << r;
  }
}

TEST(CellText, NumbersDatesAndTextsThatMustStayText) {
  // No number means that the text has to stay text. A leading zero, as in 007 or -01, marks a code
  // and not an amount, while 0 and 0,5 still count. 15 digits pass and 16 do not, because a double
  // keeps only 15 decimal digits reliably.
  struct Case {
    const char* text;
    std::optional<double> number;
  } numbers[] = {
      {"12", 12},       {"12,5", 12.5},  {"12.5", 12.5},      {" -3 ", -3},
      {"0", 0},         {"0,5", 0.5},    {"1e3", 1000},       {"007", std::nullopt},
      {"-01", std::nullopt}, {"123456789012345", 123456789012345.0}, {"1234567890123456", std::nullopt},
      {"abc", std::nullopt}, {"", std::nullopt}, {"07.03.2026", std::nullopt},
  };
  for (const Case& c : numbers) EXPECT_EQ(xl::numberFromText(QString::fromUtf8(c.text)), c.number) << c.text;

  // Dates are taken day first with dots or year first with hyphens, with or without a time. A time
  // alone and 01.01.1900 give no date, and neither does 12.5, which the table above reads as a
  // number.
  struct DateCase {
    const char* text;
    std::optional<vb::Date> date;
  } dates[] = {
      {"01.01.2001", vb::Date::fromParts(2001, 1, 1)},
      {"31.12.2019", vb::Date::fromParts(2019, 12, 31)},
      {"07.03.2026 10:15", vb::Date::fromParts(2026, 3, 7, 10, 15, 0)},
      {"15.06.1999", vb::Date::fromParts(1999, 6, 15)},
      {"2045-01-02", vb::Date::fromParts(2045, 1, 2)},
      {"12:30", std::nullopt},
      {"01.01.1900", std::nullopt},
      {"12.5", std::nullopt},
      {"текст", std::nullopt},
  };
  for (const DateCase& c : dates) EXPECT_EQ(xl::dateFromText(QString::fromUtf8(c.text)), c.date) << c.text;
}

TEST(Desktop, PresentSavesUnderANewNameAndOpensIt) {
  // Has to exist before present is called: it records what would be opened, so no real program
  // starts during the test.
  xl::RecordingDesktop desktop;
  vb::FakeClock clock(vb::Date::fromParts(2026, 3, 7, 9, 5, 0));
  // The clock stands still, so both workbooks ask for a name with the same second in it. The
  // second one has to get the (2) instead of replacing the first.
  vb::ScopedClock scoped(clock);
  const xl::Presented first = xl::present(reportSheet());
  const xl::Presented second = xl::present(reportSheet());
  EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("Книга 2026-03-07 09-05-00.xlsx"));
  EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("Книга 2026-03-07 09-05-00 (2).xlsx"));
  EXPECT_EQ(QFileInfo(first.path).absolutePath(), QDir(desktop.workbookFolder()).absolutePath());
  EXPECT_TRUE(first.opened);
  EXPECT_EQ(desktop.opened(), (std::vector<QString>{first.path, second.path}));
  EXPECT_EQ(xl::readXlsxFirstSheet(second.path).value(3, 1), Variant("Тонер"));
}

// The library alone opens nothing; the desktop the windows' side hands over becomes the
// real one, which a test's desktop stands in for while it lives and which comes back after.
TEST(Desktop, TheHandedOverDesktopIsTheRealOneATestStandsInFor) {
  // Kept by reference so that the end of the test can check by address that this very desktop is
  // current again.
  xl::Desktop& plain = xl::desktop();
  EXPECT_FALSE(plain.open(QStringLiteral("/tmp/a.xlsx")));
  EXPECT_FALSE(plain.openUrl(QUrl(QStringLiteral("https://example.org/"))));
  xl::RecordingDesktop handed;  // installs itself for its lifetime
  {
    xl::RecordingDesktop test;
    // Handing over a real desktop while a test's one is in place must only be remembered, not take
    // effect yet.
    xl::setSystemDesktop(&handed);
    EXPECT_EQ(&xl::desktop(), &test) << "a test's desktop stays in place";
    xl::setDesktop(nullptr);
    EXPECT_EQ(&xl::desktop(), &handed);
    // Put back so that leaving the block ends the life of a desktop that is in place, which is the
    // case the next check is about.
    xl::setDesktop(&test);
  }
  EXPECT_EQ(&xl::desktop(), &handed);
  // Has to come before handed goes out of scope at the end of the test, or the system desktop
  // would point to a destroyed object.
  xl::setSystemDesktop(nullptr);
  EXPECT_EQ(&xl::desktop(), &plain) << "the plain one is back in place";
}
