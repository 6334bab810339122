#pragma once
// The question a window holding unsaved edits asks before it closes, however it is
// closed: its close box, "Выход", Escape, or the main window closing it from outside.
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

namespace vb {
class TextBox;
}

// "Сохранить изменения?" (Yes, No, Cancel). Yes runs store, which stores what the window
// holds as "Ok" would and says whether it could; No drops the edits; Cancel keeps the
// window. True when the window may close.
bool AskToSaveBeforeClosing(const std::function<bool()>& store);
// The same for a window with an open cell editor: No drops what the editor holds, so that
// it goes with the window, never into its cell as the editor's leaving would put it.
bool AskToSaveBeforeClosing(vb::TextBox* openEditor, const std::function<bool()>& store);

// An open in-place editor holding a text other than its cell's.
bool EditorHoldsTypedText(const vb::TextBox* editor, const QString& cellText);

// Gives an open in-place editor's text to the window as Enter does (its own check and
// commit); an empty one is closed. False while the editor stays open: the text was
// refused, or the window leads on to another cell.
bool CommitOpenEditor(vb::TextBox* editor);

// The focus goes to one of the window's closing buttons («Ok», «Выход»): an open editor
// it leaves waits for the button's own path, which takes its text in or asks about it.
bool FocusGoesToAnyOf(std::initializer_list<const QWidget*> buttons);
