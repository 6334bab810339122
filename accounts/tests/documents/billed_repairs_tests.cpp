// A billed repair is an issued one: every way of billing gives it its issue date and
// Out together, the repairs page keeps Out with the date whatever else it saves, and the
// service dashboard stops counting the repair as in work or waiting for issue.
#include <gtest/gtest.h>

#include "MainDatabase.h"
#include "accounts/AccPos.h"
#include "accounts/DocumentsFromWorks.h"
#include "accounts/WorkPickers.h"
#include "foundation/Settings.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/clsModelApp.h"

namespace {

class BilledRepairTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')",
         "INSERT INTO AppModels (Id, Name, Type) VALUES (1, 'LJ1020', 1)",
         "INSERT INTO AppCards (Id, Model, Client, Serial) VALUES (1, 1, 1, 'SN1')",
         // Ready for issue, and two still in work; none issued, none billed.
         "INSERT INTO AppRepair (Id, Cart, DateFirst, Ready, [Out], Pay, Id_actT) VALUES (31, 1, #03/01/2025#, True, False, "
         "False, 0)",
         "INSERT INTO AppRepair (Id, Cart, DateFirst, Ready, [Out], Pay, Id_actT) VALUES (32, 1, #03/02/2025#, False, False, "
         "False, 0)",
         "INSERT INTO AppRepair (Id, Cart, DateFirst, Ready, [Out], Pay, Id_actT) VALUES (33, 1, #03/03/2025#, False, False, "
         "False, 0)"});
    SetPar(71, QStringLiteral("1"));
    AccPos = AccPosRecord();
  }

  // The dashboard's counts of printers: in work, and waiting for issue.
  static std::pair<int, int> dashboard() {
    clsCartApp app;
    return {app.ВсьогоВРемонті(1), app.ВсьогоНаВидачі(1)};
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30)};
};

TEST_F(BilledRepairTest, EveryWayOfBillingIssuesTheRepairAndTheDashboardStopsCountingIt) {
  EXPECT_EQ(dashboard(), std::make_pair(2, 1));
  // Into a new account's act, then bound by hand to that act's line, then given out by
  // the issue of the account's document (the client's oldest unbilled repair).
  const Billed billed = BillWorkInNewAccount(BilledWork::Apparatus, 1, 1, 31, 0);
  ASSERT_TRUE(billed.done);
  EXPECT_EQ(BindRepair(32, billed.value.line).text, QString());
  clsModelApp model;
  model.setInit(1);
  std::int16_t one = 1;
  ASSERT_TRUE(model.СписатьFIFOWH(one, 1, billed.value.line, false));

  EXPECT_EQ(rows("SELECT Id, DateLast, [Out] FROM AppRepair ORDER BY Id"),
            (QStringList{"31|10.03.2025|True", "32|10.03.2025|True", "33|10.03.2025|True"}));
  EXPECT_EQ(dashboard(), std::make_pair(0, 0));
}

// The page writes only what the worker changed: a repair billed before Out followed
// billing is issued by the next save of the page, whatever that save changes.
TEST_F(BilledRepairTest, TheRepairsPageKeepsOutWithTheIssueDate) {
  run({"UPDATE AppRepair SET DateLast = #03/05/2025#, Id_actT = 7 WHERE Id = 31"});
  EXPECT_EQ(dashboard(), std::make_pair(2, 1));
  service_centre::appcard::RepairEdit remark;
  remark.id = 31;
  remark.remark = QStringLiteral("Замена ролика");
  ASSERT_TRUE(service_centre::appcard::SaveRepairs(1, {remark}).done);
  EXPECT_EQ(rows("SELECT DateLast, [Out], Remark FROM AppRepair WHERE Id = 31"), QStringList{"05.03.2025|True|Замена ролика"});
  EXPECT_EQ(dashboard(), std::make_pair(2, 0));

  // The issue date cleared: not issued, and ready for issue again.
  service_centre::appcard::RepairEdit cleared;
  cleared.id = 31;
  cleared.dateLast = std::optional<vb::Date>();
  ASSERT_TRUE(service_centre::appcard::SaveRepairs(1, {cleared}).done);
  EXPECT_EQ(rows("SELECT DateLast, [Out] FROM AppRepair WHERE Id = 31"), QStringList{"Null|False"});
  EXPECT_EQ(dashboard(), std::make_pair(2, 1));
}

}  // namespace
