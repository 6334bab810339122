#pragma once
// A goods item (Tovars row) and the stock figures of the warehouses: the value received,
// issued, written off into cartridge works and moved out in a period, the value of the
// open stock, and the exchange-fund cartridges of a model at the centre.
#include <QString>
#include <cstdint>

#include "VbDate.h"

class clsTovar {
 public:
  // The item's stock in the warehouse (0: the worker's warehouse), to 5 decimals.
  double CountWH(std::int32_t itemId, std::int32_t wh);
  // Whether the item's analogs, by rank, hold the quantity in the warehouse; the
  // quantity is counted down by what the analogs tried hold.
  bool GoodsForSpecPresentWHAnalog(std::int32_t itemId, double& qty, std::int32_t wh);
  // "YES" when the warehouse holds the goods of the спецификация's active lines (an
  // item's shortfall may be made up by its analogs), else the report of what is short.
  QString GoodsForSpecPresentWH(std::int32_t specId, std::int32_t wh);
  // Writes the goods of the спецификация's active lines off the warehouse into the
  // cartridge work, oldest batches first (the item's own, else its and its analogs'
  // together), and records its works on the work. False, after the shortage report,
  // when the warehouse does not hold them. Errors go to the caller, whose transaction
  // takes back what was written.
  bool СписатьСпецификациюWH(std::int32_t specId, std::int32_t workId, std::int32_t wh);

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
  // The loaded item's last purchase price (0 when none is loaded), and a new one; in the
  // Belarusian layout the спецификации that hold the item are re-priced after it.
  double Price();
  void setPrice(double price);
  // Whether the loaded item's group keeps one purchase price per warehouse.
  bool PriceOneWH();
  // Re-prices every спецификация that holds the loaded item (SpecPrice, stored), once
  // the worker agrees, in one posting; true when they were re-priced.
  bool RecalcSpecBelarus();

  // Values at batch prices over whole days, rounded to kopecks.
  double WHCreditBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  double WHDebitRashBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  double WHDebitAssBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  double WHDebitInBillBetweenDate(std::int32_t wh, vb::Date first, vb::Date last);
  // The value of what is left in the warehouse's open batches.
  double WHRest(std::int32_t wh);
  // Exchange-fund cards of the model whose newest work is open: with a спецификация
  // (ready for issue) or without one (not ready).
  std::int32_t ОбменФондГотовСклад(std::int32_t modelId);
  std::int32_t ОбменФондНеГотовСклад(std::int32_t modelId);

  // The loaded item (a Tovars row) for the members that work on one item; an id without
  // a row leaves the object as it was.
  void setInit(std::int32_t itemId);
  std::int32_t Init() const { return init_; }
  // The loaded item's selling price (for a work, its price); 0 when none is loaded.
  double PriceOut();
  // Writes the loaded item's selling price; nothing without a loaded item.
  void setPriceOut(double price);
  // The loaded item's group (Tovars.Id_main) and its name ("No" when the group is missing).
  std::int32_t GroupeCode() const { return group_; }
  QString GroupeName() const;

 private:
  // The Belarusian layout (shared setting 37 = 2), read once for the object.
  bool belarus();

  std::int32_t init_ = 0;
  int country_ = 0;  // 0 until read
  std::int32_t group_ = 0;
};
