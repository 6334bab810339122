#pragma once
// What the receipt, issue and transfer windows list: each document's lines as its grid
// shows them, and the group and goods lists of their line editors. The line queries take
// the document's id as a parameter; the lists are texts for a combo's list source, whose
// only values are the ids of the program's own rows.
#include <QString>
#include <cstdint>

namespace warehouse::stocklists {

// The batches of a receipt: batch, group id and name, good id and name, unit, quantity,
// taken, price, sum, remark; by group, then good. One parameter: the receipt.
QString receiptLines();
// The rows of Type 1 of a stock issue: row, group id and name, good id and name, unit,
// quantity, the batch's price, quantity × price; by group, then good. One parameter.
QString issueLines();
// The rows of a transfer: row, the batch it made, group id and name, good id and name,
// unit, quantity, the source batch's price, quantity × price, what was taken from the
// batch it made; by group, then good. One parameter: the bill.
QString transferLines();

// Every group that holds a good, by name (the receipt).
QString groupsWithGoods();
// The goods of a group with their unit and last purchase price, by name (the receipt).
QString goodsOfGroup(std::int32_t groupId);
// The groups with stock in the warehouse, by name.
QString groupsInStock(std::int32_t wh);
// The goods of the group with stock in the warehouse: id, name, stock, unit; by name.
QString goodsInStock(std::int32_t groupId, std::int32_t wh);
// Every warehouse by name; every worker offered as a receiver (status other than 3).
QString warehouses();
QString receivers();
// The units of goods by name.
QString units();

// The open batches of the item in the warehouse, or of the item and its analogs (the
// condition of the item and its analogs by rank), by receipt date: batch, receipt,
// date, good, quantity, taken, price. No parameters.
QString openBatches(std::int32_t item, std::int32_t wh, bool withAnalogs);
}  // namespace warehouse::stocklists
