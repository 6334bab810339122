/*
 * Keeps the table of editing periods: adds, saves, deletes and recounts months. Each write runs
 * inside InOneTransaction, where the stored row is read again through openPeriod and compared or
 * counted before anything changes. Range errors and missing rows are thrown, while a repeated
 * month or one with works comes back as a refusal for the window to show. The work counts come
 * from clsPeriod, and the journal row is written last, within the same transaction as the change
 * it tells of.
 */
#include "staff/PeriodOperations.h"

#include "JetErrors.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/clsPeriod.h"

namespace staff {

namespace {

Refusal exclaims(const QString& text) { return {text, vb::vbExclamation, vb::appTitle()}; }

// The month is not padded: 3 and 2026 give "3.2026". Messages and journal entries share this form.
QString monthText(std::int16_t month, std::int16_t year) {
  return QString::number(month) + u'.' + QString::number(year);
}

void requireMonth(std::int16_t month, std::int16_t year) {
  if (month < 1 || month > 12 || year < 2000 || year > 2050)
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Период %1: месяц от 1 до 12, год от 2000 до 2050").arg(monthText(month, year)));
}

// The month's row, read inside the operation: one that another workstation deleted
// meanwhile is missing, error 5.
dao::Recordset openPeriod(std::int32_t id) {
  // The ID is the key, so at most one row comes back and callers read it without moving. It is a
  // dynaset because DeletePeriod deletes through it.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Periods.* FROM Periods WHERE Periods.ID = ?"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges, {id});
  if (rs.Eof()) throw vb::Error(vb::err::InvalidProcedureCall, QStringLiteral("Период № %1 не найден").arg(id));
  return rs;
}

}  // namespace

QString RepeatedPeriod() { return QStringLiteral("Период уже существует!"); }
QString PeriodWithWorks() { return QStringLiteral("Запрещено удалять период в котором были произведены работы!"); }

QString PeriodsListSql() {
  return QStringLiteral("SELECT Periods.Id, Periods.Year, Periods.Month, Periods.Closed, Periods.Closed, Periods.Works") +
         QStringLiteral(" From Periods ORDER BY Periods.Year DESC , Periods.Month DESC");
}

// With except left at 0 a new month is compared with the rows of all real ids; a row being
// re-dated passes its own id so that it does not clash with itself.
bool PeriodExists(std::int16_t month, std::int16_t year, std::int32_t except) {
  return CountOf(QStringLiteral("SELECT Count(Periods.ID) FROM Periods WHERE Periods.Month = ? AND Periods.Year = ? "
                                "AND Periods.ID <> ?"),
                 {month, year, except}) > 0;
}

Result<AddedPeriod> AddPeriod(std::int16_t month, std::int16_t year) {
  // Checked before the transaction opens, so a month such as 13.2026 raises without touching the
  // table.
  requireMonth(month, year);
  Result<AddedPeriod> result;
  result = InOneTransaction([&] {
    if (PeriodExists(month, year)) return refuse(exclaims(RepeatedPeriod()));
    // The row has to exist before the works are counted: TotalWorks stores its count in the
    // month's row, and a month without one counts 0.
    result.value.id = AddRecord(QStringLiteral("Periods"), {{"Year", year}, {"Month", month}, {"Closed", false}});
    clsPeriod period;
    period.Init(month, year);
    result.value.works = period.TotalWorks();
    AppendJournalRow(result.value.id, 0, QStringLiteral("Добавление периода ") + monthText(month, year));
    return true;
  });
  return result;
}

Outcome SavePeriods(const std::vector<PeriodRow>& rows) {
  // A month kept as it was loaded may be one the window's lists do not offer.
  for (const PeriodRow& r : rows)
    if (r.month != r.loadedMonth || r.year != r.loadedYear) requireMonth(r.month, r.year);
  return InOneTransaction([&] {
    for (const PeriodRow& r : rows) {
      // A row without an id has still been through the range check above if its month differs from
      // the loaded one.
      if (r.id == 0) continue;
      dao::Recordset rs = openPeriod(r.id);
      // Narrowed to the type of PeriodRow's fields, so that stored and loaded values compare like
      // with like.
      const auto year = static_cast<std::int16_t>(longOf(rs("Year").Value()));
      const auto month = static_cast<std::int16_t>(longOf(rs("Month").Value()));
      const bool closed = longOf(rs("Closed").Value()) != 0;
      // What another workstation changed since the list was loaded is not overwritten.
      if (year != r.loadedYear || month != r.loadedMonth || closed != r.loadedClosed)
        dao::err::raise(dao::err::WriteConflict);
      // The stored values equal the loaded ones by now, so this compares the row before the edit
      // with the row after it.
      const bool redated = year != r.year || month != r.month;
      if (redated && longOf(rs("Works").Value()) > 0)
        throw vb::Error(vb::err::InvalidProcedureCall,
                        QStringLiteral("Период %1 с работами не меняет год и месяц").arg(monthText(month, year)));
      // An untouched row gets neither a write nor a journal entry.
      if (!redated && closed == r.closed) continue;
      // The lookup sees the rows already written in this loop but not those still to come. Moving
      // 3.2026 to 4.2026 is refused while another row holds 4.2026, even if that row is due to
      // move later in the list.
      if (redated && PeriodExists(r.month, r.year, r.id)) return refuse(exclaims(RepeatedPeriod()));
      // Closed before WriteChangedFields writes the same row by its own route.
      rs.Close();
      WriteChangedFields(QStringLiteral("Periods"), r.id,
                         {{QStringLiteral("Year"), r.loadedYear}, {QStringLiteral("Month"), r.loadedMonth},
                          {QStringLiteral("Closed"), r.loadedClosed}},
                         {{QStringLiteral("Year"), r.year}, {QStringLiteral("Month"), r.month},
                          {QStringLiteral("Closed"), r.closed}});
      // A row both re-dated and closed gets two entries: from 3.2026 to 4.2026 the first names
      // both months, the second the closing of 4.2026.
      if (redated)
        AppendJournalRow(r.id, 0, QStringLiteral("Изменение периода ") + monthText(month, year) + QStringLiteral(" на ") +
                                      monthText(r.month, r.year));
      if (closed != r.closed)
        AppendJournalRow(r.id, 0, (r.closed ? QStringLiteral("Закрытие периода ") : QStringLiteral("Открытие периода ")) +
                                      monthText(r.month, r.year));
    }
    return true;
  });
}

Outcome DeletePeriod(std::int32_t id) {
  return InOneTransaction([&] {
    dao::Recordset rs = openPeriod(id);
    // Year and month are taken before the deletion, since the journal text needs them afterwards.
    const auto year = static_cast<std::int16_t>(longOf(rs("Year").Value()));
    const auto month = static_cast<std::int16_t>(longOf(rs("Month").Value()));
    // The recorded count may be older than the month's last works.
    if (longOf(rs("Works").Value()) > 0 || clsPeriod::CountWorks(month, year) > 0)
      return refuse(exclaims(PeriodWithWorks()));
    rs.Delete();
    AppendJournalRow(id, 0, QStringLiteral("Удаление периода ") + monthText(month, year));
    return true;
  });
}

Result<std::vector<std::int32_t>> RecountPeriods(const std::vector<Month>& months) {
  // All the months are checked first, so one bad month stops the recount before the first count.
  for (const Month& m : months) requireMonth(m.month, m.year);
  Result<std::vector<std::int32_t>> result;
  result = InOneTransaction([&] {
    // Starting from empty keeps the counts one for one with the months, however often the body
    // runs.
    result.value.clear();
    std::vector<std::int32_t> stored;
    for (const Month& m : months) {
      clsPeriod period;
      period.Init(m.month, m.year);
      result.value.push_back(period.TotalWorks());
      // Only months that have a row are gathered here; the others still give a count, so the
      // positions in the result hold.
      if (period.Exist()) stored.push_back(period.Id());
    }
    // The single form needs one month asked for and one found. Two months of which one has a row
    // give the plural form with the number 1, and no row found at all writes no entry.
    if (stored.size() == 1 && months.size() == 1)
      AppendJournalRow(stored.front(), 0, QStringLiteral("Пересчет количества работ за период ") +
                                              monthText(months.front().month, months.front().year));
    else if (!stored.empty())
      AppendJournalRow(0, 0, QStringLiteral("Пересчет количества работ за периоды: ") + QString::number(stored.size()));
    return true;
  });
  return result;
}

}  // namespace staff
