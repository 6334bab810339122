// The cartridge card's and model's postings called as a careless caller would: a quantity, price,
// sum, count or weight that is no number or beyond its bound, a negative where it is
// wrong, a card, client, model, item or line that is not there. Each raises error 5 and
// writes nothing.
#include "CarelessCallers.h"
#include "card_tabs_fixture.h"
#include "cartridges/CardPostings.h"
#include "cartridges/CardTabs.h"
#include "cartridges/HandGoods.h"
#include "cartridges/ModelProperties.h"
#include "cartridges/clsModel.h"

namespace {

using testsupport::Allowed;

constexpr std::int32_t kNowhere = 99999999;

class CarelessCardCallerTest : public CardTabsTest {
 protected:
  void SetUp() override {
    CardTabsTest::SetUp();
    taken(31, 21, 11, 2);
    recorded(41, 21, 1);
  }
  static cartridges::handgoods::NewLine line(std::int32_t item, double qty) {
    cartridges::handgoods::NewLine l;
    l.cardId = 1;
    l.itemId = item;
    l.name = QStringLiteral("Тонер");
    l.qty = qty;
    l.day = vb::Date::fromParts(2026, 3, 10);
    l.setting81 = QStringLiteral("1");
    l.clientId = 1;
    l.wh = 1;
    return l;
  }
  static cartridges::cardpost::NewCard card(const QString& countDo, const QString& totalSum) {
    cartridges::cardpost::NewCard c;
    c.modelId = 1;
    c.modelName = QStringLiteral("Q2612A");
    c.typeId = 1;
    c.clientId = 1;
    c.clientName = QStringLiteral("Иванов");
    c.barcode = QStringLiteral("TST000099");
    c.countDo = countDo;
    c.totalSum = totalSum;
    return c;
  }
  static cartridges::cardpost::CardProperties properties(const QString& countDo) {
    return {1, 1, QStringLiteral("TST000001"), countDo, {}, QStringLiteral("False"), {}};
  }
};

TEST_F(CarelessCardCallerTest, AValueThatIsNoNumberOrBeyondItsBoundIsRefused) {
  testsupport::expectEachBadValueRefused({
      {"a goods line's quantity", [](double v) { cartridges::handgoods::addGoods(line(101, v)); }, Allowed::Nothing},
      {"a work line's quantity", [](double v) { cartridges::handgoods::addWork(line(201, v)); }, Allowed::Nothing},
      {"a work line's new quantity", [](double v) { cartridges::handgoods::editWork(1, 41, 201, QStringLiteral("Чистка"), v, 30); }},
      {"a work line's new price", [](double v) { cartridges::handgoods::editWork(1, 41, 201, QStringLiteral("Чистка"), 1, v); }},
      {"a goods line's new quantity",
       [](double v) { cartridges::handgoods::changeGoods(1, 31, 101, QStringLiteral("Тонер"), 2, v, 1, {}, {}); }},
      {"a selling price", [](double v) { cartridges::handgoods::setPriceOut(1, 31, false, QStringLiteral("Тонер"), v); }},
      {"a model's weight", [](double v) { cartridges::modelprop::SetNumber(1, cartridges::modelprop::Field::Weight, v); }},
      {"a model's cycles", [](double v) { cartridges::modelprop::SetNumber(1, cartridges::modelprop::Field::Cycles, v); }},
      {"a new card's sum", [](double v) { cartridges::cardpost::addNewCart(card({}, QString::number(v)), 1); }},
      {"a model's selling price",
       [](double v) {
         clsModel model;
         model.setInit(1);
         model.setPriceForSpec(1, 0, v);
       }},
  });
}

TEST_F(CarelessCardCallerTest, ATypedFigureBeyondItsFieldOrAnIdThatPointsNowhereIsRefused) {
  const QString kHuge = QStringLiteral("99999999999999999999");
  testsupport::expectEachRefused({
      {"a new card's count", [&] { cartridges::cardpost::addNewCart(card(kHuge, {}), 1); }},
      {"a new card's count below 0", [] { cartridges::cardpost::addNewCart(card(QStringLiteral("-3"), {}), 1); }},
      {"a new card's sum", [] { cartridges::cardpost::addNewCart(card({}, QStringLiteral("1e999")), 1); }},
      {"a new card's negative sum", [] { cartridges::cardpost::addNewCart(card({}, QStringLiteral("-1")), 1); }},
      {"a card's count", [&] { cartridges::cardpost::saveProperties(1, properties(kHuge)); }},
      {"a weight", [] { cartridges::cardtabs::saveQuality(1, {{21, {}, QStringLiteral("1e308"), {}, {}, {}, {}}}); }},
      {"a new card of no model", [] { auto c = card({}, {}); c.modelId = kNowhere; cartridges::cardpost::addNewCart(c, 1); }},
      {"a new card of no client", [] { auto c = card({}, {}); c.clientId = kNowhere; cartridges::cardpost::addNewCart(c, 1); }},
      {"a card given to no client", [] { cartridges::cardpost::changeOwner(1, kNowhere, QStringLiteral("Никто")); }},
      {"no card's properties", [] { cartridges::cardpost::saveProperties(kNowhere, properties({})); }},
      {"goods of no item", [] { cartridges::handgoods::addGoods(line(kNowhere, 1)); }},
      {"goods on no card", [] { auto l = line(101, 1); l.cardId = kNowhere; cartridges::handgoods::addGoods(l); }},
      {"a price of no line", [] { cartridges::handgoods::setPriceOut(1, kNowhere, true, QStringLiteral("Чистка"), 1); }},
  });
}

}  // namespace
