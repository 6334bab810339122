#include "accounts/AccountDocuments.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>

#include "Clock.h"
#include "Recordset.h"
#include "VbError.h"
#include "JetErrors.h"
#include "accounts/Numbering.h"
#include "accounts/WorkCounters.h"
#include "accounts/clsAccount.h"
#include "cartridges/clsModel.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/RowAsRead.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkValues.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/clsModelApp.h"
#include "warehouse/DeliveredQuantities.h"
#include "warehouse/IssueRefusals.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsTovar.h"
#include "foundation/DataAccess.h"

namespace accounts::accountdocs {

namespace {

double halfUp(double value, int digits) { return RoundVal(vb::Variant(value), static_cast<std::int16_t>(digits)).toDouble(); }

// The account's documents total, stored as its SumA.
double recountAccountTotal(std::int32_t accountId) { return accounts::accountcard::recountTotal(accountId, QStringLiteral("SumA")); }

// The line that takes the document past the greatest sum refuses the posting that wrote it.
void requireDocumentTotal(std::int32_t documentId, const std::vector<std::int32_t>& written = {}) {
  bounds::requireTotalOfLines(QStringLiteral("SELECT AccountAct.Tovar, AccountAct.[Sum], AccountAct.Id FROM AccountAct WHERE "
                                             "AccountAct.Id_main = ? ORDER BY AccountAct.Id"),
                              {vb::Variant(documentId)}, accounts::accountcard::positionWord(), QStringLiteral("сумма документа"),
                              written);
}

// The document's Sum from its lines, then the account's SumA; the account's SumA.
double recountDocument(std::int32_t documentId, const std::vector<std::int32_t>& written = {}) {
  requireDocumentTotal(documentId, written);
  const double sum =
      numberOf(firstValue(QStringLiteral("SELECT Sum(AccountAct.[Sum]) FROM AccountAct WHERE AccountAct.Id_main = ?"), {documentId}));
  MainDb.Execute(QStringLiteral("UPDATE AccountActT SET [Sum] = ? WHERE Id = ?"), dao::dbFailOnError,
                 {vb::Variant(sum), vb::Variant(documentId)});
  return recountAccountTotal(longOf(firstValue(QStringLiteral("SELECT Id_main FROM AccountActT WHERE Id = ?"), {documentId})));
}

void writeLine(dao::Recordset& rs, const accounts::accountcard::Position& p) {
  rs("Id_work") = vb::Variant(p.workId);
  rs("Id_groupe") = vb::Variant(p.groupId);
  rs("Groupe") = vb::Variant(p.group);
  rs("Id_Tovar") = vb::Variant(p.itemId);
  rs("Tovar") = vb::Variant(p.item);
  rs("Unit") = vb::Variant(p.unit);
  rs("Price") = vb::Variant(p.price);
  rs("Sum") = vb::Variant(p.sum);
}

// Whether anything was issued from stock or bound against the line (0: against any
// line of the document).
bool deliveredAgainst(std::int32_t lineId, std::int32_t documentId) {
  const QString lines = lineId != 0 ? QStringLiteral("= ?")
                                    : QStringLiteral("IN (SELECT AccountAct.Id FROM AccountAct WHERE AccountAct.Id_main = ?)");
  const std::int32_t key = lineId != 0 ? lineId : documentId;
  for (const QString& sql : {QStringLiteral("SELECT TOP 1 WHOutput.Id FROM WHOutput WHERE WHOutput.Id_act "),
                             QStringLiteral("SELECT TOP 1 CartCardsTable.Id FROM CartCardsTable WHERE CartCardsTable.Id_actT "),
                             QStringLiteral("SELECT TOP 1 AppRepair.Id FROM AppRepair WHERE AppRepair.Id_actT ")}) {
    dao::Recordset rs = MainDb.OpenRecordset(sql + lines, dao::dbOpenSnapshot, 0, {vb::Variant(key)});
    if (!rs.Eof()) return true;
  }
  return false;
}

// What the positions taken into a new document still have, read inside the posting that
// takes them: a position gives at most its quantity less what documents took already
// (another workstation may have made a document of it since the grid was read). The
// refusal names every position asked for more; a position that is gone, or is not the
// account's, raises 5.
Refusal refuseBeyondRemainders(std::int32_t accountId, const std::vector<Taken>& taken) {
  std::vector<std::pair<std::int32_t, std::int64_t>> asked;  // a position once, in order
  for (const Taken& t : taken) {
    auto it = std::find_if(asked.begin(), asked.end(), [&](const auto& a) { return a.first == t.p.id; });
    if (it == asked.end()) {
      asked.emplace_back(t.p.id, 0);
      it = std::prev(asked.end());
    }
    it->second += rounding::hundredThousandths(t.qty);
  }
  QStringList beyond;
  for (const auto& [position, units] : asked) {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT Account.Id_main, Account.Tovar, Account.QTY, Account.QTYout FROM Account WHERE Account.Id = ?"),
        dao::dbOpenSnapshot, 0, {vb::Variant(position)});
    if (rs.Eof() || longOf(rs(0).Value()) != accountId)
      throw vb::Error(vb::err::InvalidProcedureCall,
                      QStringLiteral("Позиция № %1 счета № %2 не найдена").arg(position).arg(accountId));
    const std::int64_t rest =
        rounding::hundredThousandths(numberOf(rs(2).Value())) - rounding::hundredThousandths(numberOf(rs(3).Value()));
    if (units <= rest) continue;
    beyond << QStringLiteral("«%1»: осталось %2, в документ %3")
                  .arg(textOf(rs(1).Value()),
                       vb::Variant(rounding::fromHundredThousandths(std::max<std::int64_t>(rest, 0))).toString(),
                       vb::Variant(rounding::fromHundredThousandths(units)).toString());
  }
  if (beyond.isEmpty()) return {};
  return Refusal{QStringLiteral("Документ не создан: позиции уже выписаны в другие документы.\r\n") +
                     beyond.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nОбновите счет и выберите позиции снова."),
                 vb::vbExclamation, vb::appTitle()};
}

}  // namespace

Refusal deliveredRefusal(bool wholeDocument) {
  return Refusal{wholeDocument ? QStringLiteral("По документу сделана выдача со склада!")
                               : QStringLiteral("По строке документа сделана выдача со склада!"),
                 vb::vbExclamation, QStringLiteral("Удалите расходные накладные!")};
}

QString documentsQuery() {
  return QStringLiteral(
      "SELECT AccountActT.Id, AccountActT.TypeDoc, DocsTypes.Description, AccountActT.[Date], AccountActT.[Number], "
      "AccountActT.[Sum], Workers.Name, AccountActT.[Yes], AccountActT.DateYes, AccountActT.Document, AccountActT.Remark "
      "FROM (AccountActT LEFT JOIN Workers ON AccountActT.Id_worker = Workers.Id) LEFT JOIN DocsTypes ON "
      "AccountActT.TypeDoc = DocsTypes.Id WHERE AccountActT.Id_main = ? ORDER BY AccountActT.Id");
}

QString linesQuery() {
  return QStringLiteral(
      "SELECT AccountAct.Id, AccountAct.Id_work, AccountWork.Name, AccountAct.Id_groupe, AccountAct.Groupe, "
      "AccountAct.Id_Tovar, AccountAct.Tovar, AccountAct.Unit, AccountAct.QTY, AccountAct.QTYout, '0' AS V, "
      "AccountAct.Price, AccountAct.[Sum], AccountAct.Id_account FROM AccountAct LEFT JOIN AccountWork ON "
      "AccountAct.Id_work = AccountWork.Id WHERE AccountAct.Id_main = ? ORDER BY AccountAct.Id");
}

QString issuesQuery() {
  return QStringLiteral(
      "SELECT WHOutput.Id AS ID, WHOutputT.Id AS ID_main, WHOutputT.[Date] AS D, WH.Name AS BC, Tovars.Id AS TID, "
      "Tovars.Name AS N, TovarsUnit.Name AS U, WHOutput.QTY AS Q, WHInput.Price AS Price, WHOutput.QTY*WHInput.Price "
      "AS [Sum], WHOutput.Id_act AS IDA, Tovars.Id_main AS Type FROM ((((WHOutput INNER JOIN WHOutputT ON "
      "WHOutput.Id_main = WHOutputT.Id) INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id) INNER JOIN Tovars ON "
      "WHInput.Id_Tovar = Tovars.Id) LEFT JOIN WH ON WHOutputT.WH = WH.Id) LEFT JOIN TovarsUnit ON Tovars.Id_unit = "
      "TovarsUnit.Id WHERE WHOutput.Type = 1 AND WHOutputT.Id_actT = ?"
      " UNION SELECT CartCardsTable.Id, CartCards.ID, CartCardsTable.LastDate, CartCards.BarCode, CartModels.Id, "
      "CartModels.Name, 'шт', 1, 0, 0, CartCardsTable.Id_actT, -1 FROM ((CartCardsTable INNER JOIN CartCards ON "
      "CartCardsTable.Id_main = CartCards.ID) INNER JOIN CartModels ON CartCards.Model = CartModels.Id) INNER JOIN "
      "AccountAct ON CartCardsTable.Id_actT = AccountAct.Id WHERE AccountAct.Id_main = ?"
      " UNION SELECT AppRepair.Id, AppRepair.Cart, AppRepair.DateLast, AppCards.Serial, AppModels.Id, AppTypes.Name + "
      "'  ' + CartManuf.Name + ' ' + AppModels.Name, 'шт', 1, 0, 0, AppRepair.Id_actT, -2 FROM ((((AppRepair INNER "
      "JOIN AppCards ON AppRepair.Cart = AppCards.Id) INNER JOIN AppModels ON AppCards.Model = AppModels.Id) INNER "
      "JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id) LEFT JOIN AppTypes ON AppModels.Type = AppTypes.Id) LEFT "
      "JOIN CartManuf ON AppModels.Manuf = CartManuf.Id WHERE AccountAct.Id_main = ?");
}

namespace {

// The stored documents of an account (0: the one document `documentId`) with what they
// are stored with, in the list's order.
std::vector<Document> storedDocuments(std::int32_t accountId, std::int32_t documentId) {
  std::vector<Document> docs;
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT AccountActT.Id, AccountActT.TypeDoc, AccountActT.[Date], AccountActT.[Number], AccountActT.[Yes], "
                     "AccountActT.DateYes, AccountActT.Document, AccountActT.Remark, AccountT.Id_organ FROM AccountActT "
                     "LEFT JOIN AccountT ON AccountActT.Id_main = AccountT.Id WHERE ") +
          (documentId != 0 ? QStringLiteral("AccountActT.Id = ?") : QStringLiteral("AccountActT.Id_main = ?")) +
          QStringLiteral(" ORDER BY AccountActT.Id"),
      dao::dbOpenSnapshot, 0, {vb::Variant(documentId != 0 ? documentId : accountId)});
  const auto dateIn = [&](int i) {
    const vb::Variant v = rs(i).Value();
    return v.isNull() ? std::nullopt : std::optional<vb::Date>(v.toDate());
  };
  for (; !rs.Eof(); rs.MoveNext()) {
    Document d;
    d.id = longOf(rs(0).Value());
    // A document's kind is one of the few ids of DocsTypes; a stored value past 16 bits
    // names no kind at all rather than another one.
    const std::int32_t kind = longOf(rs(1).Value());
    d.typeDoc = kind > 0 && kind <= std::numeric_limits<std::int16_t>::max() ? static_cast<std::int16_t>(kind) : 0;
    d.date = dateIn(2);
    d.number = textOf(rs(3).Value());
    d.yes = !rs(4).Value().isNull() && rs(4).Value().toBool();
    d.dateYes = dateIn(5);
    d.document = textOf(rs(6).Value());
    d.remark = textOf(rs(7).Value());
    d.loadedOrganId = longOf(rs(8).Value());
    d.loadedNumber = d.number;
    d.loadedDate = d.date;
    d.asRead = {{QStringLiteral("TypeDoc"), rs(1).Value()}, {QStringLiteral("Date"), rs(2).Value()},
                {QStringLiteral("Number"), rs(3).Value()},  {QStringLiteral("Yes"), rs(4).Value()},
                {QStringLiteral("DateYes"), rs(5).Value()}, {QStringLiteral("Document"), rs(6).Value()},
                {QStringLiteral("Remark"), rs(7).Value()}};
    docs.push_back(d);
  }
  return docs;
}

int yearOf(const std::optional<vb::Date>& d) { return d ? d->toQDate().year() : 0; }

// The fields of AccountActT the documents list writes, with the document's values.
FieldValues documentFields(const Document& d) {
  return {{QStringLiteral("TypeDoc"), vb::Variant(d.typeDoc)},    {QStringLiteral("Date"), dateOrNull(d.date)},
          {QStringLiteral("Number"), textOrNull(d.number)},       {QStringLiteral("Yes"), vb::Variant(d.yes)},
          {QStringLiteral("DateYes"), dateOrNull(d.dateYes)},     {QStringLiteral("Document"), textOrNull(d.document)},
          {QStringLiteral("Remark"), textOrNull(d.remark)}};
}

bool sameDay(const std::optional<vb::Date>& a, const std::optional<vb::Date>& b) {
  return a.has_value() == b.has_value() && (!a || a->dateOnly() == b->dateOnly());
}

// Whether the worker typed another number over the one the document was read with.
bool numberTyped(const Document& d) {
  return !SameNumber(NumberSeries::AccountDocuments, d.loadedOrganId, d.number, d.loadedNumber);
}

}  // namespace

std::vector<Document> loadDocuments(std::int32_t accountId) { return storedDocuments(accountId, 0); }

std::vector<accounts::accountcard::Renumbered> plannedRedates(const std::vector<Document>& docs) {
  std::vector<accounts::accountcard::Renumbered> planned;
  std::map<int, qint64> next;  // a year's next number, one a document
  for (const Document& d : docs) {
    if (!d.date || !d.loadedDate || yearOf(d.date) == yearOf(d.loadedDate) || numberTyped(d)) continue;
    const int year = yearOf(d.date);
    auto it = next.find(year);
    if (it == next.end())
      it = next.emplace(year, NextNumber(NumberSeries::AccountDocuments, d.loadedOrganId, year).toLongLong()).first;
    // The new year's next number is the document's own: nothing changes, nothing to ask.
    if (SameNumber(NumberSeries::AccountDocuments, d.loadedOrganId, QString::number(it->second), d.number)) {
      ++it->second;
      continue;
    }
    accounts::accountcard::Renumbered r;
    r.documentId = d.id;
    r.type = d.typeDoc;
    r.kind = textOf(firstValue(QStringLiteral("SELECT Description FROM DocsTypes WHERE Id = ?"), {vb::Variant(d.typeDoc)}));
    r.date = *d.date;
    r.oldDate = *d.loadedDate;
    r.oldNumber = d.number;
    r.newNumber = QString::number(it->second++);
    planned.push_back(r);
  }
  return planned;
}

std::optional<std::vector<Document>> saveDocuments(const std::vector<Document>& docs,
                                                   const std::optional<std::vector<accounts::accountcard::Renumbered>>& agreed) {
  if (docs.empty()) return std::vector<Document>{};
  std::vector<Document> written = docs;
  const bool posted = InOneTransactionTold([&] {
    // A document of an account is an act, a waybill or a cash memo, nothing else.
    for (const Document& d : docs)
      if (d.typeDoc != kAct && d.typeDoc != kWaybill && d.typeDoc != kCashMemo)
        throw vb::Error(vb::err::InvalidProcedureCall, QStringLiteral("Тип документа № %1 не найден").arg(d.typeDoc));
    // Renumbered, redated or moved with its account by another workstation since the list
    // was read: what the list holds would write the numbers of another series back.
    for (const Document& d : docs) {
      const std::vector<Document> stored = storedDocuments(0, d.id);
      if (!stored.empty() && (stored[0].loadedOrganId != d.loadedOrganId || stored[0].number != d.loadedNumber ||
                              stored[0].date != d.loadedDate))
        dao::err::raise(dao::err::WriteConflict);
    }
    for (Document& d : written) {
      // The list shows a day: a stored time of that day stays as it is.
      if (d.loadedDate && sameDay(d.date, d.loadedDate)) d.date = d.loadedDate;
      // A number typed over, read as its series reads every number.
      d.number = NumberToWrite(NumberSeries::AccountDocuments, d.loadedOrganId, yearOf(d.date), d.number,
                               d.loadedNumber, d.farNumberAgreed);
    }
    const std::vector<accounts::accountcard::Renumbered> redates = plannedRedates(written);
    if (agreed && *agreed != redates) dao::err::raise(dao::err::WriteConflict);
    for (const accounts::accountcard::Renumbered& r : redates)
      for (Document& d : written)
        if (d.id == r.documentId) d.number = r.newNumber;
    // Of each document what the worker changed, and only while it holds what was read.
    for (const Document& d : written) {
      // A caller that read nothing compares with the row as stored: it writes what differs.
      const FieldValues now = documentFields(d);
      // A document written keeps the rule of dated records: one of a closed month is not
      // changed (undated, renumbered) nor moved out of it, and none is moved into one or
      // into a month with no period.
      if (WriteChangedFields(QStringLiteral("AccountActT"), d.id,
                             d.asRead.empty() ? StoredAgain(QStringLiteral("AccountActT"), d.id, now) : d.asRead, now) &&
          !DatesInOpenPeriods(d.loadedDate, d.date))
        return false;
    }
    if (!redates.empty()) {
      const std::int32_t account =
          longOf(firstValue(QStringLiteral("SELECT Id_main FROM AccountActT WHERE Id = ?"), {vb::Variant(redates[0].documentId)}));
      accounts::accountcard::renumber(account, redates, QStringLiteral("Смена года"));
    }
    // A number given by hand, or kept into another year (a document dated for the first
    // time included), checked once every document of the list is written: two of them
    // given one number are refused as well.
    for (const Document& d : written)
      if (d.date && (d.number != d.loadedNumber || yearOf(d.date) != yearOf(d.loadedDate)))
        RequireNumberFree(NumberSeries::AccountDocuments, d.loadedOrganId, yearOf(d.date), d.number, d.id);
    return true;
  });
  if (!posted) return std::nullopt;
  for (Document& d : written) {
    d.loadedNumber = d.number;
    d.loadedDate = d.date;
    d.asRead = documentFields(d);
  }
  return written;
}

std::int32_t insertLine(std::int32_t documentId, const Line& line) {
  accounts::accountcard::requirePositionValues(line.p);
  std::int32_t id = 0;
  const bool posted = InOneTransactionTold([&] {
    bounds::requireRow(QStringLiteral("AccountActT"), documentId, QStringLiteral("Документ № %1 не найден"));
    accounts::accountcard::requirePositionRows(line.p);
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT AccountAct.* FROM AccountAct WHERE AccountAct.Id = 0"),
                                             dao::dbOpenDynaset, dao::dbSeeChanges);
    rs.AddNew();
    id = rs("Id").Value().toLong();
    rs("Id_main") = vb::Variant(documentId);
    writeLine(rs, line.p);
    rs("QTY") = vb::Variant(line.p.qty);
    rs("Id_account") = vb::Variant(std::int32_t{0});
    rs.Update();
    rs.Close();
    recountDocument(documentId, {id});
    return true;
  });
  return posted ? id : 0;
}

bool saveLines(const std::vector<Line>& lines) {
  if (lines.empty()) return true;
  for (const Line& l : lines) accounts::accountcard::requirePositionValues(l.p);
  return InOneTransactionTold([&] {
    std::set<std::int32_t> documents;
    const QString table = QStringLiteral("AccountAct");
    for (const Line& l : lines) {
      RequireRowStillThere(table, l.id, l.asRead);
      const FieldValues stored = StoredFields(table, l.id,
                                              {QStringLiteral("Id_groupe"), QStringLiteral("Id_Tovar"), QStringLiteral("QTY"),
                                               QStringLiteral("Id_account"), QStringLiteral("Id_main")});
      if (stored.empty()) continue;
      // What the line names already stays, also a group or item deleted since.
      if (longOf(stored[0].second) != l.p.groupId || longOf(stored[1].second) != l.p.itemId)
        accounts::accountcard::requirePositionRows(l.p);
      // Only what the worker changed, and only while the row holds what the page read.
      const FieldValues now = accounts::accountcard::positionFields(l.p);
      WriteChangedFields(table, l.id, l.asRead.empty() ? StoredAgain(table, l.id, now) : l.asRead, now);
      const std::int32_t position = longOf(stored[3].second);
      documents.insert(longOf(stored[4].second));
      if (numberOf(stored[2].second) != l.p.qty && position > 0) UpdateAcccountVid(position);
    }
    // The documents' sums, and their accounts' totals, as the lines now stored give them.
    std::vector<std::int32_t> written;
    for (const Line& l : lines) written.push_back(l.id);
    for (std::int32_t document : documents) recountDocument(document, written);
    return true;
  });
}

std::optional<std::vector<Document>> saveDocumentsAndLines(
    const std::vector<Document>& docs, const std::vector<Line>& lines,
    const std::optional<std::vector<accounts::accountcard::Renumbered>>& agreed) {
  std::optional<std::vector<Document>> written;
  // Each saving runs as a part of this one posting: what either refuses takes back both.
  const bool posted = InOneTransactionTold([&] {
    written = saveDocuments(docs, agreed);
    return written.has_value() && saveLines(lines);
  });
  if (!posted) return std::nullopt;
  return written;
}

double UpdateAcccountVid(std::int32_t positionId) {
  const double taken = halfUp(
      numberOf(firstValue(QStringLiteral("SELECT Sum(AccountAct.QTY) FROM AccountAct WHERE AccountAct.Id_account = ?"), {positionId})), 5);
  MainDb.Execute(QStringLiteral("UPDATE Account SET QTYout = ? WHERE Id = ?"), dao::dbFailOnError,
                 {vb::Variant(taken), vb::Variant(positionId)});
  return taken;
}

double storeDocumentSum(std::int32_t accountId, std::int32_t documentId) {
  double total = 0;
  InOneTransactionTold([&] {
    if (documentId != 0) recountDocument(documentId);
    total = recountAccountTotal(accountId);
    return true;
  });
  return total;
}

Created createDocument(std::int32_t accountId, const std::vector<Taken>& taken) {
  Created created;
  for (const Taken& t : taken) {
    accounts::accountcard::requirePositionValues(t.p);
    bounds::requireQuantity(t.qty, QStringLiteral("Количество"));
    bounds::requireLineSum(t.qty, t.p.price, accounts::accountcard::positionNamed(t.p.item));
  }
  created = InOneTransaction([&] {
    bounds::requireRow(QStringLiteral("AccountT"), accountId, QStringLiteral("Счет № %1 не найден"));
    // Checked before the header takes its number: a refused document spends none.
    if (const Refusal r = refuseBeyondRemainders(accountId, taken); r.refused()) return refuse(r);
    for (const Taken& t : taken) accounts::accountcard::requirePositionRows(t.p);
    const std::int32_t doc = AddDocument(accountId, kAct);
    // Refused for today's period (told): no lines go anywhere.
    if (doc == 0) return false;
    double total = 0;
    for (const Taken& t : taken) {
      const double sum = halfUp(t.p.price * t.qty, 2);
      MainDb.Execute(QStringLiteral("INSERT INTO AccountAct (Id_main, Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, "
                                    "QTY, QTYout, Price, [Sum], Id_account) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                     dao::dbFailOnError,
                     {vb::Variant(doc), vb::Variant(t.p.workId), vb::Variant(t.p.groupId), vb::Variant(t.p.group.trimmed()),
                      vb::Variant(t.p.itemId), vb::Variant(t.p.item), vb::Variant(t.p.unit), vb::Variant(t.qty),
                      vb::Variant(t.p.price), vb::Variant(sum), vb::Variant(t.p.id)});
      total += sum;
    }
    for (const Taken& t : taken) UpdateAcccountVid(t.p.id);
    requireDocumentTotal(doc);
    MainDb.Execute(QStringLiteral("UPDATE AccountActT SET [Sum] = ? WHERE Id = ?"), dao::dbFailOnError,
                   {vb::Variant(halfUp(total, 2)), vb::Variant(doc)});
    recountAccountTotal(accountId);
    created.value = doc;
    return true;
  });
  if (!created.done) created.value = 0;
  return created;
}

Outcome deleteDocument(std::int32_t documentId) {
  return InOneTransaction([&] {
    if (deliveredAgainst(0, documentId)) return refuse(deliveredRefusal(true));
    const std::int32_t account =
        longOf(firstValue(QStringLiteral("SELECT Id_main FROM AccountActT WHERE Id = ?"), {documentId}));
    std::vector<std::int32_t> positions;
    {
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT AccountAct.Id_account FROM AccountAct WHERE AccountAct.Id_main = ?"), dao::dbOpenSnapshot, 0,
          {vb::Variant(documentId)});
      for (; !rs.Eof(); rs.MoveNext())
        if (const std::int32_t p = longOf(rs(0).Value()); p > 0) positions.push_back(p);
    }
    MainDb.Execute(QStringLiteral("DELETE * FROM AccountAct WHERE Id_main = ?"), dao::dbFailOnError, {vb::Variant(documentId)});
    for (std::int32_t p : positions) UpdateAcccountVid(p);
    MainDb.Execute(QStringLiteral("DELETE * FROM AccountActT WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(documentId)});
    if (account != 0) recountAccountTotal(account);
    return true;
  });
}

Outcome deleteLine(std::int32_t lineId) {
  return InOneTransaction([&] {
    if (deliveredAgainst(lineId, 0)) return refuse(deliveredRefusal(false));
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AccountAct.Id_main, AccountAct.Id_account FROM AccountAct WHERE AccountAct.Id = ?"),
        dao::dbOpenSnapshot, 0, {vb::Variant(lineId)});
    if (rs.Eof()) return true;
    const std::int32_t doc = longOf(rs(0).Value());
    const std::int32_t position = longOf(rs(1).Value());
    rs.Close();
    MainDb.Execute(QStringLiteral("DELETE * FROM AccountAct WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(lineId)});
    if (position > 0) UpdateAcccountVid(position);
    recountDocument(doc);
    return true;
  });
}

double available(std::int32_t groupId, std::int32_t itemId, std::int32_t clientId, std::int32_t warehouse) {
  if (groupId == -1 || groupId == -2) {
    clsModel cartridge;
    clsModelApp apparatus;
    ModelRecord& model = groupId == -1 ? static_cast<ModelRecord&>(cartridge) : apparatus;
    model.setInit(itemId);
    return model.Init() == itemId ? model.CountWH(clientId) : 0;
  }
  return clsTovar().CountWH(itemId, warehouse);
}

namespace {

Refusal issueInformation(const QString& text) { return Refusal{text, vb::vbInformation, vb::appTitle()}; }

bool isWorks(const IssueLine& l) { return l.groupId == -1 || l.groupId == -2; }

// What stops an issue before anything is asked of the stock: no line chosen, or a line of
// works asking for part of a work.
Refusal refusalBeforeIssue(const std::vector<IssueLine>& toIssue) {
  if (toIssue.empty()) return issueInformation(QStringLiteral("Выберите позиции для выдачи со склада!"));
  // The model classes take a number of works as a 16-bit whole number: a line asking for
  // part of a work, or for more works than that, cannot be given as asked.
  for (const IssueLine& l : toIssue)
    if (isWorks(l) && (l.qty != std::floor(l.qty) || l.qty > 32767))
      return issueInformation(QStringLiteral("Количество работ должно быть целым числом (строка \"") + l.name +
                              QStringLiteral("\": ") + vb::Variant(l.qty).toString() + QStringLiteral(")!"));
  return {};
}

// What the issue names is there: the document, the client its works are taken from, the
// warehouse and the worker; and every line is the document's. Read inside the posting.
void requireIssueRows(const IssueRequest& request, const std::vector<IssueLine>& lines) {
  bounds::requireRow(QStringLiteral("AccountActT"), request.documentId, QStringLiteral("Документ № %1 не найден"));
  bounds::requireRowOrNone(QStringLiteral("Clients"), request.clientId, QStringLiteral("Клиент № %1 не найден"));
  bounds::requireRowOrNone(QStringLiteral("WH"), request.warehouse, QStringLiteral("Склад № %1 не найден"));
  bounds::requireWorker(request.workerId);
  for (const IssueLine& l : lines)
    if (CountOf(QStringLiteral("SELECT Count(*) FROM AccountAct WHERE AccountAct.Id = ? AND AccountAct.Id_main = ?"),
                {l.lineId, request.documentId}) == 0)
      throw vb::Error(vb::err::InvalidProcedureCall,
                      QStringLiteral("Строка № %1 документа № %2 не найдена").arg(l.lineId).arg(request.documentId));
}

// A new stock issue for the document; its id. Dated today, in an open period as every
// new dated record: else the period's message is told and 0 comes back, nothing written.
std::int32_t insertIssue(const IssueRequest& request) {
  if (!DatesInOpenPeriods(std::nullopt, vb::Today())) return 0;
  MainDb.Execute(QStringLiteral("INSERT INTO WHOutputT ([Date], Id_Worker, Remark, WH, [Sum], Id_actT) VALUES (?, ?, ?, ?, "
                                "0, ?)"),
                 dao::dbFailOnError,
                 {vb::Variant(vb::Today()), vb::Variant(request.workerId), vb::Variant(request.remark.left(255)),
                  vb::Variant(request.warehouse), vb::Variant(request.documentId)});
  return static_cast<std::int32_t>(MainDb.LastIdentity());
}

// The client's cartridge works or repairs bound to a line of works, oldest first; the
// model class tells the worker when the client has too few.
void issueWorks(const IssueRequest& request, const IssueLine& l) {
  clsModel cartridge;
  clsModelApp apparatus;
  ModelRecord& model = l.groupId == -1 ? static_cast<ModelRecord&>(cartridge) : apparatus;
  model.setInit(l.itemId);
  auto quantity = static_cast<std::int16_t>(l.qty);
  model.СписатьFIFOWH(quantity, request.clientId, l.lineId, true);
  UpdateActVid(l.lineId);
  if (request.belarus) repriceLineBelarus(l.lineId);
}

// A goods line written off FIFO into the issue; false when the warehouse holds less than
// the line asks (nothing of it is written then).
bool issueGoods(std::int32_t issueId, const IssueLine& l, std::int32_t wh) {
  // Each line's request starts empty: nothing of an earlier stock operation rides along.
  WriteOffRequest goods;
  goods.Id_main = issueId;
  goods.Id_Tovar = l.itemId;
  goods.QTY = l.qty;
  goods.Type = 1;
  goods.Id_act = l.lineId;
  const bool written = warehouse::ledger::writeOffFifo(goods, warehouse::ledger::Scope::Warehouse, wh).done;
  UpdateActVid(l.lineId);
  return written;
}

// An issue that holds no goods is not kept: the works bound need none. The issue's id,
// or 0 when it went; a kept issue's Sum is its rows at their batch prices.
std::int32_t keepIssueWithGoods(std::int32_t issueId) {
  if (CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Type = 1 AND WHOutput.Id_main = ?"), {issueId}) == 0) {
    MainDb.Execute(QStringLiteral("DELETE * FROM WHOutputT WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(issueId)});
    return 0;
  }
  warehouse::ledger::storeOwnerTotal(1, issueId);
  return issueId;
}

}  // namespace

Issued issueFromStock(const IssueRequest& request, const std::vector<IssueLine>& lines) {
  for (const IssueLine& l : lines) bounds::requireQuantity(l.qty, QStringLiteral("Количество"), bounds::Sign::Any);
  std::vector<IssueLine> toIssue;
  for (const IssueLine& l : lines)
    if (l.qty > 0 && l.lineId > 0) toIssue.push_back(l);
  if (const Refusal r = refusalBeforeIssue(toIssue); r.refused()) return {Outcome::refused(r)};

  IssuedGoods goods;
  Issued issued{InOneTransaction([&] {
    requireIssueRows(request, toIssue);
    double there = 0;
    for (const IssueLine& l : toIssue) there += available(l.groupId, l.itemId, request.clientId, request.warehouse);
    if (there == 0) return refuse(issueInformation(warehouse::ledger::noneOfChosenInStock(request.warehouse)));
    const std::int32_t issueId = insertIssue(request);
    if (issueId == 0) return false;
    for (const IssueLine& l : toIssue) {
      if (isWorks(l)) issueWorks(request, l);
      else if (!issueGoods(issueId, l, request.warehouse)) goods.shortGoods << l.name;
    }
    goods.issueId = keepIssueWithGoods(issueId);
    if (!goods.shortGoods.isEmpty())
      tell(issueInformation(QStringLiteral("Не выдано, на складе не хватает: ") + goods.shortGoods.join(u", ")));
    return true;
  })};
  if (issued.done) issued.value = goods;
  return issued;
}

Outcome deleteIssueRow(std::int32_t rowId, std::int32_t kind, double qty, std::int32_t issueId, bool belarus) {
  bounds::requireQuantity(qty, QStringLiteral("Количество"), bounds::Sign::NotNegative);
  return InOneTransaction([&] {
    std::int32_t line = 0;
    if (kind == -1 || kind == -2) {
      const QString table = kind == -1 ? QStringLiteral("CartCardsTable") : QStringLiteral("AppRepair");
      line = longOf(firstValue(QStringLiteral("SELECT Id_actT FROM ") + table + QStringLiteral(" WHERE Id = ?"), {rowId}));
      // A work given back is again not issued; a repair keeps the day it left the centre.
      if (kind == -1)
        MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET Id_actT = 0, LastDate = Null WHERE Id = ?"),
                       dao::dbFailOnError, {vb::Variant(rowId)});
      else
        MainDb.Execute(QStringLiteral("UPDATE AppRepair SET Id_actT = 0 WHERE Id = ?"), dao::dbFailOnError,
                       {vb::Variant(rowId)});
      if (line != 0) UpdateActVid(line);
    } else {
      line = longOf(firstValue(QStringLiteral("SELECT Id_act FROM WHOutput WHERE Id = ?"), {rowId}));
      const Outcome back = warehouse::ledger::returnQuantity(rowId, qty, false);
      if (!back.done) return refuse(back.refusal());
      if (CountOf(QStringLiteral("SELECT Count(*) FROM WHOutput WHERE WHOutput.Type = 1 AND WHOutput.Id_main = ?"), {issueId}) == 0)
        warehouse::ledger::deleteEmptyIssue(issueId);
      else
        warehouse::ledger::storeOwnerTotal(1, issueId);
    }
    if (belarus && line != 0) repriceLineBelarus(line);
    clsCartApp().DeleteEmptyLinksToActs();
    return true;
  });
}

void afterManualBinding(std::int32_t lineId, bool belarus) {
  InOneTransactionTold([&] {
    UpdateActVid(lineId);
    if (belarus) repriceLineBelarus(lineId);
    return true;
  });
}

std::optional<double> belarusLinePrice(std::int32_t lineId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartCardsTable.Id From CartCardsTable WHERE "
                                                          "CartCardsTable.Id_actT = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(lineId)});
  double sum = 0;
  int count = 0;
  for (; !rs.Eof(); rs.MoveNext(), ++count) sum += RoundBelarus(numberOf(CardTableSum(longOf(rs(0).Value()))));
  if (count == 0) return std::nullopt;
  return RoundBelarus(sum / count);
}

void repriceLineBelarus(std::int32_t lineId) {
  const auto price = belarusLinePrice(lineId);
  if (!price) return;
  MainDb.Execute(QStringLiteral("UPDATE AccountAct SET Price = ?, [Sum] = ? * QTY WHERE Id = ?"), dao::dbFailOnError,
                 {vb::Variant(*price), vb::Variant(*price), vb::Variant(lineId)});
  recountDocument(longOf(firstValue(QStringLiteral("SELECT Id_main FROM AccountAct WHERE Id = ?"), {lineId})));
}

}  // namespace accounts::accountdocs
