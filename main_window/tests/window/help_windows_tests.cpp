// The help windows of the main window's menus: "Контакт" and the four flow charts open
// modal from their items, show their contents, fit the workstation's screen and close
// with Escape. They write nothing.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>

#include "Clipboard.h"
#include "main_window/FlowChartForm.h"
#include "main_window/frmAbout.h"
#include "main_window_fixture.h"

namespace {

struct Shown {
  QString name;
  QString caption;
  // Stays -1 for a window that is not a flow chart, so it cannot be mistaken for a chart with no
  // steps.
  int steps = -1;
  QStringList about;
  bool fits = false;
  bool closedByEscape = false;
};

class HelpWindowsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The second rectangle is the work area, 40 pixels lower than the screen (768 - 728); the
    // runner measures the windows against it.
    vb::Screen::simulate(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728));
    vb::Forms::registerForm<frmAbout>();
    vb::Forms::registerForm<frmFlowChartStart>();
    vb::Forms::registerForm<frmFlowChartDC>();
    vb::Forms::registerForm<frmFlowChart>();
    vb::Forms::registerForm<frmFlowChartEmail>();
    // The worker looks at the window and presses Escape.
    vb::Forms::setModalRunner([this](vb::Form& f) {
      Shown s;
      s.name = f.Name();
      s.caption = f.Caption();
      if (auto* chart = dynamic_cast<FlowChartForm*>(&f)) s.steps = static_cast<int>(chart->Steps().size());
      if (auto* about = dynamic_cast<frmAbout*>(&f))
        s.about = {about->lbProgram->Caption(), about->lbVersion->Caption(), about->lbCentre->Caption(),
                   about->lbAdress->Caption(), about->lbPhones->Caption()};
      // Measured before Escape is sent, while the window is still open.
      s.fits = QRect(0, 0, 1366, 728).contains(f.frameGeometry()) && f.isVisible();
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&f, &escape);
      QCoreApplication::processEvents();
      // Looks the window up by the copied name, so f is not touched again until it is known to be
      // still loaded.
      s.closedByEscape = !vb::Forms::find(s.name);
      shown.push_back(s);
      // A window that ignored Escape is unloaded here, so that it does not stay loaded into the
      // next case.
      if (!s.closedByEscape) f.Unload();
    });
  }
  void TearDown() override {
    // The simulated screen is set through a static call, not held by the fixture, so it is reset
    // before the next test.
    vb::Screen::simulate({});
    MainWindowTest::TearDown();
  }
  std::vector<Shown> shown;
};

}  // namespace

TEST_F(HelpWindowsTest, EachFlowChartOpensModalFromItsItemFitsAndClosesWithEscape) {
  struct Case {
    const char* item;
    const char* form;
    const char16_t* caption;
    int steps;
  };
  const Case cases[] = {
      {"mnuFlowCharStart", "frmFlowChartStart", u"Блок - схема начала работы с картриджами", 10},
      {"mnuFlowChartDC", "frmFlowChartDC", u"Блок - схема работы с давальческим сырьем", 7},
      {"mnuFlowChart", "frmFlowChart", u"Блок - схема управления штрих-кодами", 8},
      {"mnuFlowChartEmail", "frmFlowChartEmail", u"Блок - схема настройки уведомлений", 6},
  };
  frmStartN& w = loadMainWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // Emptied for each chart, so the count of one below belongs to this click alone.
    shown.clear();
    w.item(QString::fromLatin1(c.item))->Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, QString::fromLatin1(c.form));
    EXPECT_EQ(shown[0].caption, QString::fromUtf16(c.caption));
    EXPECT_EQ(shown[0].steps, c.steps);
    EXPECT_TRUE(shown[0].fits);
    EXPECT_TRUE(shown[0].closedByEscape);
  }
  EXPECT_EQ(messages(dialogs), QStringList());
  // Only the main window is left, so none of the four charts stayed loaded.
  EXPECT_EQ(vb::Forms::loaded().size(), 1);
}

TEST_F(HelpWindowsTest, EveryMenuPathAFlowChartNamesIsAnItemOfTheMainWindow) {
  frmStartN& w = loadMainWindow();
  QStringList captions;
  for (const QString& name : {QStringLiteral("mnuContr"), QStringLiteral("mnuSetup"), QStringLiteral("mnuCart"),
                              QStringLiteral("mnu1"), QStringLiteral("mnuSpec"), QStringLiteral("mnuSetupOrg"),
                              QStringLiteral("mnuRegBarCode"), QStringLiteral("mnuWorkers"),
                              QStringLiteral("mnuCartInput"), QStringLiteral("mnuCartSpec")})
    captions << w.item(name)->Caption();
  const frmFlowChartStart start;
  const frmFlowChartDC dc;
  const frmFlowChart barcodes;
  const frmFlowChartEmail email;
  // Matches only at the start of a step and needs at least two quoted names: «А» › «Б» is a path,
  // «А» alone is not.
  const QRegularExpression path(QStringLiteral("^(«[^»]+»(?: › «[^»]+»)+)"));
  int paths = 0;
  for (const FlowChartForm* chart : {static_cast<const FlowChartForm*>(&start), static_cast<const FlowChartForm*>(&dc),
                                     static_cast<const FlowChartForm*>(&barcodes),
                                     static_cast<const FlowChartForm*>(&email)})
    for (const QString& step : chart->Steps()) {
      const auto m = path.match(step);
      if (!m.hasMatch()) continue;
      ++paths;
      for (QString part : m.captured(1).split(QStringLiteral(" › "))) {
        // Drops the quotes at both ends: «Б» has size 3, so mid(1, 1) leaves Б.
        part = part.mid(1, part.size() - 2);
        EXPECT_TRUE(captions.contains(part)) << chart->Name().toStdString() << ": " << part.toStdString();
      }
    }
  // Without this floor the test would pass with nothing compared if the steps stopped matching the
  // pattern.
  EXPECT_GE(paths, 5);
}

TEST_F(HelpWindowsTest, ContactShowsTheProgramItsVersionAndTheCentresRecord) {
  QCoreApplication::setApplicationVersion(QStringLiteral("3.1.39"));
  // The fixture's table has only Id and IdBarCode, so it is rebuilt with the contact columns. Of
  // the two rows, the first is the one expected in the window.
  main.run({"DROP TABLE Organization",
            "CREATE TABLE Organization (Id COUNTER, Name TEXT(100), Adress TEXT(255), Phones TEXT(100), "
            "IdBarCode TEXT(10))",
            "INSERT INTO Organization (Name, Adress, Phones, IdBarCode) "
            "VALUES ('Сервисный центр «Тонер»', 'ул. Ленина, 5', '22-33-44', 'TST')",
            "INSERT INTO Organization (Name, Adress, Phones, IdBarCode) VALUES ('Второй', 'ул. Мира, 1', '1', 'ABC')"});
  frmStartN& w = loadMainWindow();
  w.item(QStringLiteral("mnuContact"))->Click();
  // The main window stays loaded while the table is emptied, so the second click shows that the
  // record is read at each opening. With no row, the address and phone lines are expected empty,
  // without their labels.
  main.run({"DELETE FROM Organization"});
  w.item(QStringLiteral("mnuContact"))->Click();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, QStringLiteral("Контактная информация"));
  EXPECT_EQ(shown[0].about, (QStringList{"Karvo 3.1", "Версия 3.1.39", "Сервисный центр «Тонер»",
                                         "Адрес: ул. Ленина, 5", "Телефоны: 22-33-44"}));
  EXPECT_EQ(shown[1].about, (QStringList{"Karvo 3.1", "Версия 3.1.39", "", "", ""}));
  for (const Shown& s : shown) {
    EXPECT_TRUE(s.fits);
    EXPECT_TRUE(s.closedByEscape);
  }
  EXPECT_EQ(messages(dialogs), QStringList());
  QCoreApplication::setApplicationVersion(QString());
}
