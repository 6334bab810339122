#pragma once
// A plain combo box filled from a query of the main database.
#include <QString>
#include <cstdint>

#include "Database.h"

namespace vb {
class ComboBox;
}

// Fills a plain combo box: text from field 1, item data from field 0; with addAll not 0
// the row AllWorkersText (item data 0) comes first. Selects the last item whose field 0
// equals selectId, else the first item.
void LoadCombo(vb::ComboBox* combo, const QString& sql, std::int16_t addAll, std::int32_t selectId,
               const dao::Params& params = {});
