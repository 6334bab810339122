#include "staff/clsTask.h"

#include "Clock.h"
#include "Dialogs.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/WorkDates.h"

QString TaskDebtCondition(dao::Params& params) {
  // A task is due from its day on; one without a due date never is. Today goes in as a
  // date literal so that the day comparison does not depend on the regional settings.
  QString where = QStringLiteral("((tsk_Main.Execute)=0) AND DateDiff('d',DateExecute,") + DateConv(vb::Today()) +
                  QStringLiteral(")>= 0");
  if (UserStatus != 1) {
    where += QStringLiteral(" AND ((tsk_Main.Worker)=?)");
    params.push_back(vb::Variant(CurrentWorkerId().trimmed()).toLong());
  }
  return where;
}

bool clsTask::IsExistTaskDebt() {
  try {
    if (CurrentWorkerId().trimmed().isEmpty()) return false;
    dao::Params params;
    const QString sql =
        QStringLiteral("SELECT Count(tsk_Main.Id) AS [Count-Id] From tsk_Main  WHERE ") + TaskDebtCondition(params);
    return ReturnValueFromRecordset(sql, QStringLiteral("0"), params).toDouble() > 0;
  } catch (const vb::Error& e) {
    // This box puts the description first.
    vb::MsgBox(e.description() + QLatin1Char(' ') + QString::number(e.number()), vb::vbCritical,
               QStringLiteral("clsTask:IsExistTaskDebt"));
    return false;
  }
}
