#include "warehouse/clsParty.h"

#include <cmath>
#include <set>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "warehouse/DeliveredQuantities.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Rounding.h"
#include "foundation/WorkValues.h"

namespace {

vb::Variant orZero(dao::Recordset& rs, const char* field) {
  const int i = rs.fieldIndex(QString::fromLatin1(field));
  return i < 0 ? vb::Variant(0) : NZ(rs(i).Value(), vb::Variant(0));
}

dao::Recordset batch(std::int32_t batchId) {
  return MainDb.OpenRecordset(QStringLiteral("SELECT WHInput.* From WHInput WHERE WHInput.Id = ?"), dao::dbOpenDynaset, 0,
                              {batchId});
}

}  // namespace

void clsParty::setInit(std::int32_t docId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHInputT.* From WHInputT WHERE WHInputT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {docId});
  if (!rs.Eof()) init_ = rs(QStringLiteral("Id")).Value().toLong();
}

bool clsParty::ReturnQTY(std::int32_t outputId, double qty) {
  return orErrorBox(
      [&] {
        dao::Recordset row = MainDb.OpenRecordset(QStringLiteral("SELECT WHOutput.* From WHOutput WHERE WHOutput.Id = ?"),
                                                  dao::dbOpenDynaset, 0, {outputId});
        if (row.Eof()) return false;
        const bool whole = orZero(row, "QTY").toDouble() == qty;
        const std::int32_t batchId = orZero(row, "Id_Input").toLong();
        if (whole) {
          const std::int32_t actLine = orZero(row, "Id_act").toLong();
          const std::int32_t repairLine = orZero(row, "Id_srv").toLong();
          row.Delete();
          if (actLine != 0) UpdateActVid(actLine);
          if (repairLine != 0) UpdateSrvVid(repairLine);
        }
        dao::Recordset b = batch(batchId);
        if (!b.Eof()) {
          b.Edit();
          b("QTYout") = vb::Variant(rounding::halfEven(std::fabs(orZero(b, "QTYout").toDouble() - qty), 10));
          b.Update();
        }
        TestClose(batchId);
        if (!whole) {
          row.Edit();
          row("QTY") = vb::Variant(rounding::halfEven(orZero(row, "QTY").toDouble() - qty, 10));
          row.Update();
        }
        return true;
      },
      [] { return QStringLiteral("clsParty:ReturnQTY"); }, false);
}

void clsParty::TestClose(std::int32_t batchId) {
  dao::Recordset b = batch(batchId);
  if (b.Eof()) return;
  const vb::Variant closed = b("Closed").Value();
  b.Edit();
  if (orZero(b, "QTYout").toDouble() != orZero(b, "QTY").toDouble()) {
    b("Closed") = vb::Variant(false);
    b("DateClosed") = vb::Variant::null();
  } else if (!closed.isNull() && !closed.toBool()) {
    // A batch closed before keeps the day it was closed.
    b("Closed") = vb::Variant(true);
    b("DateClosed") = vb::Variant(vb::Today());
  }
  b.Update();
}

double clsParty::CorrectParty(std::int32_t batchId) {
  return orErrorBox(
      [&] {
        dao::Recordset sum = MainDb.OpenRecordset(
            QStringLiteral("SELECT Sum(WHOutput.QTY) AS SumOfQTY From WHOutput WHERE WHOutput.Id_Input = ?"),
            dao::dbOpenSnapshot, 0, {batchId});
        const double taken =
            RoundVal(sum.Eof() ? vb::Variant(0) : NZ(sum(0).Value(), vb::Variant(0)), 5).toDouble();
        dao::Recordset b = batch(batchId);
        if (b.Eof()) return 0.0;
        const double before = orZero(b, "QTYout").toDouble();
        if (taken != before) {
          MainDb.Execute(QStringLiteral("INSERT INTO WHInputCorrect (Party, QTYold, QTYnew) VALUES (?, ?, ?)"), 0,
                         {batchId, before, taken});
          b.Edit();
          b("QTYout") = vb::Variant(std::min(taken, orZero(b, "QTY").toDouble()));
          b.Update();
        }
        const double result = orZero(b, "QTYout").toDouble();
        TestClose(batchId);
        return result;
      },
      [] { return QStringLiteral(" clsParty:CorrectParty"); }, -1.0);
}

bool clsParty::DeleteParty(std::int32_t batchId) {
  if (batch(batchId).Eof()) return false;
  const double taken = CorrectParty(batchId);
  // A recount that failed has shown its error; the batch stays.
  if (taken < 0) return false;
  if (taken > 0) {
    vb::MsgBox(QStringLiteral("Удаление поставки невозможно! С нее сделано списание"), vb::vbInformation, vb::appTitle());
    return false;
  }
  MainDb.Execute(QStringLiteral("DELETE FROM WHInput WHERE WHInput.Id = ?"), 0, {batchId});
  return true;
}

bool clsParty::DeleteDoc() {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHInput.* From WHInput WHERE WHInput.Id_main = ?"),
                                           dao::dbOpenSnapshot, 0, {init_});
  for (; !rs.Eof(); rs.MoveNext()) {
    if (orZero(rs, "QTYout").toDouble() > 0) {
      vb::MsgBox(QStringLiteral("Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!"),
                 vb::vbInformation, vb::appTitle());
      return false;
    }
  }
  MainDb.Execute(QStringLiteral("DELETE FROM WHInput WHERE WHInput.Id_main = ?"), 0, {init_});
  return DeleteDocSh();
}

std::int16_t clsParty::DocIsEmpty() {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Count(WHInput.Id) AS [Count-Id] From WHInput  WHERE (((WHInput.Id_main)=?))"),
            dao::dbOpenSnapshot, 0, {init_});
        return static_cast<std::int16_t>(rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong());
      },
      [] { return QStringLiteral(" DocIsEmpty"); }, std::int16_t{-1});
}

bool clsParty::DeleteDocSh() {
  if (init_ == 0 || DocIsEmpty() != 0) return false;
  MainDb.Execute(QStringLiteral("DELETE FROM WHInputT WHERE WHInputT.Id = ?"), 0, {init_});
  WriteJRN(init_, 3, QStringLiteral("Удаление"));
  return true;
}

std::int32_t clsParty::PartyFromOut(std::int32_t outputId) {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT WHOutput.Id_Input, WHOutput.Id_InputNew From WHOutput WHERE (((WHOutput.Id)=?))"),
            dao::dbOpenSnapshot, 0, {outputId});
        return rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
      },
      [] { return QStringLiteral(" PartyFromOut"); }, 0);
}

std::int32_t clsParty::PartyParent(std::int32_t batchId) {
  return orErrorBox(
      [&] {
        // Followed back one transfer at a time; a chain that came round to a batch seen
        // before ends there.
        std::set<std::int32_t> seen;
        std::int32_t b = batchId;
        while (seen.insert(b).second) {
          dao::Recordset rs = MainDb.OpenRecordset(
              QStringLiteral("SELECT WHOutput.Id_Input, WHOutput.Id_InputNew From WHOutput WHERE (((WHOutput.Id_InputNew)=?))"),
              dao::dbOpenSnapshot, 0, {b});
          if (rs.Eof()) return b;
          b = NZ(rs(0).Value(), vb::Variant(0)).toLong();
        }
        return b;
      },
      [] { return QStringLiteral(" PartyParent"); }, 0);
}
