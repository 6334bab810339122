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
// - PrintNextVisitDates: the table of the next visit of each cartridge of the document
//   (the forecast kept on its card), under its title; a card without a forecast date
//   prints an empty date.
#include <QString>
#include <cstdint>

#include "Recordset.h"
#include "ReportLayout.h"

// The lines of a document (an act or a cash memo) as its printed forms list them: one
// row per cartridge work bound to a line of it (ID, Name the work, BC, N the model, U,
// Price, Sum, CID), by barcode; one row per apparatus repair bound to a line of it
// (ID, RepairId, Work, Serial, SerialOld, Model, TN, MN, U, Price, Sum, CID), by the
// apparatus code.
dao::Recordset OpenDocumentCartridgeLines(std::int32_t documentId);
dao::Recordset OpenDocumentRepairLines(std::int32_t documentId);

// Where the next visit table puts its cells in the seven columns: the cartridge from
// column 2 to date - 1, the date from `date` to `lastDate`, the planned work from `works`
// to 7 (0: no such column).
struct NextVisitColumns {
  int date;
  int lastDate;
  int works;
};
void PrintNextVisitDates(print::ReportLayout& L, std::int32_t documentId, const QString& title,
                         NextVisitColumns columns);

// The works and goods of each repair of a document of repairs (its lines as
// OpenDocumentRepairLines gives them), in the four- or seven-column table: the title and
// the caption row, then each repair that has any under a line of its apparatus.
void PrintRepairMaterials(print::ReportLayout& L, dao::Recordset& repairs, int iCols);

void PrintActRtotal(print::ReportLayout& L, const QString& sSign, const QString& sDigit, bool bExcel);
bool PrintActServiceOneBlock(print::ReportLayout& L, std::int32_t ID_Repare, const QString& sBlockName,
                             bool bTestIfExist, int iCols);

// The act with requisites per cartridge (report 48, rptActR, pages only): one line per
// cartridge work of the selected document at its line's price; an act that bills no
// cartridge is built as the act per apparatus (54) instead. With local setting 79 "1"
// the materials spent, by cartridge work, and the next visit dates follow.
void PrintActR(print::ReportLayout& L, bool blExcel);
// Their header: the number line, the contract line (hidden without a contract), the
// parties, the introduction (block 1 of report 48) and the document barcode in the
// signature frame.
void PrintHeaderActR(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                     bool blExcel);
// The act with requisites per apparatus (report 54, rptActRService, pages only): a block
// frame per repaired apparatus, a new page's own designed block when one does not fit.
// An act with neither cartridges nor repairs says so and keeps its header.
void PrintActRService(print::ReportLayout& L, bool blExcel);
// Continuation pages of both: the header labels and the captions hidden, rows from the
// title's place.
void RefillActR(print::ReportLayout& L);
