#include "foundation/clsPeriod.h"

#include "Clock.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"

void clsPeriod::openMonth(std::int16_t month, std::int16_t year) {
  sql_ = QStringLiteral("SELECT Periods.* From Periods ") +
         QStringLiteral(" WHERE (((Periods.Month)= ?) AND ((Periods.Year)=?))");
  rs_ = MainDb.OpenRecordset(sql_, dao::dbOpenDynaset, dao::dbSeeChanges, {month, year});
  exist_ = !rs_.Eof();
  if (exist_) id_ = rs_("ID").Value().toLong();
}

void clsPeriod::Init(std::int16_t month, std::int16_t year) { openMonth(month, year); }

bool clsPeriod::MayComeIntoBeing(std::int16_t month, std::int16_t year) {
  // A month comes into being on demand only while it is current or has just passed, and
  // never across the turn of the year: anything older was closed off by the
  // administrator's silence, anything later is not yet open for documents.
  const QDate today = vb::Today().toQDate();
  return year == today.year() && (month == today.month() || month + 1 == today.month());
}

bool clsPeriod::SetPeriod(std::int16_t month, std::int16_t year) {
  openMonth(month, year);
  if (exist_) return true;
  if (!MayComeIntoBeing(month, year)) return false;
  // Looked up again and made in one transaction: two workstations that date a document
  // in a new month at the same moment make one row for it, not two.
  InOneTransactionTold([&] {
    openMonth(month, year);
    if (exist_) return true;
    rs_.AddNew();
    rs_("Month") = month;
    rs_("Year") = year;
    rs_("Closed") = false;
    rs_.Update();
    rs_.SetBookmark(rs_.LastModified());
    id_ = rs_("ID").Value().toLong();
    return true;
  });
  openMonth(month, year);
  return exist_;
}

bool clsPeriod::ClosePeriod() { return rs_("Closed").Value().toBool(); }

void clsPeriod::setClosePeriod(bool closed) {
  if (!exist_) return;
  EditAsStored(rs_);
  rs_("Closed") = closed;
  rs_.Update();
}

void clsPeriod::DeletePer() {
  rs_.Delete();
  exist_ = false;
}

bool clsPeriod::Exist() const { return exist_; }

std::int32_t clsPeriod::CountWorks(std::int16_t month, std::int16_t year) {
  // From the month's first midnight to the next month's: the index on FirstDate finds
  // the month's works without reading the other months.
  const vb::Date first = vb::Date::fromParts(year, month, 1);
  return CountOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS [Count] From CartCardsTable ") +
                     QStringLiteral("WHERE CartCardsTable.FirstDate >= ? AND CartCardsTable.FirstDate < ?") +
                     QStringLiteral(" AND CartCardsTable.Spec >0"),
                 {vb::Variant(first), vb::Variant(first.addMonths(1))});
}

std::int32_t clsPeriod::TotalWorks() {
  if (!exist_) return 0;
  const std::int32_t works = CountWorks(static_cast<std::int16_t>(longOf(rs_("Month").Value())),
                                        static_cast<std::int16_t>(longOf(rs_("Year").Value())));
  EditAsStored(rs_);
  rs_("Works") = works;
  rs_.Update();
  return works;
}
