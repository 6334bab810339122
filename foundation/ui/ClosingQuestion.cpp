#include "foundation/ui/ClosingQuestion.h"

#include "Dialogs.h"
#include "Keys.h"
#include "TextBox.h"

bool AskToSaveBeforeClosing(const std::function<bool()>& store) {
  const int answer = vb::MsgBox(QStringLiteral("Сохранить изменения?"), vb::vbYesNoCancel + vb::vbQuestion, vb::appTitle());
  if (answer == vb::vbNo) return true;
  if (answer != vb::vbYes) return false;
  return store();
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
  return !editor->Visible();
}
