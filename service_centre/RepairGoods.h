#pragma once
// The parts and works charged to a card's repairs (AppRepaireTovars) and the parts
// issued from stock for them.
//
// A line's QTYout is only ever the sum of its issue rows (WHOutput of Type 1 with the
// line as Id_srv and no act), recounted by UpdateSrvVid whenever they change, and never
// above its QTY: a save that would lower QTY below what was issued is refused, and so is
// an issue of more than is still unissued. The issue goes through the stock ledger
// (warehouse/StockLedger.h): one stock-issue document (WHOutputT with Id_srvT = the
// card) a press, each line written off FIFO from the worker's warehouse. A line the
// warehouse cannot cover is written nothing and named to the worker afterwards; a
// document that would stay without rows is not made at all.
//
// Each posting is one transaction with its journal lines (type 10, the card) inside.
// Bad input (a quantity or price that is no number, beyond its bound or negative; a
// line or repair that is not the card's) raises vb::Error 5 and writes nothing.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "service_centre/CardEdits.h"

// A new line charged to a repair of the card (0: its newest), dated now; its id and
// repair once committed.
struct NewRepairGoodsLine {
  std::int32_t cardId = 0;
  std::int32_t repairId = 0;
  std::int32_t itemId = 0;
  double qty = 1;
  double price = 0;
  std::int32_t id = 0;  // out
};
// Stores the line with the journal "Добавление <item> кол: <qty> цена: <price>";
// refused, "Для аппарата не введены ремонтные работы!", for a card without repairs.
Outcome AddRepairGoodsLine(NewRepairGoodsLine& line);

// A line as the page writes it back; of its date only the day counts when it is the
// line's day as read (the time it was added stays).
struct RepairGoodsLine {
  std::int32_t id = 0;
  std::int32_t repairId = 0;
  vb::Date date;
  std::int32_t itemId = 0;
  double qty = 0;
  double price = 0;
  FieldValues asRead{};  // the line as the page's list read it (repairGoodsFieldsAsRead)
};
// The fields of a line the page writes, and the fields of its list (Id, Id_repair,
// Number, Init, group's Id and name, Tovar, name, QTY, QTYout, ToIssue, Price, ...) they
// are read from.
std::vector<FieldRead> repairGoodsFieldsAsRead();
// Writes back what the worker changed of the card's lines, with the page's journal lines.
// QTYout is not written: it follows the issue rows. Refused as a whole, "Нельзя выписать
// меньше выданного!", when a line's quantity is below what was issued for it by now. A
// line another workstation changed since the page read it refuses the saving whole as a
// stale edit (3197), nothing written. A line deleted meanwhile is left out with its
// journal lines and named to the worker (CardEdits.h).
Outcome SaveRepairGoods(std::int32_t cardId, const std::vector<RepairGoodsLine>& lines, const RowJournal& journal);

// A line of the card and the quantity to issue for it now. The lines with a quantity are
// the worker's choice, and a line left at 0 beside them is not issued; when no line has
// one, each issues whatever it still lacks (the page's proposal).
struct IssueChoice {
  std::int32_t lineId = 0;
  double qty = 0;
};
struct RepairIssued {
  std::int32_t issueId = 0;  // the stock-issue document made, 0 for none (set when done)
  QStringList shortLines;    // the items the warehouse could not cover (whether done or not)
};
using RepairIssueOutcome = Result<RepairIssued>;
// Issues the chosen lines' parts from warehouse wh for the worker, under a document
// whose remark describes the apparatus. Works are not issued. Refusals: "Выберите
// позиции для выдачи со склада!" with nothing left to issue, "На складе «<warehouse>»
// нет ни одной из выбранных позиций!" when the warehouse holds none of the items,
// "Нельзя выдать больше чем выписано в счете!" for more than a line still lacks, and,
// when no line could be covered, the short lines ("Не хватает на складе «<warehouse>»,
// не выдано:" and their names). With some written, the short lines come back as a
// message after the posting. The document is dated today: in a closed month the issue is
// refused with the period's message, nothing written.
RepairIssueOutcome IssueRepairGoods(std::int32_t cardId, const std::vector<IssueChoice>& choices, std::int32_t wh,
                                    std::int32_t workerId, const QString& remark);

// Deletes one issue row of the card: its quantity goes back to its batch, its line's
// QTYout is recounted, the document goes with its last row (and otherwise keeps the
// value of what it still holds), journal "Удаление выдачи <item> кол: <qty>". The
// window asks TestPeriod (with its warning) about the document's date first; the
// posting asks again silently and writes nothing for a closed period. done false for a
// row that is not the card's.
Outcome DeleteRepairIssueRow(std::int32_t cardId, std::int32_t rowId);

// The date of the issue document that holds the row; nullopt for none.
std::optional<vb::Date> IssueRowDate(std::int32_t rowId);
