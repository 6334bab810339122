// Writing a спецификация's goods off the warehouse into a cartridge work: the stock
// test that comes first, and the FIFO walk over the open batches.
#include <vector>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/WorkValues.h"
#include "foundation/Registry.h"
#include "warehouse/LedgerRows.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsTovar.h"

namespace {

double num(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }
QString text(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
std::int32_t warehouse(std::int32_t wh) { return wh == 0 ? UserWH : wh; }

// Without a components warehouse (shared setting 24 "0") спецификации write nothing
// off.
bool noWarehouse() { return ReadParTotal(24, vb::Variant(1)).trimmed() == QLatin1String("0"); }

QString itemName(std::int32_t item) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Tovars.Name FROM Tovars WHERE Tovars.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(item)});
  return rs.Eof() ? QString() : text(rs(0).Value());
}

// Takes qty of the item off the warehouse into the work, oldest batches first: the
// item's own batches when they hold it, else its and its analogs' together. False, with
// nothing written, when neither holds it all.
bool writeOffLine(std::int32_t item, double qty, std::int32_t wh, double priceOut, std::int32_t workId) {
  WriteOffRequest request;
  request.Id_main = workId;
  request.Type = 2;
  request.Id_Tovar = item;
  request.QTY = qty;
  request.PriceOut = priceOut;
  if (ledger::writeOffFifo(request, ledger::Scope::Warehouse, wh)) return true;
  request.BatchCount = 0;
  return static_cast<bool>(ledger::writeOffFifo(request, ledger::Scope::WarehouseAndAnalogs, wh));
}

}  // namespace

bool clsTovar::GoodsForSpecPresentWHAnalog(std::int32_t itemId, double& qty, std::int32_t wh) {
  if (noWarehouse()) return true;
  for (std::int32_t analog : ledger::rows::analogsOf(itemId)) {
    const double stock = CountWH(analog, wh);
    if (qty <= stock) return true;
    qty -= stock;
  }
  return false;
}

QString clsTovar::GoodsForSpecPresentWH(std::int32_t specId, std::int32_t wh) {
  if (noWarehouse()) return QStringLiteral("YES");
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarSpecContent.Id_tovar, Sum(TovarSpecContent.QTY) AS SS,TovarsGroupe.Category FROM "
                     "TovarSpecContent INNER JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON "
                     "TovarSpecContent.Id_tovar = Tovars.Id WHERE TovarSpecContent.Id_main = ? AND TovarSpecContent.Active = 1 "
                     "GROUP BY TovarSpecContent.Id_tovar,TovarsGroupe.Category"),
      dao::dbOpenSnapshot, 0, {vb::Variant(specId)});
  QString report;
  if (rs.Eof()) report = QStringLiteral("Нет позиций в спецификации");
  for (; !rs.Eof(); rs.MoveNext()) {
    if (text(rs(2).Value()) != QStringLiteral("Товар")) continue;
    const std::int32_t item = rs(0).Value().toLong();
    const double need = num(rs(1).Value());
    const double stock = CountWH(item, wh);
    if (stock >= need) continue;
    double shortfall = need - stock;
    if (GoodsForSpecPresentWHAnalog(item, shortfall, wh)) continue;
    report += QStringLiteral(" Товар ") + itemName(item) + QStringLiteral(" -  на складе: ") + vb::Variant(stock).toString() +
              QStringLiteral(" нужно: ") + vb::Variant(need).toString() + QStringLiteral("\r\n");
  }
  if (report.isEmpty()) return QStringLiteral("YES");
  QString whName = UserWHName;
  if (wh != 0) {
    dao::Recordset w = MainDb.OpenRecordset(QStringLiteral("SELECT WH.Name FROM WH WHERE WH.Id = ?"), dao::dbOpenSnapshot, 0,
                                            {vb::Variant(wh)});
    whName = w.Eof() ? QString() : text(w(0).Value());
  }
  return QStringLiteral(" Склад ") + whName + QStringLiteral("\r\n") + report;
}

bool clsTovar::СписатьСпецификациюWH(std::int32_t specId, std::int32_t workId, std::int32_t wh) {
  if (noWarehouse()) return true;
  const QString report = GoodsForSpecPresentWH(specId, wh);
  if (report != QLatin1String("YES")) {
    vb::MsgBox(report, vb::vbCritical, QStringLiteral("На складе нет всей комплектовки"));
    return false;
  }
  // The worker who picks every batch by hand does it in the batch choice window.
  if (ReadPar(37, vb::Variant(0)).trimmed() == QLatin1String("1")) {
    NotBuiltYet(QStringLiteral("Выбор партий"));
    return false;
  }
  dao::Recordset lines = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarSpecContent.Id_tovar, TovarSpecContent.QTY,TovarsGroupe.Category,Tovars.PriceSale, "
                     "TovarSpecContent.PriceOut FROM TovarSpecContent INNER JOIN (TovarsGroupe INNER JOIN Tovars ON "
                     "TovarsGroupe.Id = Tovars.Id_main) ON TovarSpecContent.Id_tovar = Tovars.Id WHERE "
                     "TovarSpecContent.Id_main = ? AND TovarSpecContent.Active = 1"),
      dao::dbOpenSnapshot, 0, {vb::Variant(specId)});
  for (; !lines.Eof(); lines.MoveNext()) {
    const std::int32_t item = lines(0).Value().toLong();
    const double qty = num(lines(1).Value());
    const QString category = text(lines(2).Value());
    const double priceOut = num(lines(4).Value());
    if (category == QStringLiteral("Товар")) {
      // A line of nothing takes nothing.
      if (qty == 0) continue;
      if (!writeOffLine(item, qty, warehouse(wh), priceOut, workId)) return false;
    } else if (category == QStringLiteral("Работа")) {
      const double price = num(lines(3).Value());
      dao::Recordset work = MainDb.OpenRecordset(QStringLiteral("SELECT WorkOutput.* FROM WorkOutput WHERE WorkOutput.Id = 0"),
                                                 dao::dbOpenDynaset, dao::dbSeeChanges);
      work.AddNew();
      work("Id_main") = vb::Variant(workId);
      work("Id_Tovar") = vb::Variant(item);
      work("Type") = vb::Variant(std::int16_t{2});
      work("QTY") = vb::Variant(qty);
      work("Price") = vb::Variant(price);
      work("PriceOut") = vb::Variant(priceOut);
      work("Sum") = vb::Variant(rounding::halfEven(price * qty, 5));
      work.Update();
    }
  }
  return true;
}
