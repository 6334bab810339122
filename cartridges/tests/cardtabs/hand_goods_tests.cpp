// Goods and works put on a card by hand: the numbers typed, the work a new line joins, the
// write-off and its shortage, quantity changes of a stored line, prices; each entry all of
// it or nothing.
#include <functional>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "VbError.h"
#include "card_tabs_fixture.h"
#include "cartridges/CardDeletion.h"
#include "cartridges/CardTabs.h"
#include "cartridges/HandGoods.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"
#include "foundation/TestPeriod.h"

namespace {

class HandGoodsTest : public CardTabsTest {
 protected:
  cartridges::handgoods::NewLine line(std::int32_t item, const char* name, double qty, const char* setting81 = "1") {
    cartridges::handgoods::NewLine l;
    l.cardId = 1;
    l.itemId = item;
    l.name = QString::fromUtf8(name);
    l.qty = qty;
    l.day = vb::Date::fromParts(2026, 3, 10);
    l.setting81 = QString::fromUtf8(setting81);
    l.clientId = 1;
    l.groupName = QStringLiteral("Тонеры");
    l.unit = QStringLiteral("шт");
    return l;
  }
  // The works made for lines, newest last.
  static QStringList madeWorks() {
    return rows("SELECT CartCardsTable.Id_main, TovarsSpec.Id_type, TovarsSpec.Remark, Not IsNull(CartCardsTable.LastDate) "
                "FROM CartCardsTable INNER JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id WHERE TovarsSpec.Id <> 7 "
                "ORDER BY CartCardsTable.Id");
  }
};

TEST_F(HandGoodsTest, NumbersAreReadWithACommaOrAPointAndNeverBelowZero) {
  const char* notNumber = "Количество должно быть цифровым!";
  const struct {
    const char* text;
    std::optional<double> want;
    const char* refusal;
  } cases[] = {{"2,5", 2.5, ""},
               {"2.5", 2.5, ""},
               {" 3 ", 3.0, ""},
               {"0", 0.0, ""},
               {"abc", std::nullopt, notNumber},
               {"", std::nullopt, notNumber},
               {"-1", std::nullopt, "Количество должно быть положительным!"},
               {"-3", std::nullopt, "Количество должно быть положительным!"},
               {"1e999", std::nullopt, notNumber},
               {"2,5,1", std::nullopt, notNumber},
               {"1000000000", 1e9, "Количество не может быть больше 999 999 999!"}};
  for (const auto& c : cases) {
    EXPECT_EQ(cartridges::handgoods::typedNumber(QString::fromUtf8(c.text)), c.want) << c.text;
    EXPECT_EQ(cartridges::handgoods::quantityRefusal(QString::fromUtf8(c.text)), QString::fromUtf8(c.refusal)) << c.text;
  }
}

TEST_F(HandGoodsTest, TheWorkOfANewLineFollowsLocalSetting81) {
  run({"INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client) VALUES (23, 1, 0, #03/10/2026 08:00:00#, 1)"});
  cartridges::handgoods::NewLine l = line(101, "Тонер", 1, "1");
  EXPECT_EQ(cartridges::handgoods::WorkCode(l), 23);  // the newest work
  l.setting81 = QStringLiteral("0");
  EXPECT_EQ(cartridges::handgoods::WorkCode(l), 23);  // received on the line's day
  EXPECT_TRUE(madeWorks().isEmpty());
  // No work that day, or any other value: a work received and issued now under a new
  // TovarsSpec of the item; the next one finds that TovarsSpec.
  l.day = vb::Date::fromParts(2026, 3, 4);
  EXPECT_GT(cartridges::handgoods::WorkCode(l), 23);
  l.setting81 = QStringLiteral("2");
  EXPECT_GT(cartridges::handgoods::WorkCode(l), 23);
  EXPECT_EQ(madeWorks(), (QStringList{"1|2|Создана товаром Тонер|-1", "1|2|Создана товаром Тонер|-1"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec"), QStringList{"2"});
}

TEST_F(HandGoodsTest, ANewGoodsLineIsWrittenOffIntoItsWorkOrNothingIsWritten) {
  // 3 asked with 5 in the warehouse's first batch: one row from batch 11 at the sale price.
  cartridges::handgoods::LineOutcome out = cartridges::handgoods::addGoods(line(101, "Тонер", 3));
  ASSERT_TRUE(out.done);
  EXPECT_EQ(out.value.workId, 22);
  ASSERT_EQ(out.value.written.size(), 1u);
  EXPECT_EQ(out.value.lineId, out.value.written[0].outputId);
  EXPECT_EQ(rows("SELECT Id_main, Id_Input, Type, QTY, PriceOut FROM WHOutput"), QStringList{"22|11|2|3|50"});
  EXPECT_EQ(journal(), QStringList{"1|9|Добавление комплектовки Тонер кол: 3"});

  // 8 asked with 7 left: the ledger's shortage message, and nothing written.
  const QStringList before = rows("SELECT * FROM WHOutput");
  out = cartridges::handgoods::addGoods(line(101, "Тонер", 8, "3"));
  EXPECT_FALSE(out.done);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].text, QStringLiteral("На складе «Склад» товара Тонер : 7"));
  EXPECT_EQ(rows("SELECT * FROM WHOutput"), before);
  EXPECT_TRUE(madeWorks().isEmpty());  // the work and TovarsSpec made went back
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec"), QStringList{"1"});
  EXPECT_EQ(journal().size(), 1);
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();
}

TEST_F(HandGoodsTest, TheFirstGoodsLineOfANewCardReplacesItsReceptionWork) {
  run({"DELETE FROM CartCardsTable WHERE Id = 21"});
  // Work 22 is the card's reception work and nothing more: it gives way to the work made.
  cartridges::handgoods::LineOutcome out = cartridges::handgoods::addGoods(line(101, "Тонер", 2, "0"));
  ASSERT_TRUE(out.done);
  EXPECT_EQ(rows("SELECT Id FROM CartCardsTable WHERE Id_main = 1"), QStringList{QString::number(out.value.workId)});
  EXPECT_EQ(madeWorks().size(), 1);

  // A first work that holds more is no placeholder: a specified, billed or worked one stays.
  for (const char* state : {"UPDATE CartCardsTable SET Spec = 7 WHERE Id = 40",
                            "UPDATE CartCardsTable SET Id_actT = 3 WHERE Id = 40",
                            "INSERT INTO WorkOutput (Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum) "
                            "VALUES (40, 201, 2, 1, 30, 30, 30)"}) {
    SCOPED_TRACE(state);
    run({"DELETE FROM WHOutput", "DELETE FROM WorkOutput", "UPDATE WHInput SET QTYout = 0, Closed = False",
         "DELETE FROM CartCardsTable", "DELETE FROM TovarSpecContent", "DELETE FROM TovarsSpec WHERE Id <> 7",
         "INSERT INTO CartCardsTable (Id, Id_main, Spec, FirstDate, Client) VALUES (40, 1, 0, #03/05/2026#, 1)",
         QString::fromUtf8(state)});
    EXPECT_EQ(cartridges::handgoods::placeholderWork(1), 0);
    out = cartridges::handgoods::addGoods(line(101, "Тонер", 1, "1"));
    ASSERT_TRUE(out.done);
    EXPECT_EQ(out.value.workId, 40);
  }
  run({"UPDATE CartCardsTable SET Spec = 0, Id_actT = 0", "DELETE FROM WorkOutput"});
  EXPECT_EQ(cartridges::handgoods::placeholderWork(1), 0);  // it holds goods now
}

TEST_F(HandGoodsTest, AWorkLineIsRecordedAtTheSalePriceAndEdited) {
  cartridges::handgoods::LineOutcome out = cartridges::handgoods::addWork(line(201, "Чистка", 2));
  ASSERT_TRUE(out.done);
  EXPECT_EQ(out.value.workId, 22);
  EXPECT_EQ(out.value.price, 30);
  EXPECT_EQ(rows("SELECT Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum FROM WorkOutput WHERE Id = ?", {out.value.lineId}),
            QStringList{"22|201|2|2|30|30|60"});
  EXPECT_TRUE(cartridges::handgoods::editWork(1, out.value.lineId, 201, QStringLiteral("Чистка"), 2.5, 30).done);
  EXPECT_EQ(rows("SELECT QTY, Sum FROM WorkOutput WHERE Id = ?", {out.value.lineId}), QStringList{"2,5|75"});
  EXPECT_EQ(journal(), (QStringList{"1|9|Добавление работы Чистка кол: 2", "1|9|Редактирование работы Чистка кол: 2,5"}));
}

TEST_F(HandGoodsTest, AStoredGoodsLineChangesItsQuantity) {
  // 2 of batch 11, which then has 1 left: raised to 5 it takes that 1 and 2 more FIFO.
  run({"UPDATE WHInput SET QTY = 3, Sum = 30 WHERE Id = 11"});
  taken(501, 21, 11, 2);
  EXPECT_EQ(cartridges::handgoods::shortage(101, QStringLiteral("Тонер"), 2, 9, 0).text,
            QStringLiteral(" Товар Тонер -  на складе: 6 нужно: 7"));
  EXPECT_FALSE(cartridges::handgoods::shortage(101, QStringLiteral("Тонер"), 2, 5, 0).refused());

  cartridges::handgoods::LineOutcome out =
      cartridges::handgoods::changeGoods(1, 501, 101, QStringLiteral("Тонер"), 2, 5, 0, QStringLiteral("Тонеры"), QStringLiteral("шт"));
  ASSERT_TRUE(out.done);
  ASSERT_EQ(out.value.written.size(), 1u);
  const std::int32_t fifoRow = out.value.written[0].outputId;
  EXPECT_EQ(rows("SELECT Id, Id_main, Id_Input, QTY FROM WHOutput ORDER BY Id"),
            (QStringList{"501|21|11|3", QStringLiteral("%1|21|12|2").arg(fifoRow)}));
  EXPECT_EQ(batchTaken(11), "3");
  EXPECT_EQ(batchTaken(12), "2");
  EXPECT_EQ(journal(), QStringList{"1|9|Cмена количества товара Тонер c 2 на 5"});

  // The same quantity again: nothing, not even a journal line.
  out = cartridges::handgoods::changeGoods(1, 501, 101, QStringLiteral("Тонер"), 3, 3, 0, {}, {});
  EXPECT_FALSE(out.done);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(journal().size(), 1);

  // Lowered to 0 the line goes back whole and is deleted; its work keeps the other line,
  // and goes with the last one.
  EXPECT_TRUE(cartridges::handgoods::changeGoods(1, 501, 101, QStringLiteral("Тонер"), 3, 0, 0, {}, {}).done);
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id = 21"), QStringList{"1"});
  EXPECT_TRUE(cartridges::handgoods::changeGoods(1, fifoRow, 101, QStringLiteral("Тонер"), 2, 0, 0, {}, {}).done);
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});
  EXPECT_EQ(batchTaken(11), "0");
  EXPECT_EQ(batchTaken(12), "0");
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id = 21"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT DocId, DocType FROM DocsDelete"), QStringList{"21|12"});
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();
}

// A line the goods tab read that another workstation changed since, or took away: each
// entry on it is refused as a stale edit, and nothing moves, the stock neither.
TEST_F(HandGoodsTest, AnEntryOnALineChangedOrGoneElsewhereMovesNothing) {
  using namespace cartridges;
  taken(501, 21, 11, 2);
  recorded(601, 21, 1);
  const auto asRead = [](bool workLine, std::int32_t id) {
    QStringList names;
    for (const FieldRead& f : cardtabs::goodsFieldsAsRead(workLine)) names << f.name;
    return StoredFields(cardtabs::goodsLineTable(workLine), id, names);
  };
  const FieldValues stock = asRead(false, 501), work = asRead(true, 601);
  const cardtabs::DatedLine dated{601, true, vb::Date::fromParts(2026, 3, 7), QStringLiteral("07.03.2026"),
                                  QStringLiteral("Чистка"), work};
  const struct Case {
    const char* name;
    std::function<void()> entry;
  } cases[] = {
      {"a goods line raised",
       [&] { handgoods::changeGoods(1, 501, 101, QStringLiteral("Тонер"), 2, 5, 0, {}, {}, stock); }},
      {"a goods line lowered",
       [&] { handgoods::changeGoods(1, 501, 101, QStringLiteral("Тонер"), 2, 0, 0, {}, {}, stock); }},
      {"a work line's quantity", [&] { handgoods::editWork(1, 601, 201, QStringLiteral("Чистка"), 3, 30, work); }},
      {"a selling price", [&] { handgoods::setPriceOut(1, 501, false, QStringLiteral("Тонер"), 60, stock); }},
      {"a date", [&] { cardtabs::saveGoods(1, {dated}); }},
  };
  const struct Meanwhile {
    int error;
    QStringList statements;
  } meanwhile[] = {
      {3197,
       {"UPDATE WHOutput SET QTY = 1 WHERE Id = 501", "UPDATE WHInput SET QTYout = QTYout - 1 WHERE Id = 11",
        "UPDATE WorkOutput SET Price = 35 WHERE Id = 601"}},
      {3167, {"DELETE FROM WHOutput WHERE Id = 501", "UPDATE WHInput SET QTYout = 0 WHERE Id = 11",
              "DELETE FROM WorkOutput WHERE Id = 601"}},
  };
  for (const Meanwhile& m : meanwhile) {
    run(m.statements);
    const QStringList before = testsupport::wholeMainDatabase();
    for (const Case& c : cases) {
      SCOPED_TRACE(QStringLiteral("%1 after %2").arg(QString::fromUtf8(c.name)).arg(m.error).toStdString());
      try {
        c.entry();
        ADD_FAILURE() << "taken";
      } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), m.error);
      }
      EXPECT_EQ(testsupport::wholeMainDatabase(), before);
    }
    EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();
  }
}

TEST_F(HandGoodsTest, APriceTypedWithACommaIsStoredWithAPoint) {
  taken(501, 21, 11, 1);
  recorded(601, 21, 1);
  const std::optional<double> price = cartridges::handgoods::typedNumber(QStringLiteral("12,5"));
  ASSERT_TRUE(price);
  EXPECT_TRUE(cartridges::handgoods::setPriceOut(1, 501, false, QStringLiteral("Тонер"), *price).done);
  EXPECT_TRUE(cartridges::handgoods::setPriceOut(1, 601, true, QStringLiteral("Чистка"), 40).done);
  EXPECT_EQ(rows("SELECT PriceOut FROM WHOutput WHERE Id = 501"), QStringList{"12,5"});
  EXPECT_EQ(rows("SELECT PriceOut FROM WorkOutput WHERE Id = 601"), QStringList{"40"});
  EXPECT_EQ(journal(), (QStringList{"1|9|Установка цены вых комплектовки Тонер в 12.5",
                                    "1|9|Установка цены вых работы Чистка в 40"}));
}

TEST_F(HandGoodsTest, EntriesAreAllOrNothing) {
  const QStringList tables{"CartCardsTable", "TovarsSpec", "TovarSpecContent", "WHOutput", "WHInput", "WorkOutput",
                           "DocsDelete", "Jrn", "WHInputCorrect"};
  run({"DELETE FROM CartCardsTable WHERE Id = 21"});
  int writes = testsupport::failEachWriteInTurn(
      [this] {
        if (!cartridges::handgoods::addGoods(line(101, "Тонер", 7, "0")).done) vb::raise(vb::err::InvalidProcedureCall);
      },
      tables);
  EXPECT_GE(writes, 8);  // the placeholder, the TovarsSpec, its line, the work, two rows and their batches, the journal
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();

  run({"INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (3, #03/04/2026#, 2, 1, 3, 0)",
       "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (13, 3, 101, 4, 0, 11, 44, False)"});
  const std::int32_t row = rows("SELECT Max(Id) FROM WHOutput").value(0).toInt();  // 2 of batch 12, 3 left there
  writes = testsupport::failEachWriteInTurn(
      [row] {
        if (!cartridges::handgoods::changeGoods(1, row, 101, QStringLiteral("Тонер"), 2, 6, 2, {}, {}).done)
          vb::raise(vb::err::InvalidProcedureCall);
      },
      tables);
  EXPECT_GE(writes, 5);
  EXPECT_EQ(batchTaken(13), "1");
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();
}

}  // namespace

namespace {

// A line goes only where it could be taken back: the card's newest work dated in a closed
// month, or in a month with no period, refuses a new work or goods line with the message
// its deletion would give, nothing written; a work of an open month takes it.
TEST_F(HandGoodsTest, ALineGoesOnlyIntoAWorkItCouldBeTakenBackFrom) {
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 2, -1)"});
  const struct {
    const char* day;
    const char* refusal;
  } cases[] = {{"#02/20/2026 08:00:00#", "На 20.02.2026 период редактирования документов закрыт!"},
               {"#12/20/2025 08:00:00#", "Дата 20.12.2025 выходит за  допустимые пределы для редактирования!\r\n"
                                         "Разрешено редактировать дату в текущем месяце или в периоде, открытом "
                                         "администратором для редактирования!"},
               {"#03/05/2026 09:00:00#", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    run({QStringLiteral("UPDATE CartCardsTable SET FirstDate = %1 WHERE Id = 22").arg(QString::fromUtf8(c.day))});
    const QStringList before = testsupport::wholeMainDatabase();
    for (const bool work : {true, false}) {
      const cartridges::handgoods::LineOutcome out = work ? cartridges::handgoods::addWork(line(201, "Чистка", 99999))
                                                          : cartridges::handgoods::addGoods(line(101, "Тонер", 1));
      if (*c.refusal != 0) {
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.refusal().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(testsupport::wholeMainDatabase(), before);
      } else {
        EXPECT_TRUE(out.done);
        EXPECT_EQ(out.value.workId, 22);
      }
    }
  }
  // What the deletion asks of a line of that work gives the same message.
  run({"UPDATE CartCardsTable SET FirstDate = #02/20/2026 08:00:00# WHERE Id = 22"});
  EXPECT_EQ(PeriodRefusal(cartridges::carddel::goodsLineWorkDate(
                              longOf(rows("SELECT Max(Id) FROM WorkOutput").value(0)), false))
                .text,
            QStringLiteral("На 20.02.2026 период редактирования документов закрыт!"));
  EXPECT_TRUE(breaches().isEmpty()) << breaches().join('\n').toStdString();
}

}  // namespace
