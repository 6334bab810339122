#pragma once
// The fillers that give every list of the program the same look: a header row, a
// counter column, rows alternately white and light grey, cells coloured from colour
// numbers carried in hidden columns, and the document and flag pictures.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Recordset.h"
#include "Variant.h"
#include "VbDate.h"
#include "foundation/GridColumns.h"

class QWidget;
namespace vb {
class FlexGrid;
}
namespace dao {
class Recordset;
}

// Filled by the caller just before every RefreshFGridTotal, RefreshFGridTotalCaption or
// RefreshFGridPriceCart; the fillers only read it.
extern std::vector<GridColSpec> GridCols;

// Builds the header from GridCols, with one more column after them: an empty filler
// as wide as all the others together. Returns the counter column, -1 when none.
std::int16_t RefreshFGridTotalCaption(vb::FlexGrid* grid, std::int16_t layout);

// Called with each grid row and its record once the row is written, while the record is
// still current: a loader reads there the values it needs exactly as stored (not as the
// cells show them), the fields beyond the columns too.
using RowObserver = std::function<void(int row, dao::Recordset& rs)>;

// A field of the record being written, as the journal filler shows it in its cell, so
// that a pass over the row (through RowObserver) need not read the cell's text back.
// Values shown other than as an empty cell, a whole number's digits, a date or a Yes/No
// flag are Unknown: the caller reads the cell.
struct ShownField {
  enum Kind { Unknown, Empty, Whole, Date, Flag } kind = Unknown;
  long long whole = 0;  // Whole
  vb::Date date;        // Date
  bool flag = false;    // Flag ("True" / "False")
  // What vb::Variant(text).isDateLike() says of the cell's text; none for Unknown.
  std::optional<bool> readsAsDate() const;
  // The date a Date's text reads as (what vb::Variant(text).toDate() gives); none when
  // it reads as none or the field is no Date.
  std::optional<vb::Date> shownDate() const;
  // What vb::Variant(text).toBool() says, an empty cell read as False; none for Unknown.
  std::optional<bool> readsTrue() const;

 private:
  // A Date of the years 100 to 9999, whose text reads back as itself.
  bool inFourDigitYears() const;
};
ShownField shownField(dao::Recordset& rs, int field);
// Whether a day (a date's serial without its time) lies in the years 100 to 9999, whose
// dates' texts read back as themselves.
bool dayInFourDigitYears(double day);
// The field as stored (what rs.storedValue gives); while the journal filler writes the
// record, it hands over what it has read already.
dao::StoredValue storedField(dao::Recordset& rs, int field);

// Fills a journal: the recordset's fields go into the columns of GridCols in order
// (the counter column takes none). colourSource/colourTarget: a column holding a colour
// number and the column it paints (0 or -1 for none; likewise the second pair);
// docCountColumn/docIconColumn: a count of documents and the column showing imDoc when
// it is 1 or more; flagField/flagIconColumn: a recordset field holding a Yes/No flag and
// the column showing imVK when it is set.
void RefreshFGridTotal(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t layout, std::int16_t unused4, bool append,
                       bool closeAfter, const vb::Variant& unused7, std::int16_t colourSource, std::int16_t colourTarget,
                       std::int16_t docCountColumn, std::int16_t docIconColumn, std::int16_t flagField,
                       std::int16_t flagIconColumn, std::int16_t colourSource2, std::int16_t colourTarget2,
                       const RowObserver& onRow = {});

// Runs a list's load (its query and its RefreshFGridTotal) so that Esc in `window` stops
// it, as the journals' loads stop: a long period's list may take seconds. Stopped while
// the query still runs, the query is given up and the grid keeps its header alone; while
// it fills, the rows filled so far stay. The status line then tells it, and the answer is
// false: the caller shows nothing computed over the whole list. While the window is not
// shown yet (a list loaded as it opens), Esc counts in the window active meanwhile.
// wholeOrNothing: a load that works on what it read before it fills (a sheet of sums)
// is stopped by an Esc at any moment of it, its last queries over or not; the caller
// then shows none of it.
bool LoadStoppable(QWidget* window, vb::FlexGrid* grid, const std::function<void()>& load,
                   bool wholeOrNothing = false);

// Writes the one record into the row whose column 0 holds its field 0, or into a new
// last row; the counter column shows the row's number. Closes the recordset.
void RefreshFGridOneRecord(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t counterColumn);

// Refills the data rows of a grid whose header the caller has set up, fields to columns
// one to one; numberColumn (when above 0) shows the row's number. Closes the recordset.
void LoadFlexMS(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t numberColumn);

// Refills the grid with the records in groups of groupField, each group followed by a
// sum row of sumField (brown, bold); numberColumn numbers the rows within a group and,
// with colourField, takes that field's colour. Closes the recordset.
void LoadFlexMSSum(vb::FlexGrid* grid, dao::Recordset& rs, std::int16_t groupField, std::int16_t sumField,
                   std::int16_t numberColumn, std::int16_t colourField);

// The price pivot of the sales section: one row per model, one price column per
// TovarsSpecType (see GridCols as the caller lays it out). Closes the recordset.
void RefreshFGridPriceCart(vb::FlexGrid* grid, dao::Recordset& rs);
// The column of the sales journal's price pivot that holds the prices of a
// TovarsSpecType, -1 when the type has none.
std::int16_t RefreshFGridPriceCartCol(std::int16_t typeId);

// Sets up a grid's header from a format string ("<Товар|^Кол-во|>Цена") and widths in
// twips; widths(0) = -1 shares the grid's width out evenly, the last column two thirds.
void FlexFormatStandart(vb::FlexGrid* grid, const QString& formatString, const std::vector<vb::Variant>& widths);
