// The client card's groups tab: every client group with its warehouse of client-supplied
// materials, its number of clients and its colour.
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Recordset.h"
#include "VbError.h"
#include "clients/ClientGroups.h"
#include "clients/clsClient.h"
#include "clients/windows/frmClient.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/mdApi.h"

namespace {

constexpr int kName = 2;
constexpr int kWarehouseId = 3;
constexpr int kCount = 5;
constexpr int kColor = 6;

// Paints the colour cell of the row: the group's colour, white without one.
void paintColor(vb::FlexGrid* grid, int row, std::int32_t color) {
  const int keepRow = grid->Row(), keepCol = grid->Col();
  grid->setRow(row);
  grid->setCol(kColor);
  grid->setCellBackColor(color != 0 ? static_cast<std::uint32_t>(color) : kZebraOdd);
  grid->setRowData(row, color);
  grid->setRow(keepRow);
  grid->setCol(keepCol);
}

}  // namespace

void frmClient::LoadToFormClientsGroups() {
  try {
    columnWidths(kGroups);
    dao::Recordset rs = MainDb.OpenRecordset(ClientGroupsListSql(), dao::dbOpenSnapshot);
    heldJournal_.remove(kGroups);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, groupsRead_.reading());
    fgrWork->setRedraw(false);
    clsClient counter;
    for (int r = 1; r < fgrWork->Rows(); ++r) {
      const std::int32_t id = vb::Variant(fgrWork->TextMatrix(r, 0)).toLong();
      fgrWork->setTextMatrix(r, kCount, QString::number(counter.ClientsInGroupe(id)));
      // The colour shows as the cell's paint, not as a number.
      const QString colorText = fgrWork->TextMatrix(r, kColor);
      fgrWork->setTextMatrix(r, kColor, QString());
      const vb::Variant color(colorText);
      const std::int32_t value = !colorText.isEmpty() && color.isNumeric() ? color.toLong() : 0;
      fgrWork->setRowData(r, 0);
      if (value != 0) paintColor(fgrWork, r, value);
    }
    fgrWork->setRedraw(true);
    // The group with the most clients, the first of equals in name order.
    MarkMaxRowInt(fgrWork, kCount);
  } catch (const vb::Error& e) {
    fgrWork->setRedraw(true);
    vb::showError(e, errorTitle(QStringLiteral("LoadToFormClientsGroups")));
  }
}

void frmClient::saveGroups() {
  std::vector<ClientGroupEdit> groups;
  for (int row : editedRows(kGroups)) {
    const vb::Variant warehouse(fgrWork->TextMatrix(row, kWarehouseId));
    const std::int32_t id = rowId(kGroups, row);
    groups.push_back({id, fgrWork->TextMatrix(row, kName),
                      warehouse.isNumeric() && !fgrWork->TextMatrix(row, kWarehouseId).isEmpty() ? warehouse.toLong() : 0,
                      groupsRead_.of(id)});
  }
  if (!showOutcome(SaveClientGroups(groups, CurrentClient, heldJournal_.value(kGroups)))) throw SavingRefused{};
  heldJournal_.remove(kGroups);
  for (const ClientGroupEdit& g : groups) groupsRead_.reread(g.id);
}

void frmClient::insertRow(int tab, int row) {
  if (tab != kGroups) return;
  try {
    const Result<std::int32_t> added = AddClientGroup(fgrWork->TextMatrix(row, kName));
    if (!showOutcome(added)) {
      // Another workstation has stored the name meanwhile: the name is typed again.
      retypeNewRowName(row, kName);
      return;
    }
    const std::int32_t id = added.value;
    fgrWork->setTextMatrix(row, 0, QString::number(id));
    groupsRead_.reread(id);
    fgrWork->setTextMatrix(row, kWarehouseId, QStringLiteral("0"));
    fgrWork->setTextMatrix(row, kCount, QStringLiteral("0"));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("AddNewClientGroups")));
  }
}

std::optional<GridEditorForm::Deletion> frmClient::deletion(int tab) const {
  if (tab != kGroups) return std::nullopt;
  return Deletion{QStringLiteral("Выберите группу!"), QStringLiteral("Подтверждаете удаление группы клиентов"), kName, kName};
}

std::optional<GridEditorForm::InUse> frmClient::recordInUse(int tab, std::int32_t id) {
  if (tab != kGroups) return std::nullopt;
  const std::int32_t clients = clsClient().ClientsInGroupe(id);
  if (clients == 0) return std::nullopt;
  return InUse{QStringLiteral("Количество клиентов в группе - ") + QString::number(clients),
               QStringLiteral("Удаление невозможно!"), vb::vbExclamation};
}

void frmClient::deleteRecord(int tab, std::int32_t id) {
  if (tab == kGroups) DeleteClientGroup(id);
}

void frmClient::ChooseGroupColor() {
  const int row = fgrWork->Row();
  const std::int32_t id = rowId(kGroups, row);
  setDirty(kGroups);
  if (id == 0) return;
  const std::int32_t color = ColorSelect(this);
  // Cancelled, or black: nothing changes.
  if (color <= 0) return;
  storeGroupColor(row, id, color, QStringLiteral("fgrWork_DblClick"));
}

void frmClient::storeGroupColor(int row, std::int32_t id, std::int32_t color, const QString& where) {
  try {
    SetClientGroupColor(id, color, groupsRead_.of(id));
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(where));
    // A group changed on another workstation meanwhile: the tab shows the groups as stored.
    reloadIfStale(kGroups, e);
    return;
  }
  // Written at once, the colour is this window's as read.
  groupsRead_.written(id, QStringLiteral("Color"), color);
  paintColor(fgrWork, row, color);
}

void frmClient::mnuColorClear_Click() {
  const int row = fgrWork->Row();
  const std::int32_t id = rowId(kGroups, row);
  if (id == 0) return;
  storeGroupColor(row, id, 0, QStringLiteral("mnuColorClear_Click"));
}
