#include "warehouse/clsInBill.h"

#include <vector>

#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/WorkValues.h"
#include "warehouse/clsParty.h"

void clsInBill::setInit(std::int32_t billId) {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WHInBills.* From WHInBills WHERE WHInBills.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {billId});
  if (!rs.Eof()) init_ = rs(QStringLiteral("Id")).Value().toLong();
}

bool clsInBill::DeleteOnePosition(std::int32_t outputId, std::int32_t targetBatchId, double qty) {
  clsParty party;
  if (!party.DeleteParty(targetBatchId)) return false;
  return party.ReturnQTY(outputId, qty);
}

bool clsInBill::DeleteDoc(bool withMessage) {
  return orErrorBox(
      [&] {
        if (init_ == 0) return false;
        struct Line {
          std::int32_t id;
          std::int32_t target;
          double qty;
        };
        std::vector<Line> lines;
        bool drawnOn = false;
        {
          dao::Recordset rs = MainDb.OpenRecordset(
              QStringLiteral("SELECT WHOutput.Id, WHInput.QTYout, WHOutput.Id_InputNew,WHOutput.QTY") +
                  QStringLiteral(" FROM WHOutput INNER JOIN WHInput ON WHOutput.Id_InputNew = WHInput.Id ") +
                  QStringLiteral(" WHERE (((WHOutput.Type)=4) AND ((WHOutput.Id_main)=?))"),
              dao::dbOpenSnapshot, 0, {init_});
          for (; !rs.Eof(); rs.MoveNext()) {
            if (NZ(rs(1).Value(), vb::Variant(0)).toDouble() > 0) drawnOn = true;
            lines.push_back({rs(0).Value().toLong(), NZ(rs(2).Value(), vb::Variant(0)).toLong(),
                             NZ(rs(3).Value(), vb::Variant(0)).toDouble()});
          }
        }
        if (drawnOn) {
          if (withMessage)
            vb::MsgBox(
                QStringLiteral("Удаление всего документа невозможно! Есть партии товара с которых было сделано списание!"),
                vb::vbInformation, vb::appTitle());
          return false;
        }
        clsParty party;
        for (const Line& l : lines) {
          if (!party.DeleteParty(l.target)) return false;
          party.ReturnQTY(l.id, l.qty);
        }
        return DeleteDocSh();
      },
      [] { return QStringLiteral("clsInBill:DeleteDoc "); }, false);
}

bool clsInBill::DeleteDocSh() {
  if (init_ == 0) return false;
  try {
    MainDb.Execute(QStringLiteral("DELETE WHOutput.* From WHOutput WHERE (((WHOutput.Id_main)=?) AND ((WHOutput.Type)=4))"),
                   0, {init_});
    MainDb.Execute(QStringLiteral("DELETE FROM WHInBills WHERE WHInBills.Id = ?"), 0, {init_});
    WriteJRN(init_, 4, QStringLiteral("Удаление"));
    return true;
  } catch (const vb::Error&) {
    return false;
  }
}

std::int32_t clsInBill::CountPos() {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Count(WHOutput.Id) AS [Count] From WHOutput WHERE (((WHOutput.Type)=4) AND "
                           "((WHOutput.Id_main)=?))"),
            dao::dbOpenSnapshot, 0, {init_});
        return rs.Eof() ? 0 : NZ(rs(0).Value(), vb::Variant(0)).toLong();
      },
      [] { return QStringLiteral(" clsInBill:CountPos"); }, 0);
}
