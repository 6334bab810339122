// Every posting that writes a dated record keeps it to the open editing periods: the date
// it had and the date it gets both in an open month, with the period's own message and
// nothing written otherwise. Today is 11 December 2026: December is open, November closed,
// October and every month of 2025 have no period.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "LedgerInvariants.h"
#include "MainDatabase.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountDocuments.h"
#include "accounts/HandOverActs.h"
#include "accounts/clsAccount.h"
#include "cartridges/CartBill.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"
#include "foundation/RowAsRead.h"
#include "service_centre/RepairGoods.h"
#include "warehouse/StockDocuments.h"
#include "warehouse/StockLedger.h"

namespace {

using namespace warehouse::stockdocs;

const vb::Date kOpenDay = vb::Date::fromParts(2026, 12, 10);
const vb::Date kClosedDay = vb::Date::fromParts(2026, 11, 15);

QString closedMonth(const char* day) { return QStringLiteral("На %1 период редактирования документов закрыт!").arg(QLatin1String(day)); }
QString noPeriod(const char* day) {
  return QStringLiteral("Дата %1 выходит за  допустимые пределы для редактирования!\r\nРазрешено редактировать дату в "
                        "текущем месяце или в периоде, открытом администратором для редактирования!")
      .arg(QLatin1String(day));
}

class DatedRecordsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"DELETE FROM AccountOrg", "DELETE FROM Periods", "INSERT INTO Workers (Id, Name, StatusId) VALUES (7, 'Сидоров', 1)",
         "INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (1, 'Картридж-Сервис', '', 0)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Склад')", "INSERT INTO WH (Id, Name) VALUES (2, 'Филиал')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')", "INSERT INTO TovarsGroupe (Id, Name) VALUES (1, 'Тонеры')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale, LastPrice, MinZap, TimeDeliv) VALUES (101, 'Тонер', 1, 1, "
         "50, 0, 0, 0)",
         "INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 12, 0)",
         "INSERT INTO Periods ([Year], [Month], Closed) VALUES (2026, 11, -1)"});
    setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return QStringLiteral("Сидоров"); });
  }
  void TearDown() override { setCurrentWorkerSource(nullptr, nullptr); }

  static QStringList breaches() { return testutils::ledgerBreaches(MainDb); }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 11, 10, 0)};
};

// --- Every dated record ------------------------------------------------------------------

// A dated record: `make` stores it (again) dated that day, `write` saves it through its
// posting with a new date and remark, as its window would, and says whether it was
// written; what it was told is shown as its window shows it. `stored` reads its date.
// A stock document of a closed period is read-only but for its remark (remarkOpen).
struct DatedRecord {
  const char* name;
  std::function<void(vb::Date)> make;
  std::function<bool(vb::Date, const QString&)> write;
  const char* stored;
  bool remarkOpen = false;
};

void PrintTo(const DatedRecord& record, std::ostream* os) { *os << record.name; }

bool shown(const Outcome& out) {
  ShowMessages(out.messages);
  return out.done;
}

std::vector<DatedRecord> datedRecords() {
  const auto run = [](const QStringList& sql, const vb::Date day) {
    QStringList statements;
    for (const QString& s : sql) statements << QString(s).replace(QStringLiteral("%D"), QStringLiteral("#%1#").arg(day.toQDate().toString(QStringLiteral("MM/dd/yyyy"))));
    testsupport::runOnMain(statements);
  };
  return {
      {"приход",
       [=](vb::Date day) {
         run({"DELETE FROM WHInput", "DELETE FROM WHInputT",
              "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (31, %D, 1, 7, 3, 50)",
              "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (311, 31, 101, 5, 0, 10, 50)"},
             day);
       },
       [](vb::Date day, const QString& remark) {
         return shown(saveReceipt(31, ReceiptHeader{day, 7, 1, remark, std::nullopt, documentHeaderAsStored(HeaderKind::Receipt, 31)}, {}));
       },
       "SELECT [Date], Remark FROM WHInputT WHERE Id = 31", true},
      {"списание",
       [=](vb::Date day) {
         run({"DELETE FROM WHOutput", "DELETE FROM WHOutputT", "DELETE FROM WHInput", "DELETE FROM WHInputT",
              "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (40, #01/10/2020#, 1, 7, 3, 50)",
              "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (401, 40, 101, 5, 1, 10, 50)",
              "INSERT INTO WHOutputT (Id, [Date], Id_Worker, WH, Sum) VALUES (41, %D, 7, 1, 10)",
              "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (41, 401, 1, 1)"},
             day);
       },
       [](vb::Date day, const QString& remark) {
         return saveIssueHeader(41, IssueHeader{day, 7, 1, remark, std::nullopt, documentHeaderAsStored(HeaderKind::Issue, 41)});
       },
       "SELECT [Date], Remark FROM WHOutputT WHERE Id = 41", true},
      {"перемещение",
       [=](vb::Date day) {
         run({"DELETE FROM WHInBills",
              "INSERT INTO WHInBills (Id, [Date], Id_Worker, Id_WorkerRec, WHfrom, WHTo, Sum, Id_inpT) VALUES (51, %D, 7, 7, 1, "
              "2, 0, 0)"},
             day);
       },
       [](vb::Date day, const QString& remark) {
         return shown(saveTransferHeader(51, TransferHeader{day, 7, 7, 1, 2, remark, std::nullopt, transferHeaderAsStored(51)}));
       },
       "SELECT [Date], Remark FROM WHInBills WHERE Id = 51", true},
      {"акт приема-передачи",
       [=](vb::Date day) {
         run({"DELETE FROM VcartT",
              "INSERT INTO VcartT (Id, [Number], [Date], Id_worker, Id_client, Id_organ, Type) VALUES (61, '5', %D, 7, 1, 1, "
              "14)"},
             day);
       },
       [](vb::Date day, const QString& remark) {
         const ActHeader h{61, ActKind::ExchangeFund, day, 7, 1, 1, QStringLiteral("5"), remark};
         return SaveActHeader(h, ActHeaderAsStored(61), std::nullopt);
       },
       "SELECT [Date], Remark FROM VcartT WHERE Id = 61"},
      {"счет",
       [=](vb::Date day) {
         run({"DELETE FROM AccountT",
              "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum], SumA, SumP) VALUES (71, 1, 1, "
              "7, '3', %D, 1200, 0, 1200)"},
             day);
       },
       [](vb::Date day, const QString& remark) {
         accounts::accountcard::Header h = *accounts::accountcard::loadHeader(71);
         h.date = day;
         h.remark = remark;
         return accounts::accountcard::saveHeader(h).has_value();
       },
       "SELECT [Date], Remark, [Sum], SumP FROM AccountT WHERE Id = 71"},
      {"оплата",
       [=](vb::Date day) {
         run({"DELETE FROM AccountPay", "DELETE FROM AccountT",
              "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES (72, 1, 1, 7, '4', "
              "#12/01/2026#, 100)",
              "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (73, 72, 1, %D, 100, 7)"},
             day);
       },
       [](vb::Date day, const QString& remark) {
         accounts::accountcard::Payment p;
         p.id = 73;
         p.typeId = 1;
         p.date = day;
         p.sum = 100;
         p.workerId = 7;
         p.remark = remark;
         p.asRead = StoredFields(QStringLiteral("AccountPay"), 73,
                                 {QStringLiteral("Id_Type"), QStringLiteral("Date"), QStringLiteral("Sum"), QStringLiteral("Remark")});
         return accounts::accountcard::savePayments({p});
       },
       "SELECT [Date], Remark FROM AccountPay WHERE Id = 73"},
      {"документ счета",
       [=](vb::Date day) {
         run({"DELETE FROM AccountActT", "DELETE FROM AccountT",
              "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES (74, 1, 1, 7, '5', "
              "#12/01/2026#, 100)",
              "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number], [Sum], Id_worker) VALUES (75, 74, 6, %D, '6', 100, "
              "7)"},
             day);
       },
       [](vb::Date day, const QString& remark) {
         std::vector<accounts::accountdocs::Document> docs = accounts::accountdocs::loadDocuments(74);
         docs[0].date = day;
         docs[0].remark = remark;
         return accounts::accountdocs::saveDocuments(docs).has_value();
       },
       "SELECT [Date], Remark FROM AccountActT WHERE Id = 75"},
      {"накладная картриджей",
       [=](vb::Date day) {
         run({"DELETE FROM CartBillT", "INSERT INTO CartBillT (ID, DateBill, WorkerFrom, WorkerTo) VALUES (81, %D, 7, 7)"}, day);
       },
       [](vb::Date day, const QString& remark) {
         return cartridges::cartbill::SaveBill(81, cartridges::cartbill::BillHeader{day, 7, 7, remark, cartridges::cartbill::BillAsStored(81)},
                                               {});
       },
       "SELECT DateBill, Remark FROM CartBillT WHERE ID = 81"},
  };
}

class EveryDatedRecord : public DatedRecordsTest, public ::testing::WithParamInterface<DatedRecord> {};

TEST_P(EveryDatedRecord, KeepsToOpenPeriodsWhateverItsDateWasAndBecomes) {
  const DatedRecord& record = GetParam();
  const struct {
    const char* what;
    vb::Date had, gets;
    QString refusal;
  } cases[] = {
      {"into a closed month", kOpenDay, kClosedDay, closedMonth("15.11.2026")},
      {"into a month without a period", kOpenDay, vb::Date::fromParts(2026, 10, 15), noPeriod("15.10.2026")},
      {"into a year without a period", kOpenDay, vb::Date::fromParts(2025, 6, 15), noPeriod("15.06.2025")},
      {"out of a closed month", kClosedDay, kOpenDay, closedMonth("15.11.2026")},
      {"changed in a closed month", kClosedDay, kClosedDay, closedMonth("15.11.2026")},
      {"out of a year without a period", vb::Date::fromParts(2025, 6, 15), kOpenDay, noPeriod("15.06.2025")},
      {"within the open month", kOpenDay, vb::Date::fromParts(2026, 12, 12), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record.make(c.had);
    const QStringList before = testsupport::wholeMainDatabase();
    const QStringList storedBefore = rows(QString::fromLatin1(record.stored));
    const qsizetype told = messages().size();
    const bool written = record.write(c.gets, QStringLiteral("правка"));
    const bool remarkAlone = c.had.dateOnly() == c.gets.dateOnly();
    if (c.refusal.isEmpty() || (remarkAlone && record.remarkOpen)) {
      EXPECT_TRUE(written);
      EXPECT_TRUE(rows(QString::fromLatin1(record.stored))
                      .value(0)
                      .startsWith(vb::Variant(c.gets.dateOnly()).toString() + QStringLiteral("|правка")))
          << rows(QString::fromLatin1(record.stored)).join(' ').toStdString();
      continue;
    }
    EXPECT_FALSE(written);
    ASSERT_GT(messages().size(), told);
    EXPECT_EQ(messages().last(), c.refusal);
    EXPECT_EQ(rows(QString::fromLatin1(record.stored)), storedBefore);
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  }
  EXPECT_EQ(breaches(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(DatedRecords, EveryDatedRecord, ::testing::ValuesIn(datedRecords()),
                         [](const ::testing::TestParamInfo<DatedRecord>& info) { return std::to_string(info.index); });

// A document of a closed month is neither undated nor renumbered by hand.
TEST_F(DatedRecordsTest, ADocumentOfAClosedMonthIsNeitherUndatedNorRenumbered) {
  run({"INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES (74, 1, 1, 7, '5', "
       "#11/01/2026#, 100)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number], [Sum], Id_worker) VALUES (75, 74, 6, #11/15/2026#, '6', "
       "100, 7)"});
  const QStringList before = testsupport::wholeMainDatabase();
  for (int change = 0; change < 2; ++change) {
    std::vector<accounts::accountdocs::Document> docs = accounts::accountdocs::loadDocuments(74);
    if (change == 0) docs[0].date.reset();
    else docs[0].number = QStringLiteral("60");
    EXPECT_EQ(accounts::accountdocs::saveDocuments(docs), std::nullopt);
    EXPECT_EQ(messages().value(messages().size() - 1), closedMonth("15.11.2026"));
  }
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

// --- Every new dated record ---------------------------------------------------------------

// A new dated record: `create` makes it through its posting, as its window or the posting
// it is a part of would, dated that day (one dated today by its posting ignores the day),
// and says whether it was made; what it was told is shown as its window shows it.
struct NewDatedRecord {
  const char* name;
  std::function<bool(vb::Date)> create;
  bool datedToday = false;
};

void PrintTo(const NewDatedRecord& record, std::ostream* os) { *os << record.name; }

std::vector<NewDatedRecord> newDatedRecords() {
  using accounts::accountcard::Header;
  using accounts::accountcard::Payment;
  return {
      {"приход", [](vb::Date day) { return createReceipt(ReceiptHeader{day, 7, 1, QString(), std::nullopt}) != 0; }},
      {"списание", [](vb::Date day) { return createIssue(IssueHeader{day, 7, 1, QString(), std::nullopt}) != 0; }},
      {"перемещение", [](vb::Date day) { return createTransfer(TransferHeader{day, 7, 7, 1, 2, QString(), std::nullopt}) != 0; }},
      {"приход перемещения на склад получателя",
       [](vb::Date day) {
         WriteOffRequest r;
         r.Id_main = 51;
         r.Type = 4;
         r.Id_Tovar = 101;
         r.QTY = 1;
         r.Date = day;
         r.TargetWH = 2;
         return shown(warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, 1));
       }},
      {"счет",
       [](vb::Date day) {
         Header h;
         h.date = day;
         h.workerId = 7;
         h.clientId = 1;
         h.organId = 1;
         accounts::accountcard::storeNewAccount(h);
         return h.id != 0;
       }},
      {"оплата",
       [](vb::Date day) {
         Payment p;
         p.typeId = 1;
         p.date = day;
         p.sum = 10;
         p.workerId = 7;
         return accounts::accountcard::insertPayment(74, p) != 0;
       }},
      {"акт приема-передачи",
       [](vb::Date day) {
         const LinkOutcome out = StoreNewAct(ActHeader{0, ActKind::ExchangeFund, day, 7, 1, 1, QString(), QString()});
         return shown(out) && out.value.header.id != 0;
       }},
      {"накладная картриджей",
       [](vb::Date day) { return cartridges::cartbill::AddBill(cartridges::cartbill::BillHeader{day, 7, 7, QString()}) != 0; }},
      {"счет из работ", [](vb::Date) { return clsAccount().AddT(1, QStringLiteral("Автосоздание"), 1) != 0; }, true},
      {"документ счета", [](vb::Date) { return AddDocument(74, 6) != 0; }, true},
      {"выдача по документу счета",
       [](vb::Date) {
         const accounts::accountdocs::Issued out = accounts::accountdocs::issueFromStock(
             accounts::accountdocs::IssueRequest{75, 1, 1, 7, QStringLiteral("Счет № 5")},
             {accounts::accountdocs::IssueLine{751, 1, 101, QStringLiteral("Тонер"), 1}});
         return shown(out) && out.value.issueId != 0;
       },
       true},
      {"выдача на ремонт",
       [](vb::Date) {
         const RepairIssueOutcome out = IssueRepairGoods(5, {{200, 1}}, 1, 7, QStringLiteral("МФУ № SN-5"));
         return shown(out) && out.value.issueId != 0;
       },
       true},
  };
}

class EveryNewDatedRecord : public DatedRecordsTest, public ::testing::WithParamInterface<NewDatedRecord> {
 protected:
  void SetUp() override {
    DatedRecordsTest::SetUp();
    // Five of the goods came on 1 December; account 74 of that day has a document with
    // a line of them; transfer 51 of 10 December; repair card 5 has a line of them.
    run({"INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (31, #12/01/2026#, 1, 7, 3, 50)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (311, 31, 101, 5, 0, 10, 50)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date], [Sum]) VALUES (74, 1, 1, 7, '5', "
         "#12/01/2026#, 50)",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number], [Sum], Id_worker) VALUES (75, 74, 6, #12/01/2026#, "
         "'6', 50, 7)",
         "INSERT INTO AccountAct (Id, Id_main, Id_groupe, Id_Tovar, Tovar, QTY, QTYout, Price, [Sum]) VALUES (751, 75, 1, 101, "
         "'Тонер', 1, 0, 50, 50)",
         "INSERT INTO WHInBills (Id, [Date], Id_Worker, Id_WorkerRec, WHfrom, WHTo, Sum, Id_inpT) VALUES (51, #12/10/2026#, 7, 7, "
         "1, 2, 0, 0)",
         "INSERT INTO AppCards (Id, Serial, Client) VALUES (5, 'SN-5', 1)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 0, 101, 1, 9, 0)"});
  }
};

// A new record dated in a closed month, or in one without a period, is not made: the
// period's message, nothing written, no journal line. One dated today is refused while
// today's month is closed. In an open month it is made.
TEST_P(EveryNewDatedRecord, IsMadeOnlyInAnOpenPeriod) {
  const NewDatedRecord& record = GetParam();
  const struct {
    const char* what;
    vb::Date day;
    QString refusal;
    bool todayClosed = false;
  } cases[] = {
      {"today's month closed", kOpenDay, closedMonth("11.12.2026"), true},
      {"in a closed month", kClosedDay, closedMonth("15.11.2026")},
      {"in a month without a period", vb::Date::fromParts(2026, 10, 15), noPeriod("15.10.2026")},
      {"in a year without a period", vb::Date::fromParts(2025, 6, 15), noPeriod("15.06.2025")},
      {"in the open month", vb::Date::fromParts(2026, 12, 10), QString()},
  };
  for (const auto& c : cases) {
    if (record.datedToday != c.todayClosed && !c.refusal.isEmpty()) continue;
    SCOPED_TRACE(c.what);
    run({QStringLiteral("UPDATE Periods SET Closed = %1 WHERE [Year] = 2026 AND [Month] = 12").arg(c.todayClosed ? -1 : 0)});
    const QStringList before = testsupport::wholeMainDatabase();
    const qsizetype told = messages().size();
    const bool made = record.create(c.day);
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(made) << messages().join(' ').toStdString();
      EXPECT_NE(testsupport::wholeMainDatabase(), before);
      continue;
    }
    EXPECT_FALSE(made);
    ASSERT_GT(messages().size(), told);
    EXPECT_EQ(messages().last(), c.refusal);
    EXPECT_EQ(testsupport::wholeMainDatabase(), before);
  }
  EXPECT_EQ(breaches(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(DatedRecords, EveryNewDatedRecord, ::testing::ValuesIn(newDatedRecords()),
                         [](const ::testing::TestParamInfo<NewDatedRecord>& info) { return std::to_string(info.index); });

// --- Nothing written off before it came ----------------------------------------------------

class WriteOffDatesTest : public DatedRecordsTest {
 protected:
  void SetUp() override {
    DatedRecordsTest::SetUp();
    // Batch 911 came on 10 December; issue 92 and transfer 93 took from it on the 11th.
    run({"INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (91, #12/10/2026#, 1, 7, 3, 50)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (911, 91, 101, 5, 0, 10, 50)",
         "INSERT INTO WHOutputT (Id, [Date], Id_Worker, WH, Sum) VALUES (92, #12/11/2026#, 7, 1, 0)",
         "INSERT INTO WHInBills (Id, [Date], Id_Worker, Id_WorkerRec, WHfrom, WHTo, Sum, Id_inpT) VALUES (93, #12/11/2026#, 7, 7, "
         "1, 2, 0, 0)",
         "INSERT INTO WHOutputT (Id, [Date], Id_Worker, WH, Sum) VALUES (94, #12/09/2026#, 7, 1, 0)"});
    ASSERT_TRUE(writeOff(92, 1, 2));
    ASSERT_TRUE(writeOff(93, 4, 1));
  }
  static Outcome writeOff(std::int32_t owner, std::int16_t type, double qty) {
    WriteOffRequest r;
    r.Id_main = owner;
    r.Type = type;
    r.Id_Tovar = 101;
    r.QTY = qty;
    r.Date = vb::Date::fromParts(2026, 12, 11);
    r.TargetWH = 2;
    return warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, 1);
  }
};

TEST_F(WriteOffDatesTest, NothingIsWrittenOffBeforeItCame) {
  const QStringList before = testsupport::wholeMainDatabase();
  const QString drawnBefore = QStringLiteral("Партия № 911 пришла 10.12.2026: списание от 09.12.2026 раньше прихода невозможно!");
  const vb::Date ninth = vb::Date::fromParts(2026, 12, 9);

  EXPECT_FALSE(saveIssueHeader(92, IssueHeader{ninth, 7, 1, QString(), std::nullopt, documentHeaderAsStored(HeaderKind::Issue, 92)}));
  EXPECT_EQ(messages().value(messages().size() - 1), drawnBefore);
  Outcome out = saveTransferHeader(93, TransferHeader{ninth, 7, 7, 1, 2, QString(), std::nullopt, transferHeaderAsStored(93)});
  EXPECT_FALSE(out.done);
  EXPECT_EQ(out.refusal().text, drawnBefore);
  out = saveReceipt(91, ReceiptHeader{vb::Date::fromParts(2026, 12, 12), 7, 1, QString(), std::nullopt,
                                      documentHeaderAsStored(HeaderKind::Receipt, 91)},
                    {});
  EXPECT_FALSE(out.done);
  EXPECT_EQ(out.refusal().text, QStringLiteral("С партии № 911 списано 11.12.2026: приход от 12.12.2026 позже списания невозможен!"));
  // A new write-off of an issue dated before the batch came, whether FIFO or by hand.
  out = writeOff(94, 1, 1);
  EXPECT_FALSE(out.done);
  EXPECT_EQ(out.refusal().text, drawnBefore);
  WriteOffRequest byHand;
  byHand.Id_main = 94;
  byHand.Type = 1;
  byHand.Id_Tovar = 101;
  out = warehouse::ledger::writeOffBatch(byHand, 911, 1);
  EXPECT_EQ(out.refusal().text, drawnBefore);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);

  // On the day the batch came, or later, they are.
  EXPECT_TRUE(saveIssueHeader(92, IssueHeader{kOpenDay, 7, 1, QString(), std::nullopt, documentHeaderAsStored(HeaderKind::Issue, 92)}));
  EXPECT_TRUE(saveReceipt(91, ReceiptHeader{kOpenDay, 7, 1, QStringLiteral("тот же день"), std::nullopt,
                                            documentHeaderAsStored(HeaderKind::Receipt, 91)},
                          {}));
  EXPECT_EQ(breaches(), QStringList{});
}

}  // namespace
