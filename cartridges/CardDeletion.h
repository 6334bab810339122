#pragma once
// What the card window deletes: the card (clsCart::DeleteCart), one work of it, one line
// of its goods tab. The window asks the worker first and shows the outcome's messages
// once the posting has ended; each deletion is one posting with its journal lines, all
// of it or nothing.
#include <QString>
#include <cstdint>

#include "VbDate.h"
#include "foundation/Operation.h"
#include "foundation/Refusal.h"

namespace cartridges::carddel {

// A card with works done by a спецификация is not deleted: its works are deleted first.
// The refusal names how many there are; empty when the card may go.
Refusal cardRefusal(std::int32_t cardId);

// The work's specification as the works tab shows it and the journal names a deleted
// work: the type's name, " # " and the version (" # " for a work without one).
QString workSpecText(std::int32_t workId);

// Deletes the work of the card: the journal line "Удаление " with its specification
// text, its goods back to their batches and its recorded works gone, the row, and a
// DocsDelete row of type 12 stamped with shared setting 30 + 1 so that the web exchange
// deletes it on the site. The row goes also when the centre keeps no components
// warehouse.
Outcome deleteWork(std::int32_t cardId, std::int32_t workId);

// Deletes one line of the goods tab. A line taken from stock (fromStock) gives its whole
// quantity back to its batch, journaled "Удаление комплектовки" with the name; when that
// leaves its work empty (no goods, no recorded works) and the work is bound to no act
// line, the work goes as deleteWork deletes it. A recorded work (not from stock) is
// deleted, journaled "Удаление работы" with the name.
Outcome deleteGoodsLine(std::int32_t cardId, std::int32_t lineId, bool fromStock, const QString& name);

// The reception day of the work a goods tab line belongs to, which decides whether the
// line may still be changed: a line from stock is a WHOutput row, a recorded work a
// WorkOutput row, and the same number names different lines in the two tables. Today
// when there is no such line.
vb::Date goodsLineWorkDate(std::int32_t lineId, bool fromStock);

// Inside a posting: deletes the work when it holds no goods and no recorded works and
// is bound to no act line, with its journal line and DocsDelete row; true when it went.
bool deleteWorkIfEmptied(std::int32_t cardId, std::int32_t workId);

}  // namespace cartridges::carddel
