#include "exchange/DataRepair.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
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
