// The account postings called as a careless caller would: a quantity, price, sum,
// discount or VAT that is no number or beyond its bound, a negative where it is wrong, a
// client, organisation, account, document, position, card, work, worker, warehouse,
// item or kind that is not there (or is another account's or document's). Each raises
// error 5 and writes nothing.
#include <gtest/gtest.h>

#include "CarelessCallers.h"
#include "MainDatabase.h"
#include "accounts/AccPos.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountDocuments.h"
#include "accounts/DocumentDeletion.h"
#include "accounts/DocumentsFromWorks.h"
#include "accounts/HandOverActs.h"
#include "accounts/clsAccount.h"
#include "foundation/Settings.h"

namespace {

using testsupport::Allowed;

// An id that none of the rows inserted by SetUp carries. Zero could not serve as the missing id,
// because stored rows and several calls below use 0 where no organisation, warehouse or worker is
// set.
constexpr std::int32_t kNowhere = 11111111;

class CarelessAccountCallerTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')", "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "DELETE FROM AccountOrg", "INSERT INTO AccountOrg (Id, Name, PDV) VALUES (1, 'Картридж-Сервис', 20)",
         "INSERT INTO CartModels (Id, Name, Type) VALUES (1, 'Q2612A', 1)",
         "INSERT INTO CartCards (ID, Model, Client, Eternal) VALUES (1, 1, 1, False)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (101, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Price, PriceVK) VALUES (1, 1, 101, 1, 120.5, 100)",
         "INSERT INTO CartCardsTable (Id, Id_main, Id_actT, Spec, Client) VALUES (1, 1, 0, 1, 1)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, [Number], [Date], [Sum]) VALUES (5, 1, 1, '1', #03/01/2025#, 10)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(1, 5, 0, 'Товары', 0, 'Бумага', 1, 10, 10)",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (8, 5, 6, #03/01/2025#, '1')",
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum]) VALUES (1, 5, 1, #03/01/2025#, 10)",
         // A position of another account, a line of the document, a worker and a hand-over act.
         "INSERT INTO AccountT (Id, Id_organ, Id_client, [Number], [Date]) VALUES (6, 1, 1, '2', #03/01/2025#)",
         // An account made before its workstation had an organisation.
         "INSERT INTO AccountT (Id, Id_organ, Id_client, [Number], [Date]) VALUES (7, 0, 1, '3', #03/01/2025#)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, Price, [Sum]) VALUES "
         "(2, 6, 0, 'Товары', 0, 'Бумага', 1, 10, 10)",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (9, 6, 6, #03/01/2025#, '2')",
         "INSERT INTO AccountAct (Id, Id_main, Id_groupe, Tovar, QTY, QTYout, Price, [Sum], Id_account) VALUES "
         "(20, 9, 0, 'Бумага', 1, 0, 10, 10, 2)",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (3, 'Сидоров', 2)",
         "INSERT INTO TovarsGroupe (Id, Name) VALUES (1, 'Бумага')", "INSERT INTO Tovars (Id, Name, Id_main) VALUES (1, 'A4', 1)",
         "INSERT INTO VcartT (Id, Type, [Date], Id_worker, Id_client, Id_organ, [Number]) VALUES "
         "(4, 15, #03/01/2025#, 3, 1, 1, '1')",
         "INSERT INTO Vcart (Id, Id_main, Id_model, Id_cartIn, Id_cartOut) VALUES (40, 4, 1, 0, 0)"});
    // Parameter 71 is the workstation's own organisation. With it set to 1, the billing cases that
    // pass organisation 0 are not refused merely for want of one.
    SetPar(71, QStringLiteral("1"));
    // AccPos is global and outlives a test, so it is reset here to keep positions from an earlier
    // test out of this one.
    AccPos = AccPosRecord();
  }

  // Reads account 5 afresh on each call, so a field changed by one case does not carry over to the
  // next. The result is dereferenced unchecked: the account must exist.
  static accounts::accountcard::Header header() { return *accounts::accountcard::loadHeader(5); }
  // A position of a goods item of a goods group.
  static accounts::accountcard::Position goods() {
    // Group 1 and item 1 both exist, and the item lies in that group, so a case that replaces
    // itemId alone leaves the item as the only wrong reference.
    auto p = position(1, 1, 1);
    p.groupId = 1;
    p.itemId = 1;
    return p;
  }
  // Describes the stored act 4, with client 1 and organisation 1. Cases that store a new act set
  // the id to 0 first; worker 3 is the one SetUp inserts.
  static ActHeader act(std::int32_t worker) {
    return {4, ActKind::Issue, vb::Date::fromParts(2025, 3, 10), worker, 1, 1, QStringLiteral("1"), {}};
  }
  // Leaves document, warehouse and worker to the caller, so each case can spoil one of them. For
  // instance, issue(9, kNowhere, 0) keeps a real document and has only the warehouse wrong.
  static accounts::accountdocs::IssueRequest issue(std::int32_t document, std::int32_t warehouse, std::int32_t worker) {
    return {document, 1, warehouse, worker, {}, false};
  }
  // Carries id 1, the position of account 5. The sum is taken as given and not computed from
  // quantity and price, so a bad value stays in the one field under test; position(1, 10, 10)
  // equals the stored row.
  static accounts::accountcard::Position position(double qty, double price, double sum) {
    accounts::accountcard::Position p;
    p.id = 1;
    p.item = QStringLiteral("Бумага");
    p.qty = qty;
    p.price = price;
    p.sum = sum;
    return p;
  }

  // Constructed with the fixture, so the time is already fixed when SetUp runs.
  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30)};
};

// Each entry is a label for the failure message and a call that puts the bad value v into a single
// argument. The optional third field adjusts which values count as bad: payments and issues from
// stock may be zero or negative, so only the remaining bad values must be refused there.
TEST_F(CarelessAccountCallerTest, AValueThatIsNoNumberOrBeyondItsBoundIsRefused) {
  // The lambdas capture nothing and can still call header() and position() because those helpers
  // are static.
  testsupport::expectEachBadValueRefused({
      {"a billed work's discount", [](double v) { BillWorks(1, QString(), 0, {{BilledWork::Cartridge, 1, 1, v}}); }},
      {"an account's VAT", [](double v) { auto h = header(); h.pdv = v; accounts::accountcard::saveHeader(h); }},
      {"a position's quantity", [](double v) { accounts::accountcard::insertPosition(5, position(v, 1, 1)); }},
      {"a position's price", [](double v) { accounts::accountcard::savePositions(5, {position(1, v, 1)}); }},
      {"a position's sum", [](double v) { accounts::accountcard::insertPosition(5, position(1, 1, v)); }},
      {"a payment", [](double v) { accounts::accountcard::insertPayment(5, {0, 1, std::nullopt, v, 0, {}}); }, Allowed::ZeroAndNegative},
      {"a payment saved", [](double v) { accounts::accountcard::savePayments({{1, 1, std::nullopt, v, 0, {}}}); }, Allowed::ZeroAndNegative},
      {"a document line's price", [](double v) { accounts::accountdocs::insertLine(8, {0, position(1, v, 1), 0}); }},
      {"a quantity taken into a document", [](double v) { accounts::accountdocs::createDocument(5, {{position(1, 10, 10), v}}); }, Allowed::Nothing},
      {"a quantity issued from stock", [](double v) { accounts::accountdocs::issueFromStock({8, 1, 1, 0, {}, false}, {{1, 0, 0, {}, v}}); }, Allowed::ZeroAndNegative},
      {"an issue line given back", [](double v) { DeleteIssueLine(1, 0, v, 1); }},
      {"a price remembered for a model", [](double v) { accounts::accountcard::rememberPrice(-1, 1, 101, v); }},
  });
}

TEST_F(CarelessAccountCallerTest, AnIdThatPointsNowhereIsRefused) {
  // SetUp runs once for the whole list, so no case may rely on rows written by another.
  // Organisation 0 is refused when an account is created or saved, and a document is refused for
  // account 7, which is already stored without one.
  testsupport::expectEachRefused({
      {"billing no client", [] { BillWorks(kNowhere, QString(), 0, {{BilledWork::Cartridge, 1, 1, 0}}); }},
      {"billing for no organisation", [] { BillWorks(1, QString(), kNowhere, {{BilledWork::Cartridge, 1, 1, 0}}); }},
      {"billing no work", [] { BillWorks(1, QString(), 0, {{BilledWork::Cartridge, 1, kNowhere, 0}}); }},
      {"billing a work of no card", [] { BillWorks(1, QString(), 0, {{BilledWork::Cartridge, kNowhere, 1, 0}}); }},
      {"billing no repair", [] { BillWorks(1, QString(), 0, {{BilledWork::Apparatus, 1, kNowhere, 0}}); }},
      {"a work into no client's account", [] { AddWorkToNewestAccount(BilledWork::Cartridge, kNowhere, 1, 1); }},
      {"an act of no client", [] { StoreNewAct({0, ActKind::Issue, vb::Date::fromParts(2025, 3, 10), 1, kNowhere, 0, {}, {}}); }},
      {"an act of no organisation", [] { StoreNewAct({0, ActKind::Issue, vb::Date::fromParts(2025, 3, 10), 1, 1, kNowhere, {}, {}}); }},
      {"an account of no client", [] { auto h = header(); h.clientId = kNowhere; accounts::accountcard::saveHeader(h); }},
      {"a new account of no organisation", [] { auto h = header(); h.organId = kNowhere; accounts::accountcard::storeNewAccount(h); }},
      {"a new account of no organisation chosen", [] { auto h = header(); h.organId = 0; accounts::accountcard::storeNewAccount(h); }},
      {"an account taken out of its organisation", [] { auto h = header(); h.organId = 0; accounts::accountcard::saveHeader(h); }},
      {"a document of an account without organisation", [] { AddDocument(7, 6); }},
      {"a position of no account", [] { accounts::accountcard::insertPosition(kNowhere, position(1, 1, 1)); }},
      {"a payment of no account", [] { accounts::accountcard::insertPayment(kNowhere, {0, 1, std::nullopt, 1, 0, {}}); }},
      {"a line of no document", [] { accounts::accountdocs::insertLine(kNowhere, {0, position(1, 1, 1), 0}); }},
      {"a document of no account", [] { accounts::accountdocs::createDocument(kNowhere, {{position(1, 10, 10), 1}}); }},
      {"a document of no position", [] { auto p = position(1, 10, 10); p.id = kNowhere; accounts::accountdocs::createDocument(5, {{p, 1}}); }},
      {"a document of another account's position",
       [] { auto p = position(1, 10, 10); p.id = 2; accounts::accountdocs::createDocument(5, {{p, 1}}); }},
      {"an account of no worker", [] { auto h = header(); h.workerId = kNowhere; accounts::accountcard::saveHeader(h); }},
      {"an account of worker -5", [] { auto h = header(); h.workerId = -5; accounts::accountcard::saveHeader(h); }},
      {"an account for no purpose", [] { auto h = header(); h.goalId = 999; accounts::accountcard::saveHeader(h); }},
      {"a position of no goods group", [] { auto p = position(1, 1, 1); p.groupId = kNowhere; accounts::accountcard::savePositions(5, {p}); }},
      {"a position of no goods", [] { auto p = goods(); p.itemId = kNowhere; accounts::accountcard::insertPosition(5, p); }},
      {"a position of no cartridge model",
       [] { auto p = position(1, 1, 1); p.groupId = -1; p.itemId = kNowhere; accounts::accountcard::insertPosition(5, p); }},
      {"a position of no apparatus model",
       [] { auto p = position(1, 1, 1); p.groupId = -2; p.itemId = kNowhere; accounts::accountcard::insertPosition(5, p); }},
      {"a document line of no goods", [] { auto p = goods(); p.itemId = kNowhere; accounts::accountdocs::insertLine(8, {0, p, 0}); }},
      {"a document line saved as no cartridge model",
       [] { auto p = position(1, 10, 10); p.groupId = -1; p.itemId = kNowhere; accounts::accountdocs::saveLines({{20, p, 2}}); }},
      {"a document of no kind", [] { accounts::accountdocs::saveDocuments({{8, 99, std::nullopt, QStringLiteral("1"), false, std::nullopt, {}, {}, 0, {}, {}, {}}}); }},
      {"a payment of no kind", [] { accounts::accountcard::insertPayment(5, {0, kNowhere, std::nullopt, 1, 0, {}}); }},
      {"a payment taken by no worker", [] { accounts::accountcard::insertPayment(5, {0, 1, std::nullopt, 1, kNowhere, {}}); }},
      {"a payment saved as no kind", [] { accounts::accountcard::savePayments({{1, kNowhere, std::nullopt, 10, 0, {}}}); }},
      {"an issue of no document", [] { accounts::accountdocs::issueFromStock(issue(kNowhere, 0, 0), {{20, 0, 0, {}, 1}}); }},
      {"an issue from no warehouse", [] { accounts::accountdocs::issueFromStock(issue(9, kNowhere, 0), {{20, 0, 0, {}, 1}}); }},
      {"an issue by no worker", [] { accounts::accountdocs::issueFromStock(issue(9, 0, kNowhere), {{20, 0, 0, {}, 1}}); }},
      {"an issue of another document's line", [] { accounts::accountdocs::issueFromStock(issue(8, 0, 0), {{20, 0, 0, {}, 1}}); }},
      {"a hand-over act of worker -5", [] { auto h = act(-5); h.id = 0; StoreNewAct(h); }},
      {"a hand-over act of worker 88888888", [] { auto h = act(88888888); h.id = 0; StoreNewAct(h); }},
      {"a hand-over act saved with no worker", [] { SaveActHeader(act(88888888), {}); }},
      {"a hand-over act line of no model", [] { SaveActLines(4, {{40, kNowhere, 0, 0, {}}}); }},
      {"a hand-over act line of no work", [] { SaveActLines(4, {{40, 1, 0, kNowhere, {}}}); }},
      {"a cartridge of no card into an act",
       [] { LinkCartridge(act(3), {}, kNowhere, ActSide::Issue, QStringLiteral("Иванов"), QString()); }},
  });
}

}  // namespace
