/*
 * Gives the document builders the loaded account window, its dates as text and its selected
 * document, with "" or 0 where there is nothing to show.
 */
#include "printing/AccountWindowReading.h"

#include "VbDate.h"
#include "VbError.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/DocumentParties.h"

namespace printing {

const AccountSource& accountWindow() {
  const AccountSource* a = source<AccountSource>();
  if (!a) vb::raise(vb::err::ObjectRequired);
  return *a;
}

QString dateTextOf(const vb::Variant& value) {
  // Null and Empty are both caught before toDate is called.
  if (value.isNull() || value.isEmpty()) return QString();
  return value.toDate().toDisplayText();
}

std::int32_t SelectedDocument::idNumber() const { return idOfTag(id).value_or(0); }

SelectedDocument selectedDocument(const AccountSource& account) {
  return {account.fgrActSelected()};
}

}  // namespace printing
