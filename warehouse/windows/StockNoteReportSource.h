#pragma once
// The receipt, issue and transfer windows as their printed notes read them while they
// are built (foundation/report_sources/StockNoteSource.h): the header boxes, the worker and warehouse combos
// and the grid, by their names. The program hands the print container each kind's find
// at start.
#include "foundation/report_sources/StockNoteSource.h"

class StockDocumentForm;

namespace stocknotes {

// The source of a loaded stock window of that kind; nullptr when it is not loaded.
printing::ReceiptNoteSource* findReceipt();
printing::IssueNoteSource* findIssue();
printing::TransferNoteSource* findTransfer();

}  // namespace stocknotes
