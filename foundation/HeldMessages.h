#pragma once
// Messages held back while a write transaction is open. The record classes tell the
// worker what they refuse or what failed as they go; an operation that runs them in one
// transaction holds those messages and has them shown once the transaction has ended,
// so that the other workstations do not wait on the database while the worker reads.
// Questions are still asked at once: the answer decides what is written.
#include <QString>
#include <vector>

#include "Dialogs.h"
#include "foundation/Refusal.h"

// While alive, holds back every message that only informs (OK alone). Whatever it still
// holds when it goes is shown then, in order (also when an error unwinds past it).
class HeldMessages final : public vb::DialogSeam {
 public:
  HeldMessages();
  ~HeldMessages() override;
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  // The messages held so far, handed over to be shown by the caller; holding goes on.
  std::vector<Refusal> take();
  // Whether an error box is among the held messages: something failed and said so.
  bool failureReported() const;

  // Holds r whatever its buttons: what an operation tells or refuses with (tell).
  void hold(const Refusal& r) { held_.push_back(r); }

  int msgBox(const QString& prompt, int style, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  std::optional<QString> openFile(const vb::FileDialogRequest& r) override;
  std::optional<QString> saveFile(const vb::FileDialogRequest& r) override;
  std::optional<QString> chooseFolder(const QString& title, const QString& initialDir) override;
  std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override;

 private:
  vb::DialogSeam* previous_;
  std::vector<Refusal> held_;
};

// Shows the messages in order.
void ShowMessages(const std::vector<Refusal>& messages);
