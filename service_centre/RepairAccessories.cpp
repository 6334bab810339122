/*
 * Stores and rewrites two kinds of card rows, the accessories of its repairs and its page counter
 * readings, and works out the increases between readings. Quantities and reading texts are checked
 * before a transaction opens; whatever depends on other tables is checked inside it, next to the
 * writing. The savings go row by row: a row no longer found under the card is noted in GoneRows
 * and skipped, the others go to WriteChangedFields with the values the page read. The journal is
 * written last, when the gone rows are known.
 */
#include "service_centre/RepairAccessories.h"

#include "Clock.h"
#include "Variant.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "service_centre/AppCardPostings.h"

namespace {

// Gives nullopt for blank text as well as for text that is no number, so a caller that must tell
// the two apart tests for blank itself, as CounterReadingRefusal does.
std::optional<double> readingOf(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const vb::Variant v(t);
  if (!v.isNumeric()) return std::nullopt;
  return v.toDouble();
}

}  // namespace

Outcome AddRepairAccessory(NewAccessory& row) {
  bounds::requireQuantity(row.qty, QStringLiteral("Кол-во"), bounds::Sign::NotNegative);
  std::int32_t id = 0;
  std::int32_t repair = 0;
  Outcome outcome = InOneTransaction([&] {
    // A repairId of 0 is resolved to the card's newest repair, so the row must be stored with this
    // result and not with row.repairId; 0 coming back means there is no repair to hang it on.
    repair = RepairForNewRow(row.cardId, row.repairId);
    if (repair == 0) return refuse(Refusal{kNoRepairs, vb::vbInformation, {}});
    bounds::requireRow(QStringLiteral("AppAccess"), row.accessId, QStringLiteral("Аксессуар № %1 не найден"));
    id = AddRecord(QStringLiteral("AppRepaireAccs"), {{QStringLiteral("ID_main"), repair},
                                                      {QStringLiteral("Access"), row.accessId},
                                                      {QStringLiteral("QTY"), row.qty},
                                                      {QStringLiteral("Remark"), row.remark.left(255)}});
    const QString name = textOf(ReturnValueFromRecordset(QStringLiteral("SELECT Name FROM AppAccess WHERE Id = ?"),
                                                         QString(), {row.accessId}));
    JournalOnCard(row.cardId, QStringLiteral("Добавление аксессуара ") + name);
    return true;
  });
  // The out fields are filled only after the posting is done, so a refused one leaves the caller's
  // row as it was, with no id of a record that was not kept.
  if (outcome.done) {
    row.id = id;
    row.repairId = repair;
  }
  return outcome;
}

QString CounterReadingRefusal(const QString& counter) {
  if (counter.trimmed().isEmpty() || readingOf(counter)) return QString();
  return QStringLiteral("Показание счетчика должно быть цифровыми!");
}

Outcome AddCounterReading(NewCounterReading& row) {
  const QString refused = CounterReadingRefusal(row.counter);
  // Refused before the transaction opens, so nothing has to be undone.
  if (!refused.isEmpty()) return Outcome{false, {Refusal{refused, vb::vbInformation, {}}}};
  std::int32_t id = 0;
  Outcome outcome = InOneTransaction([&] {
    bounds::requireRow(QStringLiteral("AppCards"), row.cardId, QStringLiteral("Аппарат № %1 не найден"));
    bounds::requireWorker(row.workerId);
    id = AddRecord(QStringLiteral("AppCounters"), {{QStringLiteral("Id_main"), row.cardId},
                                                   {QStringLiteral("Id_worker"), row.workerId},
                                                   {QStringLiteral("Date"), row.date},
                                                   {QStringLiteral("Counter"), row.counter.left(50)},
                                                   {QStringLiteral("Remark"), row.remark.left(255)}});
    // The journal takes the reading as typed, while the row above holds at most its first 50
    // characters.
    JournalOnCard(row.cardId, QStringLiteral("Добавление показания счетчика ") + row.counter);
    return true;
  });
  if (outcome.done) row.id = id;
  return outcome;
}

// The readings "100", "", "150", "140" give 0, nullopt, 50 and -10: the blank leaves last at 100,
// so 150 is measured from there, and a counter that went down shows a negative increase. The
// result has one entry per reading, so positions match the list shown.
std::vector<std::optional<double>> CounterIncreases(const QStringList& readings) {
  std::vector<std::optional<double>> increases;
  std::optional<double> last;
  for (const QString& text : readings) {
    const std::optional<double> reading = readingOf(text);
    if (!reading) {
      increases.push_back(std::nullopt);
      continue;
    }
    increases.push_back(last ? *reading - *last : 0.0);
    last = reading;
  }
  return increases;
}

// The numbers are zero-based columns of the tab's list, where Id is 0 and Number and DateFirst sit
// between ID_main (1) and Access (4). Changing the column order of that list means changing them
// here, or the saving compares a field with another column's value.
std::vector<FieldRead> accessoryFieldsAsRead() {
  return {{QStringLiteral("ID_main"), 1}, {QStringLiteral("Access"), 4}, {QStringLiteral("QTY"), 6},
          {QStringLiteral("Remark"), 7}};
}

// Zero-based list columns again; the worker's name (3) and the delta (5) are passed over because
// they are not stored in the reading.
std::vector<FieldRead> counterFieldsAsRead() {
  return {{QStringLiteral("Date"), 1}, {QStringLiteral("Id_worker"), 2}, {QStringLiteral("Counter"), 4},
          {QStringLiteral("Remark"), 6}};
}

Outcome SaveAccessories(std::int32_t cardId, const std::vector<AccessoryRow>& rows, const RowJournal& journal) {
  for (const AccessoryRow& r : rows) bounds::requireQuantity(r.qty, QStringLiteral("Кол-во"), bounds::Sign::NotNegative);
  return InOneTransaction([&] {
    GoneRows gone;
    for (const AccessoryRow& r : rows) {
      // The row is looked up through the repairs of the card, so one that now belongs to another
      // card counts as gone, just like a deleted one.
      if (CountOf(QStringLiteral("SELECT Count(*) FROM AppRepaireAccs WHERE AppRepaireAccs.Id = ? AND "
                                 "AppRepaireAccs.ID_main IN (SELECT AppRepair.Id FROM AppRepair WHERE AppRepair.Cart = ?)"),
                  {r.id, cardId}) == 0) {
        gone.note(r.id, textOf(firstValue(QStringLiteral("SELECT Name FROM AppAccess WHERE Id = ?"), {r.accessId},
                                          vb::Variant(QString()))));
        continue;
      }
      // The count above proves the row's stored repair is the card's; this proves the same of the
      // repair it is about to be moved to.
      RequireRepairOfCard(r.repairId, cardId);
      bounds::requireRow(QStringLiteral("AppAccess"), r.accessId, QStringLiteral("Аксессуар № %1 не найден"));
      // Only an accessory of one of the card's repairs (checked above).
      WriteChangedFields(QStringLiteral("AppRepaireAccs"), r.id, r.asRead,
                         {{QStringLiteral("ID_main"), r.repairId},
                          {QStringLiteral("Access"), r.accessId},
                          {QStringLiteral("QTY"), r.qty},
                          {QStringLiteral("Remark"), r.remark.left(255)}});
    }
    JournalOnCard(cardId, journal, gone);
    return true;
  });
}

Outcome SaveCounterReadings(std::int32_t cardId, const std::vector<CounterReadingRow>& rows,
                            const RowJournal& journal) {
  // All readings are tested before the first is written, so one bad text refuses the whole saving.
  for (const CounterReadingRow& r : rows) {
    const QString refused = CounterReadingRefusal(r.counter);
    if (!refused.isEmpty()) return Outcome{false, {Refusal{refused, vb::vbInformation, {}}}};
  }
  return InOneTransaction([&] {
    // A reading keeps the worker it names already, also one whose record has gone.
    for (const CounterReadingRow& r : rows)
      if (longOf(firstValue(QStringLiteral("SELECT AppCounters.Id_worker FROM AppCounters WHERE AppCounters.Id = ?"),
                            {r.id}, vb::Variant(-1))) != r.workerId)
        bounds::requireWorker(r.workerId);
    GoneRows gone;
    for (const CounterReadingRow& r : rows) {
      if (CountOf(QStringLiteral("SELECT Count(*) FROM AppCounters WHERE AppCounters.Id = ? AND AppCounters.Id_main = ?"),
                  {r.id, cardId}) == 0) {
        gone.note(r.id, QStringLiteral("Показание счетчика ") + r.counter);
        continue;
      }
      WriteChangedFields(QStringLiteral("AppCounters"), r.id, r.asRead,
                         {{QStringLiteral("Id_worker"), r.workerId},
                          {QStringLiteral("Counter"), r.counter.left(50)},
                          {QStringLiteral("Remark"), r.remark.left(255)},
                          {QStringLiteral("Date"), dateOrNull(r.date)}});
    }
    JournalOnCard(cardId, journal, gone);
    return true;
  });
}
