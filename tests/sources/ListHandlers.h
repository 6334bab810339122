#pragma once
// A list laid over a grid cell (GridListEditor::OpenOverCell) that ends on the row it
// opened on, Enter or Tab with no choice, changes nothing: no unsaved mark, no journal
// line, no next step. Its Find handler says so first, through
// GridListEditor::closeOnOpenedRow, itself or through the function it hands the choice
// to (the grid editor's GridEditorForm::cbmWork_Find, or a helper of the window or of the
// windows it derives from). The rule reads, in the program's sources (comments and texts
// left aside):
// - the classes and what each derives from, and the code of each: the bodies of its
//   members defined outside it (`Class::name(…) {…}`) and its own body;
// - the list editors opened over a cell, by the name the code of a class calls
//   `name->OpenOverCell(` (or `name.OpenOverCell(`) on: a window has those of its own
//   class and of every class it derives from (the grid editor's cbmWork for each of its
//   windows);
// - each handler given to such an editor's Find (`name->Find = …`) in the code of a
//   class, with every function it calls that the class or a class it derives from
//   defines, and the functions those call in turn, a few calls deep;
// and finds each handler in which no closeOnOpenedRow is called. A list of the same name
// that no code of the window opens over a cell (a combo box of a window's header) is no
// list over a cell and is not read.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <class>'s list <editor> ends on its own row without
// closeOnOpenedRow", the file relative to root; empty when none. The handlers read go to
// checked when given, as "file:line".
QStringList listHandlerFindings(const QString& root, QStringList* checked = nullptr);

}  // namespace sources
