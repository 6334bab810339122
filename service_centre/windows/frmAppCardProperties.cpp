// Page 0 "Свойства": the card's properties one a row, the characteristics of its model
// below, and a new card entered into the database with its first repair.
#include <QCoreApplication>

#include "Clock.h"
#include "Dialogs.h"
#include "Label.h"
#include "Recordset.h"
#include "SSTab.h"
#include "TextBox.h"
#include "VbError.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/ui/WorkForms.h"
#include "cartridges/BarCodes.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/AppReference.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/clsModelApp.h"
#include "service_centre/windows/AppCardPage.h"

namespace {

// Shows a card as ten name/value rows with the model's characteristics in a text box below, both
// for a stored card and for one not yet in the database. load() fills the rows from one query and
// keeps the values as read; edits go through checkText, listChosen and textWritten, and save()
// hands over the current values, the values as read and the gathered journal lines together. A new
// card is prefilled by activated() and entered through mayStartNewRow() and enterNewCard(), after
// which the page reloads as a stored one. Row numbers, kPropNames and the first ten query fields
// share one order.
enum PropRow : int {
  kRowCode = 1, kRowInit, kRowManuf, kRowType, kRowModel, kRowOwner, kRowSerial, kRowArticle, kRowRepairs, kRowRemark,
  kPropRows
};
constexpr int kPropCode = 1;   // the hidden ids of rows 3 to 6
constexpr int kPropName = 2;
constexpr int kPropValue = 3;
// The grid's fixed colour for the names and the cells nobody edits.
constexpr std::uint32_t kGrey = 0xE0E0E0;

// Indexed by row number minus one: row 7 (kRowSerial) takes kPropNames[6], "Штрих - код". A
// property added in the middle must be added at the same place in PropRow and in the SELECT of
// load(), or names and values part company.
const char* const kPropNames[] = {"Код карты", "Дата введения", "Производитель", "Тип аппарата", "Аппарат",
                                  "Владелец",  "Штрих - код",    "Артикул ",      "Количество ремонтов", "Примечание"};

// The grid itself holds the current values and ids; the members keep only what the grid cannot
// tell: what was read, what is still to be journalled, and whether anything was changed.
// CurrentAppCard and CurrentClient are globals, and the maker, type and model ids are repeated in
// the card object for the model list and the characteristics query.
class PropertiesPage : public AppCardPage {
 public:
  explicit PropertiesPage(frmAppCard& card) : AppCardPage(card) {
    QWidget* c = card.client();
    lbParms_ = new vb::Label(c, QStringLiteral("lbWork"), QStringLiteral("Характеристики аппарата"));
    txtParms_ = new vb::TextBox(c, QStringLiteral("txtParms"), true);
    lbParms_->setVisible(false);
    txtParms_->setVisible(false);
    // Only the worker's typing may mark the page dirty, so loadCharacteristics() raises filling_
    // while it puts its own text into the box.
    txtParms_->Change = [this] {
      if (filling_) return;
      paramsChanged_ = true;
      this->card().setDirty(frmAppCard::kProperties);
    };
  }

  void load() override;
  void save() override;
  void columnWidths() override;
  void showControls(bool shown) override;
  CellEditor editor(int row, int col) const override;
  bool dblClick(int row, int col) override;
  std::optional<CellRefusal> checkText(int row, int col, QString& text) override;
  void listChosen(int row, int col, std::int32_t code, const QString& text) override;
  void notInList(int row, int col, const QString& text) override;
  void textWritten(int row, int col) override;
  void afterCommit(int row, int col) override;
  // A stored card already fills the page, so adding makes sense here only while the card is not in
  // the database.
  bool canAdd() const override { return !frmAppCard::storedCard(); }
  bool mayStartNewRow() override;
  void deleteRow(int row) override;
  void activated() override;
  bool unsaved() const override { return paramsChanged_; }
  // A new card not stored yet: "Ok" and Yes to the closing question enter it as
  // "Добавить" does; one as it opened (the last model and owner, a scanned identifier)
  // closes without a question.
  NewRecord newRecord() const override {
    if (frmAppCard::storedCard() || card().readOnly()) return NewRecord::None;
    return entered_ ? NewRecord::Entered : NewRecord::Untouched;
  }

 private:
  // Answers an empty string, and idOf() answers 0, when the grid has no such row, so both may be
  // called before build() has given the grid its shape.
  QString value(int row) const { return grid()->Rows() > row ? grid()->TextMatrix(row, kPropValue) : QString(); }
  std::int32_t idOf(int row) const { return grid()->Rows() > row ? longOf(grid()->TextMatrix(row, kPropCode)) : 0; }
  // Writes id and text together so that they cannot disagree. It marks nothing: entered_, the
  // journal and the ids in the card object are left to the caller, which is why activated() can
  // prefill a new card that still counts as untouched.
  void set(int row, std::int32_t id, const QString& text) {
    grid()->setTextMatrix(row, kPropCode, QString::number(id));
    grid()->setTextMatrix(row, kPropValue, text);
  }
  // Leaves "0" in the hidden code column, so idOf() reads the row as not chosen.
  void clear(int row) { set(row, 0, QString()); }
  void build();
  void loadCharacteristics();
  service_centre::appcard::CardFields fields() const;
  void openRow(int row);
  void chooseOwner();
  void enterNewCard();
  void openExisting(std::int32_t card, const QString& serial);

  vb::Label* lbParms_ = nullptr;
  vb::TextBox* txtParms_ = nullptr;
  // The card's row and its model's characteristics as the page read them: the saving
  // writes only what the worker changed.
  FieldValues asRead_;
  // The characteristics are read from AppModels.Remark, the model's row and not the card's, so
  // cards of one model show the same text.
  QString parmsAsRead_;
  RowJournal journal_;  // the journal lines of the edits not stored yet
  bool paramsChanged_ = false;
  bool filling_ = false;
  // The worker entered something into the new card since it opened.
  bool entered_ = false;
};

// Gives the grid its shape, names and colours for stored and new cards alike; the values of a
// stored card are filled in afterwards by load().
void PropertiesPage::build() {
  vb::FlexGrid* g = grid();
  // What a new card holds so far stays in its rows.
  std::vector<std::pair<QString, QString>> typed;
  // The values are copied before the rows are rewritten below, and only from a grid that already
  // has this page's shape of 11 rows by 4 columns. For a stored card, or a grid of another shape,
  // the list stays empty and the rows start blank.
  if (!frmAppCard::storedCard() && g->Rows() == kPropRows && g->Cols() == 4)
    for (int r = 1; r < kPropRows; ++r) typed.emplace_back(g->TextMatrix(r, kPropCode), g->TextMatrix(r, kPropValue));
  g->setRows(kPropRows);
  g->setCols(4);
  g->setFixedRows(1);
  const char* header[] = {"#", "", "Параметр", "Значение"};
  for (int c = 0; c < 4; ++c) {
    g->setTextMatrix(0, c, QString::fromUtf8(header[c]));
    g->setColAlignment(c, c == 0 ? 4 : 1);
  }
  for (int r = 1; r < kPropRows; ++r) {
    g->setTextMatrix(r, 0, QString::number(r));
    g->setTextMatrix(r, kPropName, QString::fromUtf8(kPropNames[r - 1]));
    g->setTextMatrix(r, kPropCode, typed.empty() ? QString() : typed[static_cast<std::size_t>(r - 1)].first);
    g->setTextMatrix(r, kPropValue, typed.empty() ? QString() : typed[static_cast<std::size_t>(r - 1)].second);
    g->setCellBackColorAt(r, 0, kGrey);
    g->setCellBackColorAt(r, kPropName, kGrey);
  }
  // These are the rows whose values the worker cannot change; editor() gives them no editor. The
  // owner also has no cell editor but stays white and gets a picture, because a double click there
  // opens the client choice.
  for (int r : {kRowCode, kRowInit, kRowRepairs}) g->setCellBackColorAt(r, kPropValue, kGrey);
  g->setCellPictureAt(kRowOwner, kPropValue, card().picture(frmAppCard::Picture::Load));
}

void PropertiesPage::load() {
  build();
  journal_.clear();
  // A new card has nothing to read: what build() kept stays in the rows, and entered_ keeps its
  // state, so the closing question still knows that something was typed.
  if (!frmAppCard::storedCard()) return;
  entered_ = false;
  // The LEFT JOIN keeps a card without repairs, for which Count(AppRepair.Id) gives 0 because it
  // skips Nulls. The other joins are inner: a card whose model, type, maker or client is not found
  // gives no row, its values stay blank and the parts page is disabled. Any column added to the
  // SELECT must also go into GROUP BY.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AppCards.Id, AppCards.Init, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
                     "AppCards.Serial, AppCards.SerialOld, Count(AppRepair.Id) AS Repairs, AppCards.Remark, "
                     "CartManuf.Id, AppTypes.Id, AppModels.Id, Clients.Id "
                     "FROM ((((AppCards INNER JOIN AppModels ON AppCards.Model = AppModels.Id) "
                     "INNER JOIN AppTypes ON AppModels.Type = AppTypes.Id) "
                     "INNER JOIN CartManuf ON AppModels.Manuf = CartManuf.Id) "
                     "INNER JOIN Clients ON AppCards.Client = Clients.Id) "
                     "LEFT JOIN AppRepair ON AppCards.Id = AppRepair.Cart "
                     "WHERE AppCards.Id = ? "
                     "GROUP BY AppCards.Id, AppCards.Init, CartManuf.Name, AppTypes.Name, AppModels.Name, Clients.Name, "
                     "AppCards.Serial, AppCards.SerialOld, AppCards.Remark, CartManuf.Id, AppTypes.Id, AppModels.Id, "
                     "Clients.Id"),
      dao::dbOpenSnapshot, 0, {CurrentAppCard});
  std::int32_t repairs = 0;
  asRead_ = service_centre::appcard::CardAsStored(CurrentAppCard);
  if (!rs.Eof()) {
    // Row r takes field r - 1: row 7 gets field 6, AppCards.Serial, and row 9 gets field 8, the
    // count of repairs.
    for (int r = 1; r <= 10; ++r) grid()->setTextMatrix(r, kPropValue, textOf(rs.Fields(r - 1).Value()));
    card().AppDescription = textOf(rs(3)) + u' ' + textOf(rs(4)) + QStringLiteral(" № ") + textOf(rs(6)) + u' ' +
                            textOf(rs(5));
    if (!textOf(rs(4)).isEmpty()) card().setCaption(textOf(rs(4)));
    const int ids[] = {kRowManuf, kRowType, kRowModel, kRowOwner};
    // Fields 10 to 13 are the ids of maker, type, model and client, in the order of the rows
    // listed above. For i = 2, field 12 (AppModels.Id) goes into the code cell of row 5.
    for (int i = 0; i < 4; ++i) grid()->setTextMatrix(ids[i], kPropCode, QString::number(rs.Fields(10 + i).Value().toLong()));
    card().ManufId = idOf(kRowManuf);
    card().TypeId = idOf(kRowType);
    card().ModelId = idOf(kRowModel);
    // chooseOwner() and the client form work through this global, so it follows the owner of the
    // card shown.
    CurrentClient = idOf(kRowOwner);
    repairs = rs(8).Value().toLong();
  }
  // Must come after card().ModelId is set, since the characteristics are looked up by it.
  loadCharacteristics();
  // The parts page needs a repair to charge.
  card().enablePage(frmAppCard::kGoods, repairs > 0);
}

// Reads the text for card().ModelId and shows it without marking the page changed. Called both
// when a card is loaded and when another model is chosen in the grid.
void PropertiesPage::loadCharacteristics() {
  filling_ = true;
  // A model without characteristics shows none (not the "0" a Null would read as). What
  // the saving compares is the text as stored: the box gives its lines back ended by
  // CR LF, whatever ended them in the row.
  parmsAsRead_ = textOf(firstValue(QStringLiteral("SELECT AppModels.Remark FROM AppModels WHERE AppModels.Id = ?"),
                                   {card().ModelId}, vb::Variant(QString())));
  txtParms_->setText(parmsAsRead_);
  filling_ = false;
  // Remembers the model last shown; activated() reads parameter 46 back to prefill the next new
  // card.
  SetPar(46, QString::number(card().ModelId));
}

void PropertiesPage::columnWidths() {
  vb::FlexGrid* g = grid();
  const int w = g->Width();
  g->setColWidth(0, w / 27);
  g->setColWidth(kPropCode, 0);
  g->setColWidth(kPropName, w / 4);
  // The value column takes what the others leave: at a width of 8100 the number gets 300, the name
  // 2025 and the value 8100 - 2025 - 300 - 80 = 5695. The floor of 0 keeps a very narrow grid from
  // asking for a negative width.
  g->setColWidth(kPropValue, std::max(0, w - w / 4 - w / 27 - 80));
}

void PropertiesPage::showControls(bool shown) {
  lbParms_->setVisible(shown);
  txtParms_->setVisible(shown);
  if (!shown) return;
  vb::FlexGrid* g = grid();
  // Eleven row heights are the header and the ten properties, so the whole list shows and the
  // label and text box can be placed from the grid's new bottom edge. The box takes the space down
  // to the pages' bottom, but never less than 300.
  g->setHeight(g->RowHeight(1) * 11 + 40);
  lbParms_->Move(g->Left(), g->Top() + g->Height() + 20, g->Width(), 285);
  const int top = lbParms_->Top() + lbParms_->Height() + 20;
  const int bottom = card().pagesBottom() - 100;
  txtParms_->Move(g->Left(), top, g->Width(), std::max(300, bottom - top));
}

// ---------------------------------------------------------------------------------------
// Editing.

AppCardPage::CellEditor PropertiesPage::editor(int row, int col) const {
  (void)col;
  // Maker, type and model are chosen from lists whose id goes into the hidden code column;
  // identifier, article and remark are free text. The remaining rows, the owner among them, have
  // no editor.
  switch (row) {
    case kRowManuf:
      return CellEditor::choice(QStringLiteral("SELECT CartManuf.Id, CartManuf.Name FROM CartManuf ORDER BY CartManuf.Name"),
                                kPropCode);
    case kRowType:
      return CellEditor::choice(QStringLiteral("SELECT AppTypes.Id, AppTypes.Name FROM AppTypes ORDER BY AppTypes.Name"),
                                kPropCode);
    case kRowModel:
      // Only models of the current maker and type are offered, taken from the card object and not
      // from the grid, so listChosen() has to keep those ids up to date. Both arguments are
      // integers and need no quoting in the SQL.
      return CellEditor::choice(QStringLiteral("SELECT AppModels.Id, AppModels.Name FROM AppModels WHERE AppModels.Manuf = %1 "
                                               "AND AppModels.Type = %2 ORDER BY AppModels.Name")
                                    .arg(card().ManufId)
                                    .arg(card().TypeId),
                                kPropCode);
    case kRowSerial:
    case kRowArticle:
    case kRowRemark: return CellEditor::text();
    default: return CellEditor::none();
  }
}

void PropertiesPage::openRow(int row) {
  grid()->setRow(row);
  card().openEditor(kPropValue);
}

bool PropertiesPage::dblClick(int row, int) {
  if (row == kRowOwner) {
    chooseOwner();
    return true;
  }
  card().openEditor(kPropValue);
  return true;
}

std::optional<AppCardPage::CellRefusal> PropertiesPage::checkText(int row, int, QString& text) {
  // Blanks at the ends do not count towards the limit. The refusal carries the text cut to the
  // permitted size as the replacement.
  if ((row == kRowSerial || row == kRowArticle) && text.trimmed().size() > service_centre::appcard::kSerialSize)
    return CellRefusal{(row == kRowSerial ? QStringLiteral("Идентификатор аппарата") : QStringLiteral("Артикул")) +
                       QStringLiteral(" не может быть длиннее ") + QString::number(service_centre::appcard::kSerialSize) +
                       QStringLiteral(" символов!"),
                   text.left(service_centre::appcard::kSerialSize)};
  // The worker may keep such an identifier; he learns once, as he enters it, what the
  // talon will do with it.
  if (row == kRowSerial && text.trimmed() != value(kRowSerial).trimmed())
    if (const QString notice = service_centre::appcard::SerialWithoutBarsNotice(text); !notice.isEmpty())
      vb::MsgBox(notice, vb::vbInformation, vb::appTitle());
  return std::nullopt;
}

// Stores the chosen id with its name, then drops what depended on the old choice: a new maker
// empties type and model, a new type empties the model. An emptied model has id 0, and fields()
// passes that on until another one is chosen.
void PropertiesPage::listChosen(int row, int, std::int32_t code, const QString& text) {
  set(row, code, text);
  entered_ = true;
  switch (row) {
    case kRowManuf:
      clear(kRowType);
      clear(kRowModel);
      card().ManufId = code;
      break;
    case kRowType:
      clear(kRowModel);
      card().TypeId = code;
      break;
    case kRowModel:
      card().ModelId = code;
      // The text box must follow the model at once, and its text as read must be replaced with it,
      // because the saving compares against the row of the model now chosen.
      loadCharacteristics();
      break;
    default: break;
  }
}

// Offers to add a typed name to the reference lists, for maker, type and model only. Empty text, a
// "No" or a failed addition leaves the row as it was.
void PropertiesPage::notInList(int row, int col, const QString& text) {
  if (text.trimmed().isEmpty() || (row != kRowManuf && row != kRowType && row != kRowModel)) return;
  if (vb::MsgBox(QStringLiteral("Добавить новую запись \"") + text + QStringLiteral("\" ?"), vb::vbYesNo + vb::vbQuestion,
                 vb::appTitle()) != vb::vbYes)
    return;
  std::int32_t id = 0;
  const Outcome out = row == kRowManuf ? service_centre::appref::AddNewManuf(text, id)
                      : row == kRowType ? service_centre::appref::AddNewType(text, id)
                                        : service_centre::appref::AddNewModelApp(text, card().ManufId, card().TypeId, id);
  for (const Refusal& m : out.messages) m.show();
  if (!out.done || id == 0) return;
  grid()->setRow(row);
  // From here the new entry goes through the steps of an ordinary choice: the id is stored and
  // dependent rows cleared, the page marked dirty, the change journalled, and the next row opened.
  // listChosen() comes first because textWritten() reads the new value from the grid.
  listChosen(row, col, id, text.trimmed());
  card().setDirty(frmAppCard::kProperties);
  textWritten(row, col);
  afterCommit(row, col);
}

// For a new card only entered_ is set; journal lines are gathered for a stored card alone and wait
// in journal_ until save() passes them on.
void PropertiesPage::textWritten(int row, int) {
  entered_ = true;
  if (frmAppCard::storedCard())
    journal_.push_back(QStringLiteral("Установка ") + QString::fromUtf8(kPropNames[row - 1]) + QStringLiteral(" в ") +
                       value(row));
}

void PropertiesPage::afterCommit(int row, int) {
  // A maker leads to its types, a type to its models, a model to the owner.
  if (row == kRowManuf) openRow(kRowType);
  if (row == kRowType) openRow(kRowModel);
  if (row == kRowModel) chooseOwner();
}

// The client form answers through CurrentClient: it is set to the present owner before the form
// opens and compared afterwards. With owner 17, a return of 17 or 0 changes nothing, while 23 is
// written to the row and, for a stored card, journalled.
void PropertiesPage::chooseOwner() {
  if (UserStatus == 4) return;
  // A client form that is already open is brought to the front instead of being shown a second
  // time as modal.
  if (vb::Form* open = vb::Forms::find(QStringLiteral("frmClient"))) {
    open->ZOrder(0);
    return;
  }
  const std::int32_t owner = idOf(kRowOwner);
  CurrentClient = owner;
  card().noteEditorOpening(frmAppCard::kProperties);
  card().setDirty(frmAppCard::kProperties);
  ShowForm(QStringLiteral("frmClient"), vb::vbModal);
  // The owner's card closed without a choice, or on the owner the card has: no change,
  // no journal line, the page left as the card found it.
  const bool same = CurrentClient == 0 || CurrentClient == owner;
  if (same) card().closeOnCellValue(nullptr, grid(), true);
  // With no client selected there is nothing to write and no next row to open. Coming back with
  // the same owner does go on below, so a new card still moves to its identifier.
  if (CurrentClient == 0) return;
  if (!same) {
    clsClient client;
    client.setInit(CurrentClient);
    const QString name = client.Name();
    set(kRowOwner, CurrentClient, name);
    entered_ = true;
    if (frmAppCard::storedCard()) journal_.push_back(QStringLiteral("Установка клиента ") + name);
  }
  // A new card goes on to its identifier, in an editor that has the keys: the activation
  // after the client card may have drawn it open already, and the grid must not take
  // the focus from it.
  if (!frmAppCard::storedCard() && !card().readOnly()) {
    openRow(kRowSerial);
    return;
  }
  grid()->SetFocus();
}

// ---------------------------------------------------------------------------------------
// A new card.

void PropertiesPage::activated() {
  if (frmAppCard::storedCard() || card().page() != frmAppCard::kProperties || card().readOnly()) return;
  if (!ScannedBarCode.isEmpty()) grid()->setTextMatrix(kRowSerial, kPropValue, ScannedBarCode);
  card().ModelId = vb::Variant(ReadPar(46, vb::Variant(0))).toLong();
  // Without a remembered model the worker starts from the maker, and the client is not prefilled;
  // afterCommit() then leads through type and model to the owner.
  if (card().ModelId == 0) {
    openRow(kRowManuf);
    return;
  }
  clsModelApp model;
  model.setInit(card().ModelId);
  // The ids agree only if the remembered model was really found; otherwise the three rows are not
  // filled from it.
  if (model.Init() == card().ModelId) {
    set(kRowModel, card().ModelId, textOf(model.Field(QStringLiteral("Name"))));
    set(kRowManuf, model.Manuf(), model.ManufName());
    set(kRowType, vb::Variant(model.Field(QStringLiteral("Type"))).toLong(), model.TypeName());
    card().ManufId = idOf(kRowManuf);
    card().TypeId = idOf(kRowType);
  }
  // A client already current goes before the one remembered in parameter 4.
  if (CurrentClient == 0) CurrentClient = vb::Variant(ReadPar(4, vb::Variant(0))).toLong();
  if (CurrentClient != 0) {
    clsClient client;
    client.setInit(CurrentClient);
    const QString name = client.Name();
    set(kRowOwner, CurrentClient, name);
  }
  grid()->setCellPictureAt(kRowOwner, kPropValue, card().picture(frmAppCard::Picture::Load));
  openRow(kRowSerial);
}

// Model and owner are taken as ids and the rest as text, all from the grid. The values as read go
// along, so that changes can be told from what was merely shown.
service_centre::appcard::CardFields PropertiesPage::fields() const {
  return {idOf(kRowModel), idOf(kRowOwner), value(kRowSerial), value(kRowArticle), value(kRowRemark), asRead_,
          parmsAsRead_};
}

// Checks the identifier and the owner, asks, and enters the card. It returns false on every path
// because no grid row is to be added: the rows here are the properties of one card.
bool PropertiesPage::mayStartNewRow() {
  const QString serial = value(kRowSerial).trimmed();
  if (serial.isEmpty()) {
    vb::MsgBox(QStringLiteral("Укажите идентификатор аппарата!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (idOf(kRowOwner) == 0) {
    vb::MsgBox(QStringLiteral("Укажите клиента!"), vb::vbExclamation, vb::appTitle());
    return false;
  }
  if (vb::MsgBox(QStringLiteral("Подтверждаете ввод в базу аппарата с идентифифкатором'") + serial + QStringLiteral("'?"),
                 vb::vbYesNo + vb::vbQuestion, vb::appTitle()) == vb::vbYes)
    enterNewCard();
  card().SetControls();
  return false;
}

// Ends in one of three ways: the card is stored and shown, the existing card with the same
// identifier is opened, or the page stays as typed after a refusal or a "No".
void PropertiesPage::enterNewCard() {
  const service_centre::appcard::CardFields f = fields();
  if (const Refusal r = service_centre::appcard::CardFieldsRefusal(f); r.refused()) {
    r.show();
    return;
  }
  const QString serial = f.serial.trimmed();
  // TestBarCodeApp gives the id of a card that already has the identifier, or 0. Only with 0 is an
  // insertion tried.
  std::int32_t existing = TestBarCodeApp(serial);
  if (existing == 0) {
    service_centre::appcard::NewApp made;
    const Outcome out = service_centre::appcard::AddNewApp(f, longOf(CurrentWorkerId()), vb::Today(), made);
    for (const Refusal& m : out.messages) m.show();
    if (out.done) {
      // The new id must be in place before the reload, because load() selects the card by
      // CurrentAppCard.
      CurrentAppCard = made.cardId;
      card().InitCheck();
      card().reloadTab(frmAppCard::kProperties);
      return;
    }
    // Another workstation entered the identifier meanwhile.
    existing = made.existingCard;
    // No existing card means the insertion failed for another reason, whose messages were shown
    // above, so there is nothing to offer to open.
    if (existing == 0) return;
  }
  if (vb::MsgBox(service_centre::appcard::ExistingSerialQuestion(serial), vb::vbYesNo + vb::vbQuestion, vb::appTitle()) != vb::vbYes)
    return;
  openExisting(existing, serial);
}

// Switches the window to the card found. The reload fills the rows from the database, so what was
// typed for the new card is not carried over.
void PropertiesPage::openExisting(std::int32_t existing, const QString& serial) {
  CurrentAppCard = existing;
  frmAppCard::journal(QStringLiteral("Открытие карты существующего штрих-кода ") + serial);
  card().InitCheck();
  card().reloadTab(frmAppCard::kProperties);
}

// Stores the changes of a card already in the database; a new one is entered by enterNewCard()
// instead. The characteristics are passed only if the text box was edited, otherwise nullopt
// stands for no change.
void PropertiesPage::save() {
  if (!frmAppCard::storedCard()) return;
  const Outcome out = service_centre::appcard::SaveProperties(
      CurrentAppCard, fields(), paramsChanged_ ? std::optional<QString>(txtParms_->Text()) : std::nullopt, journal_);
  for (const Refusal& m : out.messages) m.show();
  // Thrown before anything is reset, so the journal lines and the changed mark survive a refusal
  // and go into the next attempt.
  if (!out.done) throw frmAppCard::SavingRefused{};
  paramsChanged_ = false;
  journal_.clear();
  // The stored values become the new basis for comparison; without this a second save would
  // measure its changes against values from before the first.
  asRead_ = service_centre::appcard::CardAsStored(CurrentAppCard);
  parmsAsRead_ = textOf(firstValue(QStringLiteral("SELECT AppModels.Remark FROM AppModels WHERE AppModels.Id = ?"),
                                   {card().ModelId}, vb::Variant(QString())));
}

// Deletes the whole card, whichever property row is selected, and closes the window once the
// deletion succeeds. A card not stored yet has nothing to delete.
void PropertiesPage::deleteRow(int) {
  if (!frmAppCard::storedCard()) return;
  const std::int32_t id = CurrentAppCard;
  // The refusal comes before the question; the deletion checks again.
  {
    clsCartApp app;
    app.setInit(id);
    if (app.CountWork() > 0 || app.CountGoods() > 0) {
      for (const Refusal& m : service_centre::appcard::DeleteAppCard(id).messages) m.show();
      return;
    }
  }
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаление карты аппарата № ") + QString::number(id) + u'?',
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    return;
  const Outcome out = service_centre::appcard::DeleteAppCard(id);
  for (const Refusal& m : out.messages) m.show();
  if (out.done) card().Unload();
}

}  // namespace

std::unique_ptr<AppCardPage> makePropertiesPage(frmAppCard& card) { return std::make_unique<PropertiesPage>(card); }
