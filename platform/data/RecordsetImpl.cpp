/*
 * Steps a prepared SQLite statement into rows kept in memory, and does the moving, reading,
 * searching and editing over those rows. A row is stride_ cells, the visible columns first and
 * then one rowid per key table; cells sit in blocks, and their texts in separate chunks that the
 * cells point into. Rows are marked in deleted_ and not taken out, so a row number stays valid as
 * a position and as a bookmark. An edit gathers values in buffer_ until update() writes them to
 * the base tables by rowid and refresh() reads the stored record back into the cells.
 */
#include "RecordsetImpl.h"

#include <cmath>
#include <cstring>

#include "Database.h"
#include "DatabaseImpl.h"
#include "JetErrors.h"
#include "RussianText.h"
#include "StoredDate.h"
#include "Transaction.h"
#include "VbDate.h"
#include "WriteHook.h"

namespace dao {

namespace {
// "YYYY-MM-DD HH:MM:SS": what an expression of dates (Max(FirstDate), DateAdd …) gives.
bool looksStoredDate(const char* s, int n) {
  // The length is tested first, so the fixed positions read after it exist. Digits are not checked
  // here; toVariant and storeInto still parse the text.
  return n == 19 && s[4] == '-' && s[7] == '-' && s[10] == ' ' && s[13] == ':' && s[16] == ':';
}
}  // namespace

// Takes over the statement, which goes back to db_ at the end of the rows or in close(), and
// enters this object in db_->recordsets.
RecordsetImpl::RecordsetImpl(std::shared_ptr<DatabaseImpl> db, std::shared_ptr<const jet::Translation> translation,
                             sqlite3_stmt* stmt, int type, bool updatable)
    : db_(std::move(db)), tr_(std::move(translation)), stmt_(stmt), type_(type), updatable_(updatable) {
  const int total = sqlite3_column_count(stmt_);
  const int keys = updatable_ ? static_cast<int>(tr_->keys.size()) : 0;
  // When a star was not expanded, the visible columns are what the statement has beyond the hidden
  // keys: 5 columns with 2 keys leave 3.
  visible_ = tr_->columnsKnown ? static_cast<int>(tr_->columns.size()) : total - keys;
  if (visible_ > total) visible_ = total;
  stride_ = std::max(1, visible_ + keys);
  // stride_ is the width of a stored row, columns_ the number of cells the statement can fill;
  // appendRow sets the difference to NULL.
  columns_ = std::min(stride_, total);
  while ((2 << blockShift_) * stride_ <= kBlockCells) ++blockShift_;
  // The shift above grows while twice as many rows still fit into kBlockCells. A shift of 8, for
  // example, means 256 rows in a block and a mask of 255, and row 600 falls into block 2.
  blockMask_ = (1LL << blockShift_) - 1;
  // The shape is worked out again only when its column count does not fit this statement; a new
  // one replaces the old and does not change it in place.
  if (!tr_->shape || static_cast<int>(tr_->shape->names.size()) != visible_) {
    auto shape = std::make_shared<jet::Translation::Shape>();
    for (int i = 0; i < visible_; ++i) {
      shape->names.push_back(tr_->columnsKnown ? tr_->columns[i].name : QString::fromUtf8(sqlite3_column_name(stmt_, i)));
      // SQLite has no declared type for an expression and returns null, which becomes an empty
      // string and so an unknown type.
      shape->types.push_back(typeFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(stmt_, i))));
    }
    tr_->shape = std::move(shape);
  }
  shape_ = tr_->shape;
  db_->recordsets.insert(this);
  // A snapshot reads just one row here, enough to tell whether the recordset is empty.
  const bool dynaset = type_ == dbOpenDynaset || type_ == dbOpenTable;
  try {
    if (dynaset) fetchAll();
    else fetch();
  } catch (...) {
    // A failing first row leaves no half-made recordset behind.
    close();
    // The destructor does not run for an object whose constructor threw, so close() had to give
    // back the statement and remove this pointer from db_->recordsets.
    throw;
  }
  if (rows() > 0) {
    pos_ = 0;
    bof_ = eof_ = false;
    reached(0);
  }
}

RecordsetImpl::~RecordsetImpl() { close(); }

// exhausted_ makes later fetch() calls return false. The rows already read stay usable.
void RecordsetImpl::finishStatement() {
  if (stmt_) {
    db_->release(stmt_);
    stmt_ = nullptr;
  }
  exhausted_ = true;
}

// Unlike close(), this leaves the pointer in db_->recordsets, and a later close() returns at once
// because open_ is false; taking it out of the set is left to the caller.
void RecordsetImpl::detach() {
  if (stmt_) {
    db_->release(stmt_);
    stmt_ = nullptr;
  }
  open_ = false;
}

void RecordsetImpl::close() {
  if (!open_) return;
  if (stmt_) db_->release(stmt_);
  stmt_ = nullptr;
  db_->recordsets.erase(this);
  open_ = false;
}

void RecordsetImpl::raiseClosed() { err::raise(err::ObjectInvalid); }

// A closed recordset is reported as such first; only an open one blames the index.
void RecordsetImpl::raiseBadIndex() const {
  ensureOpen();
  err::raise(err::ItemNotFound);
}

// The caller promises to fill the first `written` cells itself. Blocks are allocated
// uninitialised, so the remaining cells must be set to NULL here.
RecordsetImpl::Cell* RecordsetImpl::appendRow(int written) {
  const size_t block = static_cast<size_t>(rows_ >> blockShift_);
  // Rows are added only at the end, so the block needed is either the last one or the one just
  // after it.
  if (block == blocks_.size())
    blocks_.push_back(std::make_unique_for_overwrite<Cell[]>(static_cast<size_t>(blockMask_ + 1) * stride_));
  Cell* row = rowCells(rows_);
  for (int i = written; i < stride_; ++i) {
    row[i].type = SQLITE_NULL;
    row[i].length = 0;
    row[i].i = 0;
  }
  ++rows_;
  deleted_.push_back(0);
  return row;
}

// Copies the bytes because SQLite's own buffer lasts only until the statement moves on. Chunks do
// not move once allocated, so pointers in cells stay good while the vector grows. An empty text
// gets a static address, not null.
const char* RecordsetImpl::keepText(const void* p, int n) {
  static const char empty[1] = {0};
  const size_t size = static_cast<size_t>(n);
  if (size == 0) return empty;
  char* out;
  const long long row = rows_ - 1;  // the row being read
  if (size > kTextChunk / 4) {
    // A long text gets a chunk of its own, kept before the current one.
    auto big = std::make_unique_for_overwrite<char[]>(size);
    out = big.get();
    const bool first = texts_.empty();
    // Once a chunk is being filled, the long text goes in before it, so that texts_.back() remains
    // the chunk for short texts. textLastRow_ gets its entry at the same place, since the two are
    // paired by index.
    texts_.insert(first ? texts_.end() : texts_.end() - 1, std::move(big));
    textLastRow_.insert(first ? textLastRow_.end() : textLastRow_.end() - 1, row);
  } else {
    // A text that does not fit starts a new chunk. Texts here are at most a quarter of a chunk, so
    // less than a quarter is left unused.
    if (texts_.empty() || textUsed_ + size > kTextChunk) {
      texts_.push_back(std::make_unique_for_overwrite<char[]>(kTextChunk));
      textLastRow_.push_back(row);
      textUsed_ = 0;
    }
    out = texts_.back().get() + textUsed_;
    textUsed_ += size;
    // releasePassed frees a chunk once this row is passed. A refreshed older row is entered under
    // the newest row, which keeps its text at least as long as needed.
    textLastRow_.back() = row;
  }
  std::memcpy(out, p, size);
  return out;
}

// The cell's type decides which of i, d and text is meaningful afterwards.
void RecordsetImpl::storeCell(Cell& c, sqlite3_stmt* st, int col) {
  // One look-up of the column's value instead of one per call; the connection is used
  // by one thread only, which is what reading an unprotected value asks for.
  sqlite3_value* v = sqlite3_column_value(st, col);
  c.type = sqlite3_value_type(v);
  c.length = 0;
  switch (c.type) {
    case SQLITE_INTEGER: c.i = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: c.d = sqlite3_value_double(v); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* p = c.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
      // The length is asked after the text, because fetching the text may convert the value and
      // change its size in bytes.
      c.length = sqlite3_value_bytes(v);
      c.text = keepText(p, c.length);
      break;
    }
    default: c.i = 0; break;
  }
}

namespace {
// Counts the rows that fetch() steps to in the whole process; single records read again by
// readStored are not included.
long long g_rowsRead = 0;
}  // namespace

long long rowsRead() { return g_rowsRead; }

// Adds one row to the store. False means that the statement has ended, now or earlier.
bool RecordsetImpl::fetch() {
  if (exhausted_ || !stmt_) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    ++g_rowsRead;
    Cell* row = appendRow(columns_);
    for (int i = 0; i < columns_; ++i) storeCell(row[i], stmt_, i);
    return true;
  }
  // After a failed step, sqlite3_reset returns that step's error code; rc is used only if it
  // returns 0.
  const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_reset(stmt_);
  if (rc != SQLITE_DONE) {
    try {
      db_->raise(code ? code : rc);
    } catch (...) {
      finishStatement();
      throw;
    }
  }
  finishStatement();
  return false;
}

void RecordsetImpl::fetchAll() {
  while (fetch()) {
  }
}

// Tells whether a statement was still open, even if it gave no further rows. reachedEnd_ is not
// set, so recordCount() does not change.
bool RecordsetImpl::readToEnd() {
  if (exhausted_ || !stmt_) return false;
  fetchAll();
  return true;
}

// Only grows: reaching row 4 makes count_ 5, and going back to row 1 leaves it so.
void RecordsetImpl::reached(long long row) {
  if (row + 1 > count_) count_ = row + 1;
}

// A dynaset holds all its rows from the start but counts those reached: with 50 rows it says 1
// after opening and 50 after moveLast(). Deleted rows are taken off.
long long RecordsetImpl::recordCount() const {
  ensureOpen();
  const long long seen = reachedEnd_ ? rows() : count_;
  return std::max(0LL, seen - deletedCount_);
}

// Drops a pending edit, then looks for the first row not deleted, reading more rows if those in
// memory are all deleted. When there is none it raises and pos_ stays.
void RecordsetImpl::moveFirst() {
  ensureOpen();
  if (editMode_ != dbEditNone) cancelUpdate();
  requireKept(0);
  long long r = 0;
  for (;; ++r) {
    if (r >= rows() && !fetch()) break;
    if (!deleted(r)) break;
  }
  if (r >= rows()) err::raise(err::NoCurrentRecord);
  pos_ = r;
  bof_ = eof_ = false;
  reached(r);
}

void RecordsetImpl::moveLast() {
  ensureOpen();
  if (editMode_ != dbEditNone) cancelUpdate();
  fetchAll();
  // From here on recordCount() counts all the rows and not just those reached.
  reachedEnd_ = true;
  long long r = rows() - 1;
  while (r >= 0 && deleted(r)) --r;
  if (r < 0) err::raise(err::NoCurrentRecord);
  pos_ = r;
  bof_ = eof_ = false;
  reached(r);
}

// Before the first record pos_ is -1, so the same step leads to row 0. Calling it again at the end
// raises.
void RecordsetImpl::moveNext() {
  ensureOpen();
  if (eof_) err::raise(err::NoCurrentRecord);
  if (editMode_ != dbEditNone) cancelUpdate();
  long long r = pos_ + 1;
  for (;; ++r) {
    if (r >= rows() && !fetch()) break;
    if (!deleted(r)) break;
  }
  bof_ = false;
  if (r >= rows()) {
    // One past the last row, so that movePrevious() from the end lands on the last record: with 3
    // rows pos_ is 3 and the search starts at 2.
    pos_ = rows();
    eof_ = true;
    reachedEnd_ = true;
    return;
  }
  pos_ = r;
  reached(r);
}

// Steps back over deleted rows. requireKept comes before any change of pos_, so a refused move
// leaves the position alone.
void RecordsetImpl::movePrevious() {
  ensureOpen();
  if (bof_) err::raise(err::NoCurrentRecord);
  if (editMode_ != dbEditNone) cancelUpdate();
  long long r = pos_ - 1;
  requireKept(r);
  while (r >= 0 && deleted(r)) --r;
  eof_ = false;
  if (r < 0) {
    pos_ = -1;
    bof_ = true;
    return;
  }
  pos_ = r;
}

// The whole name is tried first, so a column really called "Orders.Id" wins over a plain "Id".
// Among equal names the first is taken.
int RecordsetImpl::fieldIndex(QStringView name) const {
  for (int i = 0; i < visible_; ++i)
    if (vb::text::equal(shape_->names[i], name)) return i;
  // "Table.Field" finds a field named "Field" too.
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0) {
    for (int i = 0; i < visible_; ++i)
      if (vb::text::equal(shape_->names[i], name.mid(dot + 1))) return i;
  }
  return -1;
}

int RecordsetImpl::requireField(QStringView name) const {
  ensureOpen();
  const int i = fieldIndex(name);
  if (i < 0) err::raise(err::ItemNotFound);
  return i;
}

QString RecordsetImpl::fieldName(int index) const {
  requireIndex(index);
  return shape_->names[index];
}

// Without a declared type the answer comes from the current row's value, so it can differ from row
// to row; a NULL or no current record gives dbText.
int RecordsetImpl::fieldType(int index) const {
  requireIndex(index);
  if (shape_->types[index].known) return shape_->types[index].type;
  if (pos_ >= 0 && pos_ < rows()) {
    const Cell& c = cell(pos_, index);
    if (c.type == SQLITE_INTEGER) return dbLong;
    if (c.type == SQLITE_FLOAT) return dbDouble;
    if (c.type == SQLITE_TEXT && looksStoredDate(c.text, c.length)) return dbDate;
  }
  return dbText;
}

int RecordsetImpl::fieldSize(int index) const {
  requireIndex(index);
  return shape_->types[index].type == dbText ? shape_->types[index].size : 0;
}

void RecordsetImpl::requireCurrent() const {
  ensureOpen();
  // A new record has no stored row yet, so the position does not matter while one is being added.
  if (editMode_ == dbEditAdd) return;
  if (bof_ || eof_ || pos_ < 0 || pos_ >= rows()) err::raise(err::NoCurrentRecord);
  if (deleted(pos_)) err::raise(err::RecordDeleted);
}

// The result depends on both the stored class and the declared type, since SQLite may hold a whole
// number in a column declared for money, dates or text.
vb::Variant RecordsetImpl::toVariant(const Cell& c, int col) const {
  const DeclaredType& t = shape_->types[col];
  switch (c.type) {
    case SQLITE_NULL: return vb::Null;
    case SQLITE_INTEGER: {
      const sqlite3_int64 i = c.i;
      if (!t.known) return vb::Variant(static_cast<long long>(i));
      switch (t.type) {
        case dbBoolean: return vb::Variant(i != 0);
        case dbByte:
        case dbInteger:
          // A number too large for 16 bits is handed on as a wider one and not cut off.
          if (i >= -32768 && i <= 32767) return vb::Variant(static_cast<std::int16_t>(i));
          return vb::Variant(static_cast<long long>(i));
        // Currency counts ten-thousandths, so a stored 12 becomes 120000.
        case dbCurrency: return vb::Variant(vb::Currency{i * 10000});
        case dbSingle:
        case dbDouble: return vb::Variant(static_cast<double>(i));
        case dbDate: return vb::Variant(vb::Date(static_cast<double>(i)));
        case dbText:
        case dbMemo: return vb::Variant(QString::number(i));
        default: return vb::Variant(static_cast<long long>(i));
      }
    }
    case SQLITE_FLOAT: {
      const double d = c.d;
      if (!t.known) return vb::Variant(d);
      switch (t.type) {
        case dbBoolean: return vb::Variant(d != 0);
        case dbCurrency: return vb::Variant(vb::Currency::fromDouble(d));
        case dbDate: return vb::Variant(vb::Date(d));
        case dbText:
        case dbMemo: return vb::Variant(vb::formatNumber(d));
        case dbByte:
        case dbInteger:
        case dbLong:
          // In a whole-number field 5.0 is returned as the integer 5, while 5.5 stays a double.
          if (d == std::trunc(d) && std::fabs(d) < 2147483648.0) return vb::Variant(static_cast<long long>(d));
          return vb::Variant(d);
        default: return vb::Variant(d);
      }
    }
    default: {
      const char* p = c.text;
      // A text that does not parse as a date falls through and is returned as text.
      if ((t.known && t.type == dbDate) || (!t.known && looksStoredDate(p, c.length))) {
        if (auto d = parseStoredDate(p, c.length)) return vb::Variant(*d);
      }
      return vb::Variant(QString::fromUtf8(p, c.length));
    }
  }
}

// Does not raise where value() would. During an edit it gives Other, because buffer_ may hold a
// newer value than the cell.
StoredValue RecordsetImpl::storedValue(int index) const {
  if (editMode_ != dbEditNone || !open_ || index < 0 || index >= visible_ || bof_ || eof_ || pos_ >= rows_ ||
      deleted_[static_cast<size_t>(pos_)])
    return {};  // Other: the caller reads the value, with its errors
  return stored(cell(pos_, index), index);
}

void RecordsetImpl::storedRow(std::span<StoredValue> out) const {
  // The tests of storedValue, made once for the row and not again for each cell.
  const bool current = editMode_ == dbEditNone && open_ && !bof_ && !eof_ && pos_ < rows_ && !deleted_[static_cast<size_t>(pos_)];
  const Cell* row = current ? rowCells(pos_) : nullptr;
  for (size_t i = 0; i < out.size(); ++i) {
    const int index = static_cast<int>(i);
    if (row && index < visible_) storeInto(row[index], index, out[i]);
    else out[i] = StoredValue{};
  }
}

void RecordsetImpl::storeInto(const Cell& c, int index, StoredValue& v) const {
  // The caller may reuse its array, so the old contents are cleared first. What no case below
  // claims, such as flags, money and fractions, stays Other.
  v = StoredValue{};
  const DeclaredType& t = shape_->types[index];
  switch (c.type) {
    case SQLITE_NULL: v.kind = StoredValue::Null; break;
    case SQLITE_INTEGER:
      // The types whose Value of a whole number shows its digits (a Double only while
      // it stays below 10^15, past which it is written otherwise).
      if (c.i > -1000000000000000LL && c.i < 1000000000000000LL &&
          (!t.known || t.type == dbByte || t.type == dbInteger || t.type == dbLong || t.type == dbSingle ||
           t.type == dbDouble || t.type == dbText || t.type == dbMemo)) {
        v.kind = StoredValue::Whole;
        v.whole = c.i;
      }
      break;
    case SQLITE_TEXT:
      if ((t.known && t.type == dbDate) || (!t.known && looksStoredDate(c.text, c.length))) {
        // A date text that cannot be read leaves the kind at Other, so the caller falls back on
        // the Value.
        if (StoredDateParts parts; readStoredDate(c.text, c.length, parts)) {
          v.kind = StoredValue::Date;
          v.text = c.text;
          v.length = c.length;
        }
        break;
      }
      v.kind = StoredValue::Text;
      v.text = c.text;
      v.length = c.length;
      break;
    default: break;
  }
}

// Lets go of memory behind the current row. Calling it again without having moved on does nothing.
void RecordsetImpl::releasePassed() {
  ensureOpen();
  if (pos_ <= firstKept_) return;
  firstKept_ = std::min(pos_, rows_);
  // Whole blocks of rows and whole chunks of texts before the current row go.
  const size_t blocks = static_cast<size_t>(firstKept_ >> blockShift_);
  // A freed block keeps its empty place in blocks_, so that row numbers still lead to the right
  // block. With 256 rows in a block and firstKept_ at 600, blocks 0 and 1 go and block 2 stays.
  for (; releasedBlocks_ < blocks && releasedBlocks_ < blocks_.size(); ++releasedBlocks_) blocks_[releasedBlocks_].reset();
  // The last chunk is kept in any case, because keepText may still be filling it.
  for (; releasedTexts_ + 1 < texts_.size() && textLastRow_[releasedTexts_] < firstKept_; ++releasedTexts_)
    texts_[releasedTexts_].reset();
}

vb::Variant RecordsetImpl::value(int index) {
  // The common case first: reading a stored record, as a grid filler does.
  if (editMode_ == dbEditNone && open_ && index >= 0 && index < visible_ && !bof_ && !eof_ && pos_ < rows_ &&
      !deleted_[static_cast<size_t>(pos_)])
    return toVariant(cell(pos_, index), index);
  requireIndex(index);
  if (editMode_ != dbEditNone) {
    // An entry without a value means the field was not set, which differs from a field set to
    // Null. During Edit an unset field is read from the stored row below.
    const auto& b = buffer_[static_cast<size_t>(index)];
    if (b) return *b;
    if (editMode_ == dbEditAdd) {
      // The first read takes the number and puts it into buffer_, so later reads return the same
      // one.
      if (isCounter(index)) return reserveCounter(index);
      return vb::Null;
    }
  }
  requireCurrent();
  return toVariant(cell(pos_, index), index);
}

void RecordsetImpl::requireUpdatable() const {
  ensureOpen();
  if (!updatable_ || db_->readOnly) err::raise(err::ReadOnly);
}

// Compares the base column and not the shown name, so an alias does not hide a counter. An
// expression belongs to no table and is none.
bool RecordsetImpl::isCounter(int col) const {
  const jet::OutputColumn& oc = tr_->columns[static_cast<size_t>(col)];
  if (oc.key < 0) return false;
  const TableInfo* info = db_->table(tr_->keys[static_cast<size_t>(oc.key)].table);
  return info && info->rowidColumn >= 0 && vb::text::equal(info->columns[info->rowidColumn].name, oc.baseColumn);
}

// Jet gives a new record its counter as soon as it is begun; the program reads it
// before Update to link detail rows. The value is taken from the table's sequence at
// once, so that another workstation adding a row meanwhile gets the next one.
vb::Variant RecordsetImpl::reserveCounter(int col) {
  const jet::OutputColumn& oc = tr_->columns[static_cast<size_t>(col)];
  // isCounter must have said yes for this column; that is what proves info is not null.
  const TableInfo* info = db_->table(tr_->keys[static_cast<size_t>(oc.key)].table);
  const QByteArray table = info->name.toUtf8();
  // Reading the highest number and storing the next one belong in one transaction, or two
  // workstations could take the same value.
  Transaction tx{Database(db_)};
  sqlite3_int64 next = 0;
  const QByteArray maxSql = "SELECT max(rowid) FROM " + quoteName(info->name).toUtf8();
  sqlite3_stmt* st = db_->acquire(maxSql);
  // max(rowid) of an empty table is NULL, which reads as 0, so the first number is 1.
  if (sqlite3_step(st) == SQLITE_ROW) next = sqlite3_column_int64(st, 0);
  db_->release(st);
  if (info->autoIncrement) {
    st = db_->acquire("SELECT seq FROM sqlite_sequence WHERE name = ?1");
    sqlite3_bind_text(st, 1, table.constData(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    // The sequence may be ahead of the rows after deletions: with a highest rowid of 7 and a
    // sequence of 9, the next number is 10.
    if (sqlite3_step(st) == SQLITE_ROW) next = std::max(next, sqlite3_column_int64(st, 0));
    db_->release(st);
    ++next;
    auto bindSeq = [&](sqlite3_stmt* s) {
      sqlite3_bind_text(s, 1, table.constData(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(s, 2, next);
    };
    runAndRelease(db_->acquire("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1"), bindSeq);
    // SQLite keeps no sequence row for a table that has not had a record yet, so the update may
    // change nothing.
    if (sqlite3_changes(db_->db) == 0)
      runAndRelease(db_->acquire("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"), bindSeq);
  } else {
    // Without AUTOINCREMENT there is no sequence to advance; the number is the highest rowid plus
    // one, and nothing is stored before update().
    ++next;
  }
  tx.commit();
  vb::Variant v(static_cast<long long>(next));
  // Kept as if the caller had set it, so update() inserts this very number. Cancelling leaves a
  // gap in an AUTOINCREMENT sequence.
  buffer_[static_cast<size_t>(col)] = v;
  return v;
}

// The statement goes back to db_ whether binding or running it succeeds or throws.
void RecordsetImpl::runAndRelease(sqlite3_stmt* st, const std::function<void(sqlite3_stmt*)>& bindValues) {
  try {
    bindValues(st);
    db_->run(st);
  } catch (...) {
    db_->release(st);
    throw;
  }
  db_->release(st);
}

// Checks and converts when a field is assigned, so a bad value fails there and not at update().
// Null and Empty both become Null.
vb::Variant RecordsetImpl::convertForField(int col, const vb::Variant& v) const {
  if (v.isNull() || v.isEmpty()) return vb::Null;
  const DeclaredType& t = shape_->types[col];
  if (!t.known) return v;
  auto whole = [&](double lo, double hi) {
    // Rounds half to even and tests the range afterwards: 2.5 becomes 2, 255.4 fits a Byte as 255,
    // and 255.5 becomes 256 and is refused.
    const double r = vb::roundHalfEven(v.toDouble());
    if (!(r >= lo && r <= hi)) err::raise(err::NumericOverflow);  // NaN included
    return r;
  };
  try {
    switch (t.type) {
      case dbBoolean: return vb::Variant(v.toBool());
      case dbByte:
      case dbInteger: {
        const double r = t.type == dbByte ? whole(0, 255) : whole(-32768, 32767);
        return vb::Variant(static_cast<std::int16_t>(r));
      }
      case dbLong: return vb::Variant(static_cast<long long>(whole(-2147483648.0, 2147483647.0)));
      case dbCurrency: return vb::Variant(v.toCurrency());
      case dbSingle:
      case dbDouble: {
        const double d = v.toDouble();
        if (!std::isfinite(d)) err::raise(err::NumericOverflow);
        return vb::Variant(d);
      }
      case dbDate: {
        const vb::Date d = v.toDate();
        if (!d.inRange()) err::raise(err::TypeMismatchInCriteria);
        return vb::Variant(d);
      }
      case dbText: {
        QString s = v.toString();
        // A text that is too long is refused, not shortened. Size 0 means the limit is unknown.
        if (t.size > 0 && s.size() > t.size) err::raise(err::FieldTooSmall);
        return vb::Variant(std::move(s));
      }
      case dbMemo: return vb::Variant(v.toString());
      default: return v;
    }
  } catch (const vb::Error& e) {
    // A number beyond the dates kept is no date at all for a Date field.
    if (e.number() == vb::err::Overflow) err::raise(t.type == dbDate ? err::TypeMismatchInCriteria : err::NumericOverflow);
    throw;
  }
}

// Changes buffer_ only. The conversion comes before the assignment, so a refused value leaves the
// earlier one in place.
void RecordsetImpl::setValue(int index, const vb::Variant& v) {
  requireIndex(index);
  if (editMode_ == dbEditNone) err::raise(err::UpdateWithoutEdit);
  const jet::OutputColumn& oc = tr_->columns[static_cast<size_t>(index)];
  // Expressions have no table to write to. update() relies on this when it uses the key as an
  // index.
  if (oc.key < 0) err::raise(err::FieldCannotBeUpdated);
  buffer_[static_cast<size_t>(index)] = convertForField(index, v);
}

// pos_ is not moved, so cancelling returns to the record that was current before.
void RecordsetImpl::addNew() {
  requireUpdatable();
  if (editMode_ != dbEditNone) cancelUpdate();
  buffer_.assign(static_cast<size_t>(visible_), std::nullopt);
  editMode_ = dbEditAdd;
  editConflict_ = false;
}

// Reads from table k, by rowid, the columns that the row shows of it, and calls onRow with the
// visible column and its place in this SELECT. Returns false when the stored record is gone.
template <class OnRow>
bool RecordsetImpl::readStored(long long row, size_t k, OnRow&& onRow) {
  const Cell& key = cell(row, visible_ + static_cast<int>(k));
  std::vector<int> cols;
  QString sql = QStringLiteral("SELECT ");
  for (int i = 0; i < visible_; ++i) {
    if (tr_->columns[static_cast<size_t>(i)].key != static_cast<int>(k)) continue;
    if (!cols.empty()) sql += QStringLiteral(", ");
    sql += quoteName(tr_->columns[static_cast<size_t>(i)].baseColumn);
    cols.push_back(i);
  }
  // With no columns from this table, or no rowid because an outer join found no partner, there is
  // nothing to read, and that does not count as deleted.
  if (cols.empty() || key.type != SQLITE_INTEGER) return true;
  sql += QStringLiteral(" FROM ") + quoteName(tr_->keys[k].table) + QStringLiteral(" WHERE rowid = ?1");
  sqlite3_stmt* st = db_->acquire(sql.toUtf8());
  sqlite3_bind_int64(st, 1, key.i);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    // The error code is taken before the statement is given back.
    const int code = sqlite3_reset(st);
    db_->release(st);
    db_->raise(code ? code : rc);
  }
  if (rc == SQLITE_ROW) {
    try {
      for (size_t j = 0; j < cols.size(); ++j) onRow(cols[j], st, static_cast<int>(j));
    } catch (...) {
      db_->release(st);
      throw;
    }
  }
  db_->release(st);
  return rc == SQLITE_ROW;
}

// Overwrites the row's cells with the stored values. Expression columns belong to no key table and
// keep what they had, as do the cells of a table whose record is gone.
bool RecordsetImpl::refresh(long long row) {
  bool found = true;
  for (size_t k = 0; k < tr_->keys.size(); ++k)
    if (!readStored(row, k, [&](int col, sqlite3_stmt* st, int j) { storeCell(cell(row, col), st, j); })) found = false;
  return found;
}

namespace {
// Compares exactly: an integer 5 differs from a real 5.0, and a change of letter case counts. Two
// NULLs are the same.
bool sameStored(int type, sqlite3_int64 i, double d, const char* text, int length, sqlite3_value* v) {
  if (sqlite3_value_type(v) != type) return false;
  switch (type) {
    case SQLITE_INTEGER: return sqlite3_value_int64(v) == i;
    case SQLITE_FLOAT: return sqlite3_value_double(v) == d;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
      return sqlite3_value_bytes(v) == length && (length == 0 || std::memcmp(p, text, static_cast<size_t>(length)) == 0);
    }
    default: return true;
  }
}
}  // namespace

// Gives 0 when the stored fields equal the cells, else WriteConflict or RecordDeleted.
int RecordsetImpl::storedSince(long long row, size_t k) {
  bool same = true;
  const bool found = readStored(row, k, [&](int col, sqlite3_stmt* st, int j) {
    const Cell& c = cell(row, col);
    if (!sameStored(c.type, c.i, c.type == SQLITE_FLOAT ? c.d : 0.0, c.type == SQLITE_TEXT || c.type == SQLITE_BLOB ? c.text : nullptr,
                    c.length, sqlite3_column_value(st, j)))
      same = false;
  });
  if (!found) return err::RecordDeleted;
  return same ? 0 : err::WriteConflict;
}

void RecordsetImpl::edit() {
  requireUpdatable();
  if (editMode_ != dbEditNone) cancelUpdate();
  requireCurrent();
  // The caller may have read the record's fields before Edit and compute the new values
  // from them: when another workstation changed the record since the recordset read it,
  // the edit would write over that change unseen. So Edit refuses (3197) and shows the
  // stored record instead; a second Edit starts from it. A record deleted meanwhile is
  // gone (3167).
  int since = 0;
  // A deletion in any of the tables outweighs a conflict, so the loop ends there and a later
  // result may replace a conflict found earlier.
  for (size_t k = 0; k < tr_->keys.size() && since != err::RecordDeleted; ++k)
    if (const int s = storedSince(pos_, k)) since = s;
  if (since == err::RecordDeleted) {
    // Marked here so that moves and searches skip the row from now on.
    deleted_[static_cast<size_t>(pos_)] = 1;
    ++deletedCount_;
    err::raise(err::RecordDeleted);
  }
  if (since == err::WriteConflict) {
    refresh(pos_);
    err::raise(err::WriteConflict);
  }
  buffer_.assign(static_cast<size_t>(visible_), std::nullopt);
  editMode_ = dbEditInProgress;
  editConflict_ = false;
}

// Raises when no edit is open, which is why the callers in this class test editMode_ first.
void RecordsetImpl::cancelUpdate() {
  ensureOpen();
  if (editMode_ == dbEditNone) err::raise(err::UpdateWithoutEdit);
  buffer_.clear();
  editMode_ = dbEditNone;
  editConflict_ = false;
}

// Writes the buffered fields, one statement for each table concerned. If anything raises, buffer_
// and editMode_ are left alone and the edit stays open.
void RecordsetImpl::update() {
  ensureOpen();
  if (editMode_ == dbEditNone) err::raise(err::UpdateWithoutEdit);
  beforeWrite();
  const size_t keys = tr_->keys.size();
  // Lists the set columns by table. Each has a key of 0 or more, because setValue refuses
  // expressions and reserveCounter serves counters only.
  std::vector<std::vector<int>> assigned(keys);
  for (int i = 0; i < visible_; ++i)
    if (buffer_[static_cast<size_t>(i)]) assigned[static_cast<size_t>(tr_->columns[static_cast<size_t>(i)].key)].push_back(i);

  if (editMode_ == dbEditInProgress) {
    // Another workstation may have changed or deleted the record since Edit read it.
    // Its fields as read are compared with what is stored, under the write lock, and
    // nothing is written over a change the worker has not seen; the lock is held only
    // for the comparison and the write, never while a worker edits.
    Transaction tx{Database(db_)};
    // After a first conflict the cells were refreshed and would now match what is stored, so the
    // flag must carry the refusal on to the next attempt.
    int conflict = editConflict_ ? err::WriteConflict : 0;
    // Only tables about to be written are compared; edit() looked at all of them.
    for (size_t k = 0; k < keys && !conflict; ++k)
      if (!assigned[k].empty()) conflict = storedSince(pos_, k);
    if (conflict) {
      // The edit stays open to be cancelled, as after any failed Update; saving it
      // again fails again. The record shows what is stored now, so that a new Edit
      // starts from it.
      tx.rollback();
      // Update may be tried again on the same row, which must not be counted as deleted twice.
      if (conflict == err::RecordDeleted && !deleted(pos_)) {
        deleted_[static_cast<size_t>(pos_)] = 1;
        ++deletedCount_;
      }
      if (conflict == err::WriteConflict) {
        refresh(pos_);
        editConflict_ = true;
      }
      err::raise(conflict);
    }
    for (size_t k = 0; k < keys; ++k) {
      if (assigned[k].empty()) continue;
      const Cell& key = cell(pos_, visible_ + static_cast<int>(k));
      // An outer join may show no record of this table, and then there is no row to change.
      if (key.type != SQLITE_INTEGER) err::raise(err::ReadOnly);
      // Two set fields give SET "A" = ?1, "B" = ?2 WHERE rowid = ?3, so the rowid is bound after
      // the values.
      QString sql = QStringLiteral("UPDATE ") + quoteName(tr_->keys[k].table) + QStringLiteral(" SET ");
      for (size_t j = 0; j < assigned[k].size(); ++j) {
        if (j) sql += QStringLiteral(", ");
        sql += quoteName(tr_->columns[static_cast<size_t>(assigned[k][j])].baseColumn) + QStringLiteral(" = ?") +
               QString::number(j + 1);
      }
      sql += QStringLiteral(" WHERE rowid = ?") + QString::number(assigned[k].size() + 1);
      runAndRelease(db_->acquire(sql.toUtf8()), [&](sqlite3_stmt* st) {
        for (size_t j = 0; j < assigned[k].size(); ++j)
          DatabaseImpl::bindValue(st, static_cast<int>(j + 1), *buffer_[static_cast<size_t>(assigned[k][j])]);
        sqlite3_bind_int64(st, static_cast<int>(assigned[k].size() + 1), key.i);
      });
    }
    tx.commit();
    // The cells take the values as SQLite stored them, which need not be the form in which they
    // were assigned.
    refresh(pos_);
    lastModified_ = pos_;
  } else {
    // A new record goes into each table whose fields were set (the first table when
    // none was), and joins the end of the recordset.
    std::vector<sqlite3_int64> newKeys(keys, 0);
    std::vector<bool> inserted(keys, false);
    const bool anyAssigned = std::any_of(assigned.begin(), assigned.end(), [](const auto& a) { return !a.empty(); });
    // A record over a join goes into its tables all together or not at all.
    Transaction tx{Database(db_)};
    for (size_t k = 0; k < keys; ++k) {
      // In a join of two tables with fields set only in the second, only the second gets a record.
      if (anyAssigned ? assigned[k].empty() : k != 0) continue;
      QString sql = QStringLiteral("INSERT INTO ") + quoteName(tr_->keys[k].table);
      if (assigned[k].empty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
      } else {
        QString values;
        sql += QStringLiteral(" (");
        for (size_t j = 0; j < assigned[k].size(); ++j) {
          if (j) {
            sql += QStringLiteral(", ");
            values += QStringLiteral(", ");
          }
          sql += quoteName(tr_->columns[static_cast<size_t>(assigned[k][j])].baseColumn);
          values += u'?' + QString::number(j + 1);
        }
        sql += QStringLiteral(") VALUES (") + values + u')';
      }
      runAndRelease(db_->acquire(sql.toUtf8()), [&](sqlite3_stmt* st) {
        for (size_t j = 0; j < assigned[k].size(); ++j)
          DatabaseImpl::bindValue(st, static_cast<int>(j + 1), *buffer_[static_cast<size_t>(assigned[k][j])]);
      });
      // Must be read before the next table's INSERT, which replaces it.
      newKeys[k] = sqlite3_last_insert_rowid(db_->db);
      inserted[k] = true;
    }
    tx.commit();
    // The row is added after the commit, so a failed insert leaves the recordset as it was.
    Cell* row = appendRow();
    for (size_t k = 0; k < keys; ++k) {
      // A table without a new record keeps a NULL key, which makes refresh() pass over it.
      if (!inserted[k]) continue;
      row[visible_ + static_cast<int>(k)].type = SQLITE_INTEGER;
      row[visible_ + static_cast<int>(k)].i = newKeys[k];
    }
    refresh(rows() - 1);
    lastModified_ = rows() - 1;
    ++count_;
    // At the end pos_ has to stay one past the last row: with 3 rows it moves from 3 to 4.
    // Otherwise movePrevious() would step over the new record.
    if (reachedEnd_ && eof_) pos_ = rows();
  }
  buffer_.clear();
  editMode_ = dbEditNone;
}

void RecordsetImpl::remove() {
  requireUpdatable();
  if (editMode_ != dbEditNone) cancelUpdate();
  requireCurrent();
  if (tr_->keys.empty()) err::raise(err::ReadOnly);
  // The record goes from the last table the recordset shows: the detail side of a
  // master-detail join.
  const size_t k = tr_->keys.size() - 1;
  const Cell& key = cell(pos_, visible_ + static_cast<int>(k));
  if (key.type != SQLITE_INTEGER) err::raise(err::ReadOnly);
  beforeWrite();
  const QString sql = QStringLiteral("DELETE FROM ") + quoteName(tr_->keys[k].table) + QStringLiteral(" WHERE rowid = ?1");
  db_->writeWaitingForLock(
      [&] { runAndRelease(db_->acquire(sql.toUtf8()), [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 1, key.i); }); });
  const bool gone = sqlite3_changes(db_->db) > 0;
  // The row is marked even when the stored record had already gone. pos_ stays on it, so reading
  // raises until the caller moves.
  deleted_[static_cast<size_t>(pos_)] = 1;
  ++deletedCount_;
  if (!gone) err::raise(err::RecordDeleted);
}

Bookmark RecordsetImpl::bookmark() const {
  requireCurrent();
  return Bookmark{pos_};
}

// A bookmark is a row number. It is checked before the pending edit is dropped, so a bad one
// leaves that edit open.
void RecordsetImpl::setBookmark(Bookmark b) {
  ensureOpen();
  if (b.row < 0 || b.row >= rows() || deleted(b.row)) err::raise(err::InvalidArgument);
  requireKept(b.row);
  if (editMode_ != dbEditNone) cancelUpdate();
  pos_ = b.row;
  bof_ = eof_ = false;
  reached(pos_);
}

Bookmark RecordsetImpl::lastModified() const {
  ensureOpen();
  // Stays negative until update() has succeeded once.
  if (lastModified_ < 0) err::raise(err::NoCurrentRecord);
  return Bookmark{lastModified_};
}

// Lets SQLite judge the criterion: it is prepared once as a SELECT without a table, and each row's
// cells are bound to it in turn.
void RecordsetImpl::find(Find how, const QString& criteria, const std::vector<vb::Variant>& params) {
  ensureOpen();
  // Every search but Next can reach back to rows that were let go.
  if (how != Find::Next) requireKept(0);
  const jet::CriteriaTranslation ct = jet::translateCriteria(criteria, shape_->names);
  const QByteArray sql = "SELECT " + ct.sql;
  sqlite3_stmt* st = db_->acquire(sql);
  // Gives the statement back on every way out, including the errors raised below.
  struct Release {
    DatabaseImpl* db;
    sqlite3_stmt* st;
    ~Release() { db->release(st); }
  } guard{db_.get(), st};
  for (int i = 0; i < ct.ownParams; ++i) {
    // The message gets the number of values missing: with three `?` and one value it fails at i =
    // 1 and says 2.
    if (static_cast<size_t>(i) >= params.size()) err::raise(err::TooFewParameters, QString::number(ct.ownParams - i));
    DatabaseImpl::bindValue(st, i + 1, params[static_cast<size_t>(i)]);
  }
  auto matches = [&](long long row) {
    for (int f : ct.fields) {
      const Cell& c = cell(row, f);
      // With 2 parameters of its own, a criterion finds field 4 at parameter 7.
      const int p = ct.ownParams + 1 + f;
      switch (c.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(st, p, c.i); break;
        case SQLITE_FLOAT: sqlite3_bind_double(st, p, c.d); break;
        // SQLite need not copy the text, because the bytes stay in their chunk during the step.
        case SQLITE_TEXT: sqlite3_bind_text(st, p, c.text, c.length, SQLITE_STATIC); break;
        case SQLITE_BLOB: sqlite3_bind_blob(st, p, c.text, c.length, SQLITE_STATIC); break;
        default: sqlite3_bind_null(st, p); break;
      }
    }
    const int rc = sqlite3_step(st);
    bool yes = false;
    // A NULL result, as from a comparison with an empty field, is no match.
    if (rc == SQLITE_ROW) yes = sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_double(st, 0) != 0;
    // The statement must be reset before the next row's values can be bound.
    const int code = sqlite3_reset(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->raise(code ? code : rc);
    return yes;
  };
  if (editMode_ != dbEditNone) cancelUpdate();
  long long found = -1;
  if (how == Find::First || how == Find::Next) {
    // Next starts after the current row, or at row 0 from before the first record.
    long long r = how == Find::First ? 0 : (bof_ ? 0 : pos_ + 1);
    for (;; ++r) {
      if (r >= rows() && !fetch()) break;
      if (!deleted(r) && matches(r)) {
        found = r;
        break;
      }
    }
  } else {
    fetchAll();
    long long r = how == Find::Last ? rows() - 1 : (eof_ ? rows() - 1 : pos_ - 1);
    for (; r >= 0; --r)
      if (!deleted(r) && matches(r)) {
        found = r;
        break;
      }
  }
  // Without a match the position and the end flags stay as they were; only noMatch_ tells.
  noMatch_ = found < 0;
  if (found >= 0) {
    pos_ = found;
    bof_ = eof_ = false;
    reached(found);
  }
}

}  // namespace dao
