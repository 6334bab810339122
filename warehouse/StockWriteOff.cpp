// Write-offs: the FIFO walk over open batches and the write-off of a batch chosen by
// hand, both through one record writer.
#include <QStringList>
#include <algorithm>

#include "Recordset.h"
#include "Transaction.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/TestPeriod.h"
#include "warehouse/LedgerRows.h"
#include "warehouse/IssueRefusals.h"
#include "warehouse/StockLedger.h"

WriteOffRequest WriteOffParams;

namespace warehouse::ledger {

using rows::Units;

QString noneOfChosenInStock(std::int32_t wh) {
  const QString name = textOf(firstValue(QStringLiteral("SELECT WH.Name FROM WH WHERE WH.Id = ?"), {wh}));
  return QStringLiteral("На складе «%1» нет ни одной из выбранных позиций!").arg(name);
}

double stock(std::int32_t itemId, std::int32_t wh) {
  const vb::Variant sum =
      wh == 0 ? rows::firstValue(QStringLiteral("SELECT Sum([WHInput].[QTY]-[WHInput].[QTYout]) AS S FROM WHInput WHERE "
                                                "WHInput.Id_Tovar = ? AND WHInput.Closed = False"),
                                 {vb::Variant(itemId)}, vb::Variant(0.0))
              : rows::firstValue(QStringLiteral("SELECT Sum([QTY]-[QTYout]) AS S FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = "
                                                "WHInput.Id_main WHERE WHInputT.WH = ? AND WHInput.Closed = False AND "
                                                "WHInput.Id_Tovar = ?"),
                                 {vb::Variant(wh), vb::Variant(itemId)}, vb::Variant(0.0));
  return rounding::halfEven(sum.toDouble(), 5);
}

namespace {

QString itemName(std::int32_t item) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Tovars.Name FROM Tovars WHERE Tovars.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(item)});
  if (rs.Eof()) rows::badInput(QStringLiteral("Товар № %1 не найден").arg(item));
  const vb::Variant name = rs(0).Value();
  return name.isNull() ? QString() : name.toString();
}

// The warehouse a shortage was measured in, as the worker knows it: its name in quotes,
// or its number when it has none.
QString warehouseName(std::int32_t wh) {
  const QString name =
      textOf(rows::firstValue(QStringLiteral("SELECT WH.Name FROM WH WHERE WH.Id = ?"), {vb::Variant(wh)})).trimmed();
  return name.isEmpty() ? QStringLiteral("№ %1").arg(wh) : QStringLiteral("«") + name + QStringLiteral("»");
}

void requireQuantity(Units q) {
  if (q <= 0) rows::badInput(QStringLiteral("Количество для списания должно быть больше нуля: ") + rows::text(q));
}

void requireType(std::int16_t type, std::initializer_list<std::int16_t> allowed) {
  for (std::int16_t t : allowed)
    if (t == type) return;
  rows::badInput(QStringLiteral("Списание вида %1 здесь не делается").arg(type));
}

// The request's quantity and prices are numbers within their bounds.
void requireValues(const WriteOffRequest& r) {
  bounds::requireQuantity(r.QTY, QStringLiteral("Количество для списания"));
  bounds::requireMoney(r.Price, QStringLiteral("Цена"));
  bounds::requireMoney(r.PriceOut, QStringLiteral("Цена продажи"));
}

// Writes one record of the request: q taken from batch b, its row, for a transfer the
// batch at the target, and what the log row shows. The request is the engine's working
// copy; the caller's own is updated after the commit. The receipt a transfer's first line
// makes at the target is a new dated record: dated outside an open period, it is not
// made, and the period's refusal comes back for the posting to refuse with (nothing of
// the record written).
Refusal record(WriteOffRequest& r, const rows::Batch& b, Units q, bool batchPrice) {
  if (r.Type == 4 && r.Id_InputT == 0)
    if (const Refusal closed = PeriodRefusal(r.Date); closed.refused()) return closed;
  ++r.BatchCount;
  if (batchPrice) r.Price = b.price;
  rows::storeTaken(b, b.out + q);
  const double qty = rows::toDouble(q);
  const double sum = rounding::halfEven(r.Price * qty, 5);
  if (r.Type == 4) {
    r.QTY = qty;
    if (r.Id_InputT == 0) {
      r.Id_InputT = rows::insert(QStringLiteral("WHInputT"),
                                 {{"Date", vb::Variant(r.Date)},
                                  {"Id_Worker", vb::Variant(rows::currentWorker())},
                                  {"WH", vb::Variant(r.TargetWH)},
                                  {"Type", vb::Variant(std::int16_t{4})},
                                  {"Remark", vb::Variant(QStringLiteral("Создана из внутренней № ") + QString::number(r.Id_main))}});
      // The bill knows its target receipt from the first line on.
      MainDb.Execute(QStringLiteral("UPDATE WHInBills SET WHInBills.Id_inpT = ? WHERE WHInBills.Id = ? AND "
                                    "(WHInBills.Id_inpT Is Null OR WHInBills.Id_inpT = 0)"),
                     dao::dbFailOnError, {vb::Variant(r.Id_InputT), vb::Variant(r.Id_main)});
    }
    r.Id_InputNew = rows::insert(QStringLiteral("WHInput"), {{"Id_main", vb::Variant(r.Id_InputT)},
                                                             {"Id_Tovar", vb::Variant(b.item)},
                                                             {"QTY", vb::Variant(qty)},
                                                             {"Price", vb::Variant(r.Price)},
                                                             {"Sum", vb::Variant(sum)}});
  }
  std::vector<std::pair<const char*, vb::Variant>> fields{{"Id_main", vb::Variant(r.Id_main)},
                                                          {"Id_Input", vb::Variant(b.id)},
                                                          {"Type", vb::Variant(r.Type)},
                                                          {"QTY", vb::Variant(qty)},
                                                          {"PriceOut", vb::Variant(r.PriceOut)}};
  if (r.Type == 4) fields.emplace_back("Id_InputNew", vb::Variant(r.Id_InputNew));
  if (r.Id_act != 0) fields.emplace_back("Id_act", vb::Variant(r.Id_act));
  if (r.Id_srv != 0) fields.emplace_back("Id_srv", vb::Variant(r.Id_srv));
  const std::int32_t outputId = rows::insert(QStringLiteral("WHOutput"), fields);
  r.Written.push_back({outputId, b.id, r.Type == 4 ? r.Id_InputNew : 0, qty, r.Price, sum, r.BatchCount});
  // Only the request's first row carries the selling price.
  r.PriceOut = 0;
  return {};
}

// The rows go to an owner that is there, read inside the posting: another workstation
// may have deleted the issue, the work or the bill since the caller looked. An issue or
// a repair's goods line, a cartridge work, a transfer bill and the receipt it names, the
// act line of an account.
void requireOwner(const WriteOffRequest& r) {
  switch (r.Type) {
    case 1: bounds::requireRow(QStringLiteral("WHOutputT"), r.Id_main, QStringLiteral("Расходная накладная № %1 не найдена")); break;
    case 2: bounds::requireRow(QStringLiteral("CartCardsTable"), r.Id_main, QStringLiteral("Работа картриджа № %1 не найдена")); break;
    case 4:
      bounds::requireRow(QStringLiteral("WHInBills"), r.Id_main, QStringLiteral("Перемещение № %1 не найдено"));
      bounds::requireRow(QStringLiteral("WH"), r.TargetWH, QStringLiteral("Склад № %1 не найден"));
      if (r.Id_InputT != 0)
        bounds::requireRow(QStringLiteral("WHInputT"), r.Id_InputT, QStringLiteral("Приходная накладная № %1 не найдена"));
      break;
    default: break;
  }
  if (r.Id_act != 0) bounds::requireRow(QStringLiteral("AccountAct"), r.Id_act, QStringLiteral("Строка документа № %1 не найдена"));
  if (r.Id_srv != 0)
    bounds::requireRow(QStringLiteral("AppRepaireTovars"), r.Id_srv, QStringLiteral("Товар ремонта № %1 не найден"));
}

// The open batches of the scope, oldest first.
std::vector<rows::Batch> openBatches(const WriteOffRequest& r, Scope scope, std::int32_t wh) {
  std::vector<std::int32_t> items{r.Id_Tovar};
  if (scope == Scope::WarehouseAndAnalogs)
    for (std::int32_t a : rows::analogsOf(r.Id_Tovar)) items.push_back(a);
  QStringList which;
  dao::Params params;
  for (std::int32_t item : items) {
    which << QStringLiteral("WHInput.Id_Tovar = ?");
    params.push_back(vb::Variant(item));
  }
  QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(rows::kBatchFields) +
                QStringLiteral(" FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main WHERE (") +
                which.join(QStringLiteral(" OR ")) + QStringLiteral(") AND WHInput.Closed = False");
  if (scope != Scope::AllWarehouses) {
    sql += QStringLiteral(" AND WHInputT.WH = ?");
    params.push_back(vb::Variant(wh));
  }
  // Batches of one receipt go by their own number.
  sql += QStringLiteral(" ORDER BY WHInputT.Date, WHInputT.Id, WHInput.Id");
  std::vector<rows::Batch> out;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext()) out.push_back(rows::batchFrom(rs));
  return out;
}

// The owner whose sum the request's rows add to: the issue or the bill, for a cartridge
// work its card.
std::int32_t sumOwner(const WriteOffRequest& r) {
  if (r.Type != 2) return r.Id_main;
  return rows::firstValue(QStringLiteral("SELECT CartCardsTable.Id_main FROM CartCardsTable WHERE CartCardsTable.Id = ?"),
                          {vb::Variant(r.Id_main)}, vb::Variant(0))
      .toLong();
}

// The rows just written keep their owner's sum within the greatest sum; an issue's and a
// transfer's sum is stored with them.
void sumWithRows(const WriteOffRequest& r) {
  std::vector<std::int32_t> written;
  for (const WriteOffRecord& w : r.Written) written.push_back(w.outputId);
  if (r.Type == 2) ownerTotal(2, sumOwner(r), written);
  else storeOwnerTotal(r.Type, r.Id_main, written);
}

}  // namespace

double ownerTotal(std::int16_t type, std::int32_t owner, const std::vector<std::int32_t>& written) {
  if (type != 1 && type != 2 && type != 4) return 0;
  const QString rowsOf = QStringLiteral("(WHOutput INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) LEFT JOIN Tovars ON "
                                        "WHInput.Id_Tovar = Tovars.Id");
  QString sql = QStringLiteral("SELECT Tovars.Name, WHOutput.QTY * WHInput.Price, WHOutput.Id FROM ");
  sql += type == 2 ? QStringLiteral("(") + rowsOf +
                         QStringLiteral(") INNER JOIN CartCardsTable ON WHOutput.Id_main = CartCardsTable.Id WHERE WHOutput.Type = 2 "
                                        "AND CartCardsTable.Id_main = ?")
                   : rowsOf + QStringLiteral(" WHERE WHOutput.Type = ? AND WHOutput.Id_main = ?");
  sql += QStringLiteral(" ORDER BY WHOutput.Id");
  const dao::Params params = type == 2 ? dao::Params{vb::Variant(owner)} : dao::Params{vb::Variant(type), vb::Variant(owner)};
  bounds::requireTotalOfLines(sql, params, QStringLiteral("Товар"),
                              type == 2 ? QStringLiteral("сумма товаров картриджа") : QStringLiteral("сумма документа"), written);
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  double sum = 0;
  for (; !rs.Eof(); rs.MoveNext()) sum += rounding::halfEven(numberOf(rs(1).Value()), 5);
  return rounding::halfEven(sum, 5);
}

double storeOwnerTotal(std::int16_t type, std::int32_t owner, const std::vector<std::int32_t>& written) {
  const double sum = ownerTotal(type, owner, written);
  const vb::Variant stored(sum), id(owner);
  if (type == 1) {
    MainDb.Execute(QStringLiteral("UPDATE WHOutputT SET WHOutputT.Sum = ? WHERE WHOutputT.Id = ?"), dao::dbFailOnError, {stored, id});
  } else if (type == 2) {
    MainDb.Execute(QStringLiteral("UPDATE CartCards SET CartCards.TotalSum = ? WHERE CartCards.ID = ?"), dao::dbFailOnError,
                   {stored, id});
  } else if (type == 4) {
    MainDb.Execute(QStringLiteral("UPDATE WHInBills SET WHInBills.Sum = ? WHERE WHInBills.Id = ?"), dao::dbFailOnError, {stored, id});
    // The receipt the bill made at the target holds the bill's sum.
    const std::int32_t receipt =
        rows::firstValue(QStringLiteral("SELECT WHInBills.Id_inpT FROM WHInBills WHERE WHInBills.Id = ?"), {id}, vb::Variant(0))
            .toLong();
    if (receipt > 0)
      MainDb.Execute(QStringLiteral("UPDATE WHInputT SET WHInputT.Sum = ? WHERE WHInputT.Id = ?"), dao::dbFailOnError,
                     {stored, vb::Variant(receipt)});
  }
  return sum;
}

WriteOffOutcome writeOffFifo(WriteOffRequest& request, Scope scope, std::int32_t wh) {
  WriteOffOutcome outcome;
  if (scope == Scope::Warehouse) requireType(request.Type, {1, 2, 4});
  else requireType(request.Type, {1, 2});
  if (request.Type == 4 && wh == request.TargetWH) {
    outcome.refuse(Refusal{QStringLiteral("Нельзя перемещать в рамках одного склада!"), vb::vbExclamation, {}});
    return outcome;
  }
  requireValues(request);
  const Units wanted = rows::units(vb::Variant(request.QTY));
  requireQuantity(wanted);
  const QString name = itemName(request.Id_Tovar);

  dao::Transaction posting(MainDb);
  requireOwner(request);
  WriteOffRequest work = request;
  work.Written.clear();
  if (scope == Scope::Warehouse) work.BatchCount = 0;
  const bool batchPrice = request.Price == 0;

  std::vector<rows::Batch> batches = openBatches(request, scope, wh);
  // Over all warehouses each batch counts with what its rows say was taken from it; the
  // batches drawn on are recounted in the ledger before they are used.
  std::vector<Units> recounted(batches.size());
  Units available = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    rows::Batch& b = batches[i];
    if (scope == Scope::AllWarehouses) {
      const Units byRows = rows::takenByRows(b.id);
      recounted[i] = byRows == b.out ? b.out : std::min(byRows, b.qty);
    } else {
      recounted[i] = b.out;
    }
    if (b.qty - recounted[i] > 0) available += b.qty - recounted[i];
  }
  outcome.stock = rows::toDouble(available);
  if (wanted > available) {
    const QString prompt = scope == Scope::AllWarehouses
                               ? QStringLiteral("На складе товара: ") + rows::text(available)
                               : QStringLiteral("На складе ") + warehouseName(wh) + QStringLiteral(" товара ") + name +
                                     QStringLiteral(" : ") + rows::text(available);
    outcome.refuse(Refusal{prompt, vb::vbInformation, name});
    outcome.shortage = true;
    return outcome;
  }

  Units left = wanted;
  for (size_t i = 0; i < batches.size() && left > 0; ++i) {
    rows::Batch b = batches[i];
    if (b.qty - recounted[i] <= 0) continue;
    if (recounted[i] != b.out) {
      recountBatch(b.id);
      b = rows::batch(b.id);
    }
    const Units take = std::min(b.qty - b.out, left);
    if (take <= 0) continue;
    if (const Refusal r = record(work, b, take, batchPrice); r.refused()) {
      outcome.refuse(r);
      return outcome;
    }
    left -= take;
  }
  // Nothing is taken from a batch that came after the document's day.
  if (const Refusal r = writeOffBeforeReceipt(work.Type, work.Id_main); r.refused()) {
    outcome.refuse(r);
    return outcome;
  }
  sumWithRows(work);
  posting.commit();
  request = std::move(work);
  outcome.done = true;
  return outcome;
}

Outcome writeOffBatch(WriteOffRequest& request, std::int32_t batchId, double qty) {
  requireType(request.Type, {1, 2, 4});
  bounds::requireQuantity(qty, QStringLiteral("Количество для списания"));
  bounds::requireMoney(request.PriceOut, QStringLiteral("Цена продажи"));
  const Units q = rows::units(vb::Variant(qty));
  requireQuantity(q);
  dao::Transaction posting(MainDb);
  const rows::Batch b = rows::batch(batchId);
  // A спецификация line may be covered by its item's analogs, as its FIFO walk is.
  const auto analog = [&] {
    const std::vector<std::int32_t> analogs = rows::analogsOf(request.Id_Tovar);
    return std::find(analogs.begin(), analogs.end(), b.item) != analogs.end();
  };
  if (b.item != request.Id_Tovar && !(request.Type == 2 && analog()))
    rows::badInput(QStringLiteral("Партия № %1 не относится к товару № %2").arg(batchId).arg(request.Id_Tovar));
  requireOwner(request);
  if (request.Type == 4) {
    const std::int32_t from = rows::firstValue(QStringLiteral("SELECT WHInputT.WH FROM WHInputT WHERE WHInputT.Id = ?"),
                                               {vb::Variant(b.receipt)}, vb::Variant(0))
                                  .toLong();
    if (from == request.TargetWH)
      return Outcome::refused(Refusal{QStringLiteral("Нельзя перемещать в рамках одного склада!"), vb::vbExclamation, {}});
  }
  const Units rest = b.closed ? 0 : b.qty - b.out;
  if (q > rest)
    return Outcome::refused(Refusal{QStringLiteral("В партии № %1 осталось %2").arg(batchId).arg(rows::text(std::max<Units>(rest, 0))),
                           vb::vbInformation, {}});
  WriteOffRequest work = request;
  work.Written.clear();
  // A batch chosen by hand gives its own price.
  work.Price = b.price;
  if (const Refusal r = record(work, b, q, false); r.refused()) return Outcome::refused(r);
  if (const Refusal r = writeOffBeforeReceipt(work.Type, work.Id_main); r.refused()) return Outcome::refused(r);
  sumWithRows(work);
  posting.commit();
  request = std::move(work);
  return {true, {}};
}

}  // namespace warehouse::ledger
