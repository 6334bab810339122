// The header and footer blocks of printed forms in both document languages, the
// warranty text and the logo.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "Image.h"
#include "MainDatabase.h"
#include "accounts/Captions.h"
#include "accounts/windows/LogoLoad.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/Logo.h"

namespace {

// Every test starts from the rows SetUp writes, calls the caption functions and compares whole
// strings, line breaks included. Language and country are not arguments: the tests put them in the
// global DocLanguage and in setting 37 before the call.
class CaptionsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    // Organization and AccountOrg are emptied first, so the fixed Ids cannot collide with rows
    // already there. Organisation 2 leaves its certificate, phones and bank unset, and client 2
    // has a full name of two spaces, to reach the blank-value paths.
    run({"DELETE FROM Organization",
         "INSERT INTO Organization (Id, Name, Adress, Phones) VALUES (1, 'Сервис', 'ул. Мира, 1', '22-33-44')",
         "DELETE FROM AccountOrg", "INSERT INTO AccountOrg (Id, Name, OKPO, SvidPDV, Adress, Phones, Bank, MFO, Account) VALUES "
         "(1, 'ООО Ромашка', '123', '777', 'ул. Садовая, 5', '11-22', 'Банк', '044', '40702')",
         "INSERT INTO AccountOrg (Id, Name, OKPO, Adress) VALUES (2, 'Без свидетельства', '9', 'пр. 1')",
         "INSERT INTO Clients (ID, Name, NameFull, Phone, Adress, RespPerson) VALUES "
         "(1, 'Иванов', 'ИП Иванов И.И.', '5-55', 'ул. Лесная, 2', 'Петров')",
         "INSERT INTO Clients (ID, Name, NameFull, Phone, Adress) VALUES (2, 'Сидоров', '  ', '', '')"});
  }
  // DocLanguage outlives the fixture; left at 1, it would turn the Russian labels the next test
  // expects into Ukrainian ones.
  void TearDown() override { DocLanguage = 0; }
};

TEST_F(CaptionsTest, TheOwnersRequisitesFollowTheLanguageAndTheCountry) {
  struct Case {
    int language;
    const char* country;
    std::int32_t organisation;
    QStringList lines;
  };
  // Country 1 labels the bank code БИК, countries 2 and 3 МФО. Language 1 changes the other
  // labels, and the certificate number joins the tax number only when there is one: organisation 2
  // gets just "ІПН: 9". Its missing values still print their labels, so the block keeps six lines.
  const Case cases[] = {
      {0, "1", 1,
       {"ООО Ромашка", "ИНН: 123", "Адрес: ул. Садовая, 5", "Тел: 11-22", "Банк: Банк      БИК: 044", "Р/сч: 40702"}},
      {0, "2", 1,
       {"ООО Ромашка", "ИНН: 123", "Адрес: ул. Садовая, 5", "Тел: 11-22", "Банк: Банк      МФО: 044", "Р/сч: 40702"}},
      {1, "3", 1,
       {"ООО Ромашка", "ІПН: 123 № свід. ПДВ 777", "Адреса: ул. Садовая, 5", "Тел: 11-22", "Банк: Банк      МФО: 044",
        "Р/р: 40702"}},
      {1, "3", 2, {"Без свидетельства", "ІПН: 9", "Адреса: пр. 1", "Тел: ", "Банк:       МФО: ", "Р/р: "}},
  };
  for (const Case& c : cases) {
    DocLanguage = static_cast<std::int16_t>(c.language);
    WriteParTotal(37, QString::fromLatin1(c.country));
    EXPECT_EQ(ReportCaptionOwner(c.organisation), c.lines.join("\r\n")) << c.language << c.country;
  }
  // An unknown organisation gives an empty string, not a block of bare labels.
  EXPECT_EQ(ReportCaptionOwner(99), QString());
}

TEST_F(CaptionsTest, TheClientHasThreeLinesOrFiveWhileTheAccountWindowIsOpen) {
  EXPECT_EQ(ReportCaptionClient(1), QStringLiteral("ИП Иванов И.И.\r\nТел.: 5-55\r\nАдрес: ул. Лесная, 2\r\n"));
  // A full name of blanks counts as none, so the short name is printed.
  EXPECT_EQ(ReportCaptionClient(2), QStringLiteral("Сидоров\r\nТел.: \r\nАдрес: \r\n"));
  DocLanguage = 1;
  const AccountWindowFields window{QStringLiteral("15"), QStringLiteral("42"), vb::Date::fromParts(2025, 3, 10)};
  // Splitting would show a sixth, empty element if this form ended in a line break as the
  // three-line one does.
  EXPECT_EQ(ReportCaptionClient(1, window).split("\r\n"),
            (QStringList{"ИП Иванов И.И.", "Тел.: 5-55", "Адреса: ул. Лесная, 2", "Через: Петров по довіренності № 15",
                         "Згідно: рахунок №42 від 10.03.2025"}));
}

TEST_F(CaptionsTest, TheCentresHeaderAndTheFormsOwnBlocks) {
  QString phones;
  // With true the name is labelled and a phones line closes the block; the out parameter receives
  // the phones without their label.
  EXPECT_EQ(ReportCaptionOrg(24, true, &phones),
            QStringLiteral("Организация: Сервис\r\nАдрес: ул. Мира, 1\r\nТелефоны: 22-33-44"));
  EXPECT_EQ(phones, QStringLiteral("22-33-44"));
  EXPECT_EQ(ReportCaptionOrg(24, false), QStringLiteral("Сервис\r\nАдрес: ул. Мира, 1\r\n"));
  // A header of blanks does not replace the centre's; one with text does, whole.
  run({"INSERT INTO ReportsParts (Id_main, PartNumber, PartText) VALUES (24, 1, '   ')"});
  EXPECT_EQ(ReportCaptionOrg(24, false), QStringLiteral("Сервис\r\nАдрес: ул. Мира, 1\r\n"));
  run({"UPDATE ReportsParts SET PartText = 'Свой заголовок' WHERE Id_main = 24"});
  // The custom text comes back without the "Организация:" label, although true is passed.
  EXPECT_EQ(ReportCaptionOrg(24, true), QStringLiteral("Свой заголовок"));
  // A footer saved empty prints nothing; without one the default prints.
  EXPECT_EQ(ReportFooter(25, QStringLiteral("Спасибо!")), QStringLiteral("Спасибо!"));
  // Part 2 is the footer and part 3 the message; an empty stored row differs from no row.
  run({"INSERT INTO ReportsParts (Id_main, PartNumber, PartText) VALUES (25, 2, '')",
       "INSERT INTO ReportsParts (Id_main, PartNumber, PartText) VALUES (25, 3, 'Ждем снова')"});
  EXPECT_EQ(ReportFooter(25, QStringLiteral("Спасибо!")), QString());
  EXPECT_EQ(ReportMessage(25, QStringLiteral("—")), QStringLiteral("Ждем снова"));
  // ReportsParts must go too, or form 24's own header would still be returned.
  run({"DELETE FROM Organization", "DELETE FROM ReportsParts"});
  EXPECT_EQ(ReportCaptionOrg(24, true), QString());
}

TEST_F(CaptionsTest, TheWarrantyTextIsTheDocumentLanguages) {
  run({"DELETE FROM WorkTexts", "INSERT INTO WorkTexts (Id, Lang, TextGarant) VALUES (1, 0, 'Гарантия 6 месяцев')",
       "INSERT INTO WorkTexts (Id, Lang, TextGarant) VALUES (2, 1, 'Гарантія 6 місяців')"});
  EXPECT_EQ(ReadTextGarant(), QStringLiteral("Гарантия 6 месяцев"));
  DocLanguage = 1;
  EXPECT_EQ(ReadTextGarant(), QStringLiteral("Гарантія 6 місяців"));
  run({"DELETE FROM WorkTexts"});
  EXPECT_EQ(ReadTextGarant(), QString());
}

TEST_F(CaptionsTest, ThePageShowsTheLogoBesideTheDatabasesFolderOrStaysAsDesigned) {
  // The main database in <folder>/Server; the logo in <folder>/Logo.
  QDir(folder.path()).mkpath(QStringLiteral("Server"));
  // The logo folder is derived from this path: from Server/server.yex up to the parent folder,
  // then Logo.
  SetPar(1, folder.filePath(QStringLiteral("Server/server.yex")));
  EXPECT_EQ(LogoPath(), QDir(folder.path()).absolutePath() + QStringLiteral("/Logo/"));
  QWidget page;
  auto* logo = new vb::Image(&page, QStringLiteral("imLogo"));
  LogoLoad(&page);
  // With no Logo folder yet, loading leaves the picture empty and shows no message.
  EXPECT_TRUE(logo->Picture().isNull());
  EXPECT_EQ(messages(), QStringList());
  QDir(folder.path()).mkpath(QStringLiteral("Logo"));
  QImage red(8, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  // The folder is made beforehand because QImage::save does not create directories.
  ASSERT_TRUE(red.save(LogoFileName(), "PNG"));
  LogoLoad(&page);
  EXPECT_EQ(logo->Picture().size(), QSize(8, 4));
}

}  // namespace
