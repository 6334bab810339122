#pragma once
// Row ids are 32-bit counters, and the five-year database holds far more than 32767 rows
// of a table: an id, or a count or sum of rows, read through a 16-bit conversion fails
// with an overflow (or wraps) on the first large one. The check finds, in every .h and
// .cpp of a tree (comments and text literals left aside):
// - a stored value read through CInt: `.Value().toInt()`, or
//   `ReturnValueFromRecordset(…).toInt()`;
// - an id-like name read through CInt: `repairId.toInt()` (a name that is "id", or ends
//   with "Id", "ID" or "_id", or begins with "Id_");
// - a 16-bit cast of an id-like name, or of a count or value read from the database:
//   `static_cast<std::int16_t>(…Id…)`, `static_cast<std::int16_t>(CountOf(…))`;
// - an id-like name declared 16-bit: `std::int16_t modelId`.
// A few ids are 16-bit by the system's own tables (a purchase goal, a specification
// type in a version or price column lookup, a text of the printed-form string table);
// the caller lists them as allowed.
#include <QString>
#include <QStringList>
#include <vector>

namespace sources {

// A finding the tree may keep: the file (relative to the root) and the name in it.
struct AllowedSixteenBit {
  const char* file;
  const char* name;
};

// Each finding as "file:line: <what>", the file relative to root; empty when none.
// Build folders (build*/) and hidden folders are passed over, and so are tests' folders
// (tests/ and */tests/), whose ids are the fixtures' own small numbers.
QStringList sixteenBitFindings(const QString& root, const std::vector<AllowedSixteenBit>& allowed = {});

}  // namespace sources
