#include "warehouse/windows/frmWHInput.h"

#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Menu.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkText.h"
#include "foundation/clsUser.h"
#include "warehouse/StockDocumentLists.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsParty.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"

namespace {
int r(double v) { return static_cast<int>(vb::roundHalfEven(v)); }
QString text(double v) { return vb::Variant(v).toString(); }
}  // namespace

frmWHInput::frmWHInput() : StockDocumentForm(QString::fromLatin1(FormName), QStringLiteral("Поставка комплектующих")) {
  setWidth(11295);
  setHeight(6060);
  QWidget* c = client();
  label(QStringLiteral("Принял"), 3500, 100, 700);
  cbmWorkers = new myComboBox(c, QStringLiteral("cbmWorkers"));
  cbmWorkers->Move(4220, 60, 2800, 315);
  label(QStringLiteral("Склад"), 7100, 100, 600);
  cbmWH = new myComboBox(c, QStringLiteral("cbmWH"));
  cbmWH->Move(7720, 60, 2800, 315);
  // The worker only shows who receives. The warehouse starts as the worker's own and
  // can be chosen from the list while the receipt has no batch.
  for (myComboBox* combo : {cbmWorkers, cbmWH}) {
    combo->setLocked(true);
    combo->setButtonVisible(false);
    combo->setButtonClearListVisible(false);
    combo->Find = [combo] { combo->FlexClose(); };
    combo->NoFind = [combo] { combo->FlexClose(); };
    combo->GotFocus = [combo] { combo->ZOrder(0); };
  }
  cbmWH->Find = [this] {
    cbmWH->FlexClose();
    warehouseChosen(warehouse::stockdocs::HeaderKind::Receipt, cbmWH, [this] { LoadToFormTable(); });
  };
  cbmWH->LostFocus = [this] { cbmWH->FlexClose(); };
  // The receipt's popup has only "Добавить" and "Удалить".
  for (vb::Menu* m : {mnuEdit, mnuWH, mnuBreak, mnuParty}) m->setVisible(false);

  bindEditor([this] { SetWorkTxt(0); });
  fgrWork->DblClick = [this] {
    if (fgrWork->Row() == 0 || readOnly_ || !periodAllows(true)) return;
    GridEditorForm::fgrWork_DblClick();
    if (txtWork[0]->Visible()) linesDirty_ = true;
  };
  cbmWork->core()->NotInList = [this] { cbmWork_NotInList(); };
  stWork->Find = [this] { stWork_FIND(); };
  cmbDoc[kOk]->Click = [this] { cmbOk_Click(); };
  auto headerChanged = [this] {
    headerDirty_ = true;
    if (docId() == 0 && cbmWorkers->Code() != 0) AddNewWHInputT();
  };
  txtRem->Change = headerChanged;
  dtDate->Change = headerChanged;
  txtSum->Change = [this] { headerDirty_ = true; };
}

void frmWHInput::Form_Load() {
  try {
    LoadToFormTable();
    readHeader();
    GridEditorForm::Form_Load();
    cbmWorkers->setLocked(true);
    if (!periodAllows(false)) {
      applyReadOnly();
    } else {
      cbmWH->setDataBase(MainDb);
      // A database brings the combo's defaults back: the clear button is put away again.
      cbmWH->setButtonClearListVisible(false);
      cbmWH->SetWidth({vb::Variant(0), vb::Variant(1)});
      cbmWH->pstSQL(warehouse::stocklists::warehouses());
    }
    SetLockWH();
    belarus_ = ReadParTotal(37, vb::Variant(1)).trimmed() == QLatin1String("2");
    headerDirty_ = false;
    linesDirty_ = false;
    headerStored();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmWHInput::LoadToFormTable() {
  if (CurrentWHInput == 0) return clearHeader();
  loadHeader(QStringLiteral("SELECT WHInputT.Id, WHInputT.Sum, WHInputT.[Date], Workers.Id, Workers.Name, WH.Id, WH.Name, "
                            "WHInputT.Remark FROM (WHInputT LEFT JOIN Workers ON WHInputT.Id_Worker = Workers.Id) LEFT JOIN "
                            "WH ON WHInputT.WH = WH.Id WHERE WHInputT.Id = ?"),
             CurrentWHInput, cbmWorkers, cbmWH);
}

void frmWHInput::columnWidths(int) {
  const double w = fgrWork->Width() / 3.0;
  const int widths[] = {0, r(w / 8), 0, r(w / 2 - w / 8), 0, r(w - w / 8), r(w / 4), r(w / 4), r(w / 4), r(w / 4), r(w / 4), r(w / 4 + w / 8)};
  for (int c = 0; c < 12 && c < fgrWork->Cols(); ++c) fgrWork->setColWidth(c, widths[c]);
}

void frmWHInput::LoadToFormContent() {
  try {
    const double w = fgrWork->Width() / 3.0;
    GridCols = {{0, QStringLiteral("WHInput.Id"), 1},         {r(w / 8), QStringLiteral("#"), 4},
                {0, QStringLiteral("ГруппаКод"), 1},           {r(w / 2 - w / 8), QStringLiteral("Группа"), 1},
                {0, QStringLiteral("КомплКод"), 1},            {r(w - w / 8), QStringLiteral("Комплектующая"), 1},
                {r(w / 4), QStringLiteral("Ед.изм."), 4},      {r(w / 4), QStringLiteral("Кол-во"), 4},
                {r(w / 4), QStringLiteral("Ушло"), 4},         {r(w / 4), QStringLiteral("Цена"), 4},
                {r(w / 4), QStringLiteral("Сумма"), 4},        {r(w / 4 + w / 8), QStringLiteral("Примечание"), 1}};
    fillLines(warehouse::stocklists::receiptLines(), linesRead_.reading());
    // A batch drawn on shows blue, one used up its quantity in bold.
    SetSupplyColors(fgrWork, kQty, kTaken);
    SetLockWH();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormContent"));
  }
}

void frmWHInput::Form_Activate() {
  GridEditorForm::Form_Activate();
  activateDocument(cbmWorkers, cbmWH, [this] { return AddNewWHInputT(); });
}

warehouse::stockdocs::ReceiptHeader frmWHInput::header() const { return headerFrom(cbmWorkers, cbmWH); }

FieldValues frmWHInput::headerAsStored() const {
  return warehouse::stockdocs::documentHeaderAsStored(warehouse::stockdocs::HeaderKind::Receipt, docId());
}

bool frmWHInput::AddNewWHInputT() {
  if (cbmWorkers->Code() == 0) {
    vb::MsgBox(QStringLiteral("Укажите работника принявшего накладную!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (docId() != 0) return true;
  const std::int32_t id = warehouse::stockdocs::createReceipt(header());
  // Refused (its date's period told): no document to fill.
  if (id == 0) return false;
  txtID->setText(QString::number(id));
  CurrentWHInput = id;
  readHeader();
  // One press of "Добавить" makes the header and begins the line.
  return true;
}

// ---------------------------------------------------------------------------------------
// The grid's editors.

GridEditorForm::CellEditor frmWHInput::editorFor(int, int col) const {
  const int row = fgrWork->Row();
  const bool open = row >= 1 && row < fgrWork->Rows() && fgrWork->TextMatrix(row, kQty).isEmpty();
  switch (col) {
    case kGroup:
      return open ? CellEditor::choice(QStringLiteral("Groupe"), kGroupId) : CellEditor::none();
    case kName:
      return open ? CellEditor::choice(QStringLiteral("Goods"), kItem) : CellEditor::none();
    case kUnit:
      return row == createdGoodRow_ ? CellEditor::choice(QStringLiteral("Units")) : CellEditor::none();
    case kQty:
    case kPrice:
    case kSum:
      return CellEditor::text(2);
    case kRemark:
      return CellEditor::text(0);
    default:
      return CellEditor::none();
  }
}

GridEditorForm::ListSource frmWHInput::listSource(const QString& listName) const {
  if (listName == QLatin1String("Groupe")) return groupList(warehouse::stocklists::groupsWithGoods(), kGroup);
  if (listName == QLatin1String("Units")) {
    // The good typed into the line opens the list on the unit it was stored with, by its
    // code: the grid keeps the unit's name only.
    ListSource units{true, warehouse::stocklists::units()};
    const int row = fgrWork->Row();
    if (row == createdGoodRow_ && row >= 1 && row < fgrWork->Rows()) {
      units.text = fgrWork->TextMatrix(row, kUnit);
      units.code = createdGoodUnit_;
    }
    return units;
  }
  // Code, name, and hidden the unit and the last price that a choice brings into the line.
  ListSource goods{true, warehouse::stocklists::goodsOfGroup(longOf(fgrWork->TextMatrix(fgrWork->Row(), kGroupId)))};
  goods.widths = {1.0 / 7, 6.0 / 7, 0, 0};
  goods.rows = 10;
  return goods;
}

void frmWHInput::listChosen(int, int row, int col, std::int32_t code, const QString& chosen) {
  const auto rezalt = [this](int i) {
    const vb::Variant v = cbmWork->core()->Rezalt(static_cast<std::int16_t>(i));
    return v.isNull() || v.isEmpty() ? QString() : v.toString();
  };
  if (col == kGroup) {
    fgrWork->setTextMatrix(row, kGroupId, QString::number(code));
    fgrWork->setTextMatrix(row, kGroup, chosen);
    groupChosen(code, chosen);
  } else if (col == kName) {
    fgrWork->setTextMatrix(row, kItem, QString::number(code));
    fgrWork->setTextMatrix(row, kName, chosen);
    fgrWork->setTextMatrix(row, kUnit, rezalt(2));
    fgrWork->setTextMatrix(row, kPrice, rezalt(3));
  } else if (col == kUnit) {
    const std::int32_t item = longOf(fgrWork->TextMatrix(row, kItem));
    if (item == 0) {
      vb::MsgBox(QStringLiteral("Комплектующая не выбрана!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    clsTovar good;
    good.setInit(item);
    try {
      // The good was stored with the first unit: another workstation may have given it
      // its unit meanwhile, which is then shown and kept.
      good.setUnit(code, createdGoodUnit_);
      fgrWork->setTextMatrix(row, kUnit, chosen);
    } catch (const vb::Error& e) {
      vb::showError(e, Name() + QStringLiteral(" listChosen"));
      if (RowChangedElsewhere(e)) fgrWork->setTextMatrix(row, kUnit, good.UnitName());
    }
    createdGoodRow_ = 0;
  }
}

void frmWHInput::cbmWork_NotInList() {
  try {
    const int row = fgrWork->Row();
    const QString typed = cbmWork->Text().trimmed();
    const std::int32_t group = longOf(fgrWork->TextMatrix(row, kGroupId));
    if (EditCell.Col != kName || typed.isEmpty() || group <= 0) {
      cbmWork->FlexClose();
      cbmWork->control()->setVisible(false);
      return;
    }
    // A good typed under a group enters the catalogue at once, with the first unit;
    // its unit is chosen next.
    clsTovar good;
    createdGoodUnit_ = good.FirstUnitCode();
    const std::int32_t id = good.AddNew(typed, group, createdGoodUnit_);
    cbmWork->FlexClose();
    cbmWork->control()->setVisible(false);
    if (id == 0) return;
    fgrWork->setTextMatrix(row, kItem, QString::number(id));
    fgrWork->setTextMatrix(row, kName, typed);
    fgrWork->setTextMatrix(row, kUnit, good.FirstUnitName());
    createdGoodRow_ = row;
    EditCell.Col = kUnit;
    ViewCombo(kUnit, QStringLiteral("Units"), createdGoodUnit_);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmWork_NotInList"));
  }
}

bool frmWHInput::mayStartNewRow(int) {
  if (!periodAllows(true)) return false;
  // A batch of no warehouse would be stock that no list shows and no transfer can move.
  if (cbmWH->Code() == 0) {
    vb::MsgBox(QStringLiteral("Укажите склад - получатель!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  return docId() != 0 || AddNewWHInputT();
}

void frmWHInput::SetLockWH() {
  const bool lines = hasWrittenLine();
  cbmWH->setLocked(lines || readOnly_);
  cbmWH->setButtonVisible(!lines && !readOnly_);
}

std::vector<int> frmWHInput::newRowCells(int) const {
  if (fromSearch_) return {};
  // The unit just chosen for a typed good (the row no longer counts as that good's) leads
  // on to the quantity as well.
  if ((createdGoodRow_ != 0 && createdGoodRow_ == fgrWork->Row()) || EditCell.Col == kUnit)
    return {kGroup, kName, kUnit, kQty, kPrice};
  return {kGroup, kName, kQty, kPrice};
}

void frmWHInput::preparePopup(int, bool) {}

// The checks and effects of a number typed into the cell; false when it was refused.
bool frmWHInput::commitNumber(int row, int col, QString typed) {
  typed = DotToComma(typed);
  double value = 0;
  if (!vb::parseNumber(typed, value) || !std::isfinite(value)) {
    hideEditor();
    vb::MsgBox(QStringLiteral("Значение должно быть цифровым!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (value < 0) {
    hideEditor();
    vb::MsgBox(QStringLiteral("Значение должно быть положительным!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  // A quantity or a price beyond what the ledger keeps, or one that would make the line's
  // sum or the receipt's total so, is refused where it is typed, in the words the posting
  // would refuse it with.
  QString beyond = col == kQty ? bounds::quantityRefusal(value, bounds::Sign::NotNegative) : bounds::moneyRefusal(value);
  const QString named = (col == kQty ? QStringLiteral("Количество ") : QStringLiteral("Цена ")) + typed.trimmed();
  if (beyond.isEmpty() && col == kQty) beyond = bounds::lineSumRefusal(value, cellNumber(row, kPrice), named);
  if (beyond.isEmpty() && col == kPrice) beyond = bounds::lineSumRefusal(cellNumber(row, kQty), value, named);
  if (beyond.isEmpty()) {
    const double lineSum = col == kQty ? value * cellNumber(row, kPrice) : col == kPrice ? cellNumber(row, kQty) * value : value;
    beyond = bounds::totalRefusal(otherLinesSum(row) + lineSum,
                                  QStringLiteral("Партия «") + fgrWork->TextMatrix(row, kName).trimmed() + QStringLiteral("»"),
                                  QStringLiteral("сумма документа"));
  }
  if (!beyond.isEmpty()) {
    hideEditor();
    vb::MsgBox(beyond, vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (col == kQty) {
    if (fgrWork->TextMatrix(row, kTaken).isEmpty()) fgrWork->setTextMatrix(row, kTaken, QStringLiteral("0"));
    if (value < cellNumber(row, kTaken)) {
      hideEditor();
      vb::MsgBox(QStringLiteral("Количество партии не может быть меньше уже расходованного количества!"), vb::vbCritical,
                 vb::appTitle());
      return false;
    }
    fgrWork->setTextMatrix(row, kQty, typed);
    fgrWork->setTextMatrix(row, kSum, text(value * cellNumber(row, kPrice)));
  } else if (col == kPrice) {
    const std::int32_t batch = rowId(0, row);
    const double old = cellNumber(row, kPrice);
    if (cellNumber(row, kTaken) > 0 && batch != 0) {
      const QString question = QStringLiteral("Подтверждаете изменение цены партии товара с ") + text(old) + QStringLiteral(" на ") +
                               typed + QStringLiteral(" ? ");
      if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) {
        hideEditor();
        return false;
      }
      // What the batch already gave follows the new price with the line's sum and the
      // receipt's total when the receipt is saved, in one posting; a price that would change
      // a write-off of a closed month is refused here, as the saving would refuse it.
      const Refusal closed = warehouse::ledger::repriceRefusal(batch);
      if (closed.refused()) {
        hideEditor();
        closed.show();
        return false;
      }
    }
    const std::int32_t good = longOf(fgrWork->TextMatrix(row, kItem));
    if (belarus_ && good != 0) {
      // A group kept at one price per warehouse: the rests held at other prices are
      // offered for writing off before the new price is taken.
      clsTovar item;
      item.setInit(good);
      if (item.PriceOneWH() && !item.PriceLevelingBel(value, batch, cbmWH->Code())) {
        if (chNew->Value() == vb::vbChecked) chNew->setValue(vb::vbUnchecked);
        return false;
      }
    }
    fgrWork->setTextMatrix(row, kPrice, typed);
    fgrWork->setTextMatrix(row, kSum, text(cellNumber(row, kQty) * value));
    if (value > 0 && good != 0) {
      clsTovar item;
      item.setInit(good);
      item.setPrice(value);
    }
  } else if (col == kSum) {
    if (!vb::Variant(fgrWork->TextMatrix(row, kQty)).isNumeric() || fgrWork->TextMatrix(row, kQty).trimmed().isEmpty())
      fgrWork->setTextMatrix(row, kQty, QStringLiteral("1"));
    const double qty = cellNumber(row, kQty);
    if (qty == 0) {
      // A sum spread over no quantity gives no price.
      hideEditor();
      vb::MsgBox(QStringLiteral("Сумму нельзя разделить на количество 0: укажите количество строки!"), vb::vbExclamation,
                 vb::appTitle());
      return false;
    }
    // The price is kept to 5 decimals: a sum its quantity cannot give back to the kopeck
    // at that price becomes the sum it does give, the one stored.
    const double price = rounding::halfEven(value / qty, 5);
    fgrWork->setTextMatrix(row, kSum, bounds::lineSumAgrees(qty, price, value) ? typed : text(bounds::lineSum(qty, price)));
    fgrWork->setTextMatrix(row, kPrice, text(price));
  }
  SetSum();
  return true;
}

void frmWHInput::SetWorkTxt(int index) {
  try {
    const int row = EditCell.Row;
    const int col = vb::Variant(txtWork[index]->Tag()).toInt();
    const QString typed = txtWork[index]->Text();
    if (row < 1 || row >= fgrWork->Rows()) return hideEditor();
    if (col != kRemark && typed.isEmpty()) return;
    if (col == kRemark) fgrWork->setTextMatrix(row, kRemark, typed);
    else if (!commitNumber(row, col, typed)) return;
    hideEditor();
    linesDirty_ = true;
    markEdited(0, row);
    if (chNew->Value() == vb::vbChecked && rowId(0, row) == 0) {
      // Closing, the line goes no further: keepUnfinishedLine stores it as it stands.
      if (closingCommit()) return;
      if (col == kQty) {
        EditCell.Col = kPrice;
        txtWork[0]->setAlignment(2);
        ViewText(kPrice, 0);
      } else if (col == kPrice) {
        AddNewContent();
      }
    } else {
      fgrWork->SetFocus();
    }
  } catch (const vb::Error& e) {
    hideEditor();
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt(") + QString::number(index) + u')');
  }
}

void frmWHInput::AddNewContent() {
  try {
    const int row = EditCell.Row;
    if (row < 1 || row >= fgrWork->Rows() || rowId(0, row) != 0) return;
    const std::int32_t id = warehouse::stockdocs::addReceiptLine(docId(), longOf(fgrWork->TextMatrix(row, kItem)), cellNumber(row, kQty),
                                                      cellNumber(row, kPrice), cellNumber(row, kSum));
    fgrWork->setTextMatrix(row, kId, QString::number(id));
    linesRead_.reread(id);
    createdGoodRow_ = 0;
    SetLockWH();
    if (fromSearch_) {
      fromSearch_ = false;
      chNew->setValue(vb::vbUnchecked);
      stWork->SetFocus();
    } else if (!ExistEmptyString(fgrWork, kId)) {
      // The next line begins at once.
      InitAdds();
      chNew->setValue(vb::vbUnchecked);
      chNew->setValue(vb::vbChecked);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" AddNewContent"));
  }
}

int frmWHInput::lineIdColumn() const { return kId; }

int frmWHInput::putSearchedGood(int row) {
  fgrWork->setTextMatrix(row, kItem, QString::number(stWork->CodeTovar()));
  fgrWork->setTextMatrix(row, kName, stWork->NameTovar());
  fgrWork->setTextMatrix(row, kUnit, stWork->NameUnit());
  fgrWork->setTextMatrix(row, kPrice, text(stWork->LastPrice()));
  return kQty;
}

double frmWHInput::otherLinesSum(int row) const {
  double sum = 0;
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (r != row) sum += cellNumber(r, kSum);
  return sum;
}

void frmWHInput::SetSum() {
  double sum = 0;
  for (int row = 1; row < fgrWork->Rows(); ++row) sum += cellNumber(row, kSum);
  txtSum->setText(fgrWork->Rows() < 2 ? QStringLiteral("0") : text(rounding::halfEven(sum, 5)));
}

// ---------------------------------------------------------------------------------------
// Saving, the buttons, deleting.

bool frmWHInput::LoadFromFormTable() { return SaveDocument(); }

bool frmWHInput::SaveDocument() {
  try {
    if (docId() == 0) return true;
    std::vector<warehouse::stockdocs::ReceiptLine> lines;
    if (linesDirty_)
      for (int row : editedRows(0)) {
        const std::int32_t id = rowId(0, row);
        lines.push_back({id, cellNumber(row, kQty), cellNumber(row, kPrice), cellNumber(row, kSum),
                         fgrWork->TextMatrix(row, kRemark), linesRead_.of(id)});
      }
    std::optional<warehouse::stockdocs::ReceiptHeader> h;
    if (headerDirty_) h = header();
    const Outcome out = warehouse::stockdocs::saveReceipt(docId(), h, lines);
    if (!out) {
      if (out.refusal().refused()) out.refusal().show();
      return false;
    }
    for (const auto& line : lines) linesRead_.reread(line.batchId);
    if (h && hasWrittenLine()) readHeader();
    headerDirty_ = false;
    linesDirty_ = false;
    InitCheck();
    headerStored();
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("LoadFromFormContent"));
    reloadIfChangedElsewhere(e, [this] { LoadToFormTable(); });
    return false;
  }
}

bool frmWHInput::keepUnfinishedLine() {
  int row = 0;
  for (int r = 1; r < fgrWork->Rows() && row == 0; ++r)
    if (rowId(0, r) == 0) row = r;
  if (row == 0 || readOnly_ || docId() == 0) return true;
  const std::int32_t item = longOf(fgrWork->TextMatrix(row, kItem));
  double qty = 0;
  if (item != 0 && vb::parseNumber(fgrWork->TextMatrix(row, kQty), qty)) {
    try {
      const std::int32_t id =
          warehouse::stockdocs::addReceiptLine(docId(), item, qty, cellNumber(row, kPrice), cellNumber(row, kSum));
      fgrWork->setTextMatrix(row, kId, QString::number(id));
      linesRead_.reread(id);
      createdGoodRow_ = 0;
      headerDirty_ = true;
      return true;
    } catch (const vb::Error& e) {
      vb::showError(e, Name() + QStringLiteral(" AddNewContent"));
      return false;
    }
  }
  const QString name = fgrWork->TextMatrix(row, kName).trimmed();
  // A new row the worker left empty (Enter opens the next one) holds nothing to lose.
  if (item == 0 && name.isEmpty() && fgrWork->TextMatrix(row, kQty).trimmed().isEmpty()) return true;
  const QString question =
      (name.isEmpty() ? QStringLiteral("В последней строке не выбрана комплектующая")
                      : QStringLiteral("В строке '") + name + QStringLiteral("' не указано количество")) +
      QStringLiteral(": строка не будет сохранена. Продолжить без нее?");
  return vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes;
}

void frmWHInput::cmbOk_Click() {
  // A document that could not be stored stays open with what was typed.
  if (storeBeforeClosing()) Unload();
}

bool frmWHInput::storeForReport() {
  if (!keepUnfinishedLine() || !SaveDocument()) return false;
  CurrentWHInput = docId();
  return true;
}

void frmWHInput::mnuDelete_Click() {
  try {
    const int row = rowToDelete();
    if (row == 0) return;
    // A batch goes only when its whole line was picked, never from a cell the cursor
    // happens to be in.
    if (fgrWork->Col() == fgrWork->ColSel()) {
      vb::MsgBox(QStringLiteral("Выберите позицию!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    const QString name = fgrWork->TextMatrix(row, kName);
    const std::int32_t batch = rowId(0, row);
    if (name.isEmpty() || batch == 0) return;
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление поставки комплектовки '") + name + QStringLiteral("'?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    clsParty().DeleteParty(batch);
    lineDeleted_ = true;
    fgrWork->setRows(1);
    reloadTab(0);
    SetSum();
    headerDirty_ = true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" mnuDelete_Click"));
  }
}

void frmWHInput::Form_Unload(int& Cancel) {
  try {
    const bool emptied = releaseHeadersOnClose(warehouse::stockdocs::HeaderKind::Receipt);
    if (emptied && !readOnly_ && lineDeleted_ && OpenedFromJournal) dropJournalRow();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Unload"));
  }
  OpenedFromJournal = false;
  GridEditorForm::Form_Unload(Cancel);
}
