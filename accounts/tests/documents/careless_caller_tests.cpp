// The account postings called as a careless caller would: a quantity, price, sum,
// discount or VAT that is no number or beyond its bound, a negative where it is wrong, a
// client, organisation, account, document, card or work that is not there. Each raises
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
#include "foundation/Settings.h"

namespace {

using testsupport::Allowed;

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
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum]) VALUES (1, 5, 1, #03/01/2025#, 10)"});
    SetPar(71, QStringLiteral("1"));
    AccPos = AccPosRecord();
  }

  static accountcard::Header header() { return *accountcard::loadHeader(5); }
  static accountcard::Position position(double qty, double price, double sum) {
    accountcard::Position p;
    p.id = 1;
    p.item = QStringLiteral("Бумага");
    p.qty = qty;
    p.price = price;
    p.sum = sum;
    return p;
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2025, 3, 10, 14, 30)};
};

TEST_F(CarelessAccountCallerTest, AValueThatIsNoNumberOrBeyondItsBoundIsRefused) {
  testsupport::expectEachBadValueRefused({
      {"a billed work's discount", [](double v) { BillWorks(1, QString(), 0, {{BilledWork::Cartridge, 1, 1, v}}); }},
      {"an account's VAT", [](double v) { auto h = header(); h.pdv = v; accountcard::saveHeader(h); }},
      {"a position's quantity", [](double v) { accountcard::insertPosition(5, position(v, 1, 1)); }},
      {"a position's price", [](double v) { accountcard::savePositions(5, {position(1, v, 1)}); }},
      {"a position's sum", [](double v) { accountcard::insertPosition(5, position(1, 1, v)); }},
      {"a payment", [](double v) { accountcard::insertPayment(5, {0, 1, std::nullopt, v, 0, {}}); }, Allowed::ZeroAndNegative},
      {"a payment saved", [](double v) { accountcard::savePayments({{1, 1, std::nullopt, v, 0, {}}}); }, Allowed::ZeroAndNegative},
      {"a document line's price", [](double v) { accountdocs::insertLine(8, {0, position(1, v, 1), 0}); }},
      {"a quantity taken into a document", [](double v) { accountdocs::createDocument(5, 0, {{position(1, 10, 10), v}}); }, Allowed::Nothing},
      {"a quantity issued from stock", [](double v) { accountdocs::issueFromStock({8, 1, 1, 0, {}, false}, {{1, 0, 0, {}, v}}); }, Allowed::ZeroAndNegative},
      {"an issue line given back", [](double v) { DeleteIssueLine(1, 0, v, 1); }},
  });
}

TEST_F(CarelessAccountCallerTest, AnIdThatPointsNowhereIsRefused) {
  testsupport::expectEachRefused({
      {"billing no client", [] { BillWorks(kNowhere, QString(), 0, {{BilledWork::Cartridge, 1, 1, 0}}); }},
      {"billing for no organisation", [] { BillWorks(1, QString(), kNowhere, {{BilledWork::Cartridge, 1, 1, 0}}); }},
      {"billing no work", [] { BillWorks(1, QString(), 0, {{BilledWork::Cartridge, 1, kNowhere, 0}}); }},
      {"billing a work of no card", [] { BillWorks(1, QString(), 0, {{BilledWork::Cartridge, kNowhere, 1, 0}}); }},
      {"billing no repair", [] { BillWorks(1, QString(), 0, {{BilledWork::Apparatus, 1, kNowhere, 0}}); }},
      {"a work into no client's account", [] { AddWorkToNewestAccount(BilledWork::Cartridge, kNowhere, 1, 1); }},
      {"an act of no client", [] { StoreNewAct({0, ActKind::Issue, vb::Date::fromParts(2025, 3, 10), 1, kNowhere, 0, {}, {}}); }},
      {"an act of no organisation", [] { StoreNewAct({0, ActKind::Issue, vb::Date::fromParts(2025, 3, 10), 1, 1, kNowhere, {}, {}}); }},
      {"an account of no client", [] { auto h = header(); h.clientId = kNowhere; accountcard::saveHeader(h); }},
      {"a new account of no organisation", [] { auto h = header(); h.organId = kNowhere; accountcard::storeNewAccount(h); }},
      {"a position of no account", [] { accountcard::insertPosition(kNowhere, position(1, 1, 1)); }},
      {"a payment of no account", [] { accountcard::insertPayment(kNowhere, {0, 1, std::nullopt, 1, 0, {}}); }},
      {"a line of no document", [] { accountdocs::insertLine(kNowhere, {0, position(1, 1, 1), 0}); }},
      {"a document of no account", [] { accountdocs::createDocument(kNowhere, 0, {{position(1, 10, 10), 1}}); }},
  });
}

}  // namespace
