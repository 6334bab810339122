// The stock postings called as a careless caller would: a quantity or price that is no
// number or beyond its bound, 0 or a negative where those are wrong, a warehouse,
// document, item, batch or row that is not there. Each raises error 5 and writes nothing.
#include "CarelessCallers.h"
#include "foundation/Settings.h"
#include "ledger_fixture.h"
#include "warehouse/GoodsAnalogs.h"
#include "warehouse/GoodsCatalogue.h"
#include "warehouse/PriceBalance.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/StockDeletion.h"
#include "warehouse/StockDocuments.h"

namespace {

using testsupport::Allowed;

// Used for every kind of id, so it must stay far above the ids the fixture's rows receive. If it
// ever matched a row, a case would stop testing a missing one.
constexpr std::int32_t kNowhere = 55555555;

// Holds one valid example of each document and row the postings take. A case can then spoil a
// single argument and be sure that the refusal comes from that one.
class CarelessCallerTest : public LedgerTest {
 protected:
  // The order matters: goods have to be in stock before the write-off can produce a row.
  // Afterwards the batch of 10 at price 5 has given 2 and holds 8, which is enough for the
  // quantities of 1 used below.
  void SetUp() override {
    LedgerTest::SetUp();
    SetParTotal(24, QStringLiteral("1"));  // a components warehouse: спецификации write off
    received = receipt(wh, 1);
    stocked = batch(received, toner, 10, 5);
    issued = issue(wh);
    WriteOffRequest r = request(1, issued, toner, 2);
    // An ASSERT and not an EXPECT: with nothing written, front() on the next line would be
    // undefined. A fatal failure in SetUp also keeps the test body from running on ids that are
    // still 0.
    ASSERT_TRUE(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh));
    row = r.Written.front().outputId;
    transfer = bill(wh, other);
    cartridgeWork = work();
    group = rows(QStringLiteral("SELECT Id_main FROM Tovars WHERE Id = ?"), {toner}).front().toInt();
  }

  // A request of the type into its owner, for `qty` of the toner.
  WriteOffRequest into(std::int16_t type, double qty) {
    // The type picks the owner: 1 the issue, 2 the cartridge work, any other the transfer bill.
    // TargetWH is filled in whatever the type, so a case for a transfer has nothing to add.
    WriteOffRequest r = request(type, type == 1 ? issued : type == 2 ? cartridgeWork : transfer, toner, qty);
    r.TargetWH = other;
    return r;
  }

  // Ids from SetUp: stocked is the batch in the receipt received, row is the write-off of 2 from
  // it into issued, and group is the toner's group.
  std::int32_t received = 0, stocked = 0, issued = 0, row = 0, transfer = 0, cartridgeWork = 0, group = 0;
};

// In each case v replaces one quantity, price or sum and the rest stays valid. Allowed tells the
// helper which doubtful values are legal there. Nothing means that 0 and negatives must be refused
// as well, as for a write-off. A return permits both, because a negative return takes more goods
// into the row.
TEST_F(CarelessCallerTest, AValueThatIsNoNumberOrBeyondItsBoundIsRefused) {
  using warehouse::stockdocs::DocumentHeader;
  // One ordinary date for all the headers, so that a refused header can only be refused for its
  // sum.
  const vb::Date day = vb::Date::fromParts(2026, 3, 21);
  // The lambdas hold the fixture and day by reference and run inside this call. Each builds a new
  // request for every value, because a write-off records its rows in the request it is given. For
  // a batch chosen by hand and for a changed line the request starts at 0, since the quantity
  // tested is passed beside it.
  testsupport::expectEachBadValueRefused({
      {"a FIFO write-off's quantity", [&](double v) { auto r = into(1, v); warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }, Allowed::Nothing},
      {"a FIFO write-off's price", [&](double v) { auto r = into(2, 1); r.Price = v; warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }},
      {"a FIFO write-off's selling price", [&](double v) { auto r = into(4, 1); r.PriceOut = v; warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }},
      {"a batch chosen by hand", [&](double v) { auto r = into(1, 0); warehouse::ledger::writeOffBatch(r, stocked, v); }, Allowed::Nothing},
      {"a return", [&](double v) { warehouse::ledger::returnQuantity(row, v, false); }, Allowed::ZeroAndNegative},
      {"a batch's quantity", [&](double v) { warehouse::ledger::setBatchQuantity(stocked, v); }},
      {"a batch's price", [&](double v) { warehouse::ledger::setBatchPrice(stocked, v); }},
      {"a batch re-priced", [&](double v) { warehouse::ledger::reprice(stocked, v); }},
      {"a price balance", [&](double v) { warehouse::ledger::writeOffPriceBalance(stocked, v, stocked); }, Allowed::Nothing},
      {"a receipt line's quantity", [&](double v) { warehouse::stockdocs::addReceiptLine(received, toner, v, 1, 1); }},
      {"a receipt line's price", [&](double v) { warehouse::stockdocs::addReceiptLine(received, toner, 1, v, 1); }},
      {"a receipt line's sum", [&](double v) { warehouse::stockdocs::addReceiptLine(received, toner, 1, 1, v); }},
      {"a receipt saved", [&](double v) { warehouse::stockdocs::saveReceipt(received, std::nullopt, {{stocked, 10, v, 50, {}}}); }},
      {"a receipt's sum", [&](double v) { warehouse::stockdocs::createReceipt(DocumentHeader{day, 1, wh, {}, v}); }},
      {"an issue's sum", [&](double v) { warehouse::stockdocs::saveIssueHeader(issued, DocumentHeader{day, 1, wh, {}, v}); }},
      {"an issue line's quantity", [&](double v) { auto more = into(1, 0); warehouse::stockdocs::changeLineQuantity(row, v, more, wh); }, Allowed::Nothing},
      {"a transfer's sum", [&](double v) { warehouse::stockdocs::createTransfer({day, 1, 1, wh, other, {}, v}); }},
      {"a transfer line deleted", [&](double v) { DeleteTransferLine(row, 0, v, transfer); }},
      {"a good's minimum stock", [&](double v) { warehouse::GoodsCatalogue::AddGood(group, QStringLiteral("Барабан"), 0, v, 0, 0); }},
      {"a good's price", [&](double v) { warehouse::GoodsCatalogue::SaveGoods(group, {{toner, QStringLiteral("Тонер"), 0, 0, 0, 0, v}}); }},
      {"a recorded work's price", [&](double v) { auto r = into(2, 1); r.Price = v; warehouse::specpost::recordWork(r); }},
  });
}

// The counterpart for ids: one id in each case is kNowhere, and the quantities are a harmless 1.
// As the batch still holds 8, a write-off cannot fail here for lack of goods, which would hide an
// id that nobody looked up.
TEST_F(CarelessCallerTest, AnIdThatPointsNowhereIsRefused) {
  using warehouse::stockdocs::DocumentHeader;
  // The headers below carry this date and no sum, or std::nullopt in its place, so the warehouse
  // is the only thing wrong with them.
  const vb::Date day = vb::Date::fromParts(2026, 3, 21);
  // A new posting that takes an id belongs in this list, and one that takes a quantity, price or
  // sum belongs in the list of the test above.
  testsupport::expectEachRefused({
      {"a write-off of no item", [&] { auto r = into(1, 1); r.Id_Tovar = kNowhere; warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }},
      {"a write-off into no issue", [&] { auto r = into(1, 1); r.Id_main = kNowhere; warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }},
      {"a write-off into no work", [&] { auto r = into(2, 1); r.Id_main = kNowhere; warehouse::ledger::writeOffBatch(r, stocked, 1); }},
      {"a transfer into no warehouse", [&] { auto r = into(4, 1); r.TargetWH = kNowhere; warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }},
      {"a write-off for no act line", [&] { auto r = into(1, 1); r.Id_act = kNowhere; warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, wh); }},
      {"a return of no row", [&] { warehouse::ledger::returnQuantity(kNowhere, 1, false); }},
      {"a price for no batch", [&] { warehouse::ledger::setBatchPrice(kNowhere, 1); }},
      {"a receipt in no warehouse", [&] { warehouse::stockdocs::createReceipt(DocumentHeader{day, 1, kNowhere, {}, std::nullopt}); }},
      {"an issue from no warehouse", [&] { warehouse::stockdocs::createIssue(DocumentHeader{day, 1, kNowhere, {}, std::nullopt}); }},
      {"a receipt line in no receipt", [&] { warehouse::stockdocs::addReceiptLine(kNowhere, toner, 1, 1, 1); }},
      {"a transfer to no warehouse", [&] { warehouse::stockdocs::saveTransferHeader(transfer, {day, 1, 1, wh, kNowhere, {}, std::nullopt}); }},
      {"a good in no group", [&] { warehouse::GoodsCatalogue::AddGood(kNowhere, QStringLiteral("Барабан"), 0, 0, 0, 0); }},
      {"an analog of no good", [&] { GoodsAnalogs::Add(toner, kNowhere, 1); }},
      {"a спецификация into no work", [&] { warehouse::specpost::writeOffSpec(1, kNowhere, wh); }},
      {"a work recorded on no work", [&] { auto r = into(2, 1); r.Id_main = kNowhere; warehouse::specpost::recordWork(r); }},
  });
}

}  // namespace
