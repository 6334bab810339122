#pragma once
// A row of a list as its editor read it, and the one way the editor's saving writes the
// row back: only the fields the worker changed, and only while the row still holds what
// was read. An editor stays open for hours at a workstation; another workstation may
// change the same row meanwhile (a price, a name), and a saving that wrote the row as
// this editor read it would put the other's change back unseen. So the saving compares
// the row as stored now with the row as read, under the posting's write lock: a row
// another workstation changed since is refused whole, error 3197, and the editor shows
// it again as stored; a row deleted meanwhile, error 3167.
//
// The fields of a row as read are those the editor shows and writes; a field it neither
// shows nor writes (another tab's) is neither compared nor written.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "Variant.h"
#include "VbError.h"
#include "foundation/DataAccess.h"

// A field of a table and the field of a list's query it is read from: how a window's
// list keeps the rows its saving hands back (foundation/ui/RowsAsRead.h), named by the
// core that writes them.
struct FieldRead {
  QString name;
  int queryField = 0;
};

// Whether two values of a field are the same to the worker: Null, Empty and "" alike;
// numbers (and flags) by their value, Null counting as 0 beside a number; texts exactly.
bool SameFieldValue(const vb::Variant& a, const vb::Variant& b);

// Whether a saving's error says that its row changed (3197) or went (3167) on another
// workstation since it was read: the editor then shows the row again as stored.
bool RowChangedElsewhere(const vb::Error& e);

// A field's value in a row as read; Empty when the row does not hold the field.
vb::Variant FieldAsRead(const FieldValues& asRead, const QString& field);

// A date that a list shows to the minute, as its cell hands it back: the value as read
// while the cell still shows that value (the seconds the list does not show are not the
// worker's to take away), else the cell's own. A cell's Null or a value as read that is
// no date gives the cell's.
vb::Variant DateShownToTheMinute(const vb::Variant& cell, const vb::Variant& asRead);

// The fields of the table's row with the Id, as stored; empty when there is no such row.
FieldValues StoredFields(const QString& table, std::int32_t id, const QStringList& fields);
// The fields of a row as read, read again as stored now: what an editor holds as read
// once its saving went in. Empty when there is no such row.
FieldValues StoredAgain(const QString& table, std::int32_t id, const FieldValues& asRead);

// Inside the caller's posting: writes into the table's row with the Id those values of
// `now` that differ from the row as read (asRead, by field), and no other field. When a
// field of asRead as stored now differs from what was read, another workstation changed
// the row since: error 3197 and nothing written; a row that is gone raises 3167. A row
// whose values are as read is neither read nor written. `alongside` (a stamp of the web
// exchange) goes in with the changes, and only with them. Returns whether it wrote.
bool WriteChangedFields(const QString& table, std::int32_t id, const FieldValues& asRead, const FieldValues& now,
                        const FieldValues& alongside = {});

// A field a window writes at once, as the worker chooses or types it (a good moved to
// another group, an analog's rank, a client's price column): in a posting of its own (a
// part of the caller's when there is one), the table's row with the Id takes `now` only
// while the field still holds `asRead`, the value the window read and showed; else error
// 3197 (3167 for a row gone) and nothing written, the window then showing the stored
// value. Whether it wrote (nothing when now is asRead).
bool WriteFieldAsRead(const QString& table, std::int32_t id, const QString& field, const vb::Variant& asRead,
                      const vb::Variant& now);

// Inside the caller's posting, before it writes the row its own way (a stock movement
// that changes a quantity): the row as stored still holds what was read, else error 3197;
// a row that is gone, 3167. A row never read (asRead empty) is left to the caller's own
// check.
void RequireRowAsRead(const QString& table, std::int32_t id, const FieldValues& asRead);

// A row the editor read that is no longer there was deleted at another workstation
// meanwhile: error 3167, before the saving names it as a row it does not know. A row
// never read (asRead empty) is left to the caller's own check.
void RequireRowStillThere(const QString& table, std::int32_t id, const FieldValues& asRead);
