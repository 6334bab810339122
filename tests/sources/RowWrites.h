#pragma once
// A window writes back a row it read only through WriteChangedFields (foundation/
// RowAsRead.h): only the fields the worker changed, and a refusal (3197, 3167) when
// another workstation changed the row since it was read. The rule finds a window's save
// that goes around it:
// - in a window's source (a file of a windows/ folder), any statement that writes a
//   stored row itself: an `UPDATE <table> SET` in a text, a recordset's `.Edit()`, or
//   foundation/DataAccess.h's `EditRecord(sql, params, fields)`;
// - in the program's other sources, the same inside the body of a function a window
//   hands its edits to, whatever its name: one a window calls (by name, from its code)
//   with values it gathered, that is with a record or row of the program's own types by
//   reference, a list or map of them, a value that may be missing (std::optional) or
//   fields by name (FieldValues); and, by the tree's names of such functions, any
//   `Save…`, `save…` or (the older windows' name) `LoadFromForm…`.
// A posting a window calls with ids, numbers, texts and dates alone (a deletion, a
// recount, a colour chosen) is taken for one of its own, not a row written back as read.
// WriteChangedFields itself, and a write beside it in such a function that is no field
// the window read (a total recounted from stored rows, a stamp), are left to the short
// list of writes aside, each with its reason. Comments are left aside; texts are read.
#include <QString>
#include <QStringList>
#include <vector>

namespace sources {

// A write inside a save: its file (relative to the tree), its function and the table it
// updates (empty: any write of the function), and why it is listed.
struct RowWriteListing {
  const char* file;
  const char* function;
  const char* table;
  const char* why;
};

// Writes of a save that write no row as the window read it.
const std::vector<RowWriteListing>& rowWritesAside();
// Saves that still write rows as read, being converted on other branches meanwhile (the
// one who converts each in `why`): to be emptied as they come in.
const std::vector<RowWriteListing>& rowWritesNotYetHeld();

// Each finding as "file:line: <function> writes <table> around WriteChangedFields", the
// file relative to root; empty when none. The writes the lists name are let through (by
// default the tree's own lists).
QStringList rowWriteFindings(const QString& root, const std::vector<RowWriteListing>& aside,
                             const std::vector<RowWriteListing>& notYetHeld);
QStringList rowWriteFindings(const QString& root);

}  // namespace sources
