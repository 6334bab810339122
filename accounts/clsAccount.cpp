/*
 * Creates accounts and their documents, and bills works into them by merging a position into
 * lines, binding the work and recomputing the totals. The steps pass their data through the shared
 * AccPos: AddT sets its AccountT, AddTAct its ActT, AddPos its Account and AddPosAct its Act, and
 * later steps read these ids. Hence the order: an account, AddTAct, AddPos, AddPosAct, then
 * AddCartToPos or AddServToPos, and UpdateSums last. The lookups find accounts and documents by
 * id, line or number, and several of them turn an error into a box and 0.
 */
#include "accounts/clsAccount.h"

#include <tuple>

#include "Clock.h"
#include "Recordset.h"
#include "accounts/AccPos.h"
#include "accounts/AccountCard.h"
#include "accounts/Numbering.h"
#include "cartridges/clsCart.h"
#include "clients/OwnOrganisations.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Operation.h"
#include "foundation/Rounding.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/clsParty.h"

namespace {

// A current worker id that is not numeric is stored as 0 in the rows that AddT and AddDocument
// write.
std::int32_t currentWorker() {
  const vb::Variant id(CurrentWorkerId());
  return id.isNumeric() ? id.toLong() : 0;
}

// A lookup of the reading members: the error box titled with the member, then 0.
template <class Body>
std::int32_t lookup(const char* member, Body&& body) {
  // The body is handed over as a function so that its queries run inside orErrorBox; a query run
  // before this call would raise its error past the box.
  return orErrorBox(std::forward<Body>(body), [member] { return QStringLiteral("clsAccount:") + QLatin1String(member); },
                    std::int32_t{0});
}

}  // namespace

// The batch goes first because its deletion can be refused; ReturnQTY is then not reached and the
// written-off quantity stays as it was.
bool clsAccount::DeleteOnePosition(std::int32_t outputId, std::int32_t batchId, double qty) {
  clsParty party;
  if (!party.DeleteParty(batchId)) return false;
  return party.ReturnQTY(outputId, qty, false);
}

bool clsAccount::DeleteDoc() { return false; }

bool clsAccount::DeleteDocSh() { return false; }

void clsAccount::setInit(std::int32_t accountId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountT.Id FROM AccountT WHERE AccountT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
  if (!rs.Eof()) init_ = rs(0).Value().toLong();
}

std::int32_t clsAccount::OrganCode() { return CurrentOrganisation(); }

// A Null prefix or name is turned into an empty string, so callers get plain text for an
// organisation with unfilled fields.
QString clsAccount::OrganName(std::int32_t organisationId) {
  const std::int32_t id = organisationId == 0 ? OrganCode() : organisationId;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.* FROM AccountOrg WHERE AccountOrg.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof()) return QString();
  organPdv_ = numberOf(rs("PDV").Value());
  const vb::Variant pref = rs("Prefix").Value();
  organPref_ = pref.isNull() ? QString() : pref.toString();
  const vb::Variant name = rs("Name").Value();
  return name.isNull() ? QString() : name.toString();
}

// The caller's 0 is replaced so that its variable names the organisation whose series gave the
// number. AddT does not call this: its number comes from InsertNumbered, together with the row.
QString clsAccount::CreateNumber(std::int32_t& organisationId) {
  if (organisationId == 0) organisationId = OrganCode();
  return NextNumber(NumberSeries::Accounts, organisationId);
}

QString clsAccount::CreateNumberAct(std::int32_t& organisationId) {
  if (organisationId == 0) organisationId = OrganCode();
  return NextNumber(NumberSeries::AccountDocuments, organisationId);
}

// Takes the work kind linked in CodeWork, else the AccountWork row with that name, else a new row,
// and stores the id in CodeWork. Later calls for the type stop at the first query whatever name
// they bring: a type with CodeWork 7 gives 7 even when workName differs.
std::int32_t clsAccount::WorkDeCodeCartridge(std::int32_t specTypeId, const QString& workName) {
  dao::Recordset type = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarsSpecType.CodeWork FROM TovarsSpecType WHERE TovarsSpecType.Id = ?"), dao::dbOpenSnapshot, 0,
      {vb::Variant(specTypeId)});
  if (!type.Eof()) {
    const std::int32_t code = longOf(type(0).Value());
    if (code >= 1) return code;
  }
  // The work's name goes in as a value: an apostrophe in it is part of the name.
  dao::Recordset work = MainDb.OpenRecordset(QStringLiteral("SELECT AccountWork.Id FROM AccountWork WHERE AccountWork.Name = ?"),
                                             dao::dbOpenSnapshot, 0, {vb::Variant(workName)});
  std::int32_t id = 0;
  if (!work.Eof()) {
    id = work(0).Value().toLong();
  } else {
    // The condition Id = 0 opens the table for adding without loading its existing rows; AddT,
    // AddDocument and newLine do the same.
    dao::Recordset add = MainDb.OpenRecordset(QStringLiteral("SELECT AccountWork.* FROM AccountWork WHERE AccountWork.Id = 0"),
                                              dao::dbOpenDynaset, dao::dbSeeChanges);
    add.AddNew();
    // The id is read between AddNew and Update, while the new row is the current one; in DAO the
    // recordset does not stay on the added row after Update.
    id = add("Id").Value().toLong();
    add("Name") = vb::Variant(workName);
    add.Update();
  }
  MainDb.Execute(QStringLiteral("UPDATE TovarsSpecType SET TovarsSpecType.CodeWork = ? WHERE TovarsSpecType.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(id), vb::Variant(specTypeId)});
  return id;
}

std::int32_t clsAccount::AddT(std::int32_t clientId, const QString& remark, std::int32_t organisationId) {
  if (organisationId == 0) organisationId = OrganCode();
  // Called for its side effect, not for the name: it loads organPdv_, which is copied into the
  // account's PDV below, so it has to precede the insert.
  OrganName(organisationId);
  const std::int32_t id = InsertNumbered(NumberSeries::Accounts, organisationId, [&](const QString& number) {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountT.* FROM AccountT WHERE AccountT.Id = 0"),
                                             dao::dbOpenDynaset, dao::dbSeeChanges);
    rs.AddNew();
    const std::int32_t added = rs("Id").Value().toLong();
    rs("Number") = vb::Variant(number);
    rs("Date") = vb::Variant(vb::Today());
    rs("Id_worker") = vb::Variant(currentWorker());
    rs("Id_client") = vb::Variant(clientId);
    rs("Id_organ") = vb::Variant(organisationId);
    rs("Remark") = vb::Variant(remark);
    rs("PDV") = vb::Variant(organPdv_);
    rs.Update();
    return added;
  });
  // When no account was written the id is 0 and both places are cleared; AddTAct then stops at its
  // first check instead of adding a document to an earlier account.
  AccPos.AccountT = id;
  init_ = id;
  return id;
}

// A result of 0 does not mean that there is no document: on reuse only AccPos.ActT tells which one
// was taken. With documents 12 and 15 on the account, ActT becomes 12 and the result is 0.
std::int32_t clsAccount::AddTAct(std::int32_t /*organisationId*/) {
  if (AccPos.AccountT <= 0) return 0;
  // An account that has documents takes the work into the oldest of them, whatever its
  // kind: a waybill made first takes it as well as an act.
  dao::Recordset first = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountActT.Id FROM AccountActT WHERE AccountActT.Id_main = ? ORDER BY AccountActT.Id"),
      dao::dbOpenSnapshot, 0, {vb::Variant(AccPos.AccountT)});
  if (!first.Eof()) {
    AccPos.ActT = first(0).Value().toLong();
    return 0;
  }
  const std::int32_t id = AddDocument(AccPos.AccountT, 6);
  AccPos.ActT = id;
  return id;
}

std::int32_t AddDocument(std::int32_t accountId, std::int16_t typeDoc) {
  std::int32_t added = 0;
  InOneTransactionTold([&] {
    // A document is counted in the series of its account's organisation, as stored when
    // the write lock is held: numbered in another series it would repeat a number of its
    // own.
    const std::int32_t organisationId =
        longOf(firstValue(QStringLiteral("SELECT AccountT.Id_organ FROM AccountT WHERE AccountT.Id = ?"), {vb::Variant(accountId)}));
    added = InsertNumbered(NumberSeries::AccountDocuments, organisationId, [&](const QString& number) {
      dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountActT.* FROM AccountActT WHERE AccountActT.Id = 0"),
                                               dao::dbOpenDynaset, dao::dbSeeChanges);
      rs.AddNew();
      const std::int32_t id = rs("Id").Value().toLong();
      rs("Id_main") = vb::Variant(accountId);
      rs("TypeDoc") = vb::Variant(typeDoc);
      rs("Id_worker") = vb::Variant(currentWorker());
      rs("Date") = vb::Variant(vb::Today());
      rs("Number") = vb::Variant(number);
      rs.Update();
      return id;
    });
    // An id of 0 means that no row was written, and false reports that to the transaction in place
    // of success.
    return added != 0;
  });
  return added;
}

namespace {

// Both tables have the columns used below, so sameLine, addToLine and newLine serve either one
// with just the table name changed. Id_account is the one column written for AccountAct alone.
const QString kAccountLines = QStringLiteral("Account");
const QString kActLines = QStringLiteral("AccountAct");

// The line of the owner (account or document) that takes AccPos: same work kind, model
// and price. The group is not part of it.
std::int32_t sameLine(const QString& table, std::int32_t owner) {
  // The price is compared for equality, so the same model at 100 and at 120 gets two lines. When
  // several lines match, the one with the lowest id takes the quantity.
  dao::Recordset same = MainDb.OpenRecordset(
      QStringLiteral("SELECT %1.Id FROM %1 WHERE %1.Id_work = ? AND %1.Id_Tovar = ? AND %1.Price = ? AND %1.Id_main = ? "
                     "ORDER BY %1.Id")
          .arg(table),
      dao::dbOpenSnapshot, 0,
      {vb::Variant(AccPos.Id_work), vb::Variant(AccPos.Model), vb::Variant(AccPos.Price), vb::Variant(owner)});
  return same.Eof() ? 0 : same(0).Value().toLong();
}

// AccPos's quantity added to the line.
void addToLine(const QString& table, std::int32_t lineId) {
  dao::Recordset same = MainDb.OpenRecordset(QStringLiteral("SELECT %1.* FROM %1 WHERE %1.Id = ?").arg(table),
                                             dao::dbOpenDynaset, dao::dbSeeChanges, {vb::Variant(lineId)});
  if (same.Eof()) return;
  const double qty = numberOf(same("QTY").Value()) + AccPos.QTY;
  // The limit is tested on the new total quantity and before Edit, so a refused addition leaves
  // the stored line untouched.
  bounds::requireLineSum(qty, numberOf(same("Price").Value()), accounts::accountcard::positionNamed(textOf(same("Tovar").Value())));
  same.Edit();
  same("QTY") = vb::Variant(qty);
  // QTYout grows by its own field, QTY2, and takes no part in the line's sum.
  same("QTYout") = vb::Variant(numberOf(same("QTYout").Value()) + AccPos.QTY2);
  // The sum is made anew from the stored price and the whole quantity: a line of 2 at 150 that
  // takes 3 more gets QTY 5 and Sum 750.
  same("Sum") = vb::Variant(numberOf(same("Price").Value()) * qty);
  same.Update();
}

// A new line of the owner from AccPos.
std::int32_t newLine(const QString& table, std::int32_t owner, bool actLine) {
  bounds::requireLineSum(AccPos.QTY, AccPos.Price, accounts::accountcard::positionNamed(AccPos.ModelName));
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT %1.* FROM %1 WHERE %1.Id = 0").arg(table), dao::dbOpenDynaset,
                                           dao::dbSeeChanges);
  rs.AddNew();
  const std::int32_t id = rs("Id").Value().toLong();
  rs("Id_main") = vb::Variant(owner);
  rs("Id_work") = vb::Variant(AccPos.Id_work);
  // The group is stored but not compared by sameLine, so a line keeps the group of the position
  // that opened it when positions of other groups merge into it.
  rs("Id_groupe") = vb::Variant(AccPos.Groupe);
  rs("Groupe") = vb::Variant(AccPos.GroupeName);
  rs("Id_Tovar") = vb::Variant(AccPos.Model);
  rs("Tovar") = vb::Variant(AccPos.ModelName);
  rs("Unit") = vb::Variant(AccPos.Unit);
  rs("QTY") = vb::Variant(AccPos.QTY);
  rs("QTYout") = vb::Variant(AccPos.QTY2);
  rs("Price") = vb::Variant(AccPos.Price);
  rs("Sum") = vb::Variant(AccPos.QTY * AccPos.Price);
  // Ties the document line to the account line of the same position. AddPos sets AccPos.Account,
  // so it must run before AddPosAct; otherwise the line would point to whatever account line was
  // handled earlier.
  if (actLine) rs("Id_account") = vb::Variant(AccPos.Account);
  rs.Update();
  return id;
}

}  // namespace

std::int32_t clsAccount::AddPosNew() { return AccPos.Account = newLine(kAccountLines, AccPos.AccountT, false); }

// The id left in AccPos.Act is the one AddCartToPos and AddServToPos write into the work's
// Id_actT.
std::int32_t clsAccount::AddPosActNew() { return AccPos.Act = newLine(kActLines, AccPos.ActT, true); }

std::int32_t clsAccount::UpdatePos(std::int32_t accountLineId) {
  addToLine(kAccountLines, accountLineId);
  return AccPos.Account = accountLineId;
}

std::int32_t clsAccount::UpdateActPos(std::int32_t actLineId) {
  addToLine(kActLines, actLineId);
  return AccPos.Act = actLineId;
}

void clsAccount::AddPos() {
  // Id_work changes its meaning here, from a TovarsSpecType id to an AccountWork id. AddPosAct
  // relies on the replaced value and translates nothing itself. A second AddPos on the same AccPos
  // would take the work kind's id for a type's id, so Id_work has to be set anew for each
  // position.
  AccPos.Id_work = WorkDeCodeCartridge(AccPos.Id_work, AccPos.Name);
  if (const std::int32_t line = sameLine(kAccountLines, AccPos.AccountT))
    UpdatePos(line);
  else
    AddPosNew();
}

// The document is searched separately from the account, so a position may join an existing account
// line and still open a new document line.
void clsAccount::AddPosAct() {
  if (const std::int32_t line = sameLine(kActLines, AccPos.ActT))
    UpdateActPos(line);
  else
    AddPosActNew();
}

void clsAccount::AddCartToPos(std::int32_t workId) {
  // AccPos.Act must already hold the document line, which AddPosAct sets. The former Id_actT is
  // not looked at, so whether the work is free has to be settled before this call.
  MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.Id_actT = ? WHERE CartCardsTable.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(AccPos.Act), vb::Variant(workId)});
  clsCart card;
  // An issue date already present is kept. A missing one gets the current date with the time,
  // whereas AddServToPos stores the date alone.
  if (!vb::Variant(card.WorkLastDate(workId)).isDateLike())
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.LastDate = ? WHERE CartCardsTable.Id = ?"),
                   dao::dbFailOnError, {vb::Variant(vb::Now()), vb::Variant(workId)});
  // The journal row takes its id from card.Init(), so the card object has to be loaded from the
  // work first.
  card.InitByWork(workId);
  AppendJournalRow(card.Init(), 9,
           QStringLiteral("Автодобавление в акт код ") + QString::number(AccPos.ActT) + QStringLiteral(" счет код ") +
               QString::number(AccPos.AccountT));
}

void clsAccount::AddServToPos(std::int32_t repairId) {
  MainDb.Execute(QStringLiteral("UPDATE AppRepair SET AppRepair.Id_actT = ? WHERE AppRepair.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(AccPos.Act), vb::Variant(repairId)});
  // The date is filled in only when missing, but Out is set below in either case, so a repair
  // dated earlier also ends up marked as issued.
  if (!vb::Variant(clsCartApp().WorkLastDate(repairId)).isDateLike())
    MainDb.Execute(QStringLiteral("UPDATE AppRepair SET AppRepair.DateLast = ? WHERE AppRepair.Id = ?"), dao::dbFailOnError,
                   {vb::Variant(vb::Today()), vb::Variant(repairId)});
  // A billed repair has its issue date, and a repair with an issue date is issued: the
  // dashboards and journals count it by Out.
  MainDb.Execute(QStringLiteral("UPDATE AppRepair SET AppRepair.Out = ? WHERE AppRepair.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(true), vb::Variant(repairId)});
}

// Both limits are checked before either total is written. AccPos.Act and AccPos.Account name the
// lines just billed, so this runs after AddPos and AddPosAct.
void clsAccount::UpdateSums() {
  // The line that takes the act or the account past the greatest sum refuses the billing.
  for (const auto& [lines, owner, of, line] :
       {std::tuple{QStringLiteral("SELECT AccountAct.Tovar, AccountAct.Sum, AccountAct.Id FROM AccountAct WHERE AccountAct.Id_main = ? "
                                  "ORDER BY AccountAct.Id"),
                   AccPos.ActT, QStringLiteral("сумма документа"), AccPos.Act},
        std::tuple{QStringLiteral("SELECT Account.Tovar, Account.Sum, Account.Id FROM Account WHERE Account.Id_main = ? ORDER BY "
                                  "Account.Id"),
                   AccPos.AccountT, QStringLiteral("сумма счета"), AccPos.Account}})
    bounds::requireTotalOfLines(lines, {vb::Variant(owner)}, accounts::accountcard::positionWord(), of, {line});
  auto total = [](const QString& sql, std::int32_t owner) {
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(owner)});
    // Half-even rounding to 2 decimals: lines of 100 and 50.125 add up to 150.125, which is stored
    // as 150.12.
    return rounding::halfEven(rs.Eof() ? 0.0 : numberOf(rs(0).Value()), 2);
  };
  const double doc = total(QStringLiteral("SELECT Sum(AccountAct.Sum) AS S FROM AccountAct WHERE AccountAct.Id_main = ?"),
                           AccPos.ActT);
  // The document's sum is stored before the account's totals are read, because SumA adds up
  // AccountActT.Sum, this row included. With documents of 150.12 and 200, SumA becomes 350.12; in
  // the opposite order it would miss the position just billed.
  MainDb.Execute(QStringLiteral("UPDATE AccountActT SET AccountActT.Sum = ? WHERE AccountActT.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(doc), vb::Variant(AccPos.ActT)});
  const double lines =
      total(QStringLiteral("SELECT Sum(Account.Sum) AS S FROM Account WHERE Account.Id_main = ?"), AccPos.AccountT);
  const double docs =
      total(QStringLiteral("SELECT Sum(AccountActT.Sum) AS S FROM AccountActT WHERE AccountActT.Id_main = ?"), AccPos.AccountT);
  // Sum comes from the account's own lines and SumA from its documents, so the two differ while
  // part of the account has no document.
  MainDb.Execute(QStringLiteral("UPDATE AccountT SET AccountT.Sum = ?, AccountT.SumA = ? WHERE AccountT.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(lines), vb::Variant(docs), vb::Variant(AccPos.AccountT)});
}

std::int32_t clsAccount::ActId(std::int32_t accountId) {
  return lookup("ActId", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountActT.Id FROM AccountActT WHERE AccountActT.Id_main = ? ORDER BY AccountActT.Id"),
        dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
    if (!rs.Eof()) return longOf(rs(0).Value());
    // AddTAct searches again, by AccPos.AccountT and not by accountId. If that is another account
    // with a document, nothing is created and the result is 0.
    return AddTAct(0);
  });
}

std::int32_t clsAccount::ActIdByPosition(std::int32_t actLineId) {
  return lookup("ActIdByPosition", [&]() -> std::int32_t {
    // One query brings both owners: column 0 is the document and column 1 its account. A line
    // whose document row does not exist yields no row, so the result is 0 and the loaded account
    // stays as it was.
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountAct.Id_main, AccountActT.Id_main FROM AccountAct INNER JOIN AccountActT ON "
                       "AccountAct.Id_main = AccountActT.Id WHERE AccountAct.Id = ?"),
        dao::dbOpenSnapshot, 0, {vb::Variant(actLineId)});
    if (rs.Eof()) return 0;
    setInit(longOf(rs(1).Value()));
    return longOf(rs(0).Value());
  });
}

std::int32_t clsAccount::AccountIdFromActId(std::int32_t actId) {
  return lookup("AccountIdFromActId", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountActT.Id_main FROM AccountActT WHERE AccountActT.Id = ?"),
                                             dao::dbOpenSnapshot, 0, {vb::Variant(actId)});
    return rs.Eof() ? 0 : longOf(rs(0).Value());
  });
}

namespace {
// A number looked for as its series keeps it: "02" and " 2" are number 2, as the series
// reads every typed number; a text that is no series number is looked for as typed.
QString keptNumber(const QString& typed) {
  const std::optional<std::int64_t> value = SeriesNumberValue(typed);
  return value ? QString::number(*value) : typed;
}
}  // namespace

// Numbers are counted per organisation and year, so several accounts can share one. The latest
// date wins, and on the same day the larger id; the organisation plays no part in the choice.
std::int32_t clsAccount::AccountIdFromNumber(const QString& number) {
  return lookup("AccountIdFromNumber", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountT.Id FROM AccountT WHERE AccountT.Number = ? ORDER BY AccountT.Date DESC, AccountT.Id DESC"),
        dao::dbOpenSnapshot, 0, {vb::Variant(keptNumber(number))});
    return rs.Eof() ? 0 : longOf(rs(0).Value());
  });
}

// Documents of different types are numbered in one series and the type is not tested, so the id
// found may be that of an act, a waybill or a cash memo.
std::int32_t clsAccount::ActIdFromNumber(const QString& number) {
  return lookup("ActIdFromNumber", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountActT.Id FROM AccountActT WHERE AccountActT.Number = ? ORDER BY AccountActT.Date DESC, "
                       "AccountActT.Id DESC"),
        dao::dbOpenSnapshot, 0, {vb::Variant(keptNumber(number))});
    return rs.Eof() ? 0 : longOf(rs(0).Value());
  });
}

// One row is enough because only existence matters; payments are queried only when the account has
// no document.
bool AccountHasDocumentsOrPayments(std::int32_t accountId) {
  for (const char* sql : {"SELECT TOP 1 AccountActT.Id From AccountActT WHERE AccountActT.Id_main = ?",
                          "SELECT TOP 1 AccountPay.Id From AccountPay WHERE AccountPay.Id_main = ?"}) {
    dao::Recordset rs = MainDb.OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot, 0, {accountId});
    if (!rs.Eof()) return true;
  }
  return false;
}

// False can also mean that the test failed, after its box was shown. Code that must tell the two
// apart calls AccountHasDocumentsOrPayments directly.
bool clsAccount::TransactionsPresent() {
  return orErrorBox([&] { return AccountHasDocumentsOrPayments(init_); },
                    [] { return QStringLiteral("clsAccount:TransactionsPresent"); }, false);
}

QString clsAccount::WorkName(std::int32_t workId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountWork.Name FROM AccountWork WHERE AccountWork.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(workId)});
  return rs.Eof() || rs(0).Value().isNull() ? QString() : rs(0).Value().toString();
}

// Adds up the sums stored in the document rows, not their lines, so billed lines show here once
// UpdateSums has run. Without documents the Sum query still gives one row, holding Null, which
// counts as 0.
double clsAccount::TotalActsSum(std::int32_t accountId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Sum(AccountActT.Sum) AS S FROM AccountActT WHERE AccountActT.Id_main = ?"), dao::dbOpenSnapshot,
      0, {vb::Variant(accountId == 0 ? init_ : accountId)});
  return rs.Eof() ? 0 : numberOf(rs(0).Value());
}

// Id_organ is the only condition, so accounts of all years and clients are counted.
std::int32_t clsAccount::TotalDocsOrg(std::int32_t organisationId) {
  return CountOf(QStringLiteral("SELECT Count(AccountT.Id) AS [Count] FROM AccountT WHERE AccountT.Id_organ = ?"),
                    {organisationId});
}

