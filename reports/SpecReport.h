#pragma once
// The contents of cartridge specifications (report 4): a group line a specification and
// a numbered line a content item (goods and works) with its group, name, unit and
// quantity. An administrator also sees each line's price and sum and a subtotal a
// specification, in the Belarusian layout rounded as its prices are (the lines stay as
// they are).
//
// ReportParam a model: all its specifications, every version and status, goods priced
// by the cost method chosen in the specification editor (FIFO by the oldest open batch,
// LIFO by the newest, AVG over every batch; without a batch the last purchase price).
// ReportParam 0: the active specifications of every model, goods priced FIFO. Works are
// priced at their selling price, an item of any other group at 0. A Null quantity counts
// 0. Each item's price is looked up once a run.
//
// Errors: the container's box "frmCont PrintSpec"; the pages made so far stay.
#include "ReportLayout.h"

void PrintSpec(print::ReportLayout& L, bool blExcel);
// The header of a page (the refill of a continuation page: the group running on).
void PrintSpecHeader(print::ReportLayout& L);
