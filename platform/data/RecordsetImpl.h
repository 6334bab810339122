#pragma once
// The state behind a dao::Recordset: the rows read so far (values copied from SQLite
// into a compact buffer and turned into Variants only when a field is read), the
// position, the edit buffer and, for a snapshot still being read, its statement.
// Internal.
#include <sqlite3.h>

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "DaoConstants.h"
#include "JetSqlTranslator.h"
#include "JetErrors.h"
#include "JetTypes.h"
#include "Recordset.h"

namespace dao {

class DatabaseImpl;

class RecordsetImpl {
 public:
  RecordsetImpl(std::shared_ptr<DatabaseImpl> db, std::shared_ptr<const jet::Translation> translation,
                sqlite3_stmt* stmt, int type, bool updatable);
  ~RecordsetImpl();
  RecordsetImpl(const RecordsetImpl&) = delete;
  RecordsetImpl& operator=(const RecordsetImpl&) = delete;

  // The database closes: let the statement go; every later call raises 3420.
  void detach();
  void close();
  bool isOpen() const { return open_; }
  void ensureOpen() const {
    if (!open_) raiseClosed();
  }

  // A snapshot still being read reads the rest of its rows now and lets its statement
  // go (and with it the file's read lock); whether it was still reading.
  bool readToEnd();

  int type() const { return type_; }
  bool updatable() const { return updatable_; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  void moveFirst();
  void moveNext();
  void movePrevious();
  void moveLast();
  long long recordCount() const;

  int fieldCount() const { return visible_; }
  int fieldIndex(QStringView name) const;
  int requireField(QStringView name) const;  // 3265 when unknown
  void requireIndex(int index) const {        // 3265 when out of range (or 3420 when closed)
    if (!open_ || index < 0 || index >= visible_) raiseBadIndex();
  }
  QString fieldName(int index) const;
  int fieldType(int index) const;
  int fieldSize(int index) const;
  vb::Variant value(int index);
  StoredValue storedValue(int index) const;
  void storedRow(std::span<StoredValue> out) const;
  void releasePassed();
  void setValue(int index, const vb::Variant& v);

  void addNew();
  void edit();
  void update();
  void cancelUpdate();
  void remove();
  int editMode() const { return editMode_; }

  Bookmark bookmark() const;
  void setBookmark(Bookmark b);
  Bookmark lastModified() const;

  enum class Find { First, Next, Last, Previous };
  void find(Find how, const QString& criteria, const std::vector<vb::Variant>& params);
  bool noMatch() const { return noMatch_; }

 private:
  // Left uninitialised in a new block: appendRow makes each row's cells Null.
  struct Cell {
    int type;
    int length;
    union {
      sqlite3_int64 i;
      double d;
      const char* text;  // into the text store; stable for the recordset's life
    };
  };

  // Rows live in blocks of a power-of-two number of rows, so reading more rows never
  // moves the ones already read, and texts live in chunks that never move either;
  // both are small enough to be recycled by the heap between recordsets.
  static constexpr int kBlockCells = 2048;
  static constexpr size_t kTextChunk = 32 * 1024;

  [[noreturn]] static void raiseClosed();
  [[noreturn]] void raiseBadIndex() const;
  bool fetch();  // one more row from the statement; false at its end
  void fetchAll();
  void finishStatement();
  long long rows() const { return rows_; }
  Cell* rowCells(long long row) const {
    return blocks_[static_cast<size_t>(row >> blockShift_)].get() + static_cast<size_t>(row & blockMask_) * stride_;
  }
  const Cell& cell(long long row, int col) const { return rowCells(row)[col]; }
  Cell& cell(long long row, int col) { return rowCells(row)[col]; }
  // A new row of Null cells, but for the first `written` ones, which the caller writes.
  Cell* appendRow(int written = 0);
  const char* keepText(const void* p, int n);
  void storeCell(Cell& c, sqlite3_stmt* st, int col);
  vb::Variant toVariant(const Cell& c, int col) const;
  StoredValue stored(const Cell& c, int col) const {
    StoredValue v;
    storeInto(c, col, v);
    return v;
  }
  // Written field by field where it is wanted: a whole row of them for a grid filler.
  void storeInto(const Cell& c, int col, StoredValue& v) const;
  bool deleted(long long row) const { return deleted_[static_cast<size_t>(row)] != 0; }
  void reached(long long row);
  void requireCurrent() const;
  // Rows before the first kept one were let go (releasePassed): 3251.
  void requireKept(long long row) const {
    if (firstKept_ > 0 && row < firstKept_) err::raise(err::OperationNotSupported);
  }
  void requireUpdatable() const;
  // Reads the stored columns of the row's record of key table k, calling
  // onRow(column, statement, result index) for each; false when the record is gone.
  template <class OnRow>
  bool readStored(long long row, size_t k, OnRow&& onRow);
  // Re-reads the current record's columns of each table from the database.
  bool refresh(long long row);
  // 0 when the record of key table k still holds what the row shows; else 3167 when it
  // was deleted, 3197 when it was changed.
  int storedSince(long long row, size_t k);
  // Binds the statement's values, runs it and gives it back, whatever happens.
  void runAndRelease(sqlite3_stmt* st, const std::function<void(sqlite3_stmt*)>& bindValues);
  vb::Variant convertForField(int col, const vb::Variant& v) const;
  vb::Variant reserveCounter(int col);
  bool isCounter(int col) const;

  std::shared_ptr<DatabaseImpl> db_;
  std::shared_ptr<const jet::Translation> tr_;
  sqlite3_stmt* stmt_ = nullptr;
  int type_;
  bool updatable_;
  bool open_ = true;

  int visible_ = 0;
  int stride_ = 1;
  std::shared_ptr<const jet::Translation::Shape> shape_;  // names and types of the visible columns
  std::vector<std::unique_ptr<Cell[]>> blocks_;
  int blockShift_ = 0;
  long long blockMask_ = 0;
  long long rows_ = 0;
  std::vector<std::unique_ptr<char[]>> texts_;
  std::vector<long long> textLastRow_;  // the last row with a text in each chunk
  size_t textUsed_ = kTextChunk;
  long long firstKept_ = 0;     // rows before it were let go
  size_t releasedBlocks_ = 0;   // blocks and text chunks let go so far
  size_t releasedTexts_ = 0;
  int columns_ = 0;  // result columns of the statement
  std::vector<char> deleted_;

  long long pos_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  bool exhausted_ = false;
  bool reachedEnd_ = false;
  long long count_ = 0;
  long long deletedCount_ = 0;

  int editMode_ = dbEditNone;
  bool editConflict_ = false;  // this edit's Update met a change: it fails until a new Edit
  std::vector<std::optional<vb::Variant>> buffer_;
  long long lastModified_ = -1;
  bool noMatch_ = false;
};

}  // namespace dao
