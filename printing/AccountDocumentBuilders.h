#pragma once
// The builders of the account's printed documents and their header routines, as the
// report code table names them: the invoice in the Russian layout (24) and in the
// accounting system's layout (52), the delivery note (37) and the act of completed
// works (25). Each reads the account window through printing::AccountSource
// (ReportSource.h) at every run, writes the page L.frmPage from L.cyCurrentTop
// (blExcel false) or the sheet *L.exSheetReport (true), and writes no table.
//
// Every builder and header shows its own errors (the container's box, "frmCont <its
// name>") and returns with what it placed; an error in a header does not stop the
// builder. Without the account window a builder places nothing but its box.
//
// The header routines run again on every continuation page (the refills registered
// with the builders), so every page of 24, 37 and 25 carries its header and barcode;
// the continuation pages of 52 drop both header frames.
#include <QString>

#include "ReportLayout.h"

namespace printing {

// Report 24.
void PrintAccount(print::ReportLayout& L, bool blExcel);
void PrintAccountHeaderNew(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool bBelarus);

// Report 52 (page only).
void PrintAccountRu1C(print::ReportLayout& L, bool blExcel);
void PrintAccountHeaderRu1C(print::ReportLayout& L);

// Report 37.
void PrintRN(print::ReportLayout& L, bool blExcel);
void PrintHeaderRN(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                   bool blExcel, bool bBelarus);

// Report 25; its header also heads the Belarusian act's continuation pages (bBelarus).
void PrintAct(print::ReportLayout& L, bool blExcel);
void PrintAccountHeaderAct(print::ReportLayout& L, const QString& kodId, const QString& sNumber, const QString& sDate,
                           bool blExcel, bool bBelarus);

// The goods spent on the act's cartridge works and apparatus repairs, one row per
// goods item of each kind, in the database's order: what the act's materials block
// prints. A cartridge row and an apparatus row of the same item, unit and quantity are
// two rows.
struct ActMaterial {
  QString name;
  QString unit;
  double quantity = 0;
};
std::vector<ActMaterial> ActMaterials(std::int32_t actId);

// Registers the four builders with their refills (at start, app/Catalogue.cpp).
void RegisterAccountDocumentBuilders();

}  // namespace printing
