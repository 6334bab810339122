// Tab 0 of the cartridge card: the card's properties, one a row, and their editors.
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
#include "cartridges/CardLists.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/frmCart.h"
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

// Row r of the grid takes caption r - 1, so 13 captions fill rows 1 to 13 under the header.
// LoadToFormProperty reads recordset field r - 1 for the same row, so a caption added or moved
// here needs the same change in the query's field order, the kRow constants and the row count of
// 14.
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

QString zeroForNull(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QStringLiteral("0") : v.toString(); }
}  // namespace

// The shown value of a property, from column 3. The grid is shared with the other tabs, so a row
// or column it does not have gives an empty string. A negative row is not checked for.
QString frmCart::prop(int row) const {
  return row < fgrWork->Rows() && fgrWork->Cols() > 3 ? fgrWork->TextMatrix(row, 3) : QString();
}
// The code behind the shown value, from column 1: a record id for the manufacturer, type, model
// and owner, "True" or "False" for the exchange fund.
QString frmCart::propCode(int row) const {
  return row < fgrWork->Rows() && fgrWork->Cols() > 3 ? fgrWork->TextMatrix(row, 1) : QString();
}
// The code as a number. An empty or non-numeric cell gives 0, which the callers take as nothing
// chosen.
std::int32_t frmCart::propId(int row) const {
  const QString code = propCode(row).trimmed();
  const vb::Variant v(code);
  return !code.isEmpty() && v.isNumeric() ? v.toLong() : 0;
}
// Writes the code and the text together, so that the id that gets saved cannot part from the name
// the worker sees.
void frmCart::setProp(int row, const QString& code, const QString& value) {
  fgrWork->setTextMatrix(row, 1, code);
  fgrWork->setTextMatrix(row, 3, value);
}

// Lays out an empty properties grid: the header, numbers, captions, colours and pictures, with no
// values. It clears the grid first, so values must be written after it, and readOnly_ must be
// settled before it because the colour of the value cells depends on it.
void frmCart::FormatFlexProperty() {
  try {
    fgrWork->setRedraw(false);
    fgrWork->Clear();
    fgrWork->setFixedCols(0);
    fgrWork->setCols(4);
    fgrWork->setRows(14);
    fgrWork->setFixedRows(1);
    fgrWork->setTextMatrix(0, 0, QStringLiteral("#"));
    fgrWork->setTextMatrix(0, 1, QString());
    fgrWork->setTextMatrix(0, 2, QStringLiteral("Параметр"));
    fgrWork->setTextMatrix(0, 3, QStringLiteral("Значение"));
    fgrWork->setColAlignment(0, 4);
    fgrWork->setColAlignment(2, 1);
    fgrWork->setColAlignment(3, 1);
    columnWidths(kProperties);
    for (int r = 1; r <= kRowRemark; ++r) {
      fgrWork->setTextMatrix(r, 0, QString::number(r));
      fgrWork->setTextMatrix(r, 2, QString::fromUtf8(kCaptions[r - 1]));
      fgrWork->setCellBackColorAt(r, 0, kFixedGrey);
      fgrWork->setCellBackColorAt(r, 2, kFixedGrey);
      // These four rows are grey even on an editable card; they are the ones dblClickProperties
      // has no editor for.
      const bool fixed = r == kRowCode || r == kRowInit || r == kRowCycles || r == kRowTotalSum;
      fgrWork->setCellBackColorAt(r, 3, fixed || readOnly_ ? kFixedGrey : kWhite);
    }
    if (const auto& parts = mainWindowParts(); parts.imVK) fgrWork->setCellPictureAt(kRowEternal, 2, parts.imVK->Picture());
    if (!readOnly_) fgrWork->setCellPictureAt(kRowOwner, 3, imLoad->Picture());
    fgrWork->setRedraw(true);
  } catch (const vb::Error& e) {
    // Drawing was switched off at the start, so a failure has to switch it on again or the grid
    // would stay frozen behind the message.
    fgrWork->setRedraw(true);
    vb::showError(e, Name() + QStringLiteral(" FormatFlexProperty"));
  }
}

// Fills the tab from one snapshot row: fields 0 to 12 are the shown rows, 13 to 16 the ids of
// manufacturer, type, model and owner, and 17 the forecast date. The written-off check comes
// before the layout, the values after it, and the owner's colour once the owner's id is in column
// 1.
void frmCart::LoadToFormProperty() {
  try {
    if (CurrentCartCard == 0) {
      FormatFlexProperty();
      // With no stored card the other tabs have nothing to belong to. AddNewCart enables them
      // again once the card has its number.
      for (int t = kWorks; t <= kEternal; ++t) tbDoc->setTabEnabled(t, false);
      return;
    }
    dao::Recordset rs = MainDb.OpenRecordset(cardlists::propertiesSql(), dao::dbOpenSnapshot, 0, {CurrentCartCard});
    if (rs.Eof()) {
      FormatFlexProperty();
      return;
    }
    datePlan_ = textOf(rs(17).Value()).left(20);
    const QString model = textOf(rs(4).Value());
    if (model.trimmed().size() > 1) setCaption(model);
    clsCart card;
    card.setInit(CurrentCartCard);
    // Being written off takes precedence over the forecast: such a card shows no date in the
    // caption and becomes read-only before FormatFlexProperty colours the cells. Without it, the
    // forecast is added if the text parses as a date.
    if (card.WriteOff()) {
      setCaption(Caption() + QStringLiteral(". Списан."));
      readOnly_ = true;
    } else if (vb::Date::parse(datePlan_.trimmed())) {
      setCaption(Caption() + QStringLiteral(". Прогноз обращения: ") + datePlan_);
    }
    FormatFlexProperty();
    for (int r = 1; r <= kRowRemark; ++r) {
      const vb::Variant v = rs(r - 1).Value();
      QString shown = textOf(v);
      if (r == kRowInit && v.isDate()) shown = v.toDate().toDisplayText();
      // Counts and the sum show "0" when the field is null, where other rows stay blank.
      if (r == kRowCountDo || r == kRowCountRemDo || r == kRowTotalSum) shown = zeroForNull(v);
      // Status 4 sees no owner name. The owner's id still goes into column 1 below, and that id is
      // what LoadFromFormProperties sends on saving.
      if (r == kRowOwner && UserStatus == 4) shown.clear();
      // The fund flag is kept twice: "True" or "False" in column 1 for saving, and the worker's
      // word in column 3. A null flag counts as not in the fund.
      if (r == kRowEternal) {
        const bool fund = !v.isNull() && !v.isEmpty() && v.toBool();
        setProp(r, fund ? QStringLiteral("True") : QStringLiteral("False"), fund ? QStringLiteral("Да") : QStringLiteral("Нет"));
        continue;
      }
      fgrWork->setTextMatrix(r, 3, shown);
    }
    auto idOf = [&](int field) { return rs(field).Value().isNull() ? 0 : rs(field).Value().toLong(); };
    manufId_ = idOf(13);
    typeId_ = idOf(14);
    modelId_ = idOf(15);
    ownerId_ = idOf(16);
    modelName_ = model;
    ownerName_ = textOf(rs(5).Value());
    barcode_ = textOf(rs(6).Value());
    fgrWork->setTextMatrix(kRowManuf, 1, QString::number(manufId_));
    fgrWork->setTextMatrix(kRowType, 1, QString::number(typeId_));
    fgrWork->setTextMatrix(kRowModel, 1, QString::number(modelId_));
    fgrWork->setTextMatrix(kRowOwner, 1, QString::number(ownerId_));
    // The global client follows the card on show; chooseOwner and AddNewCart's callers work with
    // it afterwards.
    CurrentClient = ownerId_;
    if (ownerId_ > 0) ownerColour();
    SetTitleCenter(fgrWork);
    SetCardInfor();
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormProperty"));
  }
}

// Colours the owner cell by the client's own colour. It takes the id from the grid, so column 1
// must be filled first; a colour of 0 leaves the cell's background as it was.
void frmCart::ownerColour() {
  clsClient owner;
  owner.setInit(propId(kRowOwner));
  if (const std::int32_t colour = owner.ClientColor()) fgrWork->setCellBackColorAt(kRowOwner, 3, static_cast<std::uint32_t>(colour));
}

// Collects the properties back from the grid, so the grid must still hold this tab when it is
// called. Manufacturer and type are not sent: the model id is the part of that choice that gets
// saved.
void frmCart::LoadFromFormProperties() {
  cardpost::CardProperties props;
  props.modelId = propId(kRowModel);
  props.clientId = propId(kRowOwner);
  props.barcode = prop(kRowBarCode);
  props.countDo = prop(kRowCountDo);
  props.countRemDo = prop(kRowCountRemDo);
  props.eternal = propCode(kRowEternal);
  props.remark = prop(kRowRemark);
  cardpost::saveProperties(CurrentCartCard, props);
}

// ---------------------------------------------------------------------------------------
// Editing.

void frmCart::dblClickProperties() {
  // The editors report back later without a row of their own, so comboFoundProperties and
  // textEnteredProperties take the row from EditCell.
  EditCell.Row = static_cast<std::int16_t>(fgrWork->Row());
  EditCell.Col = 3;
  switch (EditCell.Row) {
    case kRowManuf: ViewCombo(3, QStringLiteral("Manuf"), 0); break;
    case kRowType: ViewCombo(3, QStringLiteral("Type"), 0); break;
    case kRowModel: ViewCombo(3, QStringLiteral("Model"), 1); break;
    case kRowOwner: chooseOwner(); break;
    case kRowBarCode:
    case kRowCountDo:
    case kRowCountRemDo:
    case kRowRemark:
      txtWork[0]->setAlignment(0);
      ViewText(3, 0, true);
      break;
    case kRowEternal: ViewCombo(3, QStringLiteral("TrueFalse"), 0); break;
    default: break;
  }
}

// Takes the value chosen in the combo. Manufacturer, type and model form a chain: choosing one
// empties the cells below it, since they belonged to the former choice, and opens the next list.
// For example, a new manufacturer sets type and model to code 0 and shows the type list.
void frmCart::comboFoundProperties(std::int32_t code, const QString& chosen) {
  const int row = EditCell.Row;
  if (row < 1 || row >= fgrWork->Rows()) return;
  setProp(row, QString::number(code), chosen);
  journal(QStringLiteral("Установка ") + fgrWork->TextMatrix(row, 2) + QStringLiteral(" в ") + chosen);
  switch (row) {
    case kRowManuf:
      setProp(kRowType, QStringLiteral("0"), QString());
      setProp(kRowModel, QStringLiteral("0"), QString());
      manufId_ = code;
      cbmWork->control()->setVisible(false);
      fgrWork->setRow(kRowType);
      ViewCombo(3, QStringLiteral("Type"), 0);
      // The next choice is written to EditCell.Row, so it has to name the type row by now;
      // otherwise the type would land on the manufacturer.
      EditCell.Row = kRowType;
      break;
    case kRowType:
      setProp(kRowModel, QStringLiteral("0"), QString());
      typeId_ = code;
      cbmWork->control()->setVisible(false);
      fgrWork->setRow(kRowModel);
      ViewCombo(3, QStringLiteral("Model"), 1);
      EditCell.Row = kRowModel;
      break;
    case kRowModel:
      modelId_ = code;
      modelName_ = chosen;
      cbmWork->control()->setVisible(false);
      break;
    default: cbmWork->control()->setVisible(false); break;
  }
  // A card without a number is not marked for saving, as there is no record to update yet;
  // AddNewCart reads the grid instead.
  if (!cardNumberEmpty()) setDirty(kProperties);
}

// CurrentClient carries the choice both ways: it is set to the present owner before the client
// window opens and read back after it closes, 0 meaning no client. An already open client window
// is just brought to the front.
void frmCart::chooseOwner() {
  if (vb::Form* open = vb::Forms::find(QStringLiteral("frmClient"))) {
    open->ZOrder(0);
    return;
  }
  if (UserStatus == 4) return;
  CurrentClient = propId(kRowOwner);
  if (!ShowFormAndWait(QStringLiteral("frmClient"))) return;
  if (CurrentClient == 0) return;
  clsClient chosen;
  chosen.setInit(CurrentClient);
  ownerId_ = CurrentClient;
  ownerName_ = chosen.Name();
  setProp(kRowOwner, QString::number(ownerId_), ownerName_);
  // For a new card the cells are enough, since AddNewCart takes the owner from them. On a stored
  // card the change goes to cardpost at once, without waiting for the tab to be saved.
  if (cardNumberEmpty()) return;
  cardpost::changeOwner(CurrentCartCard, ownerId_, ownerName_);
  SetFocus();
  setDirty(kProperties);
}

// Takes the text typed in the box into the grid. False means the text was refused and the box
// stays open; true means it was stored and the box hidden.
bool frmCart::textEnteredProperties(int index) {
  vb::TextBox* box = txtWork[index];
  const int row = EditCell.Row;
  QString entered = box->Text();
  if (row == kRowBarCode) {
    if (CartTypeBarCodeType(typeId_) == QStringLiteral("Последовательная") && !entered.trimmed().isEmpty())
      entered = BarCodePrefix + BarCodeNumericTail(entered);
    // The length is checked after the prefix is added, because the prefixed code is what gets
    // stored.
    if (entered.size() > cardpost::kBarCodeLength) {
      // The field holds no more: the worker is told, and the box keeps the text to mend.
      vb::MsgBox(QStringLiteral("Штрих-код длиннее %1 знаков!").arg(cardpost::kBarCodeLength), vb::vbExclamation,
                 vb::appTitle());
      return false;
    }
    barcode_ = entered;
  }
  // Counts become whole numbers from 0 to 32767: a value of 12.9 is cut to 12, while -1, 40000 or
  // text that is no number becomes 0.
  if (row == kRowCountDo || row == kRowCountRemDo) {
    double v = 0;
    // A count the field cannot hold is no count either.
    if (!vb::parseNumber(entered.trimmed(), v) || v < 0 || v > 32767) entered = QStringLiteral("0");
    else entered = QString::number(static_cast<int>(std::floor(v)));
  }
  journal(QStringLiteral("Установка ") + fgrWork->TextMatrix(row, 2) + QStringLiteral(" в ") + entered);
  fgrWork->setTextMatrix(row, 3, entered);
  if (row == kRowCountDo || row == kRowCountRemDo) {
    SetCardInfor();
    SetGradus();
  }
  box->setText(QString());
  box->setVisible(false);
  if (adding()) {
    // AddNewCart reads the barcode and counts from the grid, so it runs after the entered text has
    // been written there.
    AddNewCart();
  } else if (cardNumberEmpty() && CurrentClient != 0 && !prop(kRowBarCode).trimmed().isEmpty() &&
             ActiveControl() != cmbDoc[kExit]) {
    AddNewCart();
  }
  // Asked anew, because AddNewCart may just have given the card its number; if it was refused, the
  // card stays numberless and unmarked.
  if (!cardNumberEmpty()) fgrWork->SetFocus();
  if (!cardNumberEmpty()) setDirty(kProperties);
  txtWork[0]->setAlignment(0);
  return true;
}
