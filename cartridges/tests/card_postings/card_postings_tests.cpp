// What the cartridge card window writes, without the window: a new card with its
// reception work, a works row, the works list, the properties, a work's TovarsSpec.
// Each is one posting: a failure at any of its writes leaves nothing of it.
#include <functional>

#include "FailingWrites.h"
#include "JetErrors.h"
#include "testutils.h"
#include "cartridges/CardLists.h"
#include "cartridges/CardPostings.h"
#include "cartridges/CardTabs.h"
#include "cartridges/clsCart.h"
#include "foundation/RowAsRead.h"
#include "../cartridge_card_fixture.h"

using namespace cartridges::cardpost;

namespace {

// Complete enough to be accepted as it stands, so a test spoils just the field it is about. In
// these tests type 1 may go without a barcode and type 2 may not.
NewCard newCard(const QString& barcode, std::int32_t model = 1, std::int32_t type = 1) {
  NewCard c;
  c.modelId = model;
  c.modelName = QStringLiteral("12A");
  c.typeId = type;
  c.clientId = 1;
  c.clientName = QStringLiteral("Альфа");
  c.barcode = barcode;
  c.countDo = QStringLiteral("2");
  c.countRemDo = QStringLiteral("0");
  c.remark = QStringLiteral("с чипом");
  return c;
}

// A workId of 0 leaves the id cell empty, which marks a row not stored yet. Dates are text without
// seconds, as a cell shows them.
WorkCells cellsOf(std::int32_t workId, int row) {
  WorkCells c;
  c.row = row;
  c.id = workId ? QString::number(workId) : QString();
  c.firstDate = QStringLiteral("12.03.2026 09:30");
  c.worker = QStringLiteral("7");
  c.workerName = QStringLiteral("Петров");
  c.spec = QStringLiteral("0");
  return c;
}

// The refill TovarsSpec from warehouse 1, done at the clock's moment.
SpecChange refill() {
  SpecChange change;
  change.specId = 1;
  change.specText = QStringLiteral("Заправка # 1");
  change.wh = 1;
  change.moment = vb::Date::fromParts(2026, 3, 12, 10, 0, 0);
  // The journal line for the work date shows the day in this form, while the stored WorkDate keeps
  // the time from moment.
  change.today = QStringLiteral("12.03.2026");
  return change;
}

}  // namespace

// An empty subclass gives these tests the CardTest fixture under a suite name of their own.
class CardPostingsTest : public CardTest {};

TEST_F(CardPostingsTest, ANewCardIsStampedAndGetsOneUnstampedReceptionWork) {
  const AddedCard added = addNewCart(newCard(QStringLiteral("A'1*")), 7);
  // ASSERT stops the test here on a refusal, since the checks below read added.value.
  ASSERT_TRUE(added.done) << added.refusal().text.toStdString();
  // A quote or a star in a free barcode is a value like any other.
  EXPECT_EQ(rows("SELECT Model, BarCode, Client, CountDo, CountRemDo, Remark, SynhAdd FROM CartCards WHERE ID = ?", {added.value.id}),
            QStringList{"1|A'1*|1|2|0|с чипом|42"});
  // The work takes the clock's time as FirstDate and the second argument, 7, as Worker. Spec 0
  // with a Null Advice is the state that clsRegBarCode::receptionWorkOpen looks for. Both stamps
  // are 0 here, while the card itself carries 42.
  EXPECT_EQ(rows("SELECT FirstDate, Worker, Client, Spec, Advice, SynhAdd, SynhUpd FROM CartCardsTable WHERE Id_main = ?",
                 {added.value.id}),
            QStringList{"12.03.2026 10:00:00|7|1|0|Null|0|0"});
  EXPECT_EQ(journal(added.value.id), QStringList{"Создание"});
  EXPECT_EQ(added.value.init.dateOnly(), vb::Date::fromParts(2026, 3, 12));
}

// Each case breaks one rule and expects its own message. The length case sits just past the limit,
// 51 characters against 50. The two cards stored first differ in having a work or not, and that
// decides whether their barcode counts as taken.
TEST_F(CardPostingsTest, ACardIsRefusedWhenSomethingIsMissingOrTheBarcodeIsTaken) {
  card(1, QStringLiteral("B-100"), {1});
  card(1, QStringLiteral("LEFT"), {});  // an abandoned reception: no works
  struct Case {
    const char* what;
    NewCard card;
    const char* message;
  } cases[] = {
      {"no model", [] { auto c = newCard("X"); c.modelId = 0; return c; }(), "Укажите модель картриджа!"},
      {"no owner", [] { auto c = newCard("X"); c.clientName.clear(); return c; }(), "Укажите владельца картриджа!"},
      {"numbered kind without barcode", newCard("", 2, 2), "Укажите штрих-код картриджа!"},
      {"too long", newCard(QString(51, u'9')), "Штрих-код длиннее 50 знаков!"},
      {"taken by a card with works", newCard("B-100"), "Картридж со штрих - кодом B-100 уже присутсвует в базе!"},
  };
  for (const Case& c : cases) {
    const AddedCard added = addNewCart(c.card, 7);
    EXPECT_FALSE(added.done) << c.what;
    EXPECT_EQ(added.refusal().text, QString::fromUtf8(c.message)) << c.what;
  }
  // The two cards stored at the start are still the only ones, so none of the five refusals left a
  // row behind.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards"), QStringList{"2"});
  // A free barcode may be left empty; the leftover card of a barcode gives way.
  EXPECT_TRUE(addNewCart(newCard(""), 7).done);
  EXPECT_TRUE(addNewCart(newCard("LEFT"), 7).done);
  // One card, not two: the card without works was replaced, whereas B-100, which has a work, was
  // refused above.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards WHERE BarCode = 'LEFT'"), QStringList{"1"});
}

TEST_F(CardPostingsTest, ANewCardIsAllOrNothing) {
  // The leftover card makes its removal part of the posting, so a later failed write has to bring
  // it back too.
  card(1, QStringLiteral("LEFT"), {});
  testsupport::failEachWriteInTurn([] { addNewCart(newCard("LEFT"), 7); }, {"CartCards", "CartCardsTable", "Jrn"});
}

// Stores the same works row twice: first with an empty id, which adds it, then with the id
// returned, which updates it. The two expected rows show which columns each path writes.
TEST_F(CardPostingsTest, StoringARowAddsOrUpdatesWithTheWebStamps) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  // The added row takes its plan date, client and barcode from this context, not from the cells.
  const CardContext ctx{c, QStringLiteral("20.04.2026"), 2, QStringLiteral("C1")};
  WorkCells fresh = cellsOf(0, 2);
  fresh.advice = QStringLiteral("Заправка");
  fresh.lastDate = QStringLiteral("12.03.2026 10:00");
  const std::int32_t added = storeWork(ctx, fresh);
  // A new row carries SynhAdd 42 and SynhUpd 0; the update below sets SynhUpd and leaves SynhAdd
  // as it was.
  EXPECT_EQ(rows("SELECT FirstDate, Worker, Advice, LastDate, DatePlan, Client, BarCode, SynhAdd, SynhUpd FROM CartCardsTable "
                 "WHERE Id = ?",
                 {added}),
            QStringList{"12.03.2026 09:30:00|7|Заправка|12.03.2026 10:00:00|20.04.2026|2|C1|42|0"});
  WorkCells again = cellsOf(added, 2);
  // This text must not reach the table: after the update Advice still reads "Заправка". The empty
  // LastDate cell, by contrast, is written and turns the stored date into Null.
  again.advice = QStringLiteral("не пишется");
  again.spec = QStringLiteral("1");
  EXPECT_EQ(storeWork(ctx, again), added);
  EXPECT_EQ(rows("SELECT Advice, Spec, LastDate, Client, SynhAdd, SynhUpd FROM CartCardsTable WHERE Id = ?", {added}),
            QStringList{"Заправка|1|Null|2|42|42"});
  // A row whose work is gone writes nothing and keeps its id.
  EXPECT_EQ(storeWork(ctx, cellsOf(9999, 3)), 9999);
  // One work from the fixture and one added above; storing id 9999 created no row.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable"), QStringList{"2"});
}

// Row 1 differs from its stored work by seconds alone, row 2 in several cells, so the test covers
// both a barely visible change and a full edit.
TEST_F(CardPostingsTest, SavingTheListRewritesAndStampsEveryWorkAndJournalsWhatChanged) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1, 5});
  // Puts 30 seconds into the stored time, which a cell showing hours and minutes cannot hold.
  run({"UPDATE CartCardsTable SET FirstDate = #03/01/2026 09:00:30# WHERE Id = 1"});
  const QStringList ids = rows("SELECT Id FROM CartCardsTable ORDER BY Id");
  WorkCells first = cellsOf(ids[0].toInt(), 1);
  first.firstDate = QStringLiteral("01.03.2026 09:00");  // the seconds the cell does not show
  WorkCells second = cellsOf(ids[1].toInt(), 2);
  second.firstDate = QStringLiteral("05.03.2026 09:00");
  second.spec = QStringLiteral("1");
  second.worker = QStringLiteral("8");
  second.workerName = QStringLiteral("Сидоров");
  second.advice = QStringLiteral("Рециклинг");
  second.lastDate = QStringLiteral("06.03.2026 12:00");
  second.remark = QStringLiteral("течёт");
  saveWorks(c, {first, second});
  // Row 1 goes from 09:00:30 to 09:00:00, because the cell's text is what gets written. Its empty
  // text cells come out as empty strings, its empty issue date as Null. Both rows are stamped 42,
  // the nearly unchanged one included.
  EXPECT_EQ(rows("SELECT FirstDate, Worker, Advice, Spec, LastDate, Remark, SynhUpd FROM CartCardsTable ORDER BY Id"),
            (QStringList{"01.03.2026 09:00:00|7||0|Null||42", "05.03.2026 09:00:00|8|Рециклинг|1|06.03.2026 12:00:00|течёт|42"}));
  // Losing the 30 seconds counts as a change of row 1's date and gets a line. Row 2's reception
  // date gets none, and neither does its Spec of 1. The worker is journaled by name, not by the
  // number 8.
  EXPECT_EQ(journal(c), (QStringList{"Установка даты приема ряд 1 в 01.03.2026 09:00", "Установка работника ряд 2 в Сидоров",
                                     "Установка рекомендации ряд 2 в Рециклинг",
                                     "Установка даты выдачи ряд 2 в 06.03.2026 12:00",
                                     "Установка примечания ряд 2 в течёт"}));
  testsupport::failEachWriteInTurn([&] { saveWorks(c, {first, second}); }, {"CartCardsTable", "Jrn"});
}

// A work being added whose спецификация was never chosen (or was refused for want of
// stock) has no id yet: the list is refused with the row named, nothing of it written,
// and the window keeps the row.
TEST_F(CardPostingsTest, AListHoldingAWorkStillBeingAddedIsRefusedWhole) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  const std::int32_t stored = last("CartCardsTable");
  WorkCells first = cellsOf(stored, 1);
  first.remark = QStringLiteral("течёт");
  // Every column is kept, so the comparison after the refusal would also catch a changed stamp.
  const QStringList before = rows("SELECT * FROM CartCardsTable");
  dialogs.clear();
  // The first row is valid and holds a new remark; it must stay unwritten because of the second
  // row, whose id is empty.
  EXPECT_FALSE(saveWorks(c, {first, cellsOf(0, 2)}));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Работа ряд 2 не записана: выберите ее спецификацию или снимите «Добавить»!")});
  EXPECT_EQ(rows("SELECT * FROM CartCardsTable"), before);
  EXPECT_EQ(journal(c), QStringList());
  dialogs.clear();
  // The same first row saves on its own, which shows that the row being added was the reason for
  // the refusal.
  EXPECT_TRUE(saveWorks(c, {first}));
  EXPECT_EQ(rows("SELECT Remark FROM CartCardsTable WHERE Id = ?", {stored}), QStringList{"течёт"});
}

TEST_F(CardPostingsTest, ASecondSpecificationGivesTheFirstOnesGoodsBackFirst) {
  // The quote in the barcode has to pass through the posting as plain data; the check on BarCode
  // below reads it back.
  const std::int32_t c = card(1, QStringLiteral("O'K"), {1});
  const std::int32_t w = last("CartCardsTable");
  const CardContext ctx{c, QString(), 1, QStringLiteral("O'K")};
  SpecChange change = refill();
  ASSERT_TRUE(setSpecification(ctx, cellsOf(w, 1), change).done);
  // The refill takes one piece from batch 1, the starting point for the exchange that follows.
  EXPECT_EQ(rows("SELECT Id_Input, QTY FROM WHOutput WHERE Id_main = ? AND Type = 2", {w}), QStringList{"1|1"});
  EXPECT_EQ(rows("SELECT Spec, BarCode, WorkDate FROM CartCardsTable WHERE Id = ?", {w}),
            QStringList{"1|O'K|12.03.2026 10:00:00"});

  // The cells now describe the work as stored, with specification 1 and its text; the journal's
  // removal line has to carry that same text.
  WorkCells now = cellsOf(w, 1);
  now.spec = QStringLiteral("1");
  now.specText = QStringLiteral("Заправка # 1");
  change.specId = 2;
  change.specText = QStringLiteral("Рециклинг # 3");
  ASSERT_TRUE(setSpecification(ctx, now, change).done);
  // The output row for batch 1 is gone, and a single row for batch 2 stands in its place.
  EXPECT_EQ(rows("SELECT Id_Input, QTY FROM WHOutput WHERE Id_main = ? AND Type = 2", {w}), QStringList{"2|1"});
  // Batch 1 is back to nothing taken and batch 2 has one piece out, so stock and output rows
  // agree.
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput ORDER BY Id"), (QStringList{"0", "1"}));
  // The order matters: the old specification is removed before the new one is added, and the work
  // date is journaled once for each of the two settings.
  EXPECT_EQ(journal(c), (QStringList{"Добавление спецификации Заправка # 1", "Установка даты работы ряд 1 в 12.03.2026",
                                     "Удаление спецификации Заправка # 1", "Добавление спецификации Рециклинг # 3",
                                     "Установка даты работы ряд 1 в 12.03.2026"}));
}

// The first specification is set while stock is there, then the goods of the second are used up.
// Changing over must fail without giving back what the first one took.
TEST_F(CardPostingsTest, AWriteOffThatCannotBeDoneWholeLeavesTheOldSpecification) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  const std::int32_t w = last("CartCardsTable");
  const CardContext ctx{c, QString(), 1, QStringLiteral("C1")};
  SpecChange change = refill();
  ASSERT_TRUE(setSpecification(ctx, cellsOf(w, 1), change).done);
  // Another workstation takes the drum meanwhile: the recycling cannot be written whole.
  run({"UPDATE WHInput SET QTYout = 1, Closed = True WHERE Id = 2"});
  WorkCells now = cellsOf(w, 1);
  now.spec = QStringLiteral("1");
  now.specText = QStringLiteral("Заправка # 1");
  change.specId = 2;
  const SpecOutcome refused = setSpecification(ctx, now, change);
  // Lack of stock comes back as an outcome with a title, not as an error thrown.
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.refusal().title, "На складе нет всей комплектовки");
  EXPECT_EQ(rows("SELECT Spec FROM CartCardsTable WHERE Id = ?", {w}), QStringList{"1"});
  EXPECT_EQ(rows("SELECT Id_Input FROM WHOutput WHERE Id_main = ?", {w}), QStringList{"1"});
  // The two lines are those of the first setting, its addition and its work date; the refused
  // change added none.
  EXPECT_EQ(journal(c).size(), 2);
  // The stock test the window asks first says the same.
  EXPECT_EQ(specStockTest(2, 1).title, "На складе нет всей комплектовки");
  // The refill still passes in the same warehouse, so the answer depends on the goods of the
  // specification asked about.
  EXPECT_FALSE(specStockTest(1, 1).refused());
}

TEST_F(CardPostingsTest, SettingASpecificationIsAllOrNothing) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  const std::int32_t w = last("CartCardsTable");
  const CardContext ctx{c, QString(), 1, QStringLiteral("C1")};
  // Sets up by hand a work that already has specification 2, with its output row and batch 2 used
  // up. The change then has to give goods back as well as take new ones, which brings more writes
  // under test. The output row names work 1, the first one stored.
  run({"INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY, PriceOut) VALUES (1, 2, 2, 1, 0)",
       "UPDATE WHInput SET QTYout = 1, Closed = True WHERE Id = 2", "UPDATE CartCardsTable SET Spec = 2"});
  // The cells repeat the specification stored above, as the window would show it.
  WorkCells now = cellsOf(w, 1);
  now.spec = QStringLiteral("2");
  now.specText = QStringLiteral("Рециклинг # 3");
  SpecChange change = refill();
  testsupport::failEachWriteInTurn([&] { setSpecification(ctx, now, change); },
                                   {"CartCardsTable", "WHOutput", "WHInput", "WorkOutput", "Jrn"});
  // A new works row is stored by the same posting.
  testsupport::failEachWriteInTurn([&] { setSpecification(ctx, cellsOf(0, 2), change); },
                                   {"CartCardsTable", "WHOutput", "WHInput", "WorkOutput", "Jrn"});
}

// Choosing and writing are two steps: chooseBatches asks for each goods line and returns the
// choice, and setSpecification later writes it from change.chosen.
TEST_F(CardPostingsTest, BatchesChosenByHandAreAskedFirstAndWrittenAsChosen) {
  // A further batch of item 1, five pieces at 12 for 60, gives the chooser something other than
  // batch 1, which the refill takes when nobody chooses.
  run({"INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, Price, Sum) VALUES (3, 1, 1, 5, 12, 60)"});
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  const std::int32_t w = last("CartCardsTable");
  QStringList asked;
  // Notes the item asked about and covers the whole quantity of the line from batch 3, so the
  // choice counts as complete.
  auto chooser = [&](const warehouse::specpost::GoodsLine& line) {
    asked << line.itemName;
    return std::vector<warehouse::specpost::ChosenBatch>{{3, line.qty}};
  };
  SpecChange change = refill();
  change.chosen = chooseBatches(1, 1, chooser);
  ASSERT_TRUE(change.chosen.has_value());
  EXPECT_EQ(asked, QStringList{"Тонер"});
  ASSERT_TRUE(setSpecification({c, QString(), 1, QStringLiteral("C1")}, cellsOf(w, 1), change).done);
  // Batch 3 was written off, so the choice made by hand was followed.
  EXPECT_EQ(rows("SELECT Id_Input FROM WHOutput WHERE Id_main = ?", {w}), QStringList{"3"});
  // A line given less than it needs abandons the choice.
  EXPECT_FALSE(chooseBatches(1, 1, [](const warehouse::specpost::GoodsLine&) { return std::vector<warehouse::specpost::ChosenBatch>{}; }));
}

// Both cards get the same new owner; they differ in having one work or two.
TEST_F(CardPostingsTest, TheOwnerMovesTheReceptionWorkOnlyWhileItIsTheOnlyUnworkedOne) {
  const std::int32_t one = card(1, QStringLiteral("C1"), {1});
  const std::int32_t two = card(1, QStringLiteral("C2"), {1, 2});
  changeOwner(one, 2, QStringLiteral("Бета"));
  changeOwner(two, 2, QStringLiteral("Бета"));
  EXPECT_EQ(rows("SELECT Client FROM CartCardsTable WHERE Id_main = ?", {one}), QStringList{"2"});
  // With two works neither moves: both keep client 1, while the only work of the other card went
  // to client 2.
  EXPECT_EQ(rows("SELECT Client FROM CartCardsTable WHERE Id_main = ?", {two}), (QStringList{"1", "1"}));
  EXPECT_EQ(journal(one), QStringList{"Установка клиента Бета"});
}

TEST_F(CardPostingsTest, PropertiesAreWrittenWithTheStampButNeverTheSumOrTheEntryDate) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  // Values that CardProperties does not carry; they must come through the saving unchanged.
  run({"UPDATE CartCards SET TotalSum = 12.5, Init = #01/02/2026# WHERE ID = 1"});
  // The empty texts are the barcode and the second count. They are stored differently, as Null and
  // as 0, which the row below checks.
  CardProperties p{3, 2, QString(), QStringLiteral("4"), QString(), QStringLiteral("True"), QStringLiteral("без чипа")};
  saveProperties(c, p);
  EXPECT_EQ(rows("SELECT Model, Client, BarCode, CountDo, CountRemDo, Eternal, Remark, TotalSum, Init, SynhUpd FROM CartCards"),
            QStringList{"3|2|Null|4|0|True|без чипа|12,5|02.01.2026|42"});
}

// The journal line of a tab's edit goes in with the saving that writes the edit, and only
// with it: a saving another workstation's change refuses (3197) leaves no line; read
// again, the saving writes it with the edit.
TEST_F(CardPostingsTest, ATabsJournalLinesGoInWithItsSavingAndNotWithARefusedOne) {
  // The three cases run in turn on this card and this work, so each starts from what the one
  // before it wrote.
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  const std::int32_t work = last("CartCardsTable");
  // Reads the stored values of the fields a tab names. The quality and the works use it with their
  // own field lists; the properties have CartCardAsStored instead.
  auto read = [](const QString& table, std::int32_t id, const std::vector<FieldRead>& fields) {
    QStringList names;
    for (const FieldRead& f : fields) names << f.name;
    return StoredFields(table, id, names);
  };
  const struct {
    const char* what;
    const char* other;  // another workstation's change of what the tab read
    // A function, not a value, because each case reads twice: once before the other workstation's
    // change and once after it.
    std::function<FieldValues()> asRead;
    std::function<void(const FieldValues& asRead, const QStringList& lines)> save;
  } cases[] = {
      {"the properties", "UPDATE CartCards SET Remark = 'чужое' WHERE ID = %1", [&] { return CartCardAsStored(c); },
       [&](const FieldValues& asRead, const QStringList& lines) {
         CardProperties p{1, 1, QStringLiteral("C1"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("False"),
                          QString(), asRead, lines};
         saveProperties(c, p);
       }},
      {"the quality", "UPDATE CartCardsTable SET Weight = 9 WHERE Id = %2",
       [&] { return read(QStringLiteral("CartCardsTable"), work, cartridges::cardtabs::qualityFieldsAsRead()); },
       [&](const FieldValues& asRead, const QStringList& lines) {
         const cartridges::cardtabs::QualityRow row{work, {}, QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, asRead};
         const Outcome out = cartridges::cardtabs::saveQuality(c, {row}, lines);
         // saveQuality reports through an Outcome. Raising an error here keeps a refusal from
         // passing unnoticed, and its code differs from the write conflict the loop expects.
         if (!out.done) vb::raise(vb::err::InvalidProcedureCall);
       }},
      {"the works", "UPDATE CartCardsTable SET Remark = 'чужое' WHERE Id = %2",
       [&] { return read(QStringLiteral("CartCardsTable"), work, cartridges::cardlists::worksFieldsAsRead()); },
       [&](const FieldValues& asRead, const QStringList& lines) {
         WorkCells cells = cellsOf(work, 1);
         cells.firstDate = QStringLiteral("01.03.2026 09:00");
         cells.remark = QStringLiteral("моё");
         // The values as read travel with the cells, so the saving can compare them with what is
         // stored now.
         cells.asRead = asRead;
         saveWorks(c, {cells}, lines);
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const QString line = QStringLiteral("Установка ") + QString::fromUtf8(k.what);
    const QStringList before = journal(c);
    // Read before the other workstation writes, so these values are out of date by the time they
    // are saved.
    const FieldValues stale = k.asRead();
    // If this change did not go through there would be no conflict to detect, hence ASSERT.
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(k.other).arg(c).arg(work)}));
    EXPECT_EQ(testutils::errorOf([&] { k.save(stale, {line}); }), dao::err::WriteConflict);
    EXPECT_EQ(journal(c), before) << "no line of what was not written";
    // The same edit and the same line, now with freshly read values, must be accepted.
    k.save(k.asRead(), {line});
    // Searches the journal instead of comparing it whole, as it also holds the lines of the
    // earlier cases.
    EXPECT_TRUE(journal(c).contains(line));
  }
}

// «Выдать картридж» on a journal's row issues a work not issued yet, with its journal line
// on the work's card; a work another workstation issued meanwhile keeps its issue date and
// is refused naming it, with no line; a work deleted meanwhile is a row gone (3167).
TEST_F(CardPostingsTest, AWorkIssuedIsNotIssuedAgainFromAJournalRow) {
  // Two works on one card: the first gets issued from elsewhere, the second stays open for the
  // normal path.
  const std::int32_t c = card(1, QStringLiteral("C1"), {1, 2});
  const QStringList ids = rows("SELECT Id FROM CartCardsTable ORDER BY Id");
  const std::int32_t issued = ids[0].toInt(), open = ids[1].toInt();
  const vb::Date today = vb::Date::fromParts(2026, 3, 12);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
      {QStringLiteral("UPDATE CartCardsTable SET LastDate = #12/16/2025 21:10# WHERE Id = %1").arg(issued)}));
  const Outcome again = clsCart::IssueWork(issued, today);
  EXPECT_FALSE(again.done);
  // The refusal names the date already stored, to the minute, so the user sees when the cartridge
  // went out.
  EXPECT_EQ(again.refusal().text, QStringLiteral("Картридж уже выдан 16.12.2025 21:10."));
  EXPECT_EQ(rows("SELECT LastDate FROM CartCardsTable WHERE Id = ?", {issued}), QStringList{"16.12.2025 21:10:00"});
  EXPECT_EQ(journal(c), QStringList());

  EXPECT_TRUE(clsCart::IssueWork(open, today).done);
  // The date passed in has no time part, so the stored value shows the day alone.
  EXPECT_EQ(rows("SELECT LastDate FROM CartCardsTable WHERE Id = ?", {open}), QStringList{"12.03.2026"});
  // The line ends with the work's id, which tells apart the works of a card that has several.
  EXPECT_EQ(journal(c), QStringList{QStringLiteral("Установка даты выдачи 12.03.2026.Работа ") + QString::number(open)});

  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("DELETE FROM CartCardsTable WHERE Id = %1").arg(open)}));
  // A missing row is thrown as an error, unlike the refusal for a work already issued. This work
  // had been issued just above, yet its deletion is what gets reported.
  EXPECT_EQ(testutils::errorOf([&] { clsCart::IssueWork(open, today); }), dao::err::RecordDeleted);
}
