#include "main_window/TaskJournal.h"

#include "FlexGrid.h"
#include "Variant.h"
#include "foundation/GridUtils.h"
#include "foundation/WorkValues.h"

namespace {
constexpr std::uint32_t kOverdueText = 204;  // dark red
}

QString TaskJournalSql(const JournalFilters& f, std::int32_t taskId) {
  QString sql = QStringLiteral(
                    "SELECT tsk_Main.Id,tsk_Main.Id,  Modules.Name, tsk_Main.DateTask, tsk_Type.Name, tsk_Priority.Name, "
                    "tsk_Status.Name, Clients.Name, tsk_Main.Content,Workers.Id, Workers.Name, Workers_1.Name, "
                    "tsk_Main.DateExecute, tsk_Main.Execute,tsk_Status.Color") +
                " FROM ((((((tsk_Main INNER JOIN Modules ON tsk_Main.Module = Modules.Code) INNER JOIN tsk_Type ON "
                "tsk_Main.Type = tsk_Type.Id) INNER JOIN tsk_Priority ON tsk_Main.Priority = tsk_Priority.Id) INNER JOIN "
                "tsk_Status ON tsk_Main.Status = tsk_Status.Id) INNER JOIN Workers ON tsk_Main.User = Workers.Id) LEFT JOIN "
                "Workers AS Workers_1 ON tsk_Main.Worker = Workers_1.Id) LEFT JOIN Clients ON tsk_Main.Client = Clients.ID";
  if (taskId >= 1) return sql + " WHERE tsk_Main.Id = " + QString::number(taskId);
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  // The whole last day and nothing of the next: a task recorded at midnight after the
  // period belongs to the next one.
  sql += " WHERE (((tsk_Main.DateTask) between " + p.start + " AND " + p.end + "))";
  addCodeFilter(sql, u" AND tsk_Main.Module = ", f.module);
  addCodeFilter(sql, u" AND tsk_Main.Client = ", f.client);
  addCodeFilter(sql, u" AND tsk_Main.Worker = ", f.worker);
  return sql + " ORDER BY tsk_Main.DateTask DESC";
}

std::vector<GridColSpec> TaskJournalColumns(std::int32_t gridWidth) {
  const double a = widthUnit(gridWidth, 12);
  return {hiddenColumn("ID", 4),
          shownColumn("#", a / 4, 4),
          shownColumn("Номер", a / 2, 4),
          shownColumn("Модуль", a / 2 + a / 3, 4),
          shownColumn("Дата", a + a / 3, 4),
          shownColumn("Тип", a / 2, 1),
          shownColumn("Приоритет", 2 * a / 3, 1),
          shownColumn("Статус", a / 2, 1),
          shownColumn("Клиент", a + 3 * a / 4 - a / 2, 1),
          shownColumn("Содержание", a + 1.5 * a, 1),
          hiddenColumn("КодОформил"),
          shownColumn("Оформил", a - a / 6, 1),
          shownColumn("Исполнитель", a - a / 6, 1),
          shownColumn("Дата исполнения", a, 4),
          shownColumn("Выполнено?", a, 4),
          hiddenColumn("Цвет")};
}

void FormatTaskRow(vb::FlexGrid* grid, int row, vb::Date today) {
  grid->setRow(row);
  const vb::Variant due(grid->TextMatrix(row, 13));
  if (due.isDateLike()) {
    const QString done = grid->TextMatrix(row, 14);
    // Compared as dates: a task due today is not late yet, whatever its hour.
    const bool overdue = due.toDate().dateOnly() < today.dateOnly() && (done == "0" || done == QStringLiteral("Нет"));
    SetRowFontColor(grid, overdue ? kOverdueText : 0, false);
  }
  grid->setTextMatrix(row, 14, YesNo(vb::Variant(grid->TextMatrix(row, 14)), QStringLiteral("Нет")));
  grid->setTextMatrix(row, 9, grid->TextMatrix(row, 9).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  const QString colour = grid->TextMatrix(row, 15).isEmpty() ? QStringLiteral("0") : grid->TextMatrix(row, 15);
  if (colour != QLatin1String("0")) {
    grid->setCol(1);
    grid->setCellBackColor(static_cast<std::uint32_t>(vb::Variant(colour).toDouble()));
  }
}
