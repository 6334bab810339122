/*
 * Builds and runs the parts the stock document windows share: the header boxes, the goods search
 * control, the remark and sum row, and the first steps of a new document. A good picked in the
 * search becomes a new grid line, with the derived window writing its cells and naming the
 * quantity column. The header is tracked twice: headerRead_ holds its fields as last read or
 * written and goes out with a save, while the text snapshot from headerStored() shows whether the
 * boxes were edited since. Both depend on the boxes being filled first, because the document's id
 * itself is read from txtID.
 */
#include "warehouse/windows/StockDocumentForm.h"

#include <algorithm>

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Menu.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "Recordset.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/clsUser.h"
#include "foundation/DataAccess.h"

namespace {
constexpr int kMargin = 150;
constexpr int kHeaderTop = 60;
constexpr int kBoxHeight = 315;
constexpr int kSearchTop = kHeaderTop + kBoxHeight + 90;
// In twips the search control starts at 60 + 315 + 90 = 465 and the grid at 465 + 675 + 60 = 1200.
// This is the starting place; layoutDocument() works out the grid's top again from where the
// control stands.
constexpr int kGridTop = kSearchTop + SeekTovar::InitHeight() + 60;
}  // namespace

void StockDocumentForm::stWork_FIND() {
  try {
    fitSearch(false);
    if (readOnly_) return;
    // Raised before the box is ticked, so that it is already set while the tick is handled. It is
    // dropped here when no line results or an error is thrown; after a success it is still set on
    // return.
    fromSearch_ = true;
    // A line begun by hand gives way to the good picked here.
    if (chNew->Value() == vb::vbChecked) chNew->setValue(vb::vbUnchecked);
    chNew->setValue(vb::vbChecked);
    const int row = fgrWork->Rows() - 1;
    // The tick may not have given a new line: the box can be unticked again, the grid can hold
    // just its header (Rows() of 1 gives row 0), or the last row can already have an id. Going on
    // then would write the good over a stored line.
    if (chNew->Value() != vb::vbChecked || row < 1 || !fgrWork->TextMatrix(row, lineIdColumn()).isEmpty()) {
      fromSearch_ = false;
      return;
    }
    const int qty = putSearchedGood(row);
    fgrWork->setRow(row);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = static_cast<std::int16_t>(qty);
    txtWork[0]->setAlignment(2);
    ViewText(qty, 0);
  } catch (const vb::Error& e) {
    fromSearch_ = false;
    vb::showError(e, Name() + QStringLiteral(" stWork_FIND"));
  }
}

StockDocumentForm::StockDocumentForm(const QString& name, const QString& caption) : GridEditorForm(name, {}) {
  setCaption(caption);
  QWidget* c = client();
  label(QStringLiteral("Код"), kMargin, kHeaderTop + 40, 400);
  txtID = new vb::TextBox(c, QStringLiteral("txtID"));
  txtID->Move(kMargin + 420, kHeaderTop, 900, kBoxHeight);
  // Locked because docId() takes the document's identity from this text; "0" means there is no
  // document yet.
  txtID->setLocked(true);
  txtID->setText(QStringLiteral("0"));
  label(QStringLiteral("Дата"), kMargin + 1420, kHeaderTop + 40, 500);
  dtDate = new vb::DTPicker(c, QStringLiteral("dtDate"));
  dtDate->Move(kMargin + 1940, kHeaderTop, 1400, kBoxHeight);
  dtDate->setValue(vb::Variant(vb::Today()));

  stWork = new SeekTovar(c, QStringLiteral("stWork"));
  stWork->Move(kMargin, kSearchTop, 6000, SeekTovar::InitHeight());
  stWork->GridFill = [this] { fitSearch(true); };
  stWork->NoFind = [this] { fitSearch(false); };
  stWork->KeyEscape = [this] { fitSearch(false); };
  // The grown control reaches over the grid, which starts 60 twips below its collapsed height, so
  // it has to be in front while it is used.
  stWork->GotFocus = [this] { stWork->ZOrder(0); };
  fgrWork->Move(kMargin, kGridTop, 9000, 3000);

  lbRem_ = label(QStringLiteral("Примечание"), kMargin, 0, 1100);
  txtRem = new vb::TextBox(c, QStringLiteral("txtRem"));
  lbSum_ = label(QStringLiteral("Сумма"), 0, 0, 700);
  txtSum = new vb::TextBox(c, QStringLiteral("txtSum"));
  txtSum->setAlignment(2);
  txtSum->setText(QStringLiteral("0"));

  cmbDoc.add(kReport, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Отчет")));
  cmbDoc[kReport]->Click = [this] { cmbDoc_Click(kReport); };

  mnuWH = mnuRightClick->add(QStringLiteral("mnuWH"), QStringLiteral("Склад"));
  mnuBreak = mnuRightClick->add(QStringLiteral("mnuBreak"), QStringLiteral("-"));
  mnuParty = mnuRightClick->add(QStringLiteral("mnuParty"), QStringLiteral("Ручной выбор партии для расхода"));
}

vb::Label* StockDocumentForm::label(const QString& caption, int left, int top, int width) {
  auto* l = new vb::Label(client(), QStringLiteral("Label"), caption);
  l->Move(left, top, width, 255);
  return l;
}

// Resets the boxes alone. The combos, headerRead_ and the stored snapshot keep their values.
void StockDocumentForm::clearHeader() {
  txtID->setText(QStringLiteral("0"));
  txtSum->setText(QStringLiteral("0"));
  dtDate->setValue(vb::Variant(vb::Today()));
  txtRem->setText(QString());
}

// Fields are taken by position, so the query's column order is part of the contract. When no
// record is found it returns before touching a box, and the window keeps what it showed.
bool StockDocumentForm::loadHeader(const QString& sql, std::int32_t id, vb::BoundCombo* workers, vb::BoundCombo* wh) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof()) return false;
  auto t = [&](int i) { return textOf(rs(i).Value()); };
  auto n = [&](int i) { return longOf(rs(i).Value()); };
  txtID->setText(t(0));
  txtSum->setText(t(1).isEmpty() ? QStringLiteral("0") : t(1));
  dtDate->setValue(rs(2).Value().isNull() ? vb::Variant(vb::Today()) : rs(2).Value());
  workers->setCode(n(3));
  workers->setText(t(4));
  wh->setCode(n(5));
  wh->setText(t(6));
  txtRem->setText(t(7));
  return true;
}

warehouse::stockdocs::DocumentHeader StockDocumentForm::headerFrom(const vb::BoundCombo* workers, const vb::BoundCombo* wh) const {
  warehouse::stockdocs::DocumentHeader h;
  h.date = docDate();
  h.worker = workers->Code();
  h.wh = wh->Code();
  h.remark = txtRem->Text();
  double sum = 0;
  // A sum that cannot be read as a number leaves h.sum as DocumentHeader initialised it.
  if (vb::parseNumber(txtSum->Text(), sum)) h.sum = sum;
  h.asRead = headerRead_;
  return h;
}

void StockDocumentForm::activateDocument(vb::BoundCombo* workers, vb::BoundCombo* wh, const std::function<bool()>& create) {
  try {
    // Both the code and the text must be empty, so a warehouse known by its text alone is not
    // replaced by the worker's own.
    if (wh->Code() == 0 && wh->Text().isEmpty()) {
      InitUserWH();
      wh->setCode(UserWH);
      wh->setText(UserWHName);
      // A text written into a loaded list opens it as typing would.
      wh->FlexClose();
    }
    // A worker already set means the document was loaded or started before; activating the window
    // again must not create a second header.
    if (workers->Code() != 0) return;
    const vb::Variant worker(CurrentWorkerId());
    workers->setCode(worker.isNumeric() && !CurrentWorkerId().isEmpty() ? worker.toLong() : 0);
    workers->setText(CurrentWorkerName());
    workers->FlexClose();
    if (!create()) return;
    headerDirty_ = true;
    // The snapshot is taken after create(), so the values the new header was made with do not
    // count as unsaved edits. headerDirty_ is a separate mark and stays set.
    headerStored();
    if (fgrWork->Rows() >= 2 || readOnly_) return;
    if (wh->Code() == 0) {
      // A worker without a warehouse of his own chooses the document's first.
      wh->SetFocus();
      wh->FlexOpen();
      return;
    }
    chNew->setValue(vb::vbChecked);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Activate"));
  }
}

void StockDocumentForm::warehouseChosen(warehouse::stockdocs::HeaderKind kind, vb::BoundCombo* wh,
                                        const std::function<void()>& loadHeaderBoxes) {
  try {
    // Without a document there is no header to write to, so the choice just stays in the combo.
    if (docId() == 0) return;
    const Outcome out = warehouse::stockdocs::setDocumentWarehouse(kind, docId(), wh->Code(), headerRead_);
    if (!out) {
      if (out.refusal().refused()) out.refusal().show();
      return;
    }
    // Written at once, the warehouse is this window's as read.
    for (auto& [field, value] : headerRead_)
      if (field == QLatin1String("WH")) value = vb::Variant(wh->Code());
    // The first line follows the choice of a new document's warehouse.
    if (fgrWork->Rows() < 2 && !readOnly_ && wh->Code() != 0 && chNew->Value() != vb::vbChecked)
      chNew->setValue(vb::vbChecked);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cbmWH_FIND"));
    reloadIfChangedElsewhere(e, loadHeaderBoxes);
  }
}

GridEditorForm::ListSource StockDocumentForm::groupList(const QString& sql, int groupCol) const {
  ListSource list{true, sql};
  const int row = fgrWork->Row();
  // The last group is offered once one has been chosen in this window, and only if the current row
  // is a data row whose group cell is blank or holds spaces.
  if (!lastGroup_.isEmpty() && row >= 1 && row < fgrWork->Rows() && fgrWork->TextMatrix(row, groupCol).trimmed().isEmpty()) {
    list.text = lastGroup_;
    list.code = lastGroupCode_;
  }
  return list;
}

// The id comes from txtID at the moment of the call, so the header has to be loaded before the
// lines.
void StockDocumentForm::fillLines(const QString& sql, RowObserver observer) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(docId())});
  RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, std::move(observer));
}

bool StockDocumentForm::reloadIfChangedElsewhere(const vb::Error& e, const std::function<void()>& loadHeaderBoxes) {
  // Errors that do not mean a stale record end here, and the worker's edits stay in the boxes.
  if (!reloadIfStale(0, e)) return false;
  loadHeaderBoxes();
  // The order matters: readHeader() needs the id the boxes now show, and headerStored() must come
  // after the boxes are loaded, or the reloaded values would look like edits.
  readHeader();
  headerDirty_ = false;
  linesDirty_ = false;
  InitCheck();
  headerStored();
  return true;
}

// Date, remark and sum joined by bars, meant for comparing and not for parsing. The worker and the
// warehouse are not part of it.
QString StockDocumentForm::headerState() const {
  return vb::Variant(docDate()).toString() + u'|' + txtRem->Text() + u'|' + txtSum->Text();
}

bool StockDocumentForm::unsavedBesidesGrid() const {
  // A document without lines goes when its window closes: nothing of it is kept.
  return hasWrittenLine() && headerState() != storedHeader_;
}

void StockDocumentForm::bindEditor(std::function<void()> commit) {
  txtWork[0]->KeyDown = [this, commit](int& key, int) {
    // Kept for LostFocus: after Enter or Escape the text has been dealt with here, and losing the
    // focus must not commit it again.
    editorKey_ = key;
    TextOverCellKey(txtWork[0], key, commit, [this] { hideEditor(); });
  };
  txtWork[0]->LostFocus = [this, commit] {
    // Left for «Ok» or «Выход», the text waits for the button: «Ok» takes it in, «Выход»
    // asks about it first.
    const bool leftWithText = editorKey_ != vb::vbKeyReturn && editorKey_ != vb::vbKeyEscape && txtWork[0]->Visible() &&
                              !txtWork[0]->Text().isEmpty() && !focusGoesToClose();
    // The key counts for one editing only. An Escape kept from this cell would hold back the
    // commit of the next one if that were left without a keystroke.
    editorKey_ = 0;
    if (leftWithText) commit();
  };
}

void StockDocumentForm::hideEditor() {
  // Emptied before it is hidden: hiding can take the focus away, and LostFocus commits a box that
  // still holds text.
  txtWork[0]->setText(QString());
  txtWork[0]->setVisible(false);
}

std::int32_t StockDocumentForm::docId() const {
  const vb::Variant id(txtID->Text());
  return !txtID->Text().trimmed().isEmpty() && id.isNumeric() ? id.toLong() : 0;
}

vb::Date StockDocumentForm::docDate() const {
  const vb::Variant v = dtDate->Value();
  return v.isDate() ? v.toDate() : vb::Today();
}

bool StockDocumentForm::hasWrittenLine() const {
  // Row 0 is the grid's header. A line begun but not stored has id 0, so a document with nothing
  // else counts as empty.
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (rowId(0, r) != 0) return true;
  return false;
}

double StockDocumentForm::cellNumber(int row, int col) const {
  double v = 0;
  // Only the row is checked against the grid; a valid column is up to the caller.
  if (row < 1 || row >= fgrWork->Rows()) return 0;
  return vb::parseNumber(fgrWork->TextMatrix(row, col), v) ? v : 0;
}

bool StockDocumentForm::periodAllows(bool warn) const { return TestPeriod(docDate(), warn ? -1 : 0); }

void StockDocumentForm::applyReadOnly() {
  // The search control and the warehouse combo are not disabled here, so stWork_FIND(),
  // activateDocument() and warehouseChosen() test this flag before they start a line.
  readOnly_ = true;
  dtDate->setEnabled(false);
  txtSum->setEnabled(false);
  txtID->setEnabled(false);
  chNew->setVisible(false);
  cmbDoc[kDelete]->setVisible(false);
  cmbDoc[kExit]->setVisible(false);
}

void StockDocumentForm::commandClick(int index) {
  // The index is tested first, so other buttons do not set off a store.
  if (index != kReport || !storeForReport()) return;
  requestReport(reportCode());
}

int StockDocumentForm::rowToDelete() {
  InitAdds();
  if (!periodAllows(true)) return 0;
  // Read after InitAdds(), so the row is checked against the grid as that call left it. Row 0 is
  // the header, which lets 0 mean that nothing can be deleted.
  const int row = fgrWork->Row();
  return row >= 1 && row < fgrWork->Rows() ? row : 0;
}

bool StockDocumentForm::releaseHeadersOnClose(warehouse::stockdocs::HeaderKind kind) {
  const std::int32_t id = docId();
  // A new line begun and left empty is no line: the document closes as emptied.
  const bool emptied = !hasWrittenLine() && id != 0;
  // Must precede releaseHeaders(), which goes over the held headers: this one has to be among them
  // to be removed. A read-only document is not held here, yet the result still says it was empty.
  if (emptied && !readOnly_) warehouse::stockdocs::holdHeader(kind, id);
  warehouse::stockdocs::releaseHeaders(kind, {});
  return emptied;
}

void StockDocumentForm::requestReport(std::int16_t code) {
  // The window hides only for a print container that is there to show its pages.
  RequestReport(ReportRequest(code).withParams(0, 0), [this] { Hide(); });
}

void StockDocumentForm::dropJournalRow() { dropMainJournalRow(1); }

bool StockDocumentForm::manualChoice(std::int16_t setting) {
  // A setting never written reads as "0", so manual choice is off by default.
  return ReadPar(setting, vb::Variant(QStringLiteral("0"))) == QLatin1String("1");
}

void StockDocumentForm::toggleManualChoice(std::int16_t setting) {
  // The tick shows the mode before the change: when ticked, the question offers to switch it off
  // and "0" is stored. An answer other than Yes leaves both the tick and the setting alone.
  const bool on = mnuParty->Checked();
  const QString question = on ? QStringLiteral("Выключить режим ручного выбора партий комплектующих для расхода?")
                              : QStringLiteral("Включить режим ручного выбора партий комплектующих для расхода?");
  if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion, vb::appTitle()) != vb::vbYes) return;
  mnuParty->setChecked(!on);
  SetPar(setting, on ? QStringLiteral("0") : QStringLiteral("1"));
}

void StockDocumentForm::fitSearch(bool grown) {
  const int row = std::max<int>(1, stWork->RowHeight());
  const int rows = grown ? std::min(stWork->RowsVisibleGrid(), stWork->GridRows()) + 3 : 3;
  // With a row height of 240 and 4 rows found, header included, the grown height is (min(10, 4) +
  // 3) × 240 − 50 = 1630. Collapsed, 3 × 240 − 50 = 670 is raised to 675, so the boxes are not cut
  // off.
  stWork->setHeight(std::max(SeekTovar::InitHeight(), rows * row - 50));
  stWork->ZOrder(grown ? 0 : 1);
}

void StockDocumentForm::layoutDocument() {
  const int w = ScaleWidth();
  const int h = ScaleHeight();
  const int buttonH = chNew->Height() > 0 ? chNew->Height() : 375;
  // The buttons at the bottom, the remark and the sum just above them, and the grid
  // between the search control and that row.
  const int buttonsTop = h - static_cast<int>(1.3 * buttonH) - 60;
  // For a height of 6000 and buttons of 375: buttonsTop is 6000 − 487 − 60 = 5453, rowTop 5453 −
  // 315 − 90 = 5048, and with gridTop at 1200 the grid gets 5048 − 30 − 1200 = 3818.
  const int rowTop = buttonsTop - kBoxHeight - 90;
  // Uses the collapsed height, not the current one, so a grown search list covers the grid instead
  // of pushing it down.
  const int gridTop = stWork->Top() + SeekTovar::InitHeight() + 60;
  const int gridW = std::max(1000, w - 2 * kMargin);
  const int gridH = std::max(600, rowTop - 30 - gridTop);
  fgrWork->Move(kMargin, gridTop, gridW, gridH);
  stWork->setWidth(gridW);
  txtSum->Move(kMargin + gridW - 1400, rowTop, 1400, kBoxHeight);
  lbSum_->Move(kMargin + gridW - 1400 - 720, rowTop + 40, 700, 255);
  lbRem_->Move(kMargin, rowTop + 40, 1100, 255);
  // The remark takes what the sum leaves: with gridW 9000 it runs from 1270 for 5740 twips to
  // 7010, 20 short of the sum's label.
  txtRem->Move(kMargin + 1120, rowTop, std::max(600, gridW - 1400 - 720 - 20 - 1120), kBoxHeight);
  // "Ok" at the right, then "Выход", "Удалить", "Добавить", "Отчет" leftwards.
  int right = w - kMargin;
  // Each step of 1250 leaves a gap of 50 between buttons 1200 wide. Hidden buttons are moved too
  // and keep their places, so read-only mode shows gaps.
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew, cmbDoc[kReport]}) {
    b->Move(right - 1200, buttonsTop, 1200, buttonH);
    right -= 1250;
  }
}
