#pragma once
// Storing what the спецификация editor holds: new and edited спецификации and lines,
// deletions, and the copies from a template model, each with its lines in the event
// journal (document type 16, the model's id as the document, so that one journal lists
// every change of a model's спецификации; nothing is journaled for model 0).
//
// Every operation is one posting: all of it is written, journal included, or nothing.
// Errors go to the caller; a refusal comes back as the outcome's message, for the window
// to show.
#include <QString>
#include <cstdint>
#include <vector>

#include "cartridge_setup/SpecRows.h"
#include "foundation/Operation.h"
#include "foundation/Refusal.h"

namespace cartridge_setup::specedit {

// "Просмотр ", written when the model's list is (re)loaded.
void JournalView(std::int32_t modelId);

// Stores a new row of the list (one without an Id that has a type) as a спецификация of
// the model; its new Id, 0 when nothing was stored. Here and in LoadFromFormSpec a price
// that is no number, negative or beyond the bound of money, or a model that is not
// there, raises 5 with nothing stored.
std::int32_t AddNewSpec(std::int32_t modelId, const SpecRow& row);
// Writes what the worker changed of the model's спецификации that the marked rows show. A
// спецификация another workstation changed since the list read it (or moved to another
// model) refuses the whole saving, 3197 (3167 for one deleted), nothing written; so for
// the lines.
void LoadFromFormSpec(std::int32_t modelId, const std::vector<SpecRow>& rows);

// Stores a new line (one without an Id) into the спецификация, active; the line's new
// Id goes into the row. A line naming no good, or a quantity or outgoing price that is not
// a number, is below 0 or beyond its bound is refused, and nothing is stored; a
// спецификация or item that is not there raises 5.
Outcome AddNewContent(std::int32_t modelId, std::int32_t specId, LineRow& row);
// Writes what the worker changed of the спецификация's lines that the marked rows show;
// refused as a whole, with nothing stored, when one of them names no good or holds a
// quantity or price that may not be stored.
Outcome LoadFromFormContent(std::int32_t modelId, std::int32_t specId, const std::vector<LineRow>& rows);

// Deletes the спецификация with its lines and its column prices, refused while a
// cartridge work was done by it (the worker switches it off instead).
Outcome DeleteSpecification(std::int32_t modelId, const SpecRow& row);
// Deletes one line.
void DeleteContent(std::int32_t modelId, const LineRow& row);

// A copy of one спецификация of a template model for the model: the template's type,
// the next version, inactive, remarked "Шаблон: " and the template model's name, with
// the template's lines. `notice` tells the worker when the template had no line to
// copy; the new спецификация stays, empty.
struct TemplateCopy {
  std::int32_t specId = 0;
  Refusal notice;
};
TemplateCopy CopyTemplateSpec(std::int32_t modelId, const QString& templateModelName, std::int32_t templateSpecId);
// Copies every active спецификация of the template model to the model (the cartridge
// model's SpecCopy), whatever versions the model has already, and journals it.
void CopyAllTemplateSpecs(std::int32_t modelId, std::int32_t templateModelId, const QString& templateModelName);

}  // namespace cartridge_setup::specedit
