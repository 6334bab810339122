#pragma once
// What the account window (frmAccount) reads and writes, without the window: the
// account's header (AccountT), its positions (Account rows), their prices with the
// client's discount, and the sums the window shows. Values are bound as parameters;
// the writes that touch several rows, or take a number, run in one write transaction.
//
// What is written is checked first, whoever calls: a client, organisation, worker,
// account goal, goods group, item or payment kind that is not there (0: none
// chosen; read inside the writing transaction, so that a row another workstation
// deleted meanwhile counts as missing), a VAT rate outside 0 … 100, a quantity, price or
// sum that is no number, beyond its bound (foundation/Bounds.h) or, for a position,
// negative, raise error 5 with nothing written. Totals and payments may be negative (a
// refund).
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"

namespace accounts::accountcard {

// An AccountT row as the header boxes hold it, with the names of its ids.
struct Header {
  std::int32_t id = 0;
  QString number;
  vb::Date date;
  std::int32_t workerId = 0;
  QString workerName;
  std::int32_t clientId = 0;
  QString clientName;
  std::int32_t organId = 0;
  QString organName;
  QString organPrefix;
  double pdv = 0;
  double sum = 0;
  double sumA = 0;
  double sumP = 0;
  QString remark;
  std::int32_t goalId = 0;
  QString goalName;
  // The organisation and number stored when the window read the account (or last wrote
  // it): a header is written only while they are still stored, so that a window opened
  // before another workstation moved the account never moves it back nor writes the
  // number of the series it left.
  std::int32_t loadedOrganId = 0;
  QString loadedNumber;
  // The row's fields the header writes, as the window read them (or last wrote them):
  // only what differs from them is written, and only while the row still holds them
  // (foundation/RowAsRead.h). Empty: every field is written, as a caller that read
  // nothing asks.
  FieldValues asRead;
  // The worker agreed to a number typed far past its series' next (FarNumberQuestion,
  // accounts/Numbering.h): unasked, the saving refuses it.
  bool farNumberAgreed = false;
};
// The fields of AccountT the header writes, with the header's values; the account's
// number as given.
FieldValues headerFields(const Header& h, const QString& number);

// The stored account, its names through left joins; nullopt when there is no row.
std::optional<Header> loadHeader(std::int32_t accountId);
// Its query, one parameter (the account).
QString headerQuery();
// What moving an account to another own organisation does to its numbers. The account
// keeps its date and takes the next number of the new organisation's series of its own
// year, each of its documents (oldest first) the next of the documents' series of the
// document's own year: an account of an earlier year never takes a number that year
// has given already.
struct Renumbered {
  std::int32_t documentId = 0;  // 0: the account itself
  std::int32_t type = 5;        // the event journal's type: 5 the account, else AccountActT.TypeDoc
  QString kind;                 // the document's kind as DocsTypes names it; "" for the account
  vb::Date date;
  QString oldNumber;
  QString newNumber;
  // The date the number was given with, when the renumbering moves the date (a year
  // change); the question names the old number with it and the new one with `date`.
  std::optional<vb::Date> oldDate;
  bool operator==(const Renumbered&) const = default;
};
struct Move {
  std::int32_t organId = 0;  // the organisation the account goes to
  QString organName;
  std::vector<Renumbered> numbers;  // the account first, then its documents
  bool operator==(const Move&) const = default;
};
// The numbers the stored account, given the date, and its documents would take in the
// organisation now. Reads, writes nothing.
Move plannedMove(std::int32_t accountId, std::int32_t organId, vb::Date accountDate);
// What writing the header does to the stored account's number when its date leaves the
// year it is stored in, within its organisation: the number it had belongs to the year
// it leaves, so it takes the next number of its organisation's series of the new year
// (a Move within the account's own organisation, the account alone: its documents keep
// their own dates and numbers). nullopt when the number stays: the same year, another
// organisation (a move renumbers it), a number the worker typed over the stored one, or
// a new year whose next number is the account's own (nothing would change).
// Reads, writes nothing.
std::optional<Move> plannedRedate(const Header& h);
// Writes the renumbered documents' numbers (documentId 0, the account, is written by the
// caller with the rest of its header), with a journal line "<reason>: № old → № new" on
// the account and each document, inside the caller's transaction.
void renumber(std::int32_t accountId, const std::vector<Renumbered>& numbers, const QString& reason);
// What the worker is asked before numbers change: the opening, then a line
// "<kind> № <old> от <date> → № <new>" for each number ("<kind> № <old> от <old date> →
// № <new> от <date>" for one given with another date), then that the documents with the
// old numbers may have gone to the client already, and "Подтверждаете смену <what>?".
QString renumberingQuestion(const QString& opening, const std::vector<Renumbered>& numbers, const QString& what);
// Whether every date the move renumbers lies in an editable period (TestPeriod): else
// the closed period's message is shown (held, inside a posting) and false. A document of
// a closed period keeps its number as it keeps everything else.
bool movePeriodsOpen(const Move& move);

// Writes the header's fields onto its row (nothing when the row is gone). The totals are
// not taken from h.sum, h.sumA and h.sumP: every writing of a header, of positions, of
// documents or of payments stores the totals of the rows as they are stored, inside the
// same transaction, so that neither a total shown for edits not saved yet nor one a
// window read before another workstation added a row ever reaches the database.
// A row whose organisation or number is no longer h.loadedOrganId and h.loadedNumber was
// changed by another workstation: error 3197, nothing written. A number typed over the
// stored one that another account of the organisation's series of the header's year
// holds raises error 5 naming that account (Numbering.h), nothing written.
// An account given another organisation than it has is moved as plannedMove says, so
// that no two accounts or documents of one organisation and year share a number, with
// a journal line for it and each document; it is never given organisation 0 (error 5).
// When `agreed` is given (the numbers the worker was asked about), the move is made only
// with those numbers: another workstation having taken one of them meanwhile is error
// 3197. An account whose date leaves its year within its organisation is renumbered as
// plannedRedate says, with a journal line; `agreed`, when given, must be those numbers,
// else error 3197. A move is refused, nothing written and the period's message told, while the
// account's or a document's date lies outside the editable period (TestPeriod); so is a
// date moved into a closed month or a month with no period, and any saving of an account
// whose stored date lies in one (DatesInOpenPeriods: neither its fields nor its totals). A number the worker typed is
// read as its series reads it (TypedNumber: "04" is kept as "4", the prefix taken off;
// one that is no number of the series raises error 5 naming the limit). Only the fields
// that differ from h.asRead are written, and a row whose fields no longer hold what was
// read (another workstation changed its date, say) is error 3197, nothing written.
// Returns the number the account has now; nullopt when the move was refused.
std::optional<QString> saveHeader(const Header& h, const std::optional<Move>& agreed = std::nullopt);
// A new account: its number (the next of the organisation's series this year) is read
// and the row that takes it written in one write transaction, so that two workstations
// never give one number twice. Fills h.id and h.number. One dated in a closed month or a
// month without a period is refused with the period's message (told), nothing written:
// h.id stays 0.
void storeNewAccount(Header& h);
// Recounts a total the other pages keep in the header from its stored rows and stores
// it: SumA, the documents' sums (AccountActT.Sum), or SumP, the payments half up to the
// kopeck. Any other field name is refused (error 3265, as a field that does not exist);
// Sum follows the positions alone. The stored value.
double recountTotal(std::int32_t accountId, const QString& field);

// An own organisation's name, VAT rate and prefix; empty for an unknown id.
struct Organisation {
  QString name;
  double pdv = 0;
  QString prefix;
};
Organisation organisation(std::int32_t organId);

// A position (Account row) as the grid's columns hold it.
struct Position {
  std::int32_t id = 0;
  std::int32_t workId = 0;
  std::int32_t groupId = 0;
  QString group;
  std::int32_t itemId = 0;
  QString item;
  QString unit;
  double qty = 0;
  double qtyOut = 0;
  double price = 0;
  double sum = 0;
  // The row's fields as the page read them (positionFieldsAsRead) or last wrote them:
  // only what differs is written, and only while the row still holds them
  // (foundation/RowAsRead.h). Empty: compared with the row as stored, as a caller that
  // read nothing asks.
  FieldValues asRead{};
};
// The fields a position (an Account row) and a document's line (an AccountAct row) write:
// work, group, item, unit, quantity, price and sum.
FieldValues positionFields(const Position& p);
// The fields of a position or a line the pages read with it, and where positionsQuery and
// the lines' query hold them: those written and "Выдано" (QTYout), which the documents'
// lines and their issues count and no page writes; a row whose "Выдано" changed since is
// one another workstation changed.
std::vector<FieldRead> positionFieldsAsRead();
// The query of the positions grid, one parameter (the account), columns in grid order:
// Id, Id_work, work name, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, '0'
// (to issue), Price, Sum.
QString positionsQuery();
// The position's quantities, price and sum: numbers, not negative, within their bounds,
// the sum the quantity × price (bounds::requireLineSum); else error 5.
void requirePositionValues(const Position& p);
// A position as a refusal of its sum names it: "Позиция «Тонер HP»".
QString positionWord();
QString positionNamed(const QString& item);
// What the position names is there: its goods group and its item by the group (a
// cartridge model for -1, an apparatus model for -2, a goods item of a goods group; 0:
// none chosen); else error 5. Read inside the caller's transaction. A stored position or
// line that keeps its group and item is not looked up again.
void requirePositionRows(const Position& p);
// Stores a new position of the account and the account's new total; its id.
std::int32_t insertPosition(std::int32_t accountId, const Position& p);
// Writes the edited positions of the account back with its new total, all or none: of
// each only the fields that differ from its asRead. A position another workstation
// changed since it was read is error 3197, one it deleted 3167, nothing written.
// Whether it wrote (false: a record class's failure, told).
bool savePositions(std::int32_t accountId, const std::vector<Position>& rows);
// Deletes a position and stores the account's new total with it, in one transaction.
// Refused (false) while something of it is in a document: what the database says counts,
// not what the grid showed when it was loaded.
bool deletePosition(std::int32_t positionId, std::int32_t accountId);

// A payment (AccountPay row) as the payments grid holds it.
struct Payment {
  std::int32_t id = 0;
  std::int32_t typeId = 0;
  std::optional<vb::Date> date;
  double sum = 0;
  std::int32_t workerId = 0;
  QString remark;
  // The row's fields as the page read them (paymentFieldsAsRead) or last wrote them, as
  // a position's.
  FieldValues asRead{};
};
// The fields of a payment (AccountPay row) the page writes, and where paymentsQuery holds
// them: kind, date, sum and remark.
std::vector<FieldRead> paymentFieldsAsRead();
// The query of the payments grid, one parameter (the account): Id, Id_Type, kind name,
// Date, Sum, worker name, Remark, by date. A payment whose worker row is gone is listed
// all the same (it counts in the paid total).
QString paymentsQuery();
// The kinds a worker may choose: all of them by name, or cash alone (kind 1) for a
// worker of status 2 while shared setting 46 is "1".
QString paymentKindsQuery(bool cashOnly);
// A payment is dated: one dated, or stored, in a closed month or a month with no period
// is neither stored, changed nor deleted (DatesInOpenPeriods, the period's message told).
// Stores a payment and the account's paid total recounted with it, in one transaction.
std::int32_t insertPayment(std::int32_t accountId, const Payment& p);
// Writes the edited payments back (of kind, date, sum and remark those that differ from
// the payment's asRead; the grid shows a day, so a stored time of the same day stays)
// and recounts the paid total of each account they belong to, all or none. A payment
// another workstation changed since it was read is error 3197, one it deleted 3167,
// nothing written. Whether it wrote (false: a record class's failure, told).
bool savePayments(const std::vector<Payment>& rows);
// Deletes a payment and stores the account's paid total recounted without it, in one
// transaction.
void deletePayment(std::int32_t paymentId, std::int32_t accountId);

// ---- prices and sums ----

// A price less the discount in percent, to the cent with ties to the even cent; the
// price itself at a discount of 0 or below.
double discounted(double price, double percent);
// The price of a cartridge work of the model for the client (the work kind stands for
// the спецификация type), less the discount.
double cartridgeWorkPrice(std::int32_t modelId, std::int32_t workKind, std::int32_t clientId, double percent);
// A goods item's selling price, less the discount when its group gives discounts.
double goodsPrice(std::int32_t goodsId, double percent);
// Remembers a typed price as the item's own: a goods item's selling price, or a
// cartridge model's price of that work kind in price column 0. A repair keeps none.
void rememberPrice(std::int32_t groupId, std::int32_t itemId, std::int32_t workKind, double price);
// A row's sum: price × quantity, half up to 5 decimals.
double rowSum(double price, double qty);
// The account's total: the rows' sums half up to the cent; 0 without rows.
double total(const std::vector<double>& sums);
// The amount without VAT at the rate in percent, half up to the cent; the amount at 0.
double withoutVat(double sum, double pdv);

// A number as the window's boxes and cells show it ("," as the decimal sign, no
// trailing zeros).
QString numberText(double value);
// A number typed into a box or cell, "." read as ","; nullopt for one that is not a
// number.
std::optional<double> typedNumber(const QString& text);

}  // namespace accounts::accountcard
