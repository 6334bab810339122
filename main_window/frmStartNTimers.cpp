// The main window's timers, the tray icon and the background mode.
//
// Background mode is on exactly while tmTest's interval is 60000: the web exchange and the
// version check read that and do nothing meanwhile, since the main database is closed.
#include "Clock.h"
#include "Dialogs.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/mdApi.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"
#include "main_window/UnitsSummary.h"
#include "main_window/frmStartN.h"
#include "Database.h"
#include "TrayIcon.h"
#include "Clipboard.h"
#include "Twips.h"

namespace {

// The main database's file while background mode keeps it closed.
QString g_closedDatabase;

void CloseMainDatabaseForBackground() {
  g_closedDatabase = MainDb.Name();
  if (Jobs::runIfPresent(QStringLiteral("CloseMainDatabase"))) return;
  MainDb.Close();
  MainDb = dao::Database();
}

// Opens the main database again as the start-up does (with its schema upgrade when the
// start-up's connection is there); false when it could not be opened.
bool OpenMainDatabaseAgain() {
  if (MainDb.isOpen()) return true;
  if (Jobs::runIfPresent(QStringLiteral("DetermConnection"))) return MainDb.isOpen();
  try {
    MainDb = dao::OpenDatabase(g_closedDatabase);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("DetermConnection"));
  }
  return MainDb.isOpen();
}

}  // namespace

void frmStartN::tmVersion_Timer() {
  const auto last = vb::Date::parse(ReadPar(82, QString()));
  if (last && last->dateOnly() == vb::Today()) return;
  if (++VersionTickCount < 5) return;
  // The day's check counts as done even when the job could do nothing (a card open, the
  // background mode): one automatic check a day at most.
  Jobs::runIfPresent(QStringLiteral("WWWVersion"));
  tmVersion->setEnabled(false);
  SetPar(82, vb::Today().toDisplayText());
}

void frmStartN::SetWWWtimer() {
  try {
    bool on = false;
    if (UserStatus == 1) {
      const QString hours = ReadParTotal(31, 0);
      if (vb::Variant(hours).isNumeric() && !hours.trimmed().isEmpty()) {
        WebExchangeHours = static_cast<std::int16_t>(std::trunc(vb::Variant(hours).toDouble()));
        on = WebExchangeHours >= 1;
      } else {
        SetParTotal(31, QStringLiteral("0"));
      }
    }
    tmInternet->setEnabled(on);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral(" SetWWWtimer"));
  }
}

void frmStartN::tmInternet_Timer() {
  if (++WebTickCount < WebExchangeHours * 60) return;
  if (!Jobs::available(QStringLiteral("SynhroWithInetServer"))) {
    WebTickCount = 0;  // no exchange in this version: the windows stay as they are
    return;
  }
  // Unsaved edits in an open window are never dropped for the exchange: it waits for the
  // next tick, when the worker may have saved or closed the window.
  if (anotherFormHoldsUnsavedWork()) return;
  vb::Forms::unloadAllBut(Name());
  if (anotherFormHoldsUnsavedWork()) return;
  Jobs::runIfPresent(QStringLiteral("SynhroWithInetServer"), {true});
  WebTickCount = 0;
}

void frmStartN::Timer1_Timer() {
  try {
    if (++BackupTickCount > 120) {
      BackupTickCount = 0;
      Jobs::runIfPresent(QStringLiteral("ArhiveCreate"));
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Timer1_Timer"));
  }
}

void frmStartN::mnuExitFon_Click() {
  // Without a notification area the hidden window could never be brought back, and a
  // new start would find the program still running.
  if (!vb::tray().available()) {
    vb::MsgBox(QStringLiteral("Фоновый режим недоступен: на рабочем столе нет области уведомлений, "
                              "из которой программу можно было бы открыть снова."),
               vb::vbExclamation, vb::appTitle());
    return;
  }
  if (vb::MsgBox(QStringLiteral("Переход в фоновый режим"), vb::vbOKCancel | vb::vbInformation, vb::appTitle()) != vb::vbOK)
    return;
  BuildUnitsSummary();
  TrayIconDelete();
  TrayIconAdd();
  setVisible(false);
  CloseMainDatabaseForBackground();
  tmTest->setInterval(60000);
  tmTest->setEnabled(true);
}

void frmStartN::tmTest_Timer() {
  if (++TrayTickCount != 5) return;
  // The database is opened only for the moment of counting: nobody works here meanwhile,
  // and an open file would hold back a compaction from another workstation.
  if (!OpenMainDatabaseAgain()) {
    TrayTickCount = 0;  // try again five minutes on
    return;
  }
  BuildUnitsSummary();
  TrayIconDelete();
  TrayIconAdd();
  TrayTickCount = 0;
  CloseMainDatabaseForBackground();
}

void frmStartN::Form_MouseDown(int Button, int Shift, double X, double Y) {
  (void)Button, (void)Shift;
  try {
    if (Y != 0) return;
    const int message = static_cast<int>(X / vb::Screen::TwipsPerPixelX());
    if (message == vb::WM_RBUTTONDOWN) {
      item(QStringLiteral("mnuIconLoad"))->setEnabled(WindowState() != vb::vbMinimized);
      PopupMenu(item(QStringLiteral("mnuIcon")));
    } else if (message == vb::WM_LBUTTONDBLCLK) {
      mnuIconLoad_Click();
    }
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("StartN_MouseDown"));
  }
}

void frmStartN::mnuIconLoad_Click() {
  try {
    if (isVisible()) return;
    if (!OpenMainDatabaseAgain()) return;
    TrayIconDelete();
    setWindowState(vb::vbMaximized);
    setVisible(true);
    tmTest->setEnabled(false);
    tmTest->setInterval(0);
  } catch (const vb::Error& e) {
    vb::Form* active = vb::Forms::activeForm();
    vb::showError(e, QStringLiteral("mnuIconLoad_Click( : state = ") + QString::number(WindowState()) +
                         QStringLiteral(" ActiveForm =  ") + (active ? active->Name() : QString()));
  }
}

void frmStartN::mnuIconClose_Click() { Unload(); }

void frmStartN::OpenFormAfterPopup(const QString& formName) {
  FormToOpen = formName;
  tmStartFormFromMenu->setEnabled(true);
  tmStartFormFromMenu->setInterval(1);
}

void frmStartN::tmStartFormFromMenu_Timer() {
  try {
    if (FormToOpen == u"frmAccount") {
      ShowForm(FormToOpen, vb::vbModeless);
    } else if (FormToOpen == u"frmVcart" || FormToOpen == u"frmVcartShip") {
      CurrentVcart = 0;
      ShowForm(FormToOpen, vb::vbModeless);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" tmStartFormFromMenu_Timer"));
  }
  tmStartFormFromMenu->setEnabled(false);
  tmStartFormFromMenu->setInterval(0);
}
