#pragma once
// What the login asks of the main window (the form "frmStartN", reached through the
// forms registry by that name): the worker menu item mnuWorker, whose Tag holds the
// current worker's id and Caption his name, and SetUserInfor below.
//
// The main window's form class derives from vb::Form and from this class.
class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  // Sets the window up for the current user's status (the sections he may open) and
  // opens his first section.
  virtual void SetUserInfor() = 0;
};

// The form name the login shows after the first successful login.
inline constexpr auto kMainWindowName = "frmStartN";
