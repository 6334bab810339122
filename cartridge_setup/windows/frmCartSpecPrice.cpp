/*
 * A modal dialog keeps the selling prices of one спецификация, one price to a column, next to the
 * list of the columns themselves. Both grids share one text box and one drop-down list laid over
 * the cell being edited: m_ActiveGrid names the grid, editRow_ and editCol_ the cell. A committed
 * edit goes into the cell first; a finished new row is then stored at once, while a change to a
 * stored row raises its grid's dirty flag. SaveChanges later posts the stored rows of a flagged
 * grid together with their values as last read, so that a change made on another workstation is
 * noticed. When that happens the grids are filled again from the database.
 */
#include "cartridge_setup/windows/frmCartSpecPrice.h"

#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridge_setup/SpecPrices.h"
#include "foundation/RowAsRead.h"
#include "cartridge_setup/windows/EditorGrids.h"
#include "foundation/Bounds.h"
#include "foundation/ui/ClosingQuestion.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/myComboBox.h"

namespace {

// The price grid's columns.
enum PriceCol { kPId = 0, kPNumber = 1, kPColumnId = 2, kPColumn = 3, kPPrice = 4, kPPriceVK = 5 };
// The column grid's.
enum ColumnCol { kCId = 0, kCNumber = 1, kCName = 2 };

// activeGrid() compares these names with m_ActiveGrid, and the header's pricesActive() holds the
// first as a literal of its own, so the spellings must change together.
const QString kPriceSpec = QStringLiteral("PriceSpec");
const QString kPriceColumns = QStringLiteral("PriceColumns");

using cartgrid::twips;

// Gives 0 for the heading, for a row outside the grid and for a row not stored yet. The callers
// take 0 as "new row", so an id must be in column 0 before a row may be saved or deleted.
std::int32_t idOf(vb::FlexGrid* grid, int row) {
  return row >= 1 && row < grid->Rows() ? cartgrid::CellNumber(grid->TextMatrix(row, 0)) : 0;
}

// The values follow the order of PriceRow's members. The values as read are not filled in here:
// SaveChanges adds them, while adding and deleting do without.
cartridge_setup::specprice::PriceRow priceRow(vb::FlexGrid* grid, int row) {
  return {idOf(grid, row), vb::Variant(grid->TextMatrix(row, kPColumnId)).toLong(), grid->TextMatrix(row, kPColumn),
          grid->TextMatrix(row, kPPrice), grid->TextMatrix(row, kPPriceVK)};
}

}  // namespace

frmCartSpecPrice::frmCartSpecPrice() : Form(QString::fromLatin1(FormName)) {
  QWidget* c = client();
  setCaption(QStringLiteral("Продажные цены спецификаций"));
  lbSpec = new vb::Label(c, QStringLiteral("lbSpec"), QStringLiteral("Спецификация картриджа"));
  lbSpec->Move(120, 150, 2200, 285);
  cbmSpecList = new myComboBox(c, QStringLiteral("cbmSpecList"));
  cbmSpecList->Move(2350, 120, 4450, 315);
  cbmSpecList->Find = [this] { cbmSpecList_Find(); };
  cbmSpecList->LostFocus = [this] { cbmSpecList->FlexClose(); };

  lbPrices = new vb::Label(c, QStringLiteral("lbPrices"), QStringLiteral("Продажные цены"));
  lbPrices->Move(120, 600, 3000, 285);
  fgrPrices = new vb::FlexGrid(c, QStringLiteral("fgrPrices"));
  fgrPrices->Move(120, 900, 6680, 2200);
  lbColumns = new vb::Label(c, QStringLiteral("lbColumns"), QStringLiteral("Колонки прайса"));
  lbColumns->Move(120, 3250, 3000, 285);
  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->Move(120, 3550, 6680, 1900);
  // The editors lie over the grid and do not move with its cells. Scrolling therefore hides them,
  // or they would stand over another row than the one they write to.
  for (vb::FlexGrid* grid : {fgrPrices, fgrWork}) {
    grid->setFixedCols(0);
    grid->Scroll = [this] {
      txtWork->setVisible(false);
      cbmWork->control()->setVisible(false);
    };
  }
  fgrPrices->MouseDown = [this](int b, int s, double x, double y) { fgrPrices_MouseDown(b, s, x, y); };
  fgrWork->MouseDown = [this](int b, int s, double x, double y) { fgrWork_MouseDown(b, s, x, y); };
  fgrPrices->Click = [this] { fgrPrices_Click(); };
  fgrWork->Click = [this] { fgrWork_Click(); };
  fgrPrices->DblClick = [this] { EditRecord(); };
  fgrWork->DblClick = [this] { EditRecord(); };

  txtWork = new vb::TextBox(c, QStringLiteral("txtWork"));
  txtWork->setIndex(0);
  txtWork->setVisible(false);
  txtWork->KeyDown = [this](int& key, int shift) { txtWork_KeyDown(key, shift); };
  // Unlike the drop-down list, the text box is not hidden when it loses the focus. The toggle is
  // told instead, because the click on "Добавить" that took the focus away has to decide what
  // becomes of the row being typed.
  txtWork->LostFocus = [this] { addToggle_.editorLeft(); };
  cbmWork = makeMyComboListEditor(c, QStringLiteral("cbmWork"));
  cbmWork->control()->setVisible(false);
  cbmWork->Find = [this] { SetComboData(); };
  cbmWork->NoFind = [this] { cbmWork->control()->setVisible(false); };
  cbmWork->LostFocus = [this] {
    cbmWork->FlexClose();
    cbmWork->control()->setVisible(false);
  };

  chNew = new vb::CheckBox(c, QStringLiteral("chNew"), QStringLiteral("Добавить"), 1);
  // Has to stand before any click on the box is handled, since chNew_Click asks the toggle first.
  addToggle_ = AddToggle(chNew);
  chNew->Click = [this] { chNew_Click(); };
  cmbDoc.add(kOk, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Ok")));
  cmbDoc.add(kExit, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Выход")));
  cmbDoc.add(kDelete, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Удалить")));
  cmbDoc.onEach([this](int i, vb::CommandButton* b) { b->Click = [this, i] { cmbDoc_Click(i); }; });
  // From the right: "Ok", "Выход", "Добавить", "Удалить".
  int right = 6800;
  // Each button is 1100 wide with a gap of 50: "Ok" runs from 5700 to 6800, "Выход" from 4550 to
  // 5650, "Добавить" from 3400 to 4500 and "Удалить" from 2250 to 3350.
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], chNew, cmbDoc[kDelete]}) {
    b->setWidth(1100);
    b->Move(right - 1100, 5600);
    right -= 1150;
  }

  // The menu is hidden in the menu bar and serves as the popup that mouseDown opens over either
  // grid.
  mnuRightClick = addMenu(QStringLiteral("mnuRightClick"), QStringLiteral("mnuRightClick"));
  mnuRightClick->setVisible(false);
  mnuAdd = mnuRightClick->add(QStringLiteral("mnuAdd"), QStringLiteral("Добавить"));
  mnuEdit = mnuRightClick->add(QStringLiteral("mnuEdit"), QStringLiteral("Редактировать"));
  mnuDelete = mnuRightClick->add(QStringLiteral("mnuDelete"), QStringLiteral("Удалить"));
  // Adding starts by ticking the box, not by calling AddRecord, which does nothing while the box
  // is clear.
  mnuAdd->Click = [this] { chNew->setValue(vb::vbChecked); };
  mnuEdit->Click = [this] { EditRecord(); };
  mnuDelete->Click = [this] { DeleteRecord(); };

  setWidth(7050);
  setHeight(6500);
}

frmCartSpecPrice::~frmCartSpecPrice() = default;

// ---------------------------------------------------------------------------------------
// Loading.

void frmCartSpecPrice::Form_Load() { CentreOverOwner(this); }

// Activation can come again while the dialog is open, so loaded_ lets the lists load just once; a
// second load would overwrite edits not stored yet.
void frmCartSpecPrice::Form_Activate() {
  // The opener hands the model and the спецификация over before the dialog first shows.
  if (!loaded_) {
    // Set before the load, so that a failed load, which shows its own error, is not repeated on
    // the next activation.
    loaded_ = true;
    LoadForm();
  }
  // Without a column there is nothing to price: the columns come first.
  activate(fgrWork->Rows() < 2 ? kPriceColumns : kPriceSpec);
}

void frmCartSpecPrice::LoadForm() {
  try {
    cbmSpecList->setDataBase(MainDb);
    cbmSpecList->SetWidth({vb::Variant(0), vb::Variant(1)});
    // The combo runs its list itself, from a text: the model's number goes into it.
    QString specs = cartridge_setup::specprice::SpecChoice(m_IdCartModel).sql;
    // Every "?" in the text is replaced, so the query may hold it just where the model's id
    // belongs. For model 57 a condition "= ?" becomes "= 57".
    cbmSpecList->pstSQL(specs.replace(QStringLiteral("?"), QString::number(m_IdCartModel)));
    cbmSpecList->setButtonVisible(true);
    cbmSpecList->setButtonClearListVisible(false);
    showSpec(m_IdSpec);
    LoadToFormPrices();
    LoadToFormPriceColumns();
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadForm"));
  }
}

// Looks the id up in the model's own list and puts its code and name into the combo. An id that is
// not in the list leaves the combo as it was. Besides the first load, this brings the old choice
// back when cbmSpecList_Find could not store the edits.
void frmCartSpecPrice::showSpec(std::int32_t specId) {
  const cartridge_setup::cartref::Query q = cartridge_setup::specprice::SpecChoice(m_IdCartModel);
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  for (; !rs.Eof(); rs.MoveNext())
    if (rs(0).Value().toLong() == specId) {
      cbmSpecList->setCode(specId);
      cbmSpecList->setText(rs(1).Value().toString());
      cbmSpecList->FlexClose();
      return;
    }
}

// The columns must come in the order of PriceCol. Those of width 0 carry ids that the code reads
// back from the cells. The visible widths fill four quarters: a third of one for the number, the
// rest of two for the column's name, one for each price. Filling also records the rows as read,
// and cell edits not stored are gone afterwards.
void frmCartSpecPrice::LoadToFormPrices() {
  const double a = twips(fgrPrices->Width() / 4.0);
  cartgrid::FillList(fgrPrices,
                     {{0, QStringLiteral("TovarsSpecPrice.Id"), 1},
                      {twips(a / 3), QStringLiteral("#"), 4},
                      {0, QStringLiteral("TovarsSpecPriceColumn.Id"), 1},
                      {twips(2 * a - a / 3), QStringLiteral("Колонка"), 1},
                      {twips(a), QStringLiteral("Цена"), 4},
                      {twips(a), QStringLiteral("Цена ВК"), 4}},
                     cartridge_setup::specprice::PriceList(m_IdSpec), pricesRead_.reading());
}

// The order is that of ColumnCol: the hidden id, the number on a twelfth of the width, the name on
// the rest.
void frmCartSpecPrice::LoadToFormPriceColumns() {
  const double W = fgrWork->Width();
  cartgrid::FillList(fgrWork,
                     {{0, QStringLiteral("TovarsSpecPriceColumn.Id"), 1},
                      {twips(W / 12), QStringLiteral("#"), 4},
                      {twips(W - W / 12), QStringLiteral("Колонка"), 1}},
                     cartridge_setup::specprice::ColumnList(), columnsRead_.reading());
}

// Rows() counts the heading, so a grid with 1 row is empty. One button serves both grids and stays
// while either has something to delete.
void frmCartSpecPrice::SetControls() { cmbDoc[kDelete]->setVisible(fgrPrices->Rows() > 1 || fgrWork->Rows() > 1); }

// ---------------------------------------------------------------------------------------
// Grids.

vb::FlexGrid* frmCartSpecPrice::activeGrid() const {
  // Before the first click or activation the name is empty and the result is null, which the
  // callers have to check.
  if (m_ActiveGrid == kPriceSpec) return fgrPrices;
  if (m_ActiveGrid == kPriceColumns) return fgrWork;
  return nullptr;
}

void frmCartSpecPrice::activate(const QString& grid) {
  m_ActiveGrid = grid;
  if (vb::FlexGrid* g = activeGrid()) g->SetFocus();
}

void frmCartSpecPrice::fgrPrices_Click() { m_ActiveGrid = kPriceSpec; }
void frmCartSpecPrice::fgrWork_Click() { m_ActiveGrid = kPriceColumns; }

// A left click remembers the column for EditRecord; a click beside the columns keeps the former
// one. A right click leaves the remembered column alone, so "Редактировать" in the popup edits the
// column clicked last with the left button.
void frmCartSpecPrice::mouseDown(vb::FlexGrid* grid, const QString& name, int Button, double X) {
  m_ActiveGrid = name;
  if (Button == vb::vbRightButton) {
    if (grid->Rows() < 2 || grid->Row() < 1) return;
    txtWork->setVisible(false);
    cbmWork->control()->setVisible(false);
    // A row still being added has no id, and there is nothing stored to delete.
    mnuDelete->setEnabled(idOf(grid, grid->Row()) != 0);
    PopupMenu(mnuRightClick);
    return;
  }
  // The column under the mouse is the one "Редактировать" and a double click edit.
  if (const int c = FlexColumnUnder(grid, X); c >= 0) clickedCol_ = c;
}

void frmCartSpecPrice::fgrPrices_MouseDown(int Button, int, double X, double) { mouseDown(fgrPrices, kPriceSpec, Button, X); }
void frmCartSpecPrice::fgrWork_MouseDown(int Button, int, double X, double) { mouseDown(fgrWork, kPriceColumns, Button, X); }

// ---------------------------------------------------------------------------------------
// Editing.

void frmCartSpecPrice::openText(int col, int alignment) {
  // The cell is remembered here because SetWorkTxt runs later, when the grid's current row may be
  // another one. The text has to go back to the cell the box was opened over.
  vb::FlexGrid* grid = activeGrid();
  editRow_ = grid->Row();
  editCol_ = col;
  OpenTextOverCell(txtWork, grid, col, alignment);
}

void frmCartSpecPrice::openColumnChoice() {
  editRow_ = fgrPrices->Row();
  editCol_ = kPColumn;
  fgrPrices->setCol(kPColumn);
  cbmWork->setDatabase(&MainDb);
  cbmWork->SetWidth({vb::Variant(0), vb::Variant(1)});
  // Only the text of the query is handed over, without parameters, so ColumnList must stay a query
  // that needs none.
  cbmWork->pstSQL(cartridge_setup::specprice::ColumnList().sql);
  // The list opens on the row's present name and on the code from the hidden id column, so that
  // leaving without a new choice keeps the same column.
  cbmWork->OpenOverCell(fgrPrices, fgrPrices->CellLeft(), fgrPrices->CellWidth(),
                        fgrPrices->TextMatrix(editRow_, kPColumn).trimmed(),
                        FlexRowCode(fgrPrices, editRow_, kPColumnId));
}

// clickedCol_ is shared by the two grids and read by the numbering of the active one: 3 in the
// prices opens the list of columns, 4 or 5 the text box, and 2 in the column grid opens the name.
// A click on "#" opens nothing.
void frmCartSpecPrice::EditRecord() {
  try {
    vb::FlexGrid* grid = activeGrid();
    if (!grid || grid->Row() < 1 || grid->Rows() < 2) return;
    if (grid == fgrPrices) {
      if (clickedCol_ == kPColumn) openColumnChoice();
      if (clickedCol_ == kPPrice || clickedCol_ == kPPriceVK) openText(clickedCol_, 2);
    } else if (clickedCol_ == kCName) {
      openText(kCName, 0);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" EditRecord"));
  }
}

void frmCartSpecPrice::txtWork_KeyDown(int& KeyCode, int) { TextOverCellKey(txtWork, KeyCode, [this] { SetWorkTxt(); }); }

bool frmCartSpecPrice::adding() const { return chNew->Value() == vb::vbChecked; }

// Takes the text box's content into the remembered cell. A refused price leaves the box open with
// "0" in it and the cell untouched. What follows an accepted text depends on the row: a new one
// goes on to its next cell or is stored, a stored one is flagged for SaveChanges.
void frmCartSpecPrice::SetWorkTxt() {
  try {
    vb::FlexGrid* grid = activeGrid();
    // The row may have gone since the box was opened, through a deletion or a reload of the list.
    if (!grid || editRow_ < 1 || editRow_ >= grid->Rows()) return;
    QString text = txtWork->Text();
    if (grid == fgrPrices) {
      if (!cartridge_setup::specprice::PriceText(text)) {
        vb::MsgBox(QStringLiteral("Цена должна быть числовой!"), vb::vbCritical, vb::appTitle());
        txtWork->setText(QStringLiteral("0"));
        txtWork->SetFocus();
        return;
      }
      // A selling price below 0 would pay the client for the work.
      double price = 0;
      vb::parseNumber(text, price);
      if (const QString refusal = bounds::moneyRefusal(price); !refusal.isEmpty()) {
        vb::MsgBox(refusal, vb::vbCritical, vb::appTitle());
        txtWork->setText(QStringLiteral("0"));
        txtWork->SetFocus();
        return;
      }
    } else if (text.isEmpty()) {
      // A column needs a name: the box stays open and the row is neither written nor stored.
      return;
    }
    // Compared before the cell is overwritten; afterwards the two would always be equal and no
    // edit would be flagged.
    const bool changed = grid->TextMatrix(editRow_, editCol_) != text;
    grid->setTextMatrix(editRow_, editCol_, text);
    txtWork->setVisible(false);
    const bool newRow = idOf(grid, editRow_) == 0;
    if (adding() && newRow) {
      // The chain of a new row: column, price, exchange-fund price; a column's name.
      if (grid == fgrPrices && editCol_ == kPPrice) {
        openText(kPPriceVK, 2);
      } else if (grid == fgrPrices) {
        AddNewPriceSpec(editRow_);
        AddRecord();
        addToggle_.nextRowOpened(false);  // on the list of columns
      } else {
        AddNewPriceColumn(editRow_);
        AddRecord();
        addToggle_.nextRowOpened(true);  // on the next column's name
      }
      return;
    }
    // Confirming a text without changing it raises no flag, so closing then asks no needless
    // question.
    if (changed && !newRow) (grid == fgrPrices ? pricesDirty_ : columnsDirty_) = true;
    grid->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetWorkTxt"));
  }
}

void frmCartSpecPrice::SetComboData() {
  try {
    const int row = editRow_;
    if (row < 1 || row >= fgrPrices->Rows()) return;
    if (!adding() && cbmWork->closeOnOpenedRow(fgrPrices)) return;
    const QString name = cbmWork->Text();
    const std::int32_t code = cbmWork->Code();
    // One price a column: a column the спецификация has already in another row is refused
    // (the row's own, kept by Enter or Tab, is no second price).
    for (int r = 1; r < fgrPrices->Rows(); ++r) {
      // The hidden codes are compared, not the names. If row 1 has code 7 and 7 is chosen for row
      // 2, the message names row 1, row 2 keeps its old column and the list opens again.
      if (r == row || fgrPrices->TextMatrix(r, kPColumnId) != QString::number(code)) continue;
      vb::MsgBox(QStringLiteral("Колонка прайса ") + name + QStringLiteral(" уже имеется в ряду № ") + QString::number(r) +
                     u'!',
                 vb::vbExclamation, vb::appTitle());
      cbmWork->FlexOpen();
      return;
    }
    // Code and name are written together, because priceRow reads both when the row is stored.
    fgrPrices->setTextMatrix(row, kPColumnId, QString::number(code));
    fgrPrices->setTextMatrix(row, kPColumn, name);
    cbmWork->control()->setVisible(false);
    // A new row goes on to its price; SetWorkTxt then leads to the second price and stores the
    // row.
    if (adding() && idOf(fgrPrices, row) == 0) {
      openText(kPPrice, 2);
      return;
    }
    if (idOf(fgrPrices, row) != 0) pricesDirty_ = true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetComboData"));
  }
}

// ---------------------------------------------------------------------------------------
// Adding.

void frmCartSpecPrice::chNew_Click() {
  // A click raised while the toggle puts the tick back is not the user's and must not append or
  // remove a row.
  if (addToggle_.reTicking()) return;
  try {
    if (adding()) {
      addToggle_.forget();
      // With no column yet, adding goes to the columns whichever grid was clicked; otherwise the
      // grid clicked last is used, and the prices if none was.
      if (fgrWork->Rows() < 2)
        m_ActiveGrid = kPriceColumns;
      else if (m_ActiveGrid.isEmpty())
        m_ActiveGrid = kPriceSpec;
      AddRecord();
    } else if (addToggle_.keepsRow(editorHoldsTyping())) {
      keepNewRow();
    } else {
      removeWaitingRow();
    }
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" chNew_Click"));
  }
}

void frmCartSpecPrice::keepNewRow() {
  vb::FlexGrid* grid = activeGrid();
  if (!grid || editRow_ < 1 || editRow_ >= grid->Rows()) return;
  // The typed text goes through the same checks as a confirmed one, so a refused price stays in
  // the box here as well.
  if (editorHoldsTyping()) {
    SetWorkTxt();
    // The row it opens next was the click's own: another click ends adding.
    addToggle_.forget();
    return;
  }
  // The focus went to the button: the row's editor takes it back.
  grid->setRow(editRow_);
  // openText takes its row from the grid, which is why the row had to be made current first.
  if (grid == fgrWork) openText(kCName, 0);
}

void frmCartSpecPrice::AddRecord() {
  vb::FlexGrid* grid = activeGrid();
  if (!grid || !adding()) return;
  // A prices row needs a спецификация to belong to.
  if (grid == fgrPrices && m_IdSpec == 0) return;
  // One unfinished row at a time: while a row without an id waits, no second one is appended.
  // removeWaitingRow relies on this.
  if (ExistEmptyString(grid, 0)) return;
  AddEmptyString(grid);
  // The heading is row 0, so the row's index is also its number: the third price gets 3.
  grid->setTextMatrix(grid->Row(), 1, QString::number(grid->Row()));
  if (grid == fgrPrices)
    openColumnChoice();
  else
    openText(kCName, 0);
}

void frmCartSpecPrice::removeWaitingRow() {
  txtWork->setVisible(false);
  cbmWork->control()->setVisible(false);
  vb::FlexGrid* grid = activeGrid();
  if (!grid) return;
  grid->setScrollBars(2);
  // AddRecord appends at the bottom and allows one waiting row, so the row to drop is the last.
  if (ExistEmptyString(grid, 0)) grid->setRows(grid->Rows() - 1);
}

void frmCartSpecPrice::AddNewPriceSpec(int row) {
  // A row with an id is already stored; storing it again would make a second record.
  if (idOf(fgrPrices, row) != 0) return;
  const Result<std::int32_t> added =
      cartridge_setup::specprice::AddNewPriceSpec(m_IdCartModel, cbmSpecList->Text(), m_IdSpec, priceRow(fgrPrices, row));
  if (!added) {
    // Another workstation has priced the column meanwhile: the list shows it, as stored,
    // in the row the refusal names.
    for (const Refusal& m : added.messages) m.show();
    LoadToFormPrices();
    SetControls();
    return;
  }
  const std::int32_t id = added.value;
  // From here on the row counts as stored, and its later edits wait for SaveChanges.
  fgrPrices->setTextMatrix(row, kPId, QString::number(id));
  // Takes the new record's values as read, which the next saving compares with.
  pricesRead_.reread(id);
  SetControls();
}

void frmCartSpecPrice::AddNewPriceColumn(int row) {
  // The call below returns the id itself, without refusals to show; an error passes to the
  // caller's handler, and the row then stays without an id.
  if (idOf(fgrWork, row) != 0) return;
  const std::int32_t id = cartridge_setup::specprice::AddNewPriceColumn(fgrWork->TextMatrix(row, kCName));
  fgrWork->setTextMatrix(row, kCId, QString::number(id));
  columnsRead_.reread(id);
  SetControls();
}

// ---------------------------------------------------------------------------------------
// Storing and deleting.

bool frmCartSpecPrice::SaveChanges() {
  try {
    // Each grid is posted and its flag cleared on its own, prices first. If the columns then fail,
    // the prices are already stored and are not posted again. With neither flag set the result is
    // simply true.
    if (pricesDirty_) {
      std::vector<cartridge_setup::specprice::PriceRow> rows;
      // The flag covers the whole grid, so all rows with an id are sent, edited or not; a waiting
      // row is left out.
      for (int r = 1; r < fgrPrices->Rows(); ++r)
        if (const std::int32_t id = idOf(fgrPrices, r)) {
          rows.push_back(priceRow(fgrPrices, r));
          rows.back().asRead = pricesRead_.of(id);
        }
      const Outcome saved = cartridge_setup::specprice::LoadFromFormPrices(m_IdCartModel, cbmSpecList->Text(), m_IdSpec, rows);
      if (!saved) {
        // A column another workstation priced meanwhile: the prices shown again as
        // stored, with the row the refusal names.
        for (const Refusal& m : saved.messages) m.show();
        LoadToFormPrices();
        pricesDirty_ = false;
        SetControls();
        return false;
      }
      // Without this the next saving would compare with the values from before this one and take
      // the dialog's own change for another workstation's.
      for (const auto& row : rows) pricesRead_.reread(row.id);
      pricesDirty_ = false;
    }
    if (columnsDirty_) {
      std::vector<cartridge_setup::specprice::ColumnRow> rows;
      for (int r = 1; r < fgrWork->Rows(); ++r)
        if (const std::int32_t id = idOf(fgrWork, r)) rows.push_back({id, fgrWork->TextMatrix(r, kCName), columnsRead_.of(id)});
      cartridge_setup::specprice::LoadFromFormPriceColumns(rows);
      for (const auto& row : rows) columnsRead_.reread(row.id);
      columnsDirty_ = false;
    }
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SaveChanges"));
    // After another kind of error the edits and their flags stay, so "Ok" can be tried again.
    if (RowChangedElsewhere(e)) {
      // A row changed on another workstation meanwhile: both lists shown again as stored,
      // the edits dropped.
      LoadToFormPrices();
      LoadToFormPriceColumns();
      pricesDirty_ = false;
      columnsDirty_ = false;
      SetControls();
    }
    return false;
  }
}

void frmCartSpecPrice::cbmSpecList_Find() {
  try {
    // The prices shown so far are stored under their own спецификация first.
    if (!SaveChanges()) {
      showSpec(m_IdSpec);
      return;
    }
    // Changed only after the storing, since SaveChanges files the prices under m_IdSpec.
    m_IdSpec = cbmSpecList->Code();
    LoadToFormPrices();
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmSpecList_Find"));
  }
}

void frmCartSpecPrice::DeleteRecord() {
  try {
    // While a row is being added, deleting means giving up the adding: clearing the tick leads to
    // chNew_Click.
    if (adding()) {
      chNew->setValue(vb::vbUnchecked);
      return;
    }
    vb::FlexGrid* grid = activeGrid();
    if (!grid) return;
    const int row = grid->Row();
    const std::int32_t id = idOf(grid, row);
    if (id == 0) return;
    const int buttons = vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2;
    if (grid == fgrPrices) {
      const cartridge_setup::specprice::PriceRow price = priceRow(fgrPrices, row);
      if (vb::MsgBox(QStringLiteral("Потверждаете удаление колонки прайса ") + price.columnName +
                         QStringLiteral(" у спецификации ") + cbmSpecList->Text() + u'?',
                     buttons, vb::appTitle()) != vb::vbYes)
        return;
      cartridge_setup::specprice::DeletePriceSpec(m_IdCartModel, cbmSpecList->Text(), price);
    } else {
      if (vb::MsgBox(QStringLiteral("Потверждаете удаление колонки прайса ") + fgrWork->TextMatrix(row, kCName) + u'?',
                     buttons, vb::appTitle()) != vb::vbYes)
        return;
      cartridge_setup::specprice::DeletePriceColumn(id);
    }
    // Reached only when the deletion went through; an error jumps to the handler and the row stays
    // in the grid.
    RemoveRow(grid);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" DeleteRecord"));
  }
}

void frmCartSpecPrice::cmbDoc_Click(int Index) {
  try {
    switch (Index) {
      case kOk:
        // A dialog whose storing failed stays open with its edits.
        if (storeOnClosing()) Unload();
        return;
      // "Ok" stores without a question, "Выход" asks first if anything is unsaved.
      case kExit:
        if (mayClose()) Unload();
        return;
      case kDelete: DeleteRecord(); return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

// Compares the box with the cell it was opened over, or with an empty text if that cell is no
// longer in the grid.
bool frmCartSpecPrice::editorHoldsTyping() const {
  vb::FlexGrid* grid = activeGrid();
  const bool inGrid = grid && editRow_ >= 1 && editRow_ < grid->Rows() && editCol_ < grid->Cols();
  return EditorHoldsTypedText(txtWork, inGrid ? grid->TextMatrix(editRow_, editCol_) : QString());
}

bool frmCartSpecPrice::HasUnsavedChanges() const { return pricesDirty_ || columnsDirty_ || editorHoldsTyping(); }

bool frmCartSpecPrice::mayClose() {
  if (!HasUnsavedChanges()) return true;
  return AskToSaveBeforeClosing(txtWork, [this] { return storeOnClosing(); });
}

// The open box goes first because its text may raise the dirty flag SaveChanges looks at. If the
// text is refused, nothing is stored and the dialog stays open.
bool frmCartSpecPrice::storeOnClosing() { return CommitOpenEditor(txtWork) && SaveChanges(); }

// The buttons have asked or stored before they call Unload, so a closing from code is not
// questioned again. Other ways of closing, such as the window's own close box, are asked here, and
// Cancel = 1 keeps the dialog open.
void frmCartSpecPrice::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != vb::vbFormCode && !mayClose()) Cancel = 1;
}
