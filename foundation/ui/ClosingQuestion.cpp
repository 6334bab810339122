/*
 * Asks about unsaved edits as a window closes and settles what becomes of an open cell editor. The
 * store callback runs only on Yes, and its result then decides; an answer other than Yes or No
 * keeps the window.
 */
#include "foundation/ui/ClosingQuestion.h"

#include <QApplication>
#include <QWidget>

#include "Dialogs.h"
#include "Keys.h"
#include "TextBox.h"

bool AskToSaveBeforeClosing(const std::function<bool()>& store) {
  const int answer = vb::MsgBox(QStringLiteral("Сохранить изменения?"), vb::vbYesNoCancel + vb::vbQuestion, vb::appTitle());
  if (answer == vb::vbNo) return true;
  if (answer != vb::vbYes) return false;
  return store();
}

bool AskToSaveBeforeClosing(vb::TextBox* openEditor, const std::function<bool()>& store) {
  // Stays true when store never ran. Together with a true closing that means No, so the editor is
  // emptied before it is hidden.
  bool dropped = true;
  const bool closing = AskToSaveBeforeClosing([&] {
    dropped = false;
    return store();
  });
  if (closing && dropped && openEditor) {
    openEditor->setText(QString());
    openEditor->setVisible(false);
  }
  return closing;
}

bool EditorHoldsTypedText(const vb::TextBox* editor, const QString& cellText) {
  return editor && editor->Visible() && !editor->Text().isEmpty() && editor->Text() != cellText;
}

bool CommitOpenEditor(vb::TextBox* editor) {
  if (!editor || !editor->Visible()) return true;
  if (editor->Text().isEmpty()) {
    editor->setVisible(false);
    return true;
  }
  int key = vb::vbKeyReturn;
  if (editor->KeyDown) editor->KeyDown(key, 0);
  // Visibility is the outcome: without a KeyDown handler nothing hides the editor and this returns
  // false.
  return !editor->Visible();
}

bool FocusGoesToAnyOf(std::initializer_list<const QWidget*> buttons) {
  const QWidget* now = QApplication::focusWidget();
  if (!now) return false;
  for (const QWidget* b : buttons)
    if (b && (now == b || b->isAncestorOf(now))) return true;
  return false;
}
