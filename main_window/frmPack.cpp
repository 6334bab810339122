/*
 * Handles a batch of cards whose ids stand in the global PackCartIds. Enter in the barcode box
 * leads to AddCart, which finds the card, adds a work in reception (PackRegime 2) or applies the
 * chosen type otherwise, then refills the grid and selects the code for the next scan. A code
 * without a card opens frmCart instead. The two windows share globals: ScannedBarCode holds the
 * new code, CurrentCartCard the card to open, and PackCartId is looked at again once the card
 * window has closed.
 */
#include "main_window/frmPack.h"

#include "Clock.h"
#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "Runtime.h"
#include "VbError.h"
#include "cartridges/BarCodes.h"
#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/Globals.h"
#include "foundation/KeyboardLayout.h"
#include "foundation/Settings.h"
#include "foundation/Work.h"
#include "foundation/ui/LoadCombo.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/WorkerWarehouse.h"
#include "warehouse/SpecPosting.h"
#include "main_window/MainWindowGlobals.h"
#include "foundation/Registry.h"

namespace {
constexpr std::int16_t kGeometrySetting = 87;
const QString kBatchAdvice = QStringLiteral("Пакетный ввод");
}  // namespace

frmPack::frmPack() : Form(QString::fromLatin1(FormName)) {
  setCaption(QStringLiteral("Пакетный режим"));
  QWidget* c = client();
  lbWork.add(0, new vb::Label(c, QStringLiteral("lbWork"), QStringLiteral("Спецификация")));
  lbWork[0]->Move(100, 120, 1500, 285);
  cbTypeS = new vb::ComboBox(c, QStringLiteral("cbTypeS"), vb::vbComboDropdownList);
  cbTypeS->Move(1700, 80, 3000, 315);
  lbWork.add(2, new vb::Label(c, QStringLiteral("lbWork"), QStringLiteral("Поиск по штрих-коду  ")));
  lbWork[2]->Move(4900, 120, 2400, 285);
  txtBarCode = new vb::TextBox(c, QStringLiteral("txtBarCode"));
  txtBarCode->setAlignment(2);
  txtBarCode->Move(7350, 80, 3000, 315);
  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->Move(100, 500, 11200, 6400);
  setWidth(11505);
  setHeight(7395);

  txtBarCode->KeyDown = [this](int& key, int shift) { txtBarCode_KeyDown(key, shift); };
  // The scanner types like a keyboard: under the Russian layout its Latin keys arrive
  // as Cyrillic letters, which go in as the Latin characters of the same keys.
  txtBarCode->KeyPress = [](int& ascii) { ascii = LatinKeyChar(QChar(ascii)).unicode(); };
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
}

void frmPack::Form_Load() {
  try {
    SetSize(this, kGeometrySetting);
    // Every opening of the window starts a new batch.
    PackCartIds.assign(1, 0);
    LoadCombo(cbTypeS,
              QStringLiteral("SELECT  TovarsSpecType.Id, TovarsSpecType.Name From TovarsSpecType ORDER BY TovarsSpecType.Name"),
              0, 0);
    // With no types in the table nothing is selected, and AddCart then applies no specification.
    if (cbTypeS->ListCount() > 0) cbTypeS->setListIndex(0);
    LoadToForm();
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Load"));
  }
}

void frmPack::Form_Resize() {
  try {
    if (WindowState() == vb::vbMinimized) return;
    FormMinSize(this);
    fgrWork->setLeft(100);
    fgrWork->setWidth(std::abs(Width() - 300));
    fgrWork->setHeight(std::max(0, Height() - fgrWork->Top() - 50));
    columnWidths();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" Form_Resize"));
  }
}

void frmPack::Form_Unload(int&) {
  SaveSize(this, kGeometrySetting);
}

void frmPack::columnWidths() {
  // The visible columns add up to seven units. For a grid 11200 wide the unit is 1600: 400 + 1600
  // + 1600 + 800 + 1600 + 1200 + 1600 + 2400 = 11200. LoadToForm sets the same shares, so change
  // both together.
  const int w = static_cast<int>(vb::roundHalfEven(fgrWork->Width() / 7.0));
  const int widths[] = {0, w / 4, w, 0, w, w / 2, w, w - w / 4, w, w + w / 2};
  // The table has ten widths; the limit stops a grid with more columns, such as the hidden colour
  // column, from reading past its end.
  const int cols = std::min<int>(fgrWork->Cols(), 10);
  for (int i = 0; i < cols; ++i) fgrWork->setColWidth(i, widths[i]);
}

void frmPack::LoadToForm() {
  try {
    const int w = static_cast<int>(vb::roundHalfEven(fgrWork->Width() / 7.0));
    // The columns follow the fields of the SELECT below, with "#" put in after the id. The id
    // column has no width but must stay first: fgrWork_DblClick reads the card from it.
    GridCols = {{0, QStringLiteral("CartCards.Id"), 1},  {w / 4, QStringLiteral("#"), 4},
                {w, QStringLiteral("Штрих-код"), 4},      {0, QStringLiteral("Внешний"), 1},
                {w, QStringLiteral("Производитель"), 1},  {w / 2, QStringLiteral("Тип"), 1},
                {w, QStringLiteral("Название"), 1},       {w - w / 4, QStringLiteral("Дата приема"), 4},
                {w, QStringLiteral("Спецификация"), 1},   {w + w / 2, QStringLiteral("Примечание"), 1},
                {0, QStringLiteral("Цвет"), 1}};
    // The batch's cards go in as values, one placeholder each.
    QStringList ids;
    dao::Params params;
    for (std::int32_t id : PackCartIds) {
      ids << QStringLiteral("CartCards.Id = ?");
      params.push_back(vb::Variant(id));
    }
    // Without any condition the query would end in an empty "AND ( )", which is not valid SQL.
    if (ids.isEmpty()) {
      ids << QStringLiteral("CartCards.Id = ?");
      params.push_back(vb::Variant(std::int32_t{0}));
    }
    // The subquery keeps the work with the highest Id for each card: one with works 40 and 57 is
    // listed once, with 57. The outer join keeps a card whose work has no specification yet, while
    // a card without any work is not listed. The brackets around the OR list are needed because
    // AND binds tighter.
    const QString sql =
        QStringLiteral("SELECT CartCards.ID, CartCards.BarCode,CartCards.Eternal, CartManuf.Name, CartType.Name, "
                       "CartModels.Name, CartCardsTable.FirstDate, TovarsSpecType.Name, CartCards.Remark, "
                       "TovarsSpecType.Color") +
        QStringLiteral(" FROM ((CartManuf INNER JOIN (CartCards INNER JOIN (CartType INNER JOIN CartModels ON CartType.Id = "
                       "CartModels.Type) ON CartCards.Model = CartModels.Id) ON CartManuf.Id = CartModels.Manuf) INNER JOIN "
                       "CartCardsTable ON CartCards.ID = CartCardsTable.Id_main) LEFT JOIN (TovarsSpecType RIGHT JOIN "
                       "TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON CartCardsTable.Spec = TovarsSpec.Id") +
        QStringLiteral(" WHERE ((CartCardsTable.Id)=(SELECT Max(CartCardsTable.Id) AS [Max] FROM CartCardsTable WHERE "
                       "((CartCardsTable.Id_main)=CartCards.ID)))") +
        QStringLiteral(" AND ( ") + ids.join(QStringLiteral(" OR ")) + QStringLiteral(")") +
        QStringLiteral(" ORDER BY CartCardsTable.Id DESC");
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 10, 1, 0, 0, 2, 2, 0, 0);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToForm"));
  }
}

void frmPack::SetControls() {
  try {
    // AddCart does not read the type in reception, so the list and its caption are hidden there.
    const bool work = PackRegime == 1;
    cbTypeS->setVisible(work);
    lbWork[0]->setVisible(work);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" SetControls"));
  }
}

void frmPack::txtBarCode_KeyDown(int& KeyCode, int) {
  if (KeyCode != vb::vbKeyReturn) return;
  const QString text = LatinKeysText(txtBarCode->Text());
  // AddCart reads the box itself, so the converted code has to be put back before the call.
  if (text != txtBarCode->Text()) txtBarCode->setText(text);
  AddCart(0);
}

void frmPack::selectBarCode() {
  // With the whole code selected, the next scan replaces it instead of being added to its end.
  txtBarCode->setSelStart(0);
  txtBarCode->setSelLength(txtBarCode->Text().size());
}

void frmPack::AddCart(std::int32_t cardId) {
  try {
    const QString text = txtBarCode->Text();
    // A given id skips the lookup. Otherwise the length picks the second argument: 9 characters
    // give 1, 10 or more give 2.
    PackCartId = cardId != 0 ? cardId : TestBarCode(text, text.size() < 10 ? 1 : 2);
    if (PackCartId != 0) {
      ScannedBarCode.clear();
      clsCart card;
      card.setInit(PackCartId);
      if (card.WriteOff()) {
        vb::MsgBox(QStringLiteral("Картридж списан!"), vb::vbInformation, vb::appTitle());
        return;
      }
      // Read before anything is written, because both branches judge the card by the work it
      // already had.
      const std::int32_t last = card.WorkLast();
      if (PackRegime == 2) {
        const vb::Variant received(card.WorkLastFirstDate(last));
        // Only the day counts: a card received at 09:10 today is refused for the rest of the day.
        // A value that is not a date lets the card through.
        if (received.isDateLike() && received.toDate().dateOnly() == vb::Today()) {
          vb::MsgBox(QStringLiteral("Дважды один картридж в один принять нельзя!"), vb::vbInformation, vb::appTitle());
          return;
        }
        // A work that could not be written leaves the card out of the batch.
        if (card.AddWork(kBatchAdvice) != 0) AddCartToArrey(PackCartId);
      } else {
        // When parameter 35 is "1", a card whose last work already has a specification code above
        // 0 is refused; any other value skips this check.
        const bool oneWork = vb::Variant(ReadPar(35, vb::Variant(0))).toString().trimmed() == QLatin1String("1");
        if (oneWork && card.WorkSpecCode(last) > 0) {
          vb::MsgBox(QStringLiteral("Над картриджем уже выполнена работа ") + card.WorkSpecName(last) + QStringLiteral(" !"),
                     vb::vbInformation, vb::appTitle());
          return;
        }
        const int chosen = cbTypeS->ListIndex();
        // The batch takes the goods from the worker's own warehouse: one who has none
        // chooses it first.
        if (chosen >= 0 && warehouse::specpost::keepsComponents() && !RequireUserWH()) return;
        // The card joins the batch only if AddWorkSpis succeeds, so a failed posting is not listed
        // as done.
        if (chosen >= 0 && card.AddWorkSpis(cbTypeS->ItemData(chosen))) AddCartToArrey(PackCartId);
      }
      LoadToForm();
      selectBarCode();
      return;
    }
    ScannedBarCode = BarCodeForNewCard(text);
    fgrWork->setColSel(0);
    fgrWork->setCol(0);
    // 0 asks the card window for a new card; fgrWork_DblClick puts an existing id here.
    CurrentCartCard = 0;
    ShowFormRefreshing(QStringLiteral("frmCart"), vb::vbModeless, {MainView::CartridgeJournal, MainView::Dashboards});
    if (PackRegime == 2) {
      // The card adds itself to the batch and refreshes this list when it is saved.
      selectBarCode();
      return;
    }
    // The спецификация goes on the new card once it is saved and closed; the windows
    // stay usable meanwhile.
    while (vb::Forms::IsFormLoaded(QStringLiteral("frmCart"))) vb::DoEvents();
    // PackCartId was 0 on the way here, so a positive value was set during the wait; if it is
    // still 0, nothing is added. The repeated call does not come back to this point, since a given
    // id skips the lookup.
    if (PackCartId > 0) AddCart(PackCartId);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" AddCart"));
  }
}

void frmPack::fgrWork_DblClick() {
  if (fgrWork->Rows() < 2) return;
  const vb::Variant id(fgrWork->TextMatrix(fgrWork->Row(), 0));
  if (!id.isNumeric()) return;
  // Closes each open card window first. If one refuses, the double click is dropped and
  // CurrentCartCard keeps its value, which is why the new id is stored only after this loop.
  while (vb::Form* open = vb::Forms::find(QStringLiteral("frmCart")))
    if (!open->Unload()) return;
  CurrentCartCard = id.toLong();
  ShowFormRefreshing(QStringLiteral("frmCart"), vb::vbModeless, {MainView::CartridgeJournal, MainView::Dashboards});
}
