// The account window's print command fills the centre's Excel blanks with what the
// window shows: the invoice from the positions page, the act from the documents page.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "Desktop.h"
#include "Form.h"
#include "MainDatabase.h"
#include "SSTab.h"
#include "XlsxReader.h"
#include "accounts/windows/frmAccount.h"
#include "accounts/windows/tests/account_pages.h"
#include "app/Catalogue.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

using vb::Variant;

namespace {

// Prints an invoice and an act from a live account window and reads the resulting workbooks back
// cell by cell. SetUp prepares a temporary control registry, copies of the two blanks in the
// test's folder, one account with two positions, and the globals the window works with. Each test
// opens the window through open, calls PrintDocs, compares the path the desktop object recorded
// with the expected one, and then reads the file at that path. TearDown destroys the windows
// before it resets the registry path.
class ExcelBlankJobsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    RegisterProgramParts();
    // QFile::copy creates no folders, so each blank's folder is made first. The tests work on
    // copies because the filled files are written beside the blanks.
    for (const char* blank : {"Patterns/Accounts/Account.xlsx", "Patterns/Acts/Act.xlsx"}) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(blank)).path()));
      ASSERT_TRUE(QFile::copy(QStringLiteral(KARVO_PROGRAM_FOLDER "/") + blank, folder.filePath(blank)));
    }
    // Position 10 is 3 × 350 = 1050 and position 11 is 1 × 400.5, so the account comes to 1450.5.
    // Dates between # signs put the month first: 03/12 is 12 March.
    run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (7, 'Сидоров', 1)",
         "INSERT INTO Clients (ID, Name, NameBrief, Adress, IndCode, Phone) VALUES (1, 'ООО Ромашка', 'Ромашка', "
         "'Садовая, 5', '7701000001', '123-45-67')",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 20)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Основной')",
         "INSERT INTO AccountWork (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO AccountT (Id, Id_client, Id_organ, [Number], [Date], Id_worker, PDV) VALUES (1, 1, 11, 'С-15', "
         "#03/12/2026#, 7, 20)",
         "INSERT INTO Account (Id, Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
         "VALUES (10, 1, 1, -1, 'Картриджи', 0, 'Q2612A', 'шт', 3, 0, 350, 1050)",
         "INSERT INTO Account (Id, Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) "
         "VALUES (11, 1, 1, -1, 'Картриджи', 0, 'CE285A', 'шт', 1, 0, 400.5, 400.5)"});
    UserWH = 1;
    UserStatus = 1;
    OpenTab = 0;
    OpenRowId = 0;
    // The id and name agree with the Workers row above. The source outlives the fixture object, so
    // TearDown clears it.
    setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return QStringLiteral("Сидоров"); });
  }
  void TearDown() override {
    setCurrentWorkerSource(nullptr, nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }
  frmAccount& open() {
    // The account is chosen through this global before the window is created, as neither get nor
    // Show is given an id.
    CurrentAccount = 1;
    frmAccount& f = vb::Forms::get<frmAccount>();
    f.Show(vb::vbModeless);
    return f;
  }
  QTemporaryDir registry;
  xl::RecordingDesktop desktop;
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 14, 10, 0)};
};

}  // namespace

TEST_F(ExcelBlankJobsTest, TheInvoiceIsFilledFromTheAccountShown) {
  SetPar(48, QStringLiteral("3"));
  frmAccount& f = open();
  f.PrintDocs();
  const QString copy = folder.filePath("Patterns/Accounts/С-15.xlsx");
  // Comparing the whole list also fails the test if a second file was opened. The assertion stops
  // here, before a workbook that was not made would be read.
  ASSERT_EQ(desktop.opened(), std::vector<QString>{copy});
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
  const xl::Worksheet s = xl::readXlsxFirstSheet(copy);
  EXPECT_EQ(s.value(19, 2), Variant("СЧЕТ № С-15 от 12.03.2026"));
  EXPECT_EQ(s.value(22, 2), Variant("Плательщик: ООО Ромашка"));
  EXPECT_EQ(s.value(27, 3), Variant("Заправка Q2612A"));
  EXPECT_EQ(s.value(28, 12), Variant(1.0));
  EXPECT_EQ(s.value(28, 14), Variant(400.5));
  // The total is 1050 + 400.5 = 1450.5. The 20 percent tax is contained in it, 1450.5 × 20 / 120 =
  // 241.75, so the row after the tax repeats 1450.5 instead of adding to it.
  EXPECT_EQ(s.value(29, 14), Variant(1450.5));
  EXPECT_EQ(s.value(30, 14), Variant(241.75));
  EXPECT_EQ(s.value(31, 14), Variant(1450.5));
}

TEST_F(ExcelBlankJobsTest, TheActIsFilledFromTheDocumentChosen) {
  SetPar(96, QStringLiteral("2"));
  frmAccount& f = open();
  f.cmbDoc_Click(frmAccount::kDocument);  // a document of every position, shown on its page
  ASSERT_EQ(f.tbDoc->Tab(), 1);
  // Row 0 is the heading, so two rows mean exactly one act, at the index used next.
  ASSERT_EQ(documentsPage(f).fgrAct->Rows(), 2);
  // The number is put into the grid cell by hand, so finding it in the act shows that the blank is
  // filled from the page.
  documentsPage(f).fgrAct->setTextMatrix(1, frmAccount::aNumber, QStringLiteral("А/7"));
  f.PrintDocs();
  // A slash cannot stand in a file name and becomes an underscore there, while the heading in the
  // sheet keeps А/7.
  const QString copy = folder.filePath("Patterns/Acts/А_7.xlsx");
  ASSERT_EQ(desktop.opened(), std::vector<QString>{copy}) << messages().join(u'\n').toStdString();
  const xl::Worksheet s = xl::readXlsxFirstSheet(copy);
  // The act carries the day of the fixed clock, 14 March. The account's own date, 12 March,
  // appears only in the reference to the invoice further down.
  EXPECT_EQ(s.value(21, 10), Variant("Акт № А/7 от 14.03.2026"));
  EXPECT_EQ(s.value(9, 11), Variant("Ромашка"));
  EXPECT_EQ(s.value(11, 12), Variant("Садовая, 5"));
  EXPECT_EQ(s.value(18, 12), Variant("7701000001"));
  EXPECT_EQ(s.value(19, 12), Variant("123-45-67"));
  EXPECT_EQ(s.value(30, 3), Variant("Заправка CE285A"));
  EXPECT_EQ(s.value(31, 16), Variant(1450.5));
  EXPECT_EQ(s.value(32, 16), Variant(241.75));
  // Only the beginning is compared. What follows the slash is left unchecked.
  EXPECT_TRUE(s.value(34, 2).toString().startsWith("Согласно Счёту № С-15 от 12.03.2026. Общая стоимость работ "
                                                    "составляет: 1 450,50 руб. /"));
  EXPECT_EQ(s.value(48, 2), Variant(vb::Date::fromParts(2026, 3, 14)));
}
