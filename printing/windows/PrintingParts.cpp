#include "printing/windows/PrintingParts.h"

#include "printing/AccountDocumentBuilders.h"
#include "printing/RegionalDocuments.h"
#include "printing/windows/frmCont.h"

void RegisterPrintingParts() {
  frmCont::Register();
  printing::RegisterAccountDocumentBuilders();
  // The Belarusian and Ukrainian invoices, the acts with requisites and the cash memo.
  RegisterRegionalDocuments();
}
