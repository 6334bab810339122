#include "accounts/AccountCard.h"

#include <cmath>
#include <map>
#include <set>

#include "Clock.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "foundation/Operation.h"
#include "VbError.h"
#include "accounts/AccountTotals.h"
#include "accounts/Numbering.h"
#include "cartridges/clsModel.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Rounding.h"
#include "foundation/RowAsRead.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"

namespace accounts::accountcard {

namespace {

void writePosition(dao::Recordset& rs, const Position& p) {
  rs("Id_work") = vb::Variant(p.workId);
  rs("Id_groupe") = vb::Variant(p.groupId);
  rs("Groupe") = vb::Variant(p.group);
  rs("Id_Tovar") = vb::Variant(p.itemId);
  rs("Tovar") = vb::Variant(p.item);
  rs("Unit") = vb::Variant(p.unit);
  rs("QTY") = vb::Variant(p.qty);
  rs("QTYout") = vb::Variant(p.qtyOut);
  rs("Price") = vb::Variant(p.price);
  rs("Sum") = vb::Variant(p.sum);
}

// The account's total as its stored positions give it, written onto its header: what
// every posting of positions ends with, inside its transaction, so that the stored total
// never disagrees with the stored lines.
void storeTotalOfPositions(std::int32_t accountId, const std::vector<std::int32_t>& written = {}) {
  // The position that takes the account past the greatest sum is refused, and the posting
  // with it: the invoice would print a sum that has no words.
  bounds::requireTotalOfLines(QStringLiteral("SELECT Account.Tovar, Account.[Sum], Account.Id FROM Account WHERE "
                                             "Account.Id_main = ? ORDER BY Account.Id"),
                              {vb::Variant(accountId)}, positionWord(), QStringLiteral("сумма счета"), written);
  std::vector<double> sums;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Account.[Sum] FROM Account WHERE Account.Id_main = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
  for (; !rs.Eof(); rs.MoveNext()) sums.push_back(numberOf(rs(0).Value()));
  rs.Close();
  MainDb.Execute(QStringLiteral("UPDATE AccountT SET [Sum] = ? WHERE Id = ?"), dao::dbFailOnError,
                 {vb::Variant(AccountRowsTotal(sums)), vb::Variant(accountId)});
}

// The rows each kept total of the header adds up, and each row named, for the one that
// would take the total past the greatest sum.
struct KeptTotal {
  const char* field;
  const char* sum;
  const char* lines;
  const char* lineWord;
  const char* of;
};
constexpr KeptTotal kKeptTotals[] = {
    {"SumA", "SELECT Sum(AccountActT.[Sum]) FROM AccountActT WHERE AccountActT.Id_main = ?",
     "SELECT AccountActT.Number, AccountActT.[Sum], AccountActT.Id FROM AccountActT WHERE AccountActT.Id_main = ? ORDER BY "
     "AccountActT.Id",
     "Документ", "сумма документов счета"},
    {"SumP", "SELECT Sum(AccountPay.[Sum]) FROM AccountPay WHERE AccountPay.Id_main = ?",
     "SELECT AccountPay.[Date], AccountPay.[Sum], AccountPay.Id FROM AccountPay WHERE AccountPay.Id_main = ? ORDER BY "
     "AccountPay.Id",
     "Оплата", "сумма оплат счета"},
};

// The date a row as read holds; none when it holds no date.
std::optional<vb::Date> dateIn(const FieldValues& read) {
  for (const auto& [field, value] : read)
    if (field == u"Date" && value.isDate()) return value.toDate();
  return std::nullopt;
}

// Every total of the header from the rows as they are stored now.
void storeAllTotals(std::int32_t accountId) {
  storeTotalOfPositions(accountId);
  for (const KeptTotal& t : kKeptTotals) recountTotal(accountId, QString::fromLatin1(t.field));
}

}  // namespace

QString headerQuery() {
  return QStringLiteral(
      "SELECT AccountT.Id, AccountT.[Date], AccountT.Id_worker, Workers.Name, AccountT.Id_client, "
      "Clients.Name, AccountT.Id_organ, AccountOrg.Name, AccountOrg.Prefix, AccountT.[Number], "
      "AccountT.PDV, AccountT.[Sum], AccountT.SumA, AccountT.SumP, AccountT.Remark, AccountGoal.Id, "
      "AccountGoal.Name, AccountT.Goal FROM (((AccountT LEFT JOIN Workers ON AccountT.Id_worker = Workers.Id) LEFT JOIN "
      "Clients ON AccountT.Id_client = Clients.ID) LEFT JOIN AccountOrg ON AccountT.Id_organ = "
      "AccountOrg.Id) LEFT JOIN AccountGoal ON AccountT.Goal = AccountGoal.Id WHERE AccountT.Id = ?");
}

std::optional<Header> loadHeader(std::int32_t accountId) {
  dao::Recordset rs = MainDb.OpenRecordset(headerQuery(), dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
  if (rs.Eof()) return std::nullopt;
  Header h;
  h.id = longOf(rs(0).Value());
  const vb::Variant date = rs(1).Value();
  h.date = date.isNull() ? vb::Today() : date.toDate();
  h.workerId = longOf(rs(2).Value());
  h.workerName = textOf(rs(3).Value());
  h.clientId = longOf(rs(4).Value());
  h.clientName = textOf(rs(5).Value());
  h.organId = longOf(rs(6).Value());
  h.organName = textOf(rs(7).Value());
  h.organPrefix = textOf(rs(8).Value());
  h.number = textOf(rs(9).Value());
  h.pdv = numberOf(rs(10).Value());
  h.sum = numberOf(rs(11).Value());
  h.sumA = numberOf(rs(12).Value());
  h.sumP = numberOf(rs(13).Value());
  h.remark = textOf(rs(14).Value());
  h.goalId = longOf(rs(15).Value());
  h.goalName = textOf(rs(16).Value());
  h.loadedOrganId = h.organId;
  h.loadedNumber = h.number;
  // As stored, not as the boxes show it: a Null date is compared as Null.
  h.asRead = {{QStringLiteral("Number"), rs(9).Value()},     {QStringLiteral("Date"), date},
              {QStringLiteral("Id_worker"), rs(2).Value()},  {QStringLiteral("Id_client"), rs(4).Value()},
              {QStringLiteral("Id_organ"), rs(6).Value()},   {QStringLiteral("Remark"), rs(14).Value()},
              {QStringLiteral("PDV"), rs(10).Value()},       {QStringLiteral("Goal"), rs(17).Value()}};
  return h;
}

FieldValues headerFields(const Header& h, const QString& number) {
  return {{QStringLiteral("Number"), vb::Variant(number)},
          {QStringLiteral("Date"), vb::Variant(h.date)},
          {QStringLiteral("Id_worker"), vb::Variant(h.workerId)},
          {QStringLiteral("Id_client"), vb::Variant(h.clientId)},
          {QStringLiteral("Id_organ"), vb::Variant(h.organId)},
          {QStringLiteral("Remark"), vb::Variant(h.remark)},
          {QStringLiteral("PDV"), vb::Variant(h.pdv)},
          {QStringLiteral("Goal"), vb::Variant(static_cast<std::int16_t>(h.goalId))}};
}

namespace {

void requireHeader(const Header& h) {
  bounds::requirePercent(h.pdv, QStringLiteral("НДС"));
}

// The rows the header names, read inside the transaction that writes it. The worker and
// the purpose a stored account names already stay as they are, also when their record
// has gone since: an account outlives the worker who made it out.
void requireHeaderRows(const Header& h, std::int32_t storedWorker = 0, std::int32_t storedGoal = 0) {
  bounds::requireRowOrNone(QStringLiteral("Clients"), h.clientId, QStringLiteral("Клиент № %1 не найден"));
  bounds::requireRowOrNone(QStringLiteral("AccountOrg"), h.organId, QStringLiteral("Организация № %1 не найдена"));
  if (h.workerId != storedWorker) bounds::requireWorker(h.workerId);
  if (h.goalId != storedGoal)
    bounds::requireRowOrNone(QStringLiteral("AccountGoal"), h.goalId, QStringLiteral("Назначение счета № %1 не найдено"));
}

// Whether the position names another group or item than its stored row: what it names
// already stays as it is, also a group or item deleted since.
void requirePaymentRows(const Payment& p) {
  bounds::requireRowOrNone(QStringLiteral("AccountPayType"), p.typeId, QStringLiteral("Вид оплаты № %1 не найден"));
}

}  // namespace

void requirePositionRows(const Position& p) {
  // The work kind is not looked up: a cartridge work carries the id of its
  // спецификация's type, which the work kinds need not list.
  if (p.groupId == -1) {
    bounds::requireRowOrNone(QStringLiteral("CartModels"), p.itemId, QStringLiteral("Модель картриджа № %1 не найдена"));
  } else if (p.groupId == -2) {
    bounds::requireRowOrNone(QStringLiteral("AppModels"), p.itemId, QStringLiteral("Модель аппарата № %1 не найдена"));
  } else if (p.groupId != 0) {
    bounds::requireRow(QStringLiteral("TovarsGroupe"), p.groupId, QStringLiteral("Группа товара № %1 не найдена"));
    bounds::requireRowOrNone(QStringLiteral("Tovars"), p.itemId, QStringLiteral("Товар № %1 не найден"));
  }
}

void requirePositionValues(const Position& p) {
  bounds::requireQuantity(p.qty, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  bounds::requireQuantity(p.qtyOut, QStringLiteral("Выдано"), bounds::Sign::NotNegative);
  bounds::requireMoney(p.price, QStringLiteral("Цена"));
  // Each within its bound, the two may still give a row sum past the bound of a sum; the
  // sum stored is the two's product.
  bounds::requireLineSum(p.qty, p.price, p.sum, positionNamed(p.item));
  bounds::requireMoney(p.sum, QStringLiteral("Сумма"));
}

Move plannedMove(std::int32_t accountId, std::int32_t organId, vb::Date accountDate) {
  Move move;
  move.organId = organId;
  move.organName = organisation(organId).name;
  const auto yearOf = [](const vb::Date& d) { return d.toQDate().year(); };
  Renumbered account;
  account.date = accountDate;
  {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountT.[Number] FROM AccountT WHERE AccountT.Id = ?"),
                                             dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
    if (!rs.Eof()) account.oldNumber = textOf(rs(0).Value());
  }
  account.newNumber = NextNumber(NumberSeries::Accounts, organId, yearOf(accountDate));
  move.numbers.push_back(account);
  // The account's documents are not in the new organisation's series yet: each year's
  // series goes on from its highest number, one number a document.
  std::map<int, qint64> next;
  dao::Recordset docs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountActT.Id, DocsTypes.Description, AccountActT.[Date], AccountActT.[Number], "
                     "AccountActT.TypeDoc FROM "
                     "AccountActT LEFT JOIN DocsTypes ON AccountActT.TypeDoc = DocsTypes.Id WHERE AccountActT.Id_main = ? "
                     "ORDER BY AccountActT.Id"),
      dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
  for (; !docs.Eof(); docs.MoveNext()) {
    Renumbered d;
    d.documentId = longOf(docs(0).Value());
    d.kind = textOf(docs(1).Value());
    const vb::Variant date = docs(2).Value();
    d.date = date.isNull() ? accountDate : date.toDate();
    d.oldNumber = textOf(docs(3).Value());
    d.type = longOf(docs(4).Value());
    const int year = yearOf(d.date);
    auto it = next.find(year);
    if (it == next.end())
      it = next.emplace(year, NextNumber(NumberSeries::AccountDocuments, organId, year).toLongLong()).first;
    d.newNumber = QString::number(it->second++);
    move.numbers.push_back(d);
  }
  return move;
}

bool movePeriodsOpen(const Move& move) {
  std::set<std::pair<int, int>> months;
  for (const Renumbered& r : move.numbers) {
    const QDate d = r.date.toQDate();
    if (months.insert({d.year(), d.month()}).second && !TestPeriod(r.date, -1)) return false;
  }
  return true;
}

std::optional<Move> plannedRedate(const Header& h) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountT.Id_organ, AccountT.[Number], AccountT.[Date] FROM AccountT WHERE AccountT.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(h.id)});
  if (rs.Eof() || rs(2).Value().isNull()) return std::nullopt;
  const std::int32_t organ = longOf(rs(0).Value());
  const QString stored = textOf(rs(1).Value());
  const int year = h.date.toQDate().year();
  const vb::Date storedDate = rs(2).Value().toDate();
  if (organ != h.organId || !SameNumber(NumberSeries::Accounts, organ, h.number, stored) ||
      storedDate.toQDate().year() == year)
    return std::nullopt;
  Move redate;
  redate.organId = organ;
  redate.organName = organisation(organ).name;
  Renumbered account;
  account.date = h.date;
  account.oldDate = storedDate;
  account.oldNumber = stored;
  account.newNumber = NextNumber(NumberSeries::Accounts, organ, year);
  // The new year's next number is the one the account has: nothing to ask nor to journal.
  if (SameNumber(NumberSeries::Accounts, organ, account.newNumber, stored)) return std::nullopt;
  redate.numbers.push_back(account);
  return redate;
}

void renumber(std::int32_t accountId, const std::vector<Renumbered>& numbers, const QString& reason) {
  for (const Renumbered& r : numbers) {
    if (r.documentId != 0)
      MainDb.Execute(QStringLiteral("UPDATE AccountActT SET [Number] = ? WHERE Id = ?"), dao::dbFailOnError,
                     {vb::Variant(r.newNumber), vb::Variant(r.documentId)});
    // An account's documents are acts, waybills and cash memos (6, 7, 17): the journal's
    // 16-bit type holds them.
    AppendJournalRow(r.documentId != 0 ? r.documentId : accountId, static_cast<std::int16_t>(r.type),
                     QStringLiteral("%1: № %2 → № %3").arg(reason, r.oldNumber, r.newNumber));
  }
}

QString renumberingQuestion(const QString& opening, const std::vector<Renumbered>& numbers, const QString& what) {
  QString text = opening;
  for (const Renumbered& r : numbers) {
    const QString kind = r.documentId == 0 ? QStringLiteral("Счет")
                         : r.kind.isEmpty() ? QStringLiteral("Документ")
                                            : r.kind;
    const QString date = vb::Variant(r.date.dateOnly()).toString();
    if (r.oldDate && r.oldDate->dateOnly() != r.date.dateOnly())
      text += QStringLiteral("\r\n%1 № %2 от %3 → № %4 от %5")
                  .arg(kind, r.oldNumber, vb::Variant(r.oldDate->dateOnly()).toString(), r.newNumber, date);
    else
      text += QStringLiteral("\r\n%1 № %2 от %3 → № %4").arg(kind, r.oldNumber, date, r.newNumber);
  }
  return text + QStringLiteral("\r\nДокументы с прежними номерами могли быть уже выданы клиенту. Подтверждаете смену %1?")
                    .arg(what);
}

std::optional<QString> saveHeader(const Header& h, const std::optional<Move>& agreed) {
  requireHeader(h);
  QString number = h.number;
  const bool written = InOneTransactionTold([&] {
    dao::Recordset stored =
        MainDb.OpenRecordset(QStringLiteral("SELECT Id_worker, Goal, Id_organ, [Number], [Date] FROM AccountT WHERE Id = ?"),
                             dao::dbOpenSnapshot, 0, {vb::Variant(h.id)});
    const bool found = !stored.Eof();
    const std::int32_t storedOrgan = found ? longOf(stored(2).Value()) : h.organId;
    // Moved or renumbered by another workstation since the window read it: what the
    // window holds would write the other series' number back, or move it back unasked.
    if (found && (storedOrgan != h.loadedOrganId || textOf(stored(3).Value()) != h.loadedNumber))
      dao::err::raise(dao::err::WriteConflict);
    if (found)
      requireHeaderRows(h, longOf(stored(0).Value()), longOf(stored(1).Value()));
    else
      requireHeaderRows(h);
    // The date the worker started from: as the window read it, else as stored.
    vb::Variant storedDate = found ? stored(4).Value() : vb::Variant(h.date);
    for (const auto& [field, value] : h.asRead)
      if (field == u"Date") storedDate = value;
    stored.Close();
    // A number typed over the stored one, read as its series reads every number: a
    // number the same by value stays as stored.
    if (found)
      number = NumberToWrite(NumberSeries::Accounts, h.organId, h.date.toQDate().year(), h.number, h.loadedNumber,
                             h.farNumberAgreed);
    // An account of a closed month, or of one with no period, is not written (not even
    // its totals), nor moved out of it; none is moved into one.
    const bool redated = found && (storedDate.isNull() || storedDate.toDate().dateOnly() != h.date.dateOnly());
    if (found && !DatesInOpenPeriods(storedDate.isDate() ? std::optional<vb::Date>(storedDate.toDate()) : std::nullopt, h.date))
      return false;
    if (found && h.organId != storedOrgan) {
      // An account goes over to another organisation with the numbers of that
      // organisation's series, its documents with it: the numbers it had belong to the
      // series it leaves. An account never leaves for no organisation.
      bounds::requireRow(QStringLiteral("AccountOrg"), h.organId, QStringLiteral("Организация № %1 не найдена"));
      const Move move = plannedMove(h.id, h.organId, h.date);
      // A number the worker agreed to that another workstation has taken meanwhile.
      if (agreed && *agreed != move) dao::err::raise(dao::err::WriteConflict);
      if (!movePeriodsOpen(move)) return false;
      renumber(h.id, move.numbers, QStringLiteral("Смена организации"));
      number = move.numbers.front().newNumber;
    } else if (found) {
      // A date that leaves its year leaves that year's number behind. The numbers the
      // worker agreed to must still be the ones due: another workstation may have taken
      // them meanwhile.
      const std::optional<Move> redate = plannedRedate(h);
      if (agreed && agreed != redate) dao::err::raise(dao::err::WriteConflict);
      if (redate) {
        renumber(h.id, redate->numbers, QStringLiteral("Смена года"));
        number = redate->numbers.front().newNumber;
      }
    }
    // A number typed over the stored one, or kept into another year: no other account
    // of that year's series holds it.
    const bool otherYear = redated && (storedDate.isNull() || storedDate.toDate().toQDate().year() != h.date.toQDate().year());
    if (found && (number != h.loadedNumber || otherYear))
      RequireNumberFree(NumberSeries::Accounts, h.organId, h.date.toQDate().year(), number, h.id);
    // Only what the worker changed, and only while the row holds what the window read.
    // A caller that read nothing compares with the row as stored: it writes what differs.
    const FieldValues now = headerFields(h, number);
    WriteChangedFields(QStringLiteral("AccountT"), h.id,
                       h.asRead.empty() ? StoredAgain(QStringLiteral("AccountT"), h.id, now) : h.asRead, now);
    storeAllTotals(h.id);
    return true;
  });
  if (!written) return std::nullopt;
  return number;
}

void storeNewAccount(Header& h) {
  requireHeader(h);
  QString taken;
  const std::int32_t newId = InsertNumbered(NumberSeries::Accounts, h.organId, [&](const QString& number) {
    requireHeaderRows(h);
    taken = number;
    MainDb.Execute(QStringLiteral("INSERT INTO AccountT ([Number], [Date], Id_worker, Id_client, Id_organ, Remark) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   dao::dbFailOnError,
                   {vb::Variant(number), vb::Variant(h.date), vb::Variant(h.workerId), vb::Variant(h.clientId),
                    vb::Variant(h.organId), vb::Variant(h.remark)});
    return static_cast<std::int32_t>(MainDb.LastIdentity());
  });
  h.id = newId;
  // A refused account took no number.
  if (newId != 0) h.number = taken;
}

double recountTotal(std::int32_t accountId, const QString& field) {
  const KeptTotal* kept = nullptr;
  for (const KeptTotal& t : kKeptTotals)
    if (field == QLatin1String(t.field)) kept = &t;
  if (!kept) throw vb::Error(3265, QStringLiteral("Элемент не найден в этой коллекции."));
  double total = 0;
  InOneTransactionTold([&] {
    bounds::requireTotalOfLines(QString::fromLatin1(kept->lines), {vb::Variant(accountId)}, QString::fromUtf8(kept->lineWord),
                                QString::fromUtf8(kept->of));
    dao::Recordset rs = MainDb.OpenRecordset(QString::fromLatin1(kept->sum), dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
    const double sum = rs.Eof() ? 0.0 : numberOf(rs(0).Value());
    rs.Close();
    // The paid total is kept to the kopeck, half up; the documents' total as they add up.
    total = field == u"SumP" ? RoundVal(vb::Variant(sum), 2).toDouble() : sum;
    MainDb.Execute(QStringLiteral("UPDATE AccountT SET [%1] = ? WHERE Id = ?").arg(field), dao::dbFailOnError,
                   {vb::Variant(total), vb::Variant(accountId)});
    return true;
  });
  return total;
}

Organisation organisation(std::int32_t organId) {
  Organisation o;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountOrg.Name, AccountOrg.PDV, AccountOrg.Prefix FROM AccountOrg WHERE AccountOrg.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(organId)});
  if (rs.Eof()) return o;
  o.name = textOf(rs(0).Value());
  o.pdv = numberOf(rs(1).Value());
  o.prefix = textOf(rs(2).Value());
  return o;
}

QString positionsQuery() {
  return QStringLiteral(
      "SELECT Account.Id, Account.Id_work, AccountWork.Name, Account.Id_groupe, Account.Groupe, Account.Id_Tovar, "
      "Account.Tovar, Account.Unit, Account.QTY, Account.QTYout, '0' AS ToIssue, Account.Price, Account.[Sum] FROM "
      "Account LEFT JOIN AccountWork ON Account.Id_work = AccountWork.Id WHERE Account.Id_main = ?");
}

std::int32_t insertPosition(std::int32_t accountId, const Position& p) {
  requirePositionValues(p);
  std::int32_t newId = 0;
  const bool posted = InOneTransactionTold([&] {
    bounds::requireRow(QStringLiteral("AccountT"), accountId, QStringLiteral("Счет № %1 не найден"));
    requirePositionRows(p);
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Account.* FROM Account WHERE Account.Id = 0"),
                                             dao::dbOpenDynaset, dao::dbSeeChanges);
    rs.AddNew();
    newId = rs("Id").Value().toLong();
    rs("Id_main") = vb::Variant(accountId);
    writePosition(rs, p);
    rs.Update();
    rs.Close();
    storeTotalOfPositions(accountId, {newId});
    return true;
  });
  return posted ? newId : 0;
}

FieldValues positionFields(const Position& p) {
  return {{QStringLiteral("Id_work"), vb::Variant(p.workId)}, {QStringLiteral("Id_groupe"), vb::Variant(p.groupId)},
          {QStringLiteral("Groupe"), vb::Variant(p.group)},   {QStringLiteral("Id_Tovar"), vb::Variant(p.itemId)},
          {QStringLiteral("Tovar"), vb::Variant(p.item)},     {QStringLiteral("Unit"), vb::Variant(p.unit)},
          {QStringLiteral("QTY"), vb::Variant(p.qty)},        {QStringLiteral("Price"), vb::Variant(p.price)},
          {QStringLiteral("Sum"), vb::Variant(p.sum)}};
}

std::vector<FieldRead> positionFieldsAsRead() {
  return {{QStringLiteral("Id_work"), 1}, {QStringLiteral("Id_groupe"), 3}, {QStringLiteral("Groupe"), 4},
          {QStringLiteral("Id_Tovar"), 5}, {QStringLiteral("Tovar"), 6},    {QStringLiteral("Unit"), 7},
          {QStringLiteral("QTY"), 8},      {QStringLiteral("QTYout"), 9},   {QStringLiteral("Price"), 11},
          {QStringLiteral("Sum"), 12}};
}

bool savePositions(std::int32_t accountId, const std::vector<Position>& rows) {
  if (rows.empty()) return true;
  for (const Position& p : rows) requirePositionValues(p);
  const QString table = QStringLiteral("Account");
  return InOneTransactionTold([&] {
    std::vector<std::int32_t> written;
    for (const Position& p : rows) {
      RequireRowStillThere(table, p.id, p.asRead);
      const FieldValues stored = StoredFields(table, p.id, {QStringLiteral("Id_groupe"), QStringLiteral("Id_Tovar")});
      if (stored.empty()) continue;
      // What the position names already stays, also a group or item deleted since.
      if (longOf(stored[0].second) != p.groupId || longOf(stored[1].second) != p.itemId) requirePositionRows(p);
      // Only what the worker changed, and only while the row holds what the page read.
      const FieldValues now = positionFields(p);
      WriteChangedFields(table, p.id, p.asRead.empty() ? StoredAgain(table, p.id, now) : p.asRead, now);
      written.push_back(p.id);
    }
    storeTotalOfPositions(accountId, written);
    return true;
  });
}

bool deletePosition(std::int32_t positionId, std::int32_t accountId) {
  return InOneTransactionTold([&] {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Account.QTYout FROM Account WHERE Account.Id = ?"),
                                             dao::dbOpenSnapshot, 0, {vb::Variant(positionId)});
    // A line goods were issued by stays.
    if (!rs.Eof() && numberOf(rs(0).Value()) > 0) return false;
    rs.Close();
    MainDb.Execute(QStringLiteral("DELETE * FROM Account WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(positionId)});
    storeTotalOfPositions(accountId);
    return true;
  });
}

QString paymentsQuery() {
  return QStringLiteral(
      "SELECT AccountPay.Id, AccountPay.Id_Type, AccountPayType.Name, AccountPay.[Date], AccountPay.[Sum], Workers.Name, "
      "AccountPay.Remark FROM (AccountPay LEFT JOIN AccountPayType ON AccountPay.Id_Type = AccountPayType.Id) LEFT JOIN "
      "Workers ON AccountPay.Id_worker = Workers.Id WHERE AccountPay.Id_main = ? ORDER BY AccountPay.[Date]");
}

QString paymentKindsQuery(bool cashOnly) {
  return cashOnly ? QStringLiteral("SELECT AccountPayType.Id, AccountPayType.Name From AccountPayType WHERE "
                                   "AccountPayType.Id = 1 ORDER BY AccountPayType.Name")
                  : QStringLiteral("SELECT AccountPayType.Id, AccountPayType.Name From AccountPayType ORDER BY "
                                   "AccountPayType.Name");
}

std::int32_t insertPayment(std::int32_t accountId, const Payment& p) {
  bounds::requireMoney(p.sum, QStringLiteral("Сумма оплаты"), bounds::Sign::Any);
  std::int32_t newId = 0;
  const bool posted = InOneTransactionTold([&] {
    bounds::requireRow(QStringLiteral("AccountT"), accountId, QStringLiteral("Счет № %1 не найден"));
    requirePaymentRows(p);
    bounds::requireWorker(p.workerId);
    if (!DatesInOpenPeriods(std::nullopt, p.date)) return false;
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountPay.* FROM AccountPay WHERE AccountPay.Id = 0"),
                                             dao::dbOpenDynaset, dao::dbSeeChanges);
    rs.AddNew();
    newId = rs("Id").Value().toLong();
    rs("Id_main") = vb::Variant(accountId);
    rs("Id_Type") = vb::Variant(p.typeId);
    rs("Id_worker") = vb::Variant(p.workerId);
    rs("Date") = dateOrNull(p.date);
    rs("Sum") = vb::Variant(p.sum);
    rs("Remark") = vb::Variant(p.remark);
    rs.Update();
    rs.Close();
    recountTotal(accountId, QStringLiteral("SumP"));
    return true;
  });
  return posted ? newId : 0;
}

std::vector<FieldRead> paymentFieldsAsRead() {
  return {{QStringLiteral("Id_Type"), 1}, {QStringLiteral("Date"), 3}, {QStringLiteral("Sum"), 4}, {QStringLiteral("Remark"), 6}};
}

bool savePayments(const std::vector<Payment>& rows) {
  if (rows.empty()) return true;
  for (const Payment& p : rows) bounds::requireMoney(p.sum, QStringLiteral("Сумма оплаты"), bounds::Sign::Any);
  const QString table = QStringLiteral("AccountPay");
  return InOneTransactionTold([&] {
    for (const Payment& p : rows) requirePaymentRows(p);
    std::set<std::int32_t> accounts;
    for (const Payment& p : rows) {
      RequireRowStillThere(table, p.id, p.asRead);
      FieldValues now = {{QStringLiteral("Id_Type"), vb::Variant(p.typeId)},
                         {QStringLiteral("Date"), dateOrNull(p.date)},
                         {QStringLiteral("Sum"), vb::Variant(p.sum)},
                         {QStringLiteral("Remark"), vb::Variant(p.remark)}};
      const FieldValues read = p.asRead.empty() ? StoredAgain(table, p.id, now) : p.asRead;
      if (read.empty()) continue;
      // The grid shows a day: a stored time of that day stays as it is.
      for (const auto& [field, value] : read)
        if (field == u"Date" && p.date && value.isDate() && value.toDate().dateOnly() == p.date->dateOnly()) now[1].second = value;
      // Only what the worker changed, and only while the row holds what the page read; a
      // payment of a closed month stays as it is, and none is dated into one.
      if (WriteChangedFields(table, p.id, read, now) && !DatesInOpenPeriods(dateIn(read), p.date)) return false;
      accounts.insert(longOf(firstValue(QStringLiteral("SELECT AccountPay.Id_main FROM AccountPay WHERE AccountPay.Id = ?"),
                                        {vb::Variant(p.id)})));
    }
    for (std::int32_t account : accounts) recountTotal(account, QStringLiteral("SumP"));
    return true;
  });
}

void deletePayment(std::int32_t paymentId, std::int32_t accountId) {
  InOneTransactionTold([&] {
    // A payment of a closed month stays.
    const vb::Variant date = firstValue(QStringLiteral("SELECT AccountPay.[Date] FROM AccountPay WHERE AccountPay.Id = ? AND "
                                                       "AccountPay.Id_main = ?"),
                                        {vb::Variant(paymentId), vb::Variant(accountId)});
    if (date.isDate() && !DatesInOpenPeriods(date.toDate(), std::nullopt)) return false;
    MainDb.Execute(QStringLiteral("DELETE * FROM AccountPay WHERE ID = ? AND Id_main = ?"), dao::dbFailOnError,
                   {vb::Variant(paymentId), vb::Variant(accountId)});
    recountTotal(accountId, QStringLiteral("SumP"));
    return true;
  });
}

QString positionWord() { return QStringLiteral("Позиция"); }

QString positionNamed(const QString& item) { return positionWord() + QStringLiteral(" «") + item.trimmed() + QStringLiteral("»"); }

double discounted(double price, double percent) {
  if (percent <= 0) return price;
  return rounding::halfEven(price * (1 - percent / 100), 2);
}

double cartridgeWorkPrice(std::int32_t modelId, std::int32_t workKind, std::int32_t clientId, double percent) {
  clsModel model;
  model.setInit(modelId);
  // Cartridge works take the client's discount whatever the goods groups say.
  return discounted(model.PriceForSpecSelect(workKind, clientId, 0), percent);
}

double goodsPrice(std::int32_t goodsId, double percent) {
  clsTovar goods;
  goods.setInit(goodsId);
  const double price = goods.PriceOut();
  if (percent <= 0) return price;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarsGroupe.Discount FROM Tovars INNER JOIN TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id "
                     "WHERE Tovars.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(goodsId)});
  const bool groupDiscounts = !rs.Eof() && !rs(0).Value().isNull() && rs(0).Value().toBool();
  return groupDiscounts ? discounted(price, percent) : price;
}

void rememberPrice(std::int32_t groupId, std::int32_t itemId, std::int32_t workKind, double price) {
  if (groupId == -2) return;
  bounds::requireMoney(price, QStringLiteral("Цена"));
  if (groupId == -1) {
    clsModel model;
    model.setInit(itemId);
    // As the item's below: a model deleted meanwhile keeps no price; else the newest
    // price given, whatever it was.
    if (model.Init() == 0) return;
    model.setPriceForSpec(workKind, 0, price, model.PriceForSpec(workKind, 0));
    return;
  }
  clsTovar goods;
  goods.setInit(itemId);
  // An item deleted meanwhile keeps no price.
  if (goods.Init() == 0) return;
  // The price typed on an account's line is the item's selling price from now on,
  // whatever it was before: the newest price given, not a value the line read back.
  goods.setPriceOut(price, goods.PriceOut());
}

double rowSum(double price, double qty) { return RoundVal(vb::Variant(price * qty), 5).toDouble(); }

double total(const std::vector<double>& sums) { return AccountRowsTotal(sums); }

double withoutVat(double sum, double pdv) { return SumWithoutVat(sum, pdv); }

QString numberText(double value) { return vb::Variant(value).toString(); }

std::optional<double> typedNumber(const QString& typed) {
  double value = 0;
  const QString t = DotToComma(typed.trimmed());
  if (t.isEmpty() || !vb::parseNumber(t, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace accounts::accountcard
