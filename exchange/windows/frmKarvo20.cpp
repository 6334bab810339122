/*
 * Fills a fixed grid with the stored model mapping, lets the worker replace a row's manufacturer
 * and model from drop-down lists, and sends the changed rows to the import core. The visible names
 * sit beside zero-width columns with their codes, and the saving works from the codes. A double
 * click passes through editorFor and listSource to open a list, and listChosen writes the choice
 * back and marks the row. On "Ok" saveTab gathers the marked rows, each with the model
 * mappingRead_ kept when loadTab read the list, so loading has to come first.
 */
#include "exchange/windows/frmKarvo20.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "exchange/Karvo20Import.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"

namespace {

int mappingTwips(double v) { return static_cast<int>(vb::roundHalfEven(v)); }

}  // namespace

frmKarvo20::frmKarvo20() : GridEditorForm(QString::fromLatin1(FormName), {0, ListControl::OcxComboBox, false}) {
  setCaption(QStringLiteral("Соответсвие моделей Karvo20 и Karvo30"));
  setWidth(8325);
  setHeight(8820);
  fgrWork->Move(45, 90, 8190, 8070);
  cmbDoc[kExit]->Move(5445, 8280, 1320, 420);
  cmbDoc[kOk]->Move(6885, 8280, 1320, 420);
  cmbDoc[kDelete]->setVisible(false);
  chNew->setVisible(false);
  fgrWork->DblClick = [this] { fgrWork_DblClick(); };
}

// The first visible pair shares one third of the grid, and the two models take a third each. For a
// width of 8190, w is 2730; its quarter 682.5 rounds to 682 and the rest 2047.5 to 2048, which
// together give 2730 again.
void frmKarvo20::columnWidths(int) {
  const double w = mappingTwips(fgrWork->Width() / 3.0);
  const int widths[] = {0, mappingTwips(w / 4), 0, mappingTwips(w - w / 4), 0, mappingTwips(w), 0, mappingTwips(w)};
  for (int c = 0; c < 8 && c < fgrWork->Cols(); ++c) fgrWork->setColWidth(c, widths[c]);
}

void frmKarvo20::loadTab(int) {
  try {
    const double w = mappingTwips(fgrWork->Width() / 3.0);
    GridCols = {{0, QStringLiteral("Id"), 1},
                {mappingTwips(w / 4), QStringLiteral("#"), 4},
                {0, QStringLiteral("КодПроизв"), 1},
                {mappingTwips(w - w / 4), QStringLiteral("Производитель"), 1},
                {0, QStringLiteral("КодМодели30"), 1},
                {mappingTwips(w), QStringLiteral("Картридж Karvo 30"), 1},
                {0, QStringLiteral("КодМодели20"), 1},
                {mappingTwips(w), QStringLiteral("Картридж Karvo 20"), 1}};
    dao::Recordset rs = MainDb.OpenRecordset(Karvo20MappingSql(), dao::dbOpenSnapshot);
    // The reader passed last lets mappingRead_ take each row's stored model during the fill;
    // saveTab needs these values to tell a row changed elsewhere.
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, mappingRead_.reading());
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToFormModels"));
  }
}

void frmKarvo20::fgrWork_DblClick() {
  const int row = fgrWork->Row();
  if (row < 1 || row >= fgrWork->Rows()) return;
  // Even a cell without a list counts: "Ok" then stores the rows the worker chose for.
  setDirty(0);
  // Without a manufacturer the model list would be filtered by code 0, so the worker is told to
  // choose one first.
  if (EditCell.Col == kModel && longOf(fgrWork->TextMatrix(row, kManufId)) == 0) {
    vb::MsgBox(QStringLiteral("Сначала выберите производителя картриджа."), vb::vbInformation, vb::appTitle());
    return;
  }
  GridEditorForm::fgrWork_DblClick();
}

GridEditorForm::CellEditor frmKarvo20::editorFor(int, int col) const {
  if (col == kManuf) return CellEditor::choice(QStringLiteral("Manuf"), kManufId);
  if (col == kModel) return CellEditor::choice(QStringLiteral("Cart"), kModelId);
  return CellEditor::none();
}

GridEditorForm::ListSource frmKarvo20::listSource(const QString& listName) const {
  ListSource list;
  if (listName == QLatin1String("Manuf")) {
    list.source = QStringLiteral("SELECT CartManuf.Id, CartManuf.Name From CartManuf ORDER BY CartManuf.Name ");
  } else {
    // The manufacturer's code is the grid's own number, never a typed text.
    const std::int32_t manuf = longOf(fgrWork->TextMatrix(fgrWork->Row(), kManufId));
    // The filter takes the current grid row, so that row must still be the one being edited when
    // the list is filled.
    list.source = QStringLiteral("SELECT CartModels.Id, CartModels.Name From CartModels  Where CartModels.Manuf = ") +
                  QString::number(manuf) + QStringLiteral(" ORDER BY CartModels.Name ");
  }
  return list;
}

void frmKarvo20::listChosen(int, int row, int col, std::int32_t code, const QString& text) {
  // Another manufacturer leaves the model as it was until one of its own is chosen.
  if (col == kManuf) {
    fgrWork->setTextMatrix(row, kManuf, text);
    fgrWork->setTextMatrix(row, kManufId, QString::number(code));
  } else if (col == kModel) {
    fgrWork->setTextMatrix(row, kModelId, QString::number(code));
    fgrWork->setTextMatrix(row, kModel, text);
  }
  // A manufacturer chosen alone marks the row too; saveTab then sends the model code the row
  // already holds.
  markEdited(0, row);
}

void frmKarvo20::saveTab(int) {
  // The rows the worker chose for, each with its model as the list read it: another
  // workstation's mapping of the other rows stays.
  std::vector<Karvo20Mapped> mapping;
  for (int r : editedRows(0)) {
    const std::int32_t id = rowId(0, r);
    mapping.push_back({id, longOf(fgrWork->TextMatrix(r, kModelId)), mappingRead_.of(id)});
  }
  Outcome stored;
  try {
    stored = Karvo20StoreMapping(mapping);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("LoadFromFormModels"));
    // A row mapped or deleted on another workstation meanwhile: the list as stored now.
    reloadIfStale(0, e);
    // The exception tells the caller that nothing was saved, so the window stays open with the
    // reloaded list.
    throw SavingRefused{};
  }
  // Messages are shown whether or not the storing succeeded; only a failed outcome stops the
  // closing.
  for (const Refusal& m : stored.messages) m.show();
  if (!stored) throw SavingRefused{};
}
