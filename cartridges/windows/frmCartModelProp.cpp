/*
 * Runs a modal dialog over one cartridge model, with a single grid serving both tabs: a fixed
 * sheet of parameters and a table of linked apparatus models. tbDoc_Click rebuilds that grid for
 * the chosen tab. On the first tab a double click opens a text box or a list over the value cell
 * of editRow_, and SetWorkTxt, cbmWork_FIND or cbmWork_NotInList writes the result. Each of these
 * hands asRead_ to the write, calls stored() to renew it, tells the reference editor and then
 * updates the cell. The second tab adds and deletes links directly, without asRead_.
 */
#include "cartridges/windows/frmCartModelProp.h"

#include <QPalette>

#include "Dialogs.h"
#include "Keys.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/ModelProperties.h"
#include "foundation/ui/ClosingQuestion.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Registry.h"
#include "foundation/RowAsRead.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/myComboBox.h"

namespace {

using cartridges::modelprop::Field;

// Packs a colour with red in the low byte, the order the grid's cell colours use, while
// QColor::rgb() keeps red high. Red 0x11, green 0x22, blue 0x33 give 0x332211.
std::uint32_t bgrOf(const QColor& c) {
  return static_cast<std::uint32_t>(c.blue()) << 16 | static_cast<std::uint32_t>(c.green()) << 8 |
         static_cast<std::uint32_t>(c.red());
}

int twips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }

// Indexed by grid row, so the order must stay that of PropRow; entry 0 is empty because row 0 is
// the heading.
const char* const kCaptions[] = {"",
                                 "Код модели",
                                 "Дата введения",
                                 "Тип",
                                 "Производитель",
                                 "Название",
                                 "Норма времени выполнения работ",
                                 "Количество циклов",
                                 "Количество копий",
                                 "Мин запас готового обменного фонда",
                                 "Вес пустого картриджа",
                                 "Вес рабочего картриджа"};

// The field a number row writes.
Field numberField(int row) {
  // The default stands for kWeight alone: SetWorkTxt, the one caller, has already dealt with kName
  // and turned away kNorm and the rows outside the sheet.
  switch (row) {
    case frmCartModelProp::kCycles: return Field::Cycles;
    case frmCartModelProp::kPages: return Field::Pages;
    case frmCartModelProp::kMinZap: return Field::MinZap;
    case frmCartModelProp::kWeightEmpty: return Field::WeightEmpty;
    default: return Field::Weight;
  }
}

// Serves the maker and type lists once, at load, and the apparatus list again each time SetApp has
// a new query for it.
void setupList(myComboBox* combo, const QString& sql) {
  combo->setDataBase(MainDb);
  combo->SetWidth({vb::Variant(0), vb::Variant(1)});
  combo->pstSQL(sql);
  combo->setButtonVisible(true);
  combo->setButtonClearListVisible(false);
}

}  // namespace

// Only builds the controls and ties their events to the handlers; no data is read until Form_Load,
// when CurrentCartModel is taken.
frmCartModelProp::frmCartModelProp() : Form(QString::fromLatin1(FormName)) {
  QWidget* c = client();
  setCaption(QStringLiteral("Свойства модели картриджа"));
  tbDoc = new vb::SSTab(c, QStringLiteral("tbDoc"), 2);
  tbDoc->setTabCaption(kProperties, QStringLiteral("Свойства"));
  tbDoc->setTabCaption(kApps, QStringLiteral("Применяемость в аппаратах"));
  tbDoc->Move(120, 60, 7800, 4900);
  tbDoc->Click = [this](int previous) { tbDoc_Click(previous); };

  frAdd = new vb::Frame(c, QStringLiteral("frAdd"));
  frAdd->Move(240, 420, 7560, 900);
  auto label = [&](const char* caption, int left) {
    auto* l = new vb::Label(c, QString(), QString::fromUtf8(caption));
    l->Move(left, 480, 2200, 255);
    return l;
  };
  lbManuf = label("Производитель", 360);
  lbType = label("Тип", 2560);
  lbApp = label("Аппарат", 4760);
  cbmManuf = new myComboBox(c, QStringLiteral("cbmManuf"));
  cbmManuf->Move(360, 775, 2100, 315);
  cbmType = new myComboBox(c, QStringLiteral("cbmType"));
  cbmType->Move(2560, 775, 2100, 315);
  cbmApp = new myComboBox(c, QStringLiteral("cbmApp"));
  cbmApp->Move(4760, 775, 1900, 315);
  cmdAdd = new vb::CommandButton(c, QStringLiteral("cmdAdd"), QStringLiteral("Добавить"));
  cmdAdd->Move(6760, 775, 950, 315);
  cmdAdd->Click = [this] { cmdAdd_Click(); };
  // Either choice may come first, so both lists call SetApp, which waits until the two codes are
  // there.
  cbmManuf->Find = [this] { SetApp(); };
  cbmType->Find = [this] { SetApp(); };
  for (myComboBox* list : {cbmManuf, cbmType, cbmApp}) {
    // The pointer is captured by value: the loop variable is gone by the time the event fires.
    // Raising the list on focus keeps its opened part above the grid and the neighbouring
    // controls.
    list->GotFocus = [list] { list->ZOrder(0); };
    list->LostFocus = [list] { list->FlexClose(); };
  }

  fgrWork = new vb::FlexGrid(c, QStringLiteral("fgrWork"));
  fgrWork->Click = [this] { fgrWork_Click(); };
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
  fgrWork->MouseDown = [this](int b, int s, double x, double y) { fgrWork_MouseDown(b, s, x, y); };
  // The editors lie over a cell at a fixed place and would stay behind, above another row, when
  // the rows scroll.
  fgrWork->Scroll = [this] { hideEditors(); };

  txtWork = new vb::TextBox(c, QStringLiteral("txtWork"));
  txtWork->setIndex(0);
  txtWork->setVisible(false);
  txtWork->KeyDown = [this](int& key, int shift) { txtWork_KeyDown(key, shift); };
  txtWork->LostFocus = [this] { txtWork_LostFocus(); };
  cbmWork = makeMyComboListEditor(c, QStringLiteral("cbmWork"));
  cbmWork->control()->setVisible(false);
  cbmWork->Find = [this] { cbmWork_FIND(); };
  // Text that matches no row has its own handler, because for the norm it means a change to store,
  // not just a list to close.
  cbmWork->core()->NotInList = [this] { cbmWork_NotInList(); };
  cbmWork->NoFind = [this] { cbmWork->control()->setVisible(false); };
  cbmWork->LostFocus = [this] { cbmWork->control()->setVisible(false); };

  mnuRight = addMenu(QStringLiteral("mnuRight"), QStringLiteral("mnuRight"));
  // Kept off the menu bar; fgrWork_MouseDown pops it up on the apparatus page.
  mnuRight->setVisible(false);
  mnuDelete = mnuRight->add(QStringLiteral("mnuDelete"), QStringLiteral("Удалить"));
  mnuDelete->Click = [this] { mnuDelete_Click(); };

  setWidth(8160);
  setHeight(5600);
}

frmCartModelProp::~frmCartModelProp() = default;

// The handler's name comes with a leading space, which parts it from the window's name in the
// error box.
QString frmCartModelProp::title(const char* handler) const { return Name() + QString::fromUtf8(handler); }

void frmCartModelProp::Form_Load() {
  CentreOverOwner(this);
  try {
    // Copied once, so the writes go to the model the dialog was opened for even if the global
    // changes later.
    model_ = CurrentCartModel;
    setupList(cbmManuf, cartridges::modelprop::ManufList());
    setupList(cbmType, cartridges::modelprop::AppTypeList());
    // No query yet: this list depends on the maker and type chosen, and SetApp supplies it.
    cbmApp->setButtonVisible(true);
    cbmApp->setButtonClearListVisible(false);
    // With the first tab already current there is no change of tab to raise Click, so the handler
    // is called directly; otherwise the grid would stay unfilled.
    if (tbDoc->Tab() != kProperties)
      tbDoc->setTab(kProperties);
    else
      tbDoc_Click(kProperties);
  } catch (const vb::Error& e) {
    vb::showError(e, title(" Form_Load"));
  }
}

bool frmCartModelProp::HasUnsavedChanges() const {
  // editRow_ is 0 until a row is picked, and the grid may since have been refilled with fewer
  // rows. Outside the grid the typed text is compared with an empty string.
  const bool inGrid = editRow_ >= 1 && editRow_ < fgrWork->Rows() && fgrWork->Cols() > kValue;
  return EditorHoldsTypedText(txtWork, inGrid ? fgrWork->TextMatrix(editRow_, kValue) : QString());
}

// A close made by code passes without a question. Otherwise the user is asked about the waiting
// text, and a false answer from the question sets Cancel, which keeps the dialog open.
void frmCartModelProp::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == vb::vbFormCode || !HasUnsavedChanges()) return;
  if (!AskToSaveBeforeClosing(txtWork, [this] { return CommitOpenEditor(txtWork); })) Cancel = 1;
}

void frmCartModelProp::hideEditors() {
  txtWork->setVisible(false);
  cbmWork->control()->setVisible(false);
}

void frmCartModelProp::tbDoc_Click(int) {
  hideEditors();
  // The grid takes its place first: the columns are cut from its width.
  SetControls();
  if (tbDoc->Tab() == kProperties)
    LoadToFormProperty();
  else
    LoadToFormApp();
  // Repeated after the load because the grid's height is counted from the heading row's height,
  // which filling the grid may have changed.
  SetControls();
}

void frmCartModelProp::SetControls() {
  try {
    const bool apps = tbDoc->Tab() == kApps;
    // The frame must stay first in this list. The labels, lists and button are its siblings, not
    // its children, so each is raised after it; raised last, the frame would cover them.
    for (vb::Control* ctl : std::initializer_list<vb::Control*>{frAdd, lbManuf, lbType, lbApp, cbmManuf, cbmType, cbmApp, cmdAdd}) {
      ctl->setVisible(apps);
      if (apps) ctl->ZOrder(0);
    }
    // A heading row without a height counts as 285. Page 0 then gets 12 * 285 + 50 = 3470, room
    // for the heading and 11 parameters; page 1 starts under the frame at 420 + 900 + 50 = 1370
    // and is 9 * 285 + 50 = 2615 high.
    const int row = fgrWork->RowHeight(0) > 0 ? fgrWork->RowHeight(0) : 285;
    if (apps)
      fgrWork->Move(240, frAdd->Top() + frAdd->Height() + 50, 7560, 9 * row + 50);
    else
      fgrWork->Move(240, 360 + 60, 7560, 12 * row + 50);
    fgrWork->ZOrder(0);
  } catch (const vb::Error& e) {
    vb::showError(e, title(" SetControls"));
  }
}

// Sets the grid's shape in full each time, since page 1 leaves it with other columns, one fixed
// column and selection by row. Row r holds the parameter PropRow numbers r.
void frmCartModelProp::LoadToFormProperty() {
  try {
    fgrWork->setRedraw(false);
    fgrWork->Clear();
    fgrWork->setCols(3);
    fgrWork->setRows(12);
    fgrWork->setFixedRows(1);
    fgrWork->setFixedCols(2);
    fgrWork->setSelectionMode(0);
    const double W = fgrWork->Width();
    fgrWork->setColWidth(0, twips(W / 24));
    fgrWork->setColWidth(1, twips(W / 3 + W / 10));
    // For a width of 7560 the columns are 315, 3276 and 7560 - 315 - 2520 - 756 - 60 = 3909. The
    // floor of 0 keeps a very narrow grid from getting a negative width.
    fgrWork->setColWidth(2, std::max(0, twips(W - W / 24 - W / 3 - W / 10) - 60));
    fgrWork->setTextMatrix(0, 0, QStringLiteral("#"));
    fgrWork->setTextMatrix(0, 1, QStringLiteral("Параметр"));
    fgrWork->setTextMatrix(0, 2, QStringLiteral("Значение"));
    fgrWork->setColAlignment(0, vb::flexAlignCenterCenter);
    fgrWork->setColAlignment(1, vb::flexAlignLeftCenter);
    fgrWork->setColAlignment(2, vb::flexAlignLeftCenter);
    const std::uint32_t shade = bgrOf(fgrWork->palette().color(QPalette::Button));
    for (int r = 1; r <= kWeight; ++r) {
      fgrWork->setTextMatrix(r, 0, QString::number(r));
      fgrWork->setTextMatrix(r, 1, QString::fromUtf8(kCaptions[r]));
      // The shaded rows, kId and kInit, are the ones fgrWork_DblClick opens no editor for; the two
      // places must agree.
      fgrWork->setCellBackColorAt(r, kValue, r <= kInit ? shade : 0xFFFFFF);
    }
    if (model_ != 0) {
      const cartridges::modelprop::Query q = cartridges::modelprop::Properties(model_);
      dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
      // Field i lands in row i + 1, so the query must return its fields in PropRow order: field 0
      // goes to kId, field 4 to kName. A model not found leaves the value cells empty.
      if (!rs.Eof())
        for (int i = 0; i < kWeight; ++i) fgrWork->setTextMatrix(i + 1, kValue, textOf(rs(i).Value()));
      asRead_ = cartridges::modelprop::ModelAsStored(model_);
    }
    SetTitleCenter(fgrWork);
    fgrWork->setRow(1);
    fgrWork->setCol(kValue);
    fgrWork->setRedraw(true);
  } catch (const vb::Error& e) {
    // Drawing was switched off at the start; without this an error midway would leave the grid
    // frozen behind the message.
    fgrWork->setRedraw(true);
    vb::showError(e, title(" LoadToFormProperty"));
  }
}

void frmCartModelProp::LoadToFormApp() {
  try {
    const double x = fgrWork->Width() / 3.0;
    // Each name column gives up 1/24 of a third, and the three pieces make the 1/8 used for "#".
    // At 7560 a third is 2520, so 3 * 2415 + 315 fills the width exactly.
    const double y = x - x / 24;
    GridCols = {{0, QStringLiteral("ID"), 1},
                {twips(x / 8), QStringLiteral("#"), 4},
                {twips(y), QStringLiteral("Производитель"), 1},
                {twips(y), QStringLiteral("Тип"), 1},
                {twips(y), QStringLiteral("Аппарат"), 1}};
    const cartridges::modelprop::Query q = cartridges::modelprop::Apps(model_);
    dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    fgrWork->setFixedCols(1);
    // Selection goes by whole rows here, as the delete command acts on a link, not on a cell.
    fgrWork->setSelectionMode(1);
  } catch (const vb::Error& e) {
    vb::showError(e, title(" LoadToFormApp"));
  }
}

void frmCartModelProp::SetApp() {
  try {
    if (cbmManuf->Code() == 0 || cbmType->Code() == 0) return;
    // The list runs its query itself: the two chosen codes are numbers from the lists.
    const cartridges::modelprop::Query q = cartridges::modelprop::AppModels(cbmManuf->Code(), cbmType->Code());
    QString sql = q.sql;
    // Each replacement takes the first "?" left, so the maker must go in before the type. With
    // codes 3 and 7 the first mark becomes 3, and the second search then finds the other mark for
    // 7.
    sql.replace(sql.indexOf(u'?'), 1, QString::number(cbmManuf->Code()));
    sql.replace(sql.indexOf(u'?'), 1, QString::number(cbmType->Code()));
    setupList(cbmApp, sql);
  } catch (const vb::Error& e) {
    vb::showError(e, title(" SetApp"));
  }
}

// ---------------------------------------------------------------------------------------
// Editing page 0.

void frmCartModelProp::fgrWork_Click() {
  // A click on the heading leaves the remembered row alone, so editRow_ never becomes 0 again once
  // a row is picked.
  if (fgrWork->Row() >= 1) editRow_ = fgrWork->Row();
}

void frmCartModelProp::fgrWork_MouseDown(int Button, int, double X, double) {
  try {
    if (Button == vb::vbRightButton) {
      // The menu needs a data row under the selection; on the properties page the right button
      // does nothing.
      if (tbDoc->Tab() == kApps && fgrWork->Rows() > 1 && fgrWork->Row() >= 1) {
        hideEditors();
        PopupMenu(mnuRight);
      }
      return;
    }
    if (fgrWork->Row() >= 1) editRow_ = fgrWork->Row();
    FlexColumnAtX(X, 0, fgrWork);
  } catch (const vb::Error& e) {
    vb::showError(e, title(" fgrWork_MouseDown"));
  }
}

void frmCartModelProp::fgrWork_DblClick() {
  try {
    if (tbDoc->Tab() != kProperties) return;
    if (fgrWork->Row() >= 1) editRow_ = fgrWork->Row();
    switch (editRow_) {
      case kType: ViewCombo(kValue, QStringLiteral("Type")); break;
      case kManuf: ViewCombo(kValue, QStringLiteral("Manuf")); break;
      case kNorm: ViewCombo(kValue, QStringLiteral("Norma")); break;
      case kName:
      case kCycles:
      case kPages:
      case kMinZap:
      case kWeightEmpty:
      case kWeight: ViewText(kValue, 0); break;
      default: break;  // the code and the date of entry stay as they are
    }
  } catch (const vb::Error& e) {
    vb::showError(e, title(" fgrWork_DblClick"));
  }
}

void frmCartModelProp::ViewText(int col, int) {
  fgrWork->setRow(editRow_);
  // An Enter or Esc left from the previous edit would make txtWork_LostFocus skip storing this
  // one. That handler returns before its own reset when the box is already hidden.
  lastKey_ = 0;
  OpenTextOverCell(txtWork, fgrWork, col, 0);
}

void frmCartModelProp::ViewCombo(int col, const QString& listName) {
  try {
    fgrWork->setRow(editRow_);
    fgrWork->setCol(col);
    comboList_ = listName;
    cbmWork->setDatabase(&MainDb);
    cbmWork->SetWidth({vb::Variant(0), vb::Variant(1)});
    // Only the norm may be emptied, so its list alone gets the clear button; a model's type and
    // maker can be replaced but not removed.
    bool clear = false;
    if (listName == QLatin1String("Manuf")) {
      cbmWork->pstSQL(cartridges::modelprop::ManufList());
      cbmWork->setFlexRows(6);
    } else if (listName == QLatin1String("Type")) {
      cbmWork->pstSQL(cartridges::modelprop::CartTypeList());
      cbmWork->setFlexRows(8);
    } else {
      cbmWork->pstSQL(cartridges::modelprop::NormList());
      cbmWork->setFlexRows(4);
      clear = true;
    }
    cbmWork->core()->setButtonVisible(false);
    cbmWork->core()->setButtonClearListVisible(clear);
    const Field field = listName == QLatin1String("Manuf") ? Field::Manuf
                        : listName == QLatin1String("Type") ? Field::Type
                                                            : Field::Norm;
    // The cell holds just the name, so the code behind it is asked for by model and field.
    cbmWork->OpenOverCell(fgrWork, fgrWork->CellLeft(), fgrWork->CellWidth(), fgrWork->TextMatrix(editRow_, col).trimmed(),
                          cartridges::modelprop::Code(model_, field));
  } catch (const vb::Error& e) {
    vb::showError(e, title(" ViewCombo ") + listName);
  }
}

// Must follow each successful write. With the old values kept, the next edit would be compared
// with the state before this dialog's own change and taken for a change made elsewhere.
void frmCartModelProp::stored() { asRead_ = cartridges::modelprop::ModelAsStored(model_); }

void frmCartModelProp::showError(const vb::Error& e, const QString& title) {
  // The qualification matters: the member hides the free function, and a plain showError here
  // would call itself without end.
  vb::showError(e, title);
  if (!RowChangedElsewhere(e)) return;
  hideEditors();
  // The reload also renews asRead_, so the user can repeat the edit against the values now shown.
  // Other errors leave the page as it is.
  if (tbDoc->Tab() == kProperties) LoadToFormProperty();
}

// The job is reached by name, which keeps this dialog free of the reference editor's class.
void frmCartModelProp::refreshEditor() { Jobs::runIfPresent(QStringLiteral("frmSetupCart.LoadToFormCartr"), {model_}); }

void frmCartModelProp::cbmWork_FIND() {
  try {
    if (tbDoc->Tab() != kProperties) return;
    // Norm is the fallback for any other row, so the check on the next line must come before f is
    // used.
    const Field f = editRow_ == kType ? Field::Type : editRow_ == kManuf ? Field::Manuf : Field::Norm;
    if (editRow_ != kType && editRow_ != kManuf && editRow_ != kNorm) return;
    if (cbmWork->closeOnOpenedRow(fgrWork)) return;
    // The write goes first: if it throws, the cell still shows the old value.
    cartridges::modelprop::SetCode(model_, f, cbmWork->Code(), asRead_);
    stored();
    refreshEditor();
    fgrWork->setTextMatrix(editRow_, kValue, cbmWork->Text());
    cbmWork->control()->setVisible(false);
  } catch (const vb::Error& e) {
    showError(e, title(" cbmWork_FIND"));
  }
}

void frmCartModelProp::cbmWork_NotInList() {
  try {
    // For the type and the maker, unknown text is dropped and the list just closes.
    if (tbDoc->Tab() == kProperties && editRow_ == kNorm) {
      // A norm that is not in the list is no norm: the model's norm is cleared.
      cartridges::modelprop::SetCode(model_, Field::Norm, 0, asRead_);
      stored();
      refreshEditor();
      fgrWork->setTextMatrix(editRow_, kValue, QString());
    }
    cbmWork->control()->setVisible(false);
  } catch (const vb::Error& e) {
    showError(e, title(" cbmWork_NotInList"));
  }
}

void frmCartModelProp::txtWork_KeyDown(int& KeyCode, int) {
  // Noted before the key is handled, because handling it may hide the box and move the focus;
  // txtWork_LostFocus then sees Enter or Esc and does not store the text a second time.
  lastKey_ = KeyCode;
  TextOverCellKey(txtWork, KeyCode, [this] { SetWorkTxt(); });
}

void frmCartModelProp::txtWork_LostFocus() {
  try {
    // A hidden box has been dealt with already: stored, refused or put away by hideEditors.
    if (!txtWork->Visible()) return;
    if (lastKey_ != vb::vbKeyReturn && lastKey_ != vb::vbKeyEscape) SetWorkTxt();
    lastKey_ = 0;
  } catch (const vb::Error& e) {
    vb::showError(e, title(" txtWork_LostFocus"));
  }
}

void frmCartModelProp::SetWorkTxt() {
  try {
    // Lets through kName (5) and kCycles to kWeight (7 to 11). Row 6, the norm, lies between them
    // but is chosen from a list.
    if (tbDoc->Tab() != kProperties || editRow_ < kName || editRow_ > kWeight || editRow_ == kNorm) return;
    QString text = txtWork->Text();
    if (editRow_ == kName) {
      if (const QString refusal = cartridges::modelprop::CheckName(text); !refusal.isEmpty()) {
        // Hidden before the message, which takes the focus: a box still visible could be committed
        // again by txtWork_LostFocus and refused twice.
        txtWork->setVisible(false);
        vb::MsgBox(refusal, vb::vbExclamation, vb::appTitle());
        return;
      }
      cartridges::modelprop::SetName(model_, text, asRead_);
    } else {
      const Field f = numberField(editRow_);
      const cartridges::modelprop::TypedNumber n = cartridges::modelprop::ReadNumber(f, text);
      if (!n.refusal.isEmpty()) {
        // Nothing changes: the cell keeps the stored value.
        txtWork->setVisible(false);
        vb::MsgBox(n.refusal, vb::vbExclamation, vb::appTitle());
        return;
      }
      cartridges::modelprop::SetNumber(model_, f, n.value, asRead_);
      // The cell gets the number as ReadNumber shows it, not the characters typed.
      text = n.shown;
    }
    stored();
    refreshEditor();
    fgrWork->setTextMatrix(editRow_, kValue, text);
    txtWork->setVisible(false);
  } catch (const vb::Error& e) {
    txtWork->setVisible(false);
    showError(e, title(" SetWorkTxt "));
  }
}

// ---------------------------------------------------------------------------------------
// Page 1.

void frmCartModelProp::cmdAdd_Click() {
  try {
    if (cbmApp->Code() == 0) {
      vb::MsgBox(QStringLiteral("Выберите аппарат!"), vb::vbExclamation, vb::appTitle());
      return;
    }
    cartridges::modelprop::AddApp(model_, cbmApp->Code());
    // Read again in full rather than adding a row by hand, since the delete command needs the new
    // link's ID in column 0.
    LoadToFormApp();
  } catch (const vb::Error& e) {
    vb::showError(e, title(" cmdAdd_Click"));
  }
}

void frmCartModelProp::mnuDelete_Click() {
  try {
    const int row = fgrWork->Row();
    if (tbDoc->Tab() != kApps || row < 1 || row >= fgrWork->Rows()) return;
    // Column 0 has zero width and carries the link's ID. A row without a number there has no link
    // to delete.
    const vb::Variant id(fgrWork->TextMatrix(row, 0));
    if (!id.isNumeric()) return;
    // "No" is the default button, so a stray Enter deletes nothing.
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление записи ?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                   vb::appTitle()) != vb::vbYes)
      return;
    cartridges::modelprop::DeleteApp(id.toLong());
    // Taken out of the grid only after the database has let it go; if DeleteApp throws, the row
    // stays in view.
    RemoveRow(fgrWork);
  } catch (const vb::Error& e) {
    vb::showError(e, title(" mnuDelete_Click"));
  }
}
