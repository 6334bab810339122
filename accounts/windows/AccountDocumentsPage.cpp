// The documents page of the account window: its controls and menus, their layout and
// columns, loading the documents, the lines and the issue of the current one, writing
// the documents list and the lines back.
#include "accounts/windows/AccountDocumentsPage.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "JetErrors.h"
#include "Keys.h"
#include "Recordset.h"
#include "Twips.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "accounts/Numbering.h"
#include "accounts/WorkCounters.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/WorkValues.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "service_centre/clsCartApp.h"

using accounts::accountcard::numberText;
using accounts::accountcard::typedNumber;

namespace {
using enum frmAccount::Col;
using enum frmAccount::ActCol;
using enum frmAccount::WHCol;
constexpr int kBoxH = 315;

// A check box wide enough for its whole caption in the font it is drawn with, and never
// narrower than designed.
int captionWidth(vb::CheckBox* box, int designed) {
  auto* button = box->findChild<QAbstractButton*>();
  return button ? std::max(designed, vb::twipsFromPx(button->sizeHint().width())) : designed;
}
}  // namespace

AccountDocumentsPage::AccountDocumentsPage(frmAccount& card) : PositionRowsPage(card, frmAccount::kDocuments) {
  makeControls();
  makeMenus();
  connectControls();
}

void AccountDocumentsPage::makeControls() {
  QWidget* c = card().client();
  fgrAct = new vb::FlexGrid(c, QStringLiteral("fgrAct"));
  fgrWH = new vb::FlexGrid(c, QStringLiteral("fgrWH"));
  lbAct.add(0, new vb::Label(c, QStringLiteral("lbAct"), QStringLiteral("Содержимое")));
  lbAct.add(1, new vb::Label(c, QStringLiteral("lbAct"), QStringLiteral("Выдача со склада")));
  txDover = new vb::TextBox(c, QStringLiteral("txDover"));
  chMater = new vb::CheckBox(c, QStringLiteral("chMater"), QStringLiteral("Показывать списанные материалы"));
  chDateDontPrintInAct =
      new vb::CheckBox(c, QStringLiteral("chDateDontPrintInAct"), QStringLiteral("Не печатать дату в документе"));
  chPrintBuyer = new vb::CheckBox(c, QStringLiteral("chPrintBuyer"), QStringLiteral("Печатать покупателя в товарном чеке"));
  for (vb::Control* ctl : std::initializer_list<vb::Control*>{fgrAct, fgrWH, lbAct[0], lbAct[1], txDover, chMater,
                                                               chDateDontPrintInAct, chPrintBuyer})
    ctl->setVisible(false);

  // The documents list's own editors.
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
    const bool keep = txtAct->Visible() && actEditorKey_ != vb::vbKeyReturn && actEditorKey_ != vb::vbKeyEscape;
    actEditorKey_ = 0;
    if (keep) commitActText();
    txtAct->setVisible(false);
  };
}

void AccountDocumentsPage::makeMenus() {
  mnuRightClickAct = card().addMenu(QStringLiteral("mnuRightClickAct"), QStringLiteral("mnuRightClickAct"));
  mnuRightClickAct->setVisible(false);
  mnuAddActTGrid = mnuRightClickAct->add(QStringLiteral("mnuAddActTGrid"), QStringLiteral("Добавить"));
  mnuDeleteAct = mnuRightClickAct->add(QStringLiteral("mnuDeleteAct"), QStringLiteral("Удалить"));
  mnuDeleteAct->Click = [this] { mnuDeleteAct_Click(); };
  mnuAddActTGrid->Click = [this] {
    EditTarget = 0;
    if (card().accountId() < 1 || !periodOpen(true)) return;
    addDocument();
  };
  mnuAddChoice = card().addMenu(QStringLiteral("mnuAdd"), QStringLiteral("mnuAdd"));
  mnuAddChoice->setVisible(false);
  mnuAddActT = mnuAddChoice->add(QStringLiteral("mnuAddActT"), QStringLiteral("Документ"));
  mnuAddAct = mnuAddChoice->add(QStringLiteral("mnuAddAct"), QStringLiteral("Позицию в документ"));
  mnuAddActT->Click = [this] { EditTarget = 0; };
  mnuAddAct->Click = [this] { EditTarget = 4; };
  // The pattern's popup item of the lines adds a line at once, without the question.
  card().onPopupAdd(QStringLiteral("mnuAddGrid"), [this] {
    if (card().shownTab() == tab()) lineFromPopup_ = true;
    card().mnuAdd_Click();
    lineFromPopup_ = false;
  });
  mnuRightClickWH = card().addMenu(QStringLiteral("mnuRightClickWH"), QStringLiteral("mnuRightClickWH"));
  mnuRightClickWH->setVisible(false);
  vb::Menu* history = mnuRightClickWH->add(QStringLiteral("mnuHistory"), QStringLiteral("История партии"));
  vb::Menu* viewCard = mnuRightClickWH->add(QStringLiteral("mnuViewCard"), QStringLiteral("Просмотр карты картриджа"));
  mnuDeleteWH = mnuRightClickWH->add(QStringLiteral("mnuDeleteWH"), QStringLiteral("Удалить"));
  mnuDeleteWH->Click = [this] { mnuDeleteWH_Click(); };
  history->Click = [this] {
    card().openAfterPopup([this] {
      // The dialog's return activates the window again: nothing is to be reloaded then.
      card().skipNextActivation();
      ShowForm(QStringLiteral("frmHistory"), vb::vbModal);
    });
  };
  viewCard->Click = [this] {
    const int row = fgrWH->Row();
    if (row < 1 || row >= fgrWH->Rows()) return;
    const std::int32_t cardId = static_cast<std::int32_t>(numberIn(fgrWH, row, wOwner));
    const bool cartridge = fgrWH->TextMatrix(row, wKind) == u"-1";
    card().openAfterPopup([cardId, cartridge] {
      OpenTab = 1;
      if (cartridge) {
        CurrentCartCard = cardId;
        CartCardFromAccount = true;
      } else {
        CurrentAppCard = cardId;
        AppCardFromAccount = true;
      }
      ShowForm(cartridge ? QStringLiteral("frmCart") : QStringLiteral("frmAppCard"), vb::vbModal);
      // The page stays as it is when the window is activated again.
      OpenTab = -1;
    });
  };
  mnuPrint = card().addMenu(QStringLiteral("mnuPrint"), QStringLiteral("Меню ПЕЧАТЬ"));
  mnuPrint->setVisible(false);
  mnuPrintDoc = mnuPrint->add(QStringLiteral("mnuPrintDoc"), QStringLiteral("Печать документа"));
  mnuPrintPDV = mnuPrint->add(QStringLiteral("mnuPrintPDV"), QStringLiteral("Печать налоговой"));
  mnuPrintDoc->Click = [this] { PrintChoice = 1; };
  mnuPrintPDV->Click = [this] { PrintChoice = 2; };
}

void AccountDocumentsPage::connectControls() {
  fgrAct->DblClick = [this] { fgrAct_DblClick(); };
  fgrAct->Click = [this] { fgrAct_Click(); };
  fgrAct->MouseDown = [this](int b, int s, double x, double y) { fgrAct_MouseDown(b, s, x, y); };
  fgrWH->Click = [this] { fgrWH_Click(); };
  fgrWH->MouseDown = [this](int b, int s, double x, double y) { fgrWH_MouseDown(b, s, x, y); };
  // On this page a click into the lines makes them what the add, edit and delete
  // commands act on.
  grid()->MouseDown = [this](int b, int s, double x, double y) {
    if (card().shownTab() == tab()) EditTarget = 4;
    card().fgrWork_MouseDown(b, s, x, y);
  };

  chPrintBuyer->Click = [this] { SetPar(98, QString::number(chPrintBuyer->Value())); };
  chMater->Click = [this] { SetPar(79, QString::number(chMater->Value())); };
  txDover->Change = [this] {
    const int row = fgrAct->Row();
    if (card().quiet() || row < 1 || row >= fgrAct->Rows()) return;
    if (fgrAct->TextMatrix(row, aTypeId) != u"7") return;
    fgrAct->setTextMatrix(row, aDocument, txDover->Text());
    actsChanged_ = true;
    setDirty();
  };
}

// The print options as the workstation left them.
void AccountDocumentsPage::loadPrintOptions() {
  chPrintBuyer->setValue(ReadPar(98, vb::Variant(QStringLiteral("0"))) == u"1" ? vb::vbChecked : vb::vbUnchecked);
  chMater->setValue(ReadPar(79, vb::Variant(QStringLiteral("0"))) == u"1" ? vb::vbChecked : vb::vbUnchecked);
}

// ---------------------------------------------------------------------------------------
// Layout and columns.

void AccountDocumentsPage::layout(int left, int top, int width, int bottom) {
  const bool page = card().shownTab() == tab();
  for (vb::Control* ctl : std::initializer_list<vb::Control*>{fgrAct, fgrWH, lbAct[0], lbAct[1]}) ctl->setVisible(page);
  for (vb::Control* ctl : std::initializer_list<vb::Control*>{txDover, chMater, chDateDontPrintInAct, chPrintBuyer})
    ctl->setVisible(false);
  if (!page) return;
  // The documents, their lines and the issue share the page; the lines get the most.
  const int labelH = 255;
  const int room = std::max(1800, bottom - top - 2 * (labelH + 80));
  const int actH = room * 3 / 10, linesH = room * 4 / 10, whH = room - actH - linesH;
  fgrAct->Move(left, top, width, actH);
  lbAct[0]->Move(left, top + actH + 40, width, labelH);
  const int linesTop = top + actH + labelH + 80;
  grid()->Move(left, linesTop, width, linesH);
  lbAct[1]->Move(left, linesTop + linesH + 40, width, labelH);
  fgrWH->Move(left, linesTop + linesH + labelH + 80, width, whH);
  // The power of attorney beside its label below the pages, the print options on the same
  // line after it (under the sums they would run into the buttons of a narrow window); the
  // buyer's and the date's in one place, as a document shows one of them.
  txDover->Move(card().goalLabelRight() + 20, card().goalLabelTop(), 3000, kBoxH);
  const int optionsTop = card().goalLabelTop();
  chMater->Move(txDover->Left() + txDover->Width() + 300, optionsTop, captionWidth(chMater, 3400), kBoxH);
  chDateDontPrintInAct->Move(chMater->Left() + chMater->Width() + 100, optionsTop,
                             captionWidth(chDateDontPrintInAct, 3200), kBoxH);
  chPrintBuyer->Move(chDateDontPrintInAct->Left(), optionsTop, captionWidth(chPrintBuyer, 3400), kBoxH);
  documentsColumns();
  linesColumns();
  issueColumns();
  SetDocument();
}

void AccountDocumentsPage::documentsColumns() {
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
  for (int c = 0; c < static_cast<int>(GridCols.size()) && c < fgrAct->Cols(); ++c)
    fgrAct->setColWidth(c, GridCols[static_cast<std::size_t>(c)].Width);
  fitFigures(fgrAct, {aSum});
}

void AccountDocumentsPage::linesColumns() {
  positionsColumns();
  GridCols.push_back({0, QStringLiteral("Id_account"), 1});
  // A waybill names goods, not works.
  const int row = fgrAct->Row();
  if (row >= 1 && row < fgrAct->Rows() && fgrAct->TextMatrix(row, aTypeId) == u"7") {
    const double V = std::round(gridWidth() / 3.0);
    GridCols[cWork].Width = 0;
    GridCols[cItem].Width = w(V + V / 2 - V / 7);
  }
  for (int c = 0; c < static_cast<int>(GridCols.size()) && c < grid()->Cols(); ++c)
    grid()->setColWidth(c, GridCols[static_cast<std::size_t>(c)].Width);
  fitPositionFigures();
}

void AccountDocumentsPage::issueColumns() {
  const double V = std::round(grid()->Width() / 3.0);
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
  fitFigures(fgrWH, {wQty, wPrice, wSum});
}

// ---------------------------------------------------------------------------------------
// Loading.

void AccountDocumentsPage::LoadDocuments() {
  EditTarget = 0;
  actsChanged_ = false;
  documentsColumns();
  fgrAct->setRows(1);
  // Read before the list: a change made in between is taken for another workstation's.
  loaded_ = accounts::accountdocs::loadDocuments(card().accountId());
  dao::Recordset rs = MainDb.OpenRecordset(accounts::accountdocs::documentsQuery(), dao::dbOpenSnapshot, 0, {vb::Variant(card().accountId())});
  RefreshFGridTotal(fgrAct, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
  for (int r = 1; r < fgrAct->Rows(); ++r) {
    const QString yes = fgrAct->TextMatrix(r, aYes);
    fgrAct->setTextMatrix(r, aYes, yes == u"-1" || yes.compare(u"True", Qt::CaseInsensitive) == 0 ? QStringLiteral("Да")
                                                                                                  : QStringLiteral("Нет"));
  }
  // A document issued today carries its time: its dates are shown whole, its sums too.
  fitFigures(fgrAct, {aSum});
  CurrentAct = 0;
  if (fgrAct->Rows() > 1) {
    CurrentAct = static_cast<std::int32_t>(numberIn(fgrAct, 1, aId));
    SelectRow(fgrAct, 1, static_cast<std::int16_t>(aRemark), false, false);
  }
  LoadToFormAdd(0);
  SetDocument();
}

void AccountDocumentsPage::LoadToFormAdd(int mode) {
  if (mode != 2) {
    linesColumns();
    grid()->setRows(1);
    dao::Recordset rs = MainDb.OpenRecordset(accounts::accountdocs::linesQuery(), dao::dbOpenSnapshot, 0, {vb::Variant(CurrentAct)});
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, linesRead_.reading());
    fitPositionFigures();
  }
  if (mode == 1) return;
  issueColumns();
  fgrWH->setRows(1);
  if (CurrentAct == 0) return;
  dao::Recordset rs = MainDb.OpenRecordset(accounts::accountdocs::issuesQuery(), dao::dbOpenSnapshot, 0,
                                           {vb::Variant(CurrentAct), vb::Variant(CurrentAct), vb::Variant(CurrentAct)});
  RefreshFGridTotal(fgrWH, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
  priceIssues();
  // An issue's date carries its time: the column is as wide as it needs, as are the sums.
  fitFigures(fgrWH, {wQty, wPrice, wSum});
}

void AccountDocumentsPage::priceIssues() {
  // Goods show their batch value; a work shows what it cost the centre (in whole tens in
  // Belarus), a repair the goods issued for it.
  for (int r = 1; r < fgrWH->Rows(); ++r) {
    const QString kind = fgrWH->TextMatrix(r, wKind);
    const std::int32_t id = static_cast<std::int32_t>(numberIn(fgrWH, r, wId));
    double price = 0;
    if (kind == u"-1") {
      price = vb::Variant(CardTableSum(id)).isNumeric() ? CardTableSum(id).toDouble() : 0;
      if (inBelarus()) price = RoundBelarus(price);
    } else if (kind == u"-2") {
      price = clsCartApp().PriceRepare(id);
    } else {
      fgrWH->setTextMatrix(r, wSum, numberText(RoundVal(vb::Variant(numberIn(fgrWH, r, wSum)), 2).toDouble()));
      continue;
    }
    fgrWH->setTextMatrix(r, wPrice, numberText(price));
    fgrWH->setTextMatrix(r, wSum, numberText(price));
  }
}

void AccountDocumentsPage::SetDocument() {
  if (card().shownTab() != tab()) return;
  const int row = fgrAct->Row();
  if (CurrentAct == 0 || row < 1 || row >= fgrAct->Rows()) return;
  const QString type = fgrAct->TextMatrix(row, aTypeId);
  if (type == u"6") {
    card().showGoalLabel(false);
    txDover->setVisible(false);
    chMater->setVisible(true);
    chPrintBuyer->setVisible(false);
    chDateDontPrintInAct->setVisible(inUkraine());
  } else if (type == u"7") {
    card().showGoalLabel(true, QStringLiteral("Доверенность №"));
    txDover->setVisible(true);
    const frmAccount::Quiet quiet(card());
    txDover->setText(fgrAct->TextMatrix(row, aDocument));
    chMater->setVisible(false);
    chPrintBuyer->setVisible(false);
    chDateDontPrintInAct->setVisible(inUkraine());
  } else if (type == u"17") {
    card().showGoalLabel(false);
    txDover->setVisible(false);
    chDateDontPrintInAct->setVisible(false);
    chMater->setVisible(true);
    chPrintBuyer->setVisible(true);
  }
}

void AccountDocumentsPage::SetActRow(std::int32_t id) {
  if (fgrAct->Rows() < 2) return;
  const int row = FlexFindRowById(id, fgrAct, 0);
  if (row < 1) return;
  if (fgrAct->Rows() > 4) fgrAct->setTopRow(row);
  SelectRow(fgrAct, row, static_cast<std::int16_t>(aRemark), false, false);
  fgrAct_Click();
}

// ---------------------------------------------------------------------------------------
// Saving and sums.

std::vector<accounts::accountdocs::Document> AccountDocumentsPage::listedDocuments() const {
  std::vector<accounts::accountdocs::Document> docs;
  for (int r = 1; r < fgrAct->Rows(); ++r) {
    const auto id = static_cast<std::int32_t>(numberIn(fgrAct, r, aId));
    const auto read = std::find_if(loaded_.begin(), loaded_.end(), [id](const auto& d) { return d.id == id; });
    if (id == 0 || read == loaded_.end()) continue;
    accounts::accountdocs::Document d = *read;
    d.typeDoc = static_cast<std::int16_t>(numberIn(fgrAct, r, aTypeId));
    d.date = vb::Date::parse(fgrAct->TextMatrix(r, aDate));
    d.number = fgrAct->TextMatrix(r, aNumber);
    const QString yes = fgrAct->TextMatrix(r, aYes);
    d.yes = !yes.isEmpty() && yes != u"Нет";
    d.dateYes = vb::Date::parse(fgrAct->TextMatrix(r, aDateYes));
    d.document = fgrAct->TextMatrix(r, aDocument);
    d.remark = fgrAct->TextMatrix(r, aRemark);
    docs.push_back(d);
  }
  return docs;
}

std::vector<accounts::accountcard::Renumbered> AccountDocumentsPage::askRedates(
    std::vector<accounts::accountdocs::Document>& docs) {
  const std::vector<accounts::accountcard::Renumbered> redates = accounts::accountdocs::plannedRedates(docs);
  if (redates.empty()) return redates;
  const QString question = accounts::accountcard::renumberingQuestion(
      QStringLiteral("Документы перейдут в другой год. Номера изменятся:"), redates, QStringLiteral("даты"));
  if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes) return redates;
  for (const accounts::accountcard::Renumbered& r : redates) {
    for (accounts::accountdocs::Document& d : docs)
      if (d.id == r.documentId) d.date = d.loadedDate;
    if (const int row = FlexFindRowById(r.documentId, fgrAct, 0); row >= 1) {
      const auto read = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& d) { return d.id == r.documentId; });
      fgrAct->setTextMatrix(row, aDate, read != loaded_.end() && read->loadedDate ? vb::Variant(*read->loadedDate).toString()
                                                                                   : QString());
    }
  }
  return {};
}

bool AccountDocumentsPage::askFarNumbers(std::vector<accounts::accountdocs::Document>& docs) {
  for (accounts::accountdocs::Document& d : docs) {
    const std::optional<QString> question =
        FarNumberQuestion(NumberSeries::AccountDocuments, d.loadedOrganId, d.date ? d.date->toQDate().year() : 0, d.number,
                          d.loadedNumber);
    if (!question) continue;
    if (vb::MsgBox(*question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return false;
    d.farNumberAgreed = true;
  }
  return true;
}

void AccountDocumentsPage::keepWritten(const std::vector<accounts::accountdocs::Document>& written) {
  for (const accounts::accountdocs::Document& d : written) {
    for (accounts::accountdocs::Document& read : loaded_)
      if (read.id == d.id) read = d;
    // A document gone into another year shows the number it took there.
    if (const int row = FlexFindRowById(d.id, fgrAct, 0); row >= 1) fgrAct->setTextMatrix(row, aNumber, d.number);
  }
}

void AccountDocumentsPage::save() {
  // The documents only when their list was edited: what another workstation changed in
  // them meanwhile stays.
  std::vector<accounts::accountdocs::Document> docs;
  if (actsChanged_) docs = listedDocuments();
  std::vector<accounts::accountdocs::Line> lines;
  for (int r : editedRows()) {
    accounts::accountdocs::Line l;
    l.id = rowId(r);
    l.p = positionOf(r);
    l.accountLineId = static_cast<std::int32_t>(cell(r, frmAccount::cAccountLine));
    l.asRead = linesRead_.of(l.id);
    lines.push_back(l);
  }
  const auto showAsStored = [this] {
    card().InitCheck();
    reload(tab());
    refuseSaving();
  };
  try {
    // The question about the numbers comes before the posting: no box while it is open.
    std::optional<std::vector<accounts::accountcard::Renumbered>> agreed;
    if (!askFarNumbers(docs)) refuseSaving();
    if (!docs.empty()) agreed = askRedates(docs);
    // The documents and the lines together, the header with them, all or none.
    accounts::accountsaving::Edits edits;
    edits.documents = docs;
    edits.lines = lines;
    edits.documentsAgreed = agreed;
    const auto written = card().writeAccount(std::move(edits));
    // A date into a closed month: its message told, nothing written.
    if (!written)
      showAsStored();
    else
      keepWritten(written->documents);
  } catch (const vb::Error& e) {
    if (!RowChangedElsewhere(e)) throw;
    // A document or a line changed, renumbered or moved with its account on another
    // workstation since the page read it: nothing of the page is written, and it shows
    // the documents as they are now.
    vb::showError(e, errorTitle(QStringLiteral("SaveChanges")));
    showAsStored();
  }
  for (const accounts::accountdocs::Line& l : lines) linesRead_.reread(l.id);
  actsChanged_ = false;
}

void AccountDocumentsPage::SetSumAct() {
  try {
    double documentSum = 0;
    bool documentsShown = false;
    if (card().shownTab() == 1 && card().currentTab() == 1) {
      for (int r = 1; r < grid()->Rows(); ++r) documentSum += cell(r, cSum);
      const int row = fgrAct->Row();
      if (row >= 1 && row < fgrAct->Rows()) fgrAct->setTextMatrix(row, aSum, numberText(documentSum));
      documentsShown = true;
    }
    // Stored: the sums of the lines and documents as stored. Shown: the documents as the
    // page holds them, a line edited and not saved yet included.
    double total = accounts::accountdocs::storeDocumentSum(card().accountId(), card().shownTab() == tab() ? CurrentAct : 0);
    if (documentsShown) {
      total = 0;
      for (int r = 1; r < fgrAct->Rows(); ++r) total += vb::Variant(NZES(fgrAct->TextMatrix(r, aSum), 0)).toDouble();
    }
    const frmAccount::Quiet quiet(card());
    card().showDocumentsTotal(total);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetSumAct")));
  }
}
