#pragma once
// The texts of a card's grid cells, checked before a posting writes them, whoever calls:
// a text that is refused raises 5 with the cell's name and the text itself in the
// description, and the posting's transaction takes back whatever it wrote before. A date
// that is no day of the calendar is never stored as empty over the stored date, an id
// that names no row never stored as it is.
#include <QString>
#include <cstdint>

#include "Variant.h"

namespace cartridges::typedcells {

// Raises 5: "<what> «<text>»: <refusal>".
[[noreturn]] void refuseTyped(const QString& what, const QString& text, const QString& refusal);

// A weight typed in a cell: 0 for an empty one; a text that is no number, a negative
// or one beyond the bound of quantities is refused.
double typedWeight(const QString& text, const QString& what);

// A date typed in a cell: Null for an empty one; a text that is not a day of the calendar
// (31.02.2026, 00.00.0000, abc) is refused: "Значение должно быть датой!".
vb::Variant typedDate(const QString& text, const QString& what);

// The id of another table's row that a cell holds: 0 (none) for an empty cell. An id
// other than the one the work stores must name a row of the table, read inside the
// posting's transaction; the one stored stays as it is, also when its row has gone since.
// A text that is no whole number names no row. missing: "Клиент № %1 не найден".
std::int32_t typedId(const QString& text, std::int32_t stored, const QString& table, const QString& missing);

// A field of the card's work as stored, 0 when the work is not the card's.
std::int32_t storedOfWork(const QString& field, std::int32_t workId, std::int32_t cardId);

}  // namespace cartridges::typedcells
