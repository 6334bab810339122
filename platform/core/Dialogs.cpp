/*
 * Sends each question to whichever seam g_seam points at, starting with one that answers without a
 * user. MsgBox and InputBox fill in the default title and pass the question on, and the error
 * boxes go through MsgBox. ScriptedDialogs puts itself into the same pointer while it lives,
 * records each question and takes its answer from the front of a queue. The pointer and the title
 * are plain globals without a lock.
 */
#include "Dialogs.h"

#include "VbError.h"

namespace vb {

namespace {
// Without a window system nobody can answer: OK/Cancel-like defaults, and a trace on
// stderr so that a missing script in a test shows up.
class NoUserDialogs final : public DialogSeam {
 public:
  int msgBox(const QString& prompt, int style, const QString& title) override {
    std::fprintf(stderr, "MsgBox [%s] %s\n", qPrintable(title), qPrintable(prompt));
    // The low three bits hold the button set; icon and default button lie above them. For example,
    // 4 + 32 + 256 = 292 leaves 4, vbYesNo, and its 256 bit then picks vbNo.
    switch (style & 7) {
      case vbOKCancel:
      case vbOKOnly: return vbOK;
      case vbYesNo:
      case vbYesNoCancel: return (style & vbDefaultButton2) ? vbNo : vbYes;
      case vbRetryCancel: return vbCancel;
      default: return vbCancel;
    }
  }
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
  std::optional<std::uint32_t> chooseColor(std::uint32_t) override { return std::nullopt; }
};

NoUserDialogs g_noUser;
// Not owned: an installed seam must outlive its use here.
DialogSeam* g_seam = &g_noUser;
QString g_appTitle = QStringLiteral("Karvo 3.1");
}  // namespace

DialogSeam& dialogs() { return *g_seam; }
void setDialogs(DialogSeam* seam) { g_seam = seam ? seam : &g_noUser; }

const QString& appTitle() { return g_appTitle; }
void setAppTitle(const QString& title) { g_appTitle = title; }

int MsgBox(const QString& prompt, int style, const QString& title) {
  // Only a null title gets the default; an empty but non-null one is passed on as it is.
  return dialogs().msgBox(prompt, style, title.isNull() ? appTitle() : title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  // Cancelling and confirming an empty text compare equal here; a caller that must tell them apart
  // asks dialogs().inputBox itself.
  return dialogs().inputBox(prompt, title.isNull() ? appTitle() : title, defaultText).value_or(QString());
}

void showError(const Error& e, const QString& title) {
  MsgBox(QString::number(e.number()) + QLatin1Char(' ') + e.description(), vbCritical, title);
}

void showErrorTwoBlanks(const Error& e, const QString& title) {
  MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description(), vbCritical, title);
}

// The old seam is saved before the body replaces it, so scripts can nest, provided they are
// destroyed in reverse order.
ScriptedDialogs::ScriptedDialogs() : previous_(g_seam) { g_seam = this; }
ScriptedDialogs::~ScriptedDialogs() { g_seam = previous_; }

ScriptedDialogs& ScriptedDialogs::answer(int r) { answers_.emplace_back(r); return *this; }
// A nullopt is queued as an answer too: it plays the user cancelling.
ScriptedDialogs& ScriptedDialogs::answerText(std::optional<QString> t) { answers_.emplace_back(std::move(t)); return *this; }
ScriptedDialogs& ScriptedDialogs::answerColor(std::optional<std::uint32_t> c) { answers_.emplace_back(c); return *this; }

std::vector<ScriptedDialogs::Asked> ScriptedDialogs::messages() const {
  std::vector<Asked> out;
  for (const auto& a : asked_)
    if (a.kind == Kind::MsgBox) out.push_back(a);
  return out;
}

// GCC 12 takes the move of a variant holding an optional QString for a read of
// uninitialised memory at -O2 (a false -Wmaybe-uninitialized, in the standard headers).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Takes the front answer whatever its type; the calling method checks that it fits the question.
ScriptedDialogs::Answer ScriptedDialogs::next(Kind kind) {
  if (answers_.empty()) {
    // An unscripted question: the first button for a message box, cancel otherwise.
    if (kind == Kind::MsgBox) return Answer(static_cast<int>(vbOK));
    // The empty answer must be of the colour type, or chooseColor would throw instead of reporting
    // a cancel.
    if (kind == Kind::Color) return Answer(std::optional<std::uint32_t>());
    return Answer(std::optional<QString>());
  }
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

int ScriptedDialogs::msgBox(const QString& prompt, int style, const QString& title) {
  // Recorded before the answer is fetched, so the question is in asked() even when a wrong answer
  // type throws.
  asked_.push_back({Kind::MsgBox, prompt, title, style, {}});
  Answer a = next(Kind::MsgBox);
  if (auto* r = std::get_if<int>(&a)) return *r;
  throw Error(5, QStringLiteral("ScriptedDialogs: a message box got a non-button answer: ") + prompt);
}

namespace {
// Input box, file and folder answers share one variant type, so a mix-up among those passes
// unnoticed; a button or colour answer throws.
std::optional<QString> textAnswer(const ScriptedDialogs::Answer& a, const QString& what) {
  if (auto* t = std::get_if<std::optional<QString>>(&a)) return *t;
  throw Error(5, QStringLiteral("ScriptedDialogs: a text answer was expected for ") + what);
}
}  // namespace

std::optional<QString> ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& def) {
  asked_.push_back({Kind::InputBox, prompt, title, 0, def});
  return textAnswer(next(Kind::InputBox), prompt);
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogRequest& r) {
  // The request's title serves as prompt and title, and defaultText holds the starting folder; the
  // filter is not recorded.
  asked_.push_back({Kind::OpenFile, r.title, r.title, 0, r.initialDir});
  return textAnswer(next(Kind::OpenFile), r.title);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogRequest& r) {
  // Here defaultText holds the proposed file name, not the folder as in openFile.
  asked_.push_back({Kind::SaveFile, r.title, r.title, 0, r.initialName});
  return textAnswer(next(Kind::SaveFile), r.title);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& title, const QString& initialDir) {
  asked_.push_back({Kind::Folder, title, title, 0, initialDir});
  return textAnswer(next(Kind::Folder), title);
}

std::optional<std::uint32_t> ScriptedDialogs::chooseColor(std::uint32_t initial) {
  // The initial colour is kept as decimal text: &HFF is recorded as "255".
  asked_.push_back({Kind::Color, {}, {}, 0, QString::number(initial)});
  Answer a = next(Kind::Color);
  if (auto* c = std::get_if<std::optional<std::uint32_t>>(&a)) return *c;
  throw Error(5, QStringLiteral("ScriptedDialogs: a colour answer was expected"));
}

}  // namespace vb
