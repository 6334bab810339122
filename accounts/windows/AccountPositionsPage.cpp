// The positions page of the account window: loading and writing the positions, adding
// and deleting one, and a document made from them.
#include "accounts/windows/AccountPositionsPage.h"

#include <cstdlib>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "foundation/Globals.h"
#include "foundation/ui/GoodsSearchBox.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"

using accounts::accountcard::numberText;

namespace {
using enum frmAccount::Col;
}  // namespace

AccountPositionsPage::AccountPositionsPage(frmAccount& card) : PositionRowsPage(card, frmAccount::kPositions) {
  makeGoodsSearch();
}

void AccountPositionsPage::load() {
  positionsColumns();
  dao::Recordset rs = MainDb.OpenRecordset(accounts::accountcard::positionsQuery(), dao::dbOpenSnapshot, 0,
                                           {vb::Variant(card().accountId())});
  RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, read_.reading());
  fitPositionFigures();
  card().SetSum();
}

void AccountPositionsPage::save() {
  accounts::accountsaving::Edits edits;
  std::vector<accounts::accountcard::Position>& rows = edits.positions;
  for (int r : editedRows()) {
    rows.push_back(positionOf(r));
    rows.back().asRead = read_.of(rows.back().id);
  }
  // The header's move or date refused: nothing written, the rows keep their edits.
  if (!card().writeAccount(edits)) refuseSaving();
  for (const accounts::accountcard::Position& p : rows) read_.reread(p.id);
}

void AccountPositionsPage::columnWidths() {
  positionsColumns();
  for (int c = 0; c < static_cast<int>(GridCols.size()) && c < grid()->Cols(); ++c)
    grid()->setColWidth(c, GridCols[static_cast<std::size_t>(c)].Width);
  fitPositionFigures();
}

void AccountPositionsPage::layout(int left, int top, int width, int /*bottom*/) {
  if (!stWork) return;
  vb::Control* search = stWork->box();
  search->setLeft(left);
  search->setTop(top);
  search->setWidth(std::abs(width - search->Left() - 20));
}

void AccountPositionsPage::showControls(bool shown) {
  if (!stWork) return;
  stWork->box()->setVisible(shown);
  // The goods search lies over the header; its list, when open, over the grid.
  if (shown) stWork->box()->ZOrder(0);
}

void AccountPositionsPage::afterCommit(int, int col) {
  // A group chosen outside the adding mode leads on to the name.
  if (col == cGroup) {
    EditCell.Col = cItem;
    card().fgrWork_DblClick();
  }
}

std::vector<int> AccountPositionsPage::newRowCells() const {
  if (pickStarting_) return {};
  return PositionRowsPage::newRowCells();
}

void AccountPositionsPage::insertRow(int row) {
  zeroNumbers(row);
  const std::int32_t id = accounts::accountcard::insertPosition(card().accountId(), positionOf(row));
  grid()->setTextMatrix(row, cId, QString::number(id));
  read_.reread(id);
  // A good from the goods search is one row: the adding ends with it.
  if (singlePick_) {
    singlePick_ = false;
    card().tickNew(false);
  }
  card().SetControls();
}

void AccountPositionsPage::sumUp() { card().SetSum(); }

void AccountPositionsPage::deleteRow(int row) {
  if (!periodOpen(true)) return;
  frmAccount& f = card();
  if (f.accountId() < 1 || grid()->Rows() < 2 || row < 1) return;
  f.InitAdds();
  if (cell(row, cQtyOut) > 0) {
    vb::MsgBox(QStringLiteral("Позция присутсвует в расходных документах!"), vb::vbInformation, vb::appTitle());
    return;
  }
  const std::int32_t id = rowId(row);
  if (id == 0) return;
  if (!confirmDeletion()) return;
  const double total = columnTotal(grid(), cSum, row);
  if (!accounts::accountcard::deletePosition(id, f.accountId())) {
    vb::MsgBox(QStringLiteral("Позция присутсвует в расходных документах!"), vb::vbInformation, vb::appTitle());
    return;
  }
  RemoveRow(grid());
  {
    const frmAccount::Quiet quiet(f);
    f.showPositionsTotal(total);
  }
  f.SetSum();
  f.SetControls();
}

void AccountPositionsPage::documentCommand() {
  frmAccount& f = card();
  try {
    mnuActSelect_Click();
    std::vector<accounts::accountdocs::Taken> taken;
    for (int r = 1; r < grid()->Rows(); ++r)
      if (cell(r, cToIssue) > 0 && rowId(r) > 0) taken.push_back({positionOf(r), cell(r, cToIssue)});
    if (taken.empty()) {
      vb::MsgBox(QStringLiteral("Выберите позиции для расходного документа!"), vb::vbInformation, vb::appTitle());
      return;
    }
    // The positions as the worker left them are what the document takes.
    if (!f.SaveChanges(frmAccount::kPositions)) return;
    const accounts::accountdocs::Created created = accounts::accountdocs::createDocument(f.accountId(), taken);
    ShowMessages(created.messages);
    if (!created.done) {
      // Refused for what another workstation took meanwhile: the positions as they are now.
      if (created.refusal().refused()) reload(frmAccount::kPositions);
      return;
    }
    f.showTab(frmAccount::kDocuments);
    AccountPage& documents = f.page(frmAccount::kDocuments);
    documents.showRow(created.value);
    documents.sumUp();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("СоздатьАкт")));
  }
}
