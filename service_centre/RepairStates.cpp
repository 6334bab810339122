/*
 * Stores the repair states edited on a card, takes back the newest history entry, and tells the
 * client of a new state by mail. Each write runs inside InOneTransaction together with its journal
 * line, so the rows and the journal stand or fall as one. What the caller gets back (a new entry's
 * id, the restored state) is gathered in locals and handed over only when the outcome is done. The
 * notice runs apart from the saving: the mail job goes first, and its answer decides what
 * NotifyClientOfState journals.
 */
#include "service_centre/RepairStates.h"

#include "Recordset.h"
#include "clients/CentreRecord.h"
#include "clients/clsClient.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "service_centre/AppCardPostings.h"
#include "service_centre/clsCartApp.h"

namespace {

// Null and empty both become "no date", so toDate is only asked of a variant that holds something.
std::optional<vb::Date> dateOf(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  return v.toDate();
}

// A row's id field as stored; -1 for no row.
std::int32_t storedIdOf(const char* sql, std::int32_t id) {
  // The fallback -1 differs from 0, the value for no state. For a row that has gone, the
  // comparison in SaveRepairStates therefore finds a difference even when the page holds 0, and
  // the value goes through the check.
  return longOf(firstValue(QString::fromLatin1(sql), {id}, vb::Variant(-1)));
}

// A repair state the page writes: 0 for none, else a state of the reference.
void requireState(std::int32_t stateId) {
  bounds::requireRowOrNone(QStringLiteral("AppState"), stateId, QStringLiteral("Состояние ремонта № %1 не найдено"));
}

// The same five fields that stateHistoryFieldsAsRead lists, so each value written has its value as
// read to be compared with. Id_main is left out: changing a stored entry never moves it to another
// repair.
FieldValues historyValues(const StateHistoryEntry& e) {
  return {{QStringLiteral("Id_state"), e.stateId},
          {QStringLiteral("Date_start"), dateOrNull(e.started)},
          {QStringLiteral("Date_end"), dateOrNull(e.ended)},
          {QStringLiteral("Worker_state"), e.worker},
          {QStringLiteral("Remark"), e.remark}};
}

// The address the notices of the card go to: its client's.
QString clientAddress(std::int32_t cardId) {
  // The inner join gives no row for a card without a client, and the address is then the empty
  // default.
  return textOf(ReturnValueFromRecordset(
      QStringLiteral("SELECT Clients.EMail FROM AppCards INNER JOIN Clients ON AppCards.Client = Clients.ID "
                     "WHERE AppCards.Id = ?"),
      QString(), {cardId}));
}

}  // namespace

QString MaybeSentJournalLine(const QString& address, const vb::Date& when) {
  // The cut to 255 falls on the end of the finished line, so with an overlong address it is the
  // time that is lost first, not the wording.
  return (QStringLiteral("Уведомление клиенту о смене состояния ремонта возможно отправлено: ") + address +
          QStringLiteral(", ") + when.wholeSecond().toDisplayText())
      .left(255);
}

std::vector<FieldRead> repairStateFieldsAsRead() {
  // The numbers are positions in the page's list counted from 0: Id is 0, Number 1, DateFirst 2,
  // Id_state 3, its name 4, Date_state 5, InspectResult 6. A column put in before one of these
  // shifts them, and the check for stale edits would then compare the wrong values.
  return {{QStringLiteral("Id_state"), 3}, {QStringLiteral("Date_state"), 5}, {QStringLiteral("InspectResult"), 6}};
}

std::vector<FieldRead> stateHistoryFieldsAsRead() {
  // Counted from 0 as well: Id is 0, and the skipped 3 and 6 are the names of the state and the
  // worker, which are shown but not stored in the entry.
  return {{QStringLiteral("Date_start"), 1}, {QStringLiteral("Id_state"), 2}, {QStringLiteral("Date_end"), 4},
          {QStringLiteral("Worker_state"), 5}, {QStringLiteral("Remark"), 7}};
}

QString StateSetJournalLine(int row, const QString& stateName) {
  // The name is appended after arg has run, so a percent sign in a state's name stays as typed.
  return QStringLiteral("Ремонт %1: Установка  состояния в ").arg(row) + stateName;
}

// Works in a fixed order: every new state and worker is looked up first, then the repairs are
// written, then the history, then the journal. An error at any step leaves the transaction, so a
// refused history also takes back the repairs' rows written before it.
Outcome SaveRepairStates(RepairStatesPage& page) {
  // Held outside the page until the commit. If the id went into the entry at once and the
  // transaction were rolled back, the next save would take the entry for a stored one and not
  // insert it.
  std::int32_t added = 0;
  std::size_t addedAt = 0;
  Outcome outcome = InOneTransaction([&] {
    // What a row names already stays, also a state deleted from the reference since or
    // a worker whose record has gone: only what is new is looked up.
    for (const RepairStateRow& r : page.repairs)
      if (storedIdOf("SELECT AppRepair.Id_state FROM AppRepair WHERE AppRepair.Id = ?", r.repairId) != r.stateId)
        requireState(r.stateId);
    for (const StateHistoryEntry& e : page.history) {
      // A new entry has no stored row to compare with, so its state and worker are always checked.
      // For a stored one with state 4, a page still holding 4 skips the check, while 7 is looked
      // up.
      const bool isNew = e.id == 0;
      if (isNew || storedIdOf("SELECT Id_state FROM AppRepairStates WHERE AppRepairStates.Id = ?", e.id) != e.stateId)
        requireState(e.stateId);
      if (isNew || storedIdOf("SELECT Worker_state FROM AppRepairStates WHERE AppRepairStates.Id = ?", e.id) != e.worker)
        bounds::requireWorker(e.worker);
    }
    for (const RepairStateRow& r : page.repairs) {
      // Counts the repair under this card, so a row that was deleted meanwhile is skipped and the
      // others are still saved.
      if (CountOf(QStringLiteral("SELECT Count(*) FROM AppRepair WHERE AppRepair.Id = ? AND AppRepair.Cart = ?"),
                  {r.repairId, page.cardId}) == 0)
        continue;
      // Takes the row as the page read it along with the new values: the difference between them
      // is what the worker changed.
      WriteChangedFields(QStringLiteral("AppRepair"), r.repairId, r.asRead,
                         {{QStringLiteral("Id_state"), r.stateId},
                          {QStringLiteral("Date_state"), dateOrNull(r.stateSet)},
                          {QStringLiteral("InspectResult"), r.inspectResult}});
    }
    if (page.historyRepair != 0 && !page.history.empty()) {
      // Unlike the repairs above, which are skipped one by one, a history whose repair is no
      // longer the card's stops the whole saving.
      RequireRepairOfCard(page.historyRepair, page.cardId);
      for (std::size_t i = 0; i < page.history.size(); ++i) {
        const StateHistoryEntry& e = page.history[i];
        if (e.id == 0) {
          // One id and one index are kept, which relies on the page holding at most one entry with
          // id 0.
          added = AddRecord(QStringLiteral("AppRepairStates"), {{QStringLiteral("Id_main"), page.historyRepair},
                                                                {QStringLiteral("Id_state"), e.stateId},
                                                                {QStringLiteral("Date_start"), dateOrNull(e.started)},
                                                                {QStringLiteral("Date_end"), dateOrNull(e.ended)},
                                                                {QStringLiteral("Worker_state"), e.worker},
                                                                {QStringLiteral("Remark"), e.remark}});
          addedAt = i;
        } else if (CountOf(QStringLiteral("SELECT Count(*) FROM AppRepairStates WHERE AppRepairStates.Id = ? AND "
                                          "AppRepairStates.Id_main = ?"),
                           {e.id, page.historyRepair}) > 0) {
          WriteChangedFields(QStringLiteral("AppRepairStates"), e.id, e.asRead, historyValues(e));
        }
      }
    }
    for (const QString& line : page.journal) JournalOnCard(page.cardId, line);
    return true;
  });
  if (outcome.done) {
    // Done only after the commit. Clearing the journal keeps a second save of the same page from
    // writing its lines twice.
    if (added != 0) page.history[addedAt].id = added;
    page.journal.clear();
  }
  return outcome;
}

// Example: a repair lists entries 9, 7 and 3. Deleting 9 gives the repair the state and start date
// of 7; asking for 7 while 9 is there returns false before anything is written.
Outcome DeleteStateHistoryEntry(std::int32_t cardId, std::int32_t repairId, int row, std::int32_t entryId,
                                RestoredState& restored) {
  // Starts as "no state". It is copied to the caller's variable only after the commit, so a
  // refused or failed deletion leaves that variable as it was.
  RestoredState left;
  Outcome outcome = InOneTransaction([&] {
    RequireRepairOfCard(repairId, cardId);
    // The entries as the page lists them: newest first, those of a deleted state left out.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AppRepairStates.Id, AppRepairStates.Id_state, AppState.Name, "
                       "AppRepairStates.Date_start, AppState.Color FROM AppRepairStates INNER JOIN AppState ON "
                       "AppRepairStates.Id_state = AppState.Id WHERE AppRepairStates.Id_main = ? "
                       "ORDER BY AppRepairStates.Id DESC"),
        dao::dbOpenSnapshot, 0, {repairId});
    // Only the newest entry may go: the one below it becomes the state again.
    if (rs.Eof() || rs(0).Value().toLong() != entryId) return false;
    // Read before MoveNext leaves the row, because the journal line below needs the name of the
    // deleted state.
    const QString name = textOf(rs(2).Value());
    rs.MoveNext();
    // At the end here means the deleted entry was the only one listed: left keeps state 0 and no
    // date, and the update below writes those to the repair.
    if (!rs.Eof()) {
      left.stateId = rs(1).Value().toLong();
      left.stateName = textOf(rs(2).Value());
      left.started = dateOf(rs(3).Value());
      left.colour = longOf(rs(4).Value());
    }
    rs.Close();
    MainDb.Execute(QStringLiteral("DELETE FROM AppRepairStates WHERE AppRepairStates.Id = ?"), dao::dbFailOnError,
                   {entryId});
    JournalOnCard(cardId, QStringLiteral("Ремонт %1: Удаление состояния ремонта ").arg(row) + name);
    MainDb.Execute(QStringLiteral("UPDATE AppRepair SET Id_state = ?, Date_state = ? WHERE AppRepair.Id = ?"),
                   dao::dbFailOnError, {left.stateId, dateOrNull(left.started), repairId});
    return true;
  });
  if (outcome.done) restored = left;
  return outcome;
}

bool StateMarkedForNotice(std::int32_t stateId) {
  // State 0 or an id missing from the reference counts no rows, so no notice is offered.
  return CountOf(QStringLiteral("SELECT Count(*) FROM AppState WHERE AppState.Id = ? AND AppState.Email = 1"),
                 {stateId}) > 0;
}

QString NoticeNotSentReason(std::int32_t cardId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Clients.Name, Clients.RefuseEmail FROM AppCards INNER JOIN Clients ON AppCards.Client = "
                     "Clients.ID WHERE AppCards.Id = ?"),
      dao::dbOpenSnapshot, 0, {cardId});
  // No row comes back when the card has no client, since the join is an inner one.
  if (rs.Eof())
    return QStringLiteral("Уведомление о смене состояния ремонта не отослано: у аппарата не указан клиент.");
  // The field is passed as a variant rather than a number, so that a flag never answered can still
  // be told from a plain "no".
  if (!RefusesNotices(rs(1).Value())) return QString();
  return QStringLiteral("Уведомление о смене состояния ремонта не отослано: в карте клиента «%1» отмечен отказ от "
                        "уведомлений о состоянии ремонта.")
      .arg(textOf(rs(0).Value()));
}

StateNotice BuildStateNotice(std::int32_t cardId, const QString& stateName, const vb::Date& received,
                             const QString& note) {
  StateNotice notice;
  notice.address = clientAddress(cardId);
  const std::optional<CentreRecord> centre = LoadCentreRecord();
  QString sender;
  if (centre) sender = centre->name.isEmpty() ? QStringLiteral("Сервис  -центр") : centre->name;
  notice.subject = sender + QStringLiteral(".Смена состояния ремонта");
  clsCartApp card;
  // Must come before GetHtmlDescription, which returns an empty text while the card number is 0.
  card.setInit(cardId);
  // The description arrives as finished HTML with its values already escaped, so it is added as it
  // is; the date, the state and the note are escaped here.
  notice.html = card.GetHtmlDescription() + QStringLiteral("<br><b>Дата приема в ремонт:</b>\t") +
                vb::Variant(received.dateOnly()).toString().toHtmlEscaped() + QStringLiteral("<br>") +
                QStringLiteral("<b>Смена состояния ремонта на:</b>\t") + stateName.toHtmlEscaped() +
                QStringLiteral("<br>");
  if (!note.trimmed().isEmpty())
    notice.html += QStringLiteral("<br><b>Примечание:</b>\t") + note.toHtmlEscaped() + QStringLiteral("<br>");
  return notice;
}

Result<bool> NotifyClientOfState(std::int32_t cardId, std::int32_t historyEntryId, const QString& stateName,
                                 const vb::Date& received) {
  // The job asks, takes the note and sends; it gives back the note when the mail went
  // out, the time it went to the server when the server did not confirm it, and False
  // otherwise.
  const std::optional<vb::Variant> sent =
      Jobs::run(kStateMailJob, {vb::Variant(cardId), vb::Variant(stateName), vb::Variant(received)}, kStateMailCaption);
  Result<bool> result;
  // No answer, a blank one or False all mean that nothing went out: the result is returned
  // untouched and nothing is journaled.
  if (!sent || sent->isNull() || sent->isEmpty() || (sent->isBool() && !sent->toBool())) return result;
  // A date means the sending was not confirmed. The line is stored, but value is not set, because
  // only a mail known to have gone counts as sent.
  if (sent->isDate()) {
    // A colleague who finds no line would send it again, and the client might get two.
    const QString line = MaybeSentJournalLine(clientAddress(cardId).trimmed(), sent->toDate());
    const Outcome stored = InOneTransaction([&] {
      JournalOnCard(cardId, line);
      return true;
    });
    result.done = stored.done;
    result.messages = stored.messages;
    return result;
  }
  // A plain True means the mail went out without a note, so it must not be turned into text and
  // stored as a remark.
  const QString note = sent->isBool() ? QString() : textOf(*sent);
  const Outcome stored = InOneTransaction([&] {
    JournalOnCard(cardId, QStringLiteral("Выслано по почте уведомление клиенту о смене состояния ремонта "));
    // A blank note leaves the entry's remark alone; entry id 0 means there is no entry to put it
    // in.
    if (!note.trimmed().isEmpty() && historyEntryId != 0)
      MainDb.Execute(QStringLiteral("UPDATE AppRepairStates SET Remark = ? WHERE AppRepairStates.Id = ?"),
                     dao::dbFailOnError, {note.left(255), historyEntryId});
    return true;
  });
  result.done = stored.done;
  result.messages = stored.messages;
  // Set whether or not the posting succeeded: the mail has already left and a failed journal line
  // does not call it back.
  result.value = true;
  return result;
}
