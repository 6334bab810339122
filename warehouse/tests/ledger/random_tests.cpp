// The ledger under a long random run of every operation: receipts, FIFO and analog
// write-offs of types 1, 2 and 4, whole, partial and negative returns, deleted lines and
// documents, re-pricings and recounts, TovarsSpec written off into cartridge works and
// undone, write-offs into owners deleted meanwhile, with failures injected now and then. After every
// step the ledger's rules hold; a posting undone at once leaves the ledger as it was
// before it; a failed posting leaves everything as it was.
//
// The run is the same every time (seed 18, 300 steps). More on demand:
//   KARVO_LEDGER_SEED=7 KARVO_LEDGER_STEPS=20000 ctest -R RandomLedger
#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include "WriteHook.h"
#include "foundation/Settings.h"
#include "ledger_fixture.h"
#include "warehouse/SpecPosting.h"

using ::testing::IsEmpty;

namespace {

int fromEnvironment(const char* name, int orElse) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : orElse;
}

class RandomLedgerTest : public LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    warehouses = {wh, other, warehouse(QStringLiteral("Сервис"))};
    items = {toner, goods(QStringLiteral("Тонер аналог")), goods(QStringLiteral("Барабан")), goods(QStringLiteral("Чип"))};
    analogs(items[0], items[1], 1);
    for (int i = 0; i < 3; ++i) work();
    // Two TovarsSpec: one leaning on the toner's analog, with a work line; one of
    // small quantities.
    SetParTotal(24, QStringLiteral("1"));
    run(QStringLiteral("INSERT INTO TovarsGroupe (Name, Category) VALUES ('Работы', 'Работа')"));
    run(QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) VALUES "
                       "('Заправка', ?, 0, 0, 0, 0, 300)"),
        {lastId(QStringLiteral("TovarsGroupe"))});
    const std::int32_t refill = lastId(QStringLiteral("Tovars"));
    const std::vector<std::vector<std::pair<std::int32_t, double>>> contents{
        {{items[0], 2}, {items[2], 1}, {refill, 1}, {items[0], 0.5}}, {{items[3], 0.12345}, {items[1], 1.5}}};
    for (const auto& lines : contents) {
      run(QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (1, 1, 1, 1)"));
      specs.push_back(lastId(QStringLiteral("TovarsSpec")));
      for (const auto& [item, qty] : lines)
        run(QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Active, PriceOut) VALUES (?, ?, ?, 1, 9)"),
            {specs.back(), item, qty});
    }
  }

  int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
  bool chance(int percent) { return pick(100) < percent; }
  template <class T>
  T any(const std::vector<T>& v) {
    return v[static_cast<size_t>(pick(static_cast<int>(v.size())))];
  }
  double quantity() {
    static const double kQuantities[] = {0.5, 1, 1.5, 2, 2.25, 3, 0.1, 0.2, 0.3, 0.00001, 0.12345, 4.1, 7};
    return kQuantities[pick(std::size(kQuantities))];
  }
  std::vector<std::int32_t> ids(const QString& sql) {
    std::vector<std::int32_t> out;
    for (const QString& r : rows(sql)) out.push_back(r.toInt());
    return out;
  }

  // A cartridge work that is there: a whole return may have taken one with its last row.
  std::int32_t liveWork() {
    const std::vector<std::int32_t> live = ids(QStringLiteral("SELECT Id FROM CartCardsTable"));
    return live.empty() ? work() : any(live);
  }

  // The ledger as an undo must leave it: batches, rows and receipts whole, the owners'
  // sums to 5 decimals (a sum lowered and raised again may differ in its last bit).
  static QStringList ledgerState() {
    QStringList out = rows(QStringLiteral("SELECT Id, WH, Type FROM WHInputT ORDER BY Id"));
    out << rows(QStringLiteral("SELECT Id, Id_main, Id_Tovar, QTY, QTYout, Price, Closed, DateClosed FROM WHInput ORDER BY Id"));
    out << rows(QStringLiteral("SELECT Id, Id_main, Id_Input, Type, QTY, Id_InputNew, PriceOut FROM WHOutput ORDER BY Id"));
    for (const char* sql : {"SELECT Id, Sum FROM WHOutputT ORDER BY Id", "SELECT ID, TotalSum FROM CartCards ORDER BY ID"}) {
      dao::Recordset rs = MainDb.OpenRecordset(QString::fromLatin1(sql), dao::dbOpenSnapshot);
      for (; !rs.Eof(); rs.MoveNext())
        out << rs(0).Value().toString() + u'|' + QString::number(rs(1).Value().isNull() ? 0.0 : rs(1).Value().toDouble(), 'f', 5);
    }
    return out;
  }

  // Runs one posting of the engine. The ledger as it was just before is kept for the
  // undo. When a failure is armed for this step, the posting's k-th write fails, and
  // then the whole database must be as it was.
  template <class Posting>
  bool post(Posting&& posting) {
    beforePosting = ledgerState();
    if (failAt == 0) return static_cast<bool>(posting());
    const QStringList before = snapshot();
    bool done = false;
    int error = 0;
    {
      dao::ScopedWriteHook hook([k = failAt](int n) {
        if (n == k) throw vb::Error(3026, QStringLiteral("Недостаточно места на диске."));
      });
      error = testutils::errorOf([&] { done = static_cast<bool>(posting()); });
    }
    if (error == 0) return done;
    EXPECT_EQ(error, 3026);
    EXPECT_EQ(snapshot(), before) << "failed at write " << failAt;
    ++failed;
    return false;
  }

  // One random posting. Returns what undoes it at once (empty when it cannot be undone
  // or did nothing), and the batches a FIFO request drew on.
  std::function<void()> step(std::vector<std::int32_t>& drawn) {
    switch (pick(12)) {
      case 0: {  // a receipt of one to three batches, on a day some others share
        const std::int32_t doc = receipt(any(warehouses), 1 + pick(10));
        for (int n = 1 + pick(3); n > 0; --n) batch(doc, any(items), quantity() * (1 + pick(4)), 1 + pick(20));
        return {};
      }
      case 1:
      case 2: {  // FIFO: an issue document, or a cartridge work, perhaps over analogs or all warehouses
        const bool issued = chance(50);
        WriteOffRequest r = request(issued ? 1 : 2, issued ? issue(any(warehouses)) : liveWork(), any(items), quantity());
        if (chance(20)) r.PriceOut = 50;
        const int scope = pick(3);
        const warehouse::ledger::Scope s = scope == 0 ? warehouse::ledger::Scope::Warehouse
                                : scope == 1 ? warehouse::ledger::Scope::AllWarehouses
                                             : warehouse::ledger::Scope::WarehouseAndAnalogs;
        const std::int32_t from = any(warehouses);
        if (!post([&] { return warehouse::ledger::writeOffFifo(r, s, from); })) return {};
        for (const WriteOffRecord& w : r.Written) drawn.push_back(w.batchId);
        return [written = r.Written] {
          for (const WriteOffRecord& w : written) ASSERT_TRUE(warehouse::ledger::deleteWriteOff(w.outputId));
        };
      }
      case 3: {  // a transfer (now and then into its own warehouse)
        const std::int32_t from = any(warehouses);
        const std::int32_t to = chance(10) ? from : any(warehouses);
        WriteOffRequest r = request(4, bill(from, to), any(items), quantity());
        r.TargetWH = to;
        if (!post([&] { return warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, from); })) return {};
        for (const WriteOffRecord& w : r.Written) drawn.push_back(w.batchId);
        return [bill = r.Id_main] { ASSERT_TRUE(warehouse::ledger::deleteTransfer(bill)); };
      }
      case 4: {  // a return: whole, a part, or more taken onto the row
        const std::vector<std::int32_t> live = ids(QStringLiteral("SELECT Id FROM WHOutput"));
        if (live.empty()) return {};
        const std::int32_t row = any(live);
        const double qty = value(QStringLiteral("SELECT QTY FROM WHOutput WHERE Id = ?"), {row}).toDouble();
        const double give = pick(3) == 0 ? qty : pick(2) == 0 ? qty / 2 : -quantity();
        const bool deleteWork = chance(50);
        if (!post([&] { return warehouse::ledger::returnQuantity(row, give, deleteWork); })) return {};
        // A whole return (to five decimals) took the row with it: nothing to undo.
        if (rows(QStringLiteral("SELECT Id FROM WHOutput WHERE Id = ?"), {row}).isEmpty()) return {};
        return [row, give] { ASSERT_TRUE(warehouse::ledger::returnQuantity(row, -give, false)); };
      }
      case 5: {  // a line deleted
        const std::vector<std::int32_t> live = ids(QStringLiteral("SELECT Id FROM WHOutput"));
        if (live.empty()) return {};
        const std::int32_t row = any(live);
        const bool transfer = rows(QStringLiteral("SELECT Type FROM WHOutput WHERE Id = ?"), {row}).value(0) == QLatin1String("4");
        post([&] { return transfer ? warehouse::ledger::deleteTransferLine(row) : warehouse::ledger::deleteWriteOff(row); });
        return {};
      }
      case 6: {  // a document deleted
        const int kind = pick(3);
        const std::vector<std::int32_t> docs =
            ids(kind == 0   ? QStringLiteral("SELECT Id FROM WHOutputT")
                : kind == 1 ? QStringLiteral("SELECT Id FROM WHInBills")
                            : QStringLiteral("SELECT Id FROM WHInputT WHERE Type = 3"));
        if (docs.empty()) return {};
        const std::int32_t doc = any(docs);
        post([&] { return kind == 0 ? warehouse::ledger::deleteIssue(doc) : kind == 1 ? warehouse::ledger::deleteTransfer(doc) : warehouse::ledger::deleteReceipt(doc); });
        return {};
      }
      case 9: {  // a TovarsSpec written off into a new cartridge work, and undone
        const std::int32_t into = work();
        const std::int32_t spec = any(specs);
        if (!post([&] { return warehouse::specpost::writeOffSpec(spec, into, any(warehouses)); })) return {};
        ++specsWrittenOff;
        return [into] { ASSERT_TRUE(warehouse::specpost::undoSpec(into, false)); };
      }
      case 7: {  // a received batch re-priced, with everything it gave
        const std::vector<std::int32_t> received =
            ids(QStringLiteral("SELECT WHInput.Id FROM WHInput INNER JOIN WHInputT ON WHInput.Id_main = WHInputT.Id WHERE WHInputT.Type = 3"));
        if (received.empty()) return {};
        const std::int32_t b = any(received);
        const double old = value(QStringLiteral("SELECT Price FROM WHInput WHERE Id = ?"), {b}).toDouble();
        const double price = 1 + pick(30);
        if (!post([&] {
              warehouse::ledger::reprice(b, price);
              return true;
            }))
          return {};
        return [b, old] { warehouse::ledger::reprice(b, old); };
      }
      case 8: {  // a batch's figure drifted by hand, recounted
        const std::vector<std::int32_t> all = ids(QStringLiteral("SELECT Id FROM WHInput"));
        if (all.empty()) return {};
        const std::int32_t b = any(all);
        const vb::Variant drifted = value(QStringLiteral("SELECT QTYout FROM WHInput WHERE Id = ?"), {b});
        run(QStringLiteral("UPDATE WHInput SET QTYout = QTY * ? WHERE Id = ?"), {pick(5) / 4.0, b});
        if (!post([&] { return warehouse::ledger::recountBatch(b) >= 0; }))
          run(QStringLiteral("UPDATE WHInput SET QTYout = ? WHERE Id = ?"), {drifted, b});  // as it was
        return {};
      }
      case 10: {  // into an issue, a work or a bill another workstation has just deleted
        const int kind = pick(4);
        const std::int32_t from = any(warehouses);
        std::int32_t owner = 0;
        if (kind == 0) owner = issue(from);
        else if (kind == 2) owner = bill(from, any(warehouses));
        else owner = work();
        run(kind == 0   ? QStringLiteral("DELETE FROM WHOutputT WHERE Id = ?")
            : kind == 2 ? QStringLiteral("DELETE FROM WHInBills WHERE Id = ?")
                        : QStringLiteral("DELETE FROM CartCardsTable WHERE Id = ?"),
            {owner});
        const QStringList before = snapshot() + rows(QStringLiteral("SELECT * FROM WorkOutput ORDER BY Id"));
        WriteOffRequest r = request(kind == 0 ? 1 : kind == 2 ? 4 : 2, owner, any(items), quantity());
        r.TargetWH = any(warehouses);
        const int error = testutils::errorOf([&] {
          if (kind == 3) warehouse::specpost::writeOffSpec(any(specs), owner, from);
          else warehouse::ledger::writeOffFifo(r, warehouse::ledger::Scope::Warehouse, from);
        });
        // A transfer into its own warehouse is refused before its bill is looked for.
        if (!(kind == 2 && r.TargetWH == from)) {
          EXPECT_EQ(error, 5) << "owner kind " << kind;
        }
        EXPECT_EQ(snapshot() + rows(QStringLiteral("SELECT * FROM WorkOutput ORDER BY Id")), before);
        ++vanished;
        return {};
      }
      default: {  // a batch chosen by hand
        const std::vector<std::int32_t> open = ids(QStringLiteral("SELECT Id FROM WHInput WHERE Closed = False"));
        if (open.empty()) return {};
        const std::int32_t b = any(open);
        WriteOffRequest r = request(1, issue(any(warehouses)), value(QStringLiteral("SELECT Id_Tovar FROM WHInput WHERE Id = ?"), {b}).toLong(), 0);
        const double qty = quantity();
        if (!post([&] { return warehouse::ledger::writeOffBatch(r, b, qty); })) return {};
        return [row = r.Written[0].outputId] { ASSERT_TRUE(warehouse::ledger::deleteWriteOff(row)); };
      }
    }
  }

  std::mt19937_64 rng{static_cast<std::uint64_t>(fromEnvironment("KARVO_LEDGER_SEED", 18))};
  int failAt = 0;  // the write of this step's posting that fails; 0: none
  int failed = 0;
  int specsWrittenOff = 0;
  int vanished = 0;
  QStringList beforePosting;
  std::vector<std::int32_t> warehouses, items, specs;
};

TEST_F(RandomLedgerTest, RandomLedger) {
  const int steps = fromEnvironment("KARVO_LEDGER_STEPS", 300);
  int undone = 0;
  for (int i = 0; i < steps; ++i) {
    SCOPED_TRACE(QStringLiteral("step %1").arg(i).toStdString());
    failAt = chance(10) ? 1 + pick(12) : 0;
    std::vector<std::int32_t> drawn;
    std::function<void()> undo = step(drawn);
    ASSERT_THAT(breaches(), IsEmpty());
    ASSERT_THAT(testutils::fifoBreaches(MainDb, drawn), IsEmpty());
    if (undo && chance(30)) {
      failAt = 0;
      undo();
      ++undone;
      ASSERT_THAT(breaches(), IsEmpty());
      // Undone at once, a posting leaves the ledger as it was before it.
      const QStringList now = ledgerState();
      for (qsizetype j = 0; j < std::max(now.size(), beforePosting.size()); ++j)
        ASSERT_EQ(now.value(j), beforePosting.value(j)) << "line " << j;
    }
  }
  EXPECT_GT(undone, steps / 20);
  EXPECT_GT(failed, 0);
  EXPECT_GT(specsWrittenOff, 0);
  EXPECT_GT(vanished, 0);
  RecordProperty("undone", undone);
  RecordProperty("failed", failed);
  RecordProperty("specsWrittenOff", specsWrittenOff);
}

}  // namespace
