// The apparatus card's and the reference's postings called as a careless caller would:
// a quantity or price that is no number or beyond its bound, a negative where it is
// wrong; a repair of another card or one deleted meanwhile, an owner, worker, item,
// accessory, state, warehouse, manufacturer or type that is not there. Each raises
// error 5 and writes nothing: no part or accessory goes to another repair instead.
#include <gtest/gtest.h>

#include "CarelessCallers.h"
#include "card_fixture.h"
#include "service_centre/AppCardOperations.h"
#include "service_centre/AppReference.h"
#include "service_centre/RepairAccessories.h"
#include "service_centre/RepairGoods.h"
#include "service_centre/RepairStates.h"

namespace {

using testsupport::Allowed;

// An id that none of the inserted rows carries, far above the ids in use here, so a row added by a
// posting is not likely to reach it.
constexpr std::int32_t kNowhere = 88888888;

// The helpers below build a posting's input around rows that exist and leave the doubtful value to
// their argument, so that a refusal can be laid to that value and not to the rest of the input.
class CarelessCardCallerTest : public CardTest {
 protected:
  // The base rows come first: what is added here hangs on card 5, repair 50 and worker 3.
  void SetUp() override {
    CardTest::SetUp();
    // A part charged to repair 50 of card 5, an accessory handed in with it, a reading.
    run({"INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Детали', 'Товар')",
         "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'Ролик', 1)", "INSERT INTO WH (Id, Name) VALUES (1, 'Главный')",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 5, 9, 0)",
         "INSERT INTO AppAccess (Id, Name) VALUES (1, 'Кабель')",
         "INSERT INTO AppRepaireAccs (Id, ID_main, Access, QTY) VALUES (300, 50, 1, 1)",
         "INSERT INTO AppCounters (Id, Id_main, Id_worker, [Date], Counter) VALUES (400, 5, 3, #03/01/2026#, '100')"});
  }

  // The card stays 5 whatever repair is given, so part(60, 1, 1) is a line of card 5 aimed at a
  // repair of card 6.
  static NewRepairGoodsLine part(std::int32_t repair, double qty, double price) { return {5, repair, 1, qty, price, 0}; }
  static NewAccessory cable(std::int32_t repair, double qty) { return {5, repair, 1, qty, {}, 0}; }
  static RepairGoodsLine charged(std::int32_t item, double price) {
    return {200, 50, vb::Date::fromParts(2026, 3, 2), item, 5, price};
  }
  static service_centre::appcard::CardFields fields(std::int32_t client) { return {1, client, QStringLiteral("SN-NEW"), {}, {}}; }
  // Sets the repair and the worker who did it; the other fields keep the defaults of RepairEdit.
  static service_centre::appcard::RepairEdit doneBy(std::int32_t worker) {
    service_centre::appcard::RepairEdit e;
    e.id = 50;
    e.workerOut = worker;
    return e;
  }
  // Each argument spoils one place: statePage(kNowhere, 3) has a bad state on the repair with a
  // good worker, statePage(101, kNowhere) the reverse. The history entry's own state stays 101,
  // which is in the reference, and its id 0 marks it as not stored yet.
  static RepairStatesPage statePage(std::int32_t state, std::int32_t historyWorker) {
    RepairStatesPage page;
    page.cardId = 5;
    page.repairs = {{50, state, vb::Date::fromParts(2026, 3, 10), {}}};
    page.historyRepair = 50;
    page.history = {{0, 101, vb::Date::fromParts(2026, 3, 10), std::nullopt, historyWorker, {}}};
    return page;
  }
};

// The helper hands each lambda its bad values one at a time, and the lambda puts the value into a
// single place of an otherwise usable call. The line and the accessory are named locals because
// the adding postings take an object they can write back into.
TEST_F(CarelessCardCallerTest, AValueThatIsNoNumberOrBeyondItsBoundIsRefused) {
  testsupport::expectEachBadValueRefused({
      {"a new part's price", [](double v) { auto l = part(50, 1, v); AddRepairGoodsLine(l); }},
      {"a new part's quantity", [](double v) { auto l = part(50, v, 1); AddRepairGoodsLine(l); }},
      {"a part's price saved", [](double v) { SaveRepairGoods(5, {charged(1, v)}, {}); }},
      {"a new accessory's number", [](double v) { auto a = cable(50, v); AddRepairAccessory(a); }},
      {"a quantity issued from stock", [](double v) { IssueRepairGoods(5, {{200, v}}, 1, 3, {}); }},
  });
}

// Repair 60 and kNowhere try two different rules. Repair 60 exists, so a check that merely looks
// for the row would let it through, and the part would land on card 6; kNowhere has no row at all.
// Worker -5 adds a negative id to the absent ones.
TEST_F(CarelessCardCallerTest, ARepairOfAnotherCardOrAnIdThatPointsNowhereIsRefused) {
  // The locals made and id receive what a posting creates. They are not looked at here, since the
  // call is expected to raise an error.
  testsupport::expectEachRefused({
      {"a part charged to another card's repair", [] { auto l = part(60, 1, 1); AddRepairGoodsLine(l); }},
      {"a part charged to a repair deleted meanwhile", [] { auto l = part(kNowhere, 1, 1); AddRepairGoodsLine(l); }},
      {"an accessory of another card's repair", [] { auto a = cable(60, 1); AddRepairAccessory(a); }},
      {"an accessory of a repair deleted meanwhile", [] { auto a = cable(kNowhere, 1); AddRepairAccessory(a); }},
      {"a part saved as no goods", [] { SaveRepairGoods(5, {charged(kNowhere, 9)}, {}); }},
      {"an accessory saved as none of the reference", [] { SaveAccessories(5, {{300, 50, kNowhere, 1, {}}}, {}); }},
      {"a new card of no owner", [] { service_centre::appcard::NewApp made; service_centre::appcard::AddNewApp(fields(kNowhere), 3, vb::Today(), made); }},
      {"a new card received by worker -5", [] { service_centre::appcard::NewApp made; service_centre::appcard::AddNewApp(fields(1), -5, vb::Today(), made); }},
      {"a card given to no owner", [] { service_centre::appcard::SaveProperties(5, fields(kNowhere)); }},
      {"a repair of no card", [] { std::int32_t id = 0; service_centre::appcard::AddNewWork(kNowhere, vb::Today(), 3, 3, id); }},
      {"a repair received by no worker", [] { std::int32_t id = 0; service_centre::appcard::AddNewWork(5, vb::Today(), kNowhere, 3, id); }},
      {"a repair done by no worker", [] { service_centre::appcard::SaveRepairs(5, {doneBy(kNowhere)}); }},
      {"an issue from no warehouse", [] { IssueRepairGoods(5, {{200, 1}}, kNowhere, 3, {}); }},
      {"an issue by worker -5", [] { IssueRepairGoods(5, {{200, 1}}, 1, -5, {}); }},
      {"a reading taken by no worker",
       [] {
         // The reading is later and higher than the stored one, 120 on 10 March after 100 on 1
         // March, which leaves the worker as the one thing wrong with it.
         NewCounterReading r{5, kNowhere, vb::Date::fromParts(2026, 3, 10), QStringLiteral("120"), {}, 0};
         AddCounterReading(r);
       }},
      {"a reading saved with no worker", [] { SaveCounterReadings(5, {{400, kNowhere, std::nullopt, QStringLiteral("100"), {}}}, {}); }},
      {"a repair set to no state", [] { auto p = statePage(kNowhere, 3); SaveRepairStates(p); }},
      {"a state's history by no worker", [] { auto p = statePage(101, kNowhere); SaveRepairStates(p); }},
      {"a model of no manufacturer", [] { std::int32_t id = 0; service_centre::appref::AddNewModelApp(QStringLiteral("X1"), kNowhere, 1, id); }},
      {"a model of no type", [] { std::int32_t id = 0; service_centre::appref::AddNewModelApp(QStringLiteral("X1"), 1, kNowhere, id); }},
      {"a model saved as no type",
       [] { service_centre::appref::LoadFromFormModelApp(1, {{1, QStringLiteral("M<1>"), QString::number(kNowhere), {}, {}}}); }},
      {"a model moved to no manufacturer", [] { service_centre::appref::MoveModel(1, kNowhere, 1); }},
  });
}

}  // namespace
