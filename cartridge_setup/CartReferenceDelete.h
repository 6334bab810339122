#pragma once
// Deleting a row of the cartridge reference tables: the checks that refuse it while
// something refers to the row, the question asked before, and the deletion itself.
//
// The window checks, asks, and deletes; the deletion counts the references again
// inside its own posting (another workstation may have used the row meanwhile) and
// then refuses with the same box. Nothing that refers to a deleted row is changed, and
// no deletion is journaled. Errors go to the caller.
#include <QString>
#include <cstdint>

#include "foundation/Operation.h"
#include "foundation/Refusal.h"

namespace cartridge_setup::cartref {

enum class RefTable { Manuf, CartType, Model, SpecType, Norm, Advice, Quality };

// The refusal while the row is referred to; none for a row that may go.
Refusal DeleteRefusal(RefTable table, std::int32_t id);
// The Yes/No question (No the default, the program's title) before the deletion.
QString DeleteQuestion(RefTable table, const QString& name);
// Deletes the row unless the check refuses it now (then the refusal is the message).
Outcome DeleteReference(RefTable table, std::int32_t id);

}  // namespace cartridge_setup::cartref
