/*
 * Keeps one worker's row open as an editable dynaset and answers questions about him from that row
 * or through short snapshot queries. setInit comes first: it fills the row and the id, the field
 * accessors then work on the row, and the counts and name lookups pass the id to the database. The
 * lookups share one work recordset and one SQL string, so each replaces the result of the one
 * before. The two free functions at the end load the last logged-in worker into a temporary object
 * and copy his status and warehouse into globals.
 */
#include "foundation/clsUser.h"

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/WorkDates.h"
#include "foundation/WorkValues.h"

using vb::Variant;

void clsUser::setInit(std::int32_t id) {
  sql_ = QStringLiteral("SELECT Workers.* From Workers WHERE Workers.Id = ?");
  rs_ = MainDb.OpenRecordset(sql_, dao::dbOpenDynaset, dao::dbSeeChanges, {id});
  // On a new object the id stays 0 if nothing is found, and TotalWorksBtweenDates takes 0 to mean
  // all workers.
  if (!rs_.Eof()) id_ = rs_("ID").Value().toLong();
}

// The worker's id is bound as the sole parameter, so the SQL needs exactly one placeholder, and
// the count must be its first column.
std::int32_t clsUser::countOf(const QString& sql) {
  sql_ = sql;
  rsWork_ = MainDb.OpenRecordset(sql_, dao::dbOpenSnapshot, 0, {id_});
  if (rsWork_.Eof()) return 0;
  return NZ(rsWork_(0).Value(), 0).toLong();
}

bool clsUser::TestDeleteUser() {
  struct Reference {
    const char* label;
    QString sql;
  };
  // A further table that refers to workers needs its own entry here, or its rows will not hold
  // back a deletion.
  const Reference refs[] = {
      {"Выполнено работ: ", QStringLiteral("SELECT Count(CartCardsTable.Id) AS Count From CartCardsTable ") +
                                QStringLiteral(" WHERE CartCardsTable.Worker = ?")},
      {"Оформлено приходных накладных: ",
       QStringLiteral("SELECT Count(WHInputT.Id) AS Count From WHInputT ") + QStringLiteral(" WHERE WHInputT.Id_Worker = ?")},
      {"Оформлено расходных накладных: ", QStringLiteral("SELECT Count(WHOutputT.Id) AS Count From WHOutputT ") +
                                              QStringLiteral(" WHERE WHOutputT.Id_Worker = ?")},
      {"Принято техники в ремонт: ", QStringLiteral("SELECT Count(AppRepair.Id) AS Count From AppRepair ") +
                                         QStringLiteral("WHERE (((AppRepair.WorkerIn)= ?))")},
      {"Выполнено ремонтов: ", QStringLiteral("SELECT Count(AppRepair.Id) AS Count From AppRepair ") +
                                   QStringLiteral("WHERE (((AppRepair.WorkerOut)= ?))")},
  };
  std::int32_t total = 0;
  QString text = QStringLiteral("Удаление невозможно!\r\n");
  for (const Reference& r : refs) {
    const std::int32_t n = countOf(r.sql);
    // Kinds without references get no line: 3 works and 2 finished repairs give two lines and a
    // total of 5 in the title.
    if (n <= 0) continue;
    total += n;
    text += QString::fromUtf8(r.label) + QString::number(n) + QStringLiteral("\r\n");
  }
  if (total == 0) return true;
  vb::MsgBox(text, vb::vbExclamation, QStringLiteral("Всего ссылок: ") + QString::number(total));
  return false;
}

void clsUser::DeleteUser() { rs_.Delete(); }

QString clsUser::Password() { return NZ(rs_("Password").Value(), QString()).toString(); }

void clsUser::setPassword(const QString& text) {
  EditAsStored(rs_);
  rs_("Password") = text;
  rs_.Update();
}

QString clsUser::StatusName() {
  // The inner join yields no row when the worker's StatusId matches no status, and the name is
  // then empty.
  sql_ = QStringLiteral("SELECT WorkerStatus.Status") +
         QStringLiteral(" FROM WorkerStatus INNER JOIN Workers ON WorkerStatus.Id = Workers.StatusId ") +
         QStringLiteral(" WHERE (((Workers.Id)=?))");
  rsWork_ = MainDb.OpenRecordset(sql_, dao::dbOpenSnapshot, 0, {id_});
  if (rsWork_.Eof()) return QString();
  return NZ(rsWork_("Status").Value(), QString()).toString();
}

std::array<std::int32_t, 3> clsUser::TotalWorksBtweenDates(vb::Date from, vb::Date to) {
  const QString select = QStringLiteral("SELECT Count(CartCardsTable.Id) AS CountOfId, TovarsSpec.Id_type");
  const QString where = QStringLiteral(" WHERE (((CartCardsTable.FirstDate) Between ") + DateConv(Variant(from)) +
                        QStringLiteral(" And ") + DateConv(Variant(to)) + QStringLiteral("))");
  // Worker is in the GROUP BY so that HAVING can filter on it; for id 0 the grouping is by type
  // alone. Either way each type comes back as a single row.
  if (id_ != 0)
    sql_ = select +
           QStringLiteral(" FROM (CartCards INNER JOIN CartCardsTable ON CartCards.Id = CartCardsTable.Id_main) INNER "
                          "JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id ") +
           where + QStringLiteral(" GROUP BY CartCardsTable.Worker, TovarsSpec.Id_type ") +
           QStringLiteral(" HAVING (((CartCardsTable.Worker)=") + QString::number(id_) + QStringLiteral("))");
  else
    sql_ = select +
           QStringLiteral(" FROM CartCards INNER JOIN (CartCardsTable INNER JOIN TovarsSpec ON CartCardsTable.Spec = "
                          "TovarsSpec.Id) ON CartCards.Id = CartCardsTable.Id_main") +
           where + QStringLiteral(" GROUP BY TovarsSpec.Id_type ");
  std::array<std::int32_t, 3> counts{0, 0, 0};
  rsWork_ = MainDb.OpenRecordset(sql_, dao::dbOpenSnapshot);
  for (; !rsWork_.Eof(); rsWork_.MoveNext()) {
    const Variant type = rsWork_("Id_type").Value();
    if (type.isNull()) continue;
    const std::int32_t t = type.toLong();
    // Plain assignment is enough with one row per type: type 2 with 7 works sets element 1 to 7.
    // Other types are left out of the result.
    if (t >= 1 && t <= 3) counts[static_cast<size_t>(t - 1)] = NZ(rsWork_("CountOfId").Value(), 0).toLong();
  }
  return counts;
}

std::int32_t clsUser::StatusCode() {
  if (!rowOpen()) return 0;
  return NZ(rs_("StatusId").Value(), 0).toLong();
}

std::int32_t clsUser::TotalWorks() {
  const std::int32_t n = countOf(QStringLiteral("SELECT Count(CartCardsTable.Id) AS [Count-Id] From CartCardsTable ") +
                                 QStringLiteral(" WHERE (((CartCardsTable.Worker)=?))"));
  // The count goes by the id but is stored through the open row, so setInit must have found the
  // worker.
  EditAsStored(rs_);
  rs_("Works") = n;
  rs_.Update();
  return n;
}

std::int32_t clsUser::WH() {
  if (!rowOpen()) return 0;
  return NZ(rs_("WH").Value(), 0).toLong();
}

void clsUser::setWH(std::int32_t warehouse) {
  EditAsStored(rs_);
  rs_("WH") = warehouse;
  rs_.Update();
}

QString clsUser::Name() { return rs_("Name").Value().toString(); }

void clsUser::setName(const QString& name) {
  EditAsStored(rs_);
  rs_("Name") = name;
  rs_.Update();
}

QString clsUser::WHName() {
  sql_ = QStringLiteral("SELECT WH.Name From WH WHERE WH.Id = ?");
  // With no row open WH() gives 0, so the lookup still runs, for warehouse 0.
  rsWork_ = MainDb.OpenRecordset(sql_, dao::dbOpenSnapshot, 0, {WH()});
  if (rsWork_.Eof()) return QString();
  return NZ(rsWork_(0).Value(), QString()).toString();
}

bool clsUser::DeleteClass(std::int32_t gradeId) {
  sql_ = QStringLiteral("SELECT WorkerClass.* From WorkerClass WHERE (((WorkerClass.Id)=?))");
  // A local recordset keeps the loaded worker's row untouched; the grade has nothing to do with
  // him.
  dao::Recordset rs = MainDb.OpenRecordset(sql_, dao::dbOpenDynaset, dao::dbSeeChanges, {gradeId});
  if (rs.Eof()) return false;
  rs.Delete();
  return true;
}

namespace {
std::int32_t lastWorker() { return Variant(ReadPar(25, Variant(0))).toLong(); }
}  // namespace

void SetUserStatus() {
  try {
    clsUser user;
    user.setInit(lastWorker());
    UserStatus = static_cast<std::int16_t>(user.StatusCode());
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("SetUserStatus"));
  }
}

// Unlike SetUserStatus, errors here pass on to the caller.
void InitUserWH() {
  clsUser user;
  user.setInit(lastWorker());
  UserWH = user.WH();
  UserWHName = user.WHName();
}
