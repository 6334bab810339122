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

bool sameMonth(vb::Date a, vb::Date b) { return a.month() == b.month() && a.year() == b.year(); }

// The buckets being gathered: counters of the open month and the arrays.
struct Buckets {
  std::int32_t c[3] = {0, 0, 0};

  void count(std::int32_t classId) {
    if (classId >= 1 && classId <= 3) ++c[classId - 1];
  }
  void reset() { c[0] = c[1] = c[2] = 0; }
  std::int32_t total() const { return c[0] + c[1] + c[2]; }
  // Stores the counters at slot i and adds them to the statistics with that month.
  void close(std::size_t i, vb::Date month) {
    ChartQty[i] = c[0];
    ChartQtyR[i] = c[1];
    ChartQtyE[i] = c[2];
    for (std::int16_t x = 0; x < 3; ++x) WorkIntervalAdd(x, c[x], month);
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

    // The works issued, in the order of their issue; those not issued yet are left out.
    struct Issued {
      vb::Date at;
      std::int32_t classId;
    };
    std::vector<Issued> works;
    std::size_t read = 0;
    for (dao::Recordset rs = issuedWorks(from, to); !rs.Eof(); rs.MoveNext(), ++read) {
      const vb::Variant issued = rs(1).Value();
      if (!issued.isDate()) continue;
      const vb::Variant cls = rs(2).Value();
      works.push_back({issued.toDate(), cls.isNull() || cls.isEmpty() ? 0 : cls.toLong()});
    }
    std::size_t i = 0;
    if (read > 0) {
      const std::size_t size = read + (forecastClass != 0 ? 2 : 1);
      ChartMonths.assign(size, vb::Date());
      ChartQty.assign(size, 0);
      ChartQtyR.assign(size, 0);
      ChartQtyE.assign(size, 0);
      Buckets b;
      std::optional<vb::Date> previous;
      for (const Issued& w : works) {
        const vb::Date at = w.at;
        if (!previous || !sameMonth(at, *previous)) {
          ChartMonths[i] = at;
          if (i > 0) b.close(i - 1, ChartMonths[i - 1]);
          b.reset();
          ++i;
        }
        // A forecast earlier than the month just opened takes that bucket itself, and
        // the month moves on to the next one.
        if (forecastClass != 0 && forecastStillDate() && b.total() == 0 && *forecast < at) {
          b.count(forecastClass);
          ChartMonths[i - 1] = *forecast;
          b.close(i - 1, *forecast);
          forecastText.clear();
          b.reset();
          ChartMonths[i] = at;
          ++i;
        }
        previous = at;
        b.count(w.classId);
      }
      if (i > 0) b.close(i - 1, ChartMonths[i - 1]);
    }
    if (i == 0) {
      chart.Init();
      return;
    }

    // The extra slot after the months: the forecast when it falls in another month than
    // the last one's (the year aside), else zeros.
    const std::size_t k = i;
    if (forecastClass != 0 && forecastStillDate() && forecast->month() != ChartMonths[k - 1].month()) {
      Buckets b;
      b.count(forecastClass);
      ChartMonths[k] = *forecast;
      b.close(k, *forecast);
    } else {
      ChartMonths[k] = vb::Date();
      ChartQty[k] = ChartQtyR[k] = ChartQtyE[k] = 0;
    }
    ChartMonths.resize(k + 1);
    ChartQty.resize(k + 1);
    ChartQtyR.resize(k + 1);
    ChartQtyE.resize(k + 1);
    for (WorkClassStats& s : WorkStats)
      s.AvgQty = static_cast<std::int32_t>(rounding::halfEven(static_cast<double>(s.SumQty) / static_cast<double>(k + 1), 0));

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
