#include "warehouse/windows/WarehouseParts.h"

#include "Form.h"
#include "foundation/Registry.h"
#include "foundation/report_sources/SourceFinder.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "warehouse/BatchChoice.h"
#include "warehouse/clsTovar.h"
#include "warehouse/windows/SeekTovar.h"
#include "warehouse/windows/StockNoteReportSource.h"
#include "warehouse/windows/frmAnalogs.h"
#include "warehouse/windows/frmGoodSpecIn.h"
#include "warehouse/windows/frmHistory.h"
#include "warehouse/windows/frmParty.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "warehouse/windows/frmWHInBill.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"

void RegisterWarehouseParts() {
  vb::Forms::registerForm<frmHistory>();
  vb::Forms::registerForm<frmAnalogs>();
  vb::Forms::registerForm<frmGoodSpecIn>();
  vb::Forms::registerForm<frmWHInput>();
  vb::Forms::registerForm<frmWHOutput>();
  vb::Forms::registerForm<frmWHInBill>();
  vb::Forms::registerForm<frmParty>();
  // A спецификация whose batches are chosen by hand asks the batch choice window for each
  // goods line, listing the line's analogs too; nothing is written until all are chosen.
  setBatchChooser(&frmParty::ChooseForSpec);
  // The goods search that the card, the account and the apparatus card place.
  setGoodsSearchMaker([](QWidget* container, const QString& name) -> GoodsSearchBox* {
    return new SeekTovar(container, name);
  });
  vb::Forms::registerForm<frmSetupGoods>();
  // The stock notes read the receipt, the issue and the transfer windows.
  printing::setSource<printing::ReceiptNoteSource>(&stocknotes::findReceipt);
  printing::setSource<printing::IssueNoteSource>(&stocknotes::findIssue);
  printing::setSource<printing::TransferNoteSource>(&stocknotes::findTransfer);
  // The costing of one TovarsSpec row: (its id, whether prices go in whole tens).
  Jobs::registerJob(QStringLiteral("clsTovar.SpecPrice"), [](const JobArgs& a) {
    return vb::Variant(clsTovar().SpecPrice(a.at(0).toLong(), a.at(1).toBool()));
  });
}
