#pragma once
// The rows a table holds only once: a name no two rows of a reference share (a goods
// group, a unit, a warehouse, a work kind of the accounts, a client group, a cartridge
// type), a name within its group (a good of a goods group, a model of a manufacturer),
// a pair (a спецификация's price in one price column).
//
// Two workstations may each add the same name while neither's list shows the other's,
// or rename two rows to one name: a window that looks only at its own grid lets both
// through. So the rule is kept by the posting that writes the row, once it has written
// it, under the posting's write lock (InOneTransaction's BEGIN IMMEDIATE): of two such
// postings the second finds the first's row and is refused whole, with the key's own
// message, and nothing of it stays. Asking after the write lets two rows of one saving
// swap their names. A window's check of its grid as the worker types spares him a
// saving that would be refused; it shows the same message, taken from the same key.
//
// Names compare exactly as typed, as the windows compare them: «HP» and «hp» are two,
// and so are «HP» and «HP »; Null and an empty text are one.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "foundation/DataAccess.h"
#include "foundation/Refusal.h"

struct UniqueKey {
  QString table;
  // The fields whose values together no two rows share (the group first, the name last).
  QStringList fields;
  // What the worker is told of a repeat (information icon, the program's title).
  QString message;
};

// Inside the caller's posting, once it has written the row with the Id: the Id of another
// row of the key's table that holds the same value in every field of the key, 0 when no
// row does (or the row is not there). Errors go to the caller.
std::int32_t RepeatingRow(const UniqueKey& key, std::int32_t id);
// Whether one does.
inline bool RowRepeated(const UniqueKey& key, std::int32_t id) { return RepeatingRow(key, id) != 0; }
// The same for a row the posting rewrote from `now` over the row as read (asRead, as
// WriteChangedFields takes them): asked only when a field of the key changed, so that two
// rows stored alike before the rule still take their other edits.
bool RewriteRepeats(const UniqueKey& key, std::int32_t id, const FieldValues& asRead, const FieldValues& now);
// The key's refusal: its message, the information icon, the program's title.
Refusal RepeatedRowRefusal(const UniqueKey& key);
