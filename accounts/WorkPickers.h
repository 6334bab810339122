#pragma once
// Works bound to a document line one by one, as the worker picks them: a client's
// cartridge works, or apparatus repairs, of the line's model that no document line
// bills yet, oldest reception first.
#include <QString>
#include <cstdint>

#include "Database.h"
#include "foundation/Refusal.h"

struct PickerList {
  QString sql;
  dao::Params params;
};

// The client's unbound cartridge works of the model: id, barcode, reception and issue,
// the спецификация type's name, a cost placeholder 0 and the type's colour.
PickerList UnboundCartWorks(std::int32_t clientId, std::int32_t modelId);
// The client's unbound repairs of the apparatus model: id, serial number, reception,
// issue and the repair's remark.
PickerList UnboundRepairs(std::int32_t clientId, std::int32_t modelId);

// Binds the cartridge work, or the repair, to the document line; one not yet issued is
// issued today (the date without the time). Both in one transaction; errors go to the
// caller with nothing changed. Refused, with nothing changed, when a document line
// bills the work already (another workstation took it since the list was read). The
// line's delivered quantity is recounted by the caller.
Refusal BindCartWork(std::int32_t workId, std::int32_t actLineId);
Refusal BindRepair(std::int32_t repairId, std::int32_t actLineId);
