#pragma once
// The postings of the three stock documents the worker fills by hand: the goods receipt
// (WHInputT of Type 3 with its batches), the stock issue (WHOutputT with its write-off
// rows of Type 1) and the transfer between warehouses (WHInBills with its rows of
// Type 4 and the receipt it made at the target). The windows frmWHInput, frmWHOutput and
// frmWHInBill collect what the worker typed into these plain records and call one
// operation per commit; every quantity that enters or leaves a batch goes through the
// stock ledger's engine (StockLedger.h), inside the same posting.
//
// Each operation is one write transaction: it rereads what it tests inside it, writes
// all of its rows or none, and shows no message box. A quantity, price or sum that is no
// number, negative or beyond its bound (foundation/Bounds.h), and a warehouse, document,
// item or row that is not there (a warehouse of 0 is one not chosen yet) raise error 5
// with nothing written. What the worker is to be told
// comes back as the outcome's refusal, for the window to show once it has ended.
//
// A document is dated: a new one dated outside an open period is not made, and a saving
// that writes one is refused, nothing written, when the
// date it had or the date it gets lies outside an open period (TestPeriod.h:
// DatesInOpenPeriods, the period's own message) — a document of a closed period is
// read-only but for its remark, which is still written —, and when a re-dating would put a
// write-off before the receipt of a batch it drew from, or a receipt after a write-off
// from one of its batches (the ledger's rule on dates, StockLedger.h).
//
// A window writes back only what the worker changed of a header or a line it read, and
// only while it still holds what was read (foundation/RowAsRead.h): each carries its
// fields as read (asRead), and a header or line another workstation changed meanwhile
// refuses the saving, error 3197 (3167 for one deleted), nothing written, for the window
// to read the document again. A header or line without asRead is written whole.
//
// Headers being filled: a receipt or issue window creates its header as soon as it
// opens, before it has a line. A header that was left without lines is removed when
// its window closes, but only by the workstation that made it: the ids of the headers a
// workstation made stay in its settings file until their window closes, so an empty
// header that another window, here or at another workstation, is still filling (an
// account's or a repair's issue among them) is never taken.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "warehouse/StockLedger.h"

namespace warehouse::stockdocs {

// --- Headers being filled --------------------------------------------------------------

enum class HeaderKind { Receipt, Issue };

// The local setting that lists this workstation's headers of the kind being filled.
std::int16_t heldHeadersSetting(HeaderKind kind);
// The headers of the kind this workstation made and has not released yet.
std::vector<std::int32_t> heldHeaders(HeaderKind kind);
// Holds the header for this workstation: its window fills it (a document opened from a
// journal joins the list when its window empties it).
void holdHeader(HeaderKind kind, std::int32_t id);
// Releases the headers of the kind this workstation holds, except those of windows that
// are still open: each that is still empty (a receipt of Type 3 without batches, an
// issue without write-off rows) is deleted, and all of them are forgotten. A header
// that got lines meanwhile stays. One posting.
void releaseHeaders(HeaderKind kind, const std::vector<std::int32_t>& stillOpen);

// The warehouse of a receipt or an issue, chosen before its first line: the header takes
// it at once, so that every line goes to (or comes from) the warehouse the window shows.
// Refused once the document has a line ("Склад документа с позициями изменить нельзя!"):
// its batches are where they are. The header as the window read it (asRead,
// documentHeaderAsStored): one another workstation changed since refuses the choice as a
// stale edit (3197), nothing written; one deleted meanwhile, 3167.
Outcome setDocumentWarehouse(HeaderKind kind, std::int32_t docId, std::int32_t wh, const FieldValues& asRead);

// --- Goods receipt ----------------------------------------------------------------------

// The header of a receipt or a stock issue as its window holds it.
struct DocumentHeader {
  vb::Date date;
  std::int32_t worker = 0;
  std::int32_t wh = 0;
  QString remark;
  // A new document's total (when the box holds a number); saving a header stores the total
  // of the document's lines as stored instead.
  std::optional<double> sum;
  // Date, Id_Worker, WH and Remark as the window read them (documentHeaderAsStored).
  FieldValues asRead = {};
};

// The fields of a receipt's or an issue's header that its saving compares and writes, as
// stored now; none for a header that is not there.
FieldValues documentHeaderAsStored(HeaderKind kind, std::int32_t docId);
using ReceiptHeader = DocumentHeader;

// A new receipt document of Type 3, held by this workstation; its Id.
// Dated in a closed month or a month without a period: refused with the period's
// message (told), nothing written, 0.
std::int32_t createReceipt(const ReceiptHeader& header);

// A new batch of the receipt; its Id. QTYout, Closed and the remark keep the table's
// defaults. Raises 5 for a missing receipt or item, a quantity or price below 0, a sum
// that is not quantity × price, or a batch that takes the receipt past the greatest sum.
std::int32_t addReceiptLine(std::int32_t docId, std::int32_t item, double qty, double price, double sum);

// A line of the receipt as its window holds it.
struct ReceiptLine {
  std::int32_t batchId = 0;
  double qty = 0;
  double price = 0;
  double sum = 0;
  QString remark;
  // QTY, Price, Sum and Remark of the batch as the window read them.
  FieldValues asRead = {};
};

// "Ok" and "Отчет" of the receipt: the header (only while the document has a batch) and
// the lines edited in the window, of each only what the worker changed, then the closing
// rule on every batch of the document.
// A quantity below what was taken from the batch by now is refused ("Количество партии
// не может быть меньше уже расходованного количества!"), and nothing is written; a new
// price of a batch that was drawn on reaches what it gave (warehouse::ledger::reprice) in
// the same posting, with the line's sum and the receipt's total, and is refused with
// nothing written when it would change a write-off of a closed month. A line's sum is its
// quantity × price to the kopeck, and the receipt's total stays within the greatest sum
// (bounds::requireLineSum, requireTotalOfLines): else error 5 naming the batch. The
// receipt's total is stored from its lines whenever a line or the header is saved. A line
// whose batch is gone is passed over, unless the window read it (3167).
Outcome saveReceipt(std::int32_t docId, const std::optional<ReceiptHeader>& header,
                            const std::vector<ReceiptLine>& lines);

// --- Stock issue ------------------------------------------------------------------------

using IssueHeader = DocumentHeader;

// A new stock issue document, held by this workstation; its Id.
// Dated in a closed month or a month without a period: refused with the period's
// message (told), nothing written, 0.
std::int32_t createIssue(const IssueHeader& header);
// Stores the header, only while the document has a write-off row; false otherwise.
bool saveIssueHeader(std::int32_t docId, const IssueHeader& header);

// --- Lines of an issue or a transfer --------------------------------------------------

// value: what the changed line now holds.
using QuantityChange = Result<double>;

// A new quantity for a written line (a write-off row of Type 1 or 4): lowering gives the
// difference back to the line's batch (for a transfer the batch it made at the target
// shrinks with it, refused when that was drawn on beyond it); raising takes first what
// the line's own batch has left and writes the rest off the warehouse oldest batch first
// as further rows of the request `more` (filled as for a new line of the document;
// its QTY is set here). All of it or nothing: refused when the warehouse holds less than
// the increase (" Товар <name> -  на складе: <stock> нужно: <increase>", critical).
// Quantities are taken to 5 decimals, ties to even.
// readQty: the line's quantity as the window showed it when the worker typed the new one;
// a line another workstation changed since is refused, 3197 and nothing written (3167
// for one deleted).
QuantityChange changeLineQuantity(std::int32_t rowId, double newQty, WriteOffRequest& more, std::int32_t wh,
                                  std::optional<double> readQty = std::nullopt);

// What the lines of the document are worth at their batches' prices, each line to 5
// decimals: a stock issue (Type 1) or a transfer (Type 4).
double documentSum(std::int16_t type, std::int32_t docId);
// Stores that total as the document's Sum (and, for a transfer, as the Sum of the receipt
// it made at the target), so that a document closed without "Ok" never keeps a total its
// lines disagree with. Its value.
double storeDocumentSum(std::int16_t type, std::int32_t docId);

// --- Transfer ---------------------------------------------------------------------------

struct TransferHeader {
  vb::Date date;
  std::int32_t sender = 0;
  std::int32_t receiver = 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  QString remark;
  std::optional<double> sum;
  // Date, Id_Worker, Id_WorkerRec, WHfrom, WHTo and Remark as the window read them
  // (transferHeaderAsStored).
  FieldValues asRead = {};
};

// The fields of a transfer bill that its saving compares and writes, as stored now; none
// for a bill that is not there.
FieldValues transferHeaderAsStored(std::int32_t billId);

// A new transfer bill: date, sender, receiver, source, remark and sum (the target and
// its receipt come with the header's first storing); its Id.
// Dated in a closed month or a month without a period: refused with the period's message
// (told), nothing written, 0.
std::int32_t createTransfer(const TransferHeader& header);
// Stores what the worker changed of the header, and the receipt it made at the target (its date, warehouse
// and sum follow the bill's), in one posting. A target that is the source is refused
// ("Нельзя перемещать в рамках одного склада!"); a change of either warehouse while the
// bill has lines is refused as well (its batches are where they are).
Outcome saveTransferHeader(std::int32_t billId, const TransferHeader& header);

}  // namespace warehouse::stockdocs
