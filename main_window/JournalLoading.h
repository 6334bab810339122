#pragma once
// What every journal and dashboard of the main window shares: the filters as they stood
// when the load began, the period's bounds as SQL texts, the column layouts measured on
// a grid, and the pieces that add one filter to an SQL text.
//
// The SQL builders take these values and no window, so the texts can be built and
// checked on their own; the loaders read the controls into them first.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/WorkDates.h"
#include "foundation/ui/GridFill.h"

namespace vb {
class FlexGrid;
}

// The filter strip, the view options and the settings a journal reads, taken at the
// moment of loading. A combo's code 0 means its filter is off.
struct JournalFilters {
  vb::Date begin;  // dtBegin: the first day of the period
  vb::Date end;    // dtEnd: the last day of the period
  QString barCode;  // the barcode field; not blank: one card instead of the period

  std::int32_t manuf = 0;        // cbmManuf
  std::int32_t type = 0;         // cbmType (cartridge or apparatus type)
  std::int32_t cart = 0;         // cbmCart (cartridge or apparatus model)
  std::int32_t worker = 0;       // cbmWorker
  std::int32_t mark = 0;         // cbmMark: above 0 a print-quality mark, -1 works without one
  std::int32_t clientGroup = 0;  // cbmGroupe(0)
  std::int32_t client = 0;       // cbmGoods(0)
  std::int32_t goodsGroup = 0;   // cbmGroupe(1)
  std::int32_t goods = 0;        // cbmGoods(1)
  std::int32_t wh = 0;           // cbmWH
  std::int32_t module = 0;       // cbmModule
  std::int32_t salesClient = 0;  // the sales section's client, txSeekClient.Tag
  // The TovarsSpecType chosen in cbTypeS(2); none when the list has no choice.
  std::optional<std::int32_t> specType;
  bool exchangeFundOnly = false;  // the check box "ВК"
  std::int16_t serviceOption = 0;  // opTypeSr: the view of the service journal

  std::int16_t userStatus = 0;
  // Settings, read with their defaults.
  std::int16_t dateBasis = 0;         // local 40: 0 reception, 1 issue, 2 work
  std::int16_t serviceDateBasis = 0;  // local 85: 1 issue, else reception
  bool barCodeDescending = false;     // local 97 other than "0"
  bool costSums = true;               // shared 24 not "0" and local 88 not "1"
  bool belarus = false;               // shared 37 = 2: prices in whole tens
  bool exchangeFundSpendOnly = false;  // local 73: goods spent on exchange-fund cards only
};

// The three SQL date texts of a period.
struct PeriodBounds {
  QString start;     // midnight of the first day
  QString end;       // the last second of the last day
  QString dayAfter;  // midnight after the last day
  static PeriodBounds of(vb::Date begin, vb::Date end);
};

// The "+" before the period's term of a journal read through (ReadsPeriodThrough).
inline QString PeriodTermPrefix(const JournalFilters& f) {
  return ReadsPeriodThrough(f.begin, f.end) ? QStringLiteral("+") : QString();
}

// Appends `piece` and the code as a decimal number when the code is not 0.
void addCodeFilter(QString& sql, const char16_t* piece, std::int32_t code);

// A column layout. `twips` rounds a width worked out in fractions of the unit to whole
// twips, as the grid keeps them.
std::int32_t twips(double width);
// The width unit: the grid's width divided by `parts`, in whole twips.
std::int32_t widthUnit(const vb::FlexGrid* grid, int parts);
std::int32_t widthUnit(std::int32_t gridWidth, int parts);

// One column of a layout, its width rounded to twips; and a hidden key column.
inline GridColSpec shownColumn(const QString& caption, double width, std::int16_t align) {
  return GridColSpec{twips(width), caption, align};
}
inline GridColSpec hiddenColumn(const QString& caption, std::int16_t align = 1) { return GridColSpec{0, caption, align}; }

namespace dao {
class Recordset;
}

// The colour and icon pairs a journal hands to the grid filler; 0 for a pair not wanted.
struct FillPairs {
  std::int16_t colourSource = 0;   // grid column holding a colour number …
  std::int16_t colourTarget = 0;   // … and the column it paints
  std::int16_t docColumn = 0;      // grid column holding a document id …
  std::int16_t docIcon = 0;        // … and the column showing the document icon
  std::int16_t flagField = 0;      // query field holding the exchange-fund flag …
  std::int16_t flagIcon = 0;       // … and the column showing its icon
  std::int16_t colourSource2 = 0;  // a second colour pair
  std::int16_t colourTarget2 = 0;
  friend bool operator==(const FillPairs&, const FillPairs&) = default;
};

// Lays out GridCols and fills the grid from the recordset through the journal filler,
// closing the recordset afterwards; `append`: after the grid's rows (a piece of a journal).
void fillJournal(vb::FlexGrid* grid, dao::Recordset& rs, const std::vector<GridColSpec>& columns,
                 const FillPairs& pairs = {}, std::int16_t layout = 0, const RowObserver& onRow = {},
                 bool append = false);
