// The load steps of the invoice and act templates, on the first page and on each page
// made after it.
#include <gtest/gtest.h>

#include <memory>

#include "MainDatabase.h"
#include "Page.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "printing/PageTemplates.h"

namespace {

// Runs the tests over the real template catalogue with the main database behind it. The two
// template folders are added once per process, by the initialiser of a static local, because the
// catalogue outlives each single test.
class TemplateLoadStepTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    static const bool added = [] {
      printing::catalogue().addFolder(QStringLiteral(STEP_TEMPLATES));
      printing::catalogue().addFolder(QStringLiteral(LANGUAGE_TEMPLATES));
      return true;
    }();
    (void)added;
  }
  // Empty callbacks go back in, so a worker set by one test does not answer in the next.
  void TearDown() override { setCurrentWorkerSource({}, {}); }
};

TEST_F(TemplateLoadStepTest, TheInvoiceNamesItsPartiesByCountry) {
  struct Case {
    const char* country;
    QStringList captions;  // lRep 0, 11, 9, 12, 1, 23, 7
    bool ukrainianHidden;  // lRep(8) and lRep(24)
  };
  const QStringList designed{"Продавец", "Директор", "Покупатель", "Гл.бухгалтер", "ИНН", "ИНН", "Счет №"};
  const Case cases[] = {
      {"1", designed, false},
      {"2",
       {"Исполнитель (Продавец)", "Исполнитель (Продавец)", "Заказчик (Покупатель)", "Заказчик (Покупатель)", "УНП",
        "УНП", "Счет - протокол согласования отпускной цены № "},
       false},
      {"3", designed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    // Written before newPage, since the captions are read straight from the page it returns.
    WriteParTotal(37, QString::fromLatin1(c.country));
    // The second round makes a page after the first one, which must come out the same.
    for (int n = 0; n < 2; ++n) {
      const std::unique_ptr<print::Page> page = printing::newPage(QStringLiteral("rptAccount"));
      QStringList captions;
      // The indices follow the order of Case::captions, as the lists are compared place by place.
      for (int i : {0, 11, 9, 12, 1, 23, 7}) captions << (*page)(u"lRep", i).Caption();
      EXPECT_EQ(captions, c.captions);
      EXPECT_EQ((*page)(u"lRep", 8).Visible(), !c.ukrainianHidden);
      EXPECT_EQ((*page)(u"lRep", 24).Visible(), !c.ukrainianHidden);
    }
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TemplateLoadStepTest, EveryPageOfTheActCarriesTheLoggedInWorker) {
  setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return QStringLiteral("Петров П.П."); });
  for (int n = 0; n < 2; ++n) {
    const std::unique_ptr<print::Page> act = printing::newPage(QStringLiteral("rptAct"));
    EXPECT_EQ((*act)(u"lRep", 5).Caption(), QStringLiteral("Петров П.П."));
    EXPECT_FALSE((*act)(u"lRep", 6).Visible());
    // The fixture sets no DocLanguage, so the expected caption follows whichever value is current.
    EXPECT_EQ((*act)(u"lRep", 0).Caption(), DocLanguage == 0 ? QStringLiteral("Сдал") : QStringLiteral("Здав"));
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
