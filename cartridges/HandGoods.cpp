/*
 * Adds goods and works to a cartridge card and changes their quantities and prices. Goods lines
 * live in WHOutput and go through the warehouse ledger, work lines live in WorkOutput, and both
 * hang on a work, a row of CartCardsTable. Adding checks the line, picks or makes the work through
 * WorkCode, asks whether its period is open, then writes the line and a journal row in one
 * transaction, so a refusal at a late step also undoes a work made earlier. The edits first check
 * that the stored row is still as the worker saw it.
 */
#include "cartridges/HandGoods.h"

#include <cmath>

#include "Clock.h"
#include "Variant.h"
#include "cartridges/CardDeletion.h"
#include "cartridges/clsCart.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/Rounding.h"
#include "foundation/TestPeriod.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsTovar.h"

namespace cartridges::handgoods {

namespace {

double salePrice(std::int32_t itemId) {
  clsTovar item;
  item.setInit(itemId);
  return item.PriceOut();
}

// Stock quantities are compared as the ledger keeps them: in whole hundred-thousandths.
std::int64_t units(double qty) { return rounding::hundredThousandths(qty); }
// Turns whole units back into a quantity: 150000 gives 1.5. Differences are taken in units because
// they are exact there, while 0.3 - 0.1 in doubles is not quite 0.2.
double quantity(std::int64_t u) { return rounding::fromHundredThousandths(u); }

// A request of the ledger for goods or a work on a cartridge work (owner type 2).
WriteOffRequest workRequest(std::int32_t workId, std::int32_t itemId, double qty) {
  // Id_main is whatever row the called ledger or posting function expects: the work when a line is
  // added, but the line itself in editWork.
  WriteOffRequest request;
  request.Id_main = workId;
  request.Id_Tovar = itemId;
  request.QTY = qty;
  request.Type = 2;
  return request;
}

// A new line's card and item are there and its quantity is a number above 0 within its
// bound: asked before a work is made for it.
void requireNewLine(const NewLine& line) {
  bounds::requireRow(QStringLiteral("CartCards"), line.cardId, QStringLiteral("Карточка картриджа № %1 не найдена"));
  bounds::requireRow(QStringLiteral("Tovars"), line.itemId, QStringLiteral("Товар № %1 не найден"));
  bounds::requireQuantity(line.qty, QStringLiteral("Количество"));
}

// A line goes only where it could be taken back: into a work whose day lies in an open
// period, the day its deletion asks about (a work without one counts as today's, as
// there). Told and false otherwise, for the posting to return.
bool workOpenForLines(std::int32_t workId) {
  // A missing work row and an empty FirstDate look the same here, and both fall back to today.
  const vb::Variant day =
      firstValue(QStringLiteral("SELECT CartCardsTable.FirstDate FROM CartCardsTable WHERE CartCardsTable.Id = ?"), {workId});
  return DatesInOpenPeriods(day.isDate() ? day.toDate() : vb::Today(), std::nullopt);
}

QString lineText(const QString& what, const QString& name, double qty) {
  return what + name + QStringLiteral(" кол: ") + numberText(qty);
}

}  // namespace

// The write-offs' type is kept off its index ("+"): the card's works name their few
// write-offs.
bool cardHasLines(std::int32_t cardId) {
  // WHOutput rows carry an owner type, so Type = 2 keeps the count to those on cartridge works;
  // WorkOutput is counted without such a filter. One line in either table is enough for true.
  return CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput INNER JOIN CartCardsTable ON WHOutput.Id_main = "
                                "CartCardsTable.Id WHERE +WHOutput.Type = 2 AND CartCardsTable.Id_main = ?"),
                 {cardId}) +
             CountOf(QStringLiteral("SELECT Count(*) FROM WorkOutput INNER JOIN CartCardsTable ON WorkOutput.Id_main = "
                                    "CartCardsTable.Id WHERE CartCardsTable.Id_main = ?"),
                     {cardId}) >
         0;
}

// Zero is accepted. The finite check is needed besides the sign check, because NaN is not less
// than 0 and would pass it. Unlike quantityRefusal, this does not trim the text itself.
std::optional<double> typedNumber(const QString& text) {
  double value = 0;
  if (!vb::parseNumber(text, value) || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

// The tests go from the text to the value: not a number, then below zero, then the general bounds.
// Zero gets past the sign test and is left to the bounds check, which is told that it is allowed.
QString quantityRefusal(const QString& text) {
  double value = 0;
  if (!vb::parseNumber(text.trimmed(), value) || !std::isfinite(value))
    return QStringLiteral("Количество должно быть цифровым!");
  if (value < 0) return QStringLiteral("Количество должно быть положительным!");
  return bounds::quantityRefusal(value, bounds::Sign::NotNegative);
}

QString numberText(double value) { return vb::formatNumber(value); }

// Setting "1" takes the card's last work, "0" its work on the line's day, and any other value goes
// straight to a new one. A search that finds nothing (0) also ends in a new work, so this call can
// write and belongs inside the caller's transaction.
std::int32_t WorkCode(const NewLine& line) {
  clsCart card;
  card.setInit(line.cardId);
  std::int32_t work = 0;
  if (line.setting81 == QLatin1String("1"))
    work = card.WorkLast();
  else if (line.setting81 == QLatin1String("0"))
    work = card.WorkOnDate(line.day);
  return work != 0 ? work : card.NewWorkAndNewSpec(line.itemId, line.name, line.qty, line.forecast, line.clientId);
}

// Looks only at the card's work with the lowest id and returns it if nothing hangs on it; if that
// one is in use, later empty works are not considered. The result is 0 when there is none to give
// way.
std::int32_t placeholderWork(std::int32_t cardId) {
  const std::int32_t first =
      ReturnValueFromRecordset(QStringLiteral("SELECT TOP 1 CartCardsTable.Id FROM CartCardsTable WHERE "
                                              "CartCardsTable.Id_main = ? ORDER BY CartCardsTable.Id"),
                               QStringLiteral("0"), {cardId})
          .toLong();
  if (first == 0) return 0;
  // Three things make a work count as used: a Spec or Id_actT other than 0, a goods line, or a
  // work line. A Null in Spec or Id_actT does not count, since comparing it with 0 is not true.
  const std::int32_t holding =
      CountOf(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE CartCardsTable.Id = ? AND "
                             "(CartCardsTable.Spec <> 0 OR CartCardsTable.Id_actT <> 0)"),
              {first}) +
      CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Id_main = ? AND WHOutput.Type = 2"), {first}) +
      CountOf(QStringLiteral("SELECT Count(*) FROM WorkOutput WHERE WorkOutput.Id_main = ?"), {first});
  return holding == 0 ? first : 0;
}

LineOutcome addGoods(const NewLine& line) {
  LineOutcome result;
  result = InOneTransaction([&] {
    requireNewLine(line);
    // The reception work a new card was stored with gives way to the work of its first
    // goods line, made or chosen below.
    if (!cardHasLines(line.cardId))
      if (const std::int32_t placeholder = placeholderWork(line.cardId); placeholder != 0)
        MainDb.Execute(QStringLiteral("DELETE CartCardsTable.* FROM CartCardsTable WHERE CartCardsTable.Id = ?"),
                       dao::dbFailOnError, {placeholder});
    // Comes after the deletion above, so that the empty reception work cannot be picked as the
    // card's last or same-day work and then receive the line.
    result.value.workId = WorkCode(line);
    // The period can be asked about only now, when the work and its day are known. Returning false
    // also brings back the deleted reception work and drops a new one.
    if (result.value.workId == 0 || !workOpenForLines(result.value.workId)) return false;
    WriteOffRequest request = workRequest(result.value.workId, line.itemId, line.qty);
    request.PriceOut = salePrice(line.itemId);
    request.Text1 = line.groupName;
    request.Text2 = line.unit;
    const warehouse::ledger::WriteOffOutcome out = warehouse::ledger::writeOffFifo(request, warehouse::ledger::Scope::Warehouse, WarehouseOrUserWH(line.wh));
    if (!out) return refuse(out.refusal());
    result.value.written = request.Written;
    // One write-off can give several rows when the goods come from more than one batch. The caller
    // gets them all in written, and the first one's id as the line id.
    if (!result.value.written.empty()) result.value.lineId = result.value.written.front().outputId;
    // Written inside the transaction, so the journal never tells of a line that was taken back.
    AppendJournalRow(line.cardId, 9, lineText(QStringLiteral("Добавление комплектовки "), line.name, line.qty));
    return true;
  });
  return result;
}

// Follows the path of addGoods without its stock write-off, and leaves an empty reception work in
// place, so WorkCode may choose it.
LineOutcome addWork(const NewLine& line) {
  LineOutcome result;
  result = InOneTransaction([&] {
    requireNewLine(line);
    result.value.workId = WorkCode(line);
    if (result.value.workId == 0 || !workOpenForLines(result.value.workId)) return false;
    WriteOffRequest request = workRequest(result.value.workId, line.itemId, line.qty);
    // The item's sale price serves as both Price and PriceOut, and is handed back so that the
    // caller can show what was stored.
    request.Price = request.PriceOut = result.value.price = salePrice(line.itemId);
    result.value.lineId = warehouse::specpost::recordWork(request);
    AppendJournalRow(line.cardId, 9, lineText(QStringLiteral("Добавление работы "), line.name, line.qty));
    return true;
  });
  return result;
}

Outcome editWork(std::int32_t cardId, std::int32_t lineId, std::int32_t itemId, const QString& name, double qty,
                 double price, const FieldValues& asRead) {
  return InOneTransaction([&] {
    bounds::requireRow(QStringLiteral("CartCards"), cardId, QStringLiteral("Карточка картриджа № %1 не найдена"));
    // Stops the edit if the line was changed since the worker read it, before anything is written
    // over it.
    RequireRowAsRead(QStringLiteral("WorkOutput"), lineId, asRead);
    WriteOffRequest request = workRequest(lineId, itemId, qty);
    // The price is the caller's, not read again from the item as in addWork.
    request.Price = price;
    if (!warehouse::specpost::editWork(request)) return false;
    AppendJournalRow(cardId, 9, lineText(QStringLiteral("Редактирование работы "), name, qty));
    return true;
  });
}

// Only the increase has to be in stock. Going from 2 to 5 needs 3, so a stock of 2 is refused and
// the message says 3 are needed. A decrease gives a negative need, which any stock of zero or more
// covers. An empty Refusal means there is enough.
Refusal shortage(std::int32_t itemId, const QString& name, double oldQty, double newQty, std::int32_t wh) {
  const std::int64_t need = units(newQty) - units(oldQty);
  const double stock = warehouse::ledger::stock(itemId, WarehouseOrUserWH(wh));
  if (units(stock) >= need) return {};
  return {QStringLiteral(" Товар ") + name + QStringLiteral(" -  на складе: ") + numberText(stock) +
              QStringLiteral(" нужно: ") + numberText(quantity(need)),
          vb::vbCritical, vb::appTitle()};
}

// Moves only the difference between the two quantities. A decrease goes back to stock; an increase
// is taken first from the batch the line already draws on, and what that lacks becomes a further
// write-off under the same work.
LineOutcome changeGoods(std::int32_t cardId, std::int32_t lineId, std::int32_t itemId, const QString& name,
                        double oldQty, double newQty, std::int32_t wh, const QString& groupName, const QString& unit,
                        const FieldValues& asRead) {
  LineOutcome result;
  result.value.lineId = lineId;
  bounds::requireQuantity(oldQty, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  bounds::requireQuantity(newQty, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  const std::int64_t oldUnits = units(oldQty), newUnits = units(newQty);
  // Compared in units, so 1 and 1.000001 are the same quantity and nothing is checked, written or
  // journaled. The line id is already set for this early return.
  if (oldUnits == newUnits) return result;
  result = InOneTransaction([&] {
    // The quantity moved is the difference from the line as the worker saw it.
    RequireRowAsRead(QStringLiteral("WHOutput"), lineId, asRead);
    // Read again inside the posting: another workstation may have taken the stock since
    // the window asked.
    if (const Refusal shortFall = shortage(itemId, name, oldQty, newQty, wh); shortFall.refused()) return refuse(shortFall);
    if (oldUnits != 0)
      AppendJournalRow(cardId, 9,
                       QStringLiteral("Cмена количества товара ") + name + QStringLiteral(" c ") +
                           numberText(quantity(oldUnits)) + QStringLiteral(" на ") + numberText(quantity(newUnits)));
    // Taken from the stored line before any quantity moves, because both the removal of an emptied
    // work and a further write-off need it.
    result.value.workId =
        ReturnValueFromRecordset(QStringLiteral(" SELECT WHOutput.Id_main From WHOutput  WHERE WHOutput.Id = ?"),
                                 QStringLiteral("0"), {lineId})
            .toLong();
    if (newUnits < oldUnits) {
      if (Outcome back = warehouse::ledger::returnQuantity(lineId, quantity(oldUnits - newUnits), false); !back)
        return refuse(back.refusal());
      // A line brought down to 0 may have been the last one on its work, so the work itself is
      // offered for deletion.
      if (newUnits == 0) cartridges::carddel::deleteWorkIfEmptied(cardId, result.value.workId);
      return true;
    }
    // Going from 2 to 7 with 3 left in the line's batch gives a rise of 5: 3 come from that batch
    // and the other 2 from the FIFO write-off below.
    const std::int64_t rise = newUnits - oldUnits;
    const std::int64_t rest = units(warehouse::ledger::batchRest(warehouse::ledger::batchOfRow(lineId)));
    const std::int64_t fromOwnBatch = std::min(rise, rest);
    // A negative return takes more out of the same batch, so the existing line grows instead of a
    // second one appearing. It is skipped when the batch has nothing left.
    if (fromOwnBatch > 0)
      if (Outcome more = warehouse::ledger::returnQuantity(lineId, -quantity(fromOwnBatch), false); !more)
        return refuse(more.refusal());
    // The line's own batch covered the whole rise. The written list stays empty, which tells the
    // caller that no new rows were added.
    if (rise == fromOwnBatch) return true;
    WriteOffRequest request = workRequest(result.value.workId, itemId, quantity(rise - fromOwnBatch));
    request.BatchCount = 1;
    request.Text1 = groupName;
    request.Text2 = unit;
    const warehouse::ledger::WriteOffOutcome out = warehouse::ledger::writeOffFifo(request, warehouse::ledger::Scope::AllWarehouses, 0);
    if (!out) return refuse(out.refusal());
    result.value.written = request.Written;
    return true;
  });
  return result;
}

Outcome setPriceOut(std::int32_t cardId, std::int32_t lineId, bool workLine, const QString& name, double price,
                    const FieldValues& asRead) {
  bounds::requireMoney(price, QStringLiteral("Цена"));
  return InOneTransaction([&] {
    // A table name cannot be bound as a parameter, so it is put into the SQL as text; it is one of
    // these two literals and takes nothing from the caller.
    const QString table = workLine ? QStringLiteral("WorkOutput") : QStringLiteral("WHOutput");
    bounds::requireRow(QStringLiteral("CartCards"), cardId, QStringLiteral("Карточка картриджа № %1 не найдена"));
    // The checks run from absence to change: first that the row read earlier still exists, then
    // that the id names a row at all, then that its fields are as read. A deleted line is thus not
    // reported as merely edited.
    RequireRowStillThere(table, lineId, asRead);
    bounds::requireRow(table, lineId, QStringLiteral("Строка № %1 не найдена"));
    RequireRowAsRead(table, lineId, asRead);
    MainDb.Execute(QStringLiteral("UPDATE [%1] SET PriceOut = ? WHERE Id = ?").arg(table), dao::dbFailOnError, {price, lineId});
    // The price is journaled with a decimal point passed explicitly, while quantities go through
    // numberText and its default format.
    AppendJournalRow(cardId, 9,
                     (workLine ? QStringLiteral("Установка цены вых работы ") : QStringLiteral("Установка цены вых комплектовки ")) +
                         name + QStringLiteral(" в ") + vb::formatNumber(price, QLatin1Char('.')));
    return true;
  });
}

}  // namespace cartridges::handgoods
