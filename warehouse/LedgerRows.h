#pragma once
// The rows of the stock ledger as the engine reads and writes them. Internal to the
// engine (StockLedger*.cpp).
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "Variant.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Rounding.h"

namespace warehouse::ledger::rows {

// A quantity in hundred-thousandths.
using Units = std::int64_t;

// A stored quantity as whole hundred-thousandths; Null and empty as 0.
Units units(const vb::Variant& v);
inline double toDouble(Units u) { return rounding::fromHundredThousandths(u); }
// "4.5": a quantity as the messages show it.
QString text(Units u);

// Bad input from the caller: error 5 with what was wrong.
[[noreturn]] void badInput(const QString& what);

struct Batch {
  std::int32_t id = 0;
  std::int32_t receipt = 0;  // WHInput.Id_main
  std::int32_t item = 0;
  Units qty = 0;
  Units out = 0;
  double price = 0;
  bool closed = false;                          // Null reads as open
  vb::Variant closingDay = vb::Variant::null();  // DateClosed
};

// The fields a Batch is read from, to follow "SELECT " in a query over WHInput, and the
// Batch of a record read with them first.
extern const char* const kBatchFields;
Batch batchFrom(dao::Recordset& rs);

std::optional<Batch> findBatch(std::int32_t id);
// The batch, or error 5 naming it.
Batch batch(std::int32_t id);

// Stores what was taken from the batch and applies the closing rule: closed when it is
// all taken (today, unless it was closed already on a day of its own), else open with no
// closing day.
void storeTaken(const Batch& b, Units out);

struct Row {
  std::int32_t id = 0;
  std::int32_t owner = 0;  // Id_main
  std::int32_t batch = 0;  // Id_Input
  std::int16_t type = 0;
  Units qty = 0;
  std::int32_t target = 0;  // Id_InputNew
  std::int32_t actLine = 0;
  std::int32_t repairLine = 0;
};

std::optional<Row> findRow(std::int32_t id);
Row row(std::int32_t id);
// The write-off rows of one owner and type, by id.
std::vector<Row> rowsOf(std::int32_t owner, std::int16_t type);

// The sum of the rows taken from the batch, each read as whole hundred-thousandths.
Units takenByRows(std::int32_t batchId);

// Adds a row to the table from field names and values, returns its Id.
std::int32_t insert(const QString& table, const std::vector<std::pair<const char*, vb::Variant>>& fields);

// The first value of a query, or the default when it gives no row or Null.
using ::firstValue;

// The current worker's id as the ledger's rows store it (0 when none is logged in).
std::int32_t currentWorker();

// The item's analogs in both directions, by rank, each once, without the item itself.
std::vector<std::int32_t> analogsOf(std::int32_t item);

}  // namespace warehouse::ledger::rows
