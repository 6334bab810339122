#include "foundation/clsPeriod.h"

#include "Clock.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"

void clsPeriod::openMonth(std::int16_t month, std::int16_t year) {
  sql_ = QStringLiteral("SELECT Periods.* From Periods ") + QStringLiteral(" WHERE (((Periods.Month)= ") +
         QString::number(month) + QStringLiteral(") AND ((Periods.Year)=") + QString::number(year) +
         QStringLiteral("))");
  rs_ = MainDb.OpenRecordset(sql_, dao::dbOpenDynaset, dao::dbSeeChanges);
  exist_ = !rs_.Eof();
  if (exist_) id_ = rs_("ID").Value().toLong();
}

void clsPeriod::Init(std::int16_t month, std::int16_t year) { openMonth(month, year); }

bool clsPeriod::SetPeriod(std::int16_t month, std::int16_t year) {
  openMonth(month, year);
  if (exist_) return true;
  // A month comes into being on demand only while it is current or has just passed, and
  // never across the turn of the year: anything older was closed off by the
  // administrator's silence, anything later is not yet open for documents.
  const vb::Date today = vb::Today();
  const int thisYear = today.toQDate().year();
  const int thisMonth = today.toQDate().month();
  if (year != thisYear || (month != thisMonth && month + 1 != thisMonth)) return false;
  rs_.AddNew();
  rs_("Month") = month;
  rs_("Year") = year;
  rs_("Closed") = false;
  rs_.Update();
  rs_.SetBookmark(rs_.LastModified());
  id_ = rs_("ID").Value().toLong();
  rs_.MoveFirst();
  exist_ = true;
  return true;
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

std::int32_t clsPeriod::TotalWorks() {
  if (!exist_) return 0;
  const vb::Variant month = rs_("Month").Value();
  const vb::Variant year = rs_("Year").Value();
  sql_ = QStringLiteral("SELECT Count(CartCardsTable.Id) AS [Count]") +
         QStringLiteral(" From CartCardsTable WHERE (((Month([FirstDate]))= ") + month.toString() +
         QStringLiteral(") AND ((Year([FirstDate]))=") + year.toString() + QStringLiteral("))") +
         QStringLiteral(" AND CartCardsTable.Spec >0");
  rsCount_ = MainDb.OpenRecordset(sql_, dao::dbOpenSnapshot);
  const vb::Variant count = rsCount_.Eof() ? vb::Variant(0) : rsCount_(0).Value();
  const std::int32_t works = count.isNull() ? 0 : count.toLong();
  EditAsStored(rs_);
  rs_("Works") = works;
  rs_.Update();
  return works;
}
