#pragma once
// The question a window holding unsaved edits asks before it closes, however it is
// closed: its close box, "Выход", Escape, or the main window closing it from outside.
#include <QString>
#include <functional>

namespace vb {
class TextBox;
}

// "Сохранить изменения?" (Yes, No, Cancel). Yes runs store, which stores what the window
// holds as "Ok" would and says whether it could; No drops the edits; Cancel keeps the
// window. True when the window may close.
bool AskToSaveBeforeClosing(const std::function<bool()>& store);

// An open in-place editor holding a text other than its cell's.
bool EditorHoldsTypedText(const vb::TextBox* editor, const QString& cellText);

// Gives an open in-place editor's text to the window as Enter does (its own check and
// commit); an empty one is closed. False while the editor stays open: the text was
// refused, or the window leads on to another cell.
bool CommitOpenEditor(vb::TextBox* editor);
