// The documents page of the account window: the account's documents (acts, waybills,
// cash memos), the lines of the current one in fgrWork, what was issued from stock or
// bound against them in fgrWH; making a document from the positions, the issue, the
// deletions, the manual choice of works, and printing a document.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "Runtime.h"
#include "Twips.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "accounts/AccountPrinting.h"
#include "accounts/WorkCounters.h"
#include "accounts/clsAccount.h"
#include "accounts/windows/WorkPickerForm.h"
#include "accounts/windows/frmAccount.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkValues.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/StockLedger.h"

using accountcard::numberText;
using accountcard::typedNumber;

namespace {
// Rounds to the nearest whole twip, halves away from zero, because the column widths below are
// fractions of a grid's width while the grids take whole numbers.
int w(double v) { return static_cast<int>(std::lround(v)); }
// Height shared by the power of attorney's box and the print options, which stand on one line
// below the pages.
constexpr int kBoxH = 315;

// Widens the column to its longest text (heading included) when it is narrower; the
// giver column gives the room back, so the grid keeps its width.
void fitColumn(vb::FlexGrid* grid, int col, int giver) {
  const QFontMetrics metrics(grid->view()->font());
  int needed = 0;
  // Row 0 is the heading, so it is measured with the data. The 10 added to the text's width are
  // pixels of margin, turned into twips together with it.
  for (int r = 0; r < grid->Rows(); ++r)
    needed = std::max(needed, vb::twipsFromPx(metrics.horizontalAdvance(grid->TextMatrix(r, col)) + 10));
  const int extra = needed - grid->ColWidth(col);
  if (extra <= 0) return;
  grid->setColWidth(col, needed);
  // The giver loses the extra width but keeps at least half of its own. A giver of 1000 gives up
  // 300 and becomes 700; asked for 700 it stops at 500, and the columns together grow by 200.
  grid->setColWidth(giver, std::max(grid->ColWidth(giver) / 2, grid->ColWidth(giver) - extra));
}

// A number of a cell; 0 for an empty cell or text.
double numberIn(vb::FlexGrid* grid, int row, int col) {
  // Row 0 holds the headings and a grid without a selection may report a row outside its data, so
  // both read as 0. The column is not checked: callers pass the column enums.
  if (row < 1 || row >= grid->Rows()) return 0;
  return typedNumber(grid->TextMatrix(row, col)).value_or(0);
}
}  // namespace

namespace {
// A check box wide enough for its whole caption in the font it is drawn with, and never
// narrower than designed.
int captionWidth(vb::CheckBox* box, int designed) {
  // The size hint of the Qt button inside is in pixels and follows its real font. Without such a
  // button the designed width stands.
  auto* button = box->findChild<QAbstractButton*>();
  return button ? std::max(designed, vb::twipsFromPx(button->sizeHint().width())) : designed;
}
}  // namespace

// Creates the page's controls, menus and editors once and wires their handlers. Nothing is loaded
// or placed here: layoutDocumentsPage gives the positions, and LoadDocuments fills the grids.
void frmAccount::buildDocumentsPage() {
  QWidget* c = client();
  fgrAct = new vb::FlexGrid(c, QStringLiteral("fgrAct"));
  fgrWH = new vb::FlexGrid(c, QStringLiteral("fgrWH"));
  lbAct.add(0, new vb::Label(c, QStringLiteral("lbAct"), QStringLiteral("Содержимое")));
  lbAct.add(1, new vb::Label(c, QStringLiteral("lbAct"), QStringLiteral("Выдача со склада")));
  txDover = new vb::TextBox(c, QStringLiteral("txDover"));
  chMater = new vb::CheckBox(c, QStringLiteral("chMater"), QStringLiteral("Показывать списанные материалы"));
  chDateDontPrintInAct =
      new vb::CheckBox(c, QStringLiteral("chDateDontPrintInAct"), QStringLiteral("Не печатать дату в документе"));
  chPrintBuyer = new vb::CheckBox(c, QStringLiteral("chPrintBuyer"), QStringLiteral("Печатать покупателя в товарном чеке"));
  frA4A5 = new vb::Frame(c, QStringLiteral("frA4A5"));
  opA4 = new vb::OptionButton(frA4A5, QStringLiteral("opA4"), QStringLiteral("A4"));
  opA5 = new vb::OptionButton(frA4A5, QStringLiteral("opA5"), QStringLiteral("A5"));
  opA4->Move(80, 60, 560, 255);
  opA5->Move(660, 60, 560, 255);
  // The whole page starts hidden. layoutDocumentsPage shows the grids and labels when tab 1 is
  // open, and SetDocument then shows the options that suit the current document's type.
  for (vb::Control* ctl : std::initializer_list<vb::Control*>{fgrAct, fgrWH, lbAct[0], lbAct[1], txDover, chMater,
                                                               chDateDontPrintInAct, chPrintBuyer, frA4A5})
    ctl->setVisible(false);

  mnuActSelect = mnuRightClick->add(QStringLiteral("mnuActSelect"), QStringLiteral("Выбрать все позиции для документа"));
  mnuActCreate = mnuRightClick->add(QStringLiteral("mnuActCreate"), QStringLiteral("Создать документ"));
  mnuActHandle = mnuRightClick->add(QStringLiteral("mnuActHandle"), QStringLiteral("Выдача с ручным выбором"));
  mnuWH = mnuRightClick->add(QStringLiteral("mnuWH"), QStringLiteral("На складе: "));
  mnuActSelect->Click = [this] { mnuActSelect_Click(); };
  // Goes through commandClick with the document command's index, so the popup item and the button
  // share one path.
  mnuActCreate->Click = [this] { commandClick(kDocument); };
  mnuActHandle->Click = [this] { mnuActHandle_Click(); };
  mnuRightClickAct = addMenu(QStringLiteral("mnuRightClickAct"), QStringLiteral("mnuRightClickAct"));
  mnuRightClickAct->setVisible(false);
  mnuAddActTGrid = mnuRightClickAct->add(QStringLiteral("mnuAddActTGrid"), QStringLiteral("Добавить"));
  mnuDeleteAct = mnuRightClickAct->add(QStringLiteral("mnuDeleteAct"), QStringLiteral("Удалить"));
  mnuDeleteAct->Click = [this] { mnuDeleteAct_Click(); };
  mnuAddActTGrid->Click = [this] {
    // EditTarget names what the add, edit and delete commands act on: 0 the documents list, 1 the
    // issued rows, 4 the lines of the current document.
    EditTarget = 0;
    // A document needs a stored account to belong to, so an account id below 1 adds nothing.
    if (accountId() < 1 || !periodOpen(true)) return;
    addDocument();
  };
  mnuAddChoice = addMenu(QStringLiteral("mnuAdd"), QStringLiteral("mnuAdd"));
  mnuAddChoice->setVisible(false);
  mnuAddActT = mnuAddChoice->add(QStringLiteral("mnuAddActT"), QStringLiteral("Документ"));
  mnuAddAct = mnuAddChoice->add(QStringLiteral("mnuAddAct"), QStringLiteral("Позицию в документ"));
  // The two items of this menu do no work of their own. They leave the answer in EditTarget, which
  // mayAddOnDocumentsPage reads as soon as PopupMenu returns.
  mnuAddActT->Click = [this] { EditTarget = 0; };
  mnuAddAct->Click = [this] { EditTarget = 4; };
  // The pattern's popup item of the lines adds a line at once, without the question.
  mnuAdd->setObjectName(QStringLiteral("mnuAddGrid"));
  mnuAdd->Click = [this] {
    // The flag lives for this one call, in which mayAddOnDocumentsPage reads it and skips its
    // menu. It is cleared afterwards so that the next "Добавить" from elsewhere asks again.
    if (tbDoc->Tab() == 1) lineFromPopup_ = true;
    mnuAdd_Click();
    lineFromPopup_ = false;
  };
  mnuRightClickWH = addMenu(QStringLiteral("mnuRightClickWH"), QStringLiteral("mnuRightClickWH"));
  mnuRightClickWH->setVisible(false);
  vb::Menu* history = mnuRightClickWH->add(QStringLiteral("mnuHistory"), QStringLiteral("История партии"));
  vb::Menu* viewCard = mnuRightClickWH->add(QStringLiteral("mnuViewCard"), QStringLiteral("Просмотр карты картриджа"));
  mnuDeleteWH = mnuRightClickWH->add(QStringLiteral("mnuDeleteWH"), QStringLiteral("Удалить"));
  mnuDeleteWH->Click = [this] { mnuDeleteWH_Click(); };
  history->Click = [this] {
    openAfterPopup([this] {
      // The dialog's return activates the window again: nothing is to be reloaded then.
      skipActivation_ = true;
      ShowForm(QStringLiteral("frmHistory"), vb::vbModal);
    });
  };
  viewCard->Click = [this] {
    const int row = fgrWH->Row();
    if (row < 1 || row >= fgrWH->Rows()) return;
    // The card and its kind are read now and captured by value, so what opens later does not
    // depend on the grid's selection at that moment. For works and repairs the owner column holds
    // the card's id.
    const std::int32_t card = static_cast<std::int32_t>(numberIn(fgrWH, row, wOwner));
    const bool cartridge = fgrWH->TextMatrix(row, wKind) == u"-1";
    openAfterPopup([this, card, cartridge] {
      OpenTab = 1;
      // Kind -1 opens the cartridge card. The other branch serves kind -2, as fgrWH_MouseDown
      // shows this menu item for those two kinds alone.
      if (cartridge) {
        CurrentCartCard = card;
        CartCardFromAccount = true;
      } else {
        CurrentAppCard = card;
        AppCardFromAccount = true;
      }
      ShowForm(cartridge ? QStringLiteral("frmCart") : QStringLiteral("frmAppCard"), vb::vbModal);
      // The page stays as it is when the window is activated again.
      OpenTab = -1;
    });
  };
  mnuPrint = addMenu(QStringLiteral("mnuPrint"), QStringLiteral("Меню ПЕЧАТЬ"));
  mnuPrint->setVisible(false);
  mnuPrintDoc = mnuPrint->add(QStringLiteral("mnuPrintDoc"), QStringLiteral("Печать документа"));
  mnuPrintPDV = mnuPrint->add(QStringLiteral("mnuPrintPDV"), QStringLiteral("Печать налоговой"));
  // 1 and 2 are the answers printDocument looks for after it has shown this menu; it sets 0
  // beforehand, which therefore means the menu was dismissed.
  mnuPrintDoc->Click = [this] { PrintChoice = 1; };
  mnuPrintPDV->Click = [this] { PrintChoice = 2; };

  // One list editor serves two columns of the documents list, the type and the received mark.
  // fgrAct_DblClick gives it the rows for the column, and cbmAct_Find tells them apart by
  // EditCell.Col.
  cbmAct = makeMyComboListEditor(c, QStringLiteral("cbmAct"));
  cbmAct->control()->setVisible(false);
  cbmAct->Find = [this] { cbmAct_Find(); };
  cbmAct->NoFind = [this] { cbmAct->control()->setVisible(false); };
  cbmAct->LostFocus = [this] { cbmAct->control()->setVisible(false); };
  txtAct = new vb::TextBox(c, QStringLiteral("txtAct"));
  txtAct->setVisible(false);
  txtAct->KeyDown = [this](int& key, int shift) { txtAct_KeyDown(key, shift); };
  // Leaving the box with the mouse keeps what was typed, as Enter would.
  txtAct->LostFocus = [this] {
    // Enter has already stored the text and Escape has given it up, so neither may store it again
    // here. Another last key, or none, means the worker simply left the box.
    const bool keep = txtAct->Visible() && actEditorKey_ != vb::vbKeyReturn && actEditorKey_ != vb::vbKeyEscape;
    // Forgotten before the text is stored, so that the key which closed this edit cannot decide
    // the fate of the next one.
    actEditorKey_ = 0;
    if (keep) commitActText();
    txtAct->setVisible(false);
  };
  fgrAct->DblClick = [this] { fgrAct_DblClick(); };
  fgrAct->Click = [this] { fgrAct_Click(); };
  fgrAct->MouseDown = [this](int b, int s, double x, double y) { fgrAct_MouseDown(b, s, x, y); };
  fgrWH->Click = [this] { fgrWH_Click(); };
  fgrWH->MouseDown = [this](int b, int s, double x, double y) { fgrWH_MouseDown(b, s, x, y); };
  // On this page a click into the lines makes them what the add, edit and delete
  // commands act on.
  fgrWork->MouseDown = [this](int b, int s, double x, double y) {
    if (tbDoc->Tab() == 1) EditTarget = 4;
    fgrWork_MouseDown(b, s, x, y);
  };

  // Setting 84 keeps the paper size as "0" for A4 and "1" for A5; loadPrintOptions reads it back.
  opA4->Click = [this] { SetPar(84, QStringLiteral("0")); };
  opA5->Click = [this] { SetPar(84, QStringLiteral("1")); };
  chPrintBuyer->Click = [this] { SetPar(98, QString::number(chPrintBuyer->Value())); };
  chMater->Click = [this] { SetPar(79, QString::number(chMater->Value())); };
  // Copies the typed power of attorney into the hidden document column of the current row, from
  // where saveDocumentsPage takes it.
  txDover->Change = [this] {
    const int row = fgrAct->Row();
    // SetDocument fills this box while loading_ is set. Without the test, merely selecting a
    // waybill would mark the page as edited.
    if (loading_ || row < 1 || row >= fgrAct->Rows()) return;
    if (fgrAct->TextMatrix(row, aTypeId) != u"7") return;
    fgrAct->setTextMatrix(row, aDocument, txDover->Text());
    // Both marks are needed: the dirty tab makes the page be saved, and actsChanged_ makes
    // saveDocumentsPage include the documents list instead of the lines alone.
    actsChanged_ = true;
    setDirty(1);
  };
}

// The print options as the workstation left them.
void frmAccount::loadPrintOptions() {
  // The paper size is restored for Ukraine alone. A value other than "0" reads as A5, and a
  // setting never stored falls back to A4.
  if (isUkraine()) {
    const bool a5 = ReadPar(84, vb::Variant(QStringLiteral("0"))) != u"0";
    opA5->setValue(a5);
    opA4->setValue(!a5);
  }
  chPrintBuyer->setValue(ReadPar(98, vb::Variant(QStringLiteral("0"))) == u"1" ? vb::vbChecked : vb::vbUnchecked);
  chMater->setValue(ReadPar(79, vb::Variant(QStringLiteral("0"))) == u"1" ? vb::vbChecked : vb::vbUnchecked);
}

// ---------------------------------------------------------------------------------------
// Layout and columns.

void frmAccount::layoutDocumentsPage(int left, int top, int width, int bottom) {
  // Runs for the other tabs too, because the grids and labels of this page must disappear when one
  // of them is shown.
  const bool page = tbDoc->Tab() == 1;
  for (vb::Control* ctl : std::initializer_list<vb::Control*>{fgrAct, fgrWH, lbAct[0], lbAct[1]}) ctl->setVisible(page);
  // Hidden first, whatever the document. SetDocument at the end shows again what its type needs;
  // without a current document it returns early and they stay hidden.
  for (vb::Control* ctl : std::initializer_list<vb::Control*>{txDover, chMater, chDateDontPrintInAct, chPrintBuyer})
    ctl->setVisible(false);
  if (!page) return;
  // The documents, their lines and the issue share the page; the lines get the most.
  const int labelH = 255;
  // Takes off the two label strips of 335 twips each, and never goes below 1800, so a very low
  // window keeps usable grids. A height of 6670 leaves 6000.
  const int room = std::max(1800, bottom - top - 2 * (labelH + 80));
  // Shares of three, four and three tenths: 6000 gives 1800, 2400 and 1800. The last grid takes
  // the remainder, so integer division loses no twip and the page ends exactly at its bottom.
  const int actH = room * 3 / 10, linesH = room * 4 / 10, whH = room - actH - linesH;
  fgrAct->Move(left, top, width, actH);
  lbAct[0]->Move(left, top + actH + 40, width, labelH);
  const int linesTop = top + actH + labelH + 80;
  fgrWork->Move(left, linesTop, width, linesH);
  lbAct[1]->Move(left, linesTop + linesH + 40, width, labelH);
  fgrWH->Move(left, linesTop + linesH + labelH + 80, width, whH);
  // The power of attorney beside its label below the pages, the print options on the same
  // line after it (under the sums they would run into the buttons of a narrow window); the
  // buyer's and the date's in one place, as a document shows one of them.
  txDover->Move(lbWork[2]->Left() + lbWork[2]->Width() + 20, lbWork[2]->Top(), 3000, kBoxH);
  const int optionsTop = lbWork[2]->Top();
  chMater->Move(txDover->Left() + txDover->Width() + 300, optionsTop, captionWidth(chMater, 3400), kBoxH);
  chDateDontPrintInAct->Move(chMater->Left() + chMater->Width() + 100, optionsTop,
                             captionWidth(chDateDontPrintInAct, 3200), kBoxH);
  chPrintBuyer->Move(chDateDontPrintInAct->Left(), optionsTop, captionWidth(chPrintBuyer, 3400), kBoxH);
  // Each of these three refills the shared GridCols, so after the layout it describes the issue
  // grid. That is why a loader calls the method of its own grid right before filling it. The
  // issue's widths are also measured from fgrWork, which must have been moved by now.
  documentsColumns();
  linesColumns();
  issueColumns();
  SetDocument();
}

// Widths in fifths of the grid, adding up to its full width: for 10000 twips W is 2000, and 333 +
// 2000 + six columns of 1000 + 1667 make 10000. Columns of width 0 are hidden but still read by
// their ActCol index, so the order here must match that enum.
void frmAccount::documentsColumns() {
  const double W = std::round(fgrAct->Width() / 5.0);
  GridCols = {{0, QStringLiteral("ID"), 1},
              {w(W / 6), QStringLiteral("#"), 4},
              {0, QStringLiteral("TypeID"), 1},
              {w(W), QStringLiteral("Тип документа"), 1},
              {w(W / 2), QStringLiteral("Дата"), 4},
              {w(W / 2), QStringLiteral("Номер"), 4},
              {w(W / 2), QStringLiteral("Сумма"), 7},
              {w(W / 2), QStringLiteral("Оформил"), 1},
              {w(W / 2), QStringLiteral("Получен"), 4},
              {w(W / 2), QStringLiteral("Дата пол"), 4},
              {0, QStringLiteral("Document"), 1},
              {w(W - W / 6), QStringLiteral("Примечание"), 1}};
  // Stops at the shorter of the two, as the grid may have fewer columns than the list describes.
  for (int c = 0; c < static_cast<int>(GridCols.size()) && c < fgrAct->Cols(); ++c)
    fgrAct->setColWidth(c, GridCols[static_cast<std::size_t>(c)].Width);
}

// The lines use the positions' columns plus one hidden column with the position a line came from.
// It has to land at index cAccountLine (14), where saveDocumentsPage reads it.
void frmAccount::linesColumns() {
  positionsColumns();
  GridCols.push_back({0, QStringLiteral("Id_account"), 1});
  // A waybill names goods, not works.
  const int row = fgrAct->Row();
  if (row >= 1 && row < fgrAct->Rows() && fgrAct->TextMatrix(row, aTypeId) == u"7") {
    // The width of the hidden work column goes to the item's name. With 9000 twips for the columns
    // V is 3000, and the item gets 3000 + 1500 - 429, about 4071.
    const double V = std::round(gridWidthForColumns() / 3.0);
    GridCols[cWork].Width = 0;
    GridCols[cItem].Width = w(V + V / 2 - V / 7);
  }
  for (int c = 0; c < static_cast<int>(GridCols.size()) && c < fgrWork->Cols(); ++c)
    fgrWork->setColWidth(c, GridCols[static_cast<std::size_t>(c)].Width);
}

void frmAccount::issueColumns() {
  // Measured from the lines' grid, which layoutDocumentsPage makes as wide as this one. The shares
  // come out just under the full width: 9000 twips give columns of 8992 together. The order must
  // match WHCol.
  const double V = std::round(fgrWork->Width() / 3.0);
  GridCols = {{0, QStringLiteral("ID"), 1},
              {w(V / 10 - 50), QStringLiteral("#"), 4},
              {w(V / 5 + V / 12), QStringLiteral("Номер"), 4},
              {w(V / 2 - V / 7 - V / 12), QStringLiteral("Дата"), 4},
              {w(V / 2 - V / 7), QStringLiteral("Обозначение"), 1},
              {0, QStringLiteral("ТоварКод"), 1},
              {w(V + V / 5), QStringLiteral("Наименование"), 1},
              {w(V / 5), QStringLiteral("Ед.изм."), 4},
              {w(V / 5), QStringLiteral("Кол-во"), 7},
              {w(V / 5), QStringLiteral("Цена"), 7},
              {w(V / 5), QStringLiteral("Сумма"), 7},
              {0, QStringLiteral("Id_act"), 1},
              {0, QStringLiteral("Type"), 1}};
  for (int c = 0; c < static_cast<int>(GridCols.size()) && c < fgrWH->Cols(); ++c)
    fgrWH->setColWidth(c, GridCols[static_cast<std::size_t>(c)].Width);
}

// ---------------------------------------------------------------------------------------
// Loading.

void frmAccount::LoadDocuments() {
  // Reads the page afresh: edits still pending in the documents list are forgotten, the first
  // document becomes current, and its lines and issue follow.
  EditTarget = 0;
  actsChanged_ = false;
  documentsColumns();
  // Keeps the heading row and drops the data, so that the query's rows are not added to old ones.
  fgrAct->setRows(1);
  dao::Recordset rs = MainDb.OpenRecordset(accountdocs::documentsQuery(), dao::dbOpenSnapshot, 0, {vb::Variant(accountId())});
  RefreshFGridTotal(fgrAct, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
  for (int r = 1; r < fgrAct->Rows(); ++r) {
    // The stored flag may arrive as "-1" or as "True" in any letter case. The grid shows words
    // instead, and saveDocumentsPage turns the words back into a flag.
    const QString yes = fgrAct->TextMatrix(r, aYes);
    fgrAct->setTextMatrix(r, aYes, yes == u"-1" || yes.compare(u"True", Qt::CaseInsensitive) == 0 ? QStringLiteral("Да")
                                                                                                  : QStringLiteral("Нет"));
  }
  // A document issued today carries its time: its dates are shown whole.
  FlexFitDateColumns(fgrAct);
  // 0 stands for no current document. The issue, the deletion and the printing test it, so it must
  // not keep the id of a document from before the reload.
  CurrentAct = 0;
  if (fgrAct->Rows() > 1) {
    CurrentAct = static_cast<std::int32_t>(numberIn(fgrAct, 1, aId));
    SelectRow(fgrAct, 1, static_cast<std::int16_t>(aRemark), false, false);
  }
  // Needs CurrentAct set above, since the lines and the issue are queried by it.
  LoadToFormAdd(0);
  SetDocument();
}

void frmAccount::LoadToFormAdd(int mode) {
  // Mode 0 loads both lower grids, 1 the lines alone and 2 the issue alone.
  if (mode != 2) {
    linesColumns();
    fgrWork->setRows(1);
    dao::Recordset rs = MainDb.OpenRecordset(accountdocs::linesQuery(), dao::dbOpenSnapshot, 0, {vb::Variant(CurrentAct)});
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
  }
  if (mode == 1) return;
  issueColumns();
  fgrWH->setRows(1);
  // The issue grid has just been cleared, so without a document it stays empty and no query runs.
  if (CurrentAct == 0) return;
  // The query has three parameters, and the document's id is given for each of them.
  dao::Recordset rs = MainDb.OpenRecordset(accountdocs::issuesQuery(), dao::dbOpenSnapshot, 0,
                                           {vb::Variant(CurrentAct), vb::Variant(CurrentAct), vb::Variant(CurrentAct)});
  RefreshFGridTotal(fgrWH, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
  // Goods show their batch value; a work shows what it cost the centre (in whole tens in
  // Belarus), a repair the goods issued for it.
  for (int r = 1; r < fgrWH->Rows(); ++r) {
    // The kind decides where the price comes from: -1 a cartridge work, -2 a repair, anything else
    // goods, which keep the price read from the database and have their sum rounded to two
    // decimals.
    const QString kind = fgrWH->TextMatrix(r, wKind);
    const std::int32_t id = static_cast<std::int32_t>(numberIn(fgrWH, r, wId));
    double price = 0;
    if (kind == u"-1") {
      // A cost that is not a number, such as a null, counts as 0 instead of failing the whole
      // load.
      price = vb::Variant(CardTableSum(id)).isNumeric() ? CardTableSum(id).toDouble() : 0;
      if (isBelarus()) price = RoundBelarus(price);
    } else if (kind == u"-2") {
      price = clsCartApp().PriceRepare(id);
    } else {
      fgrWH->setTextMatrix(r, wSum, numberText(RoundVal(vb::Variant(numberIn(fgrWH, r, wSum)), 2).toDouble()));
      continue;
    }
    // The same figure goes into price and sum: it is already the cost of the whole work or repair,
    // so no quantity is multiplied in.
    fgrWH->setTextMatrix(r, wPrice, numberText(price));
    fgrWH->setTextMatrix(r, wSum, numberText(price));
  }
  // An issue's date carries its time: the column is as wide as it needs.
  fitColumn(fgrWH, wDate, wName);
}

void frmAccount::SetDocument() {
  // Below the pages one label and a few boxes are shared by the document types. This shows the set
  // for the current document's type and is called again when the row, the type or the layout
  // changes.
  if (tbDoc->Tab() != 1) return;
  const int row = fgrAct->Row();
  if (CurrentAct == 0 || row < 1 || row >= fgrAct->Rows()) return;
  const QString type = fgrAct->TextMatrix(row, aTypeId);
  // The types are those offered by the list in fgrAct_DblClick. Type 6 has no power of attorney,
  // so its label and box go away and the written-off materials option shows.
  if (type == u"6") {
    lbWork[2]->setVisible(false);
    txDover->setVisible(false);
    chMater->setVisible(true);
    chPrintBuyer->setVisible(false);
    chDateDontPrintInAct->setVisible(isUkraine());
  } else if (type == u"7") {
    lbWork[2]->setCaption(QStringLiteral("Доверенность №"));
    lbWork[2]->setVisible(true);
    txDover->setVisible(true);
    // The earlier value is put back rather than false, so a call from inside a longer quiet
    // stretch does not end that stretch too soon.
    const bool was = loading_;
    loading_ = true;
    txDover->setText(fgrAct->TextMatrix(row, aDocument));
    loading_ = was;
    chMater->setVisible(false);
    chPrintBuyer->setVisible(false);
    chDateDontPrintInAct->setVisible(isUkraine());
  } else if (type == u"17") {
    lbWork[2]->setVisible(false);
    txDover->setVisible(false);
    chDateDontPrintInAct->setVisible(false);
    chMater->setVisible(true);
    chPrintBuyer->setVisible(true);
  }
}

void frmAccount::SetActRow(std::int32_t id) {
  // Makes the document with this id current. An id the list does not hold leaves the selection as
  // it is.
  if (fgrAct->Rows() < 2) return;
  const int row = FlexFindRowById(id, fgrAct, 0);
  if (row < 1) return;
  // Up to three documents are left unscrolled; from four on, the row is brought to the top.
  if (fgrAct->Rows() > 4) fgrAct->setTopRow(row);
  SelectRow(fgrAct, row, static_cast<std::int16_t>(aRemark), false, false);
  // Selecting a row loads nothing by itself. The click handler sets CurrentAct and reads the lines
  // and the issue.
  fgrAct_Click();
}

void frmAccount::fgrAct_Click() {
  try {
    EditTarget = 0;
    // The row is taken before the saving below, so the document the worker clicked is the one
    // opened afterwards.
    const int row = fgrAct->Row();
    // Edited lines still belong to the previous document, and loading the new one would replace
    // them in the grid. When the saving is refused the old document stays current.
    if (isDirty(1) && !SaveChanges(1)) return;
    if (row < 1 || row >= fgrAct->Rows() || !vb::Variant(fgrAct->TextMatrix(row, aId)).isNumeric()) return;
    CurrentAct = static_cast<std::int32_t>(numberIn(fgrAct, row, aId));
    LoadToFormAdd(0);
    SetDocument();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrAct_Click")));
  }
}

void frmAccount::fgrAct_DblClick() {
  try {
    const int row = fgrAct->Row();
    if (row < 1 || row >= fgrAct->Rows() || fgrAct->Rows() < 2) return;
    // A document dated in a closed period cannot be edited. A date that does not parse is no
    // obstacle, so such a row can still be given one.
    if (const auto d = vb::Date::parse(fgrAct->TextMatrix(row, aDate)); d && !TestPeriod(*d, -1)) return;
    const int col = EditCell.Col;
    // The editors finish later, in handlers of their own: cbmAct_Find, commitActText and
    // documentDateChosen take the row to write from here.
    EditCell.Row = static_cast<std::int16_t>(row);
    ColumnWidthLeft(static_cast<std::int16_t>(col), 1, fgrAct);
    if (col == aDate || col == aDateYes) {
      // An empty or unreadable date opens the month view on today.
      const auto day = vb::Date::parse(fgrAct->TextMatrix(row, col));
      ViewCalendar(fgrAct, day ? *day : vb::Today());
      return;
    }
    if (col == aType || col == aYes) {
      // The types are read from the database, while the received mark uses a fixed list of codes
      // and words and needs none.
      cbmAct->setDatabase(col == aType ? &MainDb : nullptr);
      cbmAct->SetWidth({vb::Variant(0), vb::Variant(1)});
      cbmAct->setFlexRows(3);
      cbmAct->pstSQL(col == aType ? QStringLiteral("SELECT DocsTypes.Id, DocsTypes.Description FROM DocsTypes WHERE "
                                                   "DocsTypes.Id = 6 OR DocsTypes.Id = 7 OR DocsTypes.Id = 17")
                                  : QStringLiteral("0;Нет;1;Да"));
      cbmAct->OpenOverCell(fgrAct, EditCell.Left, EditCell.Width, fgrAct->TextMatrix(row, col));
      return;
    }
    // The remaining columns, among them the sum and the worker, are not typed in.
    if (col != aNumber && col != aRemark) return;
    // The column travels in the box's Tag, and commitActText writes to it.
    txtAct->setTag(QString::number(col));
    txtAct->setAlignment(col == aNumber ? 2 : 0);
    txtAct->Move(fgrAct->Left() + EditCell.Left, fgrAct->Top() + fgrAct->CellTop(), EditCell.Width, fgrAct->CellHeight());
    txtAct->setText(fgrAct->TextMatrix(row, col));
    txtAct->setVisible(true);
    txtAct->ZOrder(0);
    // The whole text is selected, so typing replaces it at once.
    txtAct->setSelStart(0);
    txtAct->setSelLength(static_cast<int>(txtAct->Text().size()));
    txtAct->SetFocus();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrAct_DblClick")));
  }
}

// Takes over the choice made in the list. EditCell still names the cell the list was opened on.
void frmAccount::cbmAct_Find() {
  const int row = EditCell.Row;
  cbmAct->control()->setVisible(false);
  if (row < 1 || row >= fgrAct->Rows()) return;
  if (EditCell.Col == aType) {
    fgrAct->setTextMatrix(row, aTypeId, QString::number(cbmAct->Code()));
    fgrAct->setTextMatrix(row, aType, cbmAct->Text());
    // Another type needs other boxes below the page, for example the power of attorney for type 7.
    SetDocument();
  } else {
    const bool yes = cbmAct->Code() == 1;
    fgrAct->setTextMatrix(row, aYes, yes ? QStringLiteral("Да") : QStringLiteral("Нет"));
    // Received today unless the worker says otherwise.
    fgrAct->setTextMatrix(row, aDateYes, yes ? vb::Variant(vb::Today()).toString() : QString());
  }
  actsChanged_ = true;
  setDirty(1);
}

void frmAccount::documentDateChosen(vb::Date day) {
  // The month view is opened here on two columns, the document's date and the date received, and
  // EditCell.Col tells which of them the day belongs to.
  const int row = EditCell.Row;
  if (row < 1 || row >= fgrAct->Rows()) return;
  fgrAct->setTextMatrix(row, EditCell.Col, vb::Variant(day).toString());
  actsChanged_ = true;
  setDirty(1);
}

void frmAccount::addDocument() {
  try {
    // The document is stored at once, as an act; its type can be changed in the list afterwards.
    // The reload makes the first document current, so the new one is selected by its id.
    const std::int32_t doc = AddDocument(accountId(), accountdocs::kAct);
    LoadDocuments();
    SetActRow(doc);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddNewActT")));
  }
}

bool frmAccount::mayAddOnDocumentsPage() {
  // True lets the caller add a line to the current document. A new document is made right here and
  // false returned, since no grid row is then to be started.
  if (lineFromPopup_) {
    EditTarget = 4;
  } else if (fgrAct->Rows() < 2 || vb::Variant(fgrAct->TextMatrix(1, aId)).toLong() == 0) {
    // Without a document there is nothing to add a line to.
    EditTarget = 0;
  } else {
    // The worker says what he adds; a dismissed menu changes nothing.
    EditTarget = 100;
    PopupMenu(mnuAddChoice);
  }
  switch (EditTarget) {
    case 4:
      // A line needs a document to belong to, and the rows already in the grid must first pass the
      // test for empty ones.
      return CurrentAct != 0 && !ExistEmptyString(fgrWork, 0);
    case 0:
      addDocument();
      return false;
    default:
      keepNewTicked();
      return false;
  }
}

void frmAccount::txtAct_KeyDown(int& KeyCode, int) {
  // Remembered before the key is handled, because the box's LostFocus asks whether Enter or Escape
  // ended the edit.
  actEditorKey_ = KeyCode;
  TextOverCellKey(txtAct, KeyCode, [this] { commitActText(); });
}

void frmAccount::commitActText() {
  // Reached by Enter and by leaving the box. The row is checked again, as the grid may hold fewer
  // rows than when the box was opened.
  const int row = EditCell.Row;
  if (row >= 1 && row < fgrAct->Rows()) {
    fgrAct->setTextMatrix(row, txtAct->Tag().toInt(), txtAct->Text());
    actsChanged_ = true;
    setDirty(1);
  }
  txtAct->setVisible(false);
}

void frmAccount::fgrWH_Click() { EditTarget = 1; }

void frmAccount::fgrAct_MouseDown(int Button, int, double X, double) {
  if (fgrAct->Row() < 1 || fgrAct->Rows() < 2) return;
  // The other buttons just have the column under the pointer worked out; the menu is for the right
  // button.
  if (Button != vb::vbRightButton) return FlexColumnAtX(X, 1, fgrAct);
  InitAdds();
  // A document with issued goods or bound works cannot be deleted. The issue grid shows those of
  // the current document, so no row below its heading means none; mnuDeleteAct_Click tests the
  // same again.
  mnuDeleteAct->setEnabled(fgrWH->Rows() < 2);
  PopupMenu(mnuRightClickAct);
}

void frmAccount::fgrWH_MouseDown(int Button, int, double X, double) {
  const int row = fgrWH->Row();
  if (row < 1 || fgrWH->Rows() < 2) return;
  if (Button != vb::vbRightButton) return FlexColumnAtX(X, 1, fgrWH);
  InitAdds();
  const QString kind = fgrWH->TextMatrix(row, wKind);
  // The batch history is the administrator's: it shows purchase prices.
  const bool goods = kind != u"-1" && kind != u"-2";
  vb::Menu* history = mnuRightClickWH->item(QStringLiteral("mnuHistory"));
  history->setVisible(goods && UserStatus == 1);
  // The batch is looked up while the menu is being prepared, and just for a row whose history can
  // be opened: from the row's batch back to the first one.
  if (history->Visible())
    HistoryParty = ledger::firstBatch(ledger::batchOfRow(static_cast<std::int32_t>(numberIn(fgrWH, row, wId))));
  vb::Menu* viewCard = mnuRightClickWH->item(QStringLiteral("mnuViewCard"));
  viewCard->setVisible(kind == u"-1" || kind == u"-2");
  viewCard->setCaption(kind == u"-1" ? QStringLiteral("Просмотр карты картриджа") : QStringLiteral("Просмотр карты аппарата"));
  PopupMenu(mnuRightClickWH);
}

// ---------------------------------------------------------------------------------------
// Saving and sums.

void frmAccount::saveDocumentsPage() {
  // Collects the whole documents list but just the edited lines, then writes the documents first
  // and the lines after them.
  std::vector<accountdocs::Document> docs;
  for (int r = 1; r < fgrAct->Rows(); ++r) {
    accountdocs::Document d;
    d.id = static_cast<std::int32_t>(numberIn(fgrAct, r, aId));
    // A row without an id is not a stored document, so there is nothing to update.
    if (d.id == 0) continue;
    d.typeDoc = static_cast<std::int16_t>(numberIn(fgrAct, r, aTypeId));
    d.date = vb::Date::parse(fgrAct->TextMatrix(r, aDate));
    d.number = fgrAct->TextMatrix(r, aNumber);
    const QString yes = fgrAct->TextMatrix(r, aYes);
    // The reverse of what LoadDocuments shows: "Нет" and an empty cell mean not received, any
    // other text received.
    d.yes = !yes.isEmpty() && yes != u"Нет";
    d.dateYes = vb::Date::parse(fgrAct->TextMatrix(r, aDateYes));
    d.document = fgrAct->TextMatrix(r, aDocument);
    d.remark = fgrAct->TextMatrix(r, aRemark);
    docs.push_back(d);
  }
  std::vector<accountdocs::Line> lines;
  for (int r : editedRows(1)) {
    accountdocs::Line l;
    l.id = rowId(1, r);
    l.p = positionOf(r);
    // Keeps the line tied to the account's position it was taken from.
    l.accountLineId = static_cast<std::int32_t>(cell(r, cAccountLine));
    lines.push_back(l);
  }
  // The documents only when their list was edited: what another workstation changed in
  // them meanwhile stays.
  if (!actsChanged_) docs.clear();
  accountdocs::saveDocuments(docs);
  accountdocs::saveLines(lines);
  // Cleared after both writes. An exception from either leaves it set, and the next saving sends
  // the documents again.
  actsChanged_ = false;
}

void frmAccount::SetSumAct() {
  try {
    double documentSum = 0;
    bool documentsShown = false;
    // Both tab numbers must be 1: fgrWork is shared by the pages, and during a tab switch it may
    // still hold rows that are not document lines.
    if (tbDoc->Tab() == 1 && currentTab() == 1) {
      for (int r = 1; r < fgrWork->Rows(); ++r) documentSum += cell(r, cSum);
      const int row = fgrAct->Row();
      if (row >= 1 && row < fgrAct->Rows()) fgrAct->setTextMatrix(row, aSum, numberText(documentSum));
      documentsShown = true;
    }
    // Stored: the sums of the lines and documents as stored. Shown: the documents as the
    // page holds them, a line edited and not saved yet included.
    double total = accountdocs::storeDocumentSum(accountId(), tbDoc->Tab() == 1 ? CurrentAct : 0);
    if (documentsShown) {
      // With documents of 300 and 200 stored, the total is 500. If an unsaved edit raises the
      // first to 350, the box shows 550.
      total = 0;
      for (int r = 1; r < fgrAct->Rows(); ++r) total += vb::Variant(NZES(fgrAct->TextMatrix(r, aSum), 0)).toDouble();
    }
    const bool was = loading_;
    loading_ = true;
    SumA->setText(numberText(total));
    // The debt is what was issued by documents less what was paid: 550 against payments of 400
    // leaves 150. An empty payments box counts as 0.
    txBorg->setText(numberText(total - typedNumber(SumP->Text()).value_or(0)));
    loading_ = was;
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetSumAct")));
  }
}

// ---------------------------------------------------------------------------------------
// Making a document and issuing it.

bool frmAccount::PositionsExistToVid() const {
  // True as soon as one position has more ordered than issued; equal amounts leave nothing to
  // issue.
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (cell(r, cQty) > cell(r, cQtyOut)) return true;
  return false;
}

void frmAccount::mnuActSelect_Click() {
  // Fills "to issue" with what is outstanding: 10 ordered and 4 issued give 6. Rounding to five
  // decimals removes binary remainders, so 0.3 less 0.1 becomes 0.2. Rows with nothing outstanding
  // are not touched.
  for (int r = 1; r < fgrWork->Rows(); ++r)
    if (cell(r, cQty) > cell(r, cQtyOut))
      fgrWork->setTextMatrix(r, cToIssue, numberText(RoundVal(vb::Variant(cell(r, cQty) - cell(r, cQtyOut)), 5).toDouble()));
}

void frmAccount::СоздатьАкт() {
  try {
    mnuActSelect_Click();
    std::vector<accountdocs::Taken> taken;
    // Takes rows with an amount to issue and a stored position behind them, since a document line
    // refers to the position by its id.
    for (int r = 1; r < fgrWork->Rows(); ++r)
      if (cell(r, cToIssue) > 0 && rowId(0, r) > 0) taken.push_back({positionOf(r), cell(r, cToIssue)});
    if (taken.empty()) {
      vb::MsgBox(QStringLiteral("Выберите позиции для расходного документа!"), vb::vbInformation, vb::appTitle());
      return;
    }
    // The positions as the worker left them are what the document takes.
    if (!SaveChanges(0)) return;
    const accountdocs::Created created =
        accountdocs::createDocument(accountId(), taken);
    ShowMessages(created.messages);
    if (!created.done) {
      // Refused for what another workstation took meanwhile: the positions as they are now.
      if (created.refusal().refused()) reloadTab(0);
      return;
    }
    // The documents page has to be open before the new document's row can be found in its list,
    // and the sums are counted from the lines that selection loads.
    tbDoc->setTab(1);
    SetActRow(created.value);
    SetSumAct();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("СоздатьАкт")));
  }
}

double frmAccount::available(int row) const {
  // What the worker's warehouse can give of this row's item. The client is part of the question,
  // and his id is kept in the Tag of the name's box.
  return accountdocs::available(static_cast<std::int32_t>(cell(row, cGroupId)), static_cast<std::int32_t>(cell(row, cItemId)),
                                vb::Variant(txClient->Tag()).toLong(), UserWH);
}

void frmAccount::ВыдатьСоСклада() {
  try {
    if (CurrentAct == 0) return;
    // The lines are read again after the issue, which would drop edits not yet saved, so a refused
    // saving stops the issue.
    if (isDirty(1) && !SaveChanges(1)) return;
    // The goods go out of the worker's own warehouse: one who has none chooses it first.
    if (!RequireUserWH()) return;
    // Proposes everything still outstanding on the lines; the amounts collected below come from
    // that column.
    mnuActSelect_Click();
    std::vector<accountdocs::IssueLine> lines;
    for (int r = 1; r < fgrWork->Rows(); ++r)
      lines.push_back({rowId(1, r), static_cast<std::int32_t>(cell(r, cGroupId)), static_cast<std::int32_t>(cell(r, cItemId)),
                       fgrWork->TextMatrix(r, cItem), cell(r, cToIssue)});
    clsAccount account;
    const QString organ = account.OrganName(account.OrganCode());
    Q_UNUSED(organ);
    accountdocs::IssueRequest request;
    request.documentId = CurrentAct;
    request.clientId = vb::Variant(txClient->Tag()).toLong();
    request.warehouse = UserWH;
    // A worker id that is not numeric becomes 0.
    request.workerId = vb::Variant(CurrentWorkerId()).isNumeric() ? vb::Variant(CurrentWorkerId()).toLong() : 0;
    const vb::Variant date = dpDate->Value();
    // The remark ties the stock movement to the account: prefix "П" and number 15 give "Счет № П
    // 15 от", then the date and the client's name. A missing date leaves its place empty.
    request.remark = QStringLiteral("Счет № ") + account.OrganPref() + u' ' + Number->Text() + QStringLiteral(" от ") +
                     (date.isDate() ? date.toString() : QString()) + u' ' + txClient->Text();
    request.belarus = isBelarus();
    const accountdocs::Issued issued = accountdocs::issueFromStock(request, lines);
    ShowMessages(issued.messages);
    // Both lower grids are read again whatever the result, so the issued amounts shown are those
    // now stored.
    LoadToFormAdd(0);
    SetSumAct();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("ВыдатьСоСклада")));
  }
}

void frmAccount::mnuActHandle_Click() {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  const std::int32_t group = static_cast<std::int32_t>(cell(row, cGroupId));
  const std::int32_t line = rowId(1, row);
  // Works (-1) and repairs (-2) are chosen by hand, as each is a card of its own; the line must be
  // stored, because the binding refers to its id.
  if ((group != -1 && group != -2) || line == 0) return;
  const std::int32_t model = static_cast<std::int32_t>(cell(row, cItemId));
  const QString name = fgrWork->TextMatrix(row, cItem);
  const double lacking = cell(row, cQty) - cell(row, cQtyOut);
  // The line's values are captured now, so the picker does not depend on which row is current when
  // it opens.
  openAfterPopup([this, group, line, model, name, lacking] {
    try {
      PartyModel = model;
      PartyClient = vb::Variant(txClient->Tag()).toLong();
      // The two pickers share a base class, so the code below fills either of them in the same
      // way.
      WorkPickerForm& picker = group == -1 ? static_cast<WorkPickerForm&>(vb::Forms::get<frmPartyCart>())
                                           : static_cast<WorkPickerForm&>(vb::Forms::get<frmPartyApp>());
      // The picker learns from its Tag which line the chosen works are to be bound to.
      picker.setTag(QString::number(line));
      picker.lbWH[1]->setCaption(txClient->Text());
      picker.lbGood[1]->setCaption(name);
      picker.txtQTY->setText(numberText(lacking));
      picker.Show(vb::vbModal);
      // The picker is modal, so this runs once it is closed, however it was closed. The line and
      // the sums then follow what is bound now.
      accountdocs::afterManualBinding(line, isBelarus());
      LoadToFormAdd(0);
      SetSumAct();
    } catch (const vb::Error& e) {
      vb::showError(e, errorTitle(QStringLiteral("tmStartFormFromMenu_Timer")));
    }
  });
}

// ---------------------------------------------------------------------------------------
// Deleting.

void frmAccount::mnuDeleteAct_Click() {
  try {
    EditTarget = 0;
    if (!periodOpen(true)) return;
    const int row = fgrAct->Row();
    if (accountId() < 1 || CurrentAct == 0 || row < 1 || row >= fgrAct->Rows()) return;
    // The document's own date must lie in an open period too, in addition to the check above.
    if (const auto d = vb::Date::parse(fgrAct->TextMatrix(row, aDate)); d && !TestPeriod(*d, -1)) return;
    if (fgrWH->Rows() > 1) return accountdocs::deliveredRefusal(true).show();
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление расходного документа № ") + fgrAct->TextMatrix(row, aNumber) +
                       QStringLiteral(" ?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome deleted = accountdocs::deleteDocument(CurrentAct);
    ShowMessages(deleted.messages);
    if (!deleted.done) return;
    InitCheck();
    // Read before the reload, which replaces the rows. Deleting the third document selects the
    // second; after deleting the first, the selection made by LoadDocuments stands.
    const std::int32_t above = row > 1 ? static_cast<std::int32_t>(numberIn(fgrAct, row - 1, aId)) : 0;
    LoadDocuments();
    if (above != 0) SetActRow(above);
    SetSumAct();
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDeleteAct_Click")));
  }
}

void frmAccount::deleteLineRow() {
  if (!periodOpen(true)) return;
  const int row = fgrWork->Row();
  if (accountId() < 1 || fgrWork->Rows() < 2 || row < 1) return;
  InitAdds();
  const std::int32_t id = rowId(1, row);
  // A row without an id has never been stored, so there is nothing to delete in the database.
  if (id == 0) return;
  // Goods issued against a line that is gone could never be taken back.
  if (cell(row, cQtyOut) > 0) return accountdocs::deliveredRefusal(false).show();
  if (!confirmDeletion()) return;
  // Edits on the other lines are stored first, and a refusal calls the deletion off. The grid is
  // not read again afterwards: the one row is taken out and the sums are counted anew.
  if (isDirty(1) && !SaveChanges(1)) return;
  const Outcome deleted = accountdocs::deleteLine(id);
  ShowMessages(deleted.messages);
  if (!deleted.done) return;
  RemoveRow(fgrWork);
  SetSumAct();
  SetControls();
}

void frmAccount::mnuDeleteWH_Click() {
  try {
    EditTarget = 1;
    const int row = fgrWH->Row();
    if (accountId() < 1 || row < 1 || row >= fgrWH->Rows()) return;
    // The issue's own date decides here, not the document's: goods given out in a closed period
    // stay issued.
    if (const auto d = vb::Date::parse(fgrWH->TextMatrix(row, wDate)); d && !TestPeriod(*d, -1)) return;
    if (!confirmDeletion()) return;
    const std::int32_t kind = static_cast<std::int32_t>(numberIn(fgrWH, row, wKind));
    const Outcome deleted = accountdocs::deleteIssueRow(static_cast<std::int32_t>(numberIn(fgrWH, row, wId)),
                                                        kind < 0 ? kind : 1, numberIn(fgrWH, row, wQty),
                                                        static_cast<std::int32_t>(numberIn(fgrWH, row, wOwner)), isBelarus());
    ShowMessages(deleted.messages);
    if (!deleted.done) return;
    // Mode 0, because taking back an issue changes the issued amount of a line as well as the
    // issue grid.
    LoadToFormAdd(0);
    SetSumAct();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDeleteWH_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// Printing the current document.

void frmAccount::printDocument() {
  const int row = fgrAct->Row();
  const bool hasRow = fgrAct->Rows() > 1 && row >= 1 && row < fgrAct->Rows();
  // Without a current row the type and the document are both 0, and forDocument decides what that
  // prints.
  const int type = hasRow ? static_cast<int>(numberIn(fgrAct, row, aTypeId)) : 0;
  const double vat = typedNumber(PDV->Text()).value_or(0);
  const QString layout = ReadPar(96, vb::Variant(QStringLiteral("0")));
  const std::int32_t doc = hasRow ? CurrentAct : 0;
  accountprint::Request r = accountprint::forDocument(country_, layout, type, vat, 0, doc);
  // Asked first without a choice. If the answer depends on whether the document or the tax invoice
  // is wanted, the menu is shown and the same question put again with the choice made.
  if (r.output == accountprint::Output::AskTaxMenu) {
    PrintChoice = 0;
    PopupMenu(mnuPrint);
    r = accountprint::forDocument(country_, layout, type, vat, PrintChoice, doc);
    if (r.output == accountprint::Output::AskTaxMenu) return;  // the menu was closed
  }
  switch (r.output) {
    case accountprint::Output::Report:
      // The report's parameters travel in global variables, so they are set before the print
      // container is shown.
      ReportMode = 2;
      ReportCode = r.code;
      ReportParam = r.param;
      if (r.param2 != 0) ReportParam2 = r.param2;
      OpenTab = 1;
      CurrentAccount = accountId();
      // Tested before hiding, since otherwise the worker could be left with neither this window
      // nor the printout.
      if (!FormAvailable(QStringLiteral("frmCont"))) return;
      Hide();
      ShowForm(QStringLiteral("frmCont"), vb::vbModeless);
      return;
    case accountprint::Output::ExcelAct:
      return PrintExcelActStart();
    case accountprint::Output::ExcelTaxInvoice:
      return PrintExcelPDVStart();
    default:
      return;
  }
}

namespace {
// The Excel blanks of a document: only for a current document of an account with a client.
void excelDocument(frmAccount& f, const QString& job) {
  // Shared by the act and the tax invoice, which differ in the job's name. It does nothing without
  // a current document.
  const int row = f.fgrAct->Row();
  if (f.fgrAct->Rows() < 2 || row < 1 || row >= f.fgrAct->Rows()) return;
  const QString client = f.txClient->Tag();
  // The Tag holds the client's id and is empty or not a number while none is chosen. The job takes
  // the id, not the name shown.
  if (client.trimmed().isEmpty() || !vb::Variant(client).isNumeric()) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return;
  }
  // The rate goes to the job as a whole number, and an empty box gives 0.
  const auto vat = static_cast<std::int16_t>(typedNumber(f.PDV->Text()).value_or(0));
  Jobs::run(job, {vb::Variant(f.CurrentAct), vb::Variant(f.fgrAct->TextMatrix(row, frmAccount::aNumber)), vb::Variant(vat),
                  vb::Variant(vb::Variant(client).toLong())},
            QStringLiteral("Печать"));
}
}  // namespace

void frmAccount::PrintExcelActStart() { excelDocument(*this, QStringLiteral("PrintExcelAct")); }
void frmAccount::PrintExcelPDVStart() { excelDocument(*this, QStringLiteral("PrintExcelPDV")); }
