// The cartridge card's and model's postings called as a careless caller would: a quantity, price,
// sum, count or weight that is no number or beyond its bound, a negative where it is
// wrong, a card, client, model, item or line that is not there. Each raises error 5 and
// writes nothing.
#include "CarelessCallers.h"
#include "VbError.h"
#include "card_tabs_fixture.h"
#include "cartridges/CardPostings.h"
#include "cartridges/CardTabs.h"
#include "cartridges/HandGoods.h"
#include "cartridges/ModelProperties.h"
#include "cartridges/clsModel.h"

namespace {

using testsupport::Allowed;

constexpr std::int32_t kNowhere = 99999999;

// A posting refused as expectEachRefused has it, with the text the worker is shown.
struct SaidCase {
  const char* what;
  std::function<void()> post;
  const char* said;
};
void expectEachRefusedSaying(const std::vector<SaidCase>& cases) {
  std::vector<testsupport::BadCallCase> calls;
  for (const auto& c : cases) calls.push_back({c.what, c.post});
  testsupport::expectEachRefused(calls);
  for (const auto& c : cases) {
    QString said;
    try {
      c.post();
    } catch (const vb::Error& e) {
      said = e.description();
    }
    EXPECT_EQ(said, QString::fromUtf8(c.said)) << c.what;
  }
}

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
         model.setPriceForSpec(1, 0, v, 0);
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

// The quality and exchange-fund pages hand their cells over as texts. A client, tester or
// mark that names no row, a date that is no day of the calendar and a weight that is no
// number are refused with their text, after a good row was already written: the stored
// dates, owner and tester stay. A tester stored before its record went stays savable.
TEST_F(CarelessCardCallerTest, ACardPageRefusesACellThatNamesNothingWithItsText) {
  using cartridges::cardtabs::FundRow;
  using cartridges::cardtabs::QualityRow;
  run({"INSERT INTO Workers (Id, Name) VALUES (30, 'Тестер')",
       "UPDATE CartCardsTable SET LastDate = #03/04/2026#, WorkDate = #03/02/2026 11:00:00#, TestDate = #03/03/2026#, "
       "WeightInp = 90, TestWorker = 30 WHERE Id = 21"});
  const auto fund = [](const char* date, const char* client) {
    cartridges::cardtabs::saveFund(1, {{22, {}, QStringLiteral("2"), {}, {}},
                                       {21, QString::fromUtf8(date), QString::fromUtf8(client), {}, {}}});
  };
  const auto quality = [](const char* workDate, const char* weightIn, const char* weightOut, const char* testDate,
                          const char* tester, const char* mark) {
    cartridges::cardtabs::saveQuality(
        1, {{22, {}, QStringLiteral("1"), {}, {}, {}, {}},
            {21, QString::fromUtf8(workDate), QString::fromUtf8(weightIn), QString::fromUtf8(weightOut),
             QString::fromUtf8(testDate), QString::fromUtf8(tester), QString::fromUtf8(mark)}});
  };
  const std::vector<SaidCase> cases = {
      {"a work given to no client", [&] { fund("04.03.2026", "88888888"); }, "Клиент № 88888888 не найден"},
      {"a work given to client -5", [&] { fund("04.03.2026", "-5"); }, "Клиент № -5 не найден"},
      {"a work given to client abc", [&] { fund("04.03.2026", "abc"); }, "Клиент № abc не найден"},
      {"an issue on 31 February", [&] { fund("31.02.2026", "1"); },
       "Дата выдачи «31.02.2026»: Значение должно быть датой!"},
      {"an issue on 99.99.9999", [&] { fund("99.99.9999", "1"); }, "Дата выдачи «99.99.9999»: Значение должно быть датой!"},
      {"a test by no worker", [&] { quality("", "90", "", "", "88888888", ""); }, "Работник № 88888888 не найден"},
      {"a test by worker -5", [&] { quality("", "90", "", "", "-5", ""); }, "Работник № -5 не найден"},
      {"a mark of no row", [&] { quality("", "90", "", "", "30", "777"); }, "Оценка качества № 777 не найдена"},
      {"a work on 31 February", [&] { quality("31.02.2026", "90", "", "", "30", ""); },
       "Дата работы «31.02.2026»: Значение должно быть датой!"},
      {"a test on 99.99.9999", [&] { quality("", "90", "", "99.99.9999", "30", ""); },
       "Дата теста «99.99.9999»: Значение должно быть датой!"},
      {"a weight abc", [&] { quality("", "abc", "", "", "30", ""); }, "Вес вх «abc»: Значение должно быть числовым!"},
      {"a weight -1", [&] { quality("", "90", "-1", "", "30", ""); }, "Вес вых «-1»: Значение должно быть положительным!"},
  };
  expectEachRefusedSaying(cases);

  run({"DELETE FROM Workers WHERE Id = 30"});
  EXPECT_TRUE(cartridges::cardtabs::saveQuality(1, {{21, {}, QStringLiteral("91"), {}, {}, QStringLiteral("30"), {}}}).done);
  EXPECT_EQ(rows("SELECT WeightInp, TestWorker FROM CartCardsTable WHERE Id = 21"), QStringList{"91|30"});
}

// The works tab hands its rows over as texts, one row at a time (storeWork) or the whole
// list (saveWorks). A reception or issue date that is no day of the calendar and a worker
// who is nobody are refused with the cell's name and text: the stored reception date is
// never erased, nothing of the list is written. A worker stored before his record went
// stays savable.
TEST_F(CarelessCardCallerTest, AWorksRowRefusesADateThatIsNoDayAndAWorkerWhoIsNobody) {
  using cartridges::cardpost::WorkCells;
  const cartridges::cardpost::CardContext ctx{1, {}, 1, QStringLiteral("TST000001")};
  const auto cells = [](std::int32_t work, const char* firstDate, const char* worker, const char* lastDate) {
    WorkCells c;
    c.row = work == 21 ? 1 : 2;
    c.id = work ? QString::number(work) : QString();
    c.firstDate = QString::fromUtf8(firstDate);
    c.worker = QString::fromUtf8(worker);
    c.lastDate = QString::fromUtf8(lastDate);
    return c;
  };
  const WorkCells good = cells(22, "05.03.2026 09:00", "1", "");
  const std::vector<SaidCase> cases = {
      {"a row received on 31 February", [&] { cartridges::cardpost::storeWork(ctx, cells(21, "31.02.2026", "1", "")); },
       "Дата приема «31.02.2026»: Значение должно быть датой!"},
      {"a row received on 00.00.0000", [&] { cartridges::cardpost::storeWork(ctx, cells(21, "00.00.0000", "1", "")); },
       "Дата приема «00.00.0000»: Значение должно быть датой!"},
      {"a new row issued on abc", [&] { cartridges::cardpost::storeWork(ctx, cells(0, "10.03.2026", "1", "abc")); },
       "Дата выдачи «abc»: Значение должно быть датой!"},
      {"a row by no worker", [&] { cartridges::cardpost::storeWork(ctx, cells(21, "02.03.2026", "88888888", "")); },
       "Работник № 88888888 не найден"},
      {"a new row by worker abc", [&] { cartridges::cardpost::storeWork(ctx, cells(0, "10.03.2026", "abc", "")); },
       "Работник № abc не найден"},
      {"a list received on abc", [&] { cartridges::cardpost::saveWorks(1, {good, cells(21, "abc", "1", "")}); },
       "Дата приема «abc»: Значение должно быть датой!"},
      {"a list issued on 31 February",
       [&] { cartridges::cardpost::saveWorks(1, {good, cells(21, "02.03.2026", "1", "31.02.2026")}); },
       "Дата выдачи «31.02.2026»: Значение должно быть датой!"},
      {"a list by no worker", [&] { cartridges::cardpost::saveWorks(1, {good, cells(21, "02.03.2026", "-5", "")}); },
       "Работник № -5 не найден"},
  };
  expectEachRefusedSaying(cases);

  // Worker 1 has no record in this centre: stored on the works, he stays as he is.
  cartridges::cardpost::saveWorks(1, {good, cells(21, "02.03.2026 10:00", "1", "04.03.2026 12:00")});
  EXPECT_EQ(rows("SELECT FirstDate, Worker, LastDate FROM CartCardsTable WHERE Id = 21"),
            QStringList{"02.03.2026 10:00:00|1|04.03.2026 12:00:00"});
}

}  // namespace
