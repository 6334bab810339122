// The price side of the goods ledger: an item's purchase price by its batches, and what
// the lines of a спецификация cost.
#include <optional>

#include "Recordset.h"
#include "Transaction.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"
#include "warehouse/PriceBalance.h"
#include "warehouse/clsTovar.h"

namespace {

double number(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : v.toDouble(); }

// The first field of the query's first record; nothing when it finds no record.
std::optional<vb::Variant> firstValue(const QString& sql, std::int32_t item) {
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {item});
  if (rs.Eof()) return std::nullopt;
  return rs(0).Value();
}

// The item's open batches in receipt order (batches of one day by their receipt
// document, then by batch, as the FIFO write-off takes them), `order` "" or " DESC".
QString openBatchPrice(const char* order) {
  const QString o = QString::fromLatin1(order);
  return QStringLiteral("SELECT TOP 1 WHInput.Price FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main "
                        "WHERE WHInput.Closed = False And WHInput.Id_Tovar = ? ORDER BY WHInputT.Date") +
         o + QStringLiteral(", WHInputT.Id") + o + QStringLiteral(", WHInput.Id") + o;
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
    const double qty = number(rs(0).Value());
    const QString category = rs(3).Value().isNull() ? QString() : rs(3).Value().toString();
    if (category == QStringLiteral("Товар")) {
      const auto batch = firstValue(openBatchPrice(""), rs(4).Value().toLong());
      const double price = batch ? number(*batch) : 0.0;
      total += rounding::halfEven(price > 0 ? price : number(rs(1).Value()), 5) * qty;
    } else if (category == QStringLiteral("Работа")) {
      total += rounding::halfEven(number(rs(2).Value()), 5) * qty;
    }
  }
  if (belarus) {
    total = RoundBelarus(total);
    MainDb.Execute(QStringLiteral("UPDATE TovarsSpec SET TovarsSpec.Price = ? WHERE (((TovarsSpec.Id)=?))"), dao::dbFailOnError,
                   {total, specId});
  }
  return total;
}

}  // namespace

double clsTovar::PriceInputLast() {
  if (init_ == 0) return 0;
  const auto last = firstValue(QStringLiteral("SELECT Tovars.LastPrice FROM Tovars WHERE Tovars.Id = ?"), init_);
  return last ? number(*last) : 0.0;
}

double clsTovar::PriceOut() {
  if (init_ == 0) return 0;
  const auto sale = firstValue(QStringLiteral("SELECT Tovars.PriceSale FROM Tovars WHERE Tovars.Id = ?"), init_);
  return sale ? number(*sale) : 0.0;
}

double clsTovar::PriceInputFIFO(std::int32_t itemId) {
  return orErrorBox(
      [&] {
        const auto price = firstValue(openBatchPrice(""), itemId == 0 ? init_ : itemId);
        if (price) return number(*price);
        return itemId == 0 ? PriceInputLast() : 0.0;
      },
      [] { return QStringLiteral("clsTovar:PriceInputFIFO "); }, 0.0);
}

double clsTovar::PriceInputLIFO() {
  const auto price = firstValue(openBatchPrice(" DESC"), init_);
  return price ? number(*price) : PriceInputLast();
}

double clsTovar::PriceInputAvg() {
  const auto avg =
      firstValue(QStringLiteral("SELECT  Avg(WHInput.Price) AS AvgOfPrice From WHInput WHERE  WHInput.Id_Tovar = ?"), init_);
  return avg && !avg->isNull() ? number(*avg) : PriceInputLast();
}

double clsTovar::SpecPrice(std::int32_t specId, bool belarus) {
  return orErrorBox([&] { return specCost(specId, belarus); }, [] { return QStringLiteral(" SpecPrice"); }, 0.0);
}

double clsTovar::Price() { return PriceInputLast(); }

void clsTovar::setPrice(double price) {
  if (init_ == 0) return;
  MainDb.Execute(QStringLiteral("UPDATE Tovars SET Tovars.LastPrice = ? WHERE Tovars.Id = ?"), dao::dbFailOnError,
                 {price, init_});
  if (belarus()) RecalcSpecBelarus();
}

bool clsTovar::belarus() {
  if (country_ == 0) country_ = vb::Variant(ReadParTotal(37, vb::Variant(1)).trimmed()).toInt();
  return country_ == 2;
}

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

bool clsTovar::RecalcSpecBelarus() {
  return orErrorBox(
      [&] {
        std::vector<std::int32_t> specs;
        {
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
        {
          // Every спецификация of the item gets its new price, or none does.
          dao::Transaction posting(MainDb);
          std::int32_t step = 0;
          for (std::int32_t spec : specs) {
            specCost(spec, true);
            StatUpdateMeter(++step);
          }
          posting.commit();
        }
        StatClearMeter();
        return true;
      },
      [] { return QStringLiteral("clsTovar:RecalcSpecBelarus"); }, false);
}

bool clsTovar::PriceLevelingBel(double price, std::int32_t keepBatch, std::int32_t wh) {
  return orErrorBox(
      [&] {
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
            const double rest = rounding::fromHundredThousandths(rounding::hundredThousandths(number(rs(1).Value())) -
                                                                 rounding::hundredThousandths(number(rs(2).Value())));
            const double batchPrice = number(rs(3).Value());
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
          dao::Transaction posting(MainDb);
          for (const Rest& r : others) ledger::writeOffPriceBalance(r.batch, r.qty, r.batch);
          posting.commit();
        }
        RecalcSpecBelarus();
        return true;
      },
      [] { return QStringLiteral(" PriceLevelingBel"); }, false);
}

bool clsTovar::СписаниеЗаписьЖурналБалансЦен(double qty, std::int32_t batchId, std::int32_t ownerId) {
  return orErrorBox(
      [&] {
        ledger::writeOffPriceBalance(batchId, qty, ownerId);
        return false;
      },
      [] { return QStringLiteral("clsTovar:СписаниеЗаписьЖурналБалансЦен"); }, false);
}
