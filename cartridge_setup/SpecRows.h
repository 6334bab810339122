#pragma once
// The rows of the спецификация editor's two lists, as its grids hold them: the record's
// Id (0 for a row not stored yet), the hidden codes, and the cells' texts as shown.
// `edited` marks a row whose cells the worker changed; only marked rows are stored, and of
// them only what the worker changed; asRead holds the stored fields as the list read them.
#include <QString>
#include <cstdint>

#include "foundation/DataAccess.h"

namespace cartridge_setup::specedit {

// A спецификация of the model shown (TovarsSpec). An empty price cell counts as 0.
struct SpecRow {
  std::int32_t id = 0;
  std::int32_t typeId = 0;
  QString typeName;
  QString version;
  std::int32_t statusId = 0;
  QString statusName;
  QString price, priceVK;
  QString remark;
  bool edited = false;
  // Id_type, Version, Id_status, Price, PriceVK, Remark.
  FieldValues asRead = {};
};

// A line of the спецификация shown (TovarSpecContent): a goods item or a work. The item
// name is the cell's text (a work's carries blanks after it), `active` reads "Да" or
// "Нет", an empty outgoing price counts as 0.
struct LineRow {
  std::int32_t id = 0;
  std::int32_t itemId = 0;
  QString itemName;
  QString qty;
  QString priceOut;
  QString active;
  bool edited = false;
  // Id_Tovar, QTY, PriceOut, Active.
  FieldValues asRead = {};
};

}  // namespace cartridge_setup::specedit
