#pragma once
// Where one batch of goods went: the batch itself, every write-off taken from it, and
// every transfer that moved part of it to another warehouse followed by the same
// history of the batch the transfer made there, to any depth. Only the way down is
// walked, from the given batch to what was made of it. Nothing is written.
//
// Write-offs of a batch are of four kinds, listed together in date order:
//   - a cartridge work (Type 2): the card's barcode, the work's date, model and client;
//   - an apparatus repair (Type 1 through a repair goods line, issued for no account):
//     the apparatus card, its serial number, the issue date, model and client;
//   - an act of an account (Type 1 through an act line, issued for no apparatus): the
//     act's number, date and kind, the account's client and the act line's price;
//   - a plain stock issue (Type 1 issued for neither): the issue document, its date and
//     warehouse.
// A row whose warehouse, worker or document kind is missing (stock received before any
// warehouse was made) still shows, with that cell empty.
// Each write-off shows once, also where its row fits two kinds, and two write-offs for
// the same apparatus show as two rows. A transfer whose target batch is already in the
// tree (a cycle of transfers) shows, but its target is not walked again.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

struct BatchHistoryRow {
  enum Kind { Batch, WriteOff, Transfer };
  Kind kind = Batch;
  // The tree level shown in column 0: the batch 1, its write-offs at the level of their
  // batch, a transfer one level deeper.
  int level = 1;
  // Columns 1 to 9 of the dialog: the id (batch, write-off, apparatus card or target
  // batch), the document, the date, the kind or model, the owner (warehouse, client),
  // the quantity, the rest, the price and the worker. Null fields are empty texts.
  std::array<QString, 10> cells;
};

class BatchHistory {
 public:
  // "<good>. Общий остаток на <today> - <rest in all warehouses> (<unit>)"; the plain
  // "История партии" when the batch or its good's unit is missing.
  static QString Caption(std::int32_t batch);

  // Hands every row of the batch's tree to onRow in the dialog's order; stops as soon
  // as onRow returns false. A batch id that names no batch gives no row.
  static void Walk(std::int32_t batch, const std::function<bool(const BatchHistoryRow&)>& onRow);
};
