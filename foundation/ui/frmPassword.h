#pragma once
// The login dialog: the worker chooses his name and types his password. It has no way
// to be cancelled: it closes only on a successful login, which makes the worker the
// current one and, at the first login of the run, opens the main window.
#include <cstdint>
#include <functional>
#include <optional>

#include "Form.h"

namespace vb {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
class Timer;
}  // namespace vb

class frmPassword : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmPassword";
  frmPassword();

  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Fills the list with the workers who may log in and chooses the one to offer.
  void LoadComboUsers();
  // The login itself, run by the timer after a key in the password box.
  void Streets();

  void cbUsers_Click();
  void txtPassword_Change();
  void txtPassword_KeyDown(int& KeyCode, int Shift);
  void cmbOK_Click();

  vb::Label* lbWork0;
  vb::ComboBox* cbUsers;
  vb::Label* lbWork1;
  vb::TextBox* txtPassword;
  vb::CommandButton* cmbOK;
  vb::Timer* tmStreets;

 private:
  // Whether the typed password is the worker's (see the .cpp for the stored forms).
  bool passwordAccepted(class clsUser& user, const QString& typed);
  void loggedIn(clsUser& user);

  std::int16_t LastKeyCode = 0;
};

// The wrong passwords in a row since the last successful login of this run; each makes
// the next try wait a little longer.
int LoginFailuresInARow();
void resetLoginFailures();

// What a login leads to beyond the dialog, which lies above the foundation: the program
// hands it over at start (app/).
struct LoginFollowUps {
  // In the barcode work mode a worker may scan his own code into the password box: the
  // worker's id when the text is such a code, nothing when it is to be taken as a
  // password.
  std::function<std::optional<std::int32_t>(const QString& typed)> scannedWorker;
  // After the dialog has closed and the worker's status is set: the main window with
  // him as its current worker, his warehouse, his overdue tasks.
  std::function<void(class clsUser& user)> loggedIn;
  // While a typed password is checked (a fifth of a second of work by design, done on
  // another thread): what the first main window will read is read ahead, shown to nobody.
  std::function<void()> whileChecking;
};
void setLoginFollowUps(LoginFollowUps followUps);
