#pragma once
// The date of a dated record (an account's, its documents' and payments', a hand-over
// act's, a stock document's, the cartridges' transfer bill's: the Date of AccountT,
// AccountActT, AccountPay, VcartT, WHInputT, WHOutputT and WHInBills, the DateBill of
// CartBillT) is written only by a posting that keeps it to the open editing periods
// (foundation/TestPeriod.h): one that calls DatesInOpenPeriods or PeriodRefusal, or writes
// its row inside InsertNumbered, which does. The rule finds a function whose body writes
// such a date without it: an UPDATE of the table whose SET names the date, an INSERT INTO
// the table naming it, the table's row added or written by name (AddRecord, insert,
// WriteChangedFields, WriteFieldAsRead; the table given as a text or as a constant of the
// file that holds it), or a recordset's date field set in a function that opens the
// table. A function passes when it calls the check, or a function of its own file that
// does; a helper of the file passes when every function of the file that calls it does.
// A write of a date the same posting worked out otherwise is left to the short list aside,
// with its reason. Comments are left aside; texts are read.
#include <QString>
#include <QStringList>
#include <vector>

namespace sources {

// A write of a record's date aside: its file (relative to the tree), its function, why.
struct DateWriteListing {
  const char* file;
  const char* function;
  const char* why;
};

const std::vector<DateWriteListing>& dateWritesAside();

// Each finding as "file:line: <function> writes the date of <table> around the periods'
// rule", the file relative to root; empty when none. The writes the list names are let
// through (by default the tree's own list).
QStringList dateWriteFindings(const QString& root, const std::vector<DateWriteListing>& aside);
QStringList dateWriteFindings(const QString& root);

}  // namespace sources
