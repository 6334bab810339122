/*
 * Stands in for the program's dialog seam while an instance lives, queueing plain notices and
 * passing questions and pickers to the seam it replaced. Instances may nest, but must go in
 * reverse order of creation, since each one puts back the seam it found.
 */
#include "foundation/HeldMessages.h"

HeldMessages::HeldMessages() : previous_(&vb::dialogs()) { vb::setDialogs(this); }

HeldMessages::~HeldMessages() {
  vb::setDialogs(previous_);
  // With nested instances, the outer one receives these and holds the OK-only ones in turn.
  for (const Refusal& m : held_) previous_->msgBox(m.text, m.style, m.title);
}

// Leaves the queue empty, so the destructor does not show the same messages again.
std::vector<Refusal> HeldMessages::take() { return std::exchange(held_, {}); }

bool HeldMessages::failureReported() const {
  for (const Refusal& m : held_)
    if ((m.style & 0x70) == vb::vbCritical) return true;
  return false;
}

int HeldMessages::msgBox(const QString& prompt, int style, const QString& title) {
  // The low four bits are the button set: vbYesNo (4) is asked now.
  if ((style & 0xF) != vb::vbOKOnly) return previous_->msgBox(prompt, style, title);
  held_.push_back({prompt, style, title});
  return vb::vbOK;
}

std::optional<QString> HeldMessages::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  return previous_->inputBox(prompt, title, defaultText);
}
std::optional<QString> HeldMessages::openFile(const vb::FileDialogRequest& r) { return previous_->openFile(r); }
std::optional<QString> HeldMessages::saveFile(const vb::FileDialogRequest& r) { return previous_->saveFile(r); }
std::optional<QString> HeldMessages::chooseFolder(const QString& title, const QString& initialDir) {
  return previous_->chooseFolder(title, initialDir);
}
std::optional<std::uint32_t> HeldMessages::chooseColor(std::uint32_t initial) { return previous_->chooseColor(initial); }

void ShowMessages(const std::vector<Refusal>& messages) {
  for (const Refusal& m : messages) m.show();
}

void tell(const Refusal& r) {
  if (!r.refused()) return;
  if (auto* held = dynamic_cast<HeldMessages*>(&vb::dialogs())) held->hold(r);
  else r.show();
}
