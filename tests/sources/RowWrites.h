#pragma once
// A window writes back a row it read only through WriteChangedFields (foundation/
// RowAsRead.h): only the fields the worker changed, and a refusal (3197, 3167) when
// another workstation changed the row since it was read. The rule finds a window's save
// that goes around it:
// - in a window's source (a file of a windows/ folder), any statement that writes a
//   stored row itself: an `UPDATE <table> SET` in a text, a recordset's `.Edit()`, or
//   foundation/DataAccess.h's `EditRecord(sql, params, fields)`; and any call of
//   `SetParTotal`, which writes a shared setting whatever it holds now (a setting the
//   window showed goes through WriteChangedParTotal, foundation/Settings.h);
// - in the program's other sources, the same inside the body of a function a window
//   hands its edits to, whatever its name and whatever it is handed: one a window calls
//   (by name, from its code), be it with a row it gathered or with one value chosen or
//   typed (a good moved to another group, a rank, a price), which it writes at once; and,
//   by the tree's names of such functions, any `Save…`, `save…` or (the older windows'
//   name) `LoadFromForm…`. One value a window writes at once goes through
//   WriteFieldAsRead (foundation/RowAsRead.h) with the value the window read.
// WriteChangedFields itself, and a write in such a function that is no field the window
// read (a total recounted from stored rows, a stamp, a link or number the same posting
// works out), are left to the short list of writes aside, each with its reason. Comments
// are left aside; texts are read.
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

// Each finding as "file:line: <function> writes <table> around WriteChangedFields" (or,
// in a window, "a window writes <table> itself" and "a window writes a shared setting
// through SetParTotal"), the file relative to root; empty when none. The writes the lists name are let through (by
// default the tree's own lists).
QStringList rowWriteFindings(const QString& root, const std::vector<RowWriteListing>& aside,
                             const std::vector<RowWriteListing>& notYetHeld);
QStringList rowWriteFindings(const QString& root);

}  // namespace sources
