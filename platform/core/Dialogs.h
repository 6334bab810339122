#pragma once
// Everything that asks the user something goes through one seam: message boxes,
// input boxes and the file, folder and colour dialogs. The program installs the Qt
// dialogs (forms library); a test installs ScriptedDialogs, which answers in order
// and records exactly what was asked, so tests can check the system's own texts.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace vb {

class Error;

// MsgBox buttons, icons and default button (VB's values, added together).
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// MsgBox answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct FileDialogRequest {
  QString title;
  QString filter;      // VB's "Описание|*.ext|…" or Qt's "Описание (*.ext)"
  QString initialDir;
  QString initialName;
};

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // Returns one of MsgBoxResult.
  virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
  // nullopt when cancelled (VB's InputBox then gives "").
  virtual std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  virtual std::optional<QString> openFile(const FileDialogRequest& r) = 0;
  virtual std::optional<QString> saveFile(const FileDialogRequest& r) = 0;
  virtual std::optional<QString> chooseFolder(const QString& title, const QString& initialDir) = 0;
  // A colour as VB keeps it (&HBBGGRR).
  virtual std::optional<std::uint32_t> chooseColor(std::uint32_t initial) = 0;
};

// The seam in use; the program installs the Qt one at start.
DialogSeam& dialogs();
void setDialogs(DialogSeam* seam);  // nullptr restores the default

// VB's MsgBox and InputBox over the seam. The title defaults to AppTitle.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

// The program's message-box title (AppTitle).
const QString& appTitle();
void setAppTitle(const QString& title);

// The program's error box: number, a blank, description; critical icon; the title names
// the failing procedure ("frmCart cmdSave_Click", "Work:ReturnValueFromRecordset ").
void showError(const Error& e, const QString& title);
// The settings procedures' variant with two blanks between number and description.
void showErrorTwoBlanks(const Error& e, const QString& title);

// A seam for tests: answers from a queue and records every question.
class ScriptedDialogs final : public DialogSeam {
 public:
  enum class Kind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Color };
  struct Asked {
    Kind kind;
    QString prompt;  // message text, input prompt, or dialog title
    QString title;
    int style = 0;   // MsgBox style (buttons + icon + default button)
    QString defaultText;
  };
  using Answer = std::variant<int, std::optional<QString>, std::optional<std::uint32_t>>;

  ScriptedDialogs();   // installs itself
  ~ScriptedDialogs() override;  // restores the previous seam

  // Queue answers in the order the questions will come.
  ScriptedDialogs& answer(int msgBoxResult);
  ScriptedDialogs& answerText(std::optional<QString> text);  // input box, file, folder
  ScriptedDialogs& answerColor(std::optional<std::uint32_t> color);

  const std::vector<Asked>& asked() const { return asked_; }
  // Only the message boxes, in order.
  std::vector<Asked> messages() const;
  void clear() { asked_.clear(); }
  bool allAnswered() const { return answers_.empty(); }

  int msgBox(const QString& prompt, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  std::optional<QString> openFile(const FileDialogRequest& r) override;
  std::optional<QString> saveFile(const FileDialogRequest& r) override;
  std::optional<QString> chooseFolder(const QString& title, const QString& initialDir) override;
  std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override;

 private:
  Answer next(Kind kind);
  std::deque<Answer> answers_;
  std::vector<Asked> asked_;
  DialogSeam* previous_;
};

}  // namespace vb
