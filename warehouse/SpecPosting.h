#pragma once
// A cartridge work done by a спецификация: its goods written off a warehouse into the
// work (write-off rows of Type 2) and its works recorded on it (WorkOutput rows), the
// stock test that comes first, and the undoing of both. The postings behind clsTovar's
// GoodsForSpecPresentWH, СписатьСпецификациюWH, УдалитьСпецификацию, ЗаписьРаботы and
// РедактированиеРаботы.
//
// Only active lines count. A goods line is one whose item's group is of the category
// "Товар", a work line one of "Работа"; lines of any other category are passed over,
// and so is a goods line of quantity 0. Without a components warehouse (shared setting
// 24 "0") a спецификация writes nothing off and its test and its undoing do nothing.
//
// Each operation is one posting (foundation's InOneTransaction shape): all of it or
// nothing. What the worker is to be told comes back in the outcome.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "warehouse/StockLedger.h"

namespace warehouse::specpost {

// Whether the centre keeps a components warehouse (shared setting 24 not "0").
bool keepsComponents();
// The item's analogs, either way round, by rank.
std::vector<std::int32_t> analogsByRank(std::int32_t itemId);

// "YES" when the warehouse (never 0) holds what the спецификация's goods lines take, as
// the write-off takes it: first, line by line, the lines that their items' own batches
// hold, then the others from their items' and their analogs' batches together, oldest
// first, each batch's rest handed out once over all the lines (an analog shared by two
// lines, or one that is a line itself, keeps what it gave). Otherwise the report, its
// texts as ever:
// " Склад <warehouse>" and a line " Товар <item> -  на складе: <its stock> нужно:
// <what its lines need>" for every item that cannot be covered; "Нет позиций в
// спецификации" for a спецификация without active lines.
QString stockTest(std::int32_t specId, std::int32_t wh);

// A batch chosen by hand for a goods line, and how much of it.
struct ChosenBatch {
  std::int32_t batchId = 0;
  double qty = 0;
};
// A goods line as the batch choice is asked about it, with what the lines before it
// chose: nothing is written until all are chosen, so those quantities are still in
// their batches but no longer there for this line.
struct GoodsLine {
  std::int32_t itemId = 0;
  QString itemName;
  double qty = 0;
  std::vector<ChosenBatch> noted;
};
// Asks the worker which batches to take a goods line from (the batch choice window).
using BatchChooser = std::function<std::vector<ChosenBatch>(const GoodsLine&)>;
// The goods lines a chooser is asked about, in the order writeOffSpec asks: so that a
// caller whose own posting takes the write-off in can ask the worker before it begins.
std::vector<GoodsLine> linesToChoose(std::int32_t specId);

// Writes the спецификация off the warehouse (never 0) into the cartridge work and
// records its works; raises 5 when the work or the спецификация is not there. Refused
// with the stock test's report ("На складе нет всей комплектовки", critical) when the
// warehouse does not hold it. With a chooser every
// goods line is asked about first, and the batches chosen for all lines are written
// together after the last choice; a line given less than its quantity writes nothing.
Outcome writeOffSpec(std::int32_t specId, std::int32_t workId, std::int32_t wh, const BatchChooser& chooser = {});

// Gives every goods row of the work back to its batch, removes its works and its write-off
// date, and with deleteWork the work itself.
Outcome undoSpec(std::int32_t workId, bool deleteWork);

// A work recorded on a cartridge work from the request (Id_main the work, Id_Tovar, QTY,
// Price the cost price, PriceOut the selling price): its new WorkOutput id. Raises 5 for
// a work or item that is not there, a quantity or price that is negative, no number or
// beyond its bound.
std::int32_t recordWork(const WriteOffRequest& request);
// A recorded work (Id_main its WorkOutput id) given the request's quantity and price (as
// cost and as selling price).
bool editWork(const WriteOffRequest& request);

}  // namespace warehouse::specpost
