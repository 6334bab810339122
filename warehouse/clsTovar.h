#pragma once
// A goods item (Tovars row) with the stock engine's members that the program calls by
// these names, and the stock figures of the warehouses: the value received, issued,
// written off into cartridge works and moved out in a period, the value of the open
// stock, and the exchange-fund cartridges of a model at the centre.
//
// The write-off members work on the request WriteOffParams (WriteOffRequest.h) through
// the engine of StockLedger.h, each as one posting, and show what the user is to be
// told once it has ended. A window that calls them inside its own posting holds the
// boxes until that posting ends; a posting that wants the refusal itself calls the
// engine.
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "VbDate.h"
#include "warehouse/WriteOffRequest.h"

class clsTovar {
 public:
  // The loaded item (a Tovars row) for the members that work on one item; an id without
  // a row leaves the object as it was.
  void setInit(std::int32_t itemId);
  std::int32_t Init() const { return init_; }
  // The loaded item's group (Tovars.Id_main), 0 when none is loaded.
  std::int32_t GroupeCode() const { return group_; }
  // The name of the loaded item's group; "No" when the group is missing or unnamed.
  QString GroupeName() const;
  // The category of the group ("Товар", "Работа", or empty when the group is missing);
  // a group id of 0 stands for the loaded item's own group and is replaced by it.
  QString GroupeCategory(std::int32_t& groupId) const;

  // The item's stock over all warehouses, and in one (0: the worker's warehouse): the
  // rests of its open batches to 5 decimals, ties to even. Item 0: the loaded item.
  double Count(std::int32_t itemId);
  double CountWH(std::int32_t itemId, std::int32_t wh);

  // FIFO write-off of WriteOffParams from the warehouse (0: the worker's). True when the
  // whole quantity was written; otherwise nothing is, and a shortage is shown when asked
  // for (a transfer into its own warehouse always).
  bool СписатьFIFOWH(bool showMessage, std::int32_t wh);
  // The same over all warehouses (types 1 and 2); a shortage is always shown.
  bool СписатьFIFO();
  // The same over the batches of the item and of its analogs in the warehouse, mixed in
  // receipt order; a shortage is shown when asked for.
  bool СписатьFIFOWHAnalog(bool showMessage, std::int32_t wh);
  // " Where (WHInput.Id_Tovar = <item> OR WHInput.Id_Tovar = <analog> …)": the batch
  // condition of the loaded item and its analogs by rank.
  QString СписатьFIFOWHAnalogWHERE();
  // One record of WriteOffParams: qty taken from the batch chosen by hand (the batch
  // choice dialog). True when written; a batch holding less is refused with a message.
  bool СписаниеЗаписьЖурнал(double qty, std::int32_t batchId);

  // The loaded item's name; empty when no item is loaded.
  QString Name() const;
  // The loaded item's group: read, and moved to another group while it is still in the
  // group the window read (`asRead`), else error 3197 (WriteFieldAsRead).
  std::int32_t Groupe() const;
  void setGroupe(std::int32_t groupId, std::int32_t asRead);
  // The loaded item's unit (Null as 0): read, and changed while it is still the unit the
  // window read, else error 3197.
  std::int32_t Unit() const;
  // The loaded item's unit's name; empty when it has none.
  QString UnitName() const;
  void setUnit(std::int32_t unitId, std::int32_t asRead);
  // Whether client discounts apply to the loaded item's group.
  bool Discount() const;
  // How many items are in the group, and have the unit.
  std::int32_t TovarsInGroupe(std::int32_t groupId);
  std::int32_t UnitInTovars(std::int32_t unitId);
  // The first unit the database gives (−1 when there is none); its name is kept for
  // FirstUnitName.
  std::int32_t FirstUnitCode();
  QString FirstUnitName() const { return firstUnitName_; }
  // A new item with that name, group and unit and no prices; 0 on failure.
  std::int32_t AddNew(const QString& name, std::int32_t groupId, std::int32_t unitId);
  // Whether the loaded item may be deleted: no спецификация line, no batch and no work
  // recorded on a cartridge work uses it. Otherwise says how many do, titled
  // "Всего ссылок: " and their number.
  bool TestDeleteTovar();
  // Deletes the loaded item, without checks.
  void DeleteTovar();

  // A cartridge work done by a спецификация (SpecPosting.h, each a posting whose message
  // is shown once it has ended; warehouse 0: the worker's):
  // Whether the item's analogs, by rank, hold the quantity in the warehouse; the
  // quantity is counted down by what the analogs tried hold.
  bool GoodsForSpecPresentWHAnalog(std::int32_t itemId, double& qty, std::int32_t wh);
  // "YES" when the warehouse holds the goods of the спецификация's active lines, each
  // batch handed out once (an item's shortfall may be made up by its analogs), else the
  // report of what is short.
  QString GoodsForSpecPresentWH(std::int32_t specId, std::int32_t wh);
  // Writes the goods of the спецификация's active lines off the warehouse into the
  // cartridge work and records its works on it: every line or nothing. False, after the
  // shortage report, when the warehouse does not hold them.
  bool СписатьСпецификациюWH(std::int32_t specId, std::int32_t workId, std::int32_t wh);
  // Gives the goods written off into the work back to their batches, removes its works
  // and its write-off date, and with deleteWork the work itself.
  bool УдалитьСпецификацию(std::int32_t workId, bool deleteWork);
  // A work of WriteOffParams recorded on the cartridge work (its WorkOutput id, 0 after a
  // failure), and a recorded one (Id_main) given the request's quantity and price.
  std::int32_t ЗаписьРаботы();
  bool РедактированиеРаботы();

  // The small operations of the спецификация editor and the cartridge model. Errors go
  // to the caller, whose posting takes back what was written.
  // The cartridge works done by the спецификация.
  std::int32_t CountLinksToSpec(std::int32_t specId);
  // Deletes the TovarsSpec row (its column prices go with it); its lines are the
  // caller's. False when there was no such row.
  bool DeleteSpec(std::int32_t specId);
  // Deletes one line of a спецификация; False when there was no such line.
  bool DeleteSpecContent(std::int32_t lineId);
  // Copies the lines of one спецификация into another: item and quantity, active, the
  // remark added to each line's own (cut to 255 characters). True when there were lines
  // to copy.
  bool SpecCopy(std::int32_t sourceSpecId, std::int32_t targetSpecId, const QString& remark);

  // The purchase price of an item (0: the loaded item) by its oldest open batch, in any
  // warehouse. Without an open batch: the loaded item's last purchase price when asked
  // for the loaded item, else 0.
  double PriceInputFIFO(std::int32_t itemId);
  // The loaded item's purchase price by its newest open batch; its last purchase price
  // without one.
  double PriceInputLIFO();
  // The plain average of the prices of all the loaded item's batches, open and closed
  // (not weighted by quantity); its last purchase price when it has no batch.
  double PriceInputAvg();
  // The loaded item's last purchase price (Tovars.LastPrice), 0 when none is loaded.
  double PriceInputLast();
  // What the lines of a спецификация cost: goods at their oldest open batch's price (else
  // their last purchase price), works at their selling price. With `belarus` the sum goes
  // to whole tens by the country's rule and is stored as its TovarsSpec.Price.
  double SpecPrice(std::int32_t specId, bool belarus);
  // SpecPrice of each listed спецификация, in the list's order, read in one pass over
  // their lines; with `belarus` the prices that differ from those stored are stored, in
  // one posting. Errors go to the caller.
  std::vector<double> SpecPrices(const std::vector<std::int32_t>& specIds, bool belarus);
  // The query SpecPrices reads the lines of `count` спецификации with (their ids bound in
  // order), at most kSpecIdsPerQuery a query (well below SQLite's limit of parameters).
  static QString SpecPricesSql(std::size_t count);
  static constexpr std::size_t kSpecIdsPerQuery = 500;
  // The loaded item's last purchase price (0 when none is loaded), and a new one; in the
  // Belarusian layout the спецификации that hold the item are re-priced after it.
  double Price();
  void setPrice(double price);
  // Whether the loaded item's group keeps one purchase price per warehouse.
  bool PriceOneWH();
  // Re-prices every спецификация that holds the loaded item (SpecPrice, stored), once
  // the worker agrees, in one posting; true when they were re-priced.
  bool RecalcSpecBelarus();
  // The Belarusian layout's one price per warehouse: the loaded item's other rests in
  // the warehouse (open batches other than keepBatch at another price) are written off as
  // a price balance once the worker agrees, and its спецификации re-priced (asked
  // first). Ask with no posting open. False only after an error.
  bool PriceLevelingBel(double price, std::int32_t keepBatch, std::int32_t wh);
  // After a transfer of the loaded item posted by the request, in the Belarusian layout
  // for a group with one price per warehouse: each batch moved in levels the target
  // warehouse's prices. The questions come after the posting, each answer posted on its
  // own. Nothing for a request of another type.
  void levelTransferredPrices(const WriteOffRequest& request);
  // Writes qty off the batch as a price balance of that owner; always False, as ever.
  bool СписаниеЗаписьЖурналБалансЦен(double qty, std::int32_t batchId, std::int32_t ownerId);

  // Values at batch prices over whole days, rounded to kopecks.
  double WHCreditBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  double WHDebitRashBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  double WHDebitAssBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  double WHDebitInBillBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  // The value of what is left in the warehouse's open batches.
  double WHRest(std::int32_t wh);
  // The dashboard's figures of every warehouse at once, as the five above give them one
  // warehouse at a time: receipts, the three kinds of write-off added up, and the rest.
  // A warehouse without batches is not in the map.
  struct WarehouseFigures {
    double credit = 0;
    double debit = 0;
    double rest = 0;
  };
  std::map<std::int32_t, WarehouseFigures> WHFiguresBetweenDate(vb::Date first, vb::Date last);
  // Exchange-fund cards of the model whose newest work is open: with a спецификация
  // (ready for issue) or without one (not ready).
  std::int32_t ОбменФондГотовСклад(std::int32_t modelId);
  std::int32_t ОбменФондНеГотовСклад(std::int32_t modelId);

  // The loaded item's selling price (for a work, its price); 0 when none is loaded.
  double PriceOut();
  // Writes the item's selling price while it still is the price the window read
  // (`asRead`, as stored when read), else error 3197; an item asked for by setInit and
  // deleted since, 3167. Nothing when no item was asked for.
  void setPriceOut(double price, double asRead);

 private:
  // The Belarusian layout (shared setting 37 = 2), read once for the object.
  bool belarus();

  std::int32_t init_ = 0;
  std::int32_t asked_ = 0;  // the item setInit was asked for, found or not
  int country_ = 0;  // 0 until read
  std::int32_t group_ = 0;
  QString firstUnitName_;
};
