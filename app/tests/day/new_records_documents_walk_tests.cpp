// The stock documents, new, with a line begun as the storekeeper begins it (a group and
// a good chosen from the lists, a quantity typed): «Ok», the close box answered «Да» and
// «Выход» answered «Да» store the line as Enter stores it, with its checks; «Нет» leaves
// no line and no empty document; a line its check refuses keeps the window with what
// was entered; a document left as it opened closes without a question and leaves
// nothing behind.
#include "NewRecordsWalk.h"
#include "warehouse/windows/frmWHInBill.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"

namespace {

using newrecords::kSave;
using newrecords::NewRecordsWalk;
using newrecords::Way;

class NewDocumentsWalk : public NewRecordsWalk {
 protected:
  void SetUp() override {
    NewRecordsWalk::SetUp();
    if (IsSkipped()) return;
    run({"INSERT INTO WH (Name) VALUES ('Обходной склад')"});
    wh = one("SELECT Max(Id) FROM WH");
    run({"INSERT INTO WH (Name) VALUES ('Обходной филиал')", "INSERT INTO TovarsUnit (Name) VALUES ('шт')",
         "INSERT INTO TovarsGroupe (Name, Category) VALUES ('Обходные тонеры', 'Товар')"});
    run({QStringLiteral("INSERT INTO Tovars (Name, Id_main, Id_unit, LastPrice, PriceSale, MinZap, TimeDeliv) "
                        "VALUES ('Обходной тонер', %1, %2, 7, 9, 0, 0)")
             .arg(one("SELECT Max(Id) FROM TovarsGroupe"), one("SELECT Max(Id) FROM TovarsUnit")),
         QStringLiteral("UPDATE Workers SET WH = %1 WHERE Id = %2").arg(wh, worker)});
    // No regional layout, no manual choice of batches.
    for (std::int16_t s : {std::int16_t{37}, std::int16_t{38}, std::int16_t{39}, std::int16_t{110}, std::int16_t{111}})
      SetPar(s, QString());
    OpenedFromJournal = false;
  }
  // Ten of the good at 7 received into the worker's warehouse.
  void stock() {
    run({QStringLiteral("INSERT INTO WHInputT ([Date], WH, Id_Worker, Type, Sum) VALUES (Date(), %1, %2, 3, 70)")
             .arg(wh, worker)});
    run({QStringLiteral("INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (%1, %2, 10, 0, 7, 70)")
             .arg(one("SELECT Max(Id) FROM WHInputT"), one("SELECT Max(Id) FROM Tovars"))});
  }
  // The new document shown and active; the line's group list is open.
  template <class F>
  F* open() {
    auto* f = &vb::Forms::get<F>();
    f->Show(vb::vbModeless);
    focusOn(f);
    return f;
  }
  // The group and the good chosen from the line's lists: the quantity's editor opens.
  static void chooseGood(StockDocumentForm* f) {
    ASSERT_TRUE(f->cbmWork->control()->Visible()) << "the group's list";
    testsupport::chooseInList(f->cbmWork->core(), QStringLiteral("Обходные тонеры"));
    settle();
    ASSERT_TRUE(f->cbmWork->control()->Visible()) << "the goods' list";
    testsupport::chooseInList(f->cbmWork->core(), QStringLiteral("Обходной тонер"));
    settle();
    ASSERT_TRUE(f->txtWork[0]->Visible()) << "the quantity's editor";
  }

  // A case of a new document: the quantity typed (empty: none), whether Enter follows it,
  // how the window is closed, the answers, what is asked (a question that starts so),
  // the line stored, and whether the window closed.
  struct Case {
    const char* what;
    const char* quantity;
    bool entered;
    Way way;
    std::vector<int> answers;
    QStringList asked;
    QStringList lines;
    bool closed;
  };
  // Runs the cases on the window F: `begin` opens the line's lists; `lines` reads the
  // lines stored; `headers` counts the documents of the kind; `cleanup` takes away what
  // a case stored.
  template <class F>
  void walk(const std::vector<Case>& cases, const std::function<void(F*)>& begin, const QString& lines,
            const QString& headers, const QStringList& cleanup) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const QString before = one(headers);
      CurrentWHInput = CurrentWHOutput = CurrentWHInBill = 0;
      F* f = open<F>();
      begin(f);
      const bool typed = c.quantity != nullptr;
      if (typed) {
        chooseGood(f);
        typeKeys(QString::fromUtf8(c.quantity));
        if (c.entered) testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
      }
      dialogs.clear();
      for (int a : c.answers) dialogs.answer(a);
      close(f, c.way);
      settle();
      QStringList asked = messages();
      for (int i = 0; i < asked.size() && i < c.asked.size(); ++i)
        if (asked[i].startsWith(c.asked[i])) asked[i] = c.asked[i];
      EXPECT_EQ(asked, c.asked);
      EXPECT_EQ(!vb::Forms::IsFormLoaded(f->Name()), c.closed);
      EXPECT_EQ(rows(lines), c.lines);
      if (!c.closed && typed) {
        bool kept = false;
        for (int r = 1; r < f->fgrWork->Rows(); ++r)
          for (int col = 0; col < f->fgrWork->Cols(); ++col)
            kept = kept || f->fgrWork->TextMatrix(r, col).trimmed() == QStringLiteral("Обходной тонер");
        EXPECT_TRUE(kept) << "the good stays in its line";
      }
      // A document closed without a line leaves none behind.
      if (c.closed && c.lines.isEmpty()) { EXPECT_EQ(one(headers), before); }
      vb::Forms::destroyAll();
      run(cleanup);
      dialogs.clear();
    }
  }

  QString wh;
};

// The receipt: a line whose quantity is typed, entered or not, goes in with the good's
// last price; a good without its quantity is asked about, and No keeps the window.
TEST_F(NewDocumentsWalk, ANewReceiptsLineIsStoredByOkAndByYesToTheClosingQuestion) {
  const QString noQuantity = QStringLiteral("В строке 'Обходной тонер' не указано количество");
  const std::vector<Case> cases = {
      {"Ok", "3", false, Way::Ok, {}, {}, {"3|7"}, true},
      {"Ok, the quantity entered", "3", true, Way::Ok, {}, {}, {"3|7"}, true},
      {"close box, Да", "3", false, Way::CloseBox, {vb::vbYes}, {kSave}, {"3|7"}, true},
      {"close box, Да, the quantity entered", "3", true, Way::CloseBox, {vb::vbYes}, {kSave}, {"3|7"}, true},
      {"Выход, Да", "3", false, Way::Exit, {vb::vbYes}, {kSave}, {"3|7"}, true},
      {"close box, Нет", "3", false, Way::CloseBox, {vb::vbNo}, {kSave}, {}, true},
      {"Выход, Нет", "3", false, Way::Exit, {vb::vbNo}, {kSave}, {}, true},
      {"no quantity, Ok, stays", "", false, Way::Ok, {vb::vbNo}, {noQuantity}, {}, false},
      {"no quantity, close box, Да, stays", "", false, Way::CloseBox, {vb::vbYes, vb::vbNo}, {kSave, noQuantity}, {},
       false},
      {"untouched, close box", nullptr, false, Way::CloseBox, {}, {}, {}, true},
  };
  walk<frmWHInput>(
      cases, [](frmWHInput*) {}, QStringLiteral("SELECT QTY, Price FROM WHInput"),
      QStringLiteral("SELECT Count(*) FROM WHInputT"),
      {"DELETE FROM WHInput", "DELETE FROM WHInputT"});
}

// The issue: the quantity typed goes out of the batch as Enter writes it off; more than
// the warehouse holds is refused and the window stays with the line's good.
TEST_F(NewDocumentsWalk, ANewIssuesLineIsStoredByOkAndByYesToTheClosingQuestion) {
  stock();
  const QString shortage = QStringLiteral("На складе «Обходной склад» товара Обходной тонер : 10");
  const std::vector<Case> cases = {
      {"Ok", "2", false, Way::Ok, {}, {}, {"2"}, true},
      {"close box, Да", "2", false, Way::CloseBox, {vb::vbYes}, {kSave}, {"2"}, true},
      {"Выход, Да", "2", false, Way::Exit, {vb::vbYes}, {kSave}, {"2"}, true},
      {"close box, Нет", "2", false, Way::CloseBox, {vb::vbNo}, {kSave}, {}, true},
      {"Выход, Нет", "2", false, Way::Exit, {vb::vbNo}, {kSave}, {}, true},
      {"beyond the stock, Ok, stays", "50", false, Way::Ok, {}, {shortage}, {}, false},
      {"beyond the stock, close box, Да, stays", "50", false, Way::CloseBox, {vb::vbYes}, {kSave, shortage}, {},
       false},
      {"untouched, close box", nullptr, false, Way::CloseBox, {}, {}, {}, true},
  };
  walk<frmWHOutput>(
      cases, [](frmWHOutput*) {}, QStringLiteral("SELECT QTY FROM WHOutput WHERE Type = 1"),
      QStringLiteral("SELECT Count(*) FROM WHOutputT"),
      {"DELETE FROM WHOutput", "DELETE FROM WHOutputT", "UPDATE WHInput SET QTYout = 0"});
}

// The transfer: the target warehouse chosen from its list as the window opens, then the
// line as in the issue.
TEST_F(NewDocumentsWalk, ANewTransfersLineIsStoredByOkAndByYesToTheClosingQuestion) {
  stock();
  const QString shortage = QStringLiteral("На складе «Обходной склад» товара Обходной тонер : 10");
  const std::vector<Case> cases = {
      {"Ok", "2", false, Way::Ok, {}, {}, {"2"}, true},
      {"close box, Да", "2", false, Way::CloseBox, {vb::vbYes}, {kSave}, {"2"}, true},
      {"Выход, Да", "2", false, Way::Exit, {vb::vbYes}, {kSave}, {"2"}, true},
      {"close box, Нет", "2", false, Way::CloseBox, {vb::vbNo}, {kSave}, {}, true},
      {"Выход, Нет", "2", false, Way::Exit, {vb::vbNo}, {kSave}, {}, true},
      {"beyond the stock, Ok, stays", "50", false, Way::Ok, {}, {shortage}, {}, false},
      {"untouched, close box", nullptr, false, Way::CloseBox, {}, {}, {}, true},
  };
  walk<frmWHInBill>(
      cases,
      [](frmWHInBill* f) {
        ASSERT_TRUE(f->cbmWH[1]->fgrSeek()->Visible()) << "the target's list";
        testsupport::chooseInList(f->cbmWH[1], QStringLiteral("Обходной филиал"));
        settle();
      },
      QStringLiteral("SELECT QTY FROM WHOutput WHERE Type = 4"), QStringLiteral("SELECT Count(*) FROM WHInBills"),
      {"DELETE FROM WHOutput", "DELETE FROM WHInBills", "DELETE FROM WHInput WHERE Id_main IN (SELECT Id FROM WHInputT WHERE Type = 4)",
       "DELETE FROM WHInputT WHERE Type = 4", "UPDATE WHInput SET QTYout = 0"});
}

}  // namespace
