/*
 * Deletes works and goods lines of a cartridge card together with their journal and site-exchange
 * records. The public deletions open the transaction, while removeWork and deleteWorkIfEmptied
 * open none and rely on the caller's. Deleting a stock line can therefore go on to delete its
 * emptied work within the same posting. The remaining functions only read: they say whether a card
 * may go, name a work's спецификация and find the date of a line's work.
 */
#include "cartridges/CardDeletion.h"

#include "Clock.h"
#include "Recordset.h"
#include "Transaction.h"
#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Settings.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/StockLedger.h"

namespace cartridges::carddel {

namespace {

// The work's row, its goods and recorded works, and its record for the site.
bool removeWork(std::int32_t cardId, std::int32_t workId) {
  // Journaled first, because workSpecText reads the row that is deleted below.
  AppendJournalRow(cardId, 9, QStringLiteral("Удаление ") + workSpecText(workId));
  // A refusal to undo the goods stops here, before the row is touched.
  if (Outcome undone = warehouse::specpost::undoSpec(workId, true); !undone) return refuse(undone.refusal());
  // Without a components warehouse undoing the спецификация does nothing: the row goes all the same.
  MainDb.Execute(QStringLiteral("DELETE CartCardsTable.* From CartCardsTable WHERE CartCardsTable.Id = ?"),
                 dao::dbFailOnError, {workId});
  // The id is all that remains of the work, so it is noted in the same transaction as the
  // deletion.
  MainDb.Execute(QStringLiteral("INSERT INTO DocsDelete ( DocId, DocType, SynhDel) VALUES (?, 12, ?)"),
                 dao::dbFailOnError, {workId, SynhStamp()});
  return true;
}

}  // namespace

Refusal cardRefusal(std::int32_t cardId) {
  clsCart card;
  card.setInit(cardId);
  const std::int32_t works = card.CountWork();
  // An empty Refusal means the card may be deleted.
  if (works < 1) return {};
  return {QStringLiteral("Для удаления карты № %1 удалите записи о работах!").arg(cardId), vb::vbExclamation,
          QStringLiteral("Всего записей о работах - %1").arg(works)};
}

QString workSpecText(std::int32_t workId) {
  // Left joins keep the row of a work without a спецификация, and & treats Null as empty text, so
  // such a work reads " # ".
  return ReturnValueFromRecordset(
             QStringLiteral("SELECT TovarsSpecType.Name & ' # ' & TovarsSpec.Version AS S FROM (CartCardsTable LEFT "
                            "JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN TovarsSpecType ON "
                            "TovarsSpecType.Id = TovarsSpec.ID_TYPE WHERE CartCardsTable.Id = ?"),
             QStringLiteral(" # "), {workId})
      .toString();
}

Outcome deleteWork(std::int32_t cardId, std::int32_t workId) {
  return InOneTransaction([&] { return removeWork(cardId, workId); });
}

bool deleteWorkIfEmptied(std::int32_t cardId, std::int32_t workId) {
  // A work bound to an act line is billed, and one with recorded works still holds what
  // was done: both stay although their goods went.
  const std::int32_t holding =
      CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Id_main = ? AND WHOutput.Type = 2"), {workId}) +
      CountOf(QStringLiteral("SELECT Count(*) FROM WorkOutput WHERE WorkOutput.Id_main = ?"), {workId}) +
      CountOf(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE CartCardsTable.Id = ? AND "
                             "CartCardsTable.Id_actT <> 0"),
              {workId});
  // One hit in any of the three counts keeps the work. A Null Id_actT fails the comparison with 0
  // and so counts as unbound.
  if (holding > 0) return false;
  // An id without a row passes the counts above with zeros. Without this check removeWork would
  // journal and report to the site a work that does not exist, such as the 0 deleteGoodsLine falls
  // back to.
  if (CountOf(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE CartCardsTable.Id = ?"), {workId}) == 0)
    return false;
  return removeWork(cardId, workId);
}

Outcome deleteGoodsLine(std::int32_t cardId, std::int32_t lineId, bool fromStock, const QString& name) {
  return InOneTransaction([&] {
    // A recorded work leaves its parent work in place, even if it was the last line; only the
    // stock branch looks for an emptied work.
    if (!fromStock) {
      MainDb.Execute(QStringLiteral("DELETE  From WorkOutput WHERE Id = ?"), dao::dbFailOnError, {lineId});
      AppendJournalRow(cardId, 9, QStringLiteral("Удаление работы") + name);
      return true;
    }
    // Read before the write-off is deleted, since the line is what leads to its work.
    const std::int32_t workId =
        ReturnValueFromRecordset(QStringLiteral("SELECT WHOutput.Id_main FROM WHOutput WHERE WHOutput.Id = ?"),
                                 QStringLiteral("0"), {lineId})
            .toLong();
    if (Outcome back = warehouse::ledger::deleteWriteOff(lineId); !back) return refuse(back.refusal());
    AppendJournalRow(cardId, 9, QStringLiteral("Удаление комплектовки") + name);
    // Has to follow the write-off's deletion, otherwise the line would still count among the goods
    // and keep its work.
    deleteWorkIfEmptied(cardId, workId);
    return true;
  });
}

vb::Date goodsLineWorkDate(std::int32_t lineId, bool fromStock) {
  if (fromStock) return clsCart().DateWorkByGoods(lineId);
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCardsTable.FirstDate FROM WorkOutput INNER JOIN CartCardsTable ON WorkOutput.Id_main = "
                     "CartCardsTable.Id WHERE WorkOutput.Type = 2 AND WorkOutput.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(lineId)});
  // Eof is tested first, as there is no field to read without a row. A reception date that is
  // missing or no date also gives today.
  if (rs.Eof() || !rs(0).Value().isDate()) return vb::Today();
  return rs(0).Value().toDate();
}

}  // namespace cartridges::carddel
