#pragma once
// A grid editor window (a class derived, here or through another window, from
// GridEditorForm) that wires its own "Ok" closes only after storeBeforeClosing(): the new
// record through the window's "Добавить" path, a new row typed into the grid, then the
// edits, and the window kept open while any of them is refused. An "Ok" that stores the
// edits and closes around it loses the worker's new record or row. The check reads, in
// the sources of such windows (comments and texts left aside):
// - a member `cmbOk_Click()` of the window;
// - the `case kOk:` of the window's `cmbDoc_Click` (up to the next case);
// - a handler given to the button, `cmbDoc[kOk]->Click = [...] { ... }`;
// and finds each that calls Unload() without calling storeBeforeClosing(), unless it
// hands the click to the pattern's own (`GridEditorForm::cmbDoc_Click(kOk)`), and each
// that hides the open cell editor (InitAdds(), hideEditors(), `txtWork[...]->setVisible(false)`)
// before its text is taken in (storeBeforeClosing() or commitOpenEditorToClose()): a
// payment typed and not entered would be stored as the cell held it.
// The close box goes through the window's Form_QueryUnload: a window of the pattern
// with its own (in its class or outside it) that neither asks through mayClose(), nor
// stores through storeBeforeClosing(), nor hands on to the one of the window it derives
// from (`GridEditorForm::Form_QueryUnload(...)`) closes without a word and is found too.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <window>'s «Ok» closes without storeBeforeClosing",
// "file:line: <window>'s «Ok» hides the open editor before storeBeforeClosing" or
// "file:line: <window>'s close box closes without mayClose", the file relative to root; empty when none. The handlers read go to checked when given, as
// "file:line".
QStringList okClosingFindings(const QString& root, QStringList* checked = nullptr);

// The text a worker typed into a grid editor window's cell editor waits, as he clicks
// «Ok» or «Выход», for the button: «Ok» takes it in as Enter would, «Выход» asks about it
// first. An editor whose leaving commits or drops it then stores a line before the
// question («Нет» would keep it) or loses it. The check reads, in the sources of the
// windows of the pattern, every handler given to `txtWork[...]->LostFocus` (unless it
// hands on to the window's `txtWork_LostFocus`) and every member
// `<window>::txtWork_LostFocus(...)`, and finds each that does not ask focusGoesToClose().
// A window with a cell editor of its own (its class named as its file), «Ok» or «Выход»
// and the closing question is read the same way: each `txtWork->LostFocus` handler and
// `<window>::txtWork_LostFocus(...)` that commits (SetWorkTxt) asks FocusGoesToAnyOf(...).
// Findings as "file:line: <window>'s editor is left for «Ok» or «Выход» without
// focusGoesToClose".
QStringList editorLeavingFindings(const QString& root, QStringList* checked = nullptr);

}  // namespace sources
