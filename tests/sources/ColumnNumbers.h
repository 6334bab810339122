#pragma once
// A printed form's builder reads the window that asked for it through a report source
// (foundation/report_sources/), row by row as typed rows with named fields: the grid's
// column numbers live only in the window's source, so moving a column of a window never
// shifts what a printout reads. The check finds, in the builders (the .h and .cpp files
// of reports/ and printing/, not their windows nor their tests; comments and text
// literals left aside):
// - a source read with a column as its last argument: a number, `grid.cell(r, 4)`, a
//   number read from a table, `grid.cell(r, cols[c])`, counted from another,
//   `grid.cell(r, c + 1)`, or a name for a number, `grid.cell(r, kSum)`; where grid is a
//   `printing::…Source` the file declares or takes from `printing::source<…>()`, or
//   `printing::source<…>()->cell(r, 4)` itself;
// - a row's member array read by a number or a name for one: `row.cells[1]`;
// a name for a number being a constant of an integer type or `auto` given a number or
// another such name (`constexpr int kSum = 12;`, `const auto d = kSum;`), a variable
// declared `auto` so (`auto c = 3;`), or an enumerator, of the file or of a header of the
// tree it includes;
// and, in the sources themselves (foundation/report_sources/), a function that takes a
// column (a parameter `col`, `column`, `c`): the source hands rows, the window its cells.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <what>", the file relative to root; empty when none.
QStringList columnNumberFindings(const QString& root);

}  // namespace sources
