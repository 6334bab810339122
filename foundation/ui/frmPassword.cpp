#include "foundation/ui/LoadCombo.h"
#include "foundation/ui/frmPassword.h"

#include <algorithm>
#include <future>

#include "ComboBox.h"
#include "CommandButton.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Label.h"
#include "Menu.h"
#include "TextBox.h"
#include "Timer.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/ui/Pause.h"
#include "foundation/Settings.h"
#include "foundation/ui/Startup.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/WorkText.h"
#include "foundation/clsUser.h"

using vb::Variant;

namespace {

int g_failures = 0;
LoginFollowUps g_followUps;

// Each wrong password in a row makes the next try wait one second longer, up to half a
// minute: guessing through the dialog becomes slow while a slip costs a moment.
double refusalDelaySeconds(int failures) { return std::min(failures, 30); }

}  // namespace

int LoginFailuresInARow() { return g_failures; }
void resetLoginFailures() { g_failures = 0; }
void setLoginFollowUps(LoginFollowUps followUps) { g_followUps = std::move(followUps); }

frmPassword::frmPassword() : Form(QString::fromLatin1(FormName)) {
  // A fixed dialog without a close box: the only way out is a successful login.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setCaption(QStringLiteral("Идентификация"));
  Move(0, 0, 4005, 1935);

  lbWork0 = new vb::Label(client(), QStringLiteral("lbWork"), QStringLiteral("Выберите пользователя"));
  lbWork0->setIndex(0);
  lbWork0->Move(120, 90, 3765, 255);
  lbWork0->setAlignment(2);
  cbUsers = new vb::ComboBox(client(), QStringLiteral("cbUsers"), vb::vbComboDropdownList);
  cbUsers->Move(120, 360, 3765, 315);
  lbWork1 = new vb::Label(client(), QStringLiteral("lbWork"), QStringLiteral("Укажите пароль"));
  lbWork1->setIndex(1);
  lbWork1->Move(120, 780, 3765, 255);
  lbWork1->setAlignment(2);
  txtPassword = new vb::TextBox(client(), QStringLiteral("txtPassword"));
  txtPassword->Move(120, 1050, 3765, 315);
  txtPassword->setPasswordChar(QStringLiteral("*"));
  cmbOK = new vb::CommandButton(client(), QStringLiteral("cmbOK"), QStringLiteral("OK"));
  cmbOK->Move(120, 1440, 1215, 345);
  cmbOK->setEnabled(false);
  tmStreets = new vb::Timer(this, QStringLiteral("tmStreets"), 0, false);

  cbUsers->Click = [this] { cbUsers_Click(); };
  txtPassword->Change = [this] { txtPassword_Change(); };
  txtPassword->KeyUp = [this](int&, int) { txtPassword_Change(); };
  txtPassword->KeyDown = [this](int& code, int shift) { txtPassword_KeyDown(code, shift); };
  cmbOK->Click = [this] { cmbOK_Click(); };
  tmStreets->TimerEvent = [this] { Streets(); };
  CentreOnScreen(this);
}

void frmPassword::Form_Activate() { LoadComboUsers(); }

void frmPassword::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == vb::vbFormControlMenu) Cancel = 1;
}

void frmPassword::LoadComboUsers() {
  const std::int32_t offered = ScannedWorker != 0 ? ScannedWorker : Variant(ReadPar(25, Variant(0))).toLong();
  // Only workers who have a password and a status that may log in are offered.
  LoadCombo(cbUsers,
            QStringLiteral("SELECT Workers.Id, Workers.Name From Workers WHERE ((Workers.StatusId)<>") +
                QString::number(3) + QStringLiteral(") AND (Len(Workers.Password)>0) ORDER BY Workers.Name"),
            0, offered);
  ScannedWorker = 0;
}

void frmPassword::cbUsers_Click() { txtPassword->SetFocus(); }

void frmPassword::txtPassword_Change() { cmbOK->setEnabled(!txtPassword->Text().isEmpty()); }

void frmPassword::txtPassword_KeyDown(int& KeyCode, int) {
  try {
    LastKeyCode = static_cast<std::int16_t>(KeyCode);
    // The login runs from the timer, after the key's own handling has finished; at once
    // then, as the worker waits for his main window from the moment he presses Enter.
    tmStreets->setInterval(1);
    tmStreets->setEnabled(true);
  } catch (const vb::Error& e) {
    UnloadAll();
    vb::showError(e, vb::appTitle() + QStringLiteral(" txtPassword_KeyDown"));
  }
}

void frmPassword::cmbOK_Click() {
  try {
    if (TrimBlanks(txtPassword->Text()).isEmpty()) {
      vb::MsgBox(QStringLiteral("Укажите пароль!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    int key = vb::vbKeyReturn;
    txtPassword_KeyDown(key, 0);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("Password_cmbOK_Click"));
  }
}

// Passwords are kept as salted hashes and compared exactly, letter case included. A
// worker whose password an older database still holds in clear is let in once by the
// exact text and his password is stored as a hash from then on.
bool frmPassword::passwordAccepted(clsUser& user, const QString& typed) {
  const QString stored = user.Password();
  if (IsPasswordHash(stored)) {
    // The check is slow on purpose and needs nothing of the program: it runs beside the
    // reading ahead, which uses the database on this thread alone.
    std::future<bool> verdict = std::async(std::launch::async, [stored, typed] { return VerifyPassword(stored, typed); });
    if (g_followUps.whileChecking) {
      try {
        g_followUps.whileChecking();
      } catch (const vb::Error&) {
        // Reading ahead only spares time later; the login goes on without it.
      }
    }
    return verdict.get();
  }
  if (stored.isEmpty() || stored != typed) return false;
  user.setPassword(HashPassword(typed));
  return true;
}

void frmPassword::Streets() {
  try {
    if (LastKeyCode != vb::vbKeyReturn) return;

    // In the barcode work mode a worker may scan his own code into the password box:
    // that chooses him, and he then types his password.
    if (g_followUps.scannedWorker) {
      if (const std::optional<std::int32_t> worker = g_followUps.scannedWorker(txtPassword->Text())) {
        txtPassword->setText(QString());
        tmStreets->setEnabled(false);
        ScannedWorker = *worker;
        LoadComboUsers();
        return;
      }
    }

    clsUser user;
    user.setInit(cbUsers->ItemData(cbUsers->ListIndex()));
    const QString typed = txtPassword->Text();
    if (TrimBlanks(typed).isEmpty() || !passwordAccepted(user, typed)) {
      tmStreets->setEnabled(false);
      if (!TrimBlanks(typed).isEmpty()) {
        ++g_failures;
        setEnabled(false);
        Pause(refusalDelaySeconds(g_failures));
        setEnabled(true);
        // Shutting the dialog took the focus out of the password box; the worker types
        // the next try there.
        txtPassword->SetFocus();
      }
      vb::MsgBox(QStringLiteral("Укажите правильный пароль!"), vb::vbCritical, cbUsers->Text());
      return;
    }
    g_failures = 0;
    loggedIn(user);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Streets"));
    tmStreets->setEnabled(false);
  }
}

void frmPassword::loggedIn(clsUser& user) {
  const std::int32_t id = user.Init();
  SetPar(25, QString::number(id));
  tmStreets->setEnabled(false);
  Unload();
  SetUserStatus();

  if (g_followUps.loggedIn) g_followUps.loggedIn(user);
}
