/*
 * Pure decisions without state: the caller reads the settings and passes them in, and each
 * function answers with a Request that the caller carries out. Country is tested before the
 * layout, so a layout setting counts only outside countries 2 and 3.
 */
#include "accounts/AccountPrinting.h"

namespace accounts::accountprint {

namespace {
Request report(std::int16_t code, std::int16_t param = 0, std::int32_t param2 = 0) {
  return {Output::Report, code, param, param2};
}
}  // namespace

Request forAccount(int country, const QString& invoiceLayout, bool hasClient, bool contract, bool a5) {
  if (country == 2) return hasClient ? report(contract ? 38 : 29) : Request{};
  if (country == 3) return report(39, a5 ? 1 : 0);
  if (invoiceLayout == u"1") return report(24);
  if (invoiceLayout == u"2") return report(52);
  if (invoiceLayout == u"3") return {Output::ExcelInvoice};
  return {};
}

Request forDocument(int country, const QString& actLayout, int docType, double vatRate, int taxChoice,
                    std::int32_t docId) {
  std::int16_t code = 0;
  if (country == 2) {
    code = 30;
  } else if (country == 3) {
    // With VAT the choice is settled before the document's type is looked at. Type 7 at rate 20
    // first returns AskTaxMenu; answered with 1, it goes on to code 37 below.
    if (vatRate > 0) {
      if (taxChoice == 0) return {Output::AskTaxMenu};
      if (taxChoice == 2) return {Output::ExcelTaxInvoice};
    }
    code = 25;
  } else if (actLayout == u"1") {
    code = 48;
  } else if (actLayout == u"2") {
    // Other types leave the code at 0: type 17 still gets its form below, the rest print nothing.
    if (docType == 6) return {Output::ExcelAct};
  } else {
    code = 25;
  }
  // Waybills and cash memos have one form each, whatever the layout settings say.
  if (docType == 7) return report(37, 7, docId);
  if (docType == 17) return report(49, 17, docId);
  if (code == 0) return {};
  return report(code, 6, docId);
}

}  // namespace accounts::accountprint
