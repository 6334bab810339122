#pragma once
// What came in with an apparatus (accessories of a repair, AppRepaireAccs) and the
// readings of its page counter (AppCounters, of the card). Each new row is stored with
// its journal line (type 10, the card) in one posting. A repair that is not the card's,
// an accessory of no reference row and a worker that is not there (0: none) raise
// vb::Error 5 with nothing written.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"
#include "foundation/Operation.h"
#include "service_centre/CardEdits.h"

struct NewAccessory {
  std::int32_t cardId = 0;
  std::int32_t repairId = 0;  // 0: the card's newest repair; else one of the card's
  std::int32_t accessId = 0;
  double qty = 1;
  QString remark;
  std::int32_t id = 0;  // out, with the repair it went to
};
// Stores the accessory with the journal "Добавление аксессуара <name>"; refused without
// a repair (kNoRepairs).
Outcome AddRepairAccessory(NewAccessory& row);

struct NewCounterReading {
  std::int32_t cardId = 0;
  std::int32_t workerId = 0;
  vb::Date date;
  QString counter;  // digits, or blank
  QString remark;
  std::int32_t id = 0;  // out
};
// The refusal of a reading that is not blank and not a number, "" for a good one.
QString CounterReadingRefusal(const QString& counter);
// Stores the reading with the journal "Добавление показания счетчика <reading>";
// refused (CounterReadingRefusal) for letters.
Outcome AddCounterReading(NewCounterReading& row);

// The increase of each reading over the last numeric reading above it, in the order
// shown: 0 for the first numeric reading, none (nullopt) for a blank or one that is no
// number, which the next reading passes over.
std::vector<std::optional<double>> CounterIncreases(const QStringList& readings);

// The pages' write-back: the rows edited since loading, each only where it is still the
// card's (a repair of another card raises vb::Error 5), and the journal lines of those
// edits; readings with letters are refused as a whole. A row deleted meanwhile is left
// out with its journal lines and named to the worker (CardEdits.h). One posting each.
struct AccessoryRow {
  std::int32_t id = 0;
  std::int32_t repairId = 0;
  std::int32_t accessId = 0;
  double qty = 0;
  QString remark;
  FieldValues asRead{};  // the row as the tab's list read it (accessoryFieldsAsRead)
};
// The fields of an accessory the tab writes, and the fields of its list (Id, ID_main,
// Number, DateFirst, Access, name, QTY, Remark) they are read from. The saving writes
// only what the worker changed; a row another workstation changed since refuses it
// whole as a stale edit (3197), nothing written.
std::vector<FieldRead> accessoryFieldsAsRead();
Outcome SaveAccessories(std::int32_t cardId, const std::vector<AccessoryRow>& rows, const RowJournal& journal);

struct CounterReadingRow {
  std::int32_t id = 0;
  std::int32_t workerId = 0;
  std::optional<vb::Date> date;
  QString counter;
  QString remark;
  FieldValues asRead{};  // the reading as the tab's list read it (counterFieldsAsRead)
};
// The same for a counter reading (its list: Id, Date, Id_worker, name, Counter, delta,
// Remark).
std::vector<FieldRead> counterFieldsAsRead();
Outcome SaveCounterReadings(std::int32_t cardId, const std::vector<CounterReadingRow>& rows,
                            const RowJournal& journal);
