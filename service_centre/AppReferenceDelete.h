#pragma once
// Deleting a row of the apparatus reference tables: the check that refuses it while
// something still refers to the row, the question asked before, and the deletion.
//
// The relations take along what refers to a deleted row (a type's models, a model's
// cards with their repairs, a manufacturer's models), so the check is what keeps them:
// the window checks and asks, and the deletion counts the references again inside its
// own operation, in the same transaction as the deletion, and refuses with the same
// box when another workstation has used the row meanwhile. A repair state is refused
// only while a repair is in it; the state history may name it. Nothing is journaled.
// Errors go to the caller.
#include <QString>
#include <cstdint>

#include "foundation/Operation.h"
#include "foundation/Refusal.h"
#include "service_centre/AppReference.h"

namespace service_centre::appref {

// The refusal ("Удаление невозможно!" with the counts) while the row is referred to;
// none for a row that may go. A manufacturer counts the cartridge models and the
// apparatus models that name it.
Refusal DeleteRefusal(Page page, std::int32_t id);
// The Yes/No question (No the default, the program's title) before the deletion.
QString DeleteQuestion(Page page, const QString& name);
// Deletes the row unless the check refuses it now (then the refusal is the message);
// a row another workstation deleted already is no failure.
Outcome DeleteReference(Page page, std::int32_t id);

}  // namespace service_centre::appref
