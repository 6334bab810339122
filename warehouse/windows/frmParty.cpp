/*
 * Writes off or notes a wanted quantity of one good, batch by batch, from a grid of its open
 * batches. ChooseAndWait opens the window modeless, fills in the tag, name and quantity once it is
 * loaded, and pumps events until it is closed. The dialog takes its input from globals as it
 * loads, so callers must set those first. Results leave by two ways: notes stay in a static list
 * that outlives the window, and posted rows are handed to WriteOffParams.Written at unload. The
 * list and the rest both count the notes, so a batch cannot be noted beyond what it holds.
 */
#include "warehouse/windows/frmParty.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "Dialogs.h"
#include "Recordset.h"
#include "Runtime.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Rounding.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/WorkValues.h"
#include "warehouse/GoodsAnalogs.h"
#include "warehouse/StockDocumentLists.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsTovar.h"
#include "warehouse/clsWH.h"
#include "foundation/DataAccess.h"

namespace {

// Static, because ChooseForSpec reads the notes after the window has closed. They last until the
// next dialog loads.
std::vector<frmParty::Choice>& chosen() {
  static std::vector<frmParty::Choice> c;
  return c;
}

// What the earlier lines of the спецификация being chosen for have noted.
std::vector<warehouse::specpost::ChosenBatch>& earlier() {
  static std::vector<warehouse::specpost::ChosenBatch> e;
  return e;
}


QString text(double v) { return vb::Variant(v).toString(); }

int r(double v) { return static_cast<int>(vb::roundHalfEven(v)); }

}  // namespace

const std::vector<frmParty::Choice>& frmParty::Chosen() { return chosen(); }

frmParty::frmParty() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Ручной выбор партии комплектующей"));
  setWidth(10005);
  setHeight(4530);
  QWidget* c = client();
  // Index 0 is a fixed caption and index 1 the value beside it, set at load for the warehouse and
  // by ChooseAndWait for the good.
  lbWH.add(0, new vb::Label(c, QStringLiteral("lbWH"), QStringLiteral("Склад")));
  lbWH.add(1, new vb::Label(c, QStringLiteral("lbWH")));
  lbGood.add(0, new vb::Label(c, QStringLiteral("lbGood"), QStringLiteral("Товар")));
  lbGood.add(1, new vb::Label(c, QStringLiteral("lbGood")));
  lbGood.add(2, new vb::Label(c, QStringLiteral("lbGood"), QStringLiteral("Аналоги")));
  lbWH[0]->Move(120, 120, 700, 255);
  lbWH[1]->Move(840, 120, 3000, 255);
  lbGood[0]->Move(120, 420, 700, 255);
  lbGood[1]->Move(840, 420, 6000, 255);
  txtQTY = new vb::TextBox(c, QStringLiteral("txtQTY"));
  txtQTY->setAlignment(2);
  txtQTY->setFontSize(12);
  txtQTY->Move(7000, 100, 1600, 500);
  cmdAdd = new vb::CommandButton(c, QStringLiteral("cmdAdd"), QStringLiteral(">>"));
  cmdAdd->setToolTipText(QStringLiteral("Расход с выбранной партии указанного количества"));
  cmdAdd->Move(8700, 100, 900, 500);
  cmdAdd->Click = [this] { cmdAdd_Click(); };
  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->Move(120, 720, 9640, 2000);
  fgrWork->Click = [this] { fgrWork_Click(); };
  lbGood[2]->setFontBold(true);
  lbGood[2]->setAlignment(2);
  lbGood[2]->Move(120, 2780, 9640, 255);
  fgrAnalogs = new vb::FlexGrid(c, QStringLiteral("fgrAnalogs"));
  fgrAnalogs->Move(120, 3060, 9640, 900);
}

void frmParty::Form_Load() {
  try {
    // Cleared at load and not at unload: the caller still needs the previous dialog's notes after
    // it has closed.
    written_.clear();
    chosen().clear();
    // A warehouse given in PartyWH wins; with 0 the dialog takes UserWH, which ChooseAndWait has
    // switched for the time of the load.
    if (PartyWH != 0) {
      wh_ = PartyWH;
      clsWH w;
      w.setInit(wh_);
      lbWH[1]->setCaption(w.Name());
    } else {
      wh_ = UserWH;
      lbWH[1]->setCaption(UserWHName);
    }
    CentreOnScreen(this);
    LoadForm();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmParty::LoadForm() {
  try {
    const double v = fgrWork->Width() / 5.0;
    // The columns stand in the order of enum Col, and the cells are read by those indexes. The
    // widths add up to the grid's width less 20: at 9640 they are 321, 643, 964, 4820, 964, 964
    // and 944.
    GridCols = {{0, QStringLiteral("ID"), 1},           {r(v / 6), QStringLiteral("#"), 4},
                {r(v / 2 - v / 6), QStringLiteral("Номер"), 4}, {r(v / 2), QStringLiteral("Дата"), 4},
                {r(2 * v + v / 2), QStringLiteral("Товар"), 1}, {r(v / 2), QStringLiteral("Кол-во"), 7},
                {r(v / 2), QStringLiteral("Ушло"), 7},       {r(v / 2 - 20), QStringLiteral("Цена"), 7}};
    dao::Recordset rs = MainDb.OpenRecordset(warehouse::stocklists::openBatches(WriteOffParams.Id_Tovar, wh_, PartyWithAnalogs),
                                             dao::dbOpenSnapshot);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    for (int row = 1; row < fgrWork->Rows(); ++row) {
      const auto batch = static_cast<std::int32_t>(numberOf(fgrWork->TextMatrix(row, kId)));
      // What the earlier lines and this one have noted of the batch and not written yet.
      double noted = notedEarlier(batch);
      for (const Choice& c : chosen())
        if (c.batchId == batch) noted += c.qty;
      // Notes are not in the ledger yet, so they are added to what the query shows as taken: 2
      // taken and 1.5 noted show as 3.5. A batch only partly used before gets the colour alone.
      if (noted > 0) markRow(row, rounding::halfEven(numberOf(fgrWork->TextMatrix(row, kOut)) + noted, 5));
      else if (numberOf(fgrWork->TextMatrix(row, kOut)) > 0) SetRowForeColor(fgrWork, row, 0xFF0000);
    }
    // Comes last because it replaces GridCols, which the batch grid needs for its own fill.
    LoadToFormAnalogs();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadForm"));
  }
}

void frmParty::LoadToFormAnalogs() {
  try {
    const double a = fgrWork->Width() / 3.0;
    GridCols = {{0, QStringLiteral("ID"), 1},
                {r(a / 8), QStringLiteral("#"), 4},
                {0, QStringLiteral("Tovars.Id"), 1},
                {r(a + a / 2 + 2 * a / 3), QStringLiteral("Аналог"), 1},
                {r(a / 3), QStringLiteral("Ед.изм"), 4},
                {r(a / 2 - a / 8), QStringLiteral("Ранг"), 4}};
    const AnalogsQuery q = GoodsAnalogs::List(WriteOffParams.Id_Tovar);
    dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
    RefreshFGridTotal(fgrAnalogs, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormAnalogs"));
  }
}

void frmParty::Form_Activate() {
  if (fgrWork->Rows() < 2) return;
  // Keeps the worker's choice when the window is activated again; a row outside the present list
  // falls back to the first.
  if (chosenRow_ < 1 || chosenRow_ >= fgrWork->Rows()) chosenRow_ = 1;
  SelectRow(fgrWork, chosenRow_, static_cast<std::int16_t>(fgrWork->Cols() - 1), false, false);
}

void frmParty::fgrWork_Click() {
  // A click that leaves the current row on the header does not change the choice.
  if (fgrWork->Row() >= 1) chosenRow_ = fgrWork->Row();
}

double frmParty::notedEarlier(std::int32_t batchId) const {
  double noted = 0;
  for (const warehouse::specpost::ChosenBatch& c : earlier())
    if (c.batchId == batchId) noted += c.qty;
  return noted;
}

// With 10 in the ledger, 3 noted by earlier lines and 2.5 noted here, 4.5 may still be taken.
// Notes above the ledger's rest give 0, not a negative figure.
double frmParty::restNow(std::int32_t batchId) const {
  double rest = warehouse::ledger::batchRest(batchId) - notedEarlier(batchId);
  for (const Choice& c : chosen())
    if (c.batchId == batchId) rest -= c.qty;
  return std::max(0.0, rounding::halfEven(rest, 5));
}

void frmParty::markRow(int row, double out) {
  fgrWork->setTextMatrix(row, kOut, text(out));
  SetRowForeColor(fgrWork, row, 0xFF0000);
  // The two cells are compared as shown; equal texts mean the batch is used up, and the good's
  // name turns bold.
  if (fgrWork->TextMatrix(row, kOut) == fgrWork->TextMatrix(row, kQty)) FlexSetCellBold(fgrWork, row, kGood, true);
}

// Takes the smaller of the open quantity and the batch's rest. With 10 open and batches of 4 and
// 8, the first press takes 4 and leaves 6, the second takes 6, leaves 0 and closes the dialog.
void frmParty::cmdAdd_Click() {
  try {
    if (chosenRow_ < 1 || chosenRow_ >= fgrWork->Rows() || fgrWork->Rows() < 2) {
      vb::MsgBox(QStringLiteral("Выберите партию комплектующей!"), vb::vbInformation, vb::appTitle());
      return;
    }
    const vb::Variant id(fgrWork->TextMatrix(chosenRow_, kId));
    if (fgrWork->TextMatrix(chosenRow_, kId).isEmpty() || !id.isNumeric()) return;
    const std::int32_t batchId = id.toLong();
    // What is typed into the quantity is checked as a line's quantity is.
    double wanted = 0;
    if (!vb::parseNumber(txtQTY->Text(), wanted) || !std::isfinite(wanted)) {
      vb::MsgBox(QStringLiteral("Количество должно быть цифровым!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    if (wanted <= 0) {
      vb::MsgBox(QStringLiteral("Количество должно быть положительным!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    // The rest as it is now: another window may have taken from the batch since the
    // list was read.
    const double take = std::min(restNow(batchId), numberOf(txtQTY->Text()));
    if (take <= 0) {
      // Another workstation has taken the batch meanwhile: the list shows it as it is now.
      vb::MsgBox(QStringLiteral("Партия уже израсходована! Список партий обновлен, выберите другую партию."),
                 vb::vbExclamation, vb::appTitle());
      // The quantity typed stays. Form_Activate is called directly to select row 1 of the refilled
      // list.
      LoadForm();
      chosenRow_ = 1;
      Form_Activate();
      return;
    }
    if (Tag() == QLatin1String("2")) {
      // From here restNow counts the note, so a second press on the same batch is offered only
      // what remains.
      chosen().push_back({batchId, take});
      markRow(chosenRow_, numberOf(fgrWork->TextMatrix(chosenRow_, kOut)) + take);
    } else {
      // The record writer of the ledger; a transfer in also levels the target's prices
      // where the centre keeps one price per warehouse.
      clsTovar good;
      // On false the press ends with the open quantity and the row's marks unchanged.
      if (!good.СписаниеЗаписьЖурнал(take, batchId)) return;
      written_.insert(written_.end(), WriteOffParams.Written.begin(), WriteOffParams.Written.end());
      // The taken figure comes from the ledger after the posting, so what others took shows too: a
      // batch of 10 with a rest of 3 shows 7.
      markRow(chosenRow_, numberOf(fgrWork->TextMatrix(chosenRow_, kQty)) - warehouse::ledger::batchRest(batchId));
    }
    // Without the rounding a binary remainder could keep the dialog open: 0.3 less 0.1 gives
    // 0.19999999999999998, rounded to 0.2.
    const double left = RoundVal(vb::Variant(numberOf(txtQTY->Text()) - take), 5).toDouble();
    txtQTY->setText(text(left));
    if (left != 0) {
      // Moves the choice to the first batch not used up, so the next press can follow at once. If
      // there is none, the choice stays and the dialog remains open.
      for (int row = 1; row < fgrWork->Rows(); ++row) {
        if (fgrWork->TextMatrix(row, kQty) != fgrWork->TextMatrix(row, kOut)) {
          chosenRow_ = row;
          SelectRow(fgrWork, row, static_cast<std::int16_t>(fgrWork->Cols() - 1), false, false);
          break;
        }
      }
      return;
    }
    Unload();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cmdAdd_Click"));
  }
}

void frmParty::Form_Deactivate() {
  // Put off to the next turn of the event loop, when the newly active window is known. With no
  // active form of the program, the focus is not pulled back.
  QTimer::singleShot(0, this, [this] {
    // Not from a message box or a dialog of its own, and not once it is closing.
    if (!isLoaded() || QApplication::activeModalWidget() != nullptr) return;
    if (vb::Forms::activeForm() != nullptr && vb::Forms::activeForm() != this) SetFocus();
  });
}

void frmParty::Form_Unload(int&) {
  // The caller logs every row the dialog wrote.
  WriteOffParams.Written = written_;
  // Both hold for one dialog only; otherwise the next caller would inherit this warehouse and the
  // analogs.
  PartyWH = 0;
  PartyWithAnalogs = false;
}

void frmParty::ChooseAndWait(const QString& tag, std::int32_t wh, const QString& whName, const QString& goodName, double qty) {
  // The dialog reads its warehouse as it loads.
  const std::int32_t savedWH = UserWH;
  const QString savedName = UserWHName;
  // The worker's own warehouse is replaced only around Show and put back at once, so the other
  // windows do not work with the wrong one while the dialog is open.
  UserWH = wh;
  UserWHName = whName;
  // A QPointer, because the window may be destroyed while events run; it then becomes null and
  // ends the wait.
  QPointer<frmParty> f = &vb::Forms::get<frmParty>();
  f->Show(vb::vbModeless);
  UserWH = savedWH;
  UserWHName = savedName;
  if (!f) return;
  f->setTag(tag);
  f->lbGood[1]->setCaption(goodName);
  f->txtQTY->setText(text(qty));
  vb::PumpScope pump;
  // WaitForMoreEvents sleeps between events instead of spinning.
  QEventLoop loop;
  while (f && f->isLoaded()) loop.processEvents(QEventLoop::WaitForMoreEvents);
}

std::vector<warehouse::specpost::ChosenBatch> frmParty::ChooseForSpec(const warehouse::specpost::GoodsLine& line, std::int32_t wh) {
  PartyWH = wh;
  PartyWithAnalogs = true;
  // The request is built anew, so nothing of an earlier write-off is carried into this one.
  WriteOffParams = WriteOffRequest{};
  WriteOffParams.Type = 2;
  WriteOffParams.Id_Tovar = line.itemId;
  WriteOffParams.QTY = line.qty;
  // Must be set before the dialog loads, as LoadForm already shows these notes as taken; cleared
  // afterwards so that other dialogs do not subtract them.
  earlier() = line.noted;
  ChooseAndWait(QStringLiteral("2"), UserWH, UserWHName, line.itemName, line.qty);
  earlier().clear();
  std::vector<warehouse::specpost::ChosenBatch> out;
  // One entry for each press, so a batch may occur twice. After an early close the sum is less
  // than the line's quantity.
  for (const Choice& c : Chosen()) out.push_back({c.batchId, c.qty});
  return out;
}
