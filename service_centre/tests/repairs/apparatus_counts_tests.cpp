// The apparatus counts of the service dashboard and the cost of a repair's issued stock.
#include <gtest/gtest.h>

#include "TempDatabase.h"
#include "foundation/Globals.h"
#include "service_centre/clsCartApp.h"

// Fills a temporary database with repairs in different states and checks the two dashboard counts,
// the combined count by type and the cost of issued stock. A repair counts through its card and
// the card's model, so type 2 has two in work and one ready, while the one already out counts in
// neither. The combined result is held against the single counts, type by type.
TEST(ApparatusCounts, RepairsInWorkAndReadyForIssueByApparatusType) {
  // COUNTER columns number the rows from 1 in the order inserted, so Cart 1 is the card of a type
  // 2 model and Cart 2 of a type 3 one.
  testutils::TempDatabase db{{
      "CREATE TABLE AppModels (Id COUNTER, Type LONG)",
      "CREATE TABLE AppCards (Id COUNTER, Model LONG)",
      "CREATE TABLE AppRepair (Id COUNTER, Cart LONG, [Out] BIT, Ready BIT)",
      "CREATE TABLE AppRepaireTovars (Id COUNTER, Id_repair LONG)",
      "CREATE TABLE WHInput (Id COUNTER, Price DOUBLE)",
      "CREATE TABLE WHOutput (Id COUNTER, Id_srv LONG, Id_Input LONG, Type LONG, QTY DOUBLE, Id_act LONG)",
      "INSERT INTO AppModels (Type) VALUES (2)", "INSERT INTO AppModels (Type) VALUES (3)",
      "INSERT INTO AppCards (Model) VALUES (1)", "INSERT INTO AppCards (Model) VALUES (2)",
      "INSERT INTO AppRepair (Cart, [Out], Ready) VALUES (1, False, False)",
      "INSERT INTO AppRepair (Cart, [Out], Ready) VALUES (1, False, False)",
      "INSERT INTO AppRepair (Cart, [Out], Ready) VALUES (1, False, True)",
      "INSERT INTO AppRepair (Cart, [Out], Ready) VALUES (1, True, True)",
      "INSERT INTO AppRepair (Cart, [Out], Ready) VALUES (2, False, True)",
      "INSERT INTO AppRepair (Cart, [Out], Ready) VALUES (2, False, Null)",
      "INSERT INTO AppRepair (Cart, [Out], Ready) VALUES (9, False, False)",  // its card is gone
      "INSERT INTO AppRepaireTovars (Id_repair) VALUES (1)",
      "INSERT INTO WHInput (Price) VALUES (12.345)",
      "INSERT INTO WHOutput (Id_srv, Id_Input, Type, QTY, Id_act) VALUES (1, 1, 1, 2, 0)",
      "INSERT INTO WHOutput (Id_srv, Id_Input, Type, QTY, Id_act) VALUES (1, 1, 1, 5, 3)",  // already on an act
      "INSERT INTO WHOutput (Id_srv, Id_Input, Type, QTY, Id_act) VALUES (1, 1, 2, 7, 0)",  // not an issue to the repair
  }};
  // The class under test gets no connection of its own here; it works on this global.
  MainDb = db.db();
  clsCartApp app;
  EXPECT_EQ(app.ВсьогоВРемонті(2), 2);
  EXPECT_EQ(app.ВсьогоНаВидачі(2), 1);
  EXPECT_EQ(app.ВсьогоНаВидачі(3), 1);
  EXPECT_EQ(app.ВсьогоВРемонті(4), 0);
  // All types at once count as each type alone.
  const auto all = app.OpenRepairsByType();
  // Type 4 has no entry at all, which the loop below reads as zero.
  EXPECT_EQ(all.size(), 2u);
  for (std::int32_t type : {2, 3, 4}) {
    const auto it = all.find(type);
    EXPECT_EQ(it == all.end() ? 0 : it->second.inRepair, app.ВсьогоВРемонті(type)) << type;
    EXPECT_EQ(it == all.end() ? 0 : it->second.forIssue, app.ВсьогоНаВидачі(type)) << type;
  }
  // Only the first stock line counts: 2 × 12.345 = 24.69.
  EXPECT_DOUBLE_EQ(app.PriceRepare(1), 24.69);
  EXPECT_DOUBLE_EQ(app.PriceRepare(2), 0);
  // The global is emptied before the temporary database goes out of scope, so no handle to it is
  // left for a later test.
  MainDb = dao::Database();
}
