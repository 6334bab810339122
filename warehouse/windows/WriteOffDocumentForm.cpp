/*
 * Takes goods out of one warehouse line by line, posting a line as soon as its quantity is
 * committed. A row gets its good from the group and goods lists or from the search control;
 * SetWorkTxt then checks the typed quantity and passes it to writeNewLine or, for a line already
 * written, to changeLine. Both hand a WriteOffRequest to WriteOffLog, which turns the posted
 * records into grid rows, and storeTotal follows with the document's sum. A new line travels
 * through the shared WriteOffParams, which has to be filled before the posting starts. The
 * header's boxes are stored separately, when the window closes.
 */
#include "warehouse/windows/WriteOffDocumentForm.h"

#include <cmath>

#include "Dialogs.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"
#include "warehouse/StockDocumentLists.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsTovar.h"
#include "warehouse/windows/WriteOffLog.h"
#include "warehouse/windows/frmParty.h"

namespace {

QString text(double v) { return vb::Variant(v).toString(); }

// Rounds a width to a whole number, a half going to the even neighbour: 2.5 gives 2 and 3.5 gives
// 4.
int r(double v) { return static_cast<int>(vb::roundHalfEven(v)); }

}  // namespace

WriteOffDocumentForm::WriteOffDocumentForm(const QString& name, const QString& caption, const Columns& cols, std::int16_t type,
                                           std::int16_t manualSetting)
    : StockDocumentForm(name, caption), cols_(cols), type_(type), manualSetting_(manualSetting) {
  // The quantity commit writes the ledger; the grid's other editors are the pattern's.
  bindEditor([this] { SetWorkTxt(0); });
  // These handlers put this class's period check, batch toggle and search in front of what the
  // base form does, so a new entry point to editing belongs here too.
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
  mnuEdit->Click = [this] { mnuEdit_Click(); };
  mnuParty->Click = [this] { toggleManualChoice(manualSetting_); };
  stWork->Find = [this] { stWork_FIND(); };
}

// ---------------------------------------------------------------------------------------
// The pattern's hooks.

GridEditorForm::CellEditor WriteOffDocumentForm::editorFor(int, int col) const {
  const int row = fgrWork->Row();
  // A good already written cannot be changed: only while the quantity is empty.
  const bool open = row >= 1 && row < fgrWork->Rows() && fgrWork->TextMatrix(row, cols_.qty).isEmpty();
  if (col == cols_.group && open) return CellEditor::choice(QStringLiteral("Groupe"), cols_.groupId);
  if (col == cols_.name && open) return CellEditor::choice(QStringLiteral("Goods"), cols_.item);
  // The quantity stays editable on a written line as well, because changeLine can post the
  // difference; the group and the good cannot be swapped that way.
  if (col == cols_.qty) return CellEditor::text(2);
  return CellEditor::none();
}

GridEditorForm::ListSource WriteOffDocumentForm::listSource(const QString& listName) const {
  // Any list name other than "Groupe" falls through to the goods list, which depends on the group
  // id already being in the current row.
  if (listName == QLatin1String("Groupe")) return groupList(warehouse::stocklists::groupsInStock(sourceWH()), cols_.group);
  const int row = fgrWork->Row();
  // The name and what the warehouse holds of it; the unit comes hidden, for the line.
  ListSource goods{true, warehouse::stocklists::goodsInStock(static_cast<std::int32_t>(cellNumber(row, cols_.groupId)), sourceWH())};
  // Four widths for four query columns: the first and the last are hidden with 0, the name takes
  // three quarters and the stock one quarter. The hidden last one, index 3, is the unit that
  // listChosen reads back, so the query's column order and that index must change together.
  goods.widths = {0, 0.75, 0.25, 0};
  return goods;
}

void WriteOffDocumentForm::listChosen(int, int row, int col, std::int32_t code, const QString& chosenText) {
  if (col == cols_.group) {
    fgrWork->setTextMatrix(row, cols_.groupId, QString::number(code));
    fgrWork->setTextMatrix(row, cols_.group, chosenText);
    groupChosen(code, chosenText);
  } else if (col == cols_.name) {
    fgrWork->setTextMatrix(row, cols_.item, QString::number(code));
    fgrWork->setTextMatrix(row, cols_.name, chosenText);
    // Read at once, while the combo still stands on the chosen record. A good without a unit gets
    // an empty cell.
    const vb::Variant unit = cbmWork->core()->Rezalt(3);
    fgrWork->setTextMatrix(row, cols_.unit, unit.isNull() || unit.isEmpty() ? QString() : unit.toString());
  }
}

bool WriteOffDocumentForm::mayStartNewRow(int) {
  if (!mayStartLine()) return false;
  if (!periodAllows(true)) return false;
  // The search has already supplied a good, so there is no group to choose and the stock query
  // below is not needed.
  if (fromSearch_) return true;
  // A warehouse without stock has no group to offer.
  dao::Recordset groups = MainDb.OpenRecordset(warehouse::stocklists::groupsInStock(sourceWH()), dao::dbOpenSnapshot);
  if (groups.Eof()) {
    vb::MsgBox(QStringLiteral("На складе ") + sourceWHName() + QStringLiteral(" нет товаров!"), vb::vbInformation,
               vb::appTitle());
    return false;
  }
  return true;
}

std::vector<int> WriteOffDocumentForm::newRowCells(int) const {
  // putSearchedGood fills the row in this case, so no cells are walked through one after another.
  if (fromSearch_) return {};
  return {cols_.group, cols_.name, cols_.qty};
}

void WriteOffDocumentForm::preparePopup(int, bool rowHasId) {
  const int row = fgrWork->Row();
  const bool dataRow = row >= 1 && row < fgrWork->Rows();
  mnuEdit->setEnabled(dataRow);
  mnuWH->setVisible(rowHasId);
  // The stock is asked from the ledger whenever the popup opens on a stored line, so the figure
  // takes in lines posted since the grid was loaded.
  if (rowHasId)
    mnuWH->setCaption(QStringLiteral("На складе: ") +
                      text(warehouse::ledger::stock(static_cast<std::int32_t>(cellNumber(row, cols_.item)), sourceWH())));
  mnuParty->setChecked(manualChoice(manualSetting_));
}

void WriteOffDocumentForm::columnWidths(int) {
  // The visible widths add up to three of these thirds. With a grid 9000 wide w is 3000: 375 for
  // the column left of the group id, 1875 for the group, 3750 for the name and 750 for each of the
  // last four, 9000 in all.
  const double w = fgrWork->Width() / 3.0;
  // Everything is hidden first, so the id columns need no mention below. A grid that does not yet
  // reach the sum column stops after this step, before a column it lacks is addressed.
  for (int c = 0; c < fgrWork->Cols(); ++c) fgrWork->setColWidth(c, 0);
  if (fgrWork->Cols() <= cols_.sum) return;
  fgrWork->setColWidth(cols_.groupId - 1, r(w / 8));
  fgrWork->setColWidth(cols_.group, r(w / 2 + w / 8));
  fgrWork->setColWidth(cols_.name, r(w + w / 4));
  for (int c : {cols_.unit, cols_.qty, cols_.price, cols_.sum}) fgrWork->setColWidth(c, r(w / 4));
}

// ---------------------------------------------------------------------------------------
// Lines.

void WriteOffDocumentForm::fgrWork_DblClick() {
  if (fgrWork->Row() == 0 || readOnly_) return;
  if (!periodAllows(true)) return;
  GridEditorForm::fgrWork_DblClick();
}

void WriteOffDocumentForm::mnuEdit_Click() {
  // The column is set first and the double click's own path is then taken, so the menu passes the
  // same header row, read-only and period checks.
  EditCell.Col = static_cast<std::int16_t>(cols_.qty);
  fgrWork_DblClick();
}

WriteOffRequest WriteOffDocumentForm::request(int row, double qty) const {
  WriteOffRequest q;
  q.Id_main = docId();
  q.Id_Tovar = static_cast<std::int32_t>(cellNumber(row, cols_.item));
  q.QTY = qty;
  q.Type = type_;
  // The log starts in the row being edited: a new line fills that row itself, while for a row that
  // already holds an id WriteOffLog opens another one.
  q.LogRow = row;
  q.Text1 = fgrWork->TextMatrix(row, cols_.group);
  q.Text2 = fgrWork->TextMatrix(row, cols_.unit);
  // Comes last, so the document's own fields are added to a request that already knows its good,
  // quantity and type, and may override them.
  fillRequest(q);
  return q;
}

bool WriteOffDocumentForm::writeNewLine(int row, double qty) {
  // Must come before either route: neither the FIFO call nor the batch window is handed the
  // request, and the log below reads the posted records from this same object.
  WriteOffParams = request(row, qty);
  if (!manualChoice(manualSetting_)) {
    // While the window is closing the editor is left alone until the outcome is known, since a
    // refusal has to leave the typed quantity visible.
    if (!closingCommit()) hideEditor();
    // Oldest batch first; a transfer in then levels the target's prices where the centre
    // keeps one price per warehouse.
    clsTovar good;
    if (!good.СписатьFIFOWH(true, sourceWH())) {
      // Refused as the window closes, the line keeps the quantity typed and the window
      // stays with it.
      if (closingCommit()) return false;
      // A refusal ends add mode, so no further empty line is opened after it.
      if (chNew->Value() == vb::vbChecked) chNew->setValue(vb::vbUnchecked);
      return false;
    }
  } else {
    // The whole stock of the good is checked before any batch is offered. Asking for exactly what
    // is there passes: 5 out of 5 goes on, 6 out of 5 is refused.
    const double stock = warehouse::ledger::stock(WriteOffParams.Id_Tovar, sourceWH());
    if (qty > stock) {
      // The editor stays open on the line: a smaller quantity may be typed.
      vb::MsgBox(QStringLiteral("На складе товара: ") + text(stock), vb::vbInformation, fgrWork->TextMatrix(row, cols_.name));
      return false;
    }
    hideEditor();
    frmParty::ChooseAndWait(QString::number(type_), sourceWH(), sourceWHName(), fgrWork->TextMatrix(row, cols_.name), qty);
  }
  hideEditor();
  // The rows are logged before lineWritten runs, so the document's follow-up finds the grid
  // already showing the new line. WriteOffLog also moves LogRow on, so that field no longer names
  // the row typed.
  WriteOffLog(fgrWork, WriteOffParams);
  lineWritten(WriteOffParams);
  return true;
}

void WriteOffDocumentForm::changeLine(int row, double oldQty, double newQty) {
  const QString name = fgrWork->TextMatrix(row, cols_.name);
  // Only the difference has to be in stock, as the old quantity has left it already. Going from 4
  // to 7 needs 3, so a stock of 2 is refused and a stock of 3 is enough. Rounding to 5 decimals
  // removes binary noise: 0.3 - 0.1 comes out just under 0.2 and is brought back to 0.2. A
  // decrease skips the check.
  const double increase = rounding::halfEven(newQty - oldQty, 5);
  if (increase > 0) {
    const double stock = warehouse::ledger::stock(static_cast<std::int32_t>(cellNumber(row, cols_.item)), sourceWH());
    if (stock < increase) {
      hideEditor();
      vb::MsgBox(QStringLiteral(" Товар ") + name + QStringLiteral(" -  на складе: ") + text(stock) + QStringLiteral(" нужно: ") +
                     text(increase),
                 vb::vbCritical, vb::appTitle());
      return;
    }
  }
  const QString question = QStringLiteral("Подтверждаете смену количества товара '") + name + QStringLiteral("'") +
                           QStringLiteral(" c ") + text(oldQty) + QStringLiteral(" на ") + text(newQty) + QStringLiteral("?");
  // "No" is the default button. Declining needs no undo, because the grid still holds the old
  // quantity; the typed one is only in the editor.
  if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) {
    hideEditor();
    return;
  }
  // Starts with quantity 0 and serves to collect what other batches had to give; the wanted
  // quantity is passed on its own.
  WriteOffRequest more = request(row, 0);
  const warehouse::stockdocs::QuantityChange change = warehouse::stockdocs::changeLineQuantity(rowId(0, row), newQty, more, sourceWH(), oldQty);
  hideEditor();
  // Nothing was posted, so the row is left as it was. A message appears only when the change
  // carries a refusal.
  if (!change.done) {
    if (change.refusal().refused()) change.refusal().show();
    return;
  }
  // Shows what the line itself now holds, which may be less than was typed. If 4 is raised to 10
  // and the line's batch has only 3 more, this row shows 7 and the other 3 arrive as further rows.
  fgrWork->setTextMatrix(row, cols_.qty, text(change.value));
  fgrWork->setTextMatrix(row, cols_.sum, text(RoundVal(vb::Variant(change.value * cellNumber(row, cols_.price)), 5).toDouble()));
  // What the line's own batch could not give came from the next batches, as lines of
  // their own.
  WriteOffLog(fgrWork, more);
  // With no further batches used, the document has no new line to follow up and there are no newly
  // transferred prices to level.
  if (more.Written.empty()) return;
  lineWritten(more);
  clsTovar good;
  // The object has to be set to the good before its prices are levelled.
  good.setInit(more.Id_Tovar);
  good.levelTransferredPrices(more);
}

void WriteOffDocumentForm::SetWorkTxt(int index) {
  try {
    const int row = EditCell.Row;
    // The row may be gone by the time the editor commits, so the position is checked before a cell
    // is read.
    if (row < 1 || row >= fgrWork->Rows()) return hideEditor();
    // A refused quantity goes with its message; as the window closes it stays in its
    // box, and the window with it.
    const auto refuse = [this](const QString& message) {
      if (!closingCommit()) hideEditor();
      vb::MsgBox(message, vb::vbExclamation, vb::appTitle());
    };
    double typed = 0;
    // Text that parses to infinity or to no number is refused together with plain non-numbers,
    // since the comparisons below would not hold for it.
    if (!vb::parseNumber(txtWork[index]->Text(), typed) || !std::isfinite(typed))
      return refuse(QStringLiteral("Количество должно быть цифровым!"));
    if (typed <= 0) return refuse(QStringLiteral("Количество должно быть положительным!"));
    if (const QString beyond = bounds::quantityRefusal(typed); !beyond.isEmpty()) return refuse(beyond);
    // Both quantities are brought to 5 decimals before they are compared, so a difference beyond
    // the fifth decimal does not count as a change and posts nothing.
    const double oldQty = rounding::halfEven(cellNumber(row, cols_.qty), 5);
    const double newQty = rounding::halfEven(typed, 5);
    const bool adding = chNew->Value() == vb::vbChecked;
    // A line is new only when its quantity is still zero and add mode is on. A row with a quantity
    // goes to changeLine even in add mode, and retyping the same quantity just closes the editor.
    if (oldQty == 0 && adding) {
      if (!writeNewLine(row, newQty)) return;
      storeTotal();
      linesDirty_ = true;
      // Read again after the write, since writing the line may have switched add mode off.
      if (chNew->Value() == vb::vbChecked) {
        // A good from the search makes a single line: add mode ends and the focus returns to the
        // search for the next good. Otherwise the next line opens, except while the window is
        // closing, when an empty line would be left behind.
        if (fromSearch_) {
          fromSearch_ = false;
          chNew->setValue(vb::vbUnchecked);
          stWork->SetFocus();
        } else if (!closingCommit()) {
          nextLine();
        }
      }
    } else if (oldQty != newQty) {
      changeLine(row, oldQty, newQty);
      storeTotal();
      linesDirty_ = true;
    }
    hideEditor();
    SetLockWH();
    // In add mode the focus is left where the next line has put it.
    if (chNew->Value() != vb::vbChecked) fgrWork->SetFocus();
  } catch (const vb::Error& e) {
    hideEditor();
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
    // A line changed on another workstation meanwhile: the lines are shown as stored.
    if (reloadIfStale(0, e)) SetSum();
  }
}

void WriteOffDocumentForm::nextLine() {
  // Add mode goes on: the toggle is pressed again for the next line.
  InitAdds();
  // Switching off first makes the second assignment a real change of value.
  chNew->setValue(vb::vbUnchecked);
  chNew->setValue(vb::vbChecked);
}

int WriteOffDocumentForm::putSearchedGood(int row) {
  fgrWork->setTextMatrix(row, cols_.groupId, QString::number(stWork->CodeGrp()));
  fgrWork->setTextMatrix(row, cols_.group, stWork->NameGrp());
  fgrWork->setTextMatrix(row, cols_.item, QString::number(stWork->CodeTovar()));
  fgrWork->setTextMatrix(row, cols_.name, stWork->NameTovar());
  fgrWork->setTextMatrix(row, cols_.unit, stWork->NameUnit());
  // The quantity is the one cell the search cannot supply, so editing goes on there.
  return cols_.qty;
}

void WriteOffDocumentForm::SetSum() {
  double sum = 0;
  for (int row = 1; row < fgrWork->Rows(); ++row) {
    const QString qty = fgrWork->TextMatrix(row, cols_.qty);
    const QString price = fgrWork->TextMatrix(row, cols_.price);
    double q = 0, p = 0;
    // A row is recalculated only when both cells are numbers; otherwise the sum it shows is kept
    // and still counted. Example: 3 × 0.333333 is 0.999999, which becomes 1 at 5 decimals. The
    // total adds these rounded sums, so it agrees with the rows on screen.
    if (vb::parseNumber(qty, q) && vb::parseNumber(price, p)) {
      const QString lineSum = text(rounding::halfEven(q * p, 5));
      if (fgrWork->TextMatrix(row, cols_.sum) != lineSum) fgrWork->setTextMatrix(row, cols_.sum, lineSum);
    }
    sum += cellNumber(row, cols_.sum);
  }
  const QString total = fgrWork->Rows() < 2 ? QStringLiteral("0") : text(rounding::halfEven(sum, 5));
  // The header is marked as edited only when the total really differs, so recalculating an
  // unchanged document does not cause it to be stored.
  if (txtSum->Text() != total) {
    txtSum->setText(total);
    headerDirty_ = true;
  }
}

void WriteOffDocumentForm::storeTotal() {
  SetSum();
  // The lines are in the ledger already: their total goes with them, not with "Ok".
  if (docId() != 0) warehouse::stockdocs::storeDocumentSum(type_, docId());
}

// With nothing edited this succeeds without storing. Otherwise the result is that of
// LoadFromFormTable, and false keeps the window open.
bool WriteOffDocumentForm::storeEdits() { return (!headerDirty_ && !unsavedBesidesGrid()) || LoadFromFormTable(); }

// Joins the date and the text of txtRem into one string, so an edit to either one gives a
// different state.
QString WriteOffDocumentForm::headerState() const { return vb::Variant(docDate()).toString() + u'|' + txtRem->Text(); }

void WriteOffDocumentForm::cmbOk_Click() {
  try {
    // A header that could not be stored keeps the window open with what was typed.
    if (!storeBeforeClosing()) return;
    // Reached only after storing has succeeded; an error thrown on the way also leaves the window
    // open.
    Unload();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}
