/*
 * Makes sure the current worker has an existing warehouse before a posting goes on. The check runs
 * from the cheapest step to the most intrusive: the value in memory, the value read again, then a
 * question to the worker. A choice is written to the worker's row first and then read back into
 * the globals and local settings, so the database stays the source of both.
 */
#include "foundation/ui/WorkerWarehouse.h"

#include "Dialogs.h"
#include "Form.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/clsUser.h"
#include "foundation/ui/frmUserWH.h"

namespace {

// An empty function here means that the modal dialog does the asking.
WarehouseAsker& asker() {
  static WarehouseAsker a;
  return a;
}

std::optional<std::int32_t> askByDialog(const std::vector<WarehouseChoice>& warehouses) {
  return vb::Forms::get<frmUserWH>().Ask(warehouses);
}

}  // namespace

void setWarehouseAsker(WarehouseAsker a) { asker() = std::move(a); }

std::vector<WarehouseChoice> CentreWarehouses() {
  std::vector<WarehouseChoice> out;
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT WH.Id, WH.Name FROM WH ORDER BY WH.Name"), dao::dbOpenSnapshot);
  // A warehouse whose name is Null is still offered, with an empty name.
  for (; !rs.Eof(); rs.MoveNext())
    out.push_back({longOf(rs(0).Value()), rs(1).Value().isNull() ? QString() : rs(1).Value().toString()});
  return out;
}

bool UserWHExists() {
  // Zero means no warehouse and is answered without a query; any other id is looked up, since its
  // row may have been deleted.
  return UserWH != 0 && CountOf(QStringLiteral("SELECT Count(*) FROM WH WHERE WH.Id = ?"), {UserWH}) > 0;
}

void RefreshUserWH() {
  // Must come before the two settings, which are copied from the globals it refreshes.
  InitUserWH();
  // As a login leaves them: the main window's warehouse filter starts from these.
  SetPar(28, QString::number(UserWH));
  SetPar(29, UserWHName);
}

bool RequireUserWH() {
  if (UserWHExists()) return true;
  // Read again: the worker may have been given a warehouse since he logged in.
  InitUserWH();
  if (UserWHExists()) return true;
  const std::vector<WarehouseChoice> warehouses = CentreWarehouses();
  if (warehouses.empty()) {
    vb::MsgBox(QStringLiteral("В базе нет ни одного склада!\r\nСоздайте склад: Комплектовка - Установки - Склады."),
               vb::vbExclamation, vb::appTitle());
    return false;
  }
  const std::optional<std::int32_t> chosen = asker() ? asker()(warehouses) : askByDialog(warehouses);
  // Both no answer and an id of 0 count as a refusal, before anything is written.
  if (!chosen || *chosen == 0) return false;
  clsUser user;
  // Setting 25 holds the id of the worker who last logged in; with no worker loaded from it the
  // choice has no row to go to.
  user.setInit(vb::Variant(ReadPar(25, vb::Variant(0))).toLong());
  if (user.Init() == 0) return false;
  user.setWH(*chosen);
  RefreshUserWH();
  // Looks the warehouse up again, so success is reported only for one that exists after the
  // refresh.
  return UserWHExists();
}
