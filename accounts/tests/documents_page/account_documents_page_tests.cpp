// The postings of an account's documents page without a window: a document made from
// the positions, deleting a document or a line, the issue from stock and an issue row
// taken back, the Belarusian price of a line; each checked in the database, and each
// failed at every write in turn leaves nothing of itself behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "FailingWrites.h"
#include "JetErrors.h"
#include "VbError.h"
#include "accounts/AccountDocuments.h"
#include "documents_fixture.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "testutils.h"

namespace {

using namespace accounts::accountdocs;

// Makes, edits, issues and deletes an account's documents through the posting functions, then
// compares the stored rows. The fixture's helpers turn stored positions and lines into the
// requests those functions take, so a request reflects the base at the moment it was built.
// Quantities run through two counters: Account.QTYout is what went from a position into documents,
// AccountAct.QTYout what was delivered against a document line. Most postings run under failures
// injected into the tables listed here, and the expectations that follow describe the one run that
// went through. Refusals come back in the outcome, and the base must then be unchanged.
const QStringList kTables = {"AccountT", "Account", "AccountActT", "AccountAct", "WHOutputT", "WHOutput",
                             "WHInput",  "CartCardsTable", "AppRepair", "Jrn", "WHInputCorrect"};

// The tests lean on three positions of account 1: 10 is 5 of paper at 10, 11 is 3 cartridge works
// at 100.005, 12 is one repair at 300.
class AccountDocumentsTest : public testsupport::AccountDocumentsFixture {
 protected:
  // Copies a position out of Account and asks qty of it. The quantity is not compared with what is
  // left, so a test can ask too much on purpose.
  static Taken take(std::int32_t position, double qty) {
    const QStringList r = rows(QStringLiteral("SELECT Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, Price FROM Account "
                                              "WHERE Id = ?"),
                               {position});
    // The indexes below follow the column order of the SELECT, so the two change together. A
    // position that does not exist yields zeros and empty texts, not an error.
    const QStringList f = r.value(0).split(u'|');
    Taken t;
    t.p.id = position;
    t.p.workId = f.value(0).toInt();
    t.p.groupId = f.value(1).toInt();
    t.p.group = f.value(2);
    t.p.itemId = f.value(3).toInt();
    t.p.item = f.value(4);
    t.p.unit = f.value(5);
    t.p.price = f.value(6).replace(u',', u'.').toDouble();
    t.qty = qty;
    return t;
  }
  // A document of account 1 with the positions taken whole.
  static std::int32_t document(std::initializer_list<std::int32_t> positions) {
    std::vector<Taken> taken;
    // Asks for the position's full QTY, not its remainder, so it suits positions that no document
    // has taken from yet.
    for (std::int32_t p : positions) taken.push_back(take(p, rows(QStringLiteral("SELECT QTY FROM Account WHERE Id = ?"), {p}).value(0).toDouble()));
    const Created c = createDocument(1, taken);
    EXPECT_TRUE(c.done);
    return c.value;
  }
  // Gives 0 when the document has no line for the position.
  static std::int32_t lineOf(std::int32_t document, std::int32_t position) {
    return rows(QStringLiteral("SELECT Id FROM AccountAct WHERE Id_main = ? AND Id_account = ?"), {document, position})
        .value(0)
        .toInt();
  }
  // The document's lines with what is left to deliver.
  static std::vector<IssueLine> remainders(std::int32_t document) {
    // Lines delivered in full are kept with a quantity of 0; the issue has to pass over them
    // itself.
    std::vector<IssueLine> out;
    for (const QString& r : rows(QStringLiteral("SELECT Id, Id_groupe, Id_Tovar, Tovar, QTY - QTYout FROM AccountAct WHERE "
                                                "Id_main = ? ORDER BY Id"),
                                 {document})) {
      const QStringList f = r.split(u'|');
      out.push_back({f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3], QString(f[4]).replace(u',', u'.').toDouble()});
    }
    return out;
  }
  static IssueRequest issueOf(std::int32_t document) {
    IssueRequest r;
    r.documentId = document;
    r.clientId = 1;
    r.warehouse = 1;
    r.workerId = 7;
    r.remark = QStringLiteral("Счет № АБ 5 от 11.12.2026 Иванов");
    return r;
  }
  // Titles are dropped; a test that cares for one reads the message directly.
  static QStringList texts(const Outcome& o) {
    QStringList out;
    for (const Refusal& m : o.messages) out << m.text;
    return out;
  }
};

TEST_F(AccountDocumentsTest, ADocumentTakesThePositionsWithItsNumberAndEveryCounterInOnePosting) {
  // This year's documents of the organisation: 3 and a number edited into text; last
  // year's 40.
  run({"INSERT INTO AccountT (Id, Id_client, Id_organ, [Number], [Date]) VALUES (2, 1, 11, '6', #12/01/2026#)",
       "INSERT INTO AccountActT (Id_main, TypeDoc, [Number], [Date], [Sum]) VALUES (2, 7, '3', #12/01/2026#, 10)",
       "INSERT INTO AccountActT (Id_main, TypeDoc, [Number], [Date], [Sum]) VALUES (2, 17, '9x', #12/02/2026#, 0)",
       "INSERT INTO AccountActT (Id_main, TypeDoc, [Number], [Date], [Sum]) VALUES (2, 6, '40', #12/02/2025#, 0)"});
  // Built once, before the failures start, so each attempt posts the same request.
  const std::vector<Taken> taken = {take(10, 5), take(11, 2)};
  // The number 4 expected below also shows that the failed attempts used up none: it follows 3,
  // because "9x" is not a number and 40 belongs to 2025.
  testsupport::failEachWriteInTurn([&] { createDocument(1, taken); }, kTables);
  EXPECT_EQ(rows("SELECT TypeDoc, [Number], [Date], Id_worker, [Sum] FROM AccountActT WHERE Id_main = 1"),
            QStringList{"6|4|11.12.2026|7|250,01"});
  // 100.005 × 2 is 200.01 half up; the group's trailing blank goes.
  EXPECT_EQ(rows("SELECT Id_work, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, AccountAct.[Sum], "
                 "Id_account FROM AccountAct INNER JOIN AccountActT ON AccountAct.Id_main = AccountActT.Id WHERE AccountActT.Id_main = 1 "
                 "ORDER BY AccountAct.Id"),
            (QStringList{"0|1|Бумага|1|A4|пач|5|0|10|50|10", "1|-1|Картриджи|1|Q2612A|шт|2|0|100,005|200,01|11"}));
  // These counters rise when the document is made, while QTYout of its own lines stays 0 until
  // something is delivered.
  EXPECT_EQ(rows("SELECT Id, QTYout FROM Account WHERE Id_main = 1 ORDER BY Id"), (QStringList{"10|5", "11|2", "12|0"}));
  EXPECT_EQ(rows("SELECT SumA FROM AccountT WHERE Id = 1"), QStringList{"250,01"});
  // The next document follows whatever the kinds.
  const Created next = createDocument(1, {take(11, 1)});
  EXPECT_EQ(rows("SELECT [Number] FROM AccountActT WHERE Id = ?", {next.value}), QStringList{"5"});
  EXPECT_EQ(rows("SELECT QTYout FROM Account WHERE Id = 11"), QStringList{"3"});
  // One more work costs 100.005, rounded half up to 100.01, and 250.01 + 100.01 = 350.02.
  EXPECT_EQ(rows("SELECT SumA FROM AccountT WHERE Id = 1"), QStringList{"350,02"});
}

// What a position still has is read when the document is made, not taken from the grid:
// a document asking more is refused whole, naming each position, and spends no number.
TEST_F(AccountDocumentsTest, ADocumentAskingMoreThanAPositionStillHasIsRefusedWhole) {
  // Uses up position 10, so its remainder is 0 in the first case; position 11 still has its 3.
  document({10});
  const QStringList before = testsupport::wholeMainDatabase();
  // In the second case 2 and 1.5 would each fit into the remaining 3, but together they make 3.5:
  // quantities of one position must be added up before the check.
  struct Case {
    const char* what;
    std::vector<Taken> taken;
    QStringList named;
  } cases[] = {
      {"a position taken whole already and one asked beyond its rest",
       {take(10, 1), take(11, 4)},
       {"«A4»: осталось 0, в документ 1", "«Q2612A»: осталось 3, в документ 4"}},
      {"one position twice, more than it has together", {take(11, 2), take(11, 1.5)}, {"«Q2612A»: осталось 3, в документ 3,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Created refused = createDocument(1, c.taken);
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.value, 0);
    ASSERT_EQ(refused.messages.size(), 1u);
    // One message carries all the refused positions, one to a line, so the user sees them
    // together.
    EXPECT_EQ(refused.messages[0].text, QStringLiteral("Документ не создан: позиции уже выписаны в другие документы.\r\n") +
                                            c.named.join(QStringLiteral("\r\n")) +
                                            QStringLiteral("\r\nОбновите счет и выберите позиции снова."));
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  }
  // What is left can still be taken, under the next number.
  ASSERT_TRUE(createDocument(1, {take(11, 2), take(11, 1)}).done);
  // The refused attempts left no gap: number 2 follows 1 directly.
  EXPECT_EQ(rows("SELECT [Number] FROM AccountActT ORDER BY Id"), (QStringList{"1", "2"}));
  EXPECT_EQ(rows("SELECT Id, QTYout FROM Account WHERE Id_main = 1 ORDER BY Id"), (QStringList{"10|5", "11|3", "12|0"}));
}

// Two workstations make a document of the same whole position at the same moment: one
// document takes it, the other is refused and leaves nothing, not even a number.
TEST_F(AccountDocumentsTest, TwoWorkstationsTakingOnePositionMakeOneDocument) {
  // The path is taken while the base is open; the base is closed before the processes start, so
  // that each opens a connection of its own.
  const QString path = MainDb.Name();
  MainDb.Close();
  // Each: made (1, 0) or refused for the remainder (0, 1).
  const auto tallies = testutils::inProcesses(2, [&](int) {
    alarm(120);  // a workstation that hangs ends here, and the test fails
    // MainDb is replaced inside the child process, so createDocument and take work over the
    // child's connection.
    MainDb = dao::OpenDatabase(path);
    const Created c = createDocument(1, {take(10, 5), take(12, 1)});
    // Only a refusal for the remainder counts. A process stopped by something else, such as a
    // lock, reports 0 and 0, and the sums below no longer come to 1 and 1.
    const bool remainder = !c.done && c.refusal().text.startsWith(QStringLiteral("Документ не создан"));
    return std::vector<int>{c.done ? 1 : 0, remainder ? 1 : 0};
  });
  // The checks below read through MainDb, so the parent has to open it again.
  MainDb = dao::OpenDatabase(path);
  ASSERT_EQ(tallies.size(), 2u);
  int made = 0, refused = 0;
  for (const std::vector<int>& t : tallies) {
    ASSERT_EQ(t.size(), 2u);
    made += t[0];
    refused += t[1];
  }
  EXPECT_EQ(made, 1);
  EXPECT_EQ(refused, 1);
  // One document of 5 × 10 + 1 × 300 = 350 under number 1; a second posting would show as a second
  // row.
  EXPECT_EQ(rows("SELECT [Number], [Sum] FROM AccountActT"), QStringList{"1|350"});
  EXPECT_EQ(rows("SELECT Id_account, QTY FROM AccountAct ORDER BY Id_account"), (QStringList{"10|5", "12|1"}));
  EXPECT_EQ(rows("SELECT Id, QTY, QTYout FROM Account WHERE Id_main = 1 ORDER BY Id"),
            (QStringList{"10|5|5", "11|3|0", "12|1|1"}));
  EXPECT_EQ(rows("SELECT SumA FROM AccountT WHERE Id = 1"), QStringList{"350"});
}

TEST_F(AccountDocumentsTest, DocumentsAndLinesGoWithTheirCountersButNotWhileAnythingIsDeliveredAgainstThem) {
  const std::int32_t doc = document({10, 11});
  const std::int32_t paperLine = lineOf(doc, 10), workLine = lineOf(doc, 11);
  // Binds a work directly, leaving the line's QTYout at 0. The refusals below therefore have to
  // come from the bound work and not from the counter.
  run({QStringLiteral("UPDATE CartCardsTable SET Id_actT = %1 WHERE Id = 21").arg(workLine)});

  const Outcome refusedDoc = deleteDocument(doc);
  EXPECT_FALSE(refusedDoc.done);
  ASSERT_EQ(refusedDoc.messages.size(), 1u);
  EXPECT_EQ(refusedDoc.messages[0].text, QStringLiteral("По документу сделана выдача со склада!"));
  EXPECT_EQ(refusedDoc.messages[0].title, QStringLiteral("Удалите расходные накладные!"));
  // The line with the bound work is refused, yet the paper line of the same document can be
  // deleted next.
  EXPECT_EQ(texts(deleteLine(workLine)), QStringList{"По строке документа сделана выдача со склада!"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountAct"), QStringList{"2"});

  testsupport::failEachWriteInTurn([&] { deleteLine(paperLine); }, kTables);
  // Position 10 gets its 5 back. The document keeps the work line, 3 × 100.005 = 300.015, rounded
  // to 300.02.
  EXPECT_EQ(rows("SELECT Id, QTYout FROM Account WHERE Id_main = 1 ORDER BY Id"), (QStringList{"10|0", "11|3", "12|0"}));
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountActT"), QStringList{"300,02"});
  EXPECT_EQ(rows("SELECT SumA FROM AccountT WHERE Id = 1"), QStringList{"300,02"});

  // A line added by hand counts for no position.
  Line byHand;
  byHand.p.groupId = 1;
  byHand.p.itemId = 1;
  byHand.p.qty = 2;
  byHand.p.price = 10;
  byHand.p.sum = 20;
  // The position id of byHand is left unset, so neither adding nor deleting this line may move a
  // position's counter.
  const std::int32_t hand = insertLine(doc, byHand);
  EXPECT_TRUE(deleteLine(hand).done);
  EXPECT_EQ(rows("SELECT Id, QTYout FROM Account WHERE Id_main = 1 ORDER BY Id"), (QStringList{"10|0", "11|3", "12|0"}));

  // Once the work is unbound nothing is delivered against the document, and the deletion refused
  // above goes through.
  run({"UPDATE CartCardsTable SET Id_actT = 0 WHERE Id = 21"});
  testsupport::failEachWriteInTurn([&] { deleteDocument(doc); }, kTables);
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountActT"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountAct"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Id, QTYout FROM Account WHERE Id_main = 1 ORDER BY Id"), (QStringList{"10|0", "11|0", "12|0"}));
  EXPECT_EQ(rows("SELECT SumA FROM AccountT WHERE Id = 1"), QStringList{"0"});
  // Refusals are returned in the outcome for the caller to show.
  EXPECT_EQ(messages(), QStringList()) << "the postings show nothing themselves";
}

TEST_F(AccountDocumentsTest, EditedLinesAndDocumentsAreWrittenBackAllOrNone) {
  const std::int32_t doc = document({10, 11});
  Line paperLine;
  paperLine.id = lineOf(doc, 10);
  // Just the position part of take is used here, so its quantity of 0 does not matter; the line's
  // own quantity is set below.
  paperLine.p = take(10, 0).p;
  paperLine.p.qty = 4;
  paperLine.p.sum = 40;
  Line workLine;
  workLine.id = lineOf(doc, 11);
  workLine.p = take(11, 0).p;
  workLine.p.qty = 3;
  workLine.p.item = QStringLiteral("Q2612A (ремонт)");
  workLine.p.sum = 300.02;
  testsupport::failEachWriteInTurn([&] { saveLines({paperLine, workLine}); }, kTables);
  EXPECT_EQ(rows("SELECT Tovar, QTY, [Sum] FROM AccountAct ORDER BY Id"),
            (QStringList{"A4|4|40", "Q2612A (ремонт)|3|300,02"}));
  // Position 10 follows its line from 5 down to 4, which frees one sheet pack for another
  // document; position 11 is unchanged.
  EXPECT_EQ(rows("SELECT Id, QTYout FROM Account WHERE Id_main = 1 ORDER BY Id"), (QStringList{"10|4", "11|3", "12|0"}));

  Document d = loadDocuments(1).at(0);
  ASSERT_EQ(d.id, doc);
  d.typeDoc = kCashMemo;
  d.date = vb::Date::fromParts(2026, 12, 10);
  d.number = QStringLiteral("7");
  d.yes = true;
  d.dateYes = vb::Date::fromParts(2026, 12, 11);
  testsupport::failEachWriteInTurn([&] { saveDocuments({d}); }, kTables);
  // The cash memo kind is stored as 17, and the texts left empty are stored as Null, not as empty
  // strings.
  EXPECT_EQ(rows("SELECT TypeDoc, [Date], [Number], [Yes], DateYes, Document, Remark FROM AccountActT"),
            QStringList{"17|10.12.2026|7|True|11.12.2026|Null|Null"});
}

// The page's saving of a document's remark and its paper line's quantity (5 → 4), the
// line read before another workstation priced it anew through its own saving, delivered
// against it or deleted it: 3197 (3167), and nothing of the page written, the document's
// remark neither. A quantity out of bounds the same, with its error. Read as stored, both
// go in, the position's "Выдано" with them.
TEST_F(AccountDocumentsTest, ThePagesDocumentsAndLinesAreWrittenTogetherOrNotAtAll) {
  const std::int32_t doc = document({10, 11});
  const std::int32_t paper = lineOf(doc, 10);
  // Builds the line as a page would hold it after reading: the values to save in p, and in asRead
  // the stored fields as they are at this moment. The saving compares asRead with the base to
  // notice another workstation's change.
  const auto lineAsStored = [paper] {
    Line l;
    l.id = paper;
    l.p = take(10, 0).p;
    l.p.qty = 5;
    l.p.sum = 50;
    QStringList names;
    for (const FieldRead& f : accounts::accountcard::positionFieldsAsRead()) names << f.name;
    l.asRead = StoredFields(QStringLiteral("AccountAct"), paper, names);
    return l;
  };
  // The cases run one after another on the same base and what the other workstation did stays, so
  // each case reads anew. "deleted" has to be last, because it removes the line the others need.
  const struct {
    const char* what;
    std::function<void()> other;  // on another workstation, after this one read the page
    double qty;
    int error;
  } cases[] = {
      {"a quantity out of bounds", nullptr, -1, vb::err::InvalidProcedureCall},
      {"priced anew",
       [&] {
         // The other workstation saves from a fresh read of its own, so its 5 × 12 = 60 is
         // accepted and the page's earlier copy becomes the outdated one.
         Line l = lineAsStored();
         l.p.price = 12;
         l.p.sum = 60;
         saveLines({l});
       },
       4, dao::err::WriteConflict},
      {"delivered against", [paper] { testsupport::runOnMain({QStringLiteral("UPDATE AccountAct SET QTYout = 1 WHERE Id = %1").arg(paper)}); },
       4, dao::err::WriteConflict},
      {"as read", nullptr, 4, 0},
      {"deleted", [paper] { testsupport::runOnMain({QStringLiteral("DELETE FROM AccountAct WHERE Id = %1").arg(paper)}); }, 3,
       dao::err::RecordDeleted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document d = loadDocuments(1).at(0);
    // A different remark in each case makes a document written without its line visible in the
    // comparison.
    d.remark = QString::fromUtf8(c.what);
    Line line = lineAsStored();
    line.p.qty = c.qty;
    line.p.sum = c.qty * 10;
    if (c.other) {
      // Runs after the page has read and before it saves; anywhere else there would be no conflict
      // to find.
      ASSERT_TRUE(testsupport::onAnotherWorkstation(c.other));
    }
    // Taken after the other workstation's change, so the comparison judges the page's saving
    // alone.
    const QStringList before = testsupport::wholeMainDatabase();
    EXPECT_EQ(testutils::errorOf([&] { saveDocumentsAndLines({d}, {line}); }), c.error);
    if (c.error != 0) {
      EXPECT_EQ(testsupport::wholeMainDatabase(), before);
      continue;
    }
    // The remark is that of the successful case, so the document went in together with its line.
    EXPECT_EQ(rows("SELECT Remark FROM AccountActT"), QStringList{"as read"});
    EXPECT_EQ(rows(QStringLiteral("SELECT QTY, [Sum] FROM AccountAct WHERE Id = %1").arg(paper)), QStringList{"4|40"});
    EXPECT_EQ(rows("SELECT QTYout FROM Account WHERE Id = 10"), QStringList{"4"});
  }
}

TEST_F(AccountDocumentsTest, AGoodsLineTheWarehouseCannotGiveWholeIsLeftOutNamedAndLeavesNoEmptyIssue) {
  // A batch of 3 against a line of 5: the 3 are not given in part.
  paper(1, 3, 10);
  const std::int32_t doc = document({10});
  const Issued issued = issueFromStock(issueOf(doc), remainders(doc));
  // Leaving a line out is not a refusal: the posting counts as done, with a message and an issue
  // Id of 0 because no issue was made.
  EXPECT_TRUE(issued.done);
  EXPECT_EQ(issued.value.issueId, 0);
  EXPECT_EQ(texts(issued), QStringList{"Не выдано, на складе не хватает: A4"});
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutputT"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"0"});
}

TEST_F(AccountDocumentsTest, AnIssueFromAWarehouseHoldingNoneOfTheLinesIsRefusedNamingIt) {
  const std::int32_t doc = document({10});
  const QStringList before = testsupport::wholeMainDatabase();
  const Issued issued = issueFromStock(issueOf(doc), remainders(doc));
  // With no stock for any of the lines the outcome is a refusal, unlike the shortage in the test
  // above.
  EXPECT_FALSE(issued.done);
  EXPECT_EQ(texts(issued), QStringList{"На складе «Основной» нет ни одной из выбранных позиций!"});
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(AccountDocumentsTest, GoodsComeOldestBatchFirstIntoOneIssueWithItsSum) {
  // The newer batch is added first, so giving goods in order of Id instead of age would take from
  // the wrong one.
  paper(3, 4, 12);
  paper(1, 2, 10);
  const std::int32_t doc = document({10});
  const std::int32_t line = lineOf(doc, 10);
  const int writes = testsupport::failEachWriteInTurn(
      [&] { issueFromStock(issueOf(doc), remainders(doc)); }, kTables);
  EXPECT_GE(writes, 5);
  // 2 from the older batch at 10 and 3 from the newer at 12: 20 + 36 = 56, at the batches' prices
  // and not the line's.
  EXPECT_EQ(rows("SELECT [Date], Id_Worker, Remark, WH, [Sum], Id_actT FROM WHOutputT"),
            QStringList{QStringLiteral("11.12.2026|7|Счет № АБ 5 от 11.12.2026 Иванов|1|56|%1").arg(doc)});
  EXPECT_EQ(rows("SELECT WHInput.Price, WHOutput.QTY, WHOutput.Type, WHOutput.Id_act FROM WHOutput INNER JOIN WHInput ON "
                 "WHOutput.Id_Input = WHInput.Id ORDER BY WHOutput.Id"),
            (QStringList{QStringLiteral("10|2|1|%1").arg(line), QStringLiteral("12|3|1|%1").arg(line)}));
  // Both stock rows count towards the same document line, 2 + 3 = 5.
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"5"});
  // Everything delivered: a second issue finds nothing to give.
  EXPECT_EQ(texts(issueFromStock(issueOf(doc), remainders(doc))),
            QStringList{"Выберите позиции для выдачи со склада!"});
  // The issue's rows as the page lists them.
  EXPECT_EQ(rows(issuesQuery(), {doc, doc, doc}).size(), 2);
}

TEST_F(AccountDocumentsTest, WorksAreBoundOnlyAllAsAskedAndAsWholeWorks) {
  // Three works are asked on the first line while the client has two unbilled, 21 and 22; the
  // second line asks for one repair.
  const std::int32_t doc = document({11, 12});
  const std::int32_t workLine = lineOf(doc, 11), repairLine = lineOf(doc, 12);
  // 3 asked, 2 unbilled: none is bound and the model says how many there are; the repair
  // line is given its repair all the same.
  const Issued three = issueFromStock(issueOf(doc), remainders(doc));
  EXPECT_EQ(texts(three), QStringList{"На складе работ картриджей Q2612A клиента Иванов : 2"});
  EXPECT_EQ(rows("SELECT Id, Id_actT FROM CartCardsTable ORDER BY Id"), (QStringList{"21|0", "22|0"}));
  // The repair keeps its issue day of 1 December although the issue is made on the 11th.
  EXPECT_EQ(rows("SELECT Id_actT, DateLast FROM AppRepair"), QStringList{QStringLiteral("%1|01.12.2026").arg(repairLine)});
  EXPECT_EQ(rows("SELECT Id, QTYout FROM AccountAct ORDER BY Id"),
            (QStringList{QStringLiteral("%1|0").arg(workLine), QStringLiteral("%1|1").arg(repairLine)}));

  // Part of a work cannot be given.
  std::vector<IssueLine> half = remainders(doc);
  // Lines come ordered by Id, so half[0] is the line of cartridge works.
  half[0].qty = 1.5;
  EXPECT_EQ(texts(issueFromStock(issueOf(doc), half)),
            QStringList{"Количество работ должно быть целым числом (строка \"Q2612A\": 1,5)!"});

  // Lowers the line to 2, as many as there are unbilled works. The repair line is already
  // delivered and has nothing left to give.
  run({QStringLiteral("UPDATE AccountAct SET QTY = 2 WHERE Id = %1").arg(workLine)});
  testsupport::failEachWriteInTurn([&] { issueFromStock(issueOf(doc), remainders(doc)); }, kTables);
  // A work issued here gets the day without a time.
  EXPECT_EQ(rows("SELECT Id, Id_actT, LastDate FROM CartCardsTable ORDER BY Id"),
            (QStringList{QStringLiteral("21|%1|11.12.2026").arg(workLine),
                         QStringLiteral("22|%1|11.12.2026").arg(workLine)}));
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutputT"), QStringList{"0"}) << "works need no stock issue";

  // Taken back: the work is again not issued, the repair keeps the day it left.
  testsupport::failEachWriteInTurn([&] { deleteIssueRow(21, -1, 1, 0, false); }, kTables);
  // The second argument is the kind of row: -1 a cartridge work, -2 a repair, 1 goods from stock.
  // Works and repairs have no stock issue, hence the 0 as its Id.
  testsupport::failEachWriteInTurn([&] { deleteIssueRow(31, -2, 1, 0, false); }, kTables);
  EXPECT_EQ(rows("SELECT Id, Id_actT, LastDate FROM CartCardsTable ORDER BY Id"),
            (QStringList{"21|0|Null", QStringLiteral("22|%1|11.12.2026").arg(workLine)}));
  EXPECT_EQ(rows("SELECT Id_actT, DateLast FROM AppRepair"), QStringList{"0|01.12.2026"});
  // Each line loses just the row taken back from it: 2 works become 1, the single repair 0.
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct ORDER BY Id"), (QStringList{"1", "0"}));
}

TEST_F(AccountDocumentsTest, AGoodsRowTakenBackRecountsItsIssueWhichGoesWithItsLastRow) {
  paper(1, 2, 10);
  paper(2, 4, 12);
  const std::int32_t doc = document({10});
  const Issued issued = issueFromStock(issueOf(doc), remainders(doc));
  // Giving 5 takes 2 from the first batch and 3 from the second, so there are two rows to take
  // back in turn.
  const QStringList ids = rows("SELECT Id, QTY FROM WHOutput ORDER BY Id");
  ASSERT_EQ(ids.size(), 2);
  testsupport::failEachWriteInTurn(
      [&] { deleteIssueRow(ids[0].section(u'|', 0, 0).toInt(), 1, 2, issued.value.issueId, false); }, kTables);
  // The 2 at 10 are gone, leaving 3 × 12 = 36 from the earlier 56.
  EXPECT_EQ(rows("SELECT [Sum] FROM WHOutputT"), QStringList{"36"});
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"3"});
  // The journal gets nothing while the issue still has a row; its entry is written when the last
  // row takes the issue with it.
  EXPECT_EQ(rows("SELECT Count(*) FROM Jrn"), QStringList{"0"});
  testsupport::failEachWriteInTurn(
      [&] { deleteIssueRow(ids[1].section(u'|', 0, 0).toInt(), 1, 3, issued.value.issueId, false); }, kTables);
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutputT"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{QStringLiteral("%1|1|Удаление").arg(issued.value.issueId)});
  // The goods are back in both batches, so they can be issued again.
  EXPECT_EQ(rows("SELECT Sum(QTYout) FROM WHInput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT QTYout FROM AccountAct"), QStringList{"0"});
}

TEST_F(AccountDocumentsTest, InBelarusALineIsPricedByTheMeanCostOfItsWorks) {
  const std::int32_t doc = document({11});
  const std::int32_t line = lineOf(doc, 11);
  // Binds both works to the line and sets its quantity to match. Their costs of 12 and 17 give a
  // mean of 14.5.
  run({QStringLiteral("UPDATE AccountAct SET QTY = 2 WHERE Id = %1").arg(line),
       QStringLiteral("UPDATE CartCardsTable SET Id_actT = %1").arg(line),
       "INSERT INTO WorkOutput (Id_main, Type, [Sum]) VALUES (21, 2, 12)",
       "INSERT INTO WorkOutput (Id_main, Type, [Sum]) VALUES (22, 2, 17)"});
  struct Case {
    const char* rounding;  // shared setting 39
    const char* line;
  } cases[] = {{"1", "20|40"}, {"0", "14,5|29"}};
  // With the setting at 0 the mean stays 14.5 and two cost 29; with 1 the price becomes 20 and the
  // sum 40. The line is priced from its works each time, so the first case does not affect the
  // second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rounding);
    SetParTotal(39, QString::fromLatin1(c.rounding));
    repriceLineBelarus(line);
    EXPECT_EQ(rows("SELECT Price, [Sum] FROM AccountAct"), QStringList{c.line});
    // The new line sum has to reach the document's and the account's totals as well; with a single
    // line all three are equal.
    EXPECT_EQ(rows("SELECT AccountActT.[Sum], AccountT.SumA FROM AccountActT INNER JOIN AccountT ON AccountActT.Id_main = "
                   "AccountT.Id"),
              QStringList{QString::fromLatin1(c.line).section(u'|', 1) + u'|' + QString::fromLatin1(c.line).section(u'|', 1)});
  }
  // Without bound works the line keeps its price.
  run({"UPDATE CartCardsTable SET Id_actT = 0"});
  // An empty result, not a price of 0, tells the caller that there is nothing to price by.
  EXPECT_FALSE(belarusLinePrice(line).has_value());
}

TEST_F(AccountDocumentsTest, ADocumentWhoseWorkerIsGoneIsStillListed) {
  // No worker 99 exists, so a query that demanded a matching worker would drop the document; it is
  // listed with Null in the worker's place.
  run({"INSERT INTO AccountActT (Id, Id_main, TypeDoc, Id_worker, [Number], [Sum], [Yes]) VALUES (5, 1, 7, 99, '1', 10, "
       "True)"});
  EXPECT_EQ(rows(documentsQuery(), {1}), QStringList{"5|7|Расходная накладная|Null|1|10|Null|True|Null|Null|Null"});
}

}  // namespace
