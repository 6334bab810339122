#include "warehouse/SpecPosting.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "warehouse/LedgerRows.h"

namespace warehouse::specpost {

namespace {

using Units = std::int64_t;


bool noWarehouse() { return !keepsComponents(); }

const QString kGoods = QStringLiteral("Товар");
const QString kWork = QStringLiteral("Работа");

struct Line {
  std::int32_t item = 0;
  QString itemName;
  QString category;
  double qty = 0;
  double priceSale = 0;
  double priceOut = 0;
  bool goods() const { return category == kGoods; }
};

// The спецификация's active lines, in the order they were added.
std::vector<Line> activeLines(std::int32_t specId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarSpecContent.Id_tovar, Tovars.Name, TovarsGroupe.Category, TovarSpecContent.QTY, "
                     "Tovars.PriceSale, TovarSpecContent.PriceOut FROM TovarSpecContent INNER JOIN (TovarsGroupe INNER JOIN "
                     "Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON TovarSpecContent.Id_tovar = Tovars.Id WHERE "
                     "TovarSpecContent.Id_main = ? AND TovarSpecContent.Active = 1 ORDER BY TovarSpecContent.Id"),
      dao::dbOpenSnapshot, 0, {specId});
  std::vector<Line> lines;
  for (; !rs.Eof(); rs.MoveNext())
    lines.push_back({rs(0).Value().toLong(), textOf(rs(1).Value()), textOf(rs(2).Value()), numberOf(rs(3).Value()),
                     numberOf(rs(4).Value()), numberOf(rs(5).Value())});
  return lines;
}

// A batch as the stock test hands its rest out.
struct Batch {
  std::int32_t item = 0;
  Units rest = 0;
};

Units units(double qty) { return warehouse::ledger::rows::units(vb::Variant(qty)); }

// The open batches of the items in the warehouse, oldest first (as the FIFO walk takes
// them).
std::vector<Batch> openBatches(const std::set<std::int32_t>& items, std::int32_t wh) {
  if (items.empty()) return {};
  QStringList which;
  dao::Params params;
  for (std::int32_t item : items) {
    which << QStringLiteral("?");
    params.push_back(item);
  }
  params.push_back(wh);
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT WHInput.Id_Tovar, WHInput.QTY, WHInput.QTYout FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = "
                     "WHInput.Id_main WHERE WHInput.Id_Tovar IN (") +
          which.join(u',') +
          QStringLiteral(") AND WHInput.Closed = False AND WHInputT.WH = ? ORDER BY WHInputT.Date, WHInputT.Id, WHInput.Id"),
      dao::dbOpenSnapshot, 0, params);
  std::vector<Batch> out;
  for (; !rs.Eof(); rs.MoveNext()) {
    const Units rest = warehouse::ledger::rows::units(rs(1).Value()) - warehouse::ledger::rows::units(rs(2).Value());
    if (rest > 0) out.push_back({rs(0).Value().toLong(), rest});
  }
  return out;
}

// Takes `want` from the batches whose item is one of `items`, oldest first; false, with
// nothing taken, when they hold less.
bool take(std::vector<Batch>& batches, const std::set<std::int32_t>& items, Units want) {
  Units held = 0;
  for (const Batch& b : batches)
    if (items.count(b.item)) held += b.rest;
  if (held < want) return false;
  for (Batch& b : batches) {
    if (want == 0) break;
    if (!items.count(b.item)) continue;
    const Units t = std::min(b.rest, want);
    b.rest -= t;
    want -= t;
  }
  return true;
}

QString warehouseName(std::int32_t wh) {
  dao::Recordset rs =
      MainDb.OpenRecordset(QStringLiteral("SELECT WH.Name FROM WH WHERE WH.Id = ?"), dao::dbOpenSnapshot, 0, {wh});
  return rs.Eof() ? QString() : textOf(rs(0).Value());
}

QString shownNumber(double v) { return vb::Variant(v).toString(); }

WriteOffRequest lineRequest(const Line& line, std::int32_t workId) {
  WriteOffRequest r;
  r.Id_main = workId;
  r.Id_Tovar = line.item;
  r.QTY = line.qty;
  r.PriceOut = line.priceOut;
  r.Type = 2;
  return r;
}

// The items of the goods lines with their analogs (either way round; an analog no longer
// in the catalogue is left out, as the write-off leaves it), in one reading.
std::map<std::int32_t, std::set<std::int32_t>> analogsOfLines(const std::vector<Line>& lines) {
  std::map<std::int32_t, std::set<std::int32_t>> out;
  QStringList marks;
  dao::Params params;
  for (const Line& line : lines)
    if (line.goods() && out.emplace(line.item, std::set<std::int32_t>{line.item}).second) {
      marks << QStringLiteral("?");
      params.push_back(line.item);
    }
  if (out.empty()) return out;
  const QString in = QStringLiteral(" IN (") + marks.join(u',') + u')';
  dao::Params both = params;
  both.insert(both.end(), params.begin(), params.end());
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarAnalogs.Id_tovar, TovarAnalogs.Id_tovar_an, A.Id, B.Id FROM (TovarAnalogs LEFT JOIN Tovars "
                     "AS A ON TovarAnalogs.Id_tovar = A.Id) LEFT JOIN Tovars AS B ON TovarAnalogs.Id_tovar_an = B.Id WHERE "
                     "TovarAnalogs.Id_tovar") +
          in + QStringLiteral(" OR TovarAnalogs.Id_tovar_an") + in,
      dao::dbOpenSnapshot, 0, both);
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t item = rs(0).Value().toLong(), analog = rs(1).Value().toLong();
    if (out.count(item) && !rs(3).Value().isNull()) out[item].insert(analog);
    if (out.count(analog) && !rs(2).Value().isNull()) out[analog].insert(item);
  }
  return out;
}

// The stock test over the lines read: "YES", or the report of the items short.
QString shortageReport(const std::vector<Line>& lines, std::int32_t wh) {
  QString report;
  if (lines.empty()) report = QStringLiteral("Нет позиций в спецификации");
  std::map<std::int32_t, std::set<std::int32_t>> withAnalogs = analogsOfLines(lines);
  std::set<std::int32_t> everyItem;
  for (const auto& [item, set] : withAnalogs) everyItem.insert(set.begin(), set.end());
  // The write-off's own walk, each batch's rest handed out once: an analog shared by two
  // lines, or one that is a line itself, is not counted twice.
  std::vector<Batch> batches = openBatches(everyItem, wh);
  // What each item has in this warehouse, as the report names it: the stock the test
  // counted, not the stock of every warehouse.
  std::map<std::int32_t, Units> held;
  for (const Batch& batch : batches) held[batch.item] += batch.rest;
  std::map<std::int32_t, double> need;  // by item, what its lines need
  std::set<std::int32_t> short_;
  std::vector<const Line*> leaning;
  for (const Line& line : lines) {
    if (!line.goods()) continue;
    need[line.item] += line.qty;
    if (units(line.qty) > 0 && !take(batches, {line.item}, units(line.qty))) leaning.push_back(&line);
  }
  for (const Line* line : leaning)
    if (!take(batches, withAnalogs[line->item], units(line->qty))) short_.insert(line->item);
  for (std::int32_t item : short_) {
    const auto named = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.item == item; });
    report += QStringLiteral(" Товар ") + named->itemName + QStringLiteral(" -  на складе: ") +
              shownNumber(warehouse::ledger::rows::toDouble(held[item])) + QStringLiteral(" нужно: ") + shownNumber(need[item]) +
              QStringLiteral("\r\n");
  }
  if (report.isEmpty()) return QStringLiteral("YES");
  return QStringLiteral(" Склад ") + warehouseName(wh) + QStringLiteral("\r\n") + report;
}

}  // namespace

// Without a components warehouse the centre keeps no stock of goods.
bool keepsComponents() { return ReadParTotal(24, vb::Variant(1)).trimmed() != QLatin1String("0"); }

std::vector<std::int32_t> analogsByRank(std::int32_t itemId) { return warehouse::ledger::rows::analogsOf(itemId); }

QString stockTest(std::int32_t specId, std::int32_t wh) {
  if (noWarehouse()) return QStringLiteral("YES");
  return shortageReport(activeLines(specId), wh);
}

std::vector<GoodsLine> linesToChoose(std::int32_t specId) {
  std::vector<GoodsLine> lines;
  if (noWarehouse()) return lines;
  for (const Line& line : activeLines(specId))
    if (line.goods() && line.qty > 0) lines.push_back({line.item, line.itemName, line.qty, {}});
  return lines;
}

Outcome writeOffSpec(std::int32_t specId, std::int32_t workId, std::int32_t wh, const BatchChooser& chooser) {
  if (noWarehouse()) return {true, {}};
  auto shortage = [](const QString& report) {
    return Refusal{report, vb::vbCritical, QStringLiteral("На складе нет всей комплектовки")};
  };
  // The worker chooses every line's batches before anything is written: the choices
  // are posted together, or none of them.
  std::vector<std::vector<ChosenBatch>> chosen;
  if (chooser) {
    if (const QString report = stockTest(specId, wh); report != QLatin1String("YES"))
      return Outcome::refused(shortage(report));
    std::vector<ChosenBatch> noted;
    for (const Line& line : activeLines(specId)) {
      if (!line.goods() || line.qty <= 0) continue;
      std::vector<ChosenBatch> batches = chooser({line.item, line.itemName, line.qty, noted});
      Units given = 0;
      for (const ChosenBatch& c : batches) given += units(c.qty);
      if (given < units(line.qty)) return {false, {}};
      noted.insert(noted.end(), batches.begin(), batches.end());
      chosen.push_back(std::move(batches));
    }
  }

  return InOneTransaction([&] {
    // The work and its спецификация are there: another workstation may have deleted them.
    bounds::requireRow(QStringLiteral("CartCardsTable"), workId, QStringLiteral("Работа картриджа № %1 не найдена"));
    bounds::requireRow(QStringLiteral("TovarsSpec"), specId, QStringLiteral("Спецификация № %1 не найдена"));
    // Tested again inside the posting: another workstation may have taken the stock.
    const std::vector<Line> lines = activeLines(specId);
    if (const QString report = shortageReport(lines, wh); report != QLatin1String("YES")) return refuse(shortage(report));
    // First the lines their items' own batches hold, then those that lean on analogs, as
    // the stock test walked them.
    std::vector<const Line*> leaning;
    std::size_t goodsLine = 0;
    for (const Line& line : lines) {
      WriteOffRequest r = lineRequest(line, workId);
      if (line.category == kWork) {
        r.Price = line.priceSale;
        recordWork(r);
        continue;
      }
      // A line of nothing takes nothing.
      if (!line.goods() || line.qty <= 0) continue;
      if (chooser) {
        for (const ChosenBatch& c : chosen.at(goodsLine++))
          if (Outcome o = warehouse::ledger::writeOffBatch(r, c.batchId, c.qty); !o) return refuse(o.refusal());
        continue;
      }
      const warehouse::ledger::WriteOffOutcome own = warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh);
      if (own) continue;
      if (!own.shortage) return refuse(own.refusal());
      leaning.push_back(&line);
    }
    for (const Line* line : leaning) {
      WriteOffRequest r = lineRequest(*line, workId);
      if (warehouse::ledger::WriteOffOutcome o = warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::WarehouseAndAnalogs, wh); !o)
        return refuse(o.refusal());
    }
    return true;
  });
}

Outcome undoSpec(std::int32_t workId, bool deleteWork) {
  if (noWarehouse()) return {true, {}};
  return InOneTransaction([&] {
    if (Outcome o = warehouse::ledger::deleteWriteOffsOf(workId, 2); !o) return refuse(o.refusal());
    MainDb.Execute(QStringLiteral("DELETE WorkOutput.* From WorkOutput WHERE WorkOutput.Id_main = ? AND WorkOutput.Type = 2"),
                   dao::dbFailOnError, {workId});
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable Set WorkDate = NULL WHERE ID = ?"), dao::dbFailOnError, {workId});
    if (deleteWork)
      MainDb.Execute(QStringLiteral("DELETE CartCardsTable.* FROM CartCardsTable WHERE CartCardsTable.Id = ?"),
                     dao::dbFailOnError, {workId});
    return true;
  });
}

namespace {
// A recorded work's quantity and prices are numbers within their bounds.
void requireWorkValues(const WriteOffRequest& request) {
  bounds::requireQuantity(request.QTY, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  bounds::requireMoney(request.Price, QStringLiteral("Цена"));
  bounds::requireMoney(request.PriceOut, QStringLiteral("Цена продажи"));
  // Each within its bound, the two may still give a line's sum past the greatest sum.
  if (!bounds::isMoney(request.QTY * request.Price))
    bounds::requireLineSum(request.QTY, request.Price,
                           QStringLiteral("Работа «") +
                               textOf(firstValue(QStringLiteral("SELECT Tovars.Name FROM Tovars WHERE Tovars.Id = ?"),
                                                 {vb::Variant(request.Id_Tovar)}))
                                   .trimmed() +
                               QStringLiteral("»"));
}
}  // namespace

std::int32_t recordWork(const WriteOffRequest& request) {
  requireWorkValues(request);
  std::int32_t id = 0;
  const bool posted = InOneTransactionTold([&] {
    bounds::requireRow(QStringLiteral("CartCardsTable"), request.Id_main, QStringLiteral("Работа картриджа № %1 не найдена"));
    bounds::requireRow(QStringLiteral("Tovars"), request.Id_Tovar, QStringLiteral("Товар № %1 не найден"));
    id = AddRecord(QStringLiteral("WorkOutput"), {{"Id_main", request.Id_main},
                                                  {"Id_Tovar", request.Id_Tovar},
                                                  {"Type", request.Type},
                                                  {"QTY", request.QTY},
                                                  {"Price", request.Price},
                                                  {"PriceOut", request.PriceOut},
                                                  {"Sum", rounding::halfEven(request.Price * request.QTY, 5)}});
    return true;
  });
  return posted ? id : 0;
}

bool editWork(const WriteOffRequest& request) {
  requireWorkValues(request);
  return EditRecord(QStringLiteral("SELECT WorkOutput.* FROM WorkOutput WHERE WorkOutput.Id = ?"), {request.Id_main},
                    {{"QTY", request.QTY},
                     {"Price", request.Price},
                     {"PriceOut", request.Price},
                     {"Sum", rounding::halfEven(request.Price * request.QTY, 5)}});
}

}  // namespace warehouse::specpost
