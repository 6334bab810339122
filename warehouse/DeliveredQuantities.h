#pragma once
// What has been delivered against a document line of an account (goods issued from
// stock for it, cartridge works and apparatus repairs bound to it) and what has been
// issued from stock for a goods line of a repair. Both are recounted from the rows that
// point to the line and stored in it.
#include <cstdint>

double UpdateActVid(std::int32_t actLineId);
double UpdateSrvVid(std::int32_t repairGoodsLineId);
