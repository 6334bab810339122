// The centre's text blocks on the preview: a double click on the block's label opens the
// editor over it, F2 stores the text and lays the whole report out again, F3 leaves.
#include <QApplication>
#include <algorithm>
#include <functional>

#include "Label.h"
#include "PageRenderer.h"
#include "ContainerFixture.h"
#include "TemplateCatalogue.h"
#include "TextBox.h"
#include "accounts/Captions.h"
#include "printing/PageTemplates.h"
#include "printing/windows/PagePreview.h"
#include "printing/windows/TextBlockEditor.h"

namespace {

using namespace containertest;

constexpr std::int16_t kBlockCode = 91;
const QString kBlockBuilder = QStringLiteral("PrintTestBlocks");
const QString kDefaultHeader = QStringLiteral("Реквизиты организации");

// The test report on the A4 cartridge talon's page (a template no report of the program
// lays out any more), its requisites block (36, block 1) on every page.
class TextBlockTest : public ContainerTest {
 protected:
  void SetUp() override {
    ContainerTest::SetUp();
    printing::catalogue().addFolder(QStringLiteral(BLOCK_TEMPLATES));
    const auto header = [](print::ReportLayout& L) {
      (*L.frmPage)(u"lbHeader").setCaption(ReportPartText(36, 1).value_or(kDefaultHeader));
    };
    printing::registerBuilder(kBlockBuilder, {[this, header](print::ReportLayout& L, bool blExcel) {
                                                header(L);
                                                testreport::PrintTestReport(L, blExcel, testreport::fromRows(rows));
                                              },
                                              header,
                                              {}});
    printing::ReportCode row = *printing::findReportCode(kCode);
    row.code = kBlockCode;
    row.templateName = QStringLiteral("rptTalonCartA4");
    row.builder = kBlockBuilder;
    printing::addReportCodeForTests(row);
    ReportCode = kBlockCode;
  }
  void TearDown() override {
    ContainerTest::TearDown();
    printing::unregisterBuilder(kBlockBuilder);
    printing::removeReportCodeForTests(kBlockCode);
    if (ownCode_ != 0) {
      printing::unregisterBuilder(ownBuilder_);
      printing::removeReportCodeForTests(ownCode_);
    }
  }

  // A report code of the test's own on `templateName`, its page filled by `fill`, shown
  // in the container; it opens without a message.
  frmCont* openOwn(std::int16_t code, const QString& templateName, std::function<void(print::Page&)> fill) {
    ownCode_ = code;
    ownBuilder_ = QStringLiteral("PrintTestOwn%1").arg(code);
    printing::registerBuilder(ownBuilder_, {[fill](print::ReportLayout& L, bool) { fill(*L.frmPage); }, {}, {}});
    printing::ReportCode row = *printing::findReportCode(kCode);
    row.code = code;
    row.templateName = templateName;
    row.builder = ownBuilder_;
    printing::addReportCodeForTests(row);
    ReportCode = code;
    frmCont* f = open();
    for (const auto& m : dialogs.messages()) ADD_FAILURE() << m.title.toStdString() << ": " << m.prompt.toStdString();
    return f;
  }

  static QStringList headers(frmCont& f) {
    QStringList out;
    for (const auto& p : f.container().pages()) out << (*p)(u"lbHeader").Caption();
    return out;
  }
  static void press(vb::TextBox* box, int key) { box->KeyDown(key, 0); }

 private:
  std::int16_t ownCode_ = 0;
  QString ownBuilder_;
};

TEST_F(TextBlockTest, F2StoresTheBlockAndEveryPageIsLaidOutWithIt) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(headers(*f), QStringList(3, kDefaultHeader));
  f->cmbRight_Click();
  print::Page* page2 = f->container().page(2);
  const print::Ctl label = (*page2)(u"lbHeader");

  // A label that shows no block opens nothing.
  f->onLabelDoubleClick((*page2)(u"lbReport", 0));
  EXPECT_FALSE(f->blockEditor->isOpen());

  f->onLabelDoubleClick(label);
  vb::TextBox* tx = f->blockEditor->txHeader;
  ASSERT_TRUE(f->blockEditor->isOpen());
  EXPECT_TRUE(tx->isVisible());
  EXPECT_EQ(tx->geometry(), f->preview->rectOf(label));
  EXPECT_EQ(tx->Text(), kDefaultHeader);
  // The talon explains the keys when the editor gets the focus. The window's own focus
  // may reach the box first on a busy machine: it is let through and forgotten, so that
  // the one explanation counted is this one.
  QApplication::processEvents();
  dialogs.clear();
  dialogs.answer(vb::vbOK);
  f->blockEditor->txHeader_GotFocus();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("F3 - выйти из режима редактирования\r\nF2 - сохранить текст"));

  const QString requisites = QStringLiteral("ООО «Картридж-Сервис»\r\nУНП 190000001");
  tx->setText(requisites);
  press(tx, 113);
  EXPECT_FALSE(f->blockEditor->isOpen());
  EXPECT_FALSE(tx->isVisible());
  EXPECT_EQ(testsupport::MainDatabaseTest::rows("SELECT Id_main, PartNumber, PartText FROM ReportsParts"),
            QStringList{QStringLiteral("36|1|") + requisites});
  // Laid out anew: every page shows the stored text, page 1 in front.
  EXPECT_EQ(headers(*f), QStringList(3, requisites));
  EXPECT_EQ(counter(*f), (QStringList{"Страница", "из", "1", "3"}));
  EXPECT_EQ(f->preview->page(), f->container().page(1));
}

// A text longer than the block's box on the page is refused with a message that says how
// many lines the block holds, and stays in the editor; nothing is stored, so no page
// prints it cut.
TEST_F(TextBlockTest, ATextThatWouldBeCutOnThePageIsRefused) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  const print::Ctl label = (*f->container().page(1))(u"lbHeader");
  QStringList fifteen;
  for (int i = 1; i <= 15; ++i) fifteen << QStringLiteral("Строка %1").arg(i);
  const struct {
    QString text;
    bool fits;
  } cases[] = {
      {QStringLiteral("ООО «Картридж-Сервис»\r\nУНП 190000001"), true},
      {fifteen.join(QStringLiteral("\r\n")), false},
      {QStringLiteral("Сервисный центр по заправке и восстановлению картриджей, ремонту оргтехники и продаже "
                      "расходных материалов для офиса, г. Минск, ул. Долгая, 1"),
       false},
      // A word wider than the block goes over as many lines as it is drawn on.
      {QStringLiteral("г. Минск, ул. Долгая, 1\r\n") + QStringLiteral("КАРТРИДЖСЕРВИС").repeated(6).left(82), false},
  };
  for (const auto& c : cases) EXPECT_EQ(print::captionFits(label, c.text), c.fits) << c.text.toStdString();

  f->onLabelDoubleClick(label);
  vb::TextBox* tx = f->blockEditor->txHeader;
  tx->setText(cases[1].text);
  dialogs.clear();
  press(tx, 113);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  // The box of 30 points holds three lines of its 8 points.
  EXPECT_EQ(dialogs.messages()[0].prompt,
            QStringLiteral("Текст не сохранен: в этот блок помещается не более 3 строк, а текст займет 15 строк "
                           "(длинные строки переносятся по ширине блока). Сократите текст."));
  EXPECT_TRUE(f->blockEditor->isOpen());
  EXPECT_EQ(tx->Text(), cases[1].text);
  EXPECT_TRUE(testsupport::MainDatabaseTest::rows("SELECT Id FROM ReportsParts").isEmpty());
  // The address with the long word: its second line takes three and more.
  tx->setText(cases[3].text);
  dialogs.clear();
  press(tx, 113);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  const int taken = print::captionLines(label, cases[3].text, label.Height()).taken;
  EXPECT_GE(taken, 4);
  EXPECT_EQ(dialogs.messages()[0].prompt, TextTooLong(3, taken));
  EXPECT_TRUE(testsupport::MainDatabaseTest::rows("SELECT Id FROM ReportsParts").isEmpty());
  // Cut to what fits, it is stored.
  tx->setText(cases[0].text);
  press(tx, 113);
  EXPECT_FALSE(f->blockEditor->isOpen());
  EXPECT_EQ(headers(*f), QStringList(3, cases[0].text));
}

// The cartridge talon's requisites grow with their text: fifteen lines are stored and
// printed whole; only a text that would run past the page's foot is refused.
TEST_F(TextBlockTest, ABlockThatGrowsTakesALongTextAsFarAsThePageGoes) {
  frmCont* f = openOwn(93, QStringLiteral("rptTalonCart"), [](print::Page& p) {
    print::Ctl header = p(u"lbHeader");
    const QString text = ReportPartText(34, 1).value_or(kDefaultHeader);
    header.setCaption(text);
    header.setHeight(std::max(header.Height(), print::captionHeight(header, text)));
  });
  ASSERT_NE(f, nullptr);
  vb::TextBox* tx = f->blockEditor->txHeader;
  const auto lines = [](int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("Строка %1").arg(i);
    return l.join(QStringLiteral("\r\n"));
  };
  f->onLabelDoubleClick((*f->container().page(1))(u"lbHeader"));
  tx->setText(lines(15));
  press(tx, 113);
  EXPECT_FALSE(f->blockEditor->isOpen());
  EXPECT_EQ(testsupport::MainDatabaseTest::rows("SELECT Id_main, PartNumber FROM ReportsParts"), QStringList{"34|1"});
  const print::Ctl header = (*f->container().page(1))(u"lbHeader");
  EXPECT_EQ(header.Caption(), lines(15));
  EXPECT_TRUE(print::captionFits(header, lines(15)));

  // The page holds some thirty lines under the block's top; a hundred do not go on it.
  dialogs.clear();
  f->onLabelDoubleClick(header);
  tx->setText(lines(100));
  press(tx, 113);
  ASSERT_FALSE(messages().isEmpty());
  EXPECT_TRUE(messages().back().contains(QStringLiteral("а текст займет 100 строк"))) << messages().back().toStdString();
  EXPECT_TRUE(f->blockEditor->isOpen());
  EXPECT_EQ(testsupport::MainDatabaseTest::rows("SELECT PartText FROM ReportsParts"), QStringList{lines(15)});
}

TEST_F(TextBlockTest, F3AndAnotherPageLeaveTheTextAndThePageAsTheyWere) {
  frmCont* f = open();
  ASSERT_NE(f, nullptr);
  print::Page* page1 = f->container().page(1);
  vb::TextBox* tx = f->blockEditor->txHeader;

  f->onLabelDoubleClick((*page1)(u"lbHeader"));
  tx->setText(QStringLiteral("Черновик"));
  press(tx, 114);
  EXPECT_FALSE(f->blockEditor->isOpen());
  EXPECT_FALSE(tx->isVisible());

  // Paging away leaves the editor too: it belongs to its page.
  f->onLabelDoubleClick((*page1)(u"lbHeader"));
  ASSERT_TRUE(f->blockEditor->isOpen());
  f->cmbRight_Click();
  EXPECT_FALSE(f->blockEditor->isOpen());

  EXPECT_TRUE(testsupport::MainDatabaseTest::rows("SELECT Id FROM ReportsParts").isEmpty());
  EXPECT_EQ(f->container().page(1), page1);
  EXPECT_EQ(headers(*f), QStringList(3, kDefaultHeader));
}

// The tape talon's telephones open on a single click, its requisites on a double one
// only; F2 stores the telephones as its block 2.
TEST_F(TextBlockTest, TheTelephonesOfTheTapeTalonOpenOnASingleClickOnly) {
  frmCont* f = openOwn(92, QStringLiteral("rptTalonCartTape"), [](print::Page& p) {
    p(u"lbPhones").setCaption(ReportPartText(47, 2).value_or(QStringLiteral("Телефоны")));
  });
  ASSERT_NE(f, nullptr);
  print::Page* page = f->container().page(1);
  f->onLabelDoubleClick((*page)(u"lbPhones"));
  EXPECT_FALSE(f->blockEditor->isOpen());
  f->onLabelClick((*page)(u"lbHeader"));
  EXPECT_FALSE(f->blockEditor->isOpen());

  f->onLabelClick((*page)(u"lbPhones"));
  vb::TextBox* tx = f->blockEditor->txHeader;
  ASSERT_TRUE(f->blockEditor->isOpen());
  EXPECT_EQ(tx->Text(), QStringLiteral("Телефоны"));
  tx->setText(QStringLiteral("+375 29 111-22-33"));
  press(tx, 113);
  EXPECT_FALSE(f->blockEditor->isOpen());
  EXPECT_EQ(testsupport::MainDatabaseTest::rows("SELECT Id_main, PartNumber, PartText FROM ReportsParts"),
            QStringList{QStringLiteral("47|2|+375 29 111-22-33")});
  EXPECT_EQ((*f->container().page(1))(u"lbPhones").Caption(), QStringLiteral("+375 29 111-22-33"));
}

}  // namespace
