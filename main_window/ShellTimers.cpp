#include "main_window/ShellTimers.h"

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

void ShellTimers::tmVersion_Timer() {
  const auto last = vb::Date::parse(ReadPar(82, QString()));
  if (last && last->dateOnly() == vb::Today()) return;
  if (++w.VersionTickCount < 5) return;
  // The day's check counts as done even when the job could do nothing (a card open, the
  // background mode): one automatic check a day at most.
  Jobs::runIfPresent(QStringLiteral("WWWVersion"));
  w.tmVersion->setEnabled(false);
  SetPar(82, vb::Today().toDisplayText());
}

void ShellTimers::tmInternet_Timer() {
  if (++w.WebTickCount < w.WebExchangeHours * 60) return;
  if (!Jobs::available(QStringLiteral("SynhroWithInetServer"))) {
    w.WebTickCount = 0;  // no exchange in this version: the windows stay as they are
    return;
  }
  // Unsaved edits in an open window are never dropped for the exchange: it waits for the
  // next tick, when the worker may have saved or closed the window.
  if (w.anotherFormHoldsUnsavedWork()) return;
  vb::Forms::unloadAllBut(w.Name());
  if (w.anotherFormHoldsUnsavedWork()) return;
  Jobs::runIfPresent(QStringLiteral("SynhroWithInetServer"), {true});
  w.WebTickCount = 0;
}

void ShellTimers::Timer1_Timer() {
  try {
    if (++w.BackupTickCount > 120) {
      w.BackupTickCount = 0;
      Jobs::runIfPresent(QStringLiteral("ArhiveCreate"));
    }
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" Timer1_Timer"));
  }
}

void ShellTimers::tmTest_Timer() {
  if (++w.TrayTickCount != 5) return;
  // The database is opened only for the moment of counting: nobody works here meanwhile,
  // and an open file would hold back a compaction from another workstation.
  if (!OpenMainDatabaseAgain()) {
    w.TrayTickCount = 0;  // try again five minutes on
    return;
  }
  BuildUnitsSummary();
  TrayIconDelete();
  TrayIconAdd();
  w.TrayTickCount = 0;
  CloseMainDatabaseForBackground();
}

void ShellTimers::tmStartFormFromMenu_Timer() {
  try {
    if (w.FormToOpen == u"frmAccount") {
      ShowForm(w.FormToOpen, vb::vbModeless);
    } else if (w.FormToOpen == u"frmVcart" || w.FormToOpen == u"frmVcartShip") {
      CurrentVcart = 0;
      ShowForm(w.FormToOpen, vb::vbModeless);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, w.Name() + QStringLiteral(" tmStartFormFromMenu_Timer"));
  }
  w.tmStartFormFromMenu->setEnabled(false);
  w.tmStartFormFromMenu->setInterval(0);
}

void ShellTimers::mnuExitFon_Click() {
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
  w.setVisible(false);
  CloseMainDatabaseForBackground();
  w.tmTest->setInterval(60000);
  w.tmTest->setEnabled(true);
}

void ShellTimers::mnuIconLoad_Click() {
  try {
    if (w.isVisible()) return;
    if (!OpenMainDatabaseAgain()) return;
    TrayIconDelete();
    w.setWindowState(vb::vbMaximized);
    w.setVisible(true);
    w.tmTest->setEnabled(false);
    w.tmTest->setInterval(0);
  } catch (const vb::Error& e) {
    vb::Form* active = vb::Forms::activeForm();
    vb::showError(e, QStringLiteral("mnuIconLoad_Click( : state = ") + QString::number(w.WindowState()) +
                         QStringLiteral(" ActiveForm =  ") + (active ? active->Name() : QString()));
  }
}

void ShellTimers::mnuIconClose_Click() { w.Unload(); }

void ShellTimers::OpenFormAfterPopup(const QString& formName) {
  w.FormToOpen = formName;
  w.tmStartFormFromMenu->setEnabled(true);
  w.tmStartFormFromMenu->setInterval(1);
}

void ShellTimers::SetWWWtimer() {
  try {
    bool on = false;
    if (UserStatus == 1) {
      const QString hours = ReadParTotal(31, 0);
      if (vb::Variant(hours).isNumeric() && !hours.trimmed().isEmpty()) {
        w.WebExchangeHours = static_cast<std::int16_t>(std::trunc(vb::Variant(hours).toDouble()));
        on = w.WebExchangeHours >= 1;
      } else {
        SetParTotal(31, QStringLiteral("0"));
      }
    }
    w.tmInternet->setEnabled(on);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral(" SetWWWtimer"));
  }
}
