#include "exchange/CurrencyChange.h"

#include <cmath>
#include <set>
#include <vector>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbDate.h"
#include "VbError.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"
#include "foundation/Journal.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/Splash.h"
#include "foundation/clsExcelRead.h"
#include "warehouse/StockLedger.h"

namespace {

const QDate kFirstPeriodStart(1990, 1, 1);

// A rate no real currency change comes near: a typing error in the workbook.
constexpr double kRateBound = 1e6;

std::optional<QDate> readDate(const QString& text) {
  const std::optional<vb::Date> d = vb::Date::parse(text.trimmed());
  if (!d) return std::nullopt;
  return d->toQDate();
}

// Converts the batches received in the period at the rate: each price to the kopeck and
// its sum the quantity at that price, within the greatest sum (the batch that would pass
// it refuses the whole change). The receipts, issues and transfers they are in or gave to
// are listed for their sums.
void convertPeriod(const QDate& from, const QDate& until, double rate, std::set<std::int32_t>& receipts,
                   std::set<std::int32_t>& batches) {
  struct Line {
    std::int32_t id, receipt;
    double qty, price;
    QString name;
  };
  std::vector<Line> lines;
  {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHInput.Id, WHInput.Id_main, WHInput.QTY, WHInput.Price, Tovars.Name FROM (WHInputT INNER JOIN "
                       "WHInput ON WHInputT.Id = WHInput.Id_main) LEFT JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id WHERE "
                       "WHInputT.Date >= ? AND WHInputT.Date < ? ORDER BY WHInput.Id"),
        dao::dbOpenSnapshot, 0, {vb::Variant(vb::Date::fromQDate(from)), vb::Variant(vb::Date::fromQDate(until))});
    for (; !rs.Eof(); rs.MoveNext())
      lines.push_back({longOf(rs(0).Value()), longOf(rs(1).Value()), numberOf(rs(2).Value()), numberOf(rs(3).Value()),
                       textOf(rs(4).Value()).trimmed()});
  }
  for (const Line& l : lines) {
    const double price = rounding::halfEven(rate * l.price, 2);
    bounds::requireLineSum(l.qty, price, QStringLiteral("Партия «") + l.name + QStringLiteral("»"));
    MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.Price = ?, WHInput.Sum = ? WHERE WHInput.Id = ?"),
                   dao::dbFailOnError, {vb::Variant(price), vb::Variant(bounds::lineSum(l.qty, price)), vb::Variant(l.id)});
    receipts.insert(l.receipt);
    batches.insert(l.id);
  }
}

// The sums of what holds a converted batch follow its new price: each receipt's total of
// its batches, each issue's and transfer's of what it took.
void sumConverted(const std::set<std::int32_t>& receipts, const std::set<std::int32_t>& batches) {
  for (std::int32_t receipt : receipts) {
    const double total = bounds::requireTotalOfLines(
        QStringLiteral("SELECT Tovars.Name, WHInput.Sum, WHInput.Id FROM WHInput LEFT JOIN Tovars ON WHInput.Id_Tovar = "
                       "Tovars.Id WHERE WHInput.Id_main = ? ORDER BY WHInput.Id"),
        {vb::Variant(receipt)}, QStringLiteral("Партия"), QStringLiteral("сумма документа"));
    MainDb.Execute(QStringLiteral("UPDATE WHInputT SET WHInputT.Sum = ? WHERE WHInputT.Id = ?"), dao::dbFailOnError,
                   {vb::Variant(rounding::halfEven(total, 5)), vb::Variant(receipt)});
  }
  std::set<std::pair<bool, std::int32_t>> owners;  // (a transfer, its id)
  for (std::int32_t batch : batches) {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.Type, WHOutput.Id_main FROM WHOutput WHERE WHOutput.Id_Input = ? AND (WHOutput.Type = 1 "
                       "OR WHOutput.Type = 4)"),
        dao::dbOpenSnapshot, 0, {vb::Variant(batch)});
    for (; !rs.Eof(); rs.MoveNext())
      owners.insert({longOf(rs(0).Value()) == 4, longOf(rs(1).Value())});
  }
  for (const auto& [transfer, owner] : owners) warehouse::ledger::storeOwnerTotal(transfer ? 4 : 1, owner);
}

// Each card's goods total at the last rate stays within the greatest sum: the first card
// that would pass it refuses the change.
void requireCardsWithin(double rate) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCards.BarCode, CartCards.TotalSum FROM CartCards WHERE CartCards.TotalSum Is Not Null ORDER BY "
                     "CartCards.ID"),
      dao::dbOpenSnapshot);
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString refused = bounds::totalRefusal(numberOf(rs(1).Value()) * rate,
                                                 QStringLiteral("Картридж «") + textOf(rs(0).Value()).trimmed() + QStringLiteral("»"),
                                                 QStringLiteral("сумма товаров картриджа"));
    if (!refused.isEmpty()) throw vb::Error(vb::err::InvalidProcedureCall, refused);
  }
}

}  // namespace

std::optional<double> ReadRate(const QString& text) {
  QString t = text.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<CurrencyRate> ReadRates(clsExcelRead& reader) {
  std::vector<CurrencyRate> rates;
  for (std::int32_t row = 1;; ++row) {
    const std::optional<QDate> until = readDate(reader.ReadCellAddRow(1, row, false));
    const std::optional<double> rate = ReadRate(reader.ReadCellAddRow(2, row, false));
    if (!until || !rate) break;
    rates.push_back({*until, *rate});
  }
  return rates;
}

Outcome ChangeCurrency(const std::vector<CurrencyRate>& rates) {
  if (rates.empty()) return {};
  for (const CurrencyRate& r : rates)
    if (!(r.rate > 0 && r.rate < kRateBound))
      return Outcome::refused(Refusal{QStringLiteral("Курс ") + QString::number(r.rate) + QStringLiteral(" на ") +
                                          r.until.toString(QStringLiteral("dd.MM.yyyy")) +
                                          QStringLiteral(" не может быть применен: курс должен быть положительным числом."),
                                      vb::vbExclamation, vb::appTitle()});
  return InOneTransaction([&] {
    // Read inside the transaction: two workstations starting the change at once do not
    // both convert.
    const QString done = ReadParTotal(kCurrencyChangedSetting, QString()).trimmed();
    if (!done.isEmpty())
      return refuse(Refusal{QStringLiteral("Валюта учета уже была изменена ") + done +
                                QStringLiteral(". Повторный пересчет изменил бы суммы еще раз."),
                            vb::vbExclamation, vb::appTitle()});
    QDate start = kFirstPeriodStart;
    std::set<std::int32_t> receipts, batches;
    for (const CurrencyRate& r : rates) {
      // A row not later than the one before converts nothing, and the next period goes
      // on from where the converted ones end: no receipt is converted twice.
      if (r.until > start) {
        convertPeriod(start, r.until, r.rate, receipts, batches);
        start = r.until;
      }
    }
    sumConverted(receipts, batches);
    const vb::Variant rate(rates.back().rate);
    requireCardsWithin(rates.back().rate);
    MainDb.Execute(QStringLiteral("UPDATE CartCards SET CartCards.TotalSum = CartCards.TotalSum * ?"), dao::dbFailOnError,
                   {rate});
    MainDb.Execute(
        QStringLiteral("UPDATE Tovars SET Tovars.LastPrice = Tovars.LastPrice * ?, Tovars.PriceSale = Tovars.PriceSale * ?"),
        dao::dbFailOnError, {rate, rate});
    MainDb.Execute(QStringLiteral(
                       "UPDATE TovarsSpec SET TovarsSpec.Price = TovarsSpec.Price * ?, TovarsSpec.PriceVK = TovarsSpec.PriceVK * ?"),
                   dao::dbFailOnError, {rate, rate});
    const QString today = vb::Today().toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    AppendJournalRow(0, 0, QStringLiteral("Смена валюты учета. Последний курс - ") + QString::number(rates.back().rate));
    WriteParTotal(kCurrencyChangedSetting, today);
    return true;
  });
}

void ValutaChange() {
  doOrErrorBox(
      [] {
        if (vb::MsgBox(QStringLiteral("Подтверждаете смену валюты учета?"), vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2,
                       vb::appTitle()) != vb::vbYes)
          return;
        clsExcelRead reader;
        if (!reader.OpenFile(QStringLiteral("Выберите файл с курсами валюты"))) return;
        std::vector<CurrencyRate> rates;
        {
          SplashJob splash(QStringLiteral("Загрузка курсов"), QString());
          rates = ReadRates(reader);
        }
        if (rates.empty()) {
          vb::MsgBox(QStringLiteral("Курсов валют в нужном формате не обнаружено!"), 0, vb::appTitle());
          return;
        }
        Outcome changed;
        {
          SplashJob splash(QStringLiteral("Пересчет курсов"), QString());
          changed = ChangeCurrency(rates);
        }
        ShowMessages(changed.messages);
        if (changed) vb::MsgBox(QStringLiteral("Пересчет закончен!"));
      },
      [] { return QStringLiteral("Work:ValutaChange"); });
}
