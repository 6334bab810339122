// Tab 0 of the cartridge card: the card's properties, one a row, their editors, a new
// card's defaults and "Добавить", which stores it.
#include <cmath>

#include "foundation/DataAccess.h"
#include "Clock.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Keys.h"
#include "Recordset.h"
#include "Runtime.h"
#include "VbError.h"
#include "cartridges/BarCodes.h"
#include "clients/CentreRecord.h"
#include "cartridges/CardDeletion.h"
#include "cartridges/CardLists.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/CartPage.h"
#include "clients/clsClient.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"

namespace {
// The grey of cells nobody edits.
constexpr std::uint32_t kFixedGrey = 0xC8D0D4;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Row r of the grid takes kCaptions[r - 1], so the order here must follow the row constants of
// frmCart. A property added or moved needs the same change in the constants, in the row count of
// format() and in the field order load() reads.
const char* const kCaptions[] = {"Код карты",
                                 "Дата введения",
                                 "Производитель",
                                 "Тип картриджа",
                                 "Название",
                                 "Владелец",
                                 "Штрих - код",
                                 "Количество циклов",
                                 "Количество заправок до обращения",
                                 "Количество рециклингов до обращения",
                                 "Затрачено комплектовки на сумму",
                                 "   Обменный фонд",
                                 "Примечание"};

// Null and Empty both become "0", so a count or sum never stored shows as a number and not as a
// blank cell.
QString zeroForNull(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QStringLiteral("0") : v.toString(); }
}  // namespace

// The properties tab, one property a row: it loads the card's header (CartHeader) and
// changes it as the worker edits the rows; the other tabs read it.
class CartPropertiesPage : public CartPage {
 public:
  using CartPage::CartPage;

  void load() override;
  void save() override;
  QString saveName() const override { return handlerTitle(QStringLiteral("LoadFromFormProperties")); }
  // Column 1 has width 0 because it carries the hidden codes. The other three share the whole
  // width: at 960 they get 40, 416 and 504. The column check lets this run while the grid has
  // fewer columns.
  void columnWidths() override {
    const int w = grid()->Width();
    auto set = [this](int col, double width) {
      if (col < grid()->Cols()) grid()->setColWidth(col, static_cast<int>(std::lround(width)));
    };
    set(0, w / 24.0);
    set(1, 0);
    set(2, w / 3.0 + w / 10.0);
    set(3, w - w / 24.0 - w / 3.0 - w / 10.0);
  }
  // The clicked row and column are ignored, as openEditor() takes the grid's current row. A stored
  // card is marked changed as soon as the editor is asked for, whatever is entered; a new card
  // waits for edited().
  bool dblClick(int, int) override {
    openEditor();
    if (!cardNumberEmpty()) setDirty();
    return true;
  }
  void listChosen(int row, int col, std::int32_t code, const QString& chosen) override;
  // True even when enterText() refuses the text: otherwise the card would write the refused text
  // into the cell itself.
  bool textEntered(int index) override {
    enterText(index);
    return true;
  }
  // "Добавить": the new card with its reception work, after the worker's confirmation.
  bool mayStartNewRow() override {
    // False in every case, since the rows are fixed properties and "Добавить" here means storing
    // the card, not starting a row.
    addCard();
    return false;
  }
  void loadNew() override;
  // "Удалить": the whole card, when nothing of it is in use.
  void deleteRow(int row) override;
  // A new card not stored yet: "Ok" and Yes to the closing question store it as
  // "Добавить" does; one the worker changed since it opened with the last model and owner
  // asks before it is closed.
  NewRecord newRecord() const override {
    // A stored or read-only card is never a new record. Only past this test does newCardEdited_
    // decide between Entered and Untouched.
    if (CurrentCartCard != 0 || !cardNumberEmpty() || header().readOnly) return NewRecord::None;
    return newCardEdited_ ? NewRecord::Entered : NewRecord::Untouched;
  }

 private:
  // The card as the tab read it: the saving writes only what the worker changed.
  FieldValues asRead_;
  // The empty rows with their captions and colours.
  void format();
  void ownerColour();
  void openEditor();
  void chooseOwner();
  // Enter on a property; false when the text was refused and stays in the box.
  bool enterText(int index);
  void addCard();
  // Stores the new card with its reception work (after the checks and the question of
  // addCard, or at once when its barcode is entered).
  void storeCard();
  // A property changed: the stored card's tab is saved with the others, a new card asks
  // before it is closed.
  void edited() {
    if (cardNumberEmpty())
      newCardEdited_ = true;
    else
      setDirty();
  }
  // A property's value, its hidden code, and the id in that code (0 while none is set,
  // as in a new card's empty rows).
  QString prop(int row) const;
  QString propCode(int row) const;
  std::int32_t propId(int row) const;
  // The card's number is empty: a new card not stored yet.
  bool cardNumberEmpty() const { return prop(frmCart::kRowCode).trimmed().isEmpty(); }
  // A property's hidden code and shown value.
  void setProp(int row, const QString& code, const QString& value) const;
  std::int32_t listCodeOf(int row) const { return FlexRowCode(grid(), row, 1); }

  // Set by edited() and not cleared again. That does no harm once the card is stored, because
  // newRecord() answers None before it looks at the flag.
  bool newCardEdited_ = false;
};


// Reads the visible value in column 3. A row or column the grid does not have gives an empty text,
// so cardNumberEmpty() also holds while the grid is not laid out yet.
QString CartPropertiesPage::prop(int row) const {
  return row < grid()->Rows() && grid()->Cols() > 3 ? grid()->TextMatrix(row, 3) : QString();
}
QString CartPropertiesPage::propCode(int row) const {
  return row < grid()->Rows() && grid()->Cols() > 3 ? grid()->TextMatrix(row, 1) : QString();
}
// An empty or non-numeric code counts as 0, meaning nothing chosen: "17" gives 17, "" gives 0.
std::int32_t CartPropertiesPage::propId(int row) const {
  const QString code = propCode(row).trimmed();
  const vb::Variant v(code);
  return !code.isEmpty() && v.isNumeric() ? v.toLong() : 0;
}
// Code and value are written together because the saving takes ids from column 1 and texts from
// column 3; changing one alone would store something other than what is shown.
void CartPropertiesPage::setProp(int row, const QString& code, const QString& value) const {
  grid()->setTextMatrix(row, 1, code);
  grid()->setTextMatrix(row, 3, value);
}

// Empties the grid and rebuilds its frame, so values must be filled in after it, not before.
// Redrawing is off meanwhile and is switched on again in the handler too, or a failure would leave
// the grid frozen.
void CartPropertiesPage::format() {
  try {
    grid()->setRedraw(false);
    grid()->Clear();
    grid()->setFixedCols(0);
    grid()->setCols(4);
    // The header row plus thirteen properties.
    grid()->setRows(14);
    grid()->setFixedRows(1);
    grid()->setTextMatrix(0, 0, QStringLiteral("#"));
    grid()->setTextMatrix(0, 1, QString());
    grid()->setTextMatrix(0, 2, QStringLiteral("Параметр"));
    grid()->setTextMatrix(0, 3, QStringLiteral("Значение"));
    grid()->setColAlignment(0, 4);
    grid()->setColAlignment(2, 1);
    grid()->setColAlignment(3, 1);
    columnWidths();
    for (int r = 1; r <= frmCart::kRowRemark; ++r) {
      grid()->setTextMatrix(r, 0, QString::number(r));
      grid()->setTextMatrix(r, 2, QString::fromUtf8(kCaptions[r - 1]));
      grid()->setCellBackColorAt(r, 0, kFixedGrey);
      grid()->setCellBackColorAt(r, 2, kFixedGrey);
      // These four are filled by the program, and openEditor() has no case for them. On a
      // read-only card every value cell is grey.
      const bool fixed = r == frmCart::kRowCode || r == frmCart::kRowInit || r == frmCart::kRowCycles || r == frmCart::kRowTotalSum;
      grid()->setCellBackColorAt(r, 3, fixed || header().readOnly ? kFixedGrey : kWhite);
    }
    if (const auto& parts = mainWindowParts(); parts.imVK) grid()->setCellPictureAt(frmCart::kRowEternal, 2, parts.imVK->Picture());
    if (!header().readOnly) grid()->setCellPictureAt(frmCart::kRowOwner, 3, card().picture(frmCart::Picture::Load));
    grid()->setRedraw(true);
  } catch (const vb::Error& e) {
    grid()->setRedraw(true);
    vb::showError(e, handlerTitle(QStringLiteral("FormatFlexProperty")));
  }
}

// Fills the grid and the header from the stored card. The order matters: the read-only flag is
// settled before format(), the cells are filled after it, and the hidden codes are in place before
// ownerColour() reads one of them.
void CartPropertiesPage::load() {
  journalWritten();
  try {
    // Number 0 is a card not stored yet: it gets only the empty rows here, and its defaults come
    // from loadNew().
    if (CurrentCartCard == 0) {
      format();
      return;
    }
    dao::Recordset rs = MainDb.OpenRecordset(cartridges::cardlists::propertiesSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
    asRead_ = cartridges::cardpost::CartCardAsStored(CurrentCartCard);
    if (rs.Eof()) {
      format();
      return;
    }
    header().datePlan = textOf(rs(17).Value()).left(20);
    const QString model = textOf(rs(4).Value());
    // A model name of one character or none leaves the window's caption as it was.
    if (model.trimmed().size() > 1) card().setCaption(model);
    clsCart cart;
    cart.setInit(CurrentCartCard);
    // A written-off card turns read-only and its caption says so instead of giving the forecast.
    // Otherwise the forecast is added only if its text reads as a date, so an empty one adds
    // nothing.
    if (cart.WriteOff()) {
      card().setCaption(card().Caption() + QStringLiteral(". Списан."));
      header().readOnly = true;
    } else if (vb::Date::parse(header().datePlan.trimmed())) {
      card().setCaption(card().Caption() + QStringLiteral(". Прогноз обращения: ") + header().datePlan);
    }
    // Only now, as format() takes the cell colours and the owner's picture from the read-only flag
    // set above.
    format();
    for (int r = 1; r <= frmCart::kRowRemark; ++r) {
      // Field r - 1 belongs to row r, so the first thirteen fields of the query must keep the
      // order of the rows. Fields 13 to 16 hold the ids and field 17 the forecast.
      const vb::Variant v = rs(r - 1).Value();
      QString shown = textOf(v);
      if (r == frmCart::kRowInit && v.isDate()) shown = v.toDate().toDisplayText();
      if (r == frmCart::kRowCountDo || r == frmCart::kRowCountRemDo || r == frmCart::kRowTotalSum) shown = zeroForNull(v);
      // A user of status 4 sees an empty owner cell, though the owner's id and name still reach
      // the header below. chooseOwner() turns the same status away.
      if (r == frmCart::kRowOwner && UserStatus == 4) shown.clear();
      if (r == frmCart::kRowEternal) {
        const bool fund = !v.isNull() && !v.isEmpty() && v.toBool();
        // The code here is the word True or False, while listChosen() writes the number of the
        // list's line and loadNew() writes "0". The saving passes on whichever form the cell
        // holds. Null counts as "Нет".
        setProp(r, fund ? QStringLiteral("True") : QStringLiteral("False"), fund ? QStringLiteral("Да") : QStringLiteral("Нет"));
        continue;
      }
      grid()->setTextMatrix(r, 3, shown);
    }
    // A Null id becomes 0, the value the page uses for nothing chosen.
    auto idOf = [&](int field) { return rs(field).Value().isNull() ? 0 : rs(field).Value().toLong(); };
    CartHeader& h = header();
    h.manufId = idOf(13);
    h.typeId = idOf(14);
    h.modelId = idOf(15);
    h.modelName = model;
    h.ownerId = idOf(16);
    h.ownerName = textOf(rs(5).Value());
    h.barcode = textOf(rs(6).Value());
    // Only the codes are written, since the loop above has filled the visible values.
    grid()->setTextMatrix(frmCart::kRowManuf, 1, QString::number(h.manufId));
    grid()->setTextMatrix(frmCart::kRowType, 1, QString::number(h.typeId));
    grid()->setTextMatrix(frmCart::kRowModel, 1, QString::number(h.modelId));
    grid()->setTextMatrix(frmCart::kRowOwner, 1, QString::number(h.ownerId));
    // The current client follows the owner of the card shown; addCard() and enterText() test this
    // global, not the owner row.
    CurrentClient = h.ownerId;
    if (h.ownerId > 0) ownerColour();
    SetTitleCenter(grid());
    card().SetCardInfor();
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("LoadToFormProperty")));
  }
}

// Works from the code in the owner row, so that must be set first. A colour of 0 means none and
// leaves the cell as format() painted it.
void CartPropertiesPage::ownerColour() {
  clsClient owner;
  owner.setInit(propId(frmCart::kRowOwner));
  if (const std::int32_t colour = owner.ClientColor()) grid()->setCellBackColorAt(frmCart::kRowOwner, 3, static_cast<std::uint32_t>(colour));
}

// Catches nothing: an error goes on to the caller, and the edits, the held journal lines and
// asRead_ stay as they were for another attempt.
void CartPropertiesPage::save() {
  cartridges::cardpost::CardProperties props;
  // Manufacturer and type are not handed over; of the three linked rows only the model's id is.
  props.modelId = propId(frmCart::kRowModel);
  props.clientId = propId(frmCart::kRowOwner);
  props.barcode = prop(frmCart::kRowBarCode);
  props.countDo = prop(frmCart::kRowCountDo);
  props.countRemDo = prop(frmCart::kRowCountRemDo);
  props.eternal = propCode(frmCart::kRowEternal);
  props.remark = prop(frmCart::kRowRemark);
  props.asRead = asRead_;
  props.journal = heldJournal();
  cartridges::cardpost::saveProperties(CurrentCartCard, props);
  // Reached only when the saving went through. The lines are dropped so that the next saving does
  // not write them twice, and asRead_ is read afresh so that it compares with what is stored now.
  journalWritten();
  asRead_ = cartridges::cardpost::CartCardAsStored(CurrentCartCard);
}

// ---------------------------------------------------------------------------------------
// Editing.

void CartPropertiesPage::openEditor() {
  // Whichever column was clicked, the edit goes to the value column. EditCell is what listChosen()
  // and enterText() later use to know their row.
  EditCell.Row = static_cast<std::int16_t>(grid()->Row());
  EditCell.Col = 3;
  switch (EditCell.Row) {
    case frmCart::kRowManuf: card().ViewCombo(3, QStringLiteral("Manuf"), 0, listCodeOf(EditCell.Row)); break;
    case frmCart::kRowType: card().ViewCombo(3, QStringLiteral("Type"), 0, listCodeOf(EditCell.Row)); break;
    case frmCart::kRowModel: card().ViewCombo(3, QStringLiteral("Model"), 1, listCodeOf(EditCell.Row)); break;
    case frmCart::kRowOwner: chooseOwner(); break;
    case frmCart::kRowBarCode:
    case frmCart::kRowCountDo:
    case frmCart::kRowCountRemDo:
    case frmCart::kRowRemark:
      card().ViewText(3, 0, true, 0);
      break;
    case frmCart::kRowEternal: card().ViewCombo(3, QStringLiteral("TrueFalse"), 0, listCodeOf(EditCell.Row)); break;
    default: break;
  }
}

// The row comes from EditCell, not from the arguments. Choosing a manufacturer leads on to the
// type and from there to the model, each choice clearing the rows that depend on it.
void CartPropertiesPage::listChosen(int, int, std::int32_t code, const QString& chosen) {
  const int row = EditCell.Row;
  if (row < 1 || row >= grid()->Rows()) return;
  // The value the row has already (Enter or Tab on its list) leaves the rows after it.
  if ((row == frmCart::kRowManuf || row == frmCart::kRowType) && code != 0 && code == listCodeOf(row) &&
      chosen == prop(row)) {
    card().closeList();
    return;
  }
  setProp(row, QString::number(code), chosen);
  journalChange(QStringLiteral("Установка ") + grid()->TextMatrix(row, 2) + QStringLiteral(" в ") + chosen);
  switch (row) {
    case frmCart::kRowManuf:
      // The old type and model belonged to the previous manufacturer, so both go back to code 0
      // and an empty value before the type list opens.
      setProp(frmCart::kRowType, QStringLiteral("0"), QString());
      setProp(frmCart::kRowModel, QStringLiteral("0"), QString());
      header().manufId = code;
      card().closeList();
      grid()->setRow(frmCart::kRowType);
      card().ViewCombo(3, QStringLiteral("Type"), 0, 0);
      // The next choice arrives here again and is stored by EditCell.Row, so it must name the type
      // row by then.
      EditCell.Row = frmCart::kRowType;
      break;
    case frmCart::kRowType:
      setProp(frmCart::kRowModel, QStringLiteral("0"), QString());
      header().typeId = code;
      card().closeList();
      grid()->setRow(frmCart::kRowModel);
      card().ViewCombo(3, QStringLiteral("Model"), 1, 0);
      EditCell.Row = frmCart::kRowModel;
      break;
    case frmCart::kRowModel:
      header().modelId = code;
      header().modelName = chosen;
      card().closeList();
      break;
    default: card().closeList(); break;
  }
  // Reached after every accepted choice, but not after the early return for an unchanged
  // manufacturer or type.
  edited();
}

// CurrentClient carries the owner both ways: it is set to the row's owner before the client window
// opens and holds the chosen one afterwards.
void CartPropertiesPage::chooseOwner() {
  // A client window already open is only brought to the front, and the owner stays as it is.
  if (vb::Form* open = vb::Forms::find(QStringLiteral("frmClient"))) {
    open->ZOrder(0);
    return;
  }
  if (UserStatus == 4) return;
  CurrentClient = propId(frmCart::kRowOwner);
  if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
  if (CurrentClient == 0) return;
  clsClient chosen;
  chosen.setInit(CurrentClient);
  CartHeader& h = header();
  h.ownerId = CurrentClient;
  h.ownerName = chosen.Name();
  setProp(frmCart::kRowOwner, QString::number(h.ownerId), h.ownerName);
  // A new card has no record to change yet: the owner waits in the row and the header until
  // storeCard().
  if (cardNumberEmpty()) {
    edited();
    return;
  }
  // For a stored card the change of owner is written at once, not held for save() like the other
  // properties.
  cartridges::cardpost::changeOwner(CurrentCartCard, h.ownerId, h.ownerName);
  card().SetFocus();
  setDirty();
}

// Puts the text into its accepted form first, then journals it, writes the cell and closes the
// box, so the journal and the grid show the same value. A refusal returns before any of these is
// touched.
bool CartPropertiesPage::enterText(int index) {
  const int row = EditCell.Row;
  QString entered = card().typed(index).text;
  if (row == frmCart::kRowBarCode) {
    // For a type with sequential barcodes the text is rebuilt from the prefix and its numeric
    // tail. An empty text stays empty and does not become a bare prefix. The length is checked
    // afterwards, so the prefix counts towards it.
    if (CartTypeBarCodeType(header().typeId) == QStringLiteral("Последовательная") && !entered.trimmed().isEmpty())
      entered = BarCodePrefix + BarCodeNumericTail(entered);
    if (entered.size() > cartridges::cardpost::kBarCodeLength) {
      // The field holds no more: the worker is told, and the box keeps the text to mend.
      vb::MsgBox(QStringLiteral("Штрих-код длиннее %1 знаков!").arg(cartridges::cardpost::kBarCodeLength), vb::vbExclamation,
                 vb::appTitle());
      return false;
    }
    header().barcode = entered;
  }
  // The range is tested before rounding down: 12.9 becomes 12 and 32767 stays, but 32767.5, -1 and
  // a text that is no number all become 0.
  if (row == frmCart::kRowCountDo || row == frmCart::kRowCountRemDo) {
    double v = 0;
    // A count the field cannot hold is no count either.
    if (!vb::parseNumber(entered.trimmed(), v) || v < 0 || v > 32767) entered = QStringLiteral("0");
    else entered = QString::number(static_cast<int>(std::floor(v)));
  }
  journalChange(QStringLiteral("Установка ") + grid()->TextMatrix(row, 2) + QStringLiteral(" в ") + entered);
  grid()->setTextMatrix(row, 3, entered);
  // The card's summary and grade are refreshed only after the new count is in its cell.
  if (row == frmCart::kRowCountDo || row == frmCart::kRowCountRemDo) {
    card().SetCardInfor();
    card().SetGradus();
  }
  // The box closes left-aligned again, as every tab's editor opens.
  card().closeText(index, false, true);
  // Marked before a new card is stored with it: the card stored as shown leaves nothing of
  // its tab to save or to ask about.
  edited();
  // With "Добавить" ticked the card is stored at once, without the checks and question of
  // addCard(). Otherwise it is stored when a client is set and the barcode row is filled, unless
  // the worker is leaving the window.
  if (adding()) {
    storeCard();
  } else if (cardNumberEmpty() && CurrentClient != 0 && !prop(frmCart::kRowBarCode).trimmed().isEmpty() &&
             !card().leavingByExit()) {
    storeCard();
  }
  // The number cell is filled once the card is stored; after a refused storing it is still empty
  // and the focus is not moved.
  if (!cardNumberEmpty()) grid()->SetFocus();
  return true;
}

// Does nothing for a stored card. The scanned barcode, zero counts and the last model and owner
// are filled in without edited(), so the card still counts as untouched.
void CartPropertiesPage::loadNew() {
  if (CurrentCartCard != 0) return;
  try {
    format();
    header().barcode = ScannedBarCode;
    setProp(frmCart::kRowBarCode, QString(), ScannedBarCode);
    grid()->setTextMatrix(frmCart::kRowCountDo, 3, QStringLiteral("0"));
    grid()->setTextMatrix(frmCart::kRowCountRemDo, 3, QStringLiteral("0"));
    const std::int32_t lastModel = vb::Variant(ReadPar(3, vb::Variant(0))).toLong();
    if (lastModel != 0) {
      // The joins keep the model even if its manufacturer or type is missing; those ids come back
      // Null and are turned into 0.
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT CartModels.Id, CartModels.Name, CartManuf.Id, CartManuf.Name, CartType.Id, CartType.Name, "
                         "CartModels.Cycles FROM CartType RIGHT JOIN (CartManuf RIGHT JOIN CartModels ON CartManuf.Id = "
                         "CartModels.Manuf) ON CartType.Id = CartModels.Type WHERE CartModels.Id = ?"),
          dao::dbOpenSnapshot, 0, {lastModel});
      if (!rs.Eof()) {
        auto id = [&](int f) { return rs(f).Value().isNull() ? 0 : rs(f).Value().toLong(); };
        CartHeader& h = header();
        h.modelId = id(0);
        h.modelName = textOf(rs(1).Value());
        h.manufId = id(2);
        h.typeId = id(4);
        setProp(frmCart::kRowModel, QString::number(h.modelId), h.modelName);
        setProp(frmCart::kRowManuf, QString::number(h.manufId), textOf(rs(3).Value()));
        setProp(frmCart::kRowType, QString::number(h.typeId), textOf(rs(5).Value()));
        grid()->setTextMatrix(frmCart::kRowCycles, 3, textOf(rs(6).Value()));
        setProp(frmCart::kRowEternal, QStringLiteral("0"), QStringLiteral("Нет"));
      }
    }
    CurrentClient = vb::Variant(ReadPar(4, vb::Variant(0))).toLong();
    if (CurrentClient != 0) {
      clsClient owner;
      owner.setInit(CurrentClient);
      const QString name = owner.Name();  // "Клиент не выбран" and CurrentClient 0 for a client that is gone
      // Taken after the name is read, because reading it may reset CurrentClient to 0. The header
      // then has no owner, while the row shows the notice with code 0.
      header().ownerId = CurrentClient;
      header().ownerName = CurrentClient != 0 ? name : QString();
      setProp(frmCart::kRowOwner, QString::number(CurrentClient), name);
      if (CurrentClient != 0) ownerColour();
    }
    grid()->setCellPictureAt(frmCart::kRowOwner, 3, card().picture(frmCart::Picture::Load));
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("SetDefault")));
  }
}

// Each way out unticks "Добавить"; left ticked, it would make the next text entered store the card
// without a question.
void CartPropertiesPage::addCard() {
  // The editors are put away before the barcode cell is read.
  card().hideEditors();
  const QString barcode = prop(frmCart::kRowBarCode).trimmed();
  // Only a sequential barcode type demands a barcode; for other types an empty one merely changes
  // the question asked below.
  if (barcode.isEmpty() && CartTypeBarCodeType(header().typeId) == QStringLiteral("Последовательная")) {
    vb::MsgBox(QStringLiteral("Укажите штрих-код!"), vb::vbExclamation, vb::appTitle());
    clearNew();
    return;
  }
  if (CurrentClient == 0) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    clearNew();
    return;
  }
  const QString question = barcode.isEmpty()
                               ? QStringLiteral("Подтверждаете ввод в базу картриджа без штрих - кода?")
                               : QStringLiteral("Подтверждаете ввод в базу картриджа со штрих - кодом '") + barcode +
                                     QStringLiteral("'?");
  if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion, vb::appTitle()) == vb::vbYes) storeCard();
  clearNew();
}

// Both addCard() and enterText() end here. The new record is gathered from the rows, except the
// type, which comes from the header.
void CartPropertiesPage::storeCard() {
  try {
    cartridges::cardpost::NewCard fresh;
    fresh.modelId = propId(frmCart::kRowModel);
    fresh.modelName = prop(frmCart::kRowModel);
    fresh.typeId = header().typeId;
    fresh.clientId = propId(frmCart::kRowOwner);
    fresh.clientName = prop(frmCart::kRowOwner);
    fresh.barcode = prop(frmCart::kRowBarCode);
    fresh.countDo = prop(frmCart::kRowCountDo);
    fresh.countRemDo = prop(frmCart::kRowCountRemDo);
    fresh.totalSum = prop(frmCart::kRowTotalSum);
    fresh.remark = prop(frmCart::kRowRemark);
    // A card that already has its number is not added a second time.
    if (!cardNumberEmpty()) return;
    const cartridges::cardpost::AddedCard added = cartridges::cardpost::addNewCart(fresh, vb::Variant(CurrentWorkerId()).toLong());
    // After a refusal the number cell stays empty, so the card is still new and can be stored
    // again once mended.
    if (!added.done) {
      added.refusal().show();
      return;
    }
    // From here cardNumberEmpty() is false, and later edits mark the tab changed instead of the
    // new card. The header is brought into line before the window is told of the new number.
    grid()->setTextMatrix(frmCart::kRowCode, 3, QString::number(added.value.id));
    grid()->setTextMatrix(frmCart::kRowInit, 3, added.value.init.toDisplayText());
    CartHeader& h = header();
    h.ownerId = fresh.clientId;
    h.ownerName = fresh.clientName;
    h.modelId = fresh.modelId;
    h.modelName = fresh.modelName;
    h.barcode = fresh.barcode;
    card().newCardStored(added.value.id);
  } catch (const vb::Error& e) {
    vb::showError(e, handlerTitle(QStringLiteral("AddNewCart")));
  }
}

// The row is ignored, as the whole card is deleted. Whether it may go is checked before the
// question, so the worker is not asked to confirm something that would be refused.
void CartPropertiesPage::deleteRow(int) {
  if (CurrentCartCard == 0) return;
  const std::int32_t id = CurrentCartCard;
  if (const Refusal works = cartridges::carddel::cardRefusal(id); works.refused()) {
    works.show();
    return;
  }
  if (!askDeletion(QStringLiteral("Вы подтверждаете удаление карты картриджа № ") + QString::number(id))) return;
  clsCart cart;
  cart.setInit(id);
  if (!cart.DeleteCart()) return;  // refused with its own message: the window stays
  // The flag is read before the window closes, and after Unload() only locals and globals are
  // used, since the page belongs to that window. The journal loses its row only if the card was
  // opened from it and module 1 is active.
  const bool fromJournal = OpenedFromJournal;
  card().Unload();
  if (ActiveModule == 1 && fromJournal) {
    dropMainJournalRow(0);
    OpenedFromJournal = false;
  }
}

std::unique_ptr<CartPage> makeCartPropertiesPage(frmCart& card) { return std::make_unique<CartPropertiesPage>(card); }
