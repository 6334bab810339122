#pragma once
// The main window's timers, the tray icon and the background mode.
//
// Background mode is on exactly while tmTest's interval is 60000: the web exchange and the
// version check read that and do nothing meanwhile, since the main database is closed.
#include <QString>

#include "main_window/MainWindowPart.h"

class ShellTimers : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  void tmVersion_Timer();
  void tmInternet_Timer();
  void Timer1_Timer();
  void tmTest_Timer();
  void tmStartFormFromMenu_Timer();
  void mnuExitFon_Click();
  void mnuIconLoad_Click();
  void mnuIconClose_Click();
  // Opens the form after the popup menu that asked for it has closed.
  void OpenFormAfterPopup(const QString& formName);
  // Sets the interval of the timed web exchange from shared setting 31.
  void SetWWWtimer();
};
