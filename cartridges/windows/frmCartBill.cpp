/*
 * Shows one hand-over bill, lets its giver edit it, and writes it back. CurrentCartBill picks the
 * bill; once it has an id, codes go into a single text box laid over the grid, are resolved to a
 * card, and become rows written one by one. Other edits only raise headerChanged_ or
 * linesChanged_, which SaveChanges later turns into one posting. The row and column being edited
 * live in editRow_ and the box's Tag, and loading_ and settingNew_ keep handlers quiet while code
 * itself changes the controls.
 */
#include "cartridges/windows/frmCartBill.h"

#include <QScopedValueRollback>

#include <algorithm>

#include "BoundCombo.h"
#include "Clock.h"
#include "Dialogs.h"
#include "JetErrors.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/BarCodes.h"
#include "cartridges/CartBill.h"
#include "foundation/RowAsRead.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/ClosingQuestion.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/ui/WorkForms.h"

namespace {

// The window keeps its place and size here.
constexpr std::int16_t kGeometry = 67;
// The constructor opens the window at this size and Form_Resize never lets it go below.
constexpr int kMinWidth = 9360;
constexpr int kMinHeight = 6720;

// Halves go to the even neighbour: 741.5 gives 742, but 2224.5 gives 2224.
int twips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }

}  // namespace

frmCartBill::frmCartBill()
    : Form(QString::fromLatin1(FormName)),
      linesAsRead_(QStringLiteral("CartBill"), cartridges::cartbill::lineFieldsAsRead()) {
  QWidget* c = client();
  setCaption(QStringLiteral("Перемещение картриджей между работниками"));
  // The index is the label's address later on: Form_Resize finds the remark's caption as
  // lbTitle[4] and moves it under the grid, so the numbers must stay as they are.
  auto label = [&](int index, const char* caption, int left, int width) {
    auto* l = lbTitle.add(index, new vb::Label(c, QStringLiteral("lbTitle"), QString::fromUtf8(caption)));
    l->Move(left, 165, width, 255);
  };
  label(0, "Код", 120, 400);
  txtID = new vb::TextBox(c, QStringLiteral("txtID"));
  txtID->Move(520, 120, 900, 315);
  txtID->setEnabled(false);
  label(1, "Дата", 1540, 500);
  dtDate = new vb::DTPicker(c, QStringLiteral("dtDate"));
  dtDate->Move(2040, 120, 1500, 315);
  dtDate->Change = [this] { dtDate_Change(); };
  label(2, "Передал", 3660, 800);
  txtWorkerFrom = new vb::TextBox(c, QStringLiteral("txtWorkerFrom"));
  txtWorkerFrom->Move(4460, 120, 2000, 315);
  txtWorkerFrom->setEnabled(false);
  txtWorkerFrom->setLocked(true);
  label(3, "Принял", 6580, 700);
  cbmWorkerTo = makeOcxComboListEditor(c, QStringLiteral("cbmWorkerTo"));
  cbmWorkerTo->control()->Move(7280, 120, 1800, 315);
  cbmWorkerTo->Find = [this] { cbmWorkerTo_FIND(); };
  cbmWorkerTo->GotFocus = [this] { cbmWorkerTo->control()->ZOrder(0); };
  cbmWorkerTo->LostFocus = [this] { cbmWorkerTo->FlexClose(); };

  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->Move(120, 600, 8900, 4000);
  fgrWork->setFixedCols(0);
  fgrWork->MouseDown = [this](int b, int s, double x, double y) { fgrWork_MouseDown(b, s, x, y); };
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
  fgrWork->Scroll = [this] { InitAdds(); };
  txtWork = new vb::TextBox(c, QStringLiteral("txtWork"));
  txtWork->setIndex(0);
  txtWork->setVisible(false);
  txtWork->KeyDown = [this](int& key, int shift) { txtWork_KeyDown(key, shift); };
  txtWork->LostFocus = [this] { txtWork_LostFocus(); };

  label(4, "Примечание", 120, 1100);
  txtRem = new vb::TextBox(c, QStringLiteral("txtRem"));
  txtRem->setMaxLength(100);
  // Filling the box from the database must not count as an edit, hence the test of loading_.
  txtRem->Change = [this] { if (!loading_) headerChanged_ = true; };

  chNew = new vb::CheckBox(c, QStringLiteral("chNew"), QStringLiteral("Добавить"), 1);
  addToggle_ = AddToggle(chNew);
  chNew->Click = [this] { chNew_Click(); };
  // All buttons share one handler; the index is captured by value, so each click brings its own
  // k-constant to cmbDoc_Click.
  auto button = [&](int index, const char* caption) {
    auto* b = cmbDoc.add(index, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QString::fromUtf8(caption)));
    b->Click = [this, index] { cmbDoc_Click(index); };
  };
  button(kReport, "Отчет");
  button(kDelete, "Удалить");
  button(kExit, "Выход");
  button(kOk, "Ok");

  mnuRight = addMenu(QStringLiteral("mnuRight"), QStringLiteral("mnuRight"));
  // Kept out of the menu bar; it appears only as the grid's popup, from fgrWork_MouseDown.
  mnuRight->setVisible(false);
  mnuDelete = mnuRight->add(QStringLiteral("mnuDelete"), QStringLiteral("Удалить"));
  mnuCart = mnuRight->add(QStringLiteral("mnuCart"), QStringLiteral("Карта картриджа"));
  mnuDelete->Click = [this] { DeleteLine(); };
  mnuCart->Click = [this] { mnuCart_Click(); };

  setWidth(kMinWidth);
  setHeight(kMinHeight);
}

frmCartBill::~frmCartBill() = default;

// The id box is where the window keeps the bill's id: 0 means the bill is not stored yet, and
// AddNewInBillT puts the real id there.
std::int32_t frmCartBill::billId() const { return longOf(txtID->Text()); }
// The box shows the name; the id travels in its Tag, so both must be set together.
std::int32_t frmCartBill::workerFrom() const { return longOf(txtWorkerFrom->Tag()); }
vb::Date frmCartBill::billDate() const {
  const vb::Variant v = dtDate->Value();
  return v.isNull() || v.isEmpty() ? vb::Now() : v.toDate();
}
// Row 0 holds the headings, so a grid with Rows() of 1 has no data row at all.
bool frmCartBill::isDataRow(int row) const { return row >= 1 && row < fgrWork->Rows(); }
// Gives 0 both for a row outside the data and for a row opened but not yet written; callers rely
// on the second meaning.
std::int32_t frmCartBill::lineId(int row) const { return isDataRow(row) ? longOf(fgrWork->TextMatrix(row, kLineId)) : 0; }

// ---------------------------------------------------------------------------------------
// Opening.

void frmCartBill::Form_Load() {
  try {
    // While this is set, cbmWorkerTo_FIND returns at once; otherwise filling the date or the
    // receiver could insert a new bill.
    loading_ = true;
    InitAdds();
    InitCheck();
    // The receivers are those still working; the list is there before the bill's own
    // receiver is shown in it.
    cbmWorkerTo->setDatabase(&MainDb);
    cbmWorkerTo->SetWidth({vb::Variant(0), vb::Variant(1)});
    cbmWorkerTo->pstSQL(cartridges::cartbill::ReceiversList());
    cbmWorkerTo->FlexClose();
    // The header goes first: when the bill is gone it resets CurrentCartBill to 0, and the lines
    // are then queried with that value.
    LoadToFormTable();
    LoadToFormContent();
    SetSize(this, kGeometry);
    // Only the worker who hands the cartridges over, and only in an open period, edits.
    readOnly_ = !TestPeriod(billDate(), 0) || QString::number(workerFrom()) != CurrentWorkerId();
    // On a new bill the giver is the current worker, so only a closed period can lock it.
    if (readOnly_) {
      dtDate->setEnabled(false);
      fgrWork->setEnabled(false);
      chNew->setVisible(false);
      cmbDoc[kDelete]->setVisible(false);
      // «Ok» remains as the way out: for a read-only bill SaveChanges returns true without
      // writing, and the window closes.
      cmbDoc[kExit]->setVisible(false);
      cbmWorkerTo->core()->setLocked(true);
      txtID->setEnabled(false);
    } else {
      dtDate->setEnabled(true);
    }
    loading_ = false;
  } catch (const vb::Error& e) {
    // Cleared on failure too, or the receiver and date handlers would stay mute for the life of
    // the window.
    loading_ = false;
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmCartBill::Form_Activate() {
  // Col and ColSel made equal mean that no line is chosen; DeleteLine refuses until a click
  // spreads the selection over a row.
  if (fgrWork->Cols() > 0) {
    fgrWork->setCol(0);
    fgrWork->setColSel(0);
  }
}

// Hiding drops what was typed, since txtWork_LostFocus takes nothing from a hidden box.
void frmCartBill::InitAdds() { txtWork->setVisible(false); }
void frmCartBill::InitCheck() { headerChanged_ = false; }

void frmCartBill::LoadToFormTable() {
  // The earlier value is put back rather than false: called from Form_Load, the flag must stay up
  // until the whole window is filled.
  const bool wasLoading = loading_;
  loading_ = true;
  auto asNew = [this] {
    txtID->setText(QStringLiteral("0"));
    dtDate->setValue(vb::Variant(vb::Now()));
    txtWorkerFrom->setText(CurrentWorkerName());
    txtWorkerFrom->setTag(CurrentWorkerId());
    txtRem->setText(QString());
  };
  // Read before the query that fills the boxes, so a change landing between the two makes a later
  // save refuse instead of being overwritten unnoticed.
  headerAsRead_ = cartridges::cartbill::BillAsStored(CurrentCartBill);
  if (CurrentCartBill == 0) {
    asNew();
  } else {
    const cartridges::cartbill::Query q = cartridges::cartbill::Header(CurrentCartBill);
    dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
    if (rs.Eof()) {
      // A bill deleted meanwhile opens as a new one, and the global must say so for the lines'
      // query too.
      CurrentCartBill = 0;
      asNew();
    } else {
      txtID->setText(QString::number(CurrentCartBill));
      dtDate->setValue(rs(1).Value());
      // A worker row that is gone shows no name; the bill still opens.
      txtWorkerFrom->setText(textOf(rs(3).Value()));
      txtWorkerFrom->setTag(textOf(rs(2).Value()));
      // A bill stored without a receiver gives code 0.
      cbmWorkerTo->core()->setCode(rs(4).Value().isNull() ? 0 : rs(4).Value().toLong());
      cbmWorkerTo->setText(textOf(rs(5).Value()));
      cbmWorkerTo->FlexClose();
      txtRem->setText(textOf(rs(6).Value()));
      txtID->setText(textOf(rs(0).Value()));
    }
  }
  loading_ = wasLoading;
}

void frmCartBill::columnWidths() {
  // A unit is a sixth of the grid. For a width of 8900 it is 1483, giving columns of 371, 1483,
  // 1483, 742, 2224, 1483 and 1236; the two id columns get 0 and stay hidden.
  const double w = std::round(fgrWork->Width() / 6.0);
  const int widths[] = {0, twips(w / 4), 0, twips(w), twips(w), twips(w / 2), twips(1.5 * w), twips(w), twips(w - w / 6)};
  // The grid may have fewer columns than the nine widths; only existing ones are set.
  for (int c = 0; c < std::min(fgrWork->Cols(), 9); ++c) fgrWork->setColWidth(c, widths[c]);
}

void frmCartBill::LoadToFormContent() {
  const double w = std::round(fgrWork->Width() / 6.0);
  // The order here must match enum Col, by which cells are addressed everywhere, and the widths
  // must match columnWidths, which sets them again on each resize.
  GridCols = {{0, QStringLiteral("CartBill.ID"), 1},
              {twips(w / 4), QStringLiteral("#"), 4},
              {0, QStringLiteral("CartCards.Id,"), 1},
              {twips(w), QStringLiteral("Штрих-код"), 4},
              {twips(w), QStringLiteral("Производитель"), 1},
              {twips(w / 2), QStringLiteral("Тип"), 1},
              {twips(1.5 * w), QStringLiteral("Название"), 1},
              {twips(w), QStringLiteral("Владелец"), 1},
              {twips(w - w / 6), QStringLiteral("Примечание"), 1}};
  const cartridges::cartbill::Query q = cartridges::cartbill::Lines(CurrentCartBill);
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, linesAsRead_.reading());
}

// ---------------------------------------------------------------------------------------
// The header.

void frmCartBill::AddNewInBillT() {
  // Only the first choice of receiver or date inserts; with an id present, later changes just
  // leave headerChanged_ raised for the next save.
  if (billId() != 0 || readOnly_) return;
  cartridges::cartbill::BillHeader h{billDate(), workerFrom(), cbmWorkerTo->Code(), txtRem->Text()};
  const std::int32_t id = cartridges::cartbill::AddBill(h);
  // Refused (its date's period told): no bill to fill.
  if (id == 0) return;
  // The id must be in its box before chNew_Click runs, which turns away a bill whose id is 0.
  txtID->setText(QString::number(id));
  CurrentCartBill = id;
  headerAsRead_ = cartridges::cartbill::BillAsStored(id);
  // The first line opens for the first scan.
  setNew(true);
  // setNew ticks the box with its handler muted, so the handler is called here by hand, once.
  chNew_Click();
}

void frmCartBill::cbmWorkerTo_FIND() {
  try {
    if (loading_) return;
    headerChanged_ = true;
    AddNewInBillT();
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

// A changed date writes a new bill as the receiver's choice does.
void frmCartBill::dtDate_Change() { cbmWorkerTo_FIND(); }

bool frmCartBill::LoadFromForm() {
  try {
    std::optional<cartridges::cartbill::BillHeader> header;
    if (headerChanged_)
      header = cartridges::cartbill::BillHeader{billDate(), workerFrom(), cbmWorkerTo->Code(), txtRem->Text(), headerAsRead_};
    std::vector<cartridges::cartbill::BillLine> lines;
    if (linesChanged_) {
      // Changes are not tracked by row, so every written line is passed along with its values as
      // read. Rows with ids 14, 15 and 0 give two entries: the last is not in the database yet.
      for (int r = 1; r < fgrWork->Rows(); ++r)
        if (const std::int32_t id = lineId(r))
          lines.push_back({id, longOf(fgrWork->TextMatrix(r, kCard)), fgrWork->TextMatrix(r, kRemark), linesAsRead_.of(id)});
    }
    // The header and the lines together, all or none.
    if (!cartridges::cartbill::SaveBill(billId(), header, lines)) return false;
    // What was just stored becomes the new basis for comparison; with the old one, the next save
    // would take our own change for another workstation's.
    if (header) headerAsRead_ = cartridges::cartbill::BillAsStored(billId());
    for (const cartridges::cartbill::BillLine& l : lines) linesAsRead_.reread(l.id);
    return true;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("frmCartBill:LoadFromForm"));
    // SaveChanges needs the error itself to recognise a change made elsewhere.
    throw;
  }
}

bool frmCartBill::SaveChanges() {
  // Nothing to write counts as success, so closing and printing may go on.
  if (readOnly_ || billId() == 0) return true;
  try {
    if ((headerChanged_ || linesChanged_) && !LoadFromForm()) return false;
    // Reached only after a successful save; a refusal leaves the flags up and the edits can be
    // saved again.
    headerChanged_ = linesChanged_ = false;
    return true;
  } catch (const vb::Error& e) {
    // Another workstation changed the bill meanwhile: it shows again as stored, and what
    // was refused is gone.
    if (RowChangedElsewhere(e)) {
      LoadToFormTable();
      LoadToFormContent();
      headerChanged_ = linesChanged_ = false;
    }
    // False even after the reload, so the window stays open and the worker sees what is stored
    // now.
    return false;
  }
}

bool frmCartBill::HasUnsavedChanges() const {
  if (readOnly_ || billId() == 0) return false;
  // A code or a remark typed into the open box and not entered yet.
  if (isDataRow(editRow_) && EditorHoldsTypedText(txtWork, fgrWork->TextMatrix(editRow_, longOf(txtWork->Tag()))))
    return true;
  // A bill without lines goes when the window closes: nothing of it is kept to ask about.
  bool lines = false;
  // A row opened for a scan has line id 0 and does not count; one written line is enough.
  for (int r = 1; r < fgrWork->Rows() && !lines; ++r) lines = lineId(r) != 0;
  return !readOnly_ && billId() != 0 && lines && (headerChanged_ || linesChanged_);
}

// ---------------------------------------------------------------------------------------
// Lines.

void frmCartBill::setNew(bool on) {
  // Changing the value can fire Click, which would open or drop a row; the flag makes chNew_Click
  // ignore it.
  settingNew_ = true;
  chNew->setValue(on ? vb::vbChecked : vb::vbUnchecked);
  settingNew_ = false;
}

void frmCartBill::chNew_Click() {
  try {
    if (settingNew_ || addToggle_.reTicking()) return;
    if (chNew->Value() == vb::vbChecked) {
      addToggle_.forget();
      if (billId() == 0) {
        vb::MsgBox(QStringLiteral("Укажите работника принявшего накладную!"), vb::vbInformation, vb::appTitle());
        setNew(false);
        return;
      }
      if (readOnly_ || !TestPeriod(billDate(), -1)) {
        setNew(false);
        return;
      }
      InitAdds();
      // At most one unwritten row exists at a time.
      if (ExistEmptyString(fgrWork, kLineId)) return;
      openNewLine();
    } else if (addToggle_.keepsRow(editorHoldsTyping())) {
      keepNewLine();
    } else {
      InitAdds();
      fgrWork->setScrollBars(2);
      // The line left open was never written: it goes from the grid only.
      if (ExistEmptyString(fgrWork, kLineId)) fgrWork->setRows(fgrWork->Rows() - 1);
      FlexResetSelection(fgrWork);
    }
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

void frmCartBill::openNewLine() {
  AddEmptyString(fgrWork);
  // With the headings in row 0, the row index is also the number shown: after two lines the new
  // row is 3 and shows 3.
  fgrWork->setTextMatrix(fgrWork->Row(), kNumber, QString::number(fgrWork->Row()));
  ViewText(kBarCode, 0);
}

void frmCartBill::keepNewLine() {
  if (editorHoldsTyping()) {
    // Marked as if Enter had been pressed, so that txtWork_LostFocus does not take the same text
    // again if a message or the card window steals the focus.
    lastKey_ = vb::vbKeyReturn;
    SetWorkTxt();
    // The line it opens next was the click's own: another click ends adding.
    addToggle_.forget();
    return;
  }
  // The focus went to the button: the line's box takes it back.
  const int row = fgrWork->Rows() - 1;
  if (!isDataRow(row) || lineId(row) != 0) return;
  fgrWork->setRow(row);
  ViewText(kBarCode, 0);
}

bool frmCartBill::editorHoldsTyping() const {
  return isDataRow(editRow_) && lineId(editRow_) == 0 && !txtWork->Text().trimmed().isEmpty() &&
         EditorHoldsTypedText(txtWork, fgrWork->TextMatrix(editRow_, longOf(txtWork->Tag())));
}

void frmCartBill::ViewText(int col, int) {
  // The grid's current row can move while the box is open, so the edited row is remembered
  // separately.
  editRow_ = fgrWork->Row();
  lastKey_ = 0;
  txtWork->setTag(QString::number(col));
  OpenTextOverCell(txtWork, fgrWork, col, col == kBarCode ? 2 : 0);
  headerChanged_ = true;
}

void frmCartBill::txtWork_KeyDown(int& KeyCode, int) {
  // Stored before the key is handled: handling it may move the focus, and txtWork_LostFocus reads
  // this value.
  lastKey_ = KeyCode;
  TextOverCellKey(txtWork, KeyCode, [this] { SetWorkTxt(); }, [this] { InitAdds(); });
}

void frmCartBill::txtWork_LostFocus() {
  addToggle_.editorLeft();
  if (!txtWork->Visible()) return;
  // Left for «Ok» or «Выход»: the button takes the text in or asks about it first.
  if (FocusGoesToAnyOf({cmbDoc[kOk], cmbDoc[kExit]})) return;
  // After Enter the text has already been taken in, after Escape it was given up; leaving in
  // another way, such as by the mouse, enters it here.
  if (lastKey_ != vb::vbKeyReturn && lastKey_ != vb::vbKeyEscape && !txtWork->Text().trimmed().isEmpty()) SetWorkTxt();
}

bool frmCartBill::fillCard(int row, std::int32_t card) {
  const cartridges::cartbill::Query q = cartridges::cartbill::CardLine(card);
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  // Checked before the first cell is written, so an unknown card leaves the row untouched.
  if (rs.Eof()) return false;
  fgrWork->setTextMatrix(row, kCard, QString::number(card));
  fgrWork->setTextMatrix(row, kBarCode, textOf(rs(4).Value()));
  fgrWork->setTextMatrix(row, kManuf, textOf(rs(0).Value()));
  fgrWork->setTextMatrix(row, kType, textOf(rs(1).Value()));
  fgrWork->setTextMatrix(row, kModel, textOf(rs(2).Value()));
  fgrWork->setTextMatrix(row, kOwner, textOf(rs(3).Value()));
  return true;
}

void frmCartBill::SetWorkTxt() {
  try {
    // Copied because openNewLine, further down, moves editRow_ on to the next row.
    const int row = editRow_;
    if (!isDataRow(row)) return;
    const int col = longOf(txtWork->Tag());
    if (col == kRemark) {
      // Cut to the same 100 characters the bill's own remark allows. A written line is stored at
      // the next save; for an unwritten one AddNewContent sends the remark with the card.
      fgrWork->setTextMatrix(row, kRemark, txtWork->Text().left(100));
      InitAdds();
      fgrWork->SetFocus();
      linesChanged_ = true;
      return;
    }
    const QString text = txtWork->Text().trimmed();
    if (text.isEmpty()) return;
    // The length chooses the second argument: a 5-character code passes 1, one of 10 or more
    // passes 2.
    std::int32_t card = TestBarCode(text, text.size() < 10 ? 1 : 2);
    CurrentCartCard = card;
    if (card == 0) {
      // No card yet: the card window takes the cartridge in under this code.
      if (text.size() < 10)
        BarCodeCompose(text);
      else
        ScannedBarCode = text;
      // Zeroed before the modal window, so that 0 afterwards means it was closed without giving a
      // card.
      CurrentCartCard = 0;
      ShowForm(QStringLiteral("frmCart"), vb::vbModal);
      card = CurrentCartCard;
      if (card == 0) {
        ScannedBarCode.clear();
        txtWork->setText(QString());
        if (txtWork->Visible()) txtWork->SetFocus();
        return;
      }
    }
    // One line a cartridge: the cards are compared, not the codes, which several cards
    // of the free kind may share in their digits.
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      // The row being edited is skipped, so entering its own code again is no duplicate; the same
      // card in another row is refused.
      if (r == row || longOf(fgrWork->TextMatrix(r, kCard)) != card) continue;
      vb::MsgBox(QStringLiteral("Картридж со штрих-кодом ") + fgrWork->TextMatrix(r, kBarCode) +
                     QStringLiteral(" уже передан в этой накладной!"),
                 vb::vbExclamation, vb::appTitle());
      ScannedBarCode.clear();
      txtWork->setText(QString());
      return;
    }
    if (fillCard(row, card)) {
      // A line already written changes only in the grid and waits for the save; a new one is
      // inserted at once.
      if (lineId(row) != 0) {
        InitAdds();
        fgrWork->SetFocus();
      } else {
        // This must come before the test for an empty row: the id it puts in the grid is what
        // makes the row count as written, so the next one can open.
        AddNewContent(row);
        if (closing_) {
          InitAdds();
        } else if (!ExistEmptyString(fgrWork, kLineId)) {
          openNewLine();
          addToggle_.nextRowOpened(true);
        }
      }
    }
    ScannedBarCode.clear();
    txtWork->setText(QString());
    linesChanged_ = true;
  } catch (const vb::Error& e) {
    ScannedBarCode.clear();
    vb::showError(e, QStringLiteral("frmCartBill:SetWorkTxt"));
  }
}

void frmCartBill::AddNewContent(int row) {
  const std::int32_t id =
      cartridges::cartbill::AddLine(billId(), longOf(fgrWork->TextMatrix(row, kCard)), fgrWork->TextMatrix(row, kRemark));
  fgrWork->setTextMatrix(row, kLineId, QString::number(id));
  // Gives the new line its stored values, against which later edits are saved.
  linesAsRead_.reread(id);
}

void frmCartBill::fgrWork_MouseDown(int Button, int, double X, double) {
  try {
    if (Button == vb::vbRightButton) {
      if (fgrWork->Rows() > 1 && isDataRow(fgrWork->Row())) {
        InitAdds();
        PopupMenu(mnuRight);
      }
      return;
    }
    // The whole row is selected; the column under the pointer is the one to edit.
    if (isDataRow(fgrWork->Row())) {
      // Spanning from column 0 to the last makes Col differ from ColSel, which DeleteLine
      // requires. Col no longer tells where the click fell, hence editCol_.
      fgrWork->setCol(0);
      fgrWork->setColSel(fgrWork->Cols() - 1);
    }
    if (const int c = FlexColumnUnder(fgrWork, X); c >= 0) editCol_ = c;
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

void frmCartBill::fgrWork_DblClick() {
  if (readOnly_ || !isDataRow(fgrWork->Row())) return;
  // The other columns come from the card and are not typed here.
  if (editCol_ != kBarCode && editCol_ != kRemark) return;
  if (!TestPeriod(billDate(), -1)) return;
  ViewText(editCol_, 0);
}

void frmCartBill::mnuCart_Click() {
  const int row = fgrWork->Row();
  if (lineId(row) == 0) return;
  CurrentCartCard = longOf(fgrWork->TextMatrix(row, kCard));
  ShowForm(QStringLiteral("frmCart"), vb::vbModal);
}

void frmCartBill::DeleteLine() {
  try {
    if (readOnly_ || !TestPeriod(billDate(), -1)) return;
    const int row = fgrWork->Row();
    if (!isDataRow(row)) return;
    if (fgrWork->Col() == fgrWork->ColSel()) {
      vb::MsgBox(QStringLiteral("Выберите позицию!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    if (vb::MsgBox(QStringLiteral("Вы подтверждаете удаление перемещения картриджа '") +
                       fgrWork->TextMatrix(row, kBarCode) + QStringLiteral("'?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    // Closed before the row goes: editRow_ is an index, and the text could otherwise land in the
    // row that moves up.
    InitAdds();
    // A line never written is only the grid's.
    if (const std::int32_t id = lineId(row)) cartridges::cartbill::DeleteLine(id);
    // The database goes first; if it throws, the row stays on screen.
    RemoveRow(fgrWork);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

bool frmCartBill::storeOnClosing() {
  {
    // The open box's code becomes its line, and no next line opens for a scan.
    const QScopedValueRollback<bool> closing(closing_, true);
    // The inner block ends before SaveChanges, and closing_ is restored on every way out of it, an
    // exception included.
    if (!CommitOpenEditor(txtWork)) return false;
  }
  return SaveChanges();
}

bool frmCartBill::mayClose() {
  if (!HasUnsavedChanges()) return true;
  return AskToSaveBeforeClosing(txtWork, [this] { return storeOnClosing(); });
}

void frmCartBill::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Unload called from cmbDoc_Click arrives here after the edits were stored or asked about, so
  // the question is not put twice.
  if (UnloadMode == vb::vbFormCode) return;
  if (!mayClose()) Cancel = 1;
}

void frmCartBill::cmbDoc_Click(int Index) {
  try {
    switch (Index) {
      case kOk:
        if (storeOnClosing()) Unload();
        return;
      case kExit:
        if (mayClose()) Unload();
        return;
      case kDelete: DeleteLine(); return;
      case kReport: {
        // Edits are stored before printing; if that is refused, no report is requested.
        if (!SaveChanges()) return;
        CurrentCartBill = billId();
        // The bill steps aside only for a print container that is there.
        RequestReport(21, [this] { Hide(); });
        return;
      }
      default: return;
    }
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("cmbDoc_Click()"));
  }
}

// ---------------------------------------------------------------------------------------
// Layout and closing.

void frmCartBill::Form_Resize() {
  if (WindowState() == vb::vbMinimized) return;
  RestrictFormSize(this, kMinWidth, kMinHeight);
  const int w = ScaleWidth();
  const int h = ScaleHeight();
  const int bh = chNew->Height() > 0 ? chNew->Height() : 375;
  // At a height of 6720 with buttons of 375 the grid gets 6720 - 2625 = 4095, leaving room below
  // for the remark and the buttons.
  fgrWork->Move(120, 600, std::max(0, Width() - 300), std::max(bh, Height() - 7 * bh));
  columnWidths();
  // With bh of 375 this is h - 862 + 375, so the buttons end 112 above the lower edge.
  const int top = h - twips(2.3 * bh) + bh;
  int right = w - 300;
  // Placed from right to left, «Ok» outermost, each step being 1100 of width and a gap of 50.
  // Hidden buttons keep their places.
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew, cmbDoc[kReport]}) {
    b->Move(right - 1100, std::max(0, top), 1100, bh);
    right -= 1150;
  }
  // These two follow the grid's lower edge, so the grid must be moved first.
  lbTitle[4]->Move(fgrWork->Left(), fgrWork->Top() + fgrWork->Height() + 60, 1100, 255);
  txtRem->Move(fgrWork->Left() + 1150, fgrWork->Top() + fgrWork->Height() + 20, std::max(0, fgrWork->Width() - 1150), 315);
}

void frmCartBill::Form_Unload(int&) {
  try {
    // A bill without any line does not remain; one whose lines the grid could not show
    // still has them, and a bill only viewed is never deleted.
    if (!readOnly_ && billId() != 0) cartridges::cartbill::DeleteIfEmpty(billId());
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Unload"));
  }
  // Outside the try block, so place and size are kept even when the deletion above failed.
  SaveSize(this, kGeometry);
}
