// The tray icon's mouse, which reaches the main window as a mouse press on it; the
// timers, the tray's menu and the background mode are ShellTimers'.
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

void frmStartN::Form_MouseDown(int Button, int Shift, double X, double Y) {
  (void)Button, (void)Shift;
  try {
    if (Y != 0) return;
    const int message = static_cast<int>(X / vb::Screen::TwipsPerPixelX());
    if (message == vb::WM_RBUTTONDOWN) {
      item(QStringLiteral("mnuIconLoad"))->setEnabled(WindowState() != vb::vbMinimized);
      PopupMenu(item(QStringLiteral("mnuIcon")));
    } else if (message == vb::WM_LBUTTONDBLCLK) {
      timers.mnuIconLoad_Click();
    }
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("StartN_MouseDown"));
  }
}

