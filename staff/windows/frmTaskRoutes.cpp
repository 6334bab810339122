// The tab "Маршрутный лист": the clients to visit on the task's trip, in the order they
// were added, with the time of the visit and a remark; printed as the route sheet.
#include <cmath>

#include "Dialogs.h"
#include "Recordset.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "staff/windows/TaskPage.h"

namespace {

int routeTwips(double v) { return static_cast<int>(std::lround(v)); }

class TaskRoutesPage final : public TaskPage {
 public:
  using TaskPage::TaskPage;

  void load() override;
  void save() override;
  void columnWidths() override;
  CellEditor editor(int row, int col) const override;
  std::optional<CellRefusal> checkText(int row, int col, QString& text) override;
  bool dblClick(int row, int col) override;
  bool canAdd() const override { return true; }
  bool mayStartNewRow() override;
  std::vector<int> newRowCells() const override { return {kRtTime}; }
  void insertRow(int row) override;
  void deleteRow(int row) override;

 private:
  std::vector<GridColSpec> columns() const;
  // The client picker for the row: true, with the row's client cells filled, when a
  // client was chosen.
  bool GetClientData(int row);
  // The points as the list read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("tsk_Routes"), staff::routeFieldsAsRead()};
};

std::vector<GridColSpec> TaskRoutesPage::columns() const {
  const int u = routeTwips(grid()->Width() / 6.0);
  const int fifth = routeTwips(u / 5.0);
  return {{0, QStringLiteral("ID"), 1},           {fifth, QStringLiteral("#"), 4},
          {0, QStringLiteral("КлиентКод"), 1},    {2 * u, QStringLiteral("Клиент"), 1},
          {2 * u - fifth, QStringLiteral("Адрес"), 1}, {routeTwips(u / 2.0), QStringLiteral("Время"), 4},
          {u + routeTwips(u / 2.0), QStringLiteral("Примечание"), 1}};
}

void TaskRoutesPage::columnWidths() {
  const std::vector<GridColSpec> cols = columns();
  for (int c = 0; c < static_cast<int>(cols.size()) && c < grid()->Cols(); ++c)
    grid()->setColWidth(c, cols[static_cast<std::size_t>(c)].Width);
}

void TaskRoutesPage::load() {
  GridCols = columns();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT tsk_Routes.Id, tsk_Routes.Client, Clients.Name, Clients.Adress, tsk_Routes.Time, "
                     "tsk_Routes.Remark") +
          QStringLiteral(" FROM tsk_Routes LEFT JOIN Clients ON tsk_Routes.Client = Clients.ID ") +
          QStringLiteral(" Where tsk_Routes.ID_main = ? ORDER BY tsk_Routes.Id"),
      dao::dbOpenSnapshot, 0, {card().taskId()});
  RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, asRead_.reading());
}

TaskPage::CellEditor TaskRoutesPage::editor(int, int col) const {
  if (col == kRtTime) return CellEditor::text(2, QStringLiteral("00:00"));
  if (col == kRtRemark) return CellEditor::text(0);
  return CellEditor::none();
}

std::optional<TaskPage::CellRefusal> TaskRoutesPage::checkText(int, int col, QString& text) {
  if (col != kRtTime) return std::nullopt;
  // The sheet is read by the driver: a time is hours and minutes, never digits run
  // together with the "00:00" offered.
  const std::optional<QString> time = staff::TypedRouteTime(text);
  if (!time) return CellRefusal{QStringLiteral("Укажите время в часах и минутах, например 09:30!"), text};
  text = *time;
  return std::nullopt;
}

bool TaskRoutesPage::GetClientData(int row) {
  clsClient client;
  const QString name = client.GetClientName();
  if (CurrentClient < 1) return false;
  vb::FlexGrid* g = grid();
  g->setTextMatrix(row, kRtNumber, QString::number(row));
  g->setTextMatrix(row, kRtClientId, QString::number(CurrentClient));
  g->setTextMatrix(row, kRtClient, name);
  g->setTextMatrix(row, kRtAddress, client.Adress());
  return true;
}

bool TaskRoutesPage::dblClick(int row, int col) {
  const QString client = grid()->TextMatrix(row, kRtClientId);
  // A row without its client opens nothing.
  if (client.trimmed().isEmpty() || !vb::Variant(client).isNumeric()) return true;
  if (col != kRtClient && col != kRtAddress) return false;
  if (GetClientData(row)) {
    markEdited(row);
    setDirty();
  }
  return true;
}

bool TaskRoutesPage::mayStartNewRow() {
  // The client first: no client chosen, no new point, and adding ends.
  vb::FlexGrid* g = grid();
  AddEmptyString(g);
  const int row = g->Rows() - 1;
  g->setRow(row);
  if (!GetClientData(row)) {
    g->setRows(row);
    return false;
  }
  // Then its time, "00:00" offered; Enter stores the point.
  openText(row, kRtTime, 2);
  keepNewTicked();
  return false;
}

void TaskRoutesPage::insertRow(int row) {
  vb::FlexGrid* g = grid();
  const Result<std::int32_t> added =
      staff::AddRoute(card().taskId(), longOf(g->TextMatrix(row, kRtClientId)), g->TextMatrix(row, kRtTime));
  if (!shownOutcome(added)) return;
  g->setTextMatrix(row, kRtId, QString::number(added.value));
  asRead_.reread(added.value);
  g->setTextMatrix(row, kRtTime, staff::RouteTime(g->TextMatrix(row, kRtTime)));
  card().SetControls();
  // Point after point: the picker opens again for the next one, until it is left.
  card().tickNew(false);
  card().tickNew(true);
}

void TaskRoutesPage::save() {
  std::vector<staff::RouteRow> rows;
  vb::FlexGrid* g = grid();
  for (int r : editedRows())
    rows.push_back({rowId(r), longOf(g->TextMatrix(r, kRtClientId)), g->TextMatrix(r, kRtTime), g->TextMatrix(r, kRtRemark),
                    asRead_.of(rowId(r))});
  if (rows.empty()) return;
  if (!shownOutcome(staff::SaveRoutes(card().taskId(), rows))) refuseSaving();
  for (const staff::RouteRow& r : rows) asRead_.reread(r.id);
}

void TaskRoutesPage::deleteRow(int row) { deleteSavedRow(row, frmTask::kRoutes, staff::DeleteRoute); }

}  // namespace

std::unique_ptr<TaskPage> makeTaskRoutesPage(frmTask& card) { return std::make_unique<TaskRoutesPage>(card); }
