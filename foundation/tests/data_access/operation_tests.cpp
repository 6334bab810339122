// The one shape of a posting: InOneTransaction with its refusals and its record classes'
// boxes held till the transaction has ended and handed back in order.
#include <functional>

#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/Operation.h"
#include "main_db_fixture.h"

namespace {

// Runs postings against the fixture's Items table. Each body adds a row, so the count of items
// afterwards tells whether its transaction was kept or taken back.
class OperationTest : public MainDbTest {
 protected:
  static QStringList texts(const Outcome& o) {
    QStringList out;
    for (const Refusal& m : o.messages) out << m.text;
    return out;
  }
  // dbFailOnError makes a failed insert raise an error, so a missing row can only mean that the
  // posting was taken back.
  static void addItem() {
    MainDb.Execute(QStringLiteral("INSERT INTO Items (Name, Code, Qty) VALUES ('Чип', 'X', 1)"), dao::dbFailOnError);
  }
  // Stands in for a record class that shows a box in the middle of a posting; the style decides
  // whether the posting survives it.
  static void recordClassSays(const char* text, int style) { vb::MsgBox(QString::fromUtf8(text), style, QString()); }
  int itemCount() const {
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Items"), dao::dbOpenSnapshot);
    return rs(0).Value().toLong();
  }
};

// Two things undo a body's work: returning false, which refuse does for it, and a vbCritical box,
// even when the body returns true. Information boxes and told lines are only collected, so the
// posting with a skipped line still ends done and keeps its row.
TEST_F(OperationTest, RefusalsAndRecordClassBoxesComeBackInOrderAndOnlyADoneBodyStays) {
  struct Case {
    const char* what;
    std::function<bool()> body;
    bool done;
    QStringList messages;
  } cases[] = {
      {"a refusal after a record class's message",
       [] {
         addItem();
         recordClassSays("Партия закрыта", vb::vbInformation);
         return refuse(Refusal{QStringLiteral("Нельзя"), vb::vbExclamation, {}});
       },
       false, {"Партия закрыта", "Нельзя"}},
      {"a line told and the posting done",
       [] {
         addItem();
         tell(Refusal{QStringLiteral("Строка пропущена"), vb::vbInformation, {}});
         return true;
       },
       true, {"Строка пропущена"}},
      {"a record class's error box takes the posting back",
       [] {
         addItem();
         recordClassSays("Ошибка записи", vb::vbCritical);
         return true;
       },
       false, {"Ошибка записи"}},
      {"an empty refusal tells nothing", [] { return refuse(Refusal{}); }, false, {}},
  };
  for (const Case& c : cases) {
    const int before = itemCount();
    const Outcome o = InOneTransaction(c.body);
    EXPECT_EQ(o.done, c.done) << c.what;
    EXPECT_EQ(texts(o), c.messages) << c.what;
    // refusal() gives the first message held, whatever its kind: in the first case that is "Партия
    // закрыта", not the later "Нельзя". With no messages its text is empty, as value(0) of an
    // empty list is.
    EXPECT_EQ(o.refusal().text, c.messages.value(0)) << c.what;
    EXPECT_EQ(itemCount(), before + (c.done ? 1 : 0)) << c.what;
    EXPECT_TRUE(dialogs.messages().empty()) << c.what << ": nothing is shown by the posting";
  }
}

// With no posting open there is nothing to hold the message for, so refuse shows it itself and
// still returns false.
TEST_F(OperationTest, ARefusalOutsideAnyPostingIsShownAtOnce) {
  EXPECT_FALSE(refuse(Refusal{QStringLiteral("Нельзя"), vb::vbExclamation, QStringLiteral("Karvo")}));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Нельзя"));
}

TEST_F(OperationTest, APostingInsideAnotherIsPartOfItAndTellsItsMessagesOn) {
  const int before = itemCount();
  // Refused inside: its own row goes, its refusal joins the outer posting, which goes on.
  Outcome o = InOneTransaction([] {
    addItem();
    // Two rows are added here and one is kept: the inner refusal undoes only the inner row, and
    // the outer body still returns true, so the count grows by 1.
    EXPECT_FALSE(InOneTransactionTold([] {
      addItem();
      return refuse(Refusal{QStringLiteral("Нельзя"), vb::vbExclamation, {}});
    }));
    return true;
  });
  EXPECT_TRUE(o.done);
  EXPECT_EQ(texts(o), QStringList{QStringLiteral("Нельзя")});
  EXPECT_EQ(itemCount(), before + 1);
  // A record class's error box inside takes the outer posting back as well.
  o = InOneTransaction([] {
    addItem();
    // The inner result is ignored and the outer body returns true, yet both rows go: a critical
    // box counts against the outermost posting too. The count therefore stays at before + 1.
    InOneTransactionTold([] {
      recordClassSays("Ошибка записи", vb::vbCritical);
      return true;
    });
    return true;
  });
  EXPECT_FALSE(o.done);
  EXPECT_EQ(itemCount(), before + 1);
  EXPECT_TRUE(dialogs.messages().empty());
  // Standing alone it shows what it held once it has committed.
  EXPECT_TRUE(InOneTransactionTold([this] {
    addItem();
    recordClassSays("Партия закрыта", vb::vbInformation);
    EXPECT_TRUE(dialogs.messages().empty()) << "nothing is shown while the transaction is open";
    return true;
  }));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, QStringLiteral("Партия закрыта"));
  EXPECT_EQ(itemCount(), before + 2);
}

TEST_F(OperationTest, AResultTakesThePostingsOutcomeAndKeepsTheValueItsBodyFilled) {
  Result<int> r;
  // Assigning the outcome replaces done and the messages but leaves value alone, so the 7 set
  // inside the body remains although the posting was refused.
  r = InOneTransaction([&] {
    r.value = 7;
    return refuse(Refusal{QStringLiteral("Нельзя"), vb::vbExclamation, {}});
  });
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.refusal().text, QStringLiteral("Нельзя"));
  EXPECT_EQ(r.value, 7);
}

TEST(OutcomeTest, ARefusalComesFirstAndAResultKeepsItsValue) {
  Result<int> r;
  r.done = true;
  r.messages.push_back(Refusal{QStringLiteral("Сообщение"), 0, {}});
  // refuse puts its refusal ahead of the message already there and clears done, so the result
  // tests false and refusal() gives "Отказ", with both messages kept.
  r.refuse(Refusal{QStringLiteral("Отказ"), 0, {}});
  r.value = 7;
  EXPECT_FALSE(r);
  EXPECT_EQ(r.refusal().text, QStringLiteral("Отказ"));
  EXPECT_EQ(r.messages.size(), 2u);
  EXPECT_EQ(Outcome::refused(Refusal{}).messages.size(), 0u);
  EXPECT_EQ(r.value, 7);
}

}  // namespace
