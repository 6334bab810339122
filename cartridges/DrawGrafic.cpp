#include "cartridges/DrawGrafic.h"

#include <optional>
#include <vector>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/clsPeriod.h"

namespace {

// The buckets being gathered: counters of the open month and the arrays.
struct Buckets {
  std::int32_t c[3] = {0, 0, 0};

  void count(std::int32_t classId) {
    if (classId >= 1 && classId <= 3) ++c[classId - 1];
  }
  void reset() { c[0] = c[1] = c[2] = 0; }
  std::int32_t total() const { return c[0] + c[1] + c[2]; }
  // A slot for a month (or the forecast) opened at that moment, empty.
  static void open(vb::Date at) {
    ChartMonths.push_back(at);
    ChartQty.push_back(0);
    ChartQtyR.push_back(0);
    ChartQtyE.push_back(0);
  }
  // Stores the counters in the last slot and adds them to the statistics with its month.
  void close() {
    const std::size_t i = ChartMonths.size() - 1;
    ChartQty[i] = c[0];
    ChartQtyR[i] = c[1];
    ChartQtyE[i] = c[2];
    for (std::int16_t x = 0; x < 3; ++x) WorkIntervalAdd(x, c[x], ChartMonths[i]);
  }
};

dao::Recordset issuedWorks(vb::Date from, vb::Date to) {
  if (CurrentCartCard != 0)
    return MainDb.OpenRecordset(WorksChartSql(false), dao::dbOpenSnapshot, 0, {vb::Variant(CurrentCartCard)});
  // The period's last day counts whole, as in the journals: works issued later that day
  // are its works too.
  return MainDb.OpenRecordset(WorksChartSql(true), dao::dbOpenSnapshot, 0,
                              {vb::Variant(from.dateOnly()), vb::Variant(to.dateOnly().addDays(1))});
}

// The issue moment of the period's first or last work (an aggregate along the index of
// issue dates), or none.
std::optional<vb::Date> periodEnd(const char* aggregate, vb::Date from, vb::Date until) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT %1(CartCardsTable.LastDate) FROM CartCardsTable WHERE CartCardsTable.LastDate >= ? AND "
                     "CartCardsTable.LastDate < ?")
          .arg(QLatin1String(aggregate)),
      dao::dbOpenSnapshot, 0, {vb::Variant(from), vb::Variant(until)});
  if (rs.Eof()) return std::nullopt;
  const vb::Variant v = rs(0).Value();
  if (!v.isDate()) return std::nullopt;
  return v.toDate();
}

// A period's chart reads hundreds of thousands of works: they are counted in the
// database a month at a time, each month's statement walking the issue dates' index, and
// only a row a month comes back. The months are those of the period's first to last
// work; a month without works opens no bucket, as when the works are read one by one.
bool countPeriodByMonth(vb::Date from, vb::Date to, Buckets& b) {
  const vb::Date start = from.dateOnly(), until = to.dateOnly().addDays(1);
  const std::optional<vb::Date> first = periodEnd("Min", start, until);
  const std::optional<vb::Date> last = first ? periodEnd("Max", start, until) : std::nullopt;
  if (!first || !last) return false;
  bool any = false;
  for (vb::Date month = vb::Date::fromParts(first->year(), first->month(), 1); !(*last < month);
       month = month.addMonths(1)) {
    const vb::Date next = month.addMonths(1);
    dao::Recordset rs = MainDb.OpenRecordset(
        WorksChartMonthSql(), dao::dbOpenSnapshot, 0,
        {vb::Variant(month < start ? start : month), vb::Variant(until < next ? until : next)});
    if (rs.Eof()) continue;
    const vb::Variant opened = rs(0).Value();
    if (!opened.isDate() || rs(1).Value().toLong() < 1) continue;
    if (any) b.close();
    Buckets::open(opened.toDate());
    for (int c = 0; c < 3; ++c) {
      const vb::Variant n = rs(2 + c).Value();
      b.c[c] = n.isNull() || n.isEmpty() ? 0 : n.toLong();
    }
    any = true;
  }
  return any;
}

// One issued work as the buckets take it. A period's chart reads hundreds of thousands of
// works: each is read as stored, its month told from the digits of its stored date, and
// the moment itself worked out only where a month opens.
class IssuedWork {
 public:
  // False for a work not issued (its moment no date).
  bool read(dao::Recordset& rs) {
    at_ = rs.storedValue(1);
    known_ = false;
    if (at_.kind == dao::StoredValue::Date) {
      // "YYYY-MM-…"
      const char* t = at_.text;
      year_ = (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
      month_ = (t[5] - '0') * 10 + (t[6] - '0');
    } else {
      const vb::Variant issued = rs(1).Value();
      if (!issued.isDate()) return false;
      moment_ = issued.toDate();
      known_ = true;
      year_ = moment_.year();
      month_ = moment_.month();
    }
    const dao::StoredValue cls = rs.storedValue(2);
    if (cls.kind == dao::StoredValue::Whole) {
      classId_ = static_cast<std::int32_t>(cls.whole);
    } else {
      const vb::Variant v = rs(2).Value();
      classId_ = v.isNull() || v.isEmpty() ? 0 : v.toLong();
    }
    return true;
  }
  // While its row is the recordset's current one.
  vb::Date moment() {
    if (!known_) {
      moment_ = at_.date();
      known_ = true;
    }
    return moment_;
  }
  bool sameMonthAs(const IssuedWork& other) const { return year_ == other.year_ && month_ == other.month_; }
  std::int32_t classId() const { return classId_; }

 private:
  dao::StoredValue at_;
  bool known_ = false;
  vb::Date moment_;
  int year_ = 0, month_ = 0;
  std::int32_t classId_ = 0;
};

}  // namespace

QString WorksChartSql(bool forPeriod) {
  return QStringLiteral(
             "SELECT CartCardsTable.Id, CartCardsTable.LastDate, TovarsSpecType.ClassId as Id_type FROM TovarsSpecType "
             "INNER JOIN (TovarsSpec INNER JOIN CartCardsTable ON TovarsSpec.Id = CartCardsTable.Spec) ON "
             "TovarsSpecType.Id = TovarsSpec.Id_type WHERE ") +
         (forPeriod ? QStringLiteral("CartCardsTable.LastDate >= ? AND CartCardsTable.LastDate < ?")
                    : QStringLiteral("CartCardsTable.Id_main = ?")) +
         QStringLiteral(" ORDER BY CartCardsTable.LastDate");
}

QString WorksChartMonthSql() {
  return QStringLiteral(
      "SELECT Min(CartCardsTable.LastDate) AS Opened, Count(*) AS Works, Sum(IIf(TovarsSpecType.ClassId = 1, 1, 0)) AS "
      "Refills, Sum(IIf(TovarsSpecType.ClassId = 2, 1, 0)) AS Recyclings, Sum(IIf(TovarsSpecType.ClassId = 3, 1, 0)) AS "
      "Production FROM TovarsSpecType INNER JOIN (TovarsSpec INNER JOIN CartCardsTable ON TovarsSpec.Id = "
      "CartCardsTable.Spec) ON TovarsSpecType.Id = TovarsSpec.Id_type WHERE CartCardsTable.LastDate >= ? AND "
      "CartCardsTable.LastDate < ?");
}

void WorkIntervalAdd(std::int16_t classIndex, std::int32_t count, vb::Date month) {
  WorkClassStats& s = WorkStats.at(classIndex);
  if (count < s.MinQty) {
    s.MinQty = count;
    s.MinMonth = month;
  }
  if (count > s.MaxQty) {
    s.MaxQty = count;
    s.MaxMonth = month;
    if (s.MinQty == 0) {
      s.MinQty = count;
      s.MinMonth = month;
    }
  }
  s.SumQty += count;
}

void DrawGrafic(WorksChart& chart, vb::Date from, vb::Date to, QString& forecastText, const QString& forecastLabel,
                std::int16_t forecastClass) {
  try {
    std::optional<vb::Date> forecast;
    if (auto d = vb::Date::parse(forecastText.trimmed())) forecast = *d;
    const auto forecastStillDate = [&] { return forecast && vb::Date::parse(forecastText.trimmed()).has_value(); };
    for (WorkClassStats& s : WorkStats) s.MinQty = s.MaxQty = s.AvgQty = s.SumQty = 0;
    ChartMonths.clear();
    ChartQty.clear();
    ChartQtyR.clear();
    ChartQtyE.clear();

    // The works issued, in the order of their issue, a month a bucket; those not issued
    // yet are left out. A card's few works are read one by one, its forecast put among
    // them; a period without a forecast is counted in the database.
    Buckets b;
    bool any = false;
    if (CurrentCartCard == 0 && forecastClass == 0) {
      any = countPeriodByMonth(from, to, b);
    } else {
      IssuedWork work, previous;
      dao::Recordset rs = issuedWorks(from, to);
      for (; !rs.Eof(); rs.MoveNext()) {
        // Read once, the rows go: a period's works are not held while they are counted.
        rs.releasePassedRecords();
        if (!work.read(rs)) continue;
        if (!any || !work.sameMonthAs(previous)) {
          if (any) b.close();
          Buckets::open(work.moment());
          b.reset();
        }
        // A forecast earlier than the month just opened takes that bucket itself, and
        // the month moves on to the next one.
        if (forecastClass != 0 && b.total() == 0 && forecastStillDate() && *forecast < work.moment()) {
          b.count(forecastClass);
          ChartMonths.back() = *forecast;
          b.close();
          forecastText.clear();
          b.reset();
          Buckets::open(work.moment());
        }
        any = true;
        previous = work;
        b.count(work.classId());
      }
      rs.Close();
    }
    if (!any) {
      chart.Init();
      return;
    }
    b.close();

    // The extra slot after the months: the forecast when it falls in another month than
    // the last one's (the year aside), else zeros.
    if (forecastClass != 0 && forecastStillDate() && forecast->month() != ChartMonths.back().month()) {
      Buckets::open(*forecast);
      Buckets extra;
      extra.count(forecastClass);
      extra.close();
    } else {
      Buckets::open(vb::Date());
    }
    const std::size_t buckets = ChartMonths.size();
    for (WorkClassStats& s : WorkStats)
      s.AvgQty = static_cast<std::int32_t>(rounding::halfEven(static_cast<double>(s.SumQty) / static_cast<double>(buckets), 0));

    chart.Init();
    if (forecastClass == 0)
      chart.DrawHistory(ChartMonths, ChartQty, ChartQtyR, ChartQtyE, 7, false, vb::Date(), QString());
    else
      chart.DrawHistory(ChartMonths, ChartQty, ChartQtyR, ChartQtyE, 7, true, forecast.value_or(vb::Date()),
                        forecastLabel);
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description() +
                   QStringLiteral("\r\nВызовите системного администратора"),
               vb::vbCritical, QStringLiteral("DrawGrafic"));
  }
}

void RecountPeriodWorks() {
  for (std::int16_t year = 1999; year <= 2004; ++year)
    for (std::int16_t month = 1; month <= 12; ++month) {
      clsPeriod period;
      period.Init(month, year);
      if (!period.Exist()) period.SetPeriod(month, year);
      period.TotalWorks();
    }
}
