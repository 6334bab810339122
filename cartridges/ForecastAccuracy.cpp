#include "cartridges/ForecastAccuracy.h"

#include <map>
#include <utility>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/Splash.h"
#include "foundation/clsExcel.h"

namespace {

constexpr xl::Color kFill = 10053222;  // &H996666
constexpr xl::Color kWhite = 0xFFFFFF;
// A forecast came true when the cartridge came in at most this many days from it.
constexpr long long kHitDays = 30;

struct DayCount {
  std::int32_t total = 0;
  std::int32_t hits = 0;
};

// The works forecast for each day of the period, read at once and counted per day.
std::map<long long, DayCount> forecastDays(const ForecastAccuracyRequest& r) {
  QString sql = QStringLiteral(
      "SELECT CDate(CartCardsTable.DatePlan) AS DD, CartCardsTable.FirstDate, CartCardsTable.Id FROM CartCards INNER "
      "JOIN CartCardsTable ON CartCards.Id = CartCardsTable.Id_main WHERE (((IsDate(CartCardsTable.DatePlan))=True) AND "
      "((CDate(CartCardsTable.DatePlan)) Between ? And ?))");
  dao::Params params{vb::Variant(r.from.dateOnly()), vb::Variant(r.to.dateOnly())};
  if (r.client != 0) {
    sql += QStringLiteral(" AND CartCards.Client = ?");
    params.emplace_back(r.client);
  }
  std::map<long long, DayCount> days;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant planned = rs(0).Value();
    if (!planned.isDate()) continue;
    // Only whole days are forecast; a forecast text with a time counts on its day only
    // when it is that day's midnight, as the day's own query would find it.
    const vb::Date day = planned.toDate();
    if (day != day.dateOnly()) continue;
    DayCount& c = days[static_cast<long long>(day.serial())];
    ++c.total;
    const vb::Variant received = rs(1).Value();
    if (received.isDate()) {
      const long long gap = static_cast<long long>(received.toDate().dateOnly().serial()) - static_cast<long long>(day.serial());
      if (gap >= -kHitDays && gap <= kHitDays) ++c.hits;
    }
  }
  return days;
}

}  // namespace

QString PrognozToExcel(const ForecastAccuracyRequest& r) {
  QString path;
  try {
    SplashJob splash(QStringLiteral("Вывод в Excel"), QStringLiteral("Открытие Excel"));
    clsExcel book;
    SplashInfor(QStringLiteral("Формирование файла"));
    xl::Worksheet& sheet = book.sheet();
    // The "c" of the period is the Latin letter, as the report has always printed it.
    const QString period = QStringLiteral(" c ") + r.from.dateOnly().toDisplayText() + QStringLiteral(" по ") +
                           r.to.dateOnly().toDisplayText();
    const QString title = r.client != 0
                              ? QStringLiteral("Прогноз работ по клиенту ") + r.clientName + period
                              : QStringLiteral("Прогноз работ ") + period;
    sheet.range(2, 1, 4, 5).merge().setHorizontalAlignment(xl::HAlign::Center).setWrapText().setBold();
    sheet.setValue(2, 1, title);
    const char* headers[] = {"№", "Дата", "Всего", "Месяц", "%"};
    for (int c = 0; c < 5; ++c) {
      sheet.setValue(6, c + 1, QString::fromUtf8(headers[c]));
      ExcelHeaderStyle(sheet.cell(6, c + 1));
    }

    const std::map<long long, DayCount> days = forecastDays(r);
    int row = 6, number = 0;
    double sum = 0;
    for (vb::Date day = r.from.dateOnly(); day <= r.to.dateOnly(); day = day.addDays(1)) {
      // The centre works on weekdays: nothing is forecast for a weekend.
      if (day.weekday() == 1 || day.weekday() == 7) continue;
      SplashInfor(QStringLiteral("Анализ точноcти прогноза за ") + day.toDisplayText());
      const auto it = days.find(static_cast<long long>(day.serial()));
      if (it == days.end() || it->second.total == 0) continue;
      const DayCount& c = it->second;
      const double percent = rounding::halfUpFixed(vb::Currency::fromDouble(c.hits * 100.0 / c.total), 0);
      ++row;
      ++number;
      sheet.setValue(row, 1, vb::Variant(number));
      sheet.setValue(row, 2, vb::Variant(day));
      sheet.setValue(row, 3, vb::Variant(c.total));
      sheet.setValue(row, 4, vb::Variant(c.hits));
      sheet.setValue(row, 5, vb::Variant(percent));
      sum += percent;
    }
    ++row;
    sheet.range(row, 1, row, 4).merge().setInteriorColor(kFill).setFontColor(kWhite);
    sheet.setValue(row, 1, QStringLiteral("Средняя точность :"));
    sheet.cell(row, 5).setInteriorColor(kFill).setFontColor(kWhite);
    sheet.setValue(row, 5, vb::Variant(number == 0 ? 0.0 : rounding::halfEven(sum / number, 1)));
    // The columns are fitted over the rows written when the book is handed over.
    book.setRow(row);
    book.setCol_Max(4);
    book.Visible();
    path = book.savedPath();
  } catch (const vb::Error& e) {
    vb::showError(e, vb::appTitle());
  }
  return path;
}
