#include "accounts/clsDebit.h"

#include <vector>

#include "Recordset.h"
#include "warehouse/DeliveredQuantities.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/WorkValues.h"
#include "warehouse/clsParty.h"

void clsDebit::clsInBill_setInit(std::int32_t docId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHOutputT.* From WHOutputT WHERE WHOutputT.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {docId});
  if (!rs.Eof()) init_ = rs(QStringLiteral("Id")).Value().toLong();
}

bool clsDebit::clsInBill_DeleteOnePosition(std::int32_t rowId, std::int32_t kind, double qty) {
  return orErrorBox(
      [&] {
        if (kind == -1 || kind == -2) {
          const QString table = kind == -1 ? QStringLiteral("CartCardsTable") : QStringLiteral("AppRepair");
          dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id_actT FROM ") + table +
                                                       QStringLiteral(" WHERE Id = ?"),
                                                   dao::dbOpenSnapshot, 0, {rowId});
          const std::int32_t actLine = rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
          rs.Close();
          if (kind == -1)
            MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET Id_actT = 0, LastDate = Null WHERE Id = ?"), 0,
                           {rowId});
          else
            MainDb.Execute(QStringLiteral("UPDATE AppRepair SET Id_actT = 0 WHERE Id = ?"), 0, {rowId});
          if (actLine != 0) UpdateActVid(actLine);
          return false;
        }
        return clsParty().ReturnQTY(rowId, qty);
      },
      [] { return QStringLiteral("clsDebit:clsInBill_DeleteOnePosition"); }, false);
}

bool clsDebit::clsInBill_DeleteDoc(bool) {
  if (init_ == 0) return false;
  std::vector<std::pair<std::int32_t, double>> lines;
  {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT WHOutput.Id, WHOutput.QTY From WHOutput WHERE WHOutput.Id_main = ? AND WHOutput.Type = 1"),
        dao::dbOpenSnapshot, 0, {init_});
    for (; !rs.Eof(); rs.MoveNext())
      lines.emplace_back(rs(0).Value().toLong(), NZ(rs(1).Value(), vb::Variant(0)).toDouble());
  }
  clsParty party;
  for (const auto& [id, qty] : lines) party.ReturnQTY(id, qty);
  return clsInBill_DeleteDocSh();
}

bool clsDebit::clsInBill_DeleteDocSh() {
  if (init_ == 0) return false;
  try {
    MainDb.Execute(QStringLiteral("DELETE FROM WHOutput WHERE WHOutput.Id_main = ? AND WHOutput.Type = 1"), 0, {init_});
    MainDb.Execute(QStringLiteral("DELETE FROM WHOutputT WHERE WHOutputT.Id = ?"), 0, {init_});
    WriteJRN(init_, 1, QStringLiteral("Удаление"));
    return true;
  } catch (const vb::Error&) {
    return false;
  }
}

std::int32_t clsDebit::clsInBill_CountPos() {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Count(WHOutput.Id) From WHOutput WHERE WHOutput.Type = 1 AND WHOutput.Id_main = ?"),
            dao::dbOpenSnapshot, 0, {init_});
        return rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
      },
      [] { return QStringLiteral(" clsDebit:CountPos"); }, 0);
}
