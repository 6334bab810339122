#pragma once
// What the documents page of the account window reads and writes, without the window:
// the account's documents (AccountActT: acts, waybills, cash memos), their lines
// (AccountAct), what was issued from stock or bound against the lines, and the issue
// itself.
//
// Counters tie the levels together and are recounted inside the posting that changes
// what they count: a position's "Выдано" (Account.QTYout, what of it is in documents), a
// line's delivered quantity (AccountAct.QTYout), a document's Sum and the account's
// documents total (AccountT.SumA). Every change of several rows is one posting (one
// write transaction, all or nothing) whose messages the window shows once it has ended.
// A quantity, price or sum that is no number, negative where it may not be or beyond its
// bound, and an account, document, document kind, position, line, item, organisation,
// warehouse or worker that is not there (or is another account's or document's), raise
// error 5 before anything is written (as in AccountCard.h).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "accounts/AccountCard.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"

namespace accounts::accountdocs {

// Document kinds (DocsTypes).
constexpr std::int16_t kAct = 6;
constexpr std::int16_t kWaybill = 7;
constexpr std::int16_t kCashMemo = 17;

// ---- what the page lists ----

// The documents of an account (one parameter): Id, TypeDoc, kind name, Date, Number, Sum,
// worker's name, Yes, DateYes, Document, Remark. A document whose worker row is gone is
// listed all the same: it counts in the documents total.
QString documentsQuery();
// The lines of a document (one parameter): Id, Id_work, work name, Id_groupe, Groupe,
// Id_Tovar, Tovar, Unit, QTY, QTYout, '0' (to issue), Price, Sum, Id_account.
QString linesQuery();
// What was issued or bound against the document's lines (the document three times):
// goods issued from stock, cartridge works and apparatus repairs, each row as ID,
// ID_main (issue, card), D, BC, TID, N, U, Q, Price, Sum, IDA (the line), Type (the
// goods group, -1 or -2).
QString issuesQuery();

// A document as the documents list holds it.
struct Document {
  std::int32_t id = 0;
  std::int16_t typeDoc = kAct;
  std::optional<vb::Date> date;
  QString number;
  bool yes = false;
  std::optional<vb::Date> dateYes;
  QString document;  // the client's power of attorney (waybills)
  QString remark;
  // What the list was read with: its account's organisation, its number and its date.
  std::int32_t loadedOrganId = 0;
  QString loadedNumber;
  std::optional<vb::Date> loadedDate;
  // The row's fields the list writes, as read (or last written): only what differs from
  // them is written, and only while the row still holds them (foundation/RowAsRead.h).
  // Empty: every field is written, as a caller that read nothing asks.
  FieldValues asRead;
  // The worker agreed to a number typed far past its series' next (FarNumberQuestion,
  // accounts/Numbering.h): unasked, the saving refuses it.
  bool farNumberAgreed = false;
};
// The account's documents as stored, in the list's order, each read with what it is
// stored with now (loadedOrganId, loadedNumber, loadedDate).
std::vector<Document> loadDocuments(std::int32_t accountId);
// What writing the documents does to their numbers: a document whose date leaves the year
// it is stored in, its number not typed over, takes the next number of the documents'
// series of its account's organisation in the new year (several in the list's order, one
// number each); its old number belongs to the year it leaves. A new year whose next
// number is the document's own changes nothing and is not planned. Reads, writes nothing.
std::vector<accounts::accountcard::Renumbered> plannedRedates(const std::vector<Document>& docs);
// Writes the edited documents back, all or none: of each document only the fields that
// differ from its asRead, and a document whose stored fields are no longer those read
// (another workstation marked it received, say) is error 3197, nothing written; one
// deleted meanwhile, 3167. A document whose number, date or
// account's organisation is no longer what it was read with was changed by another
// workstation (renumbered with its account's move, say): error 3197, nothing written. A
// document dated anew into a month closed for editing, or one with no period, is refused
// with the period's message told, nothing written (nullopt). A number typed over is read
// as its series reads it (TypedNumber), and it is checked free in the document's year
// also when the document kept it into another year or was dated for the first time. The
// documents leaving their year are renumbered as plannedRedates says, with a journal line
// each; when `agreed` is given (the numbers the worker was asked about, none when he was
// asked nothing) they must be those numbers, else error 3197. A number given by hand that
// another document of the organisation's series of the document's year holds, in the
// database or in the list, raises error 5 naming that document (Numbering.h). Returns
// the documents as written, each with what it is stored with now (its new number too).
std::optional<std::vector<Document>> saveDocuments(const std::vector<Document>& docs,
                                    const std::optional<std::vector<accounts::accountcard::Renumbered>>& agreed =
                                        std::nullopt);

// A document line as the lines grid holds it.
struct Line {
  std::int32_t id = 0;
  accounts::accountcard::Position p;  // its id is not used
  std::int32_t accountLineId = 0;
  // The row's fields as the page read them (positionFieldsAsRead) or last wrote them, as
  // a position's.
  FieldValues asRead{};
};
// A line added by hand (taken from no position), with its document's sum recounted; its id.
std::int32_t insertLine(std::int32_t documentId, const Line& line);
// Writes the edited lines back, all or none: of each only the fields that differ from its
// asRead; a changed quantity recounts the position the line was taken from, and each
// document touched its sum (and its account's SumA). A line another workstation changed
// since it was read (priced it anew, issued against it) is error 3197, one it deleted
// 3167, nothing written. Whether it wrote (false: a record class's failure, told).
bool saveLines(const std::vector<Line>& lines);

// The documents page's saving: its edited documents (saveDocuments) and its edited lines
// (saveLines) written together in one posting, all or none: a line refused (changed on
// another workstation, a value out of bounds) leaves the documents' edits unwritten too,
// and a document refused the lines'. nullopt when a document's date was refused with its
// message told; else the documents as written, as saveDocuments gives them.
std::optional<std::vector<Document>> saveDocumentsAndLines(
    const std::vector<Document>& docs, const std::vector<Line>& lines,
    const std::optional<std::vector<accounts::accountcard::Renumbered>>& agreed = std::nullopt);

// A position's "Выдано": what its lines took of it, half up to 5 decimals; stored.
double UpdateAcccountVid(std::int32_t positionId);
// The document's sum recounted from its stored lines (0: none), and the account's
// documents total from its stored documents, in one write; returns that total. Lines
// added or saved recount their documents themselves.
double storeDocumentSum(std::int32_t accountId, std::int32_t documentId);

// ---- postings ----

// A position taken into a new document, with the quantity it gives.
struct Taken {
  accounts::accountcard::Position p;  // p.id: the position
  double qty = 0;
};
// value: the document made.
using Created = Result<std::int32_t>;
// A new act of the account (its number the next of the series of the account's
// organisation, taken in the same transaction) with one line per taken position, each
// line's sum half up to the cent; the positions' "Выдано", the act's sum and the
// account's SumA follow. What each position still has (QTY less QTYout) is read inside
// the transaction: a document asking more of any of them is refused whole, naming them,
// and spends no number.
Created createDocument(std::int32_t accountId, const std::vector<Taken>& taken);

// Deletes the document with its lines; the positions they came from and the account's
// SumA are recounted. Refused while anything is issued or bound against it.
Outcome deleteDocument(std::int32_t documentId);
// Deletes one line; its position, the document's sum and SumA are recounted. Refused
// while anything is issued or bound against it (the goods would stay issued against a
// line that is gone).
Outcome deleteLine(std::int32_t lineId);

// What a deletion of a document (or of one line) is refused with while something is
// issued or bound against it.
Refusal deliveredRefusal(bool wholeDocument);

// What the account's lines can be given from: a cartridge model's or an apparatus
// model's unbilled works of the client, or a goods item's stock in the warehouse.
double available(std::int32_t groupId, std::int32_t itemId, std::int32_t clientId, std::int32_t warehouse);

// One line to issue: its remainder (quantity less what was delivered).
struct IssueLine {
  std::int32_t lineId = 0;
  std::int32_t groupId = 0;
  std::int32_t itemId = 0;
  QString name;
  double qty = 0;
};
struct IssueRequest {
  std::int32_t documentId = 0;
  std::int32_t clientId = 0;
  std::int32_t warehouse = 0;  // the worker's
  std::int32_t workerId = 0;
  QString remark;              // the issue's remark: the account, its date and client
  bool belarus = false;        // cartridge and repair lines are priced by their works
};
struct IssuedGoods {
  std::int32_t issueId = 0;  // the stock issue made, 0 when no goods were issued
  QStringList shortGoods;    // goods lines left out: the warehouse holds less
};
using Issued = Result<IssuedGoods>;
// The issue of the document's lines: goods written off FIFO from the warehouse into one
// stock issue (a line the warehouse cannot give whole is left out and named), cartridge
// works and repairs of the client bound to their lines (the model classes tell when the
// client has too few). The issue stays only when it holds goods; its Sum is its rows at
// their batch prices. Refused with a message: no line to issue, nothing of them
// available, or a works quantity that is not a whole number of works. The issue is dated
// today: in a closed month it is refused with the period's message, nothing written.
Issued issueFromStock(const IssueRequest& request, const std::vector<IssueLine>& lines);

// Takes one issue row back: goods return to their batch (an emptied issue goes with its
// journal entry, otherwise its Sum is recounted), a cartridge work is unbound and again
// not issued, a repair is unbound and keeps its issue date. The line's delivered
// quantity follows, and in Belarus its price.
Outcome deleteIssueRow(std::int32_t rowId, std::int32_t kind, double qty, std::int32_t issueId, bool belarus);

// After works or repairs were bound to the line by hand: its delivered quantity and, in
// Belarus, its price with the document's sum and SumA, in one posting.
void afterManualBinding(std::int32_t lineId, bool belarus);

// The Belarusian price of a line from the cartridge works bound to it: the mean of their
// costs, each and the mean in whole tens by the country's rule; nullopt without works.
std::optional<double> belarusLinePrice(std::int32_t lineId);
// Gives the line that price (its Sum price × quantity) and recounts its document's sum
// and the account's SumA; nothing without bound works. Errors go to the caller.
void repriceLineBelarus(std::int32_t lineId);

}  // namespace accounts::accountdocs
