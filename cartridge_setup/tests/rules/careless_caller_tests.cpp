// The спецификация editor's postings called as a careless caller would: a quantity or
// price that is no number, negative or beyond its bound, a спецификация, column, model or
// item that is not there. Each is refused with a clear text (error 5, or the editor's
// own refusal) and writes nothing.
#include "CarelessCallers.h"
#include "VbError.h"
#include "cartridge_setup/SpecPrices.h"
#include "cartridge_setup/SpecStore.h"
#include "tovarsspec_fixture.h"

namespace {

constexpr std::int32_t kNowhere = 99999999;

// The editor refuses a line's figures as the worker typed them: its refusal, as an error.
void orRefused(const Outcome& o) {
  if (!o.done && !o.messages.empty()) throw vb::Error(vb::err::InvalidProcedureCall, o.messages.front().text);
}

cartridge_setup::specedit::LineRow line(std::int32_t item, const char* qty, const char* priceOut) {
  return {0, item, QStringLiteral("Тонер"), QString::fromUtf8(qty), QString::fromUtf8(priceOut), QStringLiteral("Да"), true};
}

cartridge_setup::specedit::SpecRow spec(const char* price) {
  cartridge_setup::specedit::SpecRow r;
  r.typeId = 1;
  r.version = QStringLiteral("1");
  r.statusId = 1;
  r.price = QString::fromUtf8(price);
  return r;
}

cartridge_setup::specprice::PriceRow price(std::int32_t column, const char* price) {
  return {0, column, QStringLiteral("Опт"), QString::fromUtf8(price), {}};
}

struct CarelessSpecCallerTest : TovarsSpecTest {
  void SetUp() override {
    TovarsSpecTest::SetUp();
    run({"INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (5, 10, 1, 1, 1)",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')"});
  }
};

TEST_F(CarelessSpecCallerTest, AFigureThatIsNoNumberOrBeyondItsBoundOrAnIdThatPointsNowhereIsRefused) {
  std::vector<testsupport::BadCallCase> cases;
  for (const char* bad : {"1e999", "-1e999", "1e308", "-1", "99999999999999999999"}) {
    cases.push_back({"a line's quantity", [bad] {
                       cartridge_setup::specedit::LineRow r = line(1, bad, "");
                       orRefused(cartridge_setup::specedit::AddNewContent(10, 5, r));
                     }});
    cases.push_back({"a line's selling price", [bad] {
                       cartridge_setup::specedit::LineRow r = line(1, "1", bad);
                       orRefused(cartridge_setup::specedit::AddNewContent(10, 5, r));
                     }});
    cases.push_back({"a спецификация's price", [bad] { cartridge_setup::specedit::AddNewSpec(10, spec(bad)); }});
    cases.push_back({"a column's price", [bad] { cartridge_setup::specprice::AddNewPriceSpec(10, QStringLiteral("Заправка #1"), 5, price(1, bad)); }});
  }
  cases.push_back({"a line of no item", [] { cartridge_setup::specedit::LineRow r = line(kNowhere, "1", ""); cartridge_setup::specedit::AddNewContent(10, 5, r); }});
  cases.push_back({"a line of no спецификация", [] { cartridge_setup::specedit::LineRow r = line(1, "1", ""); cartridge_setup::specedit::AddNewContent(10, kNowhere, r); }});
  cases.push_back({"a спецификация of no model", [] { cartridge_setup::specedit::AddNewSpec(kNowhere, spec("")); }});
  cases.push_back({"a price of no спецификация", [] { cartridge_setup::specprice::AddNewPriceSpec(10, {}, kNowhere, price(1, "5")); }});
  cases.push_back({"a price in no column", [] { cartridge_setup::specprice::AddNewPriceSpec(10, {}, 5, price(kNowhere, "5")); }});
  testsupport::expectEachRefused(cases);
}

}  // namespace
