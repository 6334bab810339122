// Writing a спецификация's goods off the warehouse into a cartridge work: the stock
// test that comes first, and the FIFO walk over the open batches.
#include <QStringList>
#include <cmath>
#include <vector>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "foundation/WorkValues.h"
#include "foundation/Registry.h"
#include "warehouse/clsTovar.h"

namespace {

double num(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }
QString text(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }
std::int32_t warehouse(std::int32_t wh) { return wh == 0 ? UserWH : wh; }
double round5(double v) { return RoundVal(vb::Variant(v), 5).toDouble(); }

// Without a components warehouse (shared setting 24 "0") спецификации write nothing
// off.
bool noWarehouse() { return ReadParTotal(24, vb::Variant(1)).trimmed() == QLatin1String("0"); }

// The item's analogs, either way round, by rank.
std::vector<std::int32_t> analogsOf(std::int32_t item) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarAnalogs.Id_tovar_an AS A, TovarAnalogs.Rang FROM TovarAnalogs WHERE TovarAnalogs.Id_tovar = ? "
                     "UNION SELECT TovarAnalogs.Id_tovar AS A, TovarAnalogs.Rang FROM TovarAnalogs WHERE "
                     "TovarAnalogs.Id_tovar_an = ? ORDER BY 2"),
      dao::dbOpenSnapshot, 0, {vb::Variant(item), vb::Variant(item)});
  std::vector<std::int32_t> out;
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(rs(0).Value().toLong());
  return out;
}

QString itemName(std::int32_t item) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Tovars.Name FROM Tovars WHERE Tovars.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(item)});
  return rs.Eof() ? QString() : text(rs(0).Value());
}

// Takes qty off the open batches of the items in the warehouse, oldest receipt first,
// into the work; one write-off row per batch, the selling price on the first only.
// False, with nothing written, when the batches do not hold it all.
bool writeOffFifo(const std::vector<std::int32_t>& items, double qty, std::int32_t wh, double priceOut,
                  std::int32_t workId) {
  QStringList which;
  dao::Params params;
  for (std::int32_t item : items) {
    which << QStringLiteral("WHInput.Id_Tovar = ?");
    params.push_back(vb::Variant(item));
  }
  params.push_back(vb::Variant(wh));
  dao::Recordset batches = MainDb.OpenRecordset(
      QStringLiteral("SELECT WHInput.* FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main WHERE (") +
          which.join(QStringLiteral(" OR ")) +
          QStringLiteral(") And WHInput.Closed = False And WHInputT.WH = ? ORDER BY WHInputT.Date, WHInputT.Id, WHInput.Id"),
      dao::dbOpenDynaset, dao::dbSeeChanges, params);
  struct Take {
    std::int32_t batch;
    double qty;
  };
  std::vector<Take> takes;
  double left = round5(qty);
  for (; !batches.Eof() && left > 0; batches.MoveNext()) {
    const double rest = round5(num(batches("QTY").Value()) - num(batches("QTYout").Value()));
    if (rest <= 0) continue;
    const double q = std::min(rest, left);
    takes.push_back({batches("Id").Value().toLong(), q});
    left = round5(left - q);
  }
  if (left > 0 || qty <= 0) return false;
  for (const Take& t : takes) {
    dao::Recordset batch = MainDb.OpenRecordset(QStringLiteral("SELECT WHInput.* FROM WHInput WHERE WHInput.Id = ?"),
                                                dao::dbOpenDynaset, dao::dbSeeChanges, {vb::Variant(t.batch)});
    batch.Edit();
    const double out = round5(num(batch("QTYout").Value()) + t.qty);
    batch("QTYout") = vb::Variant(out);
    if (out >= num(batch("QTY").Value())) {
      batch("Closed") = vb::Variant(true);
      batch("DateClosed") = vb::Variant(vb::Today());
    }
    batch.Update();
    dao::Recordset row = MainDb.OpenRecordset(QStringLiteral("SELECT WHOutput.* FROM WHOutput WHERE WHOutput.Id = 0"),
                                              dao::dbOpenDynaset, dao::dbSeeChanges);
    row.AddNew();
    row("Id_main") = vb::Variant(workId);
    row("Id_Input") = vb::Variant(t.batch);
    row("Type") = vb::Variant(std::int16_t{2});
    row("QTY") = vb::Variant(t.qty);
    row("PriceOut") = vb::Variant(priceOut);
    row.Update();
    priceOut = 0;
  }
  return true;
}

}  // namespace

double clsTovar::CountWH(std::int32_t itemId, std::int32_t wh) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Sum([QTY]-[QTYout]) AS S FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main "
                     "WHERE WHInputT.WH = ? AND WHInput.Closed = False AND WHInput.Id_Tovar = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(warehouse(wh)), vb::Variant(itemId)});
  return rounding::halfEven(rs.Eof() ? 0.0 : num(rs(0).Value()), 5);
}

bool clsTovar::GoodsForSpecPresentWHAnalog(std::int32_t itemId, double& qty, std::int32_t wh) {
  if (noWarehouse()) return true;
  for (std::int32_t analog : analogsOf(itemId)) {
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
      std::vector<std::int32_t> withAnalogs{item};
      for (std::int32_t a : analogsOf(item)) withAnalogs.push_back(a);
      if (!writeOffFifo({item}, qty, wh == 0 ? UserWH : wh, priceOut, workId) &&
          !writeOffFifo(withAnalogs, qty, wh == 0 ? UserWH : wh, priceOut, workId))
        return false;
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
