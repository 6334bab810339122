#pragma once
// A month view, a comment box or a text box laid over a grid cell of a grid editor window (a class
// derived, here or through another window, from GridEditorForm) that ends on what the
// cell holds already (the same day, the same text) changes nothing: it goes through
// GridEditorForm::closeOnCellValue, which closes it with the tab's mark put back, before
// anything is written or journalled. The check reads, in the sources of such windows
// (comments and texts left aside), the handlers that end such an editor:
// - a member `<control>_DateClick(...)` of the window, the month view's day;
// - a handler given to a month view, `->DateClick = [...] { ... }`, that hands the day to
//   no such member;
// - the window's `commitComment()`, and a member that ends the comment mode
//   (`ResetComment()`) with the text of its box (`->Text()`): the comment box's «Ok»;
// - a member that writes an editor's text into its cell in one statement
//   (`setTextMatrix(..., box->Text())`): the window's own text path;
// and finds each that neither calls closeOnCellValue(...) nor hands the editor on to
// another member that does (`StoreRemark()`, `GridEditorForm::commitComment()`).
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <window>'s <handler> ends its editor without
// closeOnCellValue", the file relative to root; empty when none. The handlers read go to
// checked when given, as "file:line <handler>".
QStringList sameValueFindings(const QString& root, QStringList* checked = nullptr);

}  // namespace sources
