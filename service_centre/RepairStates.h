#pragma once
// The states a repair passes through on the card's state page, their history and the
// notice the client gets of a new state.
//
// The page edits its grids and stores them as a whole: the repairs' states and
// inspection results, and the history of the repair shown below them, in one posting
// with the journal lines the edits made. The state page never stamps a repair for the
// web exchange (SynhUpd stays): a new state reaches the web server with the repair's
// next change on the repairs page.
//
// A state marked for notification (AppState.Email 1) is stored before the client is
// told of it, so that the client never hears of a state the card lost on "Выход"; a
// save that fails tells nobody.
//
// Every posting checks what it writes against the card inside its own transaction: a
// repair that is not the card's (another workstation deleted it meanwhile) raises
// vb::Error 5 for the history and writes nothing; the repairs' rows and the stored
// entries are written only where they are still the card's. Of a row the page read, only
// what the worker changed is written; a row another workstation changed since the page
// read it refuses the saving whole as a stale edit (3197), nothing written.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"

// A repair row of the state page as it goes back to AppRepair.
struct RepairStateRow {
  std::int32_t repairId = 0;
  std::int32_t stateId = 0;  // 0: none
  std::optional<vb::Date> stateSet;  // Date_state
  QString inspectResult;
  FieldValues asRead{};  // the repair as the page's list read it (repairStateFieldsAsRead)
};
// The fields of a repair the page writes, and the fields of its list (Id, Number,
// DateFirst, Id_state, state's name, Date_state, InspectResult, ...) they are read from.
std::vector<FieldRead> repairStateFieldsAsRead();

// An entry of the history grid; id 0 for the entry not stored yet (at most one, the
// newest). The posting writes the new entry's id into it once committed.
struct StateHistoryEntry {
  std::int32_t id = 0;
  std::int32_t stateId = 0;
  std::optional<vb::Date> started;
  std::optional<vb::Date> ended;
  std::int32_t worker = 0;
  QString remark;
  FieldValues asRead{};  // the stored entry as the history's list read it (stateHistoryFieldsAsRead)
};
// The fields of an entry the page writes, and the fields of its list (Id, Date_start,
// Id_state, state's name, Date_end, Worker_state, worker's name, Remark, ...) they are
// read from.
std::vector<FieldRead> stateHistoryFieldsAsRead();

// What the state page stores: the card's repairs, the history of one of them
// (historyRepair 0: none shown) and the journal lines of the edits, in the order made.
struct RepairStatesPage {
  std::int32_t cardId = 0;
  std::vector<RepairStateRow> repairs;
  std::int32_t historyRepair = 0;
  std::vector<StateHistoryEntry> history;
  QStringList journal;
};

// Stores the page in one posting. Rows of repairs that are gone meanwhile are passed
// over; a stored entry that is gone is not made again. On success the new history
// entry's id is in page.history.
Outcome SaveRepairStates(RepairStatesPage& page);

// The journal line of a state set on the page's row n (a grid row, not a talon).
QString StateSetJournalLine(int row, const QString& stateName);

// What deleting a history entry left the repair with: its previous state, or none.
struct RestoredState {
  std::int32_t stateId = 0;
  QString stateName;
  std::optional<vb::Date> started;
  std::int32_t colour = 0;  // AppState.Color of that state, 0 for none
};

// Deletes the newest history entry of the repair, journals "Ремонт n: Удаление состояния
// ремонта <state>" and gives the repair the state of the entry before it (an entry
// whose state was deleted from the reference does not count), or no state when it was
// the only one: one posting. SynhUpd stays. `restored` is filled once committed.
// Refused (done false, nothing written) when the entry is not the repair's newest.
Outcome DeleteStateHistoryEntry(std::int32_t cardId, std::int32_t repairId, int row, std::int32_t entryId,
                                RestoredState& restored);

// Setting a state marked for a notice to the client (AppState.Email 1) offers the notice
// to a client who takes them, and tells the worker why it does not go to one who does not.
bool StateMarkedForNotice(std::int32_t stateId);
// Why the card's client gets no notice, in the worker's words: his card marks him as
// refusing them (a flag never answered does too, clients/clsClient.h). "" when he may
// be told.
QString NoticeNotSentReason(std::int32_t cardId);

// The notice as the mail sends it; every value the workers or the client typed is
// HTML-escaped.
struct StateNotice {
  QString address;
  QString subject;
  QString html;
};
// Builds the notice of a state for the card's client; the note may be blank.
StateNotice BuildStateNotice(std::int32_t cardId, const QString& stateName, const vb::Date& received,
                             const QString& note);

// Tells the client of a stored state through the mail job, which asks the worker,
// takes the note and sends (a program without the job says so and sends nothing). When
// the mail went out: the journal line "Выслано по почте уведомление клиенту о смене
// состояния ремонта " and the note into the history entry, in one posting. When the
// SMTP server took it without confirming it, it may have gone: the journal line
// MaybeSentJournalLine, so that nobody sends it again unasked. value is true when the
// mail went out; the messages of that posting are the window's to show.
Result<bool> NotifyClientOfState(std::int32_t cardId, std::int32_t historyEntryId, const QString& stateName,
                                 const vb::Date& received);

// The card's journal line of a notice that may have gone: "Уведомление клиенту о смене
// состояния ремонта возможно отправлено: <address>, <dd.mm.yyyy hh:mm:ss>" (at most the
// journal's 255 characters).
QString MaybeSentJournalLine(const QString& address, const vb::Date& when);

// The mail job's name and what the worker calls it.
inline const QString kStateMailJob = QStringLiteral("SendMailFromAppCart");
inline const QString kStateMailCaption = QStringLiteral("Уведомление клиента по почте");
