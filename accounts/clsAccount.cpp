#include "accounts/clsAccount.h"

#include "Clock.h"
#include "Recordset.h"
#include "accounts/AccPos.h"
#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"
#include "service_centre/clsCartApp.h"

namespace {

std::int32_t longOr0(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }
double doubleOr0(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toDouble(); }

std::int32_t currentWorker() {
  const vb::Variant id(CurrentWorkerId());
  return id.isNumeric() ? id.toLong() : 0;
}

// The highest plain number among the texts, plus one; numbers edited by hand into
// something else do not count.
QString nextNumber(dao::Recordset& rs) {
  double highest = 0;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant n = rs(0).Value();
    if (n.isNull() || !n.isNumeric()) continue;
    highest = std::max(highest, std::floor(n.toDouble()));
  }
  return QString::number(static_cast<qint64>(highest) + 1);
}

// A lookup of the reading members: the error box titled with the member, then 0.
template <class Body>
std::int32_t lookup(const char* member, Body&& body) {
  return orErrorBox(std::forward<Body>(body), [member] { return QStringLiteral("clsAccount:") + QLatin1String(member); },
                    std::int32_t{0});
}

}  // namespace

void clsAccount::setInit(std::int32_t accountId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountT.Id FROM AccountT WHERE AccountT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(accountId)});
  if (!rs.Eof()) init_ = rs(0).Value().toLong();
}

std::int32_t clsAccount::OrganCode() {
  const vb::Variant code(ReadPar(71, vb::Variant(0)));
  return code.isNumeric() ? code.toLong() : 0;
}

QString clsAccount::OrganName(std::int32_t organisationId) {
  const std::int32_t id = organisationId == 0 ? OrganCode() : organisationId;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountOrg.* FROM AccountOrg WHERE AccountOrg.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(id)});
  if (rs.Eof()) return QString();
  organPdv_ = doubleOr0(rs("PDV").Value());
  const vb::Variant pref = rs("Prefix").Value();
  organPref_ = pref.isNull() ? QString() : pref.toString();
  const vb::Variant name = rs("Name").Value();
  return name.isNull() ? QString() : name.toString();
}

QString clsAccount::CreateNumber(std::int32_t& organisationId) {
  if (organisationId == 0) organisationId = OrganCode();
  const int year = vb::Today().toQDate().year();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountT.Number FROM AccountT WHERE AccountT.Id_organ = ? AND AccountT.Date >= ? AND "
                     "AccountT.Date < ?"),
      dao::dbOpenSnapshot, 0,
      {vb::Variant(organisationId), vb::Variant(vb::Date::fromParts(year, 1, 1)),
       vb::Variant(vb::Date::fromParts(year + 1, 1, 1))});
  return nextNumber(rs);
}

QString clsAccount::CreateNumberAct(std::int32_t& organisationId) {
  if (organisationId == 0) organisationId = OrganCode();
  const int year = vb::Today().toQDate().year();
  // Acts, waybills and cash memos of an organisation share one series.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountActT.Number FROM AccountActT INNER JOIN AccountT ON AccountActT.Id_main = AccountT.Id "
                     "WHERE AccountT.Id_organ = ? AND AccountActT.Date >= ? AND AccountActT.Date < ?"),
      dao::dbOpenSnapshot, 0,
      {vb::Variant(organisationId), vb::Variant(vb::Date::fromParts(year, 1, 1)),
       vb::Variant(vb::Date::fromParts(year + 1, 1, 1))});
  return nextNumber(rs);
}

std::int32_t clsAccount::WorkDeCodeCartridge(std::int32_t specTypeId, const QString& workName) {
  dao::Recordset type = MainDb.OpenRecordset(
      QStringLiteral("SELECT TovarsSpecType.CodeWork FROM TovarsSpecType WHERE TovarsSpecType.Id = ?"), dao::dbOpenSnapshot, 0,
      {vb::Variant(specTypeId)});
  if (!type.Eof()) {
    const std::int32_t code = longOr0(type(0).Value());
    if (code >= 1) return code;
  }
  // The work's name goes in as a value: an apostrophe in it is part of the name.
  dao::Recordset work = MainDb.OpenRecordset(QStringLiteral("SELECT AccountWork.Id FROM AccountWork WHERE AccountWork.Name = ?"),
                                             dao::dbOpenSnapshot, 0, {vb::Variant(workName)});
  std::int32_t id = 0;
  if (!work.Eof()) {
    id = work(0).Value().toLong();
  } else {
    dao::Recordset add = MainDb.OpenRecordset(QStringLiteral("SELECT AccountWork.* FROM AccountWork WHERE AccountWork.Id = 0"),
                                              dao::dbOpenDynaset, dao::dbSeeChanges);
    add.AddNew();
    id = add("Id").Value().toLong();
    add("Name") = vb::Variant(workName);
    add.Update();
  }
  MainDb.Execute(QStringLiteral("UPDATE TovarsSpecType SET TovarsSpecType.CodeWork = ? WHERE TovarsSpecType.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(id), vb::Variant(specTypeId)});
  return id;
}

std::int32_t clsAccount::AddT(std::int32_t clientId, const QString& remark, std::int32_t organisationId) {
  const QString number = CreateNumber(organisationId);
  OrganName(organisationId);
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountT.* FROM AccountT WHERE AccountT.Id = 0"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  const std::int32_t id = rs("Id").Value().toLong();
  rs("Number") = vb::Variant(number);
  rs("Date") = vb::Variant(vb::Today());
  rs("Id_worker") = vb::Variant(currentWorker());
  rs("Id_client") = vb::Variant(clientId);
  rs("Id_organ") = vb::Variant(organisationId);
  rs("Remark") = vb::Variant(remark);
  rs("PDV") = vb::Variant(organPdv_);
  rs.Update();
  AccPos.AccountT = id;
  init_ = id;
  return id;
}

std::int32_t clsAccount::AddTAct(std::int32_t organisationId) {
  if (AccPos.AccountT <= 0) return 0;
  dao::Recordset first = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountActT.Id FROM AccountActT WHERE AccountActT.Id_main = ? ORDER BY AccountActT.Id"),
      dao::dbOpenSnapshot, 0, {vb::Variant(AccPos.AccountT)});
  if (!first.Eof()) {
    AccPos.ActT = first(0).Value().toLong();
    return 0;
  }
  const QString number = CreateNumberAct(organisationId);
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountActT.* FROM AccountActT WHERE AccountActT.Id = 0"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  const std::int32_t id = rs("Id").Value().toLong();
  rs("Id_main") = vb::Variant(AccPos.AccountT);
  rs("TypeDoc") = vb::Variant(std::int16_t{6});
  rs("Id_worker") = vb::Variant(currentWorker());
  rs("Date") = vb::Variant(vb::Today());
  rs("Number") = vb::Variant(number);
  rs.Update();
  AccPos.ActT = id;
  return id;
}

namespace {

// Merges AccPos into the lines of table (Account or AccountAct) of owner; the id of the
// line that took it.
std::int32_t mergeLine(const QString& table, std::int32_t owner, bool actLine) {
  dao::Recordset same = MainDb.OpenRecordset(
      QStringLiteral("SELECT %1.* FROM %1 WHERE %1.Id_work = ? AND %1.Id_Tovar = ? AND %1.Price = ? AND %1.Id_main = ?")
          .arg(table),
      dao::dbOpenDynaset, dao::dbSeeChanges,
      {vb::Variant(AccPos.Id_work), vb::Variant(AccPos.Model), vb::Variant(AccPos.Price), vb::Variant(owner)});
  if (!same.Eof()) {
    same.Edit();
    const double qty = doubleOr0(same("QTY").Value()) + AccPos.QTY;
    same("QTY") = vb::Variant(qty);
    same("QTYout") = vb::Variant(doubleOr0(same("QTYout").Value()) + AccPos.QTY2);
    same("Sum") = vb::Variant(doubleOr0(same("Price").Value()) * qty);
    const std::int32_t id = same("Id").Value().toLong();
    same.Update();
    return id;
  }
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT %1.* FROM %1 WHERE %1.Id = 0").arg(table), dao::dbOpenDynaset,
                                           dao::dbSeeChanges);
  rs.AddNew();
  const std::int32_t id = rs("Id").Value().toLong();
  rs("Id_main") = vb::Variant(owner);
  rs("Id_work") = vb::Variant(AccPos.Id_work);
  rs("Id_groupe") = vb::Variant(AccPos.Groupe);
  rs("Groupe") = vb::Variant(AccPos.GroupeName);
  rs("Id_Tovar") = vb::Variant(AccPos.Model);
  rs("Tovar") = vb::Variant(AccPos.ModelName);
  rs("Unit") = vb::Variant(AccPos.Unit);
  rs("QTY") = vb::Variant(AccPos.QTY);
  rs("QTYout") = vb::Variant(AccPos.QTY2);
  rs("Price") = vb::Variant(AccPos.Price);
  rs("Sum") = vb::Variant(AccPos.QTY * AccPos.Price);
  if (actLine) rs("Id_account") = vb::Variant(AccPos.Account);
  rs.Update();
  return id;
}

}  // namespace

void clsAccount::AddPos() {
  AccPos.Id_work = WorkDeCodeCartridge(AccPos.Id_work, AccPos.Name);
  AccPos.Account = mergeLine(QStringLiteral("Account"), AccPos.AccountT, false);
}

void clsAccount::AddPosAct() { AccPos.Act = mergeLine(QStringLiteral("AccountAct"), AccPos.ActT, true); }

void clsAccount::AddCartToPos(std::int32_t workId) {
  MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.Id_actT = ? WHERE CartCardsTable.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(AccPos.Act), vb::Variant(workId)});
  clsCart card;
  if (!vb::Variant(card.WorkLastDate(workId)).isDateLike())
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.LastDate = ? WHERE CartCardsTable.Id = ?"),
                   dao::dbFailOnError, {vb::Variant(vb::Now()), vb::Variant(workId)});
  card.InitByWork(workId);
  WriteJRN(card.Init(), 9,
           QStringLiteral("Автодобавление в акт код ") + QString::number(AccPos.ActT) + QStringLiteral(" счет код ") +
               QString::number(AccPos.AccountT));
}

void clsAccount::AddServToPos(std::int32_t repairId) {
  MainDb.Execute(QStringLiteral("UPDATE AppRepair SET AppRepair.Id_actT = ? WHERE AppRepair.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(AccPos.Act), vb::Variant(repairId)});
  if (!vb::Variant(clsCartApp().WorkLastDate(repairId)).isDateLike())
    MainDb.Execute(QStringLiteral("UPDATE AppRepair SET AppRepair.DateLast = ? WHERE AppRepair.Id = ?"), dao::dbFailOnError,
                   {vb::Variant(vb::Today()), vb::Variant(repairId)});
}

void clsAccount::UpdateSums() {
  auto total = [](const QString& sql, std::int32_t owner) {
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, {vb::Variant(owner)});
    return rounding::halfEven(rs.Eof() ? 0.0 : doubleOr0(rs(0).Value()), 2);
  };
  const double doc = total(QStringLiteral("SELECT Sum(AccountAct.Sum) AS S FROM AccountAct WHERE AccountAct.Id_main = ?"),
                           AccPos.ActT);
  MainDb.Execute(QStringLiteral("UPDATE AccountActT SET AccountActT.Sum = ? WHERE AccountActT.Id = ?"), dao::dbFailOnError,
                 {vb::Variant(doc), vb::Variant(AccPos.ActT)});
  const double lines =
      total(QStringLiteral("SELECT Sum(Account.Sum) AS S FROM Account WHERE Account.Id_main = ?"), AccPos.AccountT);
  const double docs =
      total(QStringLiteral("SELECT Sum(AccountActT.Sum) AS S FROM AccountActT WHERE AccountActT.Id_main = ?"), AccPos.AccountT);
  MainDb.Execute(QStringLiteral("UPDATE AccountT SET AccountT.Sum = ?, AccountT.SumA = ? WHERE AccountT.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(lines), vb::Variant(docs), vb::Variant(AccPos.AccountT)});
}

std::int32_t clsAccount::ActIdByPosition(std::int32_t actLineId) {
  return lookup("ActIdByPosition", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountAct.Id_main, AccountActT.Id_main FROM AccountAct INNER JOIN AccountActT ON "
                       "AccountAct.Id_main = AccountActT.Id WHERE AccountAct.Id = ?"),
        dao::dbOpenSnapshot, 0, {vb::Variant(actLineId)});
    if (rs.Eof()) return 0;
    setInit(longOr0(rs(1).Value()));
    return longOr0(rs(0).Value());
  });
}

std::int32_t clsAccount::AccountIdFromActId(std::int32_t actId) {
  return lookup("AccountIdFromActId", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountActT.Id_main FROM AccountActT WHERE AccountActT.Id = ?"),
                                             dao::dbOpenSnapshot, 0, {vb::Variant(actId)});
    return rs.Eof() ? 0 : longOr0(rs(0).Value());
  });
}

std::int32_t clsAccount::AccountIdFromNumber(const QString& number) {
  return lookup("AccountIdFromNumber", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountT.Id FROM AccountT WHERE AccountT.Number = ? ORDER BY AccountT.Date DESC, AccountT.Id DESC"),
        dao::dbOpenSnapshot, 0, {vb::Variant(number)});
    return rs.Eof() ? 0 : longOr0(rs(0).Value());
  });
}

std::int32_t clsAccount::ActIdFromNumber(const QString& number) {
  return lookup("ActIdFromNumber", [&]() -> std::int32_t {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountActT.Id FROM AccountActT WHERE AccountActT.Number = ? ORDER BY AccountActT.Date DESC, "
                       "AccountActT.Id DESC"),
        dao::dbOpenSnapshot, 0, {vb::Variant(number)});
    return rs.Eof() ? 0 : longOr0(rs(0).Value());
  });
}

bool AccountHasDocumentsOrPayments(std::int32_t accountId) {
  for (const char* sql : {"SELECT TOP 1 AccountActT.Id From AccountActT WHERE AccountActT.Id_main = ?",
                          "SELECT TOP 1 AccountPay.Id From AccountPay WHERE AccountPay.Id_main = ?"}) {
    dao::Recordset rs = MainDb.OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot, 0, {accountId});
    if (!rs.Eof()) return true;
  }
  return false;
}

bool clsAccount::TransactionsPresent() {
  return orErrorBox([&] { return AccountHasDocumentsOrPayments(init_); },
                    [] { return QStringLiteral("clsAccount:TransactionsPresent"); }, false);
}

std::int32_t clsAccount::TotalDocsOrg(std::int32_t organisationId) {
  return CountOf(QStringLiteral("SELECT Count(AccountT.Id) AS [Count] FROM AccountT WHERE AccountT.Id_organ = ?"),
                    {organisationId});
}

std::int32_t clsAccount::TotalDocsWork(std::int32_t workId) {
  return CountOf(QStringLiteral("SELECT Count(Account.Id) AS [Count] FROM Account WHERE Account.Id_work = ?"), {workId}) +
         CountOf(QStringLiteral("SELECT Count(AccountAct.Id) AS [Count] FROM AccountAct WHERE AccountAct.Id_work = ?"),
                    {workId});
}

std::int32_t clsAccount::TotalPayTypes(std::int32_t payTypeId) {
  return CountOf(QStringLiteral("SELECT Count(AccountPay.Id) AS [Count] FROM AccountPay WHERE AccountPay.Id_Type = ?"),
                    {payTypeId});
}

std::int32_t clsAccount::TotalGoals(std::int16_t goalId) {
  return CountOf(QStringLiteral("SELECT Count(AccountT.Id) AS [Count] FROM AccountT WHERE AccountT.Goal = ?"), {goalId});
}
