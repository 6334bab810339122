#pragma once
// Where a good is consumed: every спецификация line (TovarSpecContent) that uses it,
// with its спецификация's cartridge model, type, status, version and date, the quantity
// and the remark; by model name (a спецификация of no model first), type, status and
// version.
#include <QString>
#include <cstdint>

#include "Database.h"

struct GoodsSpecUseQuery {
  QString sql;
  dao::Params params;
};

// Fields: TovarSpecContent.Id, the model's name (Null without one), the type's name, the
// status's name, TovarsSpec.Version, TovarsSpec.Init, TovarSpecContent.QTY and .Remark.
GoodsSpecUseQuery GoodsSpecUse(std::int32_t good);
