#pragma once
// The hand-over acts (VcartT with its lines Vcart): the exchange-fund act, which takes
// the fund's cartridges back from a client and hands ready ones out, and the issue act,
// which hands a client's own finished cartridges back to him. Both kinds share the
// table and one number sequence per own organisation and year.
//
// Linking a cartridge changes its card at once (a new open work on reception; the
// act's client and issue date on issue). The change of the card, the act's line and,
// for an act not stored yet, the act itself are written together or not at all; so are
// the act of completed work made from an act and the clearing of an issue date with
// the line that carried it. The operations show no message box: their refusals come
// back in the Outcome for the window to show.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "accounts/AccountCard.h"
#include "accounts/DocumentsFromWorks.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"

enum class ActKind : std::int16_t { ExchangeFund = 14, Issue = 15 };
// Which side of a line a cartridge fills: received back from the client, or issued.
enum class ActSide { Reception, Issue };

// The act's header as the window holds it; id 0 while the act is not stored.
struct ActHeader {
  std::int32_t id = 0;
  ActKind kind = ActKind::ExchangeFund;
  vb::Date date;
  std::int32_t workerId = 0;
  std::int32_t clientId = 0;
  std::int32_t organId = 0;
  QString number;
  QString remark;
  // The worker agreed to a number typed far past its series' next (FarNumberQuestion,
  // accounts/Numbering.h): unasked, the saving refuses it.
  bool farNumberAgreed = false;
};

// One line: its id (0 while not stored), the model and the two works; asRead, the
// line's fields as the window's list read them (none for a line it never read).
struct ActLine {
  std::int32_t id = 0;
  std::int32_t modelId = 0;
  std::int32_t workIn = 0;
  std::int32_t workOut = 0;
  QString remark;
  FieldValues asRead{};
};

// What a linked cartridge puts into its line's row.
struct LinkedCartridge {
  std::int32_t workId = 0;
  QString barCode;
  std::int32_t modelId = 0;
  QString modelName;
  QString manufName;
};

struct LinkedLine {
  LinkedCartridge cartridge;
  ActLine line;      // as stored (its id when it was new)
  ActHeader header;  // as stored (id and number when the act was new)
};
using LinkOutcome = Result<LinkedLine>;

// Stores a new act with the next number of its organisation; the header comes back
// with its id and number. Refused without a worker. Here, in LinkCartridge and in
// SaveActHeader a client, organisation or worker that is not there (0: not chosen yet),
// and in LinkCartridge a card or act, raise 5, nothing written.
LinkOutcome StoreNewAct(const ActHeader& header);

// Links the cartridge of the card into the line: the act's checks of the cartridge,
// the change of its card, the line stored (a new line added, a stored one given the
// side), and the act stored first when it is new. A stored line is given its model and
// the side filled, nothing else, and only while it holds what the window read (the
// line's asRead): another workstation that changed it since (filled its other side, say)
// makes the link a stale edit, error 3197 (3167 for a line gone), and the card is left
// as it was. clientName is how the act names its client; caption is the window's
// caption, which a reception's new work takes as its recommendation.
LinkOutcome LinkCartridge(const ActHeader& header, const ActLine& line, std::int32_t cardId, ActSide side,
                          const QString& clientName, const QString& caption);

// The tests of a code typed or scanned for issue before a line is begun, by the kind of
// act and where the code came from; an empty refusal lets it through. The card exists.
Refusal IssueScanRefusal(std::int32_t cardId, const QString& code, std::int32_t clientId, const QString& clientName);
Refusal IssueTypedRefusal(std::int32_t cardId, const QString& code, std::int32_t clientId, const QString& clientName);
// A line pairs cartridges of one model: a code typed into a line that holds a model.
Refusal ModelMismatchRefusal(std::int32_t cardId, std::int32_t lineModelId);

// What writing the header does to the stored act's number. An act given another
// organisation or a date of another year keeps its number in that series, unless the
// series holds it already: then it takes the series' next number, the old number named
// with the date it was given with when the year changes (oldDate). nullopt when the number
// stays (also when the worker typed another one over it). Reads, writes nothing.
std::optional<accounts::accountcard::Renumbered> PlannedActNumber(const ActHeader& header);

// The header's fields of the stored act as they are now, as the window holds them from
// its reading on (empty for an act that is not there).
FieldValues ActHeaderAsStored(std::int32_t actId);

// Writes the header of a stored act, and the stored lines from what the grid holds (a
// model or work of a line that is not there, 0 for an empty side, raises 5): only the
// fields the worker changed since the window read them (asRead, ActHeaderAsStored; a
// line's own asRead). Another workstation that changed the act's header or the line
// since (moved the act to another organisation or number, say) makes the saving a stale
// edit: error 3197 (3167 for an act or line gone), nothing written. The act's
// number, typed over or kept in another organisation's or year's series, must be free in
// that series: another act holding it raises error 5 naming it (Numbering.h), nothing
// written. Given `agreed` (the number the worker was asked about), the act takes that
// number with a journal line, only while PlannedActNumber still gives it: else error
// 3197, nothing written.
// An act is dated: a header written while the act's stored date or the date it gets lies
// in a closed month or a month with no period is refused, nothing written
// (DatesInOpenPeriods, the period's message told).
// Each returns whether it wrote (false: a record class's failure or a refusal, told).
bool SaveActHeader(const ActHeader& header, const FieldValues& asRead,
                   const std::optional<accounts::accountcard::Renumbered>& agreed = std::nullopt);
bool SaveActLines(std::int32_t actId, const std::vector<ActLine>& lines);
// The header and the lines the worker edited both, written in one posting, all or none:
// a line refused (changed or deleted on another workstation) leaves the header's edits
// unwritten too, and a header refused the lines'.
bool SaveActWithLines(const ActHeader& header, const FieldValues& asRead,
                      const std::optional<accounts::accountcard::Renumbered>& agreed, const std::vector<ActLine>& lines);

// Deletes a line; on an issue act the issued work's issue date goes with it (its client
// stays).
Outcome DeleteActLine(ActKind kind, std::int32_t lineId, std::int32_t workOut);

// The act of completed work for the act's issued cartridges: one account of the act's
// client with one document, under the act's organisation (the workstation's when the
// act has none), its works bound to the document's lines and the act linked to the
// document. Works already billed on another document are left out and named.
// caption is the window's, for the account's remark.
// value: the account and the document made (line: 0); none when nothing was billed.
using BillOutcome = Result<BilledIds>;
// The act's lines that carry an issued cartridge.
std::int32_t IssuedLines(std::int32_t actId);
BillOutcome BillAct(std::int32_t actId, const QString& caption);
