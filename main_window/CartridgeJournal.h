#pragma once
// The cartridge journal of the main window, fgrWork(0): the works of the period in the
// view JournalKind names (all works, defects, unissued, undone, transfers between
// workers, web views, one type of спецификация, written-off cartridges), with what each view
// selects, how its 21 columns are laid out and which colours and icons it shows.
// The views 10 to 16 (TovarsSpec rows and the exchange fund) have journals of their own.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "main_window/JournalLoading.h"
#include "main_window/JournalPieces.h"

// The views of JournalKind that this journal shows itself.
enum CartridgeJournalKind : std::int16_t {
  kJournalAll = 1,
  kJournalDefects = 5,
  kJournalUnissued = 6,
  kJournalUndone = 7,
  kJournalTransfers = 8,
  kJournalWebViews = 9,
  kJournalSpecs = 10,
  kJournalFundReady = 11,
  kJournalFundAll = 13,
  kJournalFundNotReady = 14,
  kJournalFundAtClient = 15,
  kJournalFundMinimum = 16,
  kJournalSpecType = 17,
  kJournalWrittenOff = 19,
};

// The local setting holding the column widths of the view.
std::int16_t CartridgeJournalWidthSetting(std::int16_t kind);

// What a work cost the centre (goods written off plus works recorded outside the
// warehouse) when sums are shown, else the price of its TovarsSpec row.
QString CartridgeJournalSumExpression(bool costSums);

// The query of a view as the journal has always written it. With a barcode in the filters
// the period and every filter give way to the one card found for it (`barcodeCard`;
// below 1: every card).
QString CartridgeJournalSql(std::int16_t kind, const JournalFilters& filters, std::int32_t barcodeCard = 0);

// The same rows in the same order, as the loader reads them: no join that adds no field
// and only repeats a work (the administrator's goods lines, a recommendation's name),
// so no DISTINCT to fold the repeats again; the order made whole by the card's and the
// work's ids (the works of one card come in the order they were taken in).
QString CartridgeJournalRowsSql(std::int16_t kind, const JournalFilters& filters, std::int32_t barcodeCard = 0);

// A view read in pieces (see JournalPieces.h): its statement's parts, the rows gathered
// along the index of the period's date (the work date has none: along the works' ids).
// None for the works of the one card found by a barcode.
std::optional<PieceQuery> CartridgeJournalPieces(std::int16_t kind, const JournalFilters& filters,
                                                 std::int32_t barcodeCard = 0);

// The 21 columns of a view for a user of that status on a grid of that width.
std::vector<GridColSpec> CartridgeJournalColumns(std::int16_t kind, std::int16_t userStatus, std::int32_t gridWidth);

// The colours and icons of a view.
FillPairs CartridgeJournalFill(std::int16_t kind);
