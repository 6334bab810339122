#pragma once
// A long journal read in pieces. The main database is one file that every workstation
// shares with a rollback journal: while a statement of one workstation reads, no other
// can save. So a journal is never read by one long statement. First the keys of its rows
// (the row's id and the values the journal is ordered by) are gathered along the index of
// the period's date, a bounded stretch of it at a time; then, sorted as the journal's
// ORDER BY sorts them, the rows are read by their ids, a few hundred or thousand at a
// time, each piece in the journal's order. Every statement runs for a few tens of
// milliseconds and the file is let go between them, so that a save on another
// workstation waits for one statement at most.
//
// A journal of a short period (a month) is read by its one statement all the same, as one
// piece: it holds the file for no longer than a save may wait (see PieceBudget).
//
// When nothing changes meanwhile the rows are exactly those of the journal's one
// statement, in its order. A row another workstation changes meanwhile is read as it
// stands when its piece is read (and dropped when it no longer belongs to the journal); a
// row it adds to a stretch already gathered waits for the next load.
#include <QString>
#include <cstdint>
#include <vector>

#include "Database.h"
#include "Recordset.h"
#include "VbDate.h"

// A journal's statement cut into the parts that the pieces are built from.
struct PieceQuery {
  QString select;  // "SELECT <fields>": the journal's fields
  QString from;    // "FROM …"
  QString where;   // the period's and the filters' conditions, without WHERE; may be empty
  QString rowId;   // the field that names a row, the driver table's counter: "CartCardsTable.Id"
  struct Key {
    QString field;      // as ORDER BY names it
    bool text = false;  // a text, compared as the database compares texts (Russian order, case aside)
  };
  // The journal's order, made whole by the row's id as the last key.
  std::vector<Key> order;
  bool descending = false;
  // The table the stretches run along: the journal's rows' own table or their header's
  // (the transfers' lines are gathered by their transfer's date), its counter, and the
  // date field of the period with an index ("CartCardsTable.FirstDate", between two SQL
  // date texts); no date field: the stretches run along the counter.
  QString driverTable;
  QString driverId;  // empty: the row id
  QString driverDate;
  QString periodStart, periodEnd;
  vb::Date first, last;  // the same period, for the progress of the gathering
  // A date field (with an index) that is Null in every row of the journal: when the
  // driver table has fewer rows with it Null than rows of the period, the stretches run
  // along those rows instead (the works not issued, for a view of such works over years).
  QString nullDate;

  // The journal as one statement: the same rows in the same order.
  QString oneStatement() const;
  QString orderBy() const;
};

// How long a statement may hold the file and how the pieces start. With `adapt` the
// sizes grow while statements take less than half the target and shrink when one takes
// more; without it they stay as given (tests).
struct PieceBudget {
  int targetMs = 40;
  int firstStretch = 4000;  // rows of the driver table a stretch
  int firstPiece = 300;     // rows of the first piece: the first screenful comes at once
  int maxStretch = 256000;
  int maxPiece = 8192;
  bool adapt = true;
  // A period of at most this many days is read by the journal's one statement, as one
  // piece: a month of a busy centre (17,000 works, the administrator's «все» 136 ms as
  // one statement) costs half again as much again in the pieces' statements, while one
  // statement holds the file no longer than a save may wait. 0: always in pieces.
  int oneStatementDays = 31;
};

class JournalPieces {
 public:
  JournalPieces(dao::Database db, PieceQuery query, PieceBudget budget = {});

  enum class Step { Gathering, Piece, Done };
  // Runs the next statement: a stretch of keys gathered, or the next piece of rows read
  // to its end (then in piece()).
  Step next();
  dao::Recordset& piece() { return piece_; }

  bool gathered() const { return gathered_; }
  // The rows the journal has (once gathered), and those handed out in pieces so far.
  long long rowsFound() const { return whole_ >= 0 ? whole_ : static_cast<long long>(ids_.size()); }
  long long rowsRead() const { return whole_ >= 0 ? whole_ : static_cast<long long>(next_); }
  // How far the gathering has come through the driver, from 0 to 1.
  double gatheringDone() const { return gatheringDone_; }
  // The statements run so far, the longest one's time (ms) and the pieces' sizes: for
  // the benchmark's figures.
  int statements() const { return statements_; }
  double longestMs() const { return longestMs_; }

 private:
  // One stored value of a key: Null, a whole number, a fraction or bytes (a text or a
  // stored date) in the arena.
  struct Cell {
    std::int64_t value = 0;  // the number, the fraction's bits, or the bytes' offset
    std::int32_t length = 0;
    std::int8_t kind = 0;  // 0 Null, 1 whole, 2 fraction, 3 bytes
  };
  // The journal of a short period as its one statement, read to its end.
  bool readsWhole() const;
  void readWhole();
  void gatherStretch();
  void gatherByDate();
  void gatherById();
  void chooseDriver();
  void keepKeys(dao::Recordset& rs);
  void sortKeys();
  void readPiece();
  int compare(std::uint32_t a, std::uint32_t b) const;
  int adapted(int size, double ms, int minimum, int maximum) const;

  dao::Database db_;
  PieceQuery q_;
  PieceBudget b_;
  bool gathered_ = false;
  double gatheringDone_ = 0;
  long long whole_ = -1;  // the rows of the one statement, once read so
  int stretch_;
  int pieceSize_;
  // The driver's position: the last (date, id) gathered, or the last id.
  bool started_ = false;
  bool alongNulls_ = false;  // the stretches run along the rows whose nullDate is Null
  QString lastDate_;
  std::int64_t lastId_ = 0;
  std::int64_t maxId_ = 0;
  std::int64_t firstId_ = 0;

  std::vector<Cell> cells_;  // keys, order.size() + 1 cells a row (the row id first)
  std::vector<char> arena_;
  std::vector<std::int64_t> ids_;  // the rows' ids in the journal's order
  std::size_t next_ = 0;
  dao::Recordset piece_;
  int statements_ = 0;
  double longestMs_ = 0;
};
