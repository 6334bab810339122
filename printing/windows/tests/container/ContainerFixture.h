#pragma once
// The print container over the main database with the tests' report in it: the test
// report (three pages) registered as the builder of a code of its own, printed landscape;
// two installed printers; every print job recorded instead of sent; the dialogs scripted
// and the clock stopped.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <tuple>

#include "ComboBox.h"
#include "Dialogs.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"
#include "MainDatabase.h"
#include "PageRenderer.h"
#include "TestReport.h"
#include "foundation/Globals.h"
#include "foundation/ui/Printers.h"
#include "foundation/Registry.h"
#include "printing/ReportBuilders.h"
#include "printing/ReportCodes.h"
#include "printing/ReportContainer.h"
#include "printing/windows/frmCont.h"

namespace containertest {

constexpr std::int16_t kCode = 90;
inline const QString kBuilder = QStringLiteral("PrintTestReport");
inline const QString kDocument = QStringLiteral("Журнал работ (проверка)");
// The barcode dictionary and the cartridge talon, forms of the reports' folder.
constexpr std::tuple<std::int16_t, const char*, const char*> kReportsRows[] = {
    {45, "Словарь штрих-кодов", "PrintBarCodes"}, {34, "Талон на картридж", "PrintTalonCart"}};

// A job as the printer got it.
struct PrintedJob {
  QString printer;
  QStringList pages;    // the pages' Tags, in the order sent
  int orientation = 0;
  QString title;
  QStringList pageTexts;  // their footers' page texts when they were printed
};

class ContainerTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    vb::setAppTitle(QStringLiteral("Karvo"));
    testreport::useTestTemplates();
    rows = testreport::threePageRows();
    printing::registerBuilder(kBuilder, {[this](print::ReportLayout& L, bool blExcel) {
                                           if (!blExcel) testreport::PrintTestReportHeader(L, true);
                                           testreport::PrintTestReport(L, blExcel, testreport::fromRows(rows));
                                         },
                                         [](print::ReportLayout& L) { testreport::PrintTestReportHeader(L, false); },
                                         {}});
    printing::ReportCode row;
    row.code = kCode;
    row.document = kDocument;
    row.templateName = testreport::kTemplate;
    row.builder = kBuilder;
    row.excel = true;
    row.excelBuilder = kBuilder;
    row.excelWidth = 5;
    row.orientation = printing::Orientation::Landscape;
    printing::addReportCodeForTests(row);
    // Two forms of the reports' folder, which these tests do not have: their rows as their
    // definitions give them, without their builders.
    for (const auto& [code, document, builder] : kReportsRows) {
      printing::ReportCode other;
      other.code = code;
      other.document = QString::fromUtf8(document);
      other.builder = QString::fromLatin1(builder);
      printing::addReportCodeForTests(other);
    }
    setInstalledPrintersForTests(QStringList{QStringLiteral("Kyocera FS-1020"), QStringLiteral("HP LaserJet")},
                                 QStringLiteral("HP LaserJet"));
    printing::setPrintJobSink([this](const QString& printer, const std::vector<const print::Page*>& pages,
                                     int orientation, const QString& title) {
      PrintedJob job{printer, {}, orientation, title, {}};
      for (const print::Page* page : pages) {
        job.pages << page->Tag();
        job.pageTexts << const_cast<print::Page&>(*page)(u"lbFooterF", 1).Caption();
      }
      jobs.push_back(job);
    });
    frmCont::Register();
    ReportMode = 2;
    ReportCode = kCode;
    ReportParam = 0;
    ReportParam2 = 0;
    ReportTitle.clear();
    ReportJustClosed = false;
    ExcelPresent = true;
  }

  void TearDown() override {
    vb::Forms::setModalRunner(nullptr);
    vb::Forms::destroyAll();
    setFormCheck(QStringLiteral("frmCont"), {});
    Jobs::unregisterJob(QStringLiteral("frmCont.PrintWithoutPreview"));
    printing::setPrintJobSink({});
    printing::unregisterBuilder(kBuilder);
    printing::removeReportCodeForTests(kCode);
    for (const auto& reportsRow : kReportsRows) printing::removeReportCodeForTests(std::get<0>(reportsRow));
    setInstalledPrintersForTests(std::nullopt);
  }

  // The container as the caller shows it; nullptr when it did not open.
  frmCont* open() { return dynamic_cast<frmCont*>(ShowForm(QStringLiteral("frmCont"), vb::vbModeless)); }

  static QString caption(print::Page* page, const char16_t* name, int index) {
    return page ? (*page)(name, index).Caption() : QString();
  }
  static QStringList counter(frmCont& f) {
    QStringList out;
    for (int i = 0; i < 4; ++i) out << f.lbMain[i]->Caption();
    return out;
  }
  // Each job's pages, a job as "1 2 3".
  static QStringList jobPages(const std::vector<PrintedJob>& jobs) {
    QStringList out;
    for (const PrintedJob& j : jobs) out << j.pages.join(u' ');
    return out;
  }

  std::vector<testreport::Row> rows;
  std::vector<PrintedJob> jobs;
  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 7, 9, 30, 0)};
};

}  // namespace containertest
