#pragma once
// Which printed form "Печать" of the account window asks for: by the installation's
// country, the workstation's layout settings, the document's type, the paper size of a
// Ukrainian invoice and, for a Ukrainian document with VAT, the worker's choice between
// the document and the tax invoice. A choice that names no form asks for nothing (the
// container would otherwise show whatever the previous report left).
#include <QString>
#include <cstdint>

namespace accounts::accountprint {

enum class Output {
  Nothing,         // no form: nothing is requested
  Report,          // the print container with code and params
  ExcelInvoice,    // the account into the Excel invoice blank
  ExcelAct,        // the document into the Excel act blank
  ExcelTaxInvoice, // the document into the Excel tax-invoice blank
  AskTaxMenu,      // ask "Печать документа" / "Печать налоговой" first
};

struct Request {
  Output output = Output::Nothing;
  std::int16_t code = 0;
  std::int16_t param = 0;
  std::int32_t param2 = 0;
};

// The account itself (the positions page). country: shared setting 37; invoiceLayout:
// local setting 48; a5: the Ukrainian paper choice.
Request forAccount(int country, const QString& invoiceLayout, bool hasClient, bool contract, bool a5);

// The current document (the documents page). actLayout: local setting 96; docType 6 an
// act, 7 a waybill, 17 a cash memo; taxChoice: for a Ukrainian document with VAT, 0 while
// the menu has not been answered (or was closed), 1 the document, 2 the tax invoice.
Request forDocument(int country, const QString& actLayout, int docType, double vatRate, int taxChoice,
                    std::int32_t docId);

}  // namespace accounts::accountprint
