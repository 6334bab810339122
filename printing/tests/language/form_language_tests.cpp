// The captions of a new page in the document language, on a page that holds its
// template's labels with their designed captions.
#include <gtest/gtest.h>

#include <QMap>
#include <algorithm>
#include <QStringList>

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "printing/FormLanguage.h"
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
      {"rptRN", "lRep(7)", "Расходная накладаная №", "Видаткова накладна №"},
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

TEST_F(FormLanguageTest, ATemplateNotInTheTableStaysAsDesigned) {
  for (int language : {0, 1}) {
    DocLanguage = static_cast<std::int16_t>(language);
    FakePage blank(QStringLiteral("rptPassportBlank"), {{QStringLiteral("lbReport(3)"), QStringLiteral("Паспорт")}});
    FormLanguage(blank);
    EXPECT_EQ(blank.caption(QStringLiteral("lbReport(3)")), QStringLiteral("Паспорт"));
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

// A label missing from the page: the captions before it are set, the rest stay as
// designed, and the program's error box says which procedure failed.
TEST_F(FormLanguageTest, AMissingLabelEndsItWithTheErrorBox) {
  DocLanguage = 1;
  vb::setAppTitle(QStringLiteral("Karvo"));
  FakePage page(QStringLiteral("rptAct"), {{QStringLiteral("lRep(13)"), QStringLiteral("Оформил")},
                                           {QStringLiteral("lRep(18)"), QStringLiteral("(подпись)")}});
  FormLanguage(page);
  EXPECT_EQ(page.caption(QStringLiteral("lRep(13)")), QStringLiteral("Оформив"));
  EXPECT_EQ(page.caption(QStringLiteral("lRep(18)")), QStringLiteral("(подпись)"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Karvo FormLanguage"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
  EXPECT_TRUE(dialogs.messages()[0].prompt.startsWith(QStringLiteral("340 ")));
}

}  // namespace
