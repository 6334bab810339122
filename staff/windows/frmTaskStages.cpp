// The tab "Стадии выполнения": the task's stages in the order they were reached, the
// last row being the latest stage, whose status and executor the task carries.
#include <cmath>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/RowsAsRead.h"
#include "staff/windows/TaskPage.h"

namespace {

int stageTwips(double v) { return static_cast<int>(std::lround(v)); }

// A new stage is stored at once by insertRow, while changes to existing rows stay in the grid
// until save gathers the edited ones. Both paths end by rereading the stored rows into asRead_, so
// that the next saving compares with what the database now holds.
class TaskStagesPage final : public TaskPage {
 public:
  using TaskPage::TaskPage;

  void load() override;
  void save() override;
  void columnWidths() override;
  CellEditor editor(int row, int col) const override;
  ListSource list(const QString& name) const override;
  bool dblClick(int row, int col) override;
  void listChosen(int row, int col, std::int32_t code, const QString& text) override;
  bool canAdd() const override { return true; }
  // The same two values that AddStage takes. The done mark is not asked for: insertRow writes
  // "Нет" into a new row.
  std::vector<int> newRowCells() const override { return {kStStatus, kStWorker}; }
  void insertRow(int row) override;
  void deleteRow(int row) override;
  int editColumn() const override { return kStDone; }

 private:
  std::vector<GridColSpec> columns() const;
  // The stages as the list read them: the saving writes only what the worker changed.
  RowsAsRead asRead_{QStringLiteral("tsk_MainStadies"), staff::stageFieldsAsRead()};
};

// Apart from "#", the columns follow the order of the SELECT in load. The codes have width 0, and
// each stands just left of its name, which listChosen relies on. A grid 8000 wide gives u = 2000
// and "#" 400, so "Выполнено" gets 1600 and the visible columns add up to 8000 again.
std::vector<GridColSpec> TaskStagesPage::columns() const {
  const int u = stageTwips(grid()->Width() / 4.0);
  return {{0, QStringLiteral("ID"), 1},          {stageTwips(u / 5.0), QStringLiteral("#"), 4},
          {0, QStringLiteral("Status"), 1},      {u, QStringLiteral("Статус"), 1},
          {0, QStringLiteral("Workers.Id"), 1},  {u, QStringLiteral("Исполнитель"), 1},
          {u - stageTwips(u / 5.0), QStringLiteral("Выполнено"), 4}, {u, QStringLiteral("Дата"), 4}};
}

void TaskStagesPage::columnWidths() {
  const std::vector<GridColSpec> cols = columns();
  // Bounded by the grid's own columns too, so a grid that has fewer than the specification is not
  // indexed past its end.
  for (int c = 0; c < static_cast<int>(cols.size()) && c < grid()->Cols(); ++c)
    grid()->setColWidth(c, cols[static_cast<std::size_t>(c)].Width);
}

void TaskStagesPage::load() {
  GridCols = columns();
  // Left joins: a stage whose status or executor row is gone still shows, so that the
  // last row is always the latest stage.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT tsk_MainStadies.Id, tsk_MainStadies.Status, tsk_Status.Name, tsk_MainStadies.Worker, "
                     "Workers.Name, tsk_MainStadies.Execute, tsk_MainStadies.DateExecute") +
          QStringLiteral(" FROM (tsk_MainStadies LEFT JOIN tsk_Status ON tsk_MainStadies.Status = tsk_Status.Id) LEFT JOIN "
                         "Workers ON tsk_MainStadies.Worker = Workers.Id ") +
          QStringLiteral(" Where tsk_MainStadies.ID_main = ? ORDER BY tsk_MainStadies.Id"),
      dao::dbOpenSnapshot, 0, {card().taskId()});
  RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0, asRead_.reading());
  // The stored mark becomes the words that the cell's choice list offers and that save reads back
  // through IsYesText. Row 0 holds the headings and is left alone.
  for (int r = 1; r < grid()->Rows(); ++r)
    grid()->setTextMatrix(r, kStDone, YesNo(vb::Variant(grid()->TextMatrix(r, kStDone)), QStringLiteral("Нет")));
}

// Status and executor name the hidden column of their code; the done mark has none, its text being
// all that save needs. The date falls to the default and cannot be typed, since listChosen sets it
// together with the mark.
TaskPage::CellEditor TaskStagesPage::editor(int, int col) const {
  switch (col) {
    case kStStatus: return CellEditor::choice(QStringLiteral("Status"), kStStatusId);
    case kStWorker: return CellEditor::choice(QStringLiteral("Workers"), kStWorkerId);
    case kStDone: return CellEditor::choice(QStringLiteral("Execute"));
    default: return CellEditor::none();
  }
}

TaskPage::ListSource TaskStagesPage::list(const QString& name) const {
  ListSource l;
  if (name == QLatin1String("Status")) {
    l.source = QStringLiteral("SELECT tsk_Status.Id, tsk_Status.Name From tsk_Status ORDER BY tsk_Status.Name ");
  } else if (name == QLatin1String("Workers")) {
    // Workers of status 3 are not offered for a new choice, but a stage that already has one keeps
    // showing the name, because load joins Workers without this condition.
    l.source = QStringLiteral("SELECT Workers.Id, Workers.Name From Workers  WHERE Workers.StatusId <> 3 ORDER BY Workers.Name");
  } else {
    l.database = false;
    // Pairs of code and text written out here, hence no database. The texts must stay those that
    // listChosen and dblClick's column work with: "Да" is compared literally when the date is set.
    l.source = QStringLiteral("-1;Да;0;Нет");
  }
  return l;
}

bool TaskStagesPage::dblClick(int row, int col) {
  if (col != kStDone) return false;
  // The done mark is the task creator's or the stage executor's.
  const std::int32_t me = longOf(CurrentWorkerId());
  // False lets the double click go on to the cell's editor; true, after the message, ends it here.
  // The executor is taken from the row as it stands in the grid, including a choice not yet saved.
  if (me == card().creatorId() || me == longOf(grid()->TextMatrix(row, kStWorkerId))) return false;
  vb::MsgBox(QStringLiteral("Отсутствуют права!"), vb::vbExclamation, vb::appTitle());
  return true;
}

void TaskStagesPage::listChosen(int row, int col, std::int32_t code, const QString& text) {
  vb::FlexGrid* g = grid();
  if (col == kStStatus || col == kStWorker) {
    // The code goes into the hidden column on the left of the name: a choice in column 3 writes
    // its code to column 2, where insertRow and save look for it.
    g->setTextMatrix(row, col - 1, QString::number(code));
    g->setTextMatrix(row, col, text);
  } else if (col == kStDone) {
    g->setTextMatrix(row, kStDone, text);
    // Choosing "Да" stamps the present moment, even over an earlier date; "Нет" empties the cell,
    // and save then passes no date.
    g->setTextMatrix(row, kStDate, text == QStringLiteral("Да") ? vb::Variant(vb::Now()).toString() : QString());
  }
}

void TaskStagesPage::insertRow(int row) {
  vb::FlexGrid* g = grid();
  const Result<std::int32_t> added =
      staff::AddStage(card().taskId(), longOf(g->TextMatrix(row, kStStatusId)), longOf(g->TextMatrix(row, kStWorkerId)));
  // After a refusal the row gets no id and adding is not ended.
  if (!shownOutcome(added)) return;
  g->setTextMatrix(row, kStId, QString::number(added.value));
  asRead_.reread(added.value);
  g->setTextMatrix(row, kStDone, QStringLiteral("Нет"));
  // One stage a use of "Добавить".
  card().tickNew(false);
  card().SetControls();
}

void TaskStagesPage::save() {
  std::vector<staff::StageRow> rows;
  vb::FlexGrid* g = grid();
  for (int r : editedRows()) {
    staff::StageRow s;
    s.id = rowId(r);
    s.status = longOf(g->TextMatrix(r, kStStatusId));
    s.worker = longOf(g->TextMatrix(r, kStWorkerId));
    s.execute = IsYesText(g->TextMatrix(r, kStDone)) != 0;
    // Only a text that reads as a date is passed on; otherwise dateExecute stays unset, as for a
    // stage not done.
    const vb::Variant date = dateOrNull(g->TextMatrix(r, kStDate));
    if (date.isDate()) s.dateExecute = date.toDate();
    s.asRead = asRead_.of(s.id);
    rows.push_back(s);
  }
  if (rows.empty()) return;
  if (!shownOutcome(staff::SaveStages(card().taskId(), rows))) refuseSaving();
  // Done after the storing, so that a second saving starts from the new values and not from those
  // of the first load.
  for (const staff::StageRow& s : rows) asRead_.reread(s.id);
}

void TaskStagesPage::deleteRow(int row) { deleteSavedRow(row, frmTask::kStages, staff::DeleteStage); }

}  // namespace

std::unique_ptr<TaskPage> makeTaskStagesPage(frmTask& card) { return std::make_unique<TaskStagesPage>(card); }
