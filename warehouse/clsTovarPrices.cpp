// The price side of the goods ledger: an item's purchase price by its batches, and what
// the lines of a спецификация cost.
#include <optional>

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"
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
  return orErrorBox(
      [&] {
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
            const double batch = PriceInputFIFO(rs(4).Value().toLong());
            total += rounding::halfEven(batch > 0 ? batch : number(rs(1).Value()), 5) * qty;
          } else if (category == QStringLiteral("Работа")) {
            total += rounding::halfEven(number(rs(2).Value()), 5) * qty;
          }
        }
        if (belarus) {
          total = RoundBelarus(total);
          MainDb.Execute(QStringLiteral("UPDATE TovarsSpec SET TovarsSpec.Price = ? WHERE (((TovarsSpec.Id)=?))"),
                         dao::dbFailOnError, {total, specId});
        }
        return total;
      },
      [] { return QStringLiteral(" SpecPrice"); }, 0.0);
}
