#pragma once
// What the apparatus card's pages write back: the rows edited since a page was loaded,
// with the journal lines of those edits, each line naming the row it is about. A row
// that another workstation deleted since the page was loaded cannot take its edit: the
// posting leaves it out with its journal lines and tells the worker which it was, once
// the transaction has ended; the other rows are written as usual.
#include <QString>
#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Refusal.h"

struct RowJournalLine {
  // A line about no one row.
  RowJournalLine(const QString& line) : text(line) {}  // NOLINT(google-explicit-constructor)
  RowJournalLine(std::int32_t row, const QString& line) : rowId(row), text(line) {}
  std::int32_t rowId = 0;
  QString text;
};
using RowJournal = std::vector<RowJournalLine>;

// The rows a posting found deleted; told to the worker as they are noted.
class GoneRows {
 public:
  // Notes the row, named as the worker knows it, and tells the worker its edit is lost.
  void note(std::int32_t rowId, const QString& name);
  bool contains(std::int32_t rowId) const { return ids_.count(rowId) > 0; }

 private:
  std::set<std::int32_t> ids_;
};

// The text the worker is told of such a row.
QString GoneRowText(const QString& name);

// The journal lines of the card (type 10) but those of the gone rows, inside the
// caller's posting.
void JournalOnCard(std::int32_t cardId, const RowJournal& lines, const GoneRows& gone);
