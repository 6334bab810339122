// The forecast of a card's next work, from the gaps between its receptions.
#include <algorithm>
#include <optional>
#include <vector>

#include "Clock.h"
#include "VbError.h"
#include "cartridges/NextWorkForecast.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"

namespace {

// Whole days as the forecast rounds them: ties to the even day.
double R(double x) { return rounding::halfEven(x, 0); }

std::int16_t wholeDays(double x) {
  const double r = R(x);
  if (r < -32768 || r > 32767) vb::raise(vb::err::Overflow);
  return static_cast<std::int16_t>(r);
}

// Calendar-day boundaries from a to b.
long long dayDiff(vb::Date a, vb::Date b) {
  return static_cast<long long>(b.dateOnly().serial()) - static_cast<long long>(a.dateOnly().serial());
}

bool within(double gap, double around) { return gap > R(around - around / 3) && gap < R(around + around / 3); }

// The forecast date after the last reception T from three receptions or more: the two
// last gaps when they are alike, else an earlier gap like the last (the earliest such
// decides), else the mean of the gaps without the largest.
vb::Date fromGaps(const std::vector<ForecastReception>& list, vb::Date last) {
  std::vector<double> g;
  for (std::size_t i = 1; i < list.size(); ++i) g.push_back(static_cast<double>(dayDiff(list[i - 1].at, list[i].at)));
  const std::size_t m = g.size();
  const double L = g[m - 1], P = g[m - 2];
  if (within(L, P) || within(P, L)) return last.addDays(wholeDays((P + L) / 2));
  std::optional<vb::Date> found;
  for (std::size_t i = m - 2; i-- > 0;)
    if (within(g[i], L)) found = last.addDays(wholeDays((g[i] + L) / 2));
  if (found) return *found;
  const double largest = *std::max_element(g.begin(), g.end());
  double rest = 0;
  for (double x : g)
    if (x != largest) rest += x;
  return last.addDays(wholeDays(rest / static_cast<double>(m - 1)));
}

}  // namespace

NextWorkForecast ForecastFromReceptions(const std::vector<ForecastReception>& list, bool withKind,
                                        const std::function<QString()>& modelCycles,
                                        const std::function<std::int32_t()>& usualStep) {
  NextWorkForecast next;
  std::optional<vb::Date> date;
  const std::size_t n = list.size();
  if (n == 1) {
    const std::int16_t step = wholeDays(usualStep());
    if (step != 0) date = list.back().at.addDays(step);
  } else if (n >= 2) {
    const vb::Date last = list.back().at;
    if (withKind) {
      const QString cyclesText = modelCycles().trimmed();
      const std::int32_t cycles = cyclesText.isEmpty() ? 2 : vb::Variant(cyclesText).toLong();
      next.kind = 0;
      if (static_cast<std::int64_t>(n) >= cycles) {
        const auto recycled = [](const ForecastReception& r) { return r.type == 2 || r.type == 3; };
        if (recycled(list.back())) {
          next.kind = 1;
        } else {
          std::int64_t k = 0;
          for (auto it = list.rbegin(); it != list.rend() && !recycled(*it); ++it) ++k;
          next.kind = k + 1 < cycles ? 1 : 2;
        }
      }
    }
    if (n == 2) {
      const std::int16_t step = wholeDays(static_cast<double>(dayDiff(list.front().at, last)));
      const vb::Date after = last.addDays(step);
      // A first reception dated after the last gives a step backwards: no forecast.
      if (dayDiff(last, after) > 2 * static_cast<long long>(step))
        return {QStringLiteral("No"), next.kind};
      date = after;
    } else {
      date = fromGaps(list, last);
    }
  }
  if (date) {
    // The centre takes nothing in at the weekend: Monday instead.
    if (date->weekday() == 1) date = date->addDays(1);
    if (date->weekday() == 7) date = date->addDays(2);
    next.text = date->dateOnly().toDisplayText();
  }
  return next;
}

QString clsCart::ReceptionListSql(bool boundDate) {
  // With a bound date only works done by a спецификация count, each with its type.
  if (boundDate)
    return QStringLiteral("SELECT TovarsSpec.Id_type, CartCardsTable.FirstDate FROM CartCardsTable INNER JOIN TovarsSpec ON "
                          "CartCardsTable.Spec = TovarsSpec.Id WHERE CartCardsTable.Id_main = ? AND "
                          "CartCardsTable.FirstDate <= ? ORDER BY CartCardsTable.FirstDate");
  return QStringLiteral("SELECT '1' as Id_type, CartCardsTable.FirstDate From CartCardsTable Where "
                        "(((CartCardsTable.ID_main) = ?)) GROUP BY CartCardsTable.FirstDate ORDER BY CartCardsTable.FirstDate");
}

QString clsCart::PrognozNextWork(bool writeToCard, const QString& boundDate) {
  if (init_ == 0) return QString();
  QString forecast;
  try {
    return prognozNextWork(writeToCard, boundDate, forecast);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("Прогнозирование работы картриджа ") + BarCode());
  }
  return forecast;
}

QString clsCart::prognozNextWork(bool writeToCard, const QString& boundDate, QString& forecast) {
  std::vector<ForecastReception> list;
  const std::optional<vb::Date> bound = vb::Date::parse(boundDate.trimmed());
  dao::Params params{vb::Variant(init_)};
  if (bound) params.emplace_back(bound->dateOnly());
  dao::Recordset rs = MainDb.OpenRecordset(ReceptionListSql(bound.has_value()), dao::dbOpenSnapshot, 0, params);
  const vb::Date today = vb::Today();
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant type = rs(0).Value();
    const vb::Variant at = rs(1).Value();
    list.push_back({at.isNull() || at.isEmpty() ? today : at.toDate(), type.isNull() ? 0 : type.toLong()});
  }
  const NextWorkForecast next = ForecastFromReceptions(
      list, writeToCard, [&] { return ModelCycles(); },
      [&] {
        const vb::Variant client = cardField("Client");
        clsClient owner;
        return owner.PrognozNextWorkStepModel(ModelCode(), client.isNull() || client.isEmpty() ? 0 : client.toLong());
      });
  forecast = next.text;
  if (writeToCard) {
    MainDb.Execute(QStringLiteral("UPDATE CartCards SET CartCards.DatePlan = ?, CartCards.NextWorkType = ? WHERE CartCards.ID = ?"),
                   dao::dbFailOnError,
                   {vb::Variant(forecast.isEmpty() ? QStringLiteral(" ") : forecast), vb::Variant(next.kind), vb::Variant(init_)});
    // New works copy the card's forecast from the held row.
    setInit(init_);
  }
  return forecast;
}
