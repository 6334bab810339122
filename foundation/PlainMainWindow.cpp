/*
 * Shows the current worker's name, status and warehouse, and lets the rest of the program ask who
 * that worker is. The menu item mnuWorker holds the answer, so its Tag and Caption must be filled
 * before SetUserInfor is called. Form_Load installs the source of the worker and Form_Unload
 * withdraws it.
 */
#include "foundation/PlainMainWindow.h"

#include "Label.h"
#include "Menu.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/Startup.h"
#include "foundation/WindowPlacement.h"
#include "foundation/clsUser.h"

PlainMainWindow::PlainMainWindow() : Form(QString::fromLatin1(kMainWindowName)) {
  setCaption(QStringLiteral("Karvo"));
  Move(0, 0, 9000, 4500);
  mnuWorker = addMenu(QStringLiteral("mnuWorker"), QStringLiteral("Работник"));
  lbUser = new vb::Label(client(), QStringLiteral("lbUser"));
  lbUser->Move(240, 240, 8400, 900);
  lbUser->setFontSize(12);
  lbUser->setWordWrap(true);
}

void PlainMainWindow::Form_Load() {
  // Both functions read the menu item at each call, so a change of worker needs no new
  // registration.
  setCurrentWorkerSource([this] { return mnuWorker->Tag(); }, [this] { return mnuWorker->Caption(); });
  CentreOnScreen(this);
  // The splash of the first login goes once the window is there.
  if (vb::Form* splash = vb::Forms::find(QStringLiteral("frmLoad"))) splash->Unload();
}

void PlainMainWindow::Form_Unload(int&) {
  // The installed functions hold this window's pointer and must not outlive it.
  setCurrentWorkerSource(nullptr, nullptr);
  UnloadAll();
  SettingsDb.Close();
}

void PlainMainWindow::SetUserInfor() {
  clsUser user;
  user.setInit(vb::Variant(mnuWorker->Tag()).toLong());
  lbUser->setCaption(QStringLiteral("Работник: ") + mnuWorker->Caption() + QStringLiteral("\nСтатус: ") +
                     user.StatusName() + QStringLiteral("\nСклад: ") + UserWHName);
}

void RegisterPlainMainWindow() {
  vb::Forms::registerFactory(QString::fromLatin1(kMainWindowName), [] { return new PlainMainWindow(); });
}
