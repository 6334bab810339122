/*
 * Forwards the public recordset calls to a RecordsetImpl that it owns, and reads the dates held in
 * a StoredValue. Nearly every call goes through live(), which turns a missing or closed
 * implementation into an ObjectInvalid error, so the forwarding lines need no checks of their own.
 */
#include "Recordset.h"

#include "JetErrors.h"
#include "RecordsetImpl.h"
#include "StoredDate.h"

namespace dao {

// These members are defined here because the header only declares RecordsetImpl, and unique_ptr
// needs the whole type to destroy it.
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

RecordsetImpl& Recordset::live() const {
  if (!impl_) err::raise(err::ObjectInvalid);
  impl_->ensureOpen();
  return *impl_;
}

// Asks without live(), so a closed recordset answers false instead of raising.
bool Recordset::isOpen() const { return impl_ && impl_->isOpen(); }
// Can be called twice: the second call finds no implementation and does nothing.
void Recordset::Close() {
  if (impl_) impl_->close();
  impl_.reset();
}
int Recordset::Type() const { return live().type(); }
bool Recordset::Updatable() const { return live().updatable(); }
bool Recordset::Eof() const { return live().eof(); }
bool Recordset::Bof() const { return live().bof(); }
void Recordset::MoveFirst() { live().moveFirst(); }
void Recordset::MoveNext() { live().moveNext(); }
void Recordset::MovePrevious() { live().movePrevious(); }
void Recordset::MoveLast() { live().moveLast(); }
long long Recordset::RecordCount() const { return live().recordCount(); }
int Recordset::FieldCount() const { return live().fieldCount(); }

Field Recordset::Fields(int index) {
  if (!impl_) err::raise(err::ObjectInvalid);
  impl_->requireIndex(index);
  return Field(impl_.get(), index);
}

// live() raises before the Field is built, so a null pointer does not reach it.
Field Recordset::Fields(const QString& name) { return Field(impl_.get(), live().requireField(name)); }
int Recordset::fieldIndex(const QString& name) const { return live().fieldIndex(name); }
// Any other kind, or a text that does not parse, gives a default vb::Date.
vb::Date StoredValue::date() const {
  if (kind != Date) return vb::Date();
  return parseStoredDate(text, length).value_or(vb::Date());
}

// The kind is tested first, so the text is read only for a Date. "2024-03-05 18:30:00" gives the
// same day as "2024-03-05".
std::optional<long long> StoredValue::day() const {
  StoredDateParts p;
  if (kind != Date || !readStoredDate(text, length, p)) return std::nullopt;
  return vb::daysFromCivil(p.y, p.m, p.d);
}

StoredValue Recordset::storedValue(int index) const { return live().storedValue(index); }
void Recordset::storedRow(std::span<StoredValue> out) const { live().storedRow(out); }
void Recordset::releasePassedRecords() { live().releasePassed(); }

void Recordset::AddNew() { live().addNew(); }
void Recordset::Edit() { live().edit(); }
void Recordset::Update() { live().update(); }
void Recordset::CancelUpdate() { live().cancelUpdate(); }
void Recordset::Delete() { live().remove(); }
int Recordset::EditMode() const { return live().editMode(); }

Bookmark Recordset::GetBookmark() const { return live().bookmark(); }
void Recordset::SetBookmark(Bookmark b) { live().setBookmark(b); }
Bookmark Recordset::LastModified() const { return live().lastModified(); }

void Recordset::FindFirst(const QString& c, const std::vector<vb::Variant>& p) { live().find(RecordsetImpl::Find::First, c, p); }
void Recordset::FindNext(const QString& c, const std::vector<vb::Variant>& p) { live().find(RecordsetImpl::Find::Next, c, p); }
void Recordset::FindLast(const QString& c, const std::vector<vb::Variant>& p) { live().find(RecordsetImpl::Find::Last, c, p); }
void Recordset::FindPrevious(const QString& c, const std::vector<vb::Variant>& p) { live().find(RecordsetImpl::Find::Previous, c, p); }
bool Recordset::NoMatch() const { return live().noMatch(); }

}  // namespace dao
