#pragma once
// What the printouts of the main window's journals share: they run no query, they copy
// the rows of a journal grid as it stands (printing::JournalSource) into the numbered
// rows of a page or into the rows of a sheet.
//
// The row loop of every journal printout:
//
//   startRows(L, n);                      // row index 0, first-row mark, cells 1..n, number 1
//   for each grid row the printout takes:
//     nextRow(L, excel, n);               // page: the designed row first, then a row more
//     L.stCellText[2..n] = ...;
//     excel ? sheetRow(L, {...}) : writeRow(L, n);
//     rowDone(L);
//
// A sheet cell meant as a date or a number that the grid's text does not read as goes
// in as that text (or stays empty where the journal leaves such a cell empty): a
// stray text never stops an export half-way.
#include <QString>
#include <QStringList>
#include <vector>

#include "ReportLayout.h"
#include "foundation/report_sources/JournalSource.h"

namespace reports::journal {

// The main window's journals; raises 91 when the main window is not loaded.
const printing::JournalSource& mainWindow();

// The main window's period as the titles print it: "Промежуток с <start> по <end>".
QString periodText(const printing::JournalSource& source);

// Whether a grid's text reads as a number; its value (0 when it does not).
bool isCellNumber(const QString& text);
double cellNumber(const QString& text);

void startRows(print::ReportLayout& L, int n);
void nextRow(print::ReportLayout& L, bool excel, int n);
// The page row: cell texts 2..n wrapped into the row's labels, the row number in lbData1.
void writeRow(print::ReportLayout& L, int n);
void rowDone(print::ReportLayout& L);

// How a sheet cell takes the grid's text.
enum class CellKind {
  Text,
  DateOrEmpty,   // a date value; nothing when the text is no date
  DateOrText,    // a date value; the text when it is no date
  NumberOrText,  // a number; the text when it is no number
};
struct SheetCell {
  QString text;
  CellKind kind = CellKind::Text;
};
// The next sheet row: the running number in column C, the cells in C + 1 on, each framed.
void sheetRow(print::ReportLayout& L, const std::vector<SheetCell>& cells);

// Sheet heads at L.lnExcelRow: the title merged over C + 1 .. C + lastOffset, centred
// and bold; a filter line "<label> <value>" merged over C + 1 .. C + 4, left-aligned;
// the column captions from C on, framed, bold, centred, white on the journal's blue.
void sheetTitle(print::ReportLayout& L, const QString& text, int lastOffset);
void sheetFilterLine(print::ReportLayout& L, const QString& label, const QString& value);
void sheetCaptions(print::ReportLayout& L, const QStringList& captions);

// A row under the table that shows only column `shown` with `text` (the journals'
// totals): the others hidden, the running Y past it.
void pageTotalRow(print::ReportLayout& L, int n, int shown, const QString& text);

// A builder's or header's body; an error shows the description and the number with the
// critical icon, titled `title`; the rows done so far stay.
template <class Body>
void withBox(const QString& title, Body&& body);

}  // namespace reports::journal

#include "VbError.h"
#include "printing/ReportContainer.h"

template <class Body>
void reports::journal::withBox(const QString& title, Body&& body) {
  try {
    body();
  } catch (const vb::Error& e) {
    printing::showContainerError(e, title);
  }
}
