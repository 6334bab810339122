#include "exchange/DataRepair.h"

#include <optional>

#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/SchemaConversions.h"
#include "foundation/Settings.h"
#include "foundation/Splash.h"
#include "foundation/StatusLine.h"
#include "service_centre/clsCartApp.h"

void ClearEmptyReference() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TovarsSpec.Id FROM CartModels RIGHT JOIN TovarsSpec ON CartModels.Id = "
                           "TovarsSpec.Id_main ") +
                QStringLiteral(" WHERE (((CartModels.Id) Is Null))"),
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
          MainDb.Execute(QStringLiteral("DELETE TovarsSpec.Id From TovarsSpec WHERE (((TovarsSpec.Id)=?))"),
                         dao::dbSeeChanges, {rs(QStringLiteral("Id")).Value()});
      },
      [] { return QStringLiteral("ClearEmptyReference "); });
}

void Cleaner() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT WHInput.Id FROM WHInput LEFT JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id") +
                QStringLiteral(" WHERE (((Tovars.Id) Is Null))"),
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
          const vb::Variant id = rs(QStringLiteral("Id")).Value();
          if (!id.isNull() && id.toLong() > 0)
            MainDb.Execute(QStringLiteral("DELETE FROM WHInput WHERE WHInput.Id = ?"), dao::dbSeeChanges, {id});
        }
        rs.Close();
        MainDb.Execute(QStringLiteral("DELETE WHInputT.* FROM WHInputT ") +
                           QStringLiteral(" LEFT JOIN WHInput ON WHInputT.Id = WHInput.Id_main ") +
                           QStringLiteral(" WHERE (((WHInput.Id_main) Is Null)) "),
                       dao::dbSeeChanges);
        clsCartApp().DeleteEmptyLinksToActs();
      },
      [] { return QStringLiteral("Work:Cleaner "); });
}

void FillCardTableClients() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCards.ID, CartCards.Client, CartCardsTable.Id, CartCardsTable.Client") +
          QStringLiteral(" FROM CartCards INNER JOIN CartCardsTable ON CartCards.ID = CartCardsTable.Id_main") +
          QStringLiteral(" WHERE (((CartCardsTable.Client) Is Null)) OR (((CartCardsTable.Client)=0)) "),
      dao::dbOpenDynaset, dao::dbSeeChanges);
  for (; !rs.Eof(); rs.MoveNext()) {
    rs.Edit();
    rs(3) = rs(1).Value();
    rs.Update();
  }
}

namespace {

// The latest write-off of the work's goods, else its reception, else its issue; Null
// when the work has none of them.
vb::Variant workDate(dao::Recordset& work) {
  const vb::Variant id = work("Id");
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Max(WHOutput.Init) AS Max From WHOutput GROUP BY WHOutput.Type, WHOutput.Id_main HAVING "
                     "(((WHOutput.Type)=2) AND ((WHOutput.Id_main)=?))"),
      dao::dbOpenSnapshot, 0, {id});
  if (!rs.Eof() && !rs(0).Value().isNull()) return rs(0).Value();
  const vb::Variant first = work("FirstDate");
  return first.isNull() ? work("LastDate").Value() : first;
}

bool specified(const vb::Variant& value) {
  if (value.isNull()) return false;
  try {
    return value.toDouble() > 0;
  } catch (const vb::Error&) {
    return false;  // not a number
  }
}

}  // namespace

void SetWorkDate() {
  doOrErrorBox(
      [] {
        const QString mark = ReadParTotal(41, QStringLiteral("0")).trimmed();
        if (mark == QStringLiteral("1")) return;
        if (vb::MsgBox(QStringLiteral("Подтверждаете пересчет даты работы картриджей?") + QStringLiteral("\r\n") +
                           QStringLiteral("Операция займет несколько минут"),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) == vb::vbNo) {
          // Declined is answered too: a question the schema upgrade left waiting is not
          // asked again.
          if (mark == QLatin1String(kWorkDatesAsked)) SetParTotal(41, QStringLiteral("0"));
          return;
        }
        std::optional<SplashJob> splash;
        splash.emplace(QStringLiteral("Установка дат"), QStringLiteral("Новое поле - Дата работы"));
        // One transaction: the works are dated all together or not at all, and the mark
        // is set only with them.
        const Outcome dated = InOneTransaction([] {
          dao::Recordset rs =
              MainDb.OpenRecordset(QStringLiteral("CartCardsTable"), dao::dbOpenDynaset, dao::dbSeeChanges);
          if (!rs.Eof()) {
            rs.MoveLast();
            rs.MoveFirst();
          }
          StatInitMeter(QStringLiteral("Преобразование"), static_cast<std::int32_t>(rs.RecordCount()));
          std::int32_t done = 0;
          for (; !rs.Eof(); rs.MoveNext()) {
            if (specified(rs("Spec"))) {
              const vb::Variant date = workDate(rs);
              if (!date.isNull()) {
                rs.Edit();
                rs("WorkDate") = date;
                rs.Update();
              }
            } else {
              rs.Edit();
              rs("WorkDate") = vb::Variant(vb::Null);
              rs.Update();
            }
            StatUpdateMeter(++done);
          }
          rs.Close();
          SetParTotal(41, QStringLiteral("1"));
          return true;
        });
        splash.reset();
        ShowMessages(dated.messages);
        StatClearMeter();
        StatClearStatus();
      },
      [] { return QStringLiteral("Work:SetWorkDate "); });
}
