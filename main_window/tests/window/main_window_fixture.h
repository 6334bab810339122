#pragma once
// A program folder with its settings file, a small main database with the tables the
// main window reads while it loads, and the main window loaded on it. Windows of other
// subsystems are stood in for by recording forms registered under their names, jobs by
// recording jobs, the dialogs by a script and the tray by a fake.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "Clock.h"
#include "Dialogs.h"
#include "Form.h"
#include "Menu.h"
#include "ProgramFolder.h"
#include "TempDatabase.h"
#include "Timer.h"
#include "TrayIcon.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/frmStartN.h"

// What a stand-in window saw when it was opened.
struct Opened {
  QString form;
  bool modal = false;
  std::map<QString, QString> globals;
};

inline std::vector<Opened>& openedForms() {
  static std::vector<Opened> log;
  return log;
}

// The hand-over globals a window reads when it loads.
inline std::map<QString, QString> handOverGlobals() {
  return {{"CurrentCartCard", QString::number(CurrentCartCard)},
          {"CurrentAppCard", QString::number(CurrentAppCard)},
          {"CurrentAccount", QString::number(CurrentAccount)},
          {"CurrentWHInput", QString::number(CurrentWHInput)},
          {"CurrentWHOutput", QString::number(CurrentWHOutput)},
          {"CurrentWHInBill", QString::number(CurrentWHInBill)},
          {"CurrentCartBill", QString::number(CurrentCartBill)},
          {"CurrentVcart", QString::number(CurrentVcart)},
          {"CurrentTask", QString::number(CurrentTask)},
          {"ScannedBarCode", ScannedBarCode},
          {"ReportMode", QString::number(ReportMode)},
          {"ReportCode", QString::number(ReportCode)},
          {"ReportParam", QString::number(ReportParam)},
          {"ReportParam2", QString::number(ReportParam2)},
          {"ReportTitle", ReportTitle},
          {"RatingKind", QString::number(RatingKind)},
          {"DiscountScaleClient", QString::number(DiscountScaleClient)},
          {"PackRegime", QString::number(PackRegime)}};
}

class RecordingForm : public vb::Form {
 public:
  explicit RecordingForm(const QString& name) : Form(name) {}
  void Form_Load() override { openedForms().push_back({Name(), false, handOverGlobals()}); }
  void Form_QueryUnload(int& Cancel, int UnloadMode) override {
    unloadModes.push_back(UnloadMode);
    // A window with unsaved edits asks its own question when its close box is pressed.
    if (unsaved && UnloadMode == vb::vbFormControlMenu &&
        vb::MsgBox(QStringLiteral("Сохранить изменения?"), vb::vbYesNo) == vb::vbNo)
      Cancel = 1;
  }
  bool HasUnsavedChanges() const override { return unsaved; }
  bool unsaved = false;
  std::vector<int> unloadModes;
};

// The windows of other subsystems that the main window opens: those of the sections'
// items, and those of the menu bar, the rows and the timers.
inline const QStringList& standInForms() {
  static const QStringList names = [] {
    QStringList n;
    for (const char16_t* form : SectionItemWindows()) n << QString::fromUtf16(form);
    for (const char* form :
         {"frmCont", "frmVcart", "frmVcartShip", "frmOrgan", "frmWorkers", "frmPeriods", "frmPrognoz", "frmWage",
          "frmCartBill", "frmPack", "frmHistory", "frmAbout", "frmFlowChartStart", "frmFlowChartDC", "frmFlowChart",
          "frmFlowChartEmail", "frmTaskBorgs", "frmPassword"})
      n << QString::fromLatin1(form);
    return n;
  }();
  return names;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vb::setAppTitle(QStringLiteral("Karvo"));
    folder.useMain(main.db());
    loginAs(1);
    ActiveModule = 0;
    ReportJustClosed = false;
    SkipExitQuestion = 0;
    openedForms().clear();
    for (const QString& name : standInForms())
      vb::Forms::registerFactory(name, [name] { return static_cast<vb::Form*>(new RecordingForm(name)); });
    vb::Forms::registerForm<frmStartN>();
    // A modal window closes at once, as if the worker closed it.
    vb::Forms::setModalRunner([](vb::Form& f) {
      if (auto* r = dynamic_cast<RecordingForm*>(&f)) {
        for (auto it = openedForms().rbegin(); it != openedForms().rend(); ++it)
          if (it->form == r->Name()) {
            it->modal = true;
            break;
          }
      }
      f.Unload();
    });
  }

  void TearDown() override {
    vb::Forms::setModalRunner(nullptr);
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    for (const QString& name : recordedJobs) Jobs::unregisterJob(name);
  }

  // The worker of that status is the one who logged in last on this workstation.
  void loginAs(int status) {
    SetPar(25, QString::number(status));
    UserStatus = static_cast<std::int16_t>(status);
  }

  // Loads the main window; nothing of its own loading may need a message box. (The
  // journals and dashboards it fills read tables that this small database leaves out;
  // their own tests cover them.)
  frmStartN& loadMainWindow() {
    frmStartN& w = vb::Forms::get<frmStartN>();
    QStringList ownBoxes;
    for (const auto& m : dialogs.messages())
      if (!m.title.contains(QStringLiteral("LoadToForm"))) ownBoxes << m.title + QStringLiteral(": ") + m.prompt;
    EXPECT_EQ(ownBoxes, QStringList()) << "while loading";
    dialogs.clear();
    return w;
  }

  // A job that records its calls and answers `result`.
  void recordJob(const QString& name, vb::Variant result = {}) {
    recordedJobs << name;
    Jobs::registerJob(name, [this, name, result](const JobArgs& args) {
      QStringList a;
      for (const vb::Variant& v : args) a << v.toString();
      jobCalls << name + u'(' + a.join(u',') + u')';
      return result;
    });
  }

  // The forms opened, "name" or "name modal", in order.
  static QStringList opened() {
    QStringList out;
    for (const Opened& o : openedForms()) out << (o.modal ? o.form + QStringLiteral(" modal") : o.form);
    return out;
  }
  static QStringList messages(const vb::ScriptedDialogs& d) {
    QStringList out;
    for (const auto& m : d.messages()) out << m.prompt;
    return out;
  }

  testsupport::ProgramFolder folder;
  testutils::TempDatabase main{{
      "CREATE TABLE CartPar (Id COUNTER, Doc SHORT, Proc TEXT(255))",
      "CREATE TABLE Workers (Id COUNTER, Name TEXT(50), StatusId LONG)",
      "INSERT INTO Workers (Name, StatusId) VALUES ('Администратор', 1)",
      "INSERT INTO Workers (Name, StatusId) VALUES ('Работник', 2)",
      "INSERT INTO Workers (Name, StatusId) VALUES ('Не входит', 3)",
      "INSERT INTO Workers (Name, StatusId) VALUES ('Стажер', 4)",
      "CREATE TABLE WH (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE TovarsGroupe (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE ClientsGroupe (Id COUNTER, Name TEXT(50), Color LONG)",
      "CREATE TABLE TovarsSpecType (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE AccountOrg (Id COUNTER, Name TEXT(100))",
      "CREATE TABLE Organization (Id COUNTER, IdBarCode TEXT(10))",
      "CREATE TABLE CartModels (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE TovarsSpec (Id COUNTER, Id_main LONG, Id_status LONG)",
      "CREATE TABLE Tovars (Id COUNTER, Name TEXT(50))",
      "CREATE TABLE WHInputT (Id COUNTER)",
      "CREATE TABLE WHInput (Id COUNTER, Id_main LONG, Id_Tovar LONG)",
      "CREATE TABLE CartCards (ID COUNTER, Eternal BIT)",
      "CREATE TABLE CartCardsTable (Id COUNTER, Id_main LONG, Id_actT LONG, LastDate DATETIME, Spec LONG)",
      "CREATE TABLE AccountAct (Id COUNTER)",
      "CREATE TABLE AppRepair (Id COUNTER, Id_actT LONG, DateFirst DATETIME, DateLast DATETIME, Cart LONG, Remark MEMO, "
      "Ready YESNO, Out YESNO, Pay YESNO, WorkerIn LONG, WorkerOut LONG, Id_state LONG)",
      // The service journal, which the window loads with it.
      "CREATE TABLE AppTypes (Id COUNTER, Name TEXT(150))",
      "CREATE TABLE AppModels (Id COUNTER, Name TEXT(150), Manuf LONG, Type LONG)",
      "CREATE TABLE AppCards (Id COUNTER, Serial TEXT(100), Model LONG, Client LONG)",
      "CREATE TABLE AppState (Id COUNTER, Name TEXT(50), Color LONG)",
      "CREATE TABLE CartManuf (Id COUNTER, Name TEXT(100))",
      "CREATE TABLE AccountT (Id COUNTER, Id_client LONG)",
      "CREATE TABLE Clients (Id COUNTER, Name TEXT(50), Id_main LONG)",
      "INSERT INTO TovarsSpecType (Name) VALUES ('Заправка')",
      "INSERT INTO AccountOrg (Name) VALUES ('ООО Ромашка')",
  }};
  vb::ScriptedDialogs dialogs;
  vb::FakeTray tray;
  QStringList recordedJobs;
  QStringList jobCalls;
};
