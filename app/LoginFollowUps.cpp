// What a successful login leads to: the main window with the worker as its current one,
// his warehouse, and his overdue tasks.
#include "Form.h"
#include "Label.h"
#include "Menu.h"
#include "VbError.h"
#include "app/Catalogue.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/Globals.h"
#include "Runtime.h"
#include "foundation/Settings.h"
#include "foundation/clsUser.h"
#include "foundation/ui/frmLoad.h"
#include "foundation/ui/frmPassword.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/ReadAhead.h"
#include "main_window/frmStartN.h"
#include "staff/clsTask.h"
#include "staff/windows/frmTaskBorgs.h"

namespace {

void loggedIn(clsUser& user) {
  const std::int32_t id = user.Init();
  // The worker goes into the main window's worker menu before the window shows, so that
  // its first activation already knows whose overdue tasks to tell.
  vb::Form* main = vb::Forms::find(QString::fromLatin1(frmStartN::FormName));
  const bool firstLogin = main == nullptr;
  if (firstLogin) {
    // The first login of the run: the splash reports while the main window loads, once
    // the closed dialog is off the screen (no fixed wait: the worker is waiting).
    vb::DoEvents();
    frmLoad& load = vb::Forms::get<frmLoad>();
    load.Show();
    load.lbRegime->setCaption(QStringLiteral("Загрузка данных"));
    load.lbRegime->Refresh();
    main = vb::Forms::get(QString::fromLatin1(frmStartN::FormName));
  }
  vb::Menu* worker = main ? main->menu(QStringLiteral("mnuWorker")) : nullptr;
  if (!worker) throw vb::Error(vb::err::ObjectRequired, vb::standardDescription(vb::err::ObjectRequired));
  worker->setTag(QString::number(id));
  worker->setCaption(user.Name());
  if (firstLogin) main->Show();

  InitUserWH();
  SetPar(28, QString::number(UserWH));
  SetPar(29, UserWHName);

  // During its first load the main window shows the overdue tasks and sets itself up
  // for the user on its own: its first activation may already have run while it was
  // being shown, and the list, closed once, must not come back.
  if (!firstLogin && !MainFormLoading) {
    clsTask task;
    if (task.IsExistTaskDebt()) vb::Forms::get<frmTaskBorgs>().Show(vb::vbModal);
    if (auto* window = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName))))
      window->SetUserInfor();
  }
}

// Only the barcode control mode reads a worker's code from the password box.
std::optional<std::int32_t> scannedWorker(const QString& typed) {
  if (WorkRegime == 3 && RegBarCode && RegBarCode->BarCodeCodeDefine(typed, 0, QStringLiteral("Workers")))
    return RegBarCode->BarCodeCode();
  return std::nullopt;
}

// The first login of the run loads the main window: its data is read ahead meanwhile.
void whileChecking() {
  if (!vb::Forms::find(QString::fromLatin1(frmStartN::FormName))) ReadAheadMainWindow();
}

}  // namespace

void ConnectLoginFollowUps() { setLoginFollowUps({scannedWorker, loggedIn, whileChecking}); }
