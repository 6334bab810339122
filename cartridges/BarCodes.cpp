#include "cartridges/BarCodes.h"

#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

QString BarCodePrefix;

void LoadBarCodeId() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1  Organization.Id, Organization.IdBarCode") + QStringLiteral(" FROM Organization"),
            dao::dbOpenSnapshot, dao::dbReadOnly);
        if (rs.Eof()) return;
        const vb::Variant prefix = rs(QStringLiteral("IdBarCode")).Value();
        BarCodePrefix = prefix.isNull() ? QStringLiteral("TST") : prefix.toString();
      },
      [] { return QStringLiteral("LoadBarCodeId"); });
}
