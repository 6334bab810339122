#pragma once
// What the account documents' builders read of the account window, in one place: the
// window itself (error 424 when it is not loaded), the date texts as the documents
// print them, and the document selected on its documents page.
#include <QString>
#include <cstdint>

#include "Variant.h"
#include "foundation/report_sources/AccountSource.h"

namespace printing {

// The account window; raises 424 when it is not loaded.
const AccountSource& accountWindow();

// A date as the documents print it ("07.03.2025"); "" for none.
QString dateTextOf(const vb::Variant& value);

// The document selected in fgrAct: its id, number, date as listed and who made it; all
// "" when no row is selected.
struct SelectedDocument : AccountDocument {
  // The id as a number; 0 for none.
  std::int32_t idNumber() const;
};
SelectedDocument selectedDocument(const AccountSource& account);

// A builder's body with the container's box titled "frmCont <procedure>".
template <class Body>
void withContainerBox(const char* procedure, Body&& body);

}  // namespace printing

#include "VbError.h"
#include "printing/ReportContainer.h"

template <class Body>
void printing::withContainerBox(const char* procedure, Body&& body) {
  try {
    body();
  } catch (const vb::Error& e) {
    showContainerError(e, QStringLiteral("frmCont ") + QLatin1String(procedure));
  }
}
