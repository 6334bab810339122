// The price side of the goods ledger: an item's purchase price by its batches, and what
// the lines of a спецификация cost.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"
#include "warehouse/PriceBalance.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"

namespace {

// The first field of the query's first record; nothing when it finds no record.
std::optional<vb::Variant> firstValue(const QString& sql, std::int32_t item) {
  // The recordset is local, so it is closed before the caller goes on to its next query.
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {item});
  if (rs.Eof()) return std::nullopt;
  return rs(0).Value();
}

// The item's open batches in receipt order (batches of one day by their receipt
// document, then by batch, as the FIFO write-off takes them), `order` "" or " DESC";
// the item is the parameter or, in a subquery, the outer query's field `item`.
QString openBatchPrice(const char* order, const QString& item = QStringLiteral("?")) {
  const QString o = QString::fromLatin1(order);
  return QStringLiteral("SELECT TOP 1 WHInput.Price FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main "
                        "WHERE WHInput.Closed = False And WHInput.Id_Tovar = ") +
         item + QStringLiteral(" ORDER BY WHInputT.Date") + o + QStringLiteral(", WHInputT.Id") + o +
         QStringLiteral(", WHInput.Id") + o;
}

bool isGoods(const vb::Variant& category) { return !category.isNull() && category.toString() == QStringLiteral("Товар"); }

// What one line of a спецификация adds to its cost: goods at their oldest open batch's
// price (`batchPrice`, 0 without one) or else their last purchase price, works at their
// selling price, each rounded to five decimals; other lines nothing.
double lineCost(const vb::Variant& category, double qty, double batchPrice, double lastPrice, double salePrice) {
  if (isGoods(category)) return rounding::halfEven(batchPrice > 0 ? batchPrice : lastPrice, 5) * qty;
  if (!category.isNull() && category.toString() == QStringLiteral("Работа")) return rounding::halfEven(salePrice, 5) * qty;
  return 0;
}

void storeSpecPrice(std::int32_t specId, double price) {
  MainDb.Execute(QStringLiteral("UPDATE TovarsSpec SET TovarsSpec.Price = ? WHERE (((TovarsSpec.Id)=?))"), dao::dbFailOnError,
                 {price, specId});
}

// The cost price of the спецификация's lines (SpecPrice); with `belarus` in whole tens
// and stored. Errors go to the caller.
double specCost(std::int32_t specId, bool belarus) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral(" SELECT TovarSpecContent.QTY, Tovars.LastPrice, Tovars.PriceSale, "
                     "TovarsGroupe.Category,TovarSpecContent.Id_tovar") +
          " FROM TovarsGroupe INNER JOIN (TovarSpecContent INNER JOIN Tovars ON TovarSpecContent.Id_tovar = "
          "Tovars.Id) ON TovarsGroupe.Id = Tovars.Id_main" +
          " Where (((TovarSpecContent.Id_main) = ?))",
      dao::dbOpenSnapshot, 0, {specId});
  double total = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    const bool goods = isGoods(rs(3).Value());
    const auto batch = goods ? firstValue(openBatchPrice(""), rs(4).Value().toLong()) : std::nullopt;
    total += lineCost(rs(3).Value(), numberOf(rs(0).Value()), batch ? numberOf(*batch) : 0.0, numberOf(rs(1).Value()),
                      numberOf(rs(2).Value()));
  }
  // The rounding applies to the finished sum, not to the lines, and the rounded figure is both
  // stored and returned.
  if (belarus) {
    total = RoundBelarus(total);
    storeSpecPrice(specId, total);
  }
  return total;
}

constexpr std::size_t kIdsPerQuery = clsTovar::kSpecIdsPerQuery;

// The next few hundred ids of the list from `first` on, as parameters.
std::vector<vb::Variant> idsFrom(const std::vector<std::int32_t>& all, std::size_t first) {
  const std::size_t end = std::min(all.size(), first + kIdsPerQuery);
  return std::vector<vb::Variant>(all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(end));
}

// Gives "?, ?, ?" for 3. The count must equal the number of ids bound, which is why callers take
// both from the same idsFrom result.
QString placeholders(std::size_t n) {
  QString list;
  for (std::size_t i = 0; i < n; ++i) list += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
  return list;
}

}  // namespace

double clsTovar::PriceInputLast() {
  if (init_ == 0) return 0;
  const auto last = firstValue(QStringLiteral("SELECT Tovars.LastPrice FROM Tovars WHERE Tovars.Id = ?"), init_);
  return last ? numberOf(*last) : 0.0;
}

double clsTovar::PriceOut() {
  if (init_ == 0) return 0;
  const auto sale = firstValue(QStringLiteral("SELECT Tovars.PriceSale FROM Tovars WHERE Tovars.Id = ?"), init_);
  return sale ? numberOf(*sale) : 0.0;
}

double clsTovar::PriceInputFIFO(std::int32_t itemId) {
  return orErrorBox(
      [&] {
        const auto price = firstValue(openBatchPrice(""), itemId == 0 ? init_ : itemId);
        if (price) return numberOf(*price);
        return itemId == 0 ? PriceInputLast() : 0.0;
      },
      [] { return QStringLiteral("clsTovar:PriceInputFIFO "); }, 0.0);
}

// Has no error box of its own, unlike PriceInputFIFO: a failing query reaches the caller instead
// of turning into a price of 0. PriceInputAvg does the same.
double clsTovar::PriceInputLIFO() {
  const auto price = firstValue(openBatchPrice(" DESC"), init_);
  return price ? numberOf(*price) : PriceInputLast();
}

double clsTovar::PriceInputAvg() {
  const auto avg =
      firstValue(QStringLiteral("SELECT  Avg(WHInput.Price) AS AvgOfPrice From WHInput WHERE  WHInput.Id_Tovar = ?"), init_);
  // Avg over no rows still returns one record, holding Null, so testing for a record alone would
  // not notice an item without batches.
  return avg && !avg->isNull() ? numberOf(*avg) : PriceInputLast();
}

// An error is shown and comes back as 0, the same figure as for a спецификация without lines. Code
// that has to tell them apart, or to undo a posting, uses specCost.
double clsTovar::SpecPrice(std::int32_t specId, bool belarus) {
  return orErrorBox([&] { return specCost(specId, belarus); }, [] { return QStringLiteral(" SpecPrice"); }, 0.0);
}

// The batch price is a subquery tied to each line's own item, so it takes no parameter and the ids
// of the IN list are the only ones to bind. SpecPrices reads the columns by position (0 the
// спецификация, 1 quantity, 2 last price, 3 selling price, 4 category, 5 batch price), so the
// order here and there must change together.
QString clsTovar::SpecPricesSql(std::size_t count) {
  // Every line of the listed спецификации with its good's oldest open batch price, in
  // the order SpecPrice adds them up.
  return QStringLiteral("SELECT TovarSpecContent.Id_main, TovarSpecContent.QTY, Tovars.LastPrice, Tovars.PriceSale, "
                        "TovarsGroupe.Category, (") +
         openBatchPrice("", QStringLiteral("TovarSpecContent.Id_tovar")) +
         ") FROM TovarsGroupe INNER JOIN (TovarSpecContent INNER JOIN Tovars ON TovarSpecContent.Id_tovar = Tovars.Id) ON "
         "TovarsGroupe.Id = Tovars.Id_main WHERE TovarSpecContent.Id_main IN (" +
         placeholders(count) + ") ORDER BY TovarSpecContent.Id_main, TovarSpecContent.Id";
}

std::vector<double> clsTovar::SpecPrices(const std::vector<std::int32_t>& specIds, bool belarus) {
  // A few hundred спецификации a query.
  std::unordered_map<std::int32_t, double> totals;
  for (std::size_t first = 0; first < specIds.size(); first += kIdsPerQuery) {
    const std::vector<vb::Variant> ids = idsFrom(specIds, first);
    dao::Recordset rs = MainDb.OpenRecordset(SpecPricesSql(ids.size()), dao::dbOpenSnapshot, 0, ids);
    for (; !rs.Eof(); rs.MoveNext())
      totals[rs(0).Value().toLong()] += lineCost(rs(4).Value(), numberOf(rs(1).Value()), numberOf(rs(5).Value()),
                                                 numberOf(rs(2).Value()), numberOf(rs(3).Value()));
  }
  std::vector<double> prices;
  prices.reserve(specIds.size());
  // Indexing totals creates a 0 for a спецификация that had no lines, so the result has one price
  // per id asked for, in the same positions.
  for (std::int32_t id : specIds) prices.push_back(belarus ? RoundBelarus(totals[id]) : totals[id]);
  if (!belarus) return prices;

  // The Belarusian layout stores each price; only those that changed since they were
  // last stored are written, all in one posting.
  std::unordered_map<std::int32_t, double> changed;
  // This pass only collects. The writes follow after its recordsets are closed, and when nothing
  // changed no posting is opened at all.
  for (std::size_t first = 0; first < specIds.size(); first += kIdsPerQuery) {
    const std::vector<vb::Variant> ids = idsFrom(specIds, first);
    const std::size_t n = ids.size();
    dao::Recordset rs = MainDb.OpenRecordset(
        "SELECT TovarsSpec.Id, TovarsSpec.Price FROM TovarsSpec WHERE TovarsSpec.Id IN (" + placeholders(n) + ")",
        dao::dbOpenSnapshot, 0, ids);
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::int32_t id = rs(0).Value().toLong();
      const double price = RoundBelarus(totals[id]);
      // A price never stored (Null) counts as changed. An id without a TovarsSpec row yields no
      // record here and so is not written.
      if (rs(1).Value().isNull() || rs(1).Value().toDouble() != price) changed[id] = price;
    }
  }
  if (!changed.empty()) {
    InOneTransactionTold([&] {
      for (const auto& [id, price] : changed) storeSpecPrice(id, price);
      return true;
    });
  }
  return prices;
}

double clsTovar::Price() { return PriceInputLast(); }

// The new price is stored before the спецификации are re-priced, because specCost reads LastPrice
// for goods without an open batch. If the worker declines the re-pricing, the new purchase price
// stays.
void clsTovar::setPrice(double price) {
  if (init_ == 0) return;
  MainDb.Execute(QStringLiteral("UPDATE Tovars SET Tovars.LastPrice = ? WHERE Tovars.Id = ?"), dao::dbFailOnError,
                 {price, init_});
  if (belarus()) RecalcSpecBelarus();
}

bool clsTovar::belarus() {
  // 0 marks the setting as not yet read, and a setting that is absent is taken as 1. Once read, a
  // change of the setting is not noticed by this object.
  if (country_ == 0) country_ = vb::Variant(ReadParTotal(37, vb::Variant(1)).trimmed()).toInt();
  return country_ == 2;
}

// A missing row and a Null or empty flag all mean no, as does an error after it has been shown.
bool clsTovar::PriceOneWH() {
  return orErrorBox(
      [&] {
        const auto one = firstValue(QStringLiteral("SELECT TovarsGroupe.PriceOneWH FROM TovarsGroupe INNER JOIN Tovars ON "
                                                   "TovarsGroupe.Id = Tovars.Id_main WHERE Tovars.Id = ?"),
                                    init_);
        return one && !one->isNull() && !one->isEmpty() && one->toBool();
      },
      [] { return QStringLiteral("clsTovar:PriceOneWH"); }, false);
}

// False covers three cases: no спецификация holds the item, the worker said no, or an error was
// shown. "No" is the preselected button.
bool clsTovar::RecalcSpecBelarus() {
  return orErrorBox(
      [&] {
        std::vector<std::int32_t> specs;
        {
          // DISTINCT lists a спецификация once even when the item stands in several of its lines,
          // so the number in the question is that of спецификации. The block closes the recordset
          // before the question waits for an answer.
          dao::Recordset rs = MainDb.OpenRecordset(
              QStringLiteral(" SELECT DISTINCT TovarsSpec.Id FROM TovarsSpec INNER JOIN TovarSpecContent ON TovarsSpec.Id = "
                             "TovarSpecContent.Id_main  WHERE (((TovarSpecContent.Id_tovar)=?))"),
              dao::dbOpenSnapshot, 0, {init_});
          for (; !rs.Eof(); rs.MoveNext()) specs.push_back(rs(0).Value().toLong());
        }
        if (specs.empty()) return false;
        if (vb::MsgBox(QStringLiteral("Подтверждаете пересчет цен спецификаций в кол: ") + QString::number(specs.size()) +
                           QStringLiteral("?"),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
          return false;
        StatInitMeter(QStringLiteral("Калькуляция "), static_cast<std::int32_t>(specs.size()));
        // Every спецификация of the item gets its new price, or none does.
        InOneTransactionTold([&] {
          std::int32_t step = 0;
          for (std::int32_t spec : specs) {
            // Calls specCost, not SpecPrice: SpecPrice would catch an error and return 0, and the
            // posting would go on without that спецификация. From here the error reaches the
            // posting.
            specCost(spec, true);
            StatUpdateMeter(++step);
          }
          return true;
        });
        StatClearMeter();
        return true;
      },
      [] { return QStringLiteral("clsTovar:RecalcSpecBelarus"); }, false);
}

// Gathers the rests at other prices, asks, writes them off in one posting and then offers the
// re-pricing. A refusal to either question still returns True.
bool clsTovar::PriceLevelingBel(double price, std::int32_t keepBatch, std::int32_t wh) {
  return orErrorBox(
      [&] {
        // With no stock of the item in the warehouse there is nothing to level, and the
        // спецификации are not re-priced either.
        if (CountWH(0, wh) == 0) return true;
        struct Rest {
          std::int32_t batch;
          double qty;
        };
        std::vector<Rest> others;
        QString lines;
        {
          dao::Recordset rs = MainDb.OpenRecordset(
              QStringLiteral("SELECT WHInput.Id, WHInput.QTY, WHInput.QTYout, WHInput.Price FROM WHInputT INNER JOIN WHInput ON "
                             "WHInputT.Id = WHInput.Id_main WHERE WHInput.Closed = False AND WHInput.Id_Tovar = ? AND "
                             "WHInputT.WH = ? ORDER BY WHInputT.Date, WHInputT.Id, WHInput.Id"),
              dao::dbOpenSnapshot, 0, {init_, wh});
          for (; !rs.Eof(); rs.MoveNext()) {
            const std::int32_t batch = rs(0).Value().toLong();
            // The subtraction is done in hundred-thousandths to keep binary residue out of the
            // rest. For 0.3 received and 0.1 issued it is 30000 − 10000 = 20000, so 0.2, where
            // plain doubles give 0.19999999999999998.
            const double rest = rounding::fromHundredThousandths(rounding::hundredThousandths(numberOf(rs(1).Value())) -
                                                                 rounding::hundredThousandths(numberOf(rs(2).Value())));
            const double batchPrice = numberOf(rs(3).Value());
            // Prices are compared exactly. With price 12 and keepBatch 40, an open batch 38 at 10
            // with a rest of 3 is listed, while batch 39 at 12 and batch 40 at whatever price are
            // passed over.
            if (batch == keepBatch || batchPrice == price || rest <= 0) continue;
            others.push_back({batch, rest});
            lines += QStringLiteral("Кол: ") + vb::Variant(rest).toString() + QStringLiteral(" цена: ") +
                     vb::Variant(batchPrice).toString() + QStringLiteral("\r\n");
          }
        }
        // The warehouse keeps the item at one price: what it holds at others may go.
        if (!others.empty() &&
            vb::MsgBox(QStringLiteral("На складе есть остатки ") + Name() + QStringLiteral(" по другим ценам.Списать?\r\n") + lines,
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) == vb::vbYes) {
          InOneTransactionTold([&] {
            // The batch id is given twice: as the batch to take from and as the owner of the
            // balance.
            for (const Rest& r : others) warehouse::ledger::writeOffPriceBalance(r.batch, r.qty, r.batch);
            return true;
          });
        }
        // Runs whether or not rests were written off, and after them, since a write-off can change
        // which open batch is the oldest and so the cost specCost finds.
        RecalcSpecBelarus();
        return true;
      },
      [] { return QStringLiteral(" PriceLevelingBel"); }, false);
}

bool clsTovar::СписаниеЗаписьЖурналБалансЦен(double qty, std::int32_t batchId, std::int32_t ownerId) {
  return orErrorBox(
      [&] {
        // The ledger takes the batch before the quantity, the reverse of this method's own
        // parameters.
        warehouse::ledger::writeOffPriceBalance(batchId, qty, ownerId);
        return false;
      },
      [] { return QStringLiteral("clsTovar:СписаниеЗаписьЖурналБалансЦен"); }, false);
}
