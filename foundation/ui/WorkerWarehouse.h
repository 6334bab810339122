#pragma once
// The current worker's own warehouse (UserWH): the stock he issues from an account or an
// apparatus card and writes off into a cartridge work is taken from it. A worker may have
// none that exists: the administrator of a fresh installation made before the centre's
// first warehouse was, a worker whose warehouse was deleted. Where a posting needs the
// worker's warehouse, the window asks him first which of the centre's warehouses is his;
// the one he chooses becomes his warehouse for good (Workers.WH), so that he is asked
// once. Without it the posting does not run: a shortage would be reported for stock that
// lies in a warehouse he never chose.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct WarehouseChoice {
  std::int32_t id = 0;
  QString name;
};

// True when UserWH names a warehouse, after asking the worker for one when it does not.
// False, with nothing changed, when he chose none, or (after telling him where to make
// one) when the centre has no warehouse at all.
bool RequireUserWH();

// UserWH read again from the worker's row, and kept for the main window's warehouse
// filter as a login keeps it (local settings 28 and 29).
void RefreshUserWH();

// The warehouses of the centre by name, and whether UserWH is one of them.
std::vector<WarehouseChoice> CentreWarehouses();
bool UserWHExists();

// How the worker is asked: the warehouses by name in, the one he chose out (nullopt:
// none). By default the modal dialog frmUserWH; tests answer in its place.
using WarehouseAsker = std::function<std::optional<std::int32_t>(const std::vector<WarehouseChoice>&)>;
void setWarehouseAsker(WarehouseAsker asker);
