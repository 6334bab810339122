#pragma once
// A number of a series (an account's, its documents', a hand-over act's: the Number of
// AccountT, AccountActT and VcartT) is written only by a posting that passes the series'
// rule (accounts/Numbering.h): a new row's number inside InsertNumbered, a number typed
// over through NumberToWrite, a number kept into another series through RequireNumberFree.
// The rule finds a function whose body writes such a number without calling one of them:
// an UPDATE of the table whose SET names Number, an INSERT INTO the table naming it, a
// recordset's ("Number") set in a function that opens the table, or the table's row
// written through WriteChangedFields (its Number among the fields). A write of numbers the
// same posting worked out otherwise is left to the short list aside, with its reason.
// Comments are left aside; texts are read.
#include <QString>
#include <QStringList>
#include <vector>

namespace sources {

// A write of a series' number aside: its file (relative to the tree), its function, why.
struct NumberWriteListing {
  const char* file;
  const char* function;
  const char* why;
};

const std::vector<NumberWriteListing>& numberWritesAside();

// Each finding as "file:line: <function> writes the number of <table> around the series'
// rule", the file relative to root; empty when none. The writes the list names are let
// through (by default the tree's own list).
QStringList numberWriteFindings(const QString& root, const std::vector<NumberWriteListing>& aside);
QStringList numberWriteFindings(const QString& root);

}  // namespace sources
