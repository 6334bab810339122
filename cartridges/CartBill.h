#pragma once
// The transfer bill of cartridges between workers (CartBillT, its lines CartBill): one
// worker hands cartridges over to another. The bill's reads, its writes row by row as the
// bill window makes them, and the saving of its lines. Values are bound.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "Database.h"
#include "Variant.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"

namespace cartridges::cartbill {

struct Query {
  QString sql;
  dao::Params params;
};

// Id, DateBill, WorkerFrom, the handing worker's name, WorkerTo, the receiver's name,
// Remark; a worker row that is gone gives a Null name.
Query Header(std::int32_t bill);
// Line id, card id, barcode, manufacturer, type, model, owner, remark.
Query Lines(std::int32_t bill);
// Manufacturer, type, model and owner of one card, and its stored barcode.
Query CardLine(std::int32_t card);
// The receiving workers: Id, Name of those not dismissed (status 3), by name. The list
// control runs it as text.
QString ReceiversList();

struct BillHeader {
  vb::Date date;
  std::int32_t workerFrom = 0;
  std::int32_t workerTo = 0;
  QString remark;
  FieldValues asRead{};  // the bill's row as the window read it (BillAsStored; none: never read)
};
struct BillLine {
  std::int32_t id = 0;
  std::int32_t card = 0;
  QString remark;
  FieldValues asRead{};  // the line as the window's list read it (lineFieldsAsRead)
};
// The bill's fields the window writes, as stored now.
FieldValues BillAsStored(std::int32_t bill);
// The fields of a line the window writes, and the fields of Lines they are read from.
std::vector<FieldRead> lineFieldsAsRead();

// A new bill; its id. One dated in a closed month or a month without a period is refused
// with the period's message (told), nothing written: 0.
std::int32_t AddBill(const BillHeader& header);
// A new line of the bill; its id.
std::int32_t AddLine(std::int32_t bill, std::int32_t card, const QString& remark);
// Writes what the worker changed of the bill's header since the window read it; a bill
// another workstation changed since refuses it as a stale edit (3197), nothing written.
// Whether it wrote (false: a record class's failure, told).
bool SaveHeader(std::int32_t bill, const BillHeader& header);
// Every written line of the bill found among `lines` takes what the worker changed of
// its card and remark; all or nothing: a line another workstation changed since the
// window read it, or took away, refuses the whole as a stale edit (3197, 3167). Whether
// it wrote.
bool SaveLines(std::int32_t bill, const std::vector<BillLine>& lines);
// A bill is dated: a saving that writes the header or a line of a bill dated, as stored
// or as given, in a closed month or a month with no period is refused, nothing written
// (DatesInOpenPeriods, the period's message told).
// The window's saving: the header when the worker changed it (none: not written) and the
// lines, in one posting, all or none: a line refused leaves the header's edits unwritten
// too, and a header refused the lines'.
bool SaveBill(std::int32_t bill, const std::optional<BillHeader>& header, const std::vector<BillLine>& lines);
void DeleteLine(std::int32_t line);
// The number of lines the bill has in the database.
std::int32_t LineCount(std::int32_t bill);
// Deletes the bill when it has no line at all in the database (an empty bill must not
// remain); true when it was deleted.
bool DeleteIfEmpty(std::int32_t bill);

}  // namespace cartridges::cartbill
