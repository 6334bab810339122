/*
 * Gives the windows their receipt and batch operations as thin calls into the stock ledger, adding
 * the message box for a refusal and, in some members, for an error. Members that take a batch or
 * row id work without a loaded receipt; DeleteDoc, DeleteDocSh, DocIsEmpty and the header getters
 * and setters work on init_, which setInit fills. Header values are not kept in the object: each
 * getter reads the receipt's row again, so it sees what the last posting stored.
 */
#include "warehouse/clsParty.h"

#include <algorithm>

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/StatusLine.h"
#include "foundation/WorkValues.h"
#include "warehouse/StockLedger.h"

namespace {

// Drops the refusal once it is displayed and leaves the caller just done. The Outcome arrives
// complete, so the ledger call has returned before the box opens.
bool shown(const Outcome& outcome) {
  if (outcome.refusal().refused()) outcome.refusal().show();
  return outcome.done;
}

// A field of the loaded receipt; the default when none is loaded or the field is Null.
vb::Variant headerField(std::int32_t doc, const char* field, const vb::Variant& orElse) {
  if (doc == 0) return orElse;
  // A column name cannot be a bound parameter, so it is pasted into the text; the callers below
  // pass fixed literals. The id is bound.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHInputT.%1 FROM WHInputT WHERE WHInputT.Id = ?").arg(QLatin1String(field)),
                                           dao::dbOpenSnapshot, 0, {doc});
  if (rs.Eof() || rs(0).Value().isNull()) return orElse;
  return rs(0).Value();
}

void setHeaderField(std::int32_t doc, const char* field, const vb::Variant& value) {
  if (doc == 0) return;
  // An error is raised to whoever called the setter, as no error box stands in between. When the
  // receipt's row is gone the update matches nothing and ends quietly.
  MainDb.Execute(QStringLiteral("UPDATE WHInputT SET WHInputT.%1 = ? WHERE WHInputT.Id = ?").arg(QLatin1String(field)),
                 dao::dbFailOnError, {value, doc});
}

}  // namespace

void clsParty::setInit(std::int32_t docId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHInputT.Id From WHInputT WHERE WHInputT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {docId});
  if (!rs.Eof()) init_ = rs(0).Value().toLong();
}

void clsParty::TestClose(std::int32_t batchId) { warehouse::ledger::closeOrOpen(batchId); }

bool clsParty::ReturnQTY(std::int32_t outputId, double qty, bool deleteEmptiedWork) {
  return orErrorBox([&] { return shown(warehouse::ledger::returnQuantity(outputId, qty, deleteEmptiedWork)); },
                    [] { return QStringLiteral("clsParty:ReturnQTY"); }, false);
}

double clsParty::RestParty(std::int32_t batchId) { return warehouse::ledger::batchRest(batchId); }

double clsParty::RestPartyByGrn(std::int32_t outputId) {
  // 0 from batchOfRow means there is no batch to ask about. The caller cannot tell that 0 from a
  // batch that is used up.
  const std::int32_t batch = warehouse::ledger::batchOfRow(outputId);
  return batch == 0 ? 0.0 : warehouse::ledger::batchRest(batch);
}

bool clsParty::DeleteWriteOff(std::int32_t outputId) {
  return orErrorBox([&] { return shown(warehouse::ledger::deleteWriteOff(outputId)); },
                    [] { return QStringLiteral("clsParty:DeleteWriteOff"); }, false);
}

bool clsParty::DeleteParty(std::int32_t batchId) { return shown(warehouse::ledger::deleteBatch(batchId)); }

// With no receipt loaded the ledger is not called and the answer is false without a message. A
// deletion leaves init_ as it was; the getters then find no row and give their defaults.
bool clsParty::DeleteDoc() { return init_ != 0 && shown(warehouse::ledger::deleteReceipt(init_)); }

bool clsParty::DeleteDocSh() { return init_ != 0 && warehouse::ledger::deleteEmptyReceipt(init_); }

double clsParty::CorrectParty(std::int32_t batchId) {
  return orErrorBox([&] { return warehouse::ledger::recountBatch(batchId); }, [] { return QStringLiteral(" clsParty:CorrectParty"); }, -1.0);
}

void clsParty::RecalcPrice(std::int32_t batchId, double /*oldPrice*/, double newPrice, bool showProgress) {
  doOrErrorBox(
      [&] {
        if (showProgress) StatSetInfor(QStringLiteral("Пересчет расходов с партии товара  ") + QString::number(batchId));
        shown(warehouse::ledger::reprice(batchId, newPrice));
      },
      [] { return QStringLiteral(" RecalcPrice"); });
  // Stands outside the guarded block so that the status line is cleared after an error too, not
  // just after a finished posting.
  if (showProgress) StatSetInfor(QString());
}

std::int32_t clsParty::WHCountParties(std::int32_t wh) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(WHInput.Id) AS [Count-Id] FROM WHInputT INNER JOIN WHInput ON WHInputT.Id = WHInput.Id_main  "
                     "WHERE (((WHInputT.WH)=?))"),
      dao::dbOpenSnapshot, 0, {wh});
  // Used-up and closed batches count as well, since the warehouse is the only condition.
  return rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
}

double clsParty::Sum() const { return headerField(init_, "Sum", vb::Variant(0.0)).toDouble(); }
vb::Date clsParty::DateDoc() const { return headerField(init_, "Date", vb::Variant(vb::Date())).toDate(); }
void clsParty::setDateDoc(vb::Date date) { setHeaderField(init_, "Date", vb::Variant(date)); }
std::int32_t clsParty::WH() const { return headerField(init_, "WH", vb::Variant(0)).toLong(); }
void clsParty::setWH(std::int32_t wh) { setHeaderField(init_, "WH", vb::Variant(wh)); }

// Nothing is returned, so a refusal reaches the user as a message but the caller does not learn of
// it.
void clsParty::QTYParty(std::int32_t batchId, double qty) { shown(warehouse::ledger::setBatchQuantity(batchId, qty)); }

void clsParty::PriceParty(std::int32_t batchId, double price) {
  doOrErrorBox([&] { warehouse::ledger::setBatchPrice(batchId, price); }, [&] { return QString::number(batchId) + QStringLiteral(" PriceParty "); });
}

std::int16_t clsParty::DocIsEmpty() {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Count(WHInput.Id) AS [Count-Id] From WHInput  WHERE (((WHInput.Id_main)=?))"),
            dao::dbOpenSnapshot, 0, {init_});
        const std::int32_t batches = rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
        // The answer is 16-bit: a count past its range stays the largest, never wraps to
        // an empty document.
        return static_cast<std::int16_t>(std::min<std::int32_t>(batches, 32767));
      },
      [] { return QStringLiteral(" DocIsEmpty"); }, std::int16_t{-1});
}

std::int32_t clsParty::PartyFromOut(std::int32_t outputId) {
  return orErrorBox([&] { return warehouse::ledger::batchOfRow(outputId); }, [] { return QStringLiteral(" PartyFromOut"); }, 0);
}

std::int32_t clsParty::PartyParent(std::int32_t batchId) {
  return orErrorBox([&] { return warehouse::ledger::firstBatch(batchId); }, [] { return QStringLiteral(" PartyParent"); }, 0);
}
