/*
 * Decides from a date's month and year whether its documents may be edited. periodState sorts the
 * date into three states through clsPeriod; PeriodRefusal turns the state into a refusal,
 * TestPeriod into a yes or no with an optional message. DatesInOpenPeriods puts a record's old and
 * new dates through PeriodRefusal, while PeriodOpenAsStored queries Periods itself.
 */
#include "foundation/TestPeriod.h"

#include <QDate>

#include "Dialogs.h"
#include "Recordset.h"
#include "Variant.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/clsPeriod.h"

namespace {

enum class PeriodState { Open, Closed, Outside };

PeriodState periodState(vb::Date date) {
  const QDate d = date.toQDate();
  clsPeriod period;
  // ClosePeriod is asked only once SetPeriod has accepted the month. The day plays no part: 1 May
  // and 31 May give the same state.
  if (!period.SetPeriod(static_cast<std::int16_t>(d.month()), static_cast<std::int16_t>(d.year())))
    return PeriodState::Outside;
  return period.ClosePeriod() ? PeriodState::Closed : PeriodState::Open;
}

Refusal closedMessage(vb::Date date) {
  return {QStringLiteral("На ") + vb::Variant(date.dateOnly()).toString() +
              QStringLiteral(" период редактирования документов закрыт!"),
          vb::vbInformation, vb::appTitle()};
}

Refusal outsideMessage(vb::Date date) {
  return {QStringLiteral("Дата ") + vb::Variant(date.dateOnly()).toString() +
              QStringLiteral(" выходит за  допустимые пределы для редактирования!") + QStringLiteral("\r\n") +
              QStringLiteral("Разрешено редактировать дату в текущем месяце или в периоде, открытом "
                             "администратором для редактирования!"),
          vb::vbInformation, vb::appTitle()};
}

}  // namespace

Refusal PeriodRefusal(vb::Date date) {
  switch (periodState(date)) {
    case PeriodState::Open:
      return {};
    case PeriodState::Closed:
      return closedMessage(date);
    case PeriodState::Outside:
      break;
  }
  return outsideMessage(date);
}

bool PeriodOpenAsStored(vb::Date date) {
  const QDate d = date.toQDate();
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Periods.Closed FROM Periods WHERE Periods.Month = ? AND Periods.Year = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(d.month()), vb::Variant(d.year())});
  // A stored row decides by its Closed flag alone; MayComeIntoBeing is asked only for a month with
  // no row.
  if (!rs.Eof()) return !rs(0).Value().toBool();
  return clsPeriod::MayComeIntoBeing(static_cast<std::int16_t>(d.month()), static_cast<std::int16_t>(d.year()));
}

bool TestPeriod(vb::Date date, std::int16_t warn) {
  try {
    switch (periodState(date)) {
      case PeriodState::Open:
        return true;
      case PeriodState::Closed:
        if (warn == -1) closedMessage(date).show();
        return false;
      case PeriodState::Outside:
        // With warn 1 this message appears, while a closed month returns false silently.
        if (warn != 0) outsideMessage(date).show();
        return false;
    }
    return false;
  } catch (const vb::Error& e) {
    // A failed lookup counts as not editable and is shown whatever warn is, even 0.
    vb::showError(e, QStringLiteral("TestPeriod"));
    return false;
  }
}

bool DatesInOpenPeriods(std::optional<vb::Date> had, std::optional<vb::Date> gets) {
  if (had) {
    if (const Refusal r = PeriodRefusal(*had); r.refused()) return refuse(r);
  }
  // A record that keeps its day was asked about once.
  if (gets && !(had && had->dateOnly() == gets->dateOnly())) {
    // Reached only when the day differs: 5 May 10:00 to 5 May 14:00 skips this, 5 May to 6 May
    // asks again although the month is the same.
    if (const Refusal r = PeriodRefusal(*gets); r.refused()) return refuse(r);
  }
  return true;
}
