#pragma once
// The stock ledger's engine: every quantity that enters or leaves a batch of the
// centre's stock goes through one of these operations. The record classes (clsTovar,
// clsParty, clsInBill, clsDebit) are the program's own names for them; a posting that
// writes other rows too (a cartridge work, an account, a document window's line) calls
// them directly.
//
// The ledger (tables WHInputT, WHInput, WHOutput, WHInBills, WHInputCorrect):
// - a batch (WHInput) holds QTY received and QTYout taken, which is always the sum of
//   its write-off rows (WHOutput); 0 <= QTYout <= QTY; it is closed (Closed True,
//   DateClosed the day it closed) exactly when QTYout = QTY, and only open batches give
//   stock;
// - a write-off row takes QTY out of one batch for an owner: Type 1 a stock issue
//   (WHOutputT), 2 a cartridge work (CartCardsTable), 4 a transfer (WHInBills), 8 a
//   price balance (the batch itself);
// - a transfer never moves a batch: each row of Type 4 takes from a source batch and
//   made, at the target warehouse, a batch of the same item, price and quantity
//   (Id_InputNew) in the bill's one target receipt (WHInBills.Id_inpT, WHInputT Type 4);
// - FIFO takes the open batches by receipt date, then receipt id, then batch id.
//
// Quantities are read as whole hundred-thousandths (rounding::hundredThousandths):
// rests, sums and comparisons are made in whole numbers and the Double nearest the
// result is stored, so a batch taken in parts closes exactly and a whole return is
// recognised exactly. Money is rounded as the program's rules say (foundation/Rounding.h).
//
// Every operation is one write transaction (dao::Transaction: BEGIN IMMEDIATE, or a
// savepoint when the caller's posting is already open) that rereads what it tests
// inside it, so another workstation cannot take the same stock between the test and the
// writing. It writes all of its rows, or none: a refusal or an error leaves the
// database as it was. A lock not had within the busy timeout raises 3218.
//
// An operation shows no message box. What the user is to be told comes back as a
// Refusal, to be shown once the caller's transaction has ended; bad input (a quantity
// that is not above 0, a quantity or price that is no number or beyond its bound
// (foundation/Bounds.h), an owner type the operation does not take, an item, batch or
// row that does not exist, an owner that is not there: an issue, cartridge work, bill,
// receipt, act line or repair goods line another workstation deleted meanwhile) raises
// vb::Error 5 with a description that says which, and writes nothing. Database errors
// raise their own vb::Error.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "Dialogs.h"
#include "foundation/Operation.h"
#include "foundation/Refusal.h"
#include "warehouse/WriteOffRequest.h"

namespace warehouse::ledger {

// --- Stock ------------------------------------------------------------------------------

// The item's stock in the warehouse (0: every warehouse): the rests of its open batches,
// rounded to 5 decimals with ties to even.
double stock(std::int32_t itemId, std::int32_t wh);

// --- Write-offs -------------------------------------------------------------------------

enum class Scope {
  Warehouse,           // the item's batches in one warehouse (Types 1, 2, 4)
  AllWarehouses,       // the item's batches wherever they are (Types 1, 2); each batch is
                       // recounted from its rows before it is used
  WarehouseAndAnalogs  // the batches of the item and of its analogs in one warehouse,
                       // mixed in receipt order, a unit of an analog for a unit of the item
};

struct WriteOffOutcome : Outcome {
  bool shortage = false;  // refused because the scope held less than the request
  double stock = 0;       // what the scope held when the request was measured
};

// Writes the request's QTY off the open batches of the scope, oldest first, one row per
// batch taken from, the selling price on the first row only. For a transfer each row
// also makes the batch at the target warehouse, under the receipt the request names or
// one made at the first row ("Создана из внутренней № " + the bill). done means the
// whole quantity was written; otherwise nothing is, and the refusal gives the shortage
// ("На складе «<warehouse>» товара <name> : <stock>", naming the warehouse it looked
// in, or "На складе товара: <stock>" over all warehouses, titled with the item's name) or "Нельзя перемещать в рамках одного
// склада!" for a transfer into its own warehouse. wh is a warehouse id, never 0 (the
// record classes put the worker's warehouse there). Raises 5 for a QTY not above 0, a
// Type the scope does not take, a missing item, rows that take their owner's sum past the
// greatest sum (ownerTotal; an issue's and a transfer's sum is stored with the rows).
// Updates the request: Written, BatchCount, LogRow untouched, PriceOut 0 once written,
// Price (each batch's when the caller gave 0; the caller's own otherwise), and for
// transfers QTY, Id_InputNew and Id_InputT.
WriteOffOutcome writeOffFifo(WriteOffRequest& request, Scope scope, std::int32_t wh);

// Writes qty of the request's item off one batch chosen by hand (the batch choice
// dialog), as one row of the request, at that batch's price. Refused when the batch is
// closed or holds less than qty ("В партии № <batch> осталось <rest>"); raises 5 for a
// qty not above 0, a batch that does not exist or is not of the request's item (for a
// спецификация line, Type 2, nor of one of its analogs), a Type other than 1, 2, 4, or a
// row that takes its owner's sum past the greatest sum, as writeOffFifo.
Outcome writeOffBatch(WriteOffRequest& request, std::int32_t batchId, double qty);

// --- Sums of the rows --------------------------------------------------------------------

// What an owner's write-off rows are worth at their batches' prices, each row to 5
// decimals (ties to even): an issue's (Type 1, owner the WHOutputT) and a transfer's
// (Type 4, owner the bill) as their headers store it, a cartridge card's goods (Type 2,
// owner the card: CartCards.TotalSum). Within the greatest sum (foundation/Bounds.h):
// raises 5 naming the first row at which the running sum passes it, one of `written`
// (WHOutput ids) where any, as "Товар «Тонер»: сумма документа не может быть больше
// 999 999 999 999,99!" ("сумма товаров картриджа" for a card). Every write-off that adds
// to an owner's rows (writeOffFifo, writeOffBatch, a row made larger, a batch repriced)
// passes it before its posting ends.
double ownerTotal(std::int16_t type, std::int32_t owner, const std::vector<std::int32_t>& written = {});
// ownerTotal stored where the owner keeps it, in the caller's posting: WHOutputT.Sum; the
// bill's Sum and the Sum of the receipt the bill made at the target; CartCards.TotalSum.
// The total.
double storeOwnerTotal(std::int16_t type, std::int32_t owner, const std::vector<std::int32_t>& written = {});

// --- Returns and write-off rows -----------------------------------------------------------

// Gives qty of write-off row rowId back to its batch. The whole quantity deletes the row;
// a part makes the row smaller; a negative qty takes that much more from the same batch
// onto the row. The act line and the repair goods line the row serves are recounted.
// For a transfer row the batch it made at the target follows: it shrinks or grows by
// the same quantity, and goes with the whole row; refused when it was drawn on beyond
// that. With deleteEmptiedWork, a cartridge work whose last goods row was returned whole
// is deleted. Refused: more than the row holds ("Возврат больше списанного: …"), a
// negative qty beyond the batch's rest ("В партии № … осталось …"). Raises 5 for a
// missing row. A qty of 0 changes nothing.
Outcome returnQuantity(std::int32_t rowId, double qty, bool deleteEmptiedWork);

// Deletes write-off row rowId and gives its whole quantity back (returnQuantity of all of
// it, without deleting the work). Raises 5 for a missing row.
Outcome deleteWriteOff(std::int32_t rowId);
// Deletes every write-off row of the owner of that Type (a cartridge work's goods, Type
// 2), oldest first, each as deleteWriteOff does, in one posting: all of them or none.
// done with nothing to delete.
Outcome deleteWriteOffsOf(std::int32_t owner, std::int16_t type);

// --- Batches --------------------------------------------------------------------------

// Recounts what was taken from the batch as the sum of its rows (all types). A figure
// that differs is logged in WHInputCorrect (old, recounted) and stored, capped at the
// batch's QTY; the closing rule follows. Returns the stored QTYout; raises 5 for a
// missing batch.
double recountBatch(std::int32_t batchId);

// The closing rule on the batch: closed today when QTYout = QTY (a batch closed before
// keeps its day), else open with no closing day. Nothing for a missing batch.
void closeOrOpen(std::int32_t batchId);

// A new received quantity for the batch; refused below what was taken from it. The
// closing rule follows. Raises 5 for a missing batch or a quantity below 0.
Outcome setBatchQuantity(std::int32_t batchId, double qty);

// A new price for the batch alone. Raises 5 for a missing batch.
void setBatchPrice(std::int32_t batchId, double price);

// A new price for the batch and everything it gave: the goods cost of each cartridge
// card, the sum of each stock issue and each transfer bill (by quantity × the price's
// change, to 5 decimals), and through each transfer the batch it made, and so on down
// the chain; a chain that comes round to a batch already re-priced stops there. The
// change is measured from the price each batch holds; for the batch itself from gaveAt
// when given (its own price already written with the rest of its line, the price its
// goods went out at). A batch made by a transfer gets its sum (QTY × price) with the
// price, and the receipt the transfer made follows the bill's sum. Refused, with nothing
// written, when the change would reach a write-off (an issue, a cartridge work, a transfer,
// down the chain) dated in a month closed for editing (repriceRefusal). Raises 5 for a
// missing batch, or for a dearer price that takes an issue's, a transfer's or a card's sum
// past the greatest sum (ownerTotal), nothing written.
Outcome reprice(std::int32_t batchId, double newPrice, std::optional<double> gaveAt = std::nullopt);
// What reprice refuses for the batch, read only, for a window that asks before it takes a
// new price: "Цена партии не изменена: она изменила бы списание от <date>, период которого
// закрыт для редактирования!" naming the first such write-off; none when every write-off
// the batch gave, down the chain of transfers, lies in an open month.
Refusal repriceRefusal(std::int32_t batchId);

// Deletes a batch nothing was taken from (recounted first). Refused: "Удаление поставки
// невозможно! С нее сделано списание", or a batch that a transfer made (it goes with its
// transfer line). done is false without a refusal for a missing batch.
Outcome deleteBatch(std::int32_t batchId);

// --- Documents ------------------------------------------------------------------------

// Deletes a receipt with all its batches and writes the journal entry "Удаление" (type
// 3). Refused when something was taken from one of them ("Удаление всего документа
// невозможно! Есть партии товара с которых было сделано списание!") or the receipt was
// made by a transfer.
Outcome deleteReceipt(std::int32_t docId);
// Deletes a receipt that has no batch, with its journal entry; false otherwise.
bool deleteEmptyReceipt(std::int32_t docId);

// Deletes one transfer line: the batch it made at the target (refused when drawn on:
// "Удаление поставки невозможно! С нее сделано списание") and the row, whose whole
// quantity goes back to its source batch. A line whose target batch is already gone
// gives its quantity back all the same. Raises 5 for a missing row or one not of Type 4.
Outcome deleteTransferLine(std::int32_t rowId);

// Deletes a whole transfer bill: every line as deleteTransferLine does (lines whose
// target batch is gone included), the emptied target receipt, the bill and its journal
// entry "Удаление" (type 4). All or nothing: refused when a batch it made was drawn on
// ("Удаление всего документа невозможно! Есть партии товара с которых было сделано
// списание!"). done is false without a refusal when there is no such bill.
Outcome deleteTransfer(std::int32_t billId);
// Deletes a transfer bill that has no line, with its journal entry; false otherwise.
bool deleteEmptyTransfer(std::int32_t billId);

// Deletes a stock issue document: every Type 1 row goes back to its batch, then the
// document, with its journal entry "Удаление" (type 1). done is false when there is no
// such document.
Outcome deleteIssue(std::int32_t docId);
// Deletes a stock issue document that has no row, with its journal entry; false otherwise.
bool deleteEmptyIssue(std::int32_t docId);

// --- Dates ------------------------------------------------------------------------------

// Goods are never written off before they came: a write-off of a stock issue (Type 1) or
// a transfer (Type 4) is dated no earlier than the receipt of every batch it drew from,
// counted by day. Every write-off of those types (writeOffFifo, writeOffBatch) is refused
// with this when its rows would break it, and so is a header that re-dates its document.

// The refusal for the owner's rows of that type dated `date` (none: the owner's date as
// stored): "Партия № <batch> пришла <day>: списание от <day> раньше прихода невозможно!"
// naming the latest batch received after it; empty when none was, for an owner of
// another type, or one without a date.
Refusal writeOffBeforeReceipt(std::int16_t type, std::int32_t owner, std::optional<vb::Date> date = std::nullopt);
// The refusal for a receipt dated `date` while a batch of it was written off by a stock
// issue or a transfer dated an earlier day: "С партии № <batch> списано <day>: приход от
// <day> позже списания невозможен!"; empty otherwise.
Refusal receiptAfterWriteOffs(std::int32_t receipt, vb::Date date);

// --- Reading ----------------------------------------------------------------------------

// QTY − QTYout of the batch to 5 decimals; 0 for a missing batch.
double batchRest(std::int32_t batchId);
// The batch a write-off row took from; 0 for a missing row.
std::int32_t batchOfRow(std::int32_t rowId);
// The batch where the goods of this batch were first received, following transfers
// back (the batch itself when no transfer made it); a chain that comes round ends there.
std::int32_t firstBatch(std::int32_t batchId);

}  // namespace warehouse::ledger
