/*
 * Builds the queries of a cartridge transfer bill and writes its header row in CartBillT and its
 * lines in CartBill, tied together by Id_main. The query functions only pair SQL with its bound
 * values for the caller to run; the others go to MainDb at once. SaveHeader and SaveLines write
 * the changed fields first and ask about the bill's month only if something was written, relying
 * on a false result to take the writes back. SaveBill nests both in one transaction. AddLine and
 * the deletions open no transaction and ask about no period here.
 */
#include "cartridges/CartBill.h"

#include "Recordset.h"
#include "foundation/Operation.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/TestPeriod.h"

namespace cartridges::cartbill {

// Workers is joined twice, as the giver and as the receiver. Both name columns are called Name, so
// they are told apart by position.
Query Header(std::int32_t bill) {
  return {QStringLiteral("SELECT CartBillT.Id, CartBillT.DateBill, CartBillT.WorkerFrom, Workers.Name, CartBillT.WorkerTo,"
                         " Workers_1.Name, CartBillT.Remark"
                         " FROM (CartBillT LEFT JOIN Workers ON CartBillT.WorkerFrom = Workers.Id) LEFT JOIN Workers AS "
                         "Workers_1 ON CartBillT.WorkerTo = Workers_1.Id "
                         " WHERE (((CartBillT.Id)=?))"),
          {bill}};
}

// The inner joins drop a line whose card or model is gone, though LineCount still counts it. A
// card without an owner stays, with a Null client name. No order is asked for.
Query Lines(std::int32_t bill) {
  return {QStringLiteral(
              "SELECT CartBill.ID, CartCards.Id, CartCards.BarCode, CartManuf.Name, CartType.Name, CartModels.Name,"
              " Clients.Name, CartBill.Remark "
              " FROM ((((CartBill INNER JOIN CartCards ON CartBill.Card = CartCards.Id) LEFT JOIN Clients ON "
              "CartCards.Client = Clients.Id) INNER JOIN CartModels ON CartCards.Model = CartModels.Id) INNER JOIN "
              "CartManuf ON CartModels.Manuf = CartManuf.Id) INNER JOIN CartType ON CartModels.Type = CartType.Id "
              " WHERE (((CartBill.Id_main)=?))"),
          {bill}};
}

// The barcode comes last here but third in Lines, so the two results cannot be read by the same
// positions.
Query CardLine(std::int32_t card) {
  return {QStringLiteral(
              "SELECT CartManuf.Name, CartType.Name, CartModels.Name, Clients.Name, CartCards.BarCode"
              " FROM (((CartCards INNER JOIN CartModels ON CartCards.Model = CartModels.Id) INNER JOIN CartType ON "
              "CartModels.Type = CartType.Id) LEFT JOIN Clients ON CartCards.Client = Clients.Id) INNER JOIN CartManuf ON "
              "CartModels.Manuf = CartManuf.Id "
              " Where (((CartCards.ID) = ?))"),
          {card}};
}

// A worker whose StatusId is Null is left out too, because a comparison with Null is not true.
QString ReceiversList() {
  return QStringLiteral("SELECT Workers.Id, Workers.Name From Workers  WHERE (((Workers.StatusId)<>3))  ORDER BY Workers.Name");
}

std::int32_t AddBill(const BillHeader& h) {
  std::int32_t id = 0;
  InOneTransactionTold([&] {
    // A new bill has no stored date, so only the given one is asked about, before anything is
    // written.
    if (!DatesInOpenPeriods(std::nullopt, h.date)) return false;
    MainDb.Execute(QStringLiteral("INSERT INTO CartBillT (DateBill, WorkerFrom, WorkerTo, Remark) VALUES (?, ?, ?, ?)"),
                   dao::dbFailOnError, {h.date, h.workerFrom, h.workerTo, h.remark});
    // Must follow the insert directly: another insert in between would change the identity.
    id = static_cast<std::int32_t>(MainDb.LastIdentity());
    return true;
  });
  return id;
}

std::int32_t AddLine(std::int32_t bill, std::int32_t card, const QString& remark) {
  MainDb.Execute(QStringLiteral("INSERT INTO CartBill (Id_main, Card, Remark) VALUES (?, ?, ?)"), dao::dbFailOnError,
                 {bill, card, remark});
  return static_cast<std::int32_t>(MainDb.LastIdentity());
}

namespace {
// The names must match those in BillAsStored, since SaveHeader has the two sets compared field by
// field.
FieldValues headerFields(const BillHeader& h) {
  return {{QStringLiteral("DateBill"), vb::Variant(h.date)},
          {QStringLiteral("WorkerFrom"), vb::Variant(h.workerFrom)},
          {QStringLiteral("WorkerTo"), vb::Variant(h.workerTo)},
          {QStringLiteral("Remark"), vb::Variant(h.remark)}};
}
// The bill's date as stored; none for one undated or not there.
std::optional<vb::Date> billDate(std::int32_t bill) {
  const vb::Variant date = firstValue(QStringLiteral("SELECT CartBillT.DateBill FROM CartBillT WHERE CartBillT.ID = ?"), {bill});
  if (!date.isDate()) return std::nullopt;
  return date.toDate();
}
}  // namespace

FieldValues BillAsStored(std::int32_t bill) {
  return StoredFields(QStringLiteral("CartBillT"), bill,
                      {QStringLiteral("DateBill"), QStringLiteral("WorkerFrom"), QStringLiteral("WorkerTo"),
                       QStringLiteral("Remark")});
}

// The numbers are zero-based columns of Lines: 1 is CartCards.Id, 7 is CartBill.Remark. Reordering
// that SELECT means changing them.
std::vector<FieldRead> lineFieldsAsRead() { return {{QStringLiteral("Card"), 1}, {QStringLiteral("Remark"), 7}}; }

bool SaveHeader(std::int32_t bill, const BillHeader& h) {
  return InOneTransactionTold([&] {
    // Read before the write, which may replace the date. A bill moved from March to April thus has
    // both months asked about.
    const std::optional<vb::Date> had = billDate(bill);
    // A bill of a closed month is not changed nor moved out of it, and none moved in.
    return !WriteChangedFields(QStringLiteral("CartBillT"), bill, h.asRead, headerFields(h)) ||
           DatesInOpenPeriods(had, h.date);
  });
}

bool SaveLines(std::int32_t bill, const std::vector<BillLine>& lines) {
  return InOneTransactionTold([&] {
    bool wrote = false;
    for (const BillLine& l : lines) {
      RequireRowStillThere(QStringLiteral("CartBill"), l.id, l.asRead);
      // Only a line of this bill.
      if (CountOf(QStringLiteral("SELECT Count(*) FROM CartBill WHERE ID = ? AND Id_main = ?"), {l.id, bill}) == 0) continue;
      // The call stands left of the || so that it runs for every line; the other way round, the
      // first line written would stop the rest from being saved.
      wrote = WriteChangedFields(QStringLiteral("CartBill"), l.id, l.asRead,
                                 {{QStringLiteral("Card"), vb::Variant(l.card)}, {QStringLiteral("Remark"), vb::Variant(l.remark)}}) ||
              wrote;
    }
    // The lines of a bill of a closed month stay as they are.
    return !wrote || DatesInOpenPeriods(billDate(bill), std::nullopt);
  });
}

// The header goes first, so SaveLines finds the new date already stored when it asks about the
// period.
bool SaveBill(std::int32_t bill, const std::optional<BillHeader>& header, const std::vector<BillLine>& lines) {
  // Each saving runs as a part of this one posting: what either refuses takes back both.
  return InOneTransactionTold([&] { return (!header || SaveHeader(bill, *header)) && SaveLines(bill, lines); });
}

void DeleteLine(std::int32_t line) {
  MainDb.Execute(QStringLiteral("DELETE * FROM CartBill WHERE (ID = ?)"), dao::dbFailOnError, {line});
}

std::int32_t LineCount(std::int32_t bill) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Count(*) FROM CartBill WHERE CartBill.Id_main = ?"),
                                           dao::dbOpenSnapshot, 0, {bill});
  return rs.Eof() ? 0 : rs(0).Value().toLong();
}

// Zero is what AddBill returns for a refused bill, so there is nothing to delete.
bool DeleteIfEmpty(std::int32_t bill) {
  if (bill == 0) return false;
  // One statement: a line another workstation writes meanwhile keeps its bill.
  MainDb.Execute(QStringLiteral("DELETE * FROM CartBillT WHERE CartBillT.ID = ? AND NOT EXISTS "
                                "(SELECT * FROM CartBill WHERE CartBill.Id_main = ?)"),
                 dao::dbFailOnError, {bill, bill});
  // No row affected means the bill has lines or does not exist; the caller cannot tell which.
  return MainDb.RecordsAffected() > 0;
}

}  // namespace cartridges::cartbill
