// The captions of a new page in the document language: on a page that holds every label
// of its template's list, and on pages that the program's catalogue makes from template
// files.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "Dialogs.h"
#include "Page.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "printing/FormLanguage.h"
#include "printing/PageTemplates.h"
#include "testutils.h"

namespace {

// A page of a template: its labels by "name(index)", each with its caption.
class FakePage final : public PageCaptions {
 public:
  FakePage(QString templateName, QMap<QString, QString> labels)
      : templateName_(std::move(templateName)), labels_(std::move(labels)) {}

  QString templateName() const override { return templateName_; }
  void setCaption(const QString& control, int index, const QString& text) override {
    const QString key = QStringLiteral("%1(%2)").arg(control).arg(index);
    // The forms' runtime: "Control array element doesn't exist".
    if (!labels_.contains(key)) throw vb::Error(340, QStringLiteral("Элемент массива элементов управления не существует"));
    labels_[key] = text;
  }
  QString caption(const QString& key) const { return labels_.value(key); }
  const QMap<QString, QString>& labels() const { return labels_; }

 private:
  QString templateName_;
  QMap<QString, QString> labels_;
};

// Every label FormLanguage sets on the template, with the caption "designed".
FakePage designedPage(const QString& templateName) {
  QMap<QString, QString> labels;
  for (const LanguageTemplates& entry : FormLanguageTable())
    for (const char* name : entry.templates)
      if (templateName == QLatin1String(name))
        for (const LanguageCaption& c : entry.captions)
          labels.insert(QStringLiteral("%1(%2)").arg(QLatin1String(c.control)).arg(c.index), QStringLiteral("designed"));
  return FakePage(templateName, labels);
}

// The program's catalogue with this test's templates beside its own.
void useLanguageTemplates() {
  static const bool added = [] {
    printing::catalogue().addFolder(QStringLiteral(LANGUAGE_TEMPLATES));
    return true;
  }();
  (void)added;
}

class FormLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { DocLanguage = 0; }
  vb::ScriptedDialogs dialogs;
};

TEST_F(FormLanguageTest, APageTakesItsCaptionsInEitherLanguage) {
  struct Case {
    const char* templateName;
    const char* label;
    const char* russian;
    const char* ukrainian;
  };
  const Case cases[] = {
      // The act's designed "Сдал " and "Принял " lose their trailing blanks in Russian too.
      {"rptAct", "lRep(0)", "Сдал", "Здав"},
      {"rptAct", "lRep(3)", "Принял", "Прийняв"},
      {"rptAct", "lbReportF(22)", "Название", "Назва"},
      {"rptAct", "lbReportF(24)", "Кол", "К-ть"},
      {"rptAccountU", "lRep(0)", "Продавец", "Продавець"},
      {"rptAccountU", "lRep(9)", "Покупатель", "Покупець"},
      {"rptAccountU", "lRep(16)", "№ свид. НДС", "№ свід. ПДВ"},
      {"rptAccountUA5R", "lbReportF(23)", "Ед.изм.", "Од.вим."},
      {"rptAccountUA5", "lbReportF(0)", "Цена", "Ціна"},
      {"rptAccountUA5", "lbReportF(1)", "Сумма", "Сума"},
      {"rptRN", "lRep(7)", "Расходная накладная №", "Видаткова накладна №"},
      {"rptTalon", "lbData2(29)", "Претензий к комплектности и работам не имею.Замененные детали получил",
       "Претензій до комплектності та робіт не маю.Замінені деталі отримав"},
      {"rptTalonCartR", "lbRem(4)", "С информацией ознакомлен   ________________",
       "З інформацією ознайомлений   ________________"},
      {"rptPassport", "lbReport(3)", "Паспорт к картриджу ", "Паспорт до картриджа "},
  };
  for (const Case& c : cases) {
    for (int language : {0, 1}) {
      DocLanguage = static_cast<std::int16_t>(language);
      FakePage page = designedPage(QString::fromLatin1(c.templateName));
      FormLanguage(page);
      EXPECT_EQ(page.caption(QString::fromLatin1(c.label)), QString::fromUtf8(language == 0 ? c.russian : c.ukrainian))
          << c.templateName << ' ' << c.label << " language " << language;
    }
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

// Every template of the table rewrites every one of its labels, and the left and right
// layouts of a talon come out alike.
TEST_F(FormLanguageTest, EveryListedLabelIsRewrittenAndTwinLayoutsAgree) {
  DocLanguage = 1;
  auto captionsOf = [](const char* templateName) {
    FakePage page = designedPage(QString::fromLatin1(templateName));
    FormLanguage(page);
    return page.labels();
  };
  for (const LanguageTemplates& entry : FormLanguageTable())
    for (const char* name : entry.templates) {
      const QMap<QString, QString> labels = captionsOf(name);
      EXPECT_FALSE(labels.isEmpty()) << name;
      for (auto it = labels.begin(); it != labels.end(); ++it)
        EXPECT_NE(it.value(), QStringLiteral("designed")) << name << ' ' << it.key().toStdString();
      EXPECT_TRUE(FormLanguageTemplates().end() !=
                  std::find_if(FormLanguageTemplates().begin(), FormLanguageTemplates().end(),
                               [&](const char* t) { return QLatin1String(t) == QLatin1String(name); }))
          << name;
    }
  EXPECT_EQ(captionsOf("rptTalonCart"), captionsOf("rptTalonCartR"));
  EXPECT_EQ(captionsOf("rptTalonSA5L"), captionsOf("rptTalonSA5R"));
  EXPECT_EQ(captionsOf("rptTalonSA5L").size(), 7);
  EXPECT_TRUE(dialogs.messages().empty());
}

// Pages made by the program's catalogue: every page of a template, the first and each
// one after it, starts with its captions in the language of the moment.
TEST_F(FormLanguageTest, EveryPageFromTheCatalogueTakesTheLanguage) {
  useLanguageTemplates();
  for (int language : {1, 0}) {
    DocLanguage = static_cast<std::int16_t>(language);
    for (int n = 0; n < 2; ++n) {
      const std::unique_ptr<print::Page> act = printing::newPage(QStringLiteral("rptAct"));
      EXPECT_EQ((*act)(u"lRep", 0).Caption(), language == 0 ? QStringLiteral("Сдал") : QStringLiteral("Здав"));
      EXPECT_EQ((*act)(u"lRep", 3).Caption(), language == 0 ? QStringLiteral("Принял") : QStringLiteral("Прийняв"));
      EXPECT_EQ((*act)(u"lbReportF", 24).Caption(), language == 0 ? QStringLiteral("Кол") : QStringLiteral("К-ть"));
      EXPECT_EQ((*act)(u"lRep", 12).Caption(), language == 0 ? QStringLiteral("Заказчик") : QStringLiteral("Замовник"));
    }
    // The blank passport label calls it too, and keeps what it was designed with.
    const std::unique_ptr<print::Page> blank = printing::newPage(QStringLiteral("rptPassportBlank"));
    EXPECT_EQ((*blank)(u"lbReport", 3).Caption(), QStringLiteral("Паспорт"));
    EXPECT_EQ((*blank)(u"lbReport", 4).Caption(), QStringLiteral("Тип"));
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

// A waybill's page that lacks one of its labels, given the waybill's captions.
class WaybillWithoutALabel final : public PageCaptions {
 public:
  explicit WaybillWithoutALabel(print::Page& page) : page_(page) {}
  QString templateName() const override { return QStringLiteral("rptRN"); }
  void setCaption(const QString& control, int index, const QString& text) override {
    page_(control, index).setCaption(text);
  }

 private:
  print::Page& page_;
};

// A label missing from the page: the captions before it are set, the rest stay as
// designed, the program's error box says which procedure failed, and the page is made.
TEST_F(FormLanguageTest, AMissingLabelEndsItWithTheErrorBox) {
  useLanguageTemplates();
  DocLanguage = 1;
  vb::setAppTitle(QStringLiteral("Karvo"));
  const std::unique_ptr<print::Page> waybill = printing::newPage(QStringLiteral("rptRNWithoutALabel"));
  WaybillWithoutALabel captions(*waybill);
  FormLanguage(captions);
  EXPECT_EQ((*waybill)(u"lRep", 13).Caption(), QStringLiteral("Оформив"));
  EXPECT_EQ((*waybill)(u"lRep", 1).Caption(), QStringLiteral("Постачальник"));
  EXPECT_EQ((*waybill)(u"lRep", 6).Caption(), QStringLiteral("(підпис)"));
  EXPECT_EQ((*waybill)(u"lRep", 9).Caption(), QStringLiteral("Получатель"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Karvo FormLanguage"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(QStringLiteral("340 ")));
}

}  // namespace
