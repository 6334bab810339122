/*
 * Seven tabs of reference lists (manufacturers, cartridge types, models, specification types, time
 * norms, recommendations, print quality) are edited in a single grid that is refilled for the tab
 * in front. The base form GridEditorForm drives the editing, and the functions here supply what
 * differs by tab: query and layout, editor of a cell, check of a text, storing of a new row,
 * saving of edited rows. Each tab keeps its rows as last read, and savings hand these over so that
 * changes from another workstation can be recognised. The models tab adds a manufacturer chooser,
 * whose choice at loading time is kept in shownManuf_, as well as moving, recounting and pasting
 * of models.
 */
#include "cartridge_setup/windows/frmSetupCart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include <limits>

#include "Clipboard.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridge_setup/CartReference.h"
#include "cartridge_setup/CartReferenceDelete.h"
#include "cartridge_setup/CartReferenceLists.h"
#include "cartridge_setup/windows/EditorGrids.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsModel.h"
#include "foundation/Globals.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/WorkText.h"
#include "foundation/ui/ManufChooser.h"
#include "foundation/ui/MoveMenu.h"
#include "foundation/Registry.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/ui/WorkForms.h"
#include "foundation/ui/mdApi.h"
#include "foundation/ui/myComboBox.h"

namespace {

// The models tab's columns.
enum ModelCol { kMId = 0, kMTypeId = 2, kMType = 3, kMName = 4, kMCycles = 5, kMCards = 6, kMSpecs = 7, kMNormId = 8,
                kMNorm = 9, kMMinZap = 10 };
// The columns of the спецификация types and of the recommendations that need a name.
constexpr int kSpecTypeColour = 6;
// The id belonging to the type in column 4 stands in the hidden column 3, where listChosen puts
// it.
constexpr int kAdviceType = 4, kAdviceDefault = 5, kAdviceWriteOff = 6;

// Code and text alternate, separated by semicolons. listSource passes such a text through as the
// list itself.
const QString kBarCodeKinds = QStringLiteral("1;Последовательная;2;Произвольная");
const QString kYesNo = QStringLiteral("-1;Да;0;Нет");
const QString kChooseManuf = QStringLiteral("Выберите производителя!");

using cartgrid::twips;
std::int32_t whole(const QString& text) { return cartgrid::CellNumber(text); }

// The last tab, print quality, falls under the default.
cartridge_setup::cartref::RefTable tableOf(int tab) {
  switch (tab) {
    case frmSetupCart::kManuf: return cartridge_setup::cartref::RefTable::Manuf;
    case frmSetupCart::kTypes: return cartridge_setup::cartref::RefTable::CartType;
    case frmSetupCart::kModels: return cartridge_setup::cartref::RefTable::Model;
    case frmSetupCart::kSpecTypes: return cartridge_setup::cartref::RefTable::SpecType;
    case frmSetupCart::kNorms: return cartridge_setup::cartref::RefTable::Norm;
    case frmSetupCart::kAdvice: return cartridge_setup::cartref::RefTable::Advice;
    default: return cartridge_setup::cartref::RefTable::Quality;
  }
}

// The column of a row's name, for the deletion question.
int nameColumn(int tab) { return tab == frmSetupCart::kModels || tab == frmSetupCart::kSpecTypes ? 4 : 2; }

}  // namespace

frmSetupCart::frmSetupCart() : GridEditorForm(QString::fromLatin1(FormName), {7, ListControl::MyComboBox, false}) {
  QWidget* c = client();
  const char* captions[] = {"Прозводители",      "Типы картриджей", "Картриджи",         "Типы спецификаций",
                            "Нормирование",      "Рекомендации",    "Качество отпечатка"};
  // The captions stand in the order of the tab numbers.
  for (int t = 0; t < 7; ++t) tbDoc->setTabCaption(t, QString::fromUtf8(captions[t]));
  tbDoc->Move(0, 0, 10200, 5600);
  gridDesignTop_ = 420;
  fgrWork->Move(100, gridDesignTop_, 10100, 5000);
  // Brings the grid in front of the tab control, which covers the same area.
  fgrWork->ZOrder(0);
  // Double clicks come here first, because the colour cell opens a colour dialog instead of an
  // editor; the rest goes on to the base form.
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };

  makeManufChooser(c, [this] { cbmManuf_Find(); });

  cmbDoc.add(kProperties, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Свойства")));
  cmbDoc.add(kReport, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Отчет")));
  cmbDoc.add(kPaste, new vb::CommandButton(c, QStringLiteral("cmbDoc"), QStringLiteral("Вставить")));
  cmbDoc[kPaste]->setToolTipText(QStringLiteral("Вставить данные  из буфера обмена"));
  // Only the three buttons added here are wired; "Ok", "Выход" and "Удалить" come from the base
  // form and just get the common width below.
  for (int i : {kProperties, kReport, kPaste}) cmbDoc[i]->Click = [this, i] { cmbDoc_Click(i); };
  for (int i : {kProperties, kOk, kExit, kReport, kDelete, kPaste}) cmbDoc[i]->setWidth(1100);
  chNew->setWidth(1100);

  mnuProperty = mnuRightClick->add(QStringLiteral("mnuProperty"), QStringLiteral("Свойства"));
  addManufMove(mnuRightClick);
  mnuRecalc = mnuRightClick->add(QStringLiteral("mnuRecalc"), QStringLiteral("Пересчитать параметры"));
  mnuRecalcTotal =
      mnuRightClick->add(QStringLiteral("mnuRecalcTotal"), QStringLiteral("Пересчитать параметры по производителю"));
  mnuDeleteNorma = mnuRightClick->add(QStringLiteral("mnuDeleteNorma"), QStringLiteral("Удалить нормирование"));
  // The properties open a modal dialog, so the click is put off until the popup has closed; the
  // other commands run directly.
  mnuProperty->Click = [this] { openAfterPopup([this] { mnuProperty_Click(); }); };
  mnuRecalc->Click = [this] { mnuRecalc_Click(); };
  mnuRecalcTotal->Click = [this] { mnuRecalcTotal_Click(); };
  mnuDeleteNorma->Click = [this] { mnuDeleteNorma_Click(); };

  setCaption(QStringLiteral("Установки"));
  setWidth(10400);
  setHeight(6720);
  // With this form as the receiver, Qt drops the connection when the form is destroyed, so a later
  // clipboard change cannot reach a dead window.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, [this] { refreshPasteButton(); });
}

// ---------------------------------------------------------------------------------------
// The window.

void frmSetupCart::Form_Load() {
  // The time norms decide wages: only an administrator sees them.
  tbDoc->setTabVisible(kNorms, UserStatus == 1);
  GridEditorForm::Form_Load();
}

void frmSetupCart::Form_Activate() {
  GridEditorForm::Form_Activate();
  openOnModel();
}

void frmSetupCart::openOnModel() {
  try {
    // The main window names a model to show; the form keeps showing it on every
    // activation, also after the properties dialog.
    if (OpenTab < 1) return;
    // If the models are already in front, the click handler is called directly, so that the page
    // is brought up in both cases.
    if (OpenTab == kModels) {
      if (tbDoc->Tab() != kModels)
        tbDoc->setTab(kModels);
      else
        tbDoc_Click(kModels);
    }
    // The search covers the rows now in the grid. A model of another manufacturer than the one
    // listed is not found, and the selection then stays as it is.
    const int row = FlexFindRowById(OpenRowId, fgrWork, kMId);
    if (row > 0 && row < fgrWork->Rows()) SelectRow(fgrWork, row, static_cast<std::int16_t>(fgrWork->Cols() - 1), true, false);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Activate")));
  }
}


// ---------------------------------------------------------------------------------------
// Layout.

std::vector<GridColSpec> frmSetupCart::layoutOf(int tab, bool afterResize) const {
  // The order of the columns is what ModelCol and the literal column numbers below count on; width
  // 0 hides an id. Types and norms have other widths after a resize than after loading. With W =
  // 9600 the types load as 600, 5000, 1600 and 2400, and after a resize become 600, 5800, 1600 and
  // 1600; both add up to W.
  const double W = fgrWork->Width();
  const GridColSpec id{0, QStringLiteral("ID"), 1};
  const GridColSpec number{twips(W / 16), QStringLiteral("#"), 4};
  switch (tab) {
    case kManuf: return {id, number, {twips(W - W / 16), QStringLiteral("Производитель"), 1}};
    case kTypes:
      if (afterResize)
        return {id,
                number,
                {twips(W - W / 16 - W / 3), QStringLiteral("Тип картриджа"), 1},
                {twips(W / 6), QStringLiteral("Дневной лимит"), 4},
                {twips(W / 6), QStringLiteral("Идентификация"), 1}};
      return {id,
              number,
              {twips(W - W / 16 - W / 6 - W / 4), QStringLiteral("Тип картриджа"), 1},
              {twips(W / 6), QStringLiteral("Дневной лимит"), 4},
              {twips(W / 4), QStringLiteral("Идентификация"), 1}};
    case kModels: {
      // The parts add up to four quarters. With W = 9600, q is 2400 and the visible columns are
      // 300, 1000, 4400, 800, 800, 600, 800 and 900, together 9600. Widening one means narrowing
      // another.
      const double q = twips(W / 4);
      return {id,
              {twips(q / 8), QStringLiteral("#"), 4},
              {0, QStringLiteral("CartType.Id"), 1},
              {twips(q - q / 4 - q / 3), QStringLiteral("Тип"), 1},
              {twips(2 * q - q / 6), QStringLiteral("Название"), 1},
              {twips(q / 3), QStringLiteral("Циклов"), 4},
              {twips(q / 3), QStringLiteral("Карт"), 4},
              {twips(q / 4), QStringLiteral("Спец"), 4},
              {0, QStringLiteral("НормаКод"), 1},
              {twips(q / 3), QStringLiteral("Норма"), 4},
              {twips(q / 4 + q / 8), QStringLiteral("Мин.запас"), 4}};
    }
    case kSpecTypes:
      return {id,
              number,
              {0, QStringLiteral("ClassId"), 1},
              {twips(W / 4), QStringLiteral("Класс"), 1},
              {twips(W - W / 16 - W / 6 - W / 12 - W / 4), QStringLiteral("Тип спецификации"), 1},
              {twips(W / 6), QStringLiteral("Дневной лимит"), 4},
              {twips(W / 12), QStringLiteral("Цвет"), 4}};
    case kNorms:
      // With W = 9600 the last column is 1920 wide after loading and 1600 after a resize, which
      // leaves 320 free at the right edge.
      return {id,
              number,
              {twips(W / 5 - W / 16), QStringLiteral("Название"), 1},
              {twips(W / 5), QStringLiteral("Заправка (мин)"), 4},
              {twips(W / 5), QStringLiteral("Рециклинг (мин)"), 4},
              {twips(W / 5), QStringLiteral("Производство (мин)"), 4},
              {twips(afterResize ? W / 6 : W / 5), QStringLiteral("Картриджи"), 4}};
    case kAdvice:
      // The name takes what the number, the type and the two yes/no columns leave, so the sum
      // stays W.
      return {id,
              number,
              {twips(W - W / 16 - W / 6 - W / 6 - W / 4), QStringLiteral("Название"), 1},
              {0, QStringLiteral("TovarsSpecType.Id"), 1},
              {twips(W / 4), QStringLiteral("Тип спецификации"), 1},
              {twips(W / 6), QStringLiteral("По умолчанию"), 4},
              {twips(W / 6), QStringLiteral("Картридж списан"), 4}};
    default: return {id, number, {twips(W - W / 16), QStringLiteral("Оценка качества"), 1}};
  }
}

// Sets widths only and leaves cells and edits alone, so it can run while rows are unsaved. The
// second bound covers a grid that holds fewer columns than the tab's layout.
void frmSetupCart::columnWidths(int tab) {
  const std::vector<GridColSpec> cols = layoutOf(tab, true);
  for (int c = 0; c < static_cast<int>(cols.size()) && c < fgrWork->Cols(); ++c)
    fgrWork->setColWidth(c, cols[static_cast<std::size_t>(c)].Width);
}

void frmSetupCart::layoutControls() {
  RestrictFormSize(this, 10400, 0);
  const int w = Width(), h = Height();
  const int buttonHeight = chNew->Height();
  // Sizes are held at 0 or above, as a very low window would otherwise give negative ones.
  tbDoc->setWidth(std::max(0, w - 200));
  tbDoc->setHeight(std::max(0, h - 4 * buttonHeight));
  fgrWork->setWidth(std::max(0, w - 300));
  gridDesignTop_ = tbDoc->Top() + buttonHeight;
  fgrWork->setTop(gridDesignTop_);
  // SetControls works out the same height, 5.1 buttons less than the window, for the manufacturer
  // chooser. The two expressions have to stay alike.
  fgrWork->setHeight(std::max(0, twips(h - 5.1 * buttonHeight)));
  const int top = twips(h - 2.3 * cmbDoc[kOk]->Height());
  // From the right: "Ok", "Выход", "Удалить", "Добавить", "Свойства", "Отчет",
  // "Вставить"; a hidden one keeps its place.
  int right = w - 300;
  // At the smallest width, 10400, "Ok" runs from 9000 to 10100 and each next button starts 1150
  // further left, so the seventh, "Вставить", starts at 2100 and the row still fits.
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kOk], cmbDoc[kExit], cmbDoc[kDelete], chNew,
                                                            cmbDoc[kProperties], cmbDoc[kReport], cmbDoc[kPaste]}) {
    b->Move(right - b->Width(), top);
    right = b->Left() - 50;
  }
  lbManuf->setTop(400);
}

void frmSetupCart::SetControls() {
  try {
    const int tab = tbDoc->Tab();
    // The heading counts as a row, so more than 1 means there is something to delete.
    const bool rows = fgrWork->Rows() > 1;
    cmbDoc[kDelete]->setVisible(rows);
    cmbDoc[kProperties]->setVisible(tab == kModels && rows);
    cmbDoc[kReport]->setVisible(tab == kSpecTypes || tab == kAdvice);
    cmbDoc[kPaste]->setVisible(tab == kModels);
    // Called for every tab, since leaving the models must also take the chooser away again.
    placeManufChooser(tab == kModels, fgrWork, gridDesignTop_, std::max(0, twips(Height() - 5.1 * chNew->Height())));
    if (tab == kModels) refreshPasteButton();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("SetControls")));
  }
}

// Runs at every change of the clipboard as well, whichever tab is in front; whether the button
// shows is decided in SetControls.
void frmSetupCart::refreshPasteButton() { cmbDoc[kPaste]->setEnabled(SplitClipboard()); }

// ---------------------------------------------------------------------------------------
// Loading.

void frmSetupCart::fill(int tab) {
  cartridge_setup::cartref::Query q;
  switch (tab) {
    case kManuf: q = cartridge_setup::cartref::ManufList(); break;
    case kTypes: q = cartridge_setup::cartref::CartTypeList(); break;
    // The models are those of the manufacturer in the chooser, so the chooser must be filled
    // before this runs.
    case kModels: q = cartridge_setup::cartref::ModelList(chosenManuf()); break;
    case kSpecTypes: q = cartridge_setup::cartref::SpecTypeList(); break;
    case kNorms: q = cartridge_setup::cartref::NormList(); break;
    case kAdvice: q = cartridge_setup::cartref::AdviceList(); break;
    default: q = cartridge_setup::cartref::QualityList(); break;
  }
  // While the grid fills, the tab's own store takes the rows as read; saveTab later hands these
  // values back.
  cartgrid::FillList(fgrWork, layoutOf(tab, false), q, rowsAsRead(tab).reading());
}

// A tab number outside the store throws instead of reaching another tab's rows.
RowsAsRead& frmSetupCart::rowsAsRead(int tab) { return read_.at(static_cast<std::size_t>(tab)); }

void frmSetupCart::loadTab(int tab) {
  switch (tab) {
    case kModels:
      // The manufacturer chosen last, in this window or another that keeps it.
      kManufChoice.show(cbmManuf, cartridge_setup::cartref::ManufList().sql + u' ');
      // The chooser was filled just before, because the list is read for the manufacturer it
      // shows.
      LoadToFormCartr(0);
      return;
    case kSpecTypes:
      fill(tab);
      paintColours();
      return;
    case kNorms:
      fill(tab);
      MarkMaxRow(fgrWork, 6);
      return;
    case kAdvice:
      fill(tab);
      GridSetYesNo(fgrWork, kAdviceDefault);
      GridSetYesNo(fgrWork, kAdviceWriteOff);
      return;
    default: fill(tab); return;
  }
}

// The query delivers the colour as a number in the cell. The number is taken out and becomes the
// cell's background: 255 leaves an empty cell painted with colour 255, and 0 gives white. It has
// to run straight after a fill, since the number is no longer in the cell afterwards.
void frmSetupCart::paintColours() {
  for (int r = 1; r < fgrWork->Rows(); ++r) {
    const QString cell = fgrWork->TextMatrix(r, kSpecTypeColour);
    const std::int32_t colour = whole(cell);
    fgrWork->setTextMatrix(r, kSpecTypeColour, QString());
    // The background is set on the grid's current cell, so row and column are moved there first;
    // the selection this leaves behind is reset after the loop.
    fgrWork->setRow(r);
    fgrWork->setCol(kSpecTypeColour);
    fgrWork->setCellBackColor(colour != 0 ? static_cast<std::uint32_t>(colour) : 0xFFFFFFu);
  }
  if (fgrWork->Rows() > 1) FlexResetSelection(fgrWork);
}

// With 0 the whole list is read again for the chosen manufacturer. With a model's id just that row
// is refreshed in place, provided the models tab is in front and lists it.
void frmSetupCart::LoadToFormCartr(std::int32_t modelId) {
  try {
    if (modelId == 0) {
      // Remembered for saveTab: when edits are saved because of a new choice, the chooser already
      // shows the next manufacturer while the rows still belong to this one.
      shownManuf_ = chosenManuf();
      fill(kModels);
      MarkMaxRow(fgrWork, kMCards);
      StatClearMeter();
      if (fgrWork->Rows() > 1) SelectRow(fgrWork, 1, static_cast<std::int16_t>(fgrWork->Cols() - 1), true, false);
    } else if (fgrWork->Rows() > 1 && tbDoc->Tab() == kModels) {
      const int row = FlexFindRowById(modelId, fgrWork, kMId);
      if (row > 0) {
        const cartridge_setup::cartref::Query q = cartridge_setup::cartref::ModelList(0, modelId);
        dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
        // A model no longer in the database leaves its row as it is.
        if (!rs.Eof())
          for (int f = 1; f <= 9; ++f) {
            // Column 1 holds the running number, which the query does not deliver, so field f goes
            // to column f + 1: field 4 to column 5, the cycles. Null becomes an empty cell.
            const vb::Variant v = rs(f).Value();
            fgrWork->setTextMatrix(row, f + 1, v.isNull() ? QString() : v.toString());
          }
        // The row now shows newer values, so the values as read must follow, or the next saving
        // would compare with the old ones.
        rowsAsRead(kModels).reread(modelId);
      }
    }
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadToFormCartr")));
  }
}

// ---------------------------------------------------------------------------------------
// The manufacturer chooser.

void frmSetupCart::cbmManuf_Find() {
  try {
    // Saving and reloading are handed over as two separate steps: the first stores edits to the
    // models still listed, the second fills the grid for the new manufacturer and would lose them.
    takeManufChoice([this] { return saveIfDirty(kModels); },
                    [this] {
                      reloadTab(kModels);
                      fgrWork->SetFocus();
                    });
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmManuf_Find")));
  }
}

// ---------------------------------------------------------------------------------------
// Editing.

GridEditorForm::CellEditor frmSetupCart::editorFor(int tab, int col) const {
  // Columns without an editor are read-only here. A choice is given either a list's name, which
  // listSource turns into a query, or the list itself; its second argument is the hidden column
  // that takes the code. The card and specification counts of a model have no editor, as they are
  // filled by setCounts.
  switch (tab) {
    case kManuf:
    case kQuality: return col == 2 ? CellEditor::text() : CellEditor::none();
    case kTypes:
      if (col == 2) return CellEditor::text();
      if (col == 3) return CellEditor::text(2, QStringLiteral("0"));
      if (col == 4) return CellEditor::choice(kBarCodeKinds);
      return CellEditor::none();
    case kModels:
      switch (col) {
        case kMType: return CellEditor::choice(QStringLiteral("types"), kMTypeId);
        case kMName: return CellEditor::text();
        case kMCycles: return CellEditor::text(2, QStringLiteral("2"));
        case kMNorm: return CellEditor::choice(QStringLiteral("norms"), kMNormId);
        case kMMinZap: return CellEditor::text();
      }
      return CellEditor::none();
    case kSpecTypes:
      // The colour in column 6 has no editor either; fgrWork_DblClick deals with it.
      if (col == 3) return CellEditor::choice(QStringLiteral("classes"), 2);
      if (col == 4) return CellEditor::text();
      if (col == 5) return CellEditor::text(2, QStringLiteral("0"));
      return CellEditor::none();
    case kNorms: return col >= 2 && col <= 5 ? CellEditor::text() : CellEditor::none();
    case kAdvice:
      if (col == 2) return CellEditor::text();
      if (col == kAdviceType) return CellEditor::choice(QStringLiteral("spectypes"), 3);
      if (col == kAdviceDefault || col == kAdviceWriteOff) return CellEditor::choice(kYesNo);
      return CellEditor::none();
  }
  return CellEditor::none();
}

// The flag tells a query from a literal list. A name not known here is taken as the list's text,
// so a misspelt name would be offered as the list instead of raising an error.
GridEditorForm::ListSource frmSetupCart::listSource(const QString& listName) const {
  if (listName == QLatin1String("types")) return {true, cartridge_setup::cartref::CartTypeChoice()};
  if (listName == QLatin1String("norms")) return {true, cartridge_setup::cartref::NormChoice()};
  if (listName == QLatin1String("classes")) return {true, cartridge_setup::cartref::SpecClassChoice()};
  if (listName == QLatin1String("spectypes")) return {true, cartridge_setup::cartref::SpecTypeChoice()};
  return {false, listName};
}

int frmSetupCart::mainTextColumn(int tab) const {
  switch (tab) {
    case kModels: return kMType;
    case kSpecTypes:
    case kNorms:
    case kQuality: return -1;
    default: return 2;
  }
}

// An empty result accepts the text. A refusal carries the message and, where given, the text the
// box is to show next.
std::optional<GridEditorForm::CellRefusal> frmSetupCart::checkText(int tab, int row, int col, QString& text) {
  const QString dayLimit = QStringLiteral("Значение должно быть цифровым!");
  switch (tab) {
    case kManuf:
      return repeatedName(row, col, text, cartridge_setup::cartref::ManufName().message);
    case kTypes:
      if (col == 2) return repeatedName(row, col, text, cartridge_setup::cartref::TypeName().message);
      // A refused daily limit puts "0" into the box.
      if (col == 3 && !IsWholeCount(text)) return CellRefusal{dayLimit, QStringLiteral("0")};
      break;
    case kModels:
      if (col == kMName) return repeatedName(row, col, text, cartridge_setup::cartref::ModelName().message);
      if (col == kMCycles || col == kMMinZap) {
        // Whole counts, never cut: "2,5" cycles is told, not stored as 2.
        const bool cycles = col == kMCycles;
        return notWholeNumber(text,
                              cycles ? QStringLiteral("Количество цыклов должно быть цифровым!")
                                     : QStringLiteral("Минимальный запас должен быть цифровым!"),
                              cycles ? QStringLiteral("Количество циклов должно быть целым числом!")
                                     : QStringLiteral("Минимальный запас должен быть целым числом!"));
      }
      break;
    case kSpecTypes:
      if (col == 5 && !IsWholeCount(text)) return CellRefusal{dayLimit, QStringLiteral("0")};
      break;
    case kNorms:
      if (col == 2) return repeatedName(row, col, text, cartridge_setup::cartref::NormName().message);
      // The times in columns 3 to 5 need only be numeric, unlike the cycles, which must be whole.
      if (auto refused = notNumber(text, QStringLiteral("Значение времени нормирования должно быть числовым!"))) {
        // The box is emptied after the message, whatever text the common check proposes.
        refused->boxText.clear();
        return refused;
      }
      break;
    case kAdvice:
      if (col == 2) return repeatedName(row, col, text, cartridge_setup::cartref::AdviceName().message);
      break;
    case kQuality:
      return repeatedName(row, col, text, cartridge_setup::cartref::QualityName().message);
  }
  return std::nullopt;
}

void frmSetupCart::listChosen(int tab, int row, int col, std::int32_t code, const QString& text) {
  // The default is settled over the whole column, because choosing it for one row can change
  // another.
  if (tab == kAdvice && col == kAdviceDefault) {
    // One recommendation is the default of a new work.
    std::vector<QString> cells;
    for (int r = 1; r < fgrWork->Rows(); ++r) cells.push_back(fgrWork->TextMatrix(r, kAdviceDefault));
    // The list counts from 0 and the grid's data from 1: a choice in row 3 is passed as index 2.
    // The call changes the texts in place.
    cartridge_setup::cartref::SetDefaultRecom(cells, static_cast<std::size_t>(row - 1), text);
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      // Only rows whose text really changed are written and marked. If rows 1 and 3 changed, those
      // two are saved and row 2 is not.
      if (fgrWork->TextMatrix(r, kAdviceDefault) == cells[static_cast<std::size_t>(r - 1)]) continue;
      fgrWork->setTextMatrix(r, kAdviceDefault, cells[static_cast<std::size_t>(r - 1)]);
      markEdited(tab, r);
    }
    return;
  }
  // The grid shows the name, but for these four columns saveTab sends the code from the hidden
  // column beside it. Writing one without the other would store a choice the user does not see.
  fgrWork->setTextMatrix(row, col, text);
  const QString codeText = QString::number(code);
  if (tab == kModels && col == kMType) fgrWork->setTextMatrix(row, kMTypeId, codeText);
  if (tab == kModels && col == kMNorm) fgrWork->setTextMatrix(row, kMNormId, codeText);
  if (tab == kSpecTypes && col == 3) fgrWork->setTextMatrix(row, 2, codeText);
  if (tab == kAdvice && col == kAdviceType) fgrWork->setTextMatrix(row, 3, codeText);
}

void frmSetupCart::fgrWork_DblClick() {
  try {
    const int row = fgrWork->Row();
    // The colour dialog is for the colour cell of a specification type; everything else is
    // ordinary editing and goes to the base form.
    if (currentTab() != kSpecTypes || EditCell.Col != kSpecTypeColour || row < 1) {
      GridEditorForm::fgrWork_DblClick();
      return;
    }
    fgrWork->setCol(kSpecTypeColour);
    const std::int32_t colour = ColorSelect(this);
    // Black would not show; a cancelled dialog changes nothing.
    if (colour <= 0) return;
    // The colour is stored at once, outside the tab's normal saving, and the row as read goes
    // along so that a change made elsewhere is noticed.
    if (const std::int32_t id = rowId(kSpecTypes, row)) {
      cartridge_setup::cartref::SetSpecTypeColor(id, colour, rowsAsRead(kSpecTypes).of(id));
      // Written at once, the colour is this window's as read.
      rowsAsRead(kSpecTypes).written(id, QStringLiteral("Color"), colour);
    }
    // Painted after the storing, so that a failed write leaves the old colour on the screen.
    fgrWork->setCellBackColor(static_cast<std::uint32_t>(colour));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("fgrWork_DblClick")));
    // A type changed on another workstation meanwhile: the page shows the types as stored.
    reloadIfStale(currentTab(), e);
  }
}

// ---------------------------------------------------------------------------------------
// Adding.

bool frmSetupCart::mayStartNewRow(int tab) {
  // Only models depend on a manufacturer. The question comes before the row is opened, so that
  // nobody types a model that cannot be stored.
  if (tab != kModels || !cbmManuf->Text().isEmpty()) return true;
  vb::MsgBox(kChooseManuf, vb::vbInformation, vb::appTitle());
  return false;
}

// The cells a new row is led through, in this order. insertRow reads from the row, so what a
// record cannot do without has to be among them.
std::vector<int> frmSetupCart::newRowCells(int tab) const {
  switch (tab) {
    case kTypes: return {2, 3};
    case kModels: return {kMType, kMName, kMCycles};
    case kSpecTypes: return {3, 4, 5};
    case kNorms: return {2, 3, 4, 5};
    default: return {2};
  }
}

void frmSetupCart::insertRow(int tab, int row) {
  auto cell = [this, row](int c) { return fgrWork->TextMatrix(row, c); };
  // Starts out as not done; each tab's call replaces it.
  Result<std::int32_t> added;
  switch (tab) {
    case kManuf: added = cartridge_setup::cartref::AddNewManuf(cell(2)); break;
    case kTypes: added = cartridge_setup::cartref::AddNewType(cell(2)); break;
    case kModels:
      // Checked again at the moment of storing, this time by the id and not by the chooser's text.
      if (chosenManuf() == 0) {
        vb::MsgBox(kChooseManuf, vb::vbExclamation, vb::appTitle());
        return;
      }
      added = cartridge_setup::cartref::AddNewCartr(cell(kMName), chosenManuf(), whole(cell(kMTypeId)), cell(kMCycles));
      break;
    case kSpecTypes:
      // This call returns a bare id, so it is wrapped as a finished result to pass the common
      // check below.
      added.value = cartridge_setup::cartref::AddNewTypeSpec(whole(cell(2)), cell(4), cell(5));
      added.done = true;
      break;
    case kNorms: added = cartridge_setup::cartref::AddNewNorma({0, cell(2), cell(3), cell(4), cell(5)}); break;
    case kAdvice: added = cartridge_setup::cartref::AddNewRecom(cell(2)); break;
    default: added = cartridge_setup::cartref::AddNewQuality(cell(2)); break;
  }
  if (!showOutcome(added)) {
    // Another workstation has stored the name meanwhile: the name is typed again.
    retypeNewRowName(row, tab == kModels ? kMName : 2);
    return;
  }
  const std::int32_t id = added.value;
  if (tab == kModels) {
    // A model just added has no cards or specifications yet, and the counts are shown without a
    // query.
    fgrWork->setTextMatrix(row, kMCards, QStringLiteral("0"));
    fgrWork->setTextMatrix(row, kMSpecs, QStringLiteral("0"));
  }
  if (tab == kAdvice) {
    fgrWork->setTextMatrix(row, kAdviceDefault, QStringLiteral("Нет"));
    fgrWork->setTextMatrix(row, kAdviceWriteOff, QStringLiteral("Нет"));
  }
  // Until the id is in the row it counts as unstored; afterwards its edits go through saveTab and
  // deleting it asks the database.
  fgrWork->setTextMatrix(row, 0, QString::number(id));
  rowsAsRead(tab).reread(id);
}

// ---------------------------------------------------------------------------------------
// Saving: the rows edited since the tab was loaded, in one posting.

void frmSetupCart::saveTab(int tab) {
  // Only the edited rows are posted, each with its id, the texts of its cells and its values as
  // read. The order inside the braces must match the members of the row type.
  const std::vector<int> rows = editedRows(tab);
  auto cell = [this](int r, int c) { return fgrWork->TextMatrix(r, c); };
  auto read = [this, tab](int r) { return rowsAsRead(tab).of(rowId(tab, r)); };
  // Starts as successful, because the specification types are stored by a call that returns no
  // outcome and reports failure by an error.
  Outcome saved{true, {}};
  switch (tab) {
    case kManuf:
    case kQuality: {
      std::vector<cartridge_setup::cartref::NameRow> out;
      for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), read(r)});
      saved = tab == kManuf ? cartridge_setup::cartref::LoadFromFormManuf(out)
                            : cartridge_setup::cartref::LoadFromFormQuality(out);
      break;
    }
    case kTypes: {
      std::vector<cartridge_setup::cartref::CartTypeRow> out;
      for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), cell(r, 3), cell(r, 4), read(r)});
      saved = cartridge_setup::cartref::LoadFromFormType(out);
      break;
    }
    case kModels: {
      // The models listed are those of the manufacturer chosen when the list was loaded.
      const std::int32_t manuf = shownManuf_;
      if (manuf == 0) break;
      std::vector<cartridge_setup::cartref::ModelRow> out;
      for (int r : rows)
        out.push_back({rowId(tab, r), cell(r, kMName), cell(r, kMTypeId), cell(r, kMCycles), cell(r, kMCards),
                       cell(r, kMSpecs), cell(r, kMNormId), cell(r, kMMinZap), read(r)});
      saved = cartridge_setup::cartref::LoadFromFormCartr(manuf, out);
      break;
    }
    case kSpecTypes: {
      std::vector<cartridge_setup::cartref::SpecTypeRow> out;
      // The colour is not among the values sent, since fgrWork_DblClick has stored it already.
      for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), cell(r, 4), cell(r, 5), read(r)});
      cartridge_setup::cartref::LoadFromFormSpecType(out);
      break;
    }
    case kNorms: {
      std::vector<cartridge_setup::cartref::NormRow> out;
      for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), cell(r, 3), cell(r, 4), cell(r, 5), read(r)});
      saved = cartridge_setup::cartref::LoadFromFormNorma(out);
      break;
    }
    case kAdvice: {
      std::vector<cartridge_setup::cartref::AdviceRow> out;
      for (int r : rows) out.push_back({rowId(tab, r), cell(r, 2), cell(r, 3), cell(r, kAdviceDefault), cell(r, kAdviceWriteOff), read(r)});
      saved = cartridge_setup::cartref::LoadFromFormRecom(out);
      break;
    }
  }
  // The exception skips the reread below, so the rows keep their old values as read, and it tells
  // the caller that the edits are still unsaved.
  if (!showOutcome(saved)) throw SavingRefused{};
  std::vector<std::int32_t> stored;
  for (int r : rows) stored.push_back(rowId(tab, r));
  // After a saving the stored values become the ones to compare with; otherwise the next saving
  // would take this one for a change made elsewhere.
  rowsAsRead(tab).reread(stored);
}

// ---------------------------------------------------------------------------------------
// Deleting.

void frmSetupCart::mnuDelete_Click() {
  try {
    InitAdds();
    const int tab = currentTab();
    const int row = fgrWork->Row();
    // Row 0 is the heading, and an empty grid has no other.
    if (row < 1 || row >= fgrWork->Rows()) return;
    const std::int32_t id = rowId(tab, row);
    if (id == 0) {
      // A row never stored just leaves the grid.
      if (chNew->Value() == vb::vbChecked)
        chNew->setValue(vb::vbUnchecked);
      else
        RemoveRow(fgrWork);
      SetControls();
      return;
    }
    const cartridge_setup::cartref::RefTable table = tableOf(tab);
    // Whether the row may go is settled before the question, so the user is not asked to confirm a
    // deletion that would be refused anyway.
    if (const Refusal refusal = cartridge_setup::cartref::DeleteRefusal(table, id); refusal.refused()) {
      refusal.show();
      return;
    }
    const QString question = cartridge_setup::cartref::DeleteQuestion(table, fgrWork->TextMatrix(row, nameColumn(tab)));
    // "No" is the default button, so pressing Enter by habit deletes nothing.
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes) return;
    // The first four tabs keep their pending edits: they are saved before the row goes.
    if (tab <= kSpecTypes && !saveIfDirty(tab)) return;
    // Messages may come with a finished deletion too, so they are shown before the outcome is
    // looked at.
    const Outcome outcome = cartridge_setup::cartref::DeleteReference(table, id);
    for (const Refusal& m : outcome.messages) m.show();
    if (!outcome.done) return;
    // The row leaves the grid; the numbers keep their gap until the tab is loaded again.
    fgrWork->setRow(row);
    RemoveRow(fgrWork);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}

// ---------------------------------------------------------------------------------------
// The popup.

void frmSetupCart::preparePopup(int tab, bool rowHasId) {
  const int row = fgrWork->Row();
  // The three fixed kinds of work are never deleted.
  mnuDelete->setVisible(!(tab == kSpecTypes && row <= 3));
  const bool models = tab == kModels;
  mnuProperty->setVisible(models && rowId(tab, row) != 0);
  // Moving and recounting work on a stored model and need its id; the recount for the whole
  // manufacturer below needs no particular row.
  mnuManufMove->setVisible(models && rowHasId);
  mnuRecalc->setVisible(models && rowHasId);
  mnuRecalcTotal->setVisible(models);
  // Shown to the same user status that sees the norms tab, and only if the row has a norm to
  // remove.
  mnuDeleteNorma->setVisible(models && UserStatus == 1 && !fgrWork->TextMatrix(row, kMNorm).trimmed().isEmpty());
  if (!models || !rowHasId) return;
  // The other manufacturers, named afresh on every right click.
  const cartridge_setup::cartref::Query q = cartridge_setup::cartref::OtherManufs(chosenManuf());
  // The parameters are passed apart from the text, as the query is for all makers but the one
  // chosen.
  dao::Recordset rs = MainDb.OpenRecordset(q.sql, dao::dbOpenSnapshot, 0, q.params);
  fillManufMove(rs, [this](vb::Menu* item) { mnuManuf_Click(item); });
}

void frmSetupCart::mnuManuf_Click(vb::Menu* item) {
  try {
    // The menu item carries the manufacturer's id in its tag; 0 means there is nowhere to move the
    // model.
    const std::int32_t manuf = vb::Variant(item->Tag()).toLong();
    const int row = fgrWork->Row();
    const std::int32_t id = rowId(kModels, row);
    if (manuf == 0 || id == 0) return;
    clsModel model;
    model.setInit(id);
    // The model leaves the maker the tab shows it under, unless another workstation moved it.
    model.setManuf(manuf, chosenManuf());
    // The tab lists one manufacturer's models, so a moved model leaves the grid. If the move
    // failed, this is not reached and the row stays.
    RemoveMovedRow(fgrWork, row, 1);
    SetControls();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuManuf_Click")));
    // If the error came from a change on another workstation, the list is loaded again as stored.
    reloadIfStale(kModels, e);
  }
}

void frmSetupCart::mnuProperty_Click() {
  const std::int32_t id = rowId(kModels, fgrWork->Row());
  if (currentTab() != kModels || id == 0) return;
  // The dialog finds its model through this global, so it must be set before the dialog is shown.
  CurrentCartModel = id;
  ShowForm(QStringLiteral("frmCartModelProp"), vb::vbModal);
}

// Counts afresh in the database and writes the results into the grid, but does not save. The
// callers do that, so a recount of many rows ends in one posting.
void frmSetupCart::setCounts(int row) {
  const std::int32_t id = rowId(kModels, row);
  // A row not stored yet has nothing to count.
  if (id == 0) return;
  fgrWork->setTextMatrix(row, kMCards, QString::number(clsCart().CountModelsInCards(id)));
  fgrWork->setTextMatrix(row, kMSpecs, QString::number(clsModel().TotalSpec(id)));
  // Both marks are needed: the first names the row for saveTab, the second tells saveIfDirty that
  // the tab has something to save.
  markEdited(kModels, row);
  setDirty(kModels);
}

void frmSetupCart::mnuRecalc_Click() {
  try {
    const int row = fgrWork->Row();
    if (rowId(kModels, row) == 0) return;
    setCounts(row);
    // Saves all pending edits of the tab, not just the two counts.
    saveIfDirty(kModels);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuRecalc_Click")));
  }
}

void frmSetupCart::mnuRecalcTotal_Click() {
  try {
    if (vb::MsgBox(QStringLiteral("Подтверждаете пересчет количества карт и спецификаций у всех картриджей производителя?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes &&
        fgrWork->Rows() > 1) {
      // Rows() includes the heading: for five models the meter is set up with 6 and runs from 1 to
      // 5.
      StatInitMeter(QStringLiteral("Подсчет количества карт и спецификаций"), fgrWork->Rows());
      for (int r = 1; r < fgrWork->Rows(); ++r) {
        setCounts(r);
        StatUpdateMeter(r);
      }
      // One saving after the loop covers all the recounted rows.
      saveIfDirty(kModels);
    }
    StatClearMeter();
  } catch (const vb::Error& e) {
    // The meter has to go after an error too, or it would stay in the status line.
    StatClearMeter();
    vb::showError(e, errorTitle(QStringLiteral("mnuRecalcTotal_Click")));
  }
}

void frmSetupCart::mnuDeleteNorma_Click() {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  // The code "0" is what saveTab sends for "no norm"; the emptied text also takes this command out
  // of the next popup. Unlike the recount, the change waits for the tab's saving.
  fgrWork->setTextMatrix(row, kMNormId, QStringLiteral("0"));
  fgrWork->setTextMatrix(row, kMNorm, QString());
  markEdited(kModels, row);
  setDirty(kModels);
}

// ---------------------------------------------------------------------------------------
// The buttons of the window's own.

void frmSetupCart::commandClick(int index) {
  // Handles the buttons this window adds; other numbers do nothing here.
  switch (index) {
    case kProperties: mnuProperty_Click(); break;
    case kPaste: AddFromBuffer(); break;
    case kReport: {
      // The window steps aside for the print container; without one it stays.
      RequestReport(ReportRequest(45).titled(currentTab() == kSpecTypes ? QStringLiteral("Типы спецификаций")
                                                                        : QStringLiteral("Рекомендации")),
                    [this] { Hide(); });
      break;
    }
  }
}

void frmSetupCart::AddFromBuffer() {
  try {
    if (currentTab() != kModels) return;
    const std::int32_t manuf = chosenManuf();
    if (manuf == 0) {
      vb::MsgBox(kChooseManuf, vb::vbInformation, vb::appTitle());
      return;
    }
    // The pasted lines hold names only, so all the new models get this one type, to be corrected
    // in the grid afterwards. With 0 there is no type to give and nothing is added.
    const std::int32_t type = cartridge_setup::cartref::LowestCartType();
    if (type == 0) {
      vb::MsgBox(QStringLiteral("Введите в базу тип картриджа!"), vb::vbInformation, vb::appTitle());
      return;
    }
    // Each line ended by CR LF is a model, taken as it stands; what follows the last
    // CR LF is not.
    QStringList names = vb::Clipboard::GetText().split(QStringLiteral("\r\n"));
    // A text of two lines, each ended by CR LF, splits into three parts, the last one empty, and
    // gives two models. Without the final CR LF the second line is dropped, and a text with no CR
    // LF at all gives nothing.
    if (names.size() < 2) return;
    names.removeLast();
    for (const QString& name : names) {
      // Each name has its own handler: one that cannot be stored is reported and the next ones are
      // still added.
      try {
        cartridge_setup::cartref::AddNewCartrBuffer(name, manuf, type);
      } catch (const vb::Error& e) {
        vb::showError(e, Name() + QStringLiteral(" AddNewCartrBuffer "));
      }
    }
    // Emptied so that a second press of the button does not add the same names again.
    vb::Clipboard::Clear();
    refreshPasteButton();
    // The whole list is read again, which gives the new models their ids and numbers.
    LoadToFormCartr(0);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddFromBuffer")));
  }
}
