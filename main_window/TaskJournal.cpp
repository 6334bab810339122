#include "main_window/TaskJournal.h"

#include <cstring>
#include <string_view>

#include "FlexGrid.h"
#include "Recordset.h"
#include "Variant.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/WorkValues.h"

namespace {
constexpr std::uint32_t kOverdueText = 204;  // dark red
double dayOf(vb::Date d) { return d.dateOnly().serial(); }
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

namespace {

// What the formatting of a task row works from: the due date's day (when its text reads
// as a date), whether the task shows as not executed, the executed flag's text, whether the
// content has line breaks to put on one line, and the status colour (0 none).
struct TaskRowFacts {
  std::optional<double> dueDay;  // the due date's serial without its time
  bool notDone = false;
  QString doneShown;
  bool lineBreaks = false;
  std::uint32_t colour = 0;
};

// Each line break ("\r\n") of the text made a space, in the text's own characters or
// UTF-8 bytes; returns the length left.
template <class Unit>
int putOnOneLineInPlace(Unit* text, int n) {
  const std::basic_string_view<Unit> all(text, static_cast<std::size_t>(n));
  const Unit lineBreak[] = {Unit('\r'), Unit('\n')};
  std::size_t at = all.find(lineBreak, 0, 2);
  if (at == all.npos) return n;
  // Up to the first line break nothing moves; after it, each stretch moves left.
  std::size_t to = at;
  while (at != all.npos) {
    text[to++] = Unit(' ');
    const std::size_t next = all.find(lineBreak, at + 2, 2);
    const std::size_t end = next == all.npos ? all.size() : next;
    std::memmove(text + to, text + at + 2, (end - at - 2) * sizeof(Unit));
    to += end - at - 2;
    at = next;
  }
  return static_cast<int>(to);
}

// From the cells as the filler wrote them.
TaskRowFacts factsOfCells(vb::FlexGrid* grid, int row) {
  TaskRowFacts f;
  const vb::Variant due(grid->TextMatrix(row, 13));
  if (due.isDateLike()) f.dueDay = dayOf(due.toDate());
  const QString done = grid->TextMatrix(row, 14);
  f.notDone = done == "0" || done == QStringLiteral("Нет");
  f.doneShown = YesNo(vb::Variant(done), QStringLiteral("Нет"));
  f.lineBreaks = grid->cellText(row, 9).contains(u"\r\n");
  const QString colour = grid->TextMatrix(row, 15).isEmpty() ? QStringLiteral("0") : grid->TextMatrix(row, 15);
  if (colour != QLatin1String("0")) f.colour = static_cast<std::uint32_t>(vb::Variant(colour).toDouble());
  return f;
}

// From the record as stored, for the values shown plainly (the query's fields 12, 13, 8
// and 14 fill columns 13, 14, 9 and 15); none when a cell must be read.
std::optional<TaskRowFacts> factsOfRecord(dao::Recordset& rs) {
  TaskRowFacts f;
  // A stored date of the four-digit years shows as itself: its day is read from its digits.
  if (const std::optional<long long> day = storedField(rs, 12).day();
      day && dayInFourDigitYears(static_cast<double>(*day))) {
    f.dueDay = static_cast<double>(*day);
  } else if (const ShownField due = shownField(rs, 12); due.kind != ShownField::Empty) {
    const std::optional<bool> dated = due.readsAsDate();
    if (!dated) return std::nullopt;
    if (const std::optional<vb::Date> shown = *dated ? due.shownDate() : std::nullopt) f.dueDay = dayOf(*shown);
  }
  const ShownField done = shownField(rs, 13);
  const QString yes = QStringLiteral("Да"), no = QStringLiteral("Нет");
  switch (done.kind) {
    case ShownField::Empty: f.doneShown = no; break;
    case ShownField::Whole:
      f.notDone = done.whole == 0;
      f.doneShown = done.whole == 1 || done.whole == -1 ? yes : no;
      break;
    case ShownField::Flag: f.doneShown = done.flag ? yes : no; break;
    default: return std::nullopt;
  }
  const dao::StoredValue content = storedField(rs, 8);
  if (content.kind == dao::StoredValue::Other) return std::nullopt;
  // Only a text can hold a line break; one without any is left as written.
  f.lineBreaks = content.kind == dao::StoredValue::Text &&
                     std::string_view(content.text, static_cast<std::size_t>(content.length)).find("\r\n") !=
                         std::string_view::npos;
  const ShownField colour = shownField(rs, 14);
  if (colour.kind == ShownField::Whole) f.colour = static_cast<std::uint32_t>(static_cast<double>(colour.whole));
  else if (colour.kind != ShownField::Empty) return std::nullopt;
  return f;
}

void applyTaskRow(vb::FlexGrid* grid, int row, double today, const TaskRowFacts& f) {
  grid->setRow(row);
  if (f.dueDay) {
    // Compared as days: a task due today is not late yet, whatever its hour.
    const bool overdue = *f.dueDay < today && f.notDone;
    SetRowFontColor(grid, overdue ? kOverdueText : 0, false);
  }
  grid->setTextMatrix(row, 14, f.doneShown);
  if (f.lineBreaks) grid->shortenCellText(row, 9, [](auto* text, int n) { return putOnOneLineInPlace(text, n); });
  if (f.colour != 0) {
    grid->setCol(1);
    grid->setCellBackColor(f.colour);
  }
}

}  // namespace

void FormatTaskRow(vb::FlexGrid* grid, int row, vb::Date today) {
  applyTaskRow(grid, row, dayOf(today), factsOfCells(grid, row));
}

RowObserver TaskRowFormatter(vb::FlexGrid* grid, vb::Date today) {
  return [grid, today = dayOf(today)](int row, dao::Recordset& rs) {
    const std::optional<TaskRowFacts> f = factsOfRecord(rs);
    applyTaskRow(grid, row, today, f ? *f : factsOfCells(grid, row));
  };
}
