#pragma once
// The price lists of the main window's sales section, copied from its price grid as it
// stands (printing::PriceListSource): the goods price list (report 27) and the cartridge
// price list (report 32), page and Excel forms.
//
// 27: the centre's requisites (the first Organization row) on the first page, the date
// and the captions "Наименование", "Ед.изм", "Цена" on every page, a group line a goods
// group with the numbering restarted under it. The last purchase price goes to the
// sheet only. Further pages do not repeat the requisites.
// 32: a price column a specification type (at most six, the exchange-fund price taking
// the last one when some specification has one), on the right; the model column takes
// the width of the columns not needed. Rows by cartridge type (the window's grid is
// sorted so and stays so), a type line and a manufacturer line over them, numbered
// under each manufacturer; a price of 0 prints empty. The approval block is the centre's
// stored text of the report, else its name, address and telephones. Further pages carry
// the rows alone. Without specification types the worker is told so and nothing is
// printed.
//
// Errors: the container's box ("frmCont PrintPrice", "frmCont PrintPriceCartr"); the
// pages made so far stay. A missing main window is error 424.
#include "ReportLayout.h"

void PrintPrice(print::ReportLayout& L, bool blExcel);
// The header of a further page of 27: the running group, the date, the captions.
void PrintPriceNextPage(print::ReportLayout& L);

void PrintPriceCartr(print::ReportLayout& L, bool blExcel);
// A further page of 32: no approval block and no title; rows start where they stood.
void PrintPriceCartrNextPage(print::ReportLayout& L);
// Arranges the current row of the table: the model column over the price columns not
// needed (of `columns`, `priceColumns` are prices), and the look of the column header
// or of a data row, from the designed widths and alignments (index 1..columns).
void PrintPriceCartrColumns(print::ReportLayout& L, int columns, int priceColumns, const std::vector<double>& widths,
                            const std::vector<int>& alignments, bool header);
