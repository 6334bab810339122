/*
 * Gives a repair its talon number on the first print and reuses it on later ones, journaling each
 * print. The number is found, stored and journaled in one transaction, because NextAppRepairNumber
 * must read the highest number under the same lock that writes the new one.
 */
#include "service_centre/RepairTalon.h"

#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "service_centre/AppCardPostings.h"
#include "service_centre/RepairNumbers.h"

Result<std::int32_t> NumberRepairTalon(std::int32_t cardId, std::int32_t repairId) {
  std::int32_t number = 0;
  const Outcome outcome = InOneTransaction([&] {
    dao::Recordset rs =
        MainDb.OpenRecordset(QStringLiteral("SELECT AppRepair.Number FROM AppRepair WHERE AppRepair.Id = ? AND "
                                            "AppRepair.Cart = ?"),
                             dao::dbOpenSnapshot, 0, {repairId, cardId});
    if (rs.Eof()) return false;
    const vb::Variant stored = rs(0).Value();
    rs.Close();
    // Null, empty and 0 all count as "no number yet"; a stored 57 is kept and printed again as 57.
    number = stored.isNull() || stored.isEmpty() ? 0 : stored.toLong();
    if (number == 0) {
      number = NextAppRepairNumber();
      MainDb.Execute(
          QStringLiteral("UPDATE AppRepair SET AppRepair.Number = ?, AppRepair.NumberYear = ? WHERE AppRepair.Id = ?"),
          dao::dbFailOnError, {number, vb::Variant(RepairNumberYear()), repairId});
    }
    JournalOnCard(cardId, QStringLiteral("Печать талона № ") + QString::number(number));
    return true;
  });
  Result<std::int32_t> result;
  result.done = outcome.done;
  result.messages = outcome.messages;
  // Filled only after the commit, so a number that was rolled back never reaches a printed talon.
  if (outcome.done) result.value = number;
  return result;
}
