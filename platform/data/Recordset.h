#pragma once
// DAO's Recordset over a Jet SQL query.
//
// A snapshot (dbOpenSnapshot) steps its statement lazily as the caller moves on and
// keeps the rows it has read, so MovePrevious and MoveFirst work; it lets the
// statement go as soon as the last row is read. A dynaset (dbOpenDynaset) reads its
// rows and their keys when it opens and holds no statement afterwards, so a record
// class may keep one open without blocking other workstations. Edit compares the
// current record with what is stored: changed since the recordset read it (by another
// workstation, or by an action query of this one), it raises 3197 and shows the stored
// record, so that a second Edit starts from it; deleted, 3167. Update checks again under
// the write lock. A dynaset over a join edits the rows of the tables whose columns it
// shows.
//
// A Recordset closes itself when it goes out of scope.
#include <QString>
#include <span>
#include <memory>
#include <optional>

#include "DaoConstants.h"
#include "Field.h"
#include "Variant.h"
#include "VbDate.h"
#include "VbError.h"

namespace dao {

class RecordsetImpl;

// A field of the current record as it is stored, for a grid filler that writes
// thousands of cells and needs no Variant for most of them (see Recordset::storedValue).
struct StoredValue {
  enum Kind { Null, Text, Whole, Date, Other };
  Kind kind = Other;
  // Text: UTF-8, not ended by a zero; Date: its stored text ("YYYY-MM-DD[ HH:MM:SS]");
  // valid while the recordset is open.
  const char* text = nullptr;
  int length = 0;
  long long whole = 0;  // Whole: a number whose text is its decimal digits
  // Date: the date its text holds, which is its Value (worked out on asking: a filler
  // shows most dates from their text alone).
  vb::Date date() const;
  // The day a Date's text holds (the serial of the date without its time), read from its
  // digits alone; none for any other kind.
  std::optional<long long> day() const;
};

// A position in a recordset (DAO's Bookmark), valid for that recordset only.
struct Bookmark {
  long long row = -1;
  friend bool operator==(Bookmark, Bookmark) = default;
};

class Recordset {
 public:
  Recordset();  // closed
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  bool isOpen() const;
  void Close();
  int Type() const;
  bool Updatable() const;

  bool Eof() const;
  bool Bof() const;
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  // The records reached so far; all of them once MoveLast (or MoveNext to the end) ran.
  long long RecordCount() const;

  int FieldCount() const;
  Field Fields(int index);
  // Names compare without regard to case, Cyrillic included; 3265 for an unknown name.
  Field Fields(const QString& name);
  Field operator()(int index) { return Fields(index); }
  Field operator()(const QString& name) { return Fields(name); }
  Field operator()(const char* name) { return Fields(QString::fromUtf8(name)); }
  // -1 when there is no such field.
  int fieldIndex(const QString& name) const;
  // The current record's field as stored: Null; a Text whose Value is that very text; a
  // Whole number whose Value shows as its digits; a Date whose Value is that date; or
  // Other (money, fractions, flags) for the caller to read through Fields(index).Value().
  StoredValue storedValue(int index) const;
  // The first out.size() fields of the current record at once, as storedValue gives each
  // (a grid filler reads a whole row; fields past the last come out Other).
  void storedRow(std::span<StoredValue> out) const;
  // From now on the recordset only moves on: the records before the current one are let
  // go, so that a grid filled from a large recordset does not hold every row twice.
  // Moving back to one of them afterwards fails with 3251.
  void releasePassedRecords();

  void AddNew();
  void Edit();
  void Update();
  void CancelUpdate();
  void Delete();
  int EditMode() const;

  Bookmark GetBookmark() const;
  void SetBookmark(Bookmark b);
  // The record last added or changed by Update.
  Bookmark LastModified() const;

  // Jet criteria text over this recordset's fields ("Name = 'Иванов'", "[Id] = ?").
  void FindFirst(const QString& criteria, const std::vector<vb::Variant>& params = {});
  void FindNext(const QString& criteria, const std::vector<vb::Variant>& params = {});
  void FindLast(const QString& criteria, const std::vector<vb::Variant>& params = {});
  void FindPrevious(const QString& criteria, const std::vector<vb::Variant>& params = {});
  bool NoMatch() const;

  // Internal.
  explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
  RecordsetImpl* impl() const { return impl_.get(); }

 private:
  RecordsetImpl& live() const;
  std::unique_ptr<RecordsetImpl> impl_;
};

}  // namespace dao
