#pragma once
// Rows that the acts with requisites (48 per cartridge, 54 per apparatus) share with the
// cash memo (49):
//
// - PrintActRtotal: a total row of the seven-column table, its label in column 5
//   widened over the width of column 4, its value in column 7 (columns 1 to 4 and 6
//   hidden).
// - PrintActServiceOneBlock: the works ("Работы") or the goods issued (any other block
//   name) of one apparatus repair under a title row, in the four- or seven-column table;
//   goods of which nothing stays issued (all returned) do not count. With
//   bTestIfExist it only tells whether the repair has any. Errors go to the caller.
#include <QString>
#include <cstdint>

#include "ReportLayout.h"

void PrintActRtotal(print::ReportLayout& L, const QString& sSign, const QString& sDigit, bool bExcel);
bool PrintActServiceOneBlock(print::ReportLayout& L, std::int32_t ID_Repare, const QString& sBlockName,
                             bool bTestIfExist, int iCols);
