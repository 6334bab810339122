// The state page's postings: storing states and history, deleting the newest entry, and
// the client's notice of a new state.
#include <gtest/gtest.h>

#include <utility>

#include "FailingWrites.h"
#include "card_fixture.h"
#include "foundation/Registry.h"
#include "service_centre/RepairStates.h"

namespace {

// The tests act as the page does: they fill a RepairStatesPage, save it, and read the tables back.
// Deleting an entry and sending a notice are postings of their own that work on stored rows.
class RepairStatesTest : public CardTest {
 protected:
  // The page after two states were chosen for repair 50 before saving: the history holds
  // the last one only, the journal both.
  RepairStatesPage twoChanges() {
    RepairStatesPage page;
    page.cardId = 5;
    // Repair 50 gets a new state, its time and a typed finding; repair 51 is sent along without a
    // state, as the page lists the card's repairs together.
    page.repairs = {{50, 102, vb::Date::fromParts(2026, 3, 10, 11, 15), QStringLiteral("треснул <лоток>")},
                    {51, 0, std::nullopt, QString()}};
    page.historyRepair = 50;
    // Id 0 marks an entry that has no row yet; a save replaces it with the id of the row it makes.
    page.history = {{0, 102, vb::Date::fromParts(2026, 3, 10, 11, 15), std::nullopt, 3, QString()}};
    page.journal = {StateSetJournalLine(1, QStringLiteral("Ремонт")), StateSetJournalLine(1, QStringLiteral("Готов"))};
    return page;
  }
  static const inline QStringList kTables = {"AppRepair", "AppRepairStates", "Jrn"};
};

// SynhUpd must still read 7 after the save, and a repair without a state must keep 0 and Null, not
// receive the date or state of its neighbour.
TEST_F(RepairStatesTest, ThePageStoresStatesHistoryAndJournalAndLeavesTheExchangeStamp) {
  // One page object serves both saves on purpose: the first writes the new entry's id into it, and
  // by that id the second finds the row to update.
  RepairStatesPage page = twoChanges();
  const Outcome saved = SaveRepairStates(page);
  ASSERT_TRUE(saved.done);
  EXPECT_EQ(rows("SELECT Id, Id_state, Date_state, InspectResult, SynhUpd FROM AppRepair WHERE Cart = 5 ORDER BY Id"),
            (QStringList{"50|102|10.03.2026 11:15:00|треснул <лоток>|7", "51|0|Null||7"}));
  const QStringList entries = rows("SELECT Id, Id_main, Id_state, Worker_state, Date_end FROM AppRepairStates");
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0], QString::number(page.history[0].id) + "|50|102|3|Null");
  // The two spaces after the word Установка belong to the stored text, and so to the expected one.
  EXPECT_EQ(journal(), (QStringList{"5|10|Ремонт 1: Установка  состояния в Ремонт",
                                    "5|10|Ремонт 1: Установка  состояния в Готов"}));

  // Saved again, the stored entry is updated, not made twice, and the journal is not repeated.
  page.history[0].ended = vb::Date::fromParts(2026, 3, 11);
  page.history[0].remark = QStringLiteral("звонили");
  ASSERT_TRUE(SaveRepairStates(page).done);
  EXPECT_EQ(rows("SELECT Count(*), Max(Remark), Max(Date_end) FROM AppRepairStates"),
            QStringList{"1|звонили|11.03.2026"});
  EXPECT_EQ(journal().size(), 2);
}

TEST_F(RepairStatesTest, ASaveThatFailsAnywhereLeavesNothing) {
  testsupport::failEachWriteInTurn(
      [this] {
        // The page is built anew for each attempt, because a save writes into it and an id left by
        // a failed attempt would make the next one start from a different page.
        RepairStatesPage page = twoChanges();
        try {
          SaveRepairStates(page);
        } catch (const vb::Error&) {
        }
      },
      kTables);
  // One entry is the mark of a single successful save: a failed attempt that had kept its row
  // would make it two.
  EXPECT_EQ(rows("SELECT Count(*) FROM AppRepairStates"), QStringList{"1"});
}

// The repair disappears between filling the page and saving it. The page also carries repair 51
// and two journal lines, and none of that may be stored when the history has nowhere to go.
TEST_F(RepairStatesTest, TheHistoryOfARepairGoneMeanwhileIsNotStored) {
  RepairStatesPage page = twoChanges();
  run({"DELETE FROM AppRepair WHERE Id = 50"});
  const QStringList before = testsupport::wholeMainDatabase();
  EXPECT_THROW(SaveRepairStates(page), vb::Error);
  EXPECT_EQ(testsupport::wholeMainDatabase(), before);
}

TEST_F(RepairStatesTest, DeletingTheNewestEntryRestoresThePreviousStateInOnePosting) {
  // 30 is the oldest; 31 has a state deleted from the reference and is not listed.
  run({"INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start) VALUES (30, 50, 101, #03/02/2026 09:00:00#)",
       "INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start) VALUES (31, 50, 999, #03/03/2026#)",
       "INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start) VALUES (32, 50, 102, #03/04/2026#)",
       "UPDATE AppRepair SET Id_state = 102, Date_state = #03/04/2026# WHERE Id = 50"});
  // Filled by the deletion with the state that the repair falls back to, for the caller to show.
  RestoredState restored;
  // Entry 30 exists but is not the newest, which is told by done false; a repair of another card
  // raises an error instead.
  EXPECT_FALSE(DeleteStateHistoryEntry(5, 50, 1, 30, restored).done) << "only the newest entry goes";
  EXPECT_THROW(DeleteStateHistoryEntry(6, 50, 1, 32, restored), vb::Error) << "the repair is not that card's";

  testsupport::failEachWriteInTurn([&] { DeleteStateHistoryEntry(5, 50, 1, 32, restored); }, kTables);
  // With 32 gone the next newest is 31, but its state 999 is not in the reference, so it is passed
  // over and 30 gives state 101 together with its own start, 2 March 09:00.
  EXPECT_EQ(restored.stateId, 101);
  EXPECT_EQ(restored.stateName, QStringLiteral("Диагностика"));
  EXPECT_EQ(rows("SELECT Id_state, Date_state, SynhUpd FROM AppRepair WHERE Id = 50"),
            QStringList{"101|02.03.2026 09:00:00|7"});
  EXPECT_EQ(journal(), QStringList{"5|10|Ремонт 1: Удаление состояния ремонта Готов"});

  // The only listed entry left: the repair has no state.
  ASSERT_TRUE(DeleteStateHistoryEntry(5, 50, 1, 30, restored).done);
  // Entry 31 still has a row but cannot supply a state, so the repair goes back to 0 and Null, and
  // the row itself is left alone.
  EXPECT_EQ(restored.stateId, 0);
  EXPECT_FALSE(restored.started.has_value());
  EXPECT_EQ(rows("SELECT Id_state, Date_state FROM AppRepair WHERE Id = 50"), QStringList{"0|Null"});
  EXPECT_EQ(rows("SELECT Id FROM AppRepairStates"), QStringList{"31"});
}

TEST_F(RepairStatesTest, ANoticeIsAskedForOnlyByAMarkedStateAndARefusalIsToldByName) {
  EXPECT_TRUE(StateMarkedForNotice(102));
  EXPECT_FALSE(StateMarkedForNotice(101));
  // A state that is not in the reference asks for no notice and raises no error.
  EXPECT_FALSE(StateMarkedForNotice(999));
  // A client as an import leaves him, never asked, is not written to either.
  run({"INSERT INTO Clients (ID, Name, RefuseEmail) VALUES (4, 'Из 1С', Null)",
       "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (9, 1, 'SN-9', 4)"});
  // An empty reason means that the notice may go.
  EXPECT_EQ(NoticeNotSentReason(5), QString());
  // Card 6 belongs to a client who refuses; the client of card 9 has Null there, which counts as a
  // refusal too, with the same wording.
  for (const auto& [card, name] : {std::pair{6, "Отказник"}, std::pair{9, "Из 1С"}})
    EXPECT_EQ(NoticeNotSentReason(card), QStringLiteral("Уведомление о смене состояния ремонта не отослано: в карте "
                                                        "клиента «%1» отмечен отказ от уведомлений о состоянии ремонта.")
                                             .arg(QString::fromUtf8(name)));
}

// The maker and model come from the database and the state and remark from the caller, and all of
// them must be escaped in the HTML. The subject is not HTML, so its ampersand stays as it is.
TEST_F(RepairStatesTest, TheNoticeEscapesWhatWasTyped) {
  run({"UPDATE Organization SET Name = 'Сервис & Ко'"});
  const StateNotice notice =
      BuildStateNotice(5, QStringLiteral("<Готов>"), vb::Date::fromParts(2026, 3, 1), QStringLiteral("a<b & c"));
  EXPECT_EQ(notice.address, QStringLiteral("office@romashka.by"));
  EXPECT_EQ(notice.subject, QStringLiteral("Сервис & Ко.Смена состояния ремонта"));
  EXPECT_TRUE(notice.html.contains(QStringLiteral("Кэнон &amp; Ко"))) << notice.html.toStdString();
  EXPECT_TRUE(notice.html.contains(QStringLiteral("M&lt;1&gt;")));
  EXPECT_TRUE(notice.html.endsWith(QStringLiteral("<br><b>Дата приема в ремонт:</b>\t01.03.2026<br>"
                                                  "<b>Смена состояния ремонта на:</b>\t&lt;Готов&gt;<br>"
                                                  "<br><b>Примечание:</b>\ta&lt;b &amp; c<br>")))
      << notice.html.toStdString();
  run({"UPDATE Organization SET Name = ''"});
  // A remark of blanks counts as none, so its heading is left out, and an empty organisation name
  // gives way to a fixed text in the subject.
  const StateNotice plain =
      BuildStateNotice(5, QStringLiteral("Готов"), vb::Date::fromParts(2026, 3, 1), QStringLiteral("  "));
  EXPECT_FALSE(plain.html.contains(QStringLiteral("Примечание")));
  EXPECT_EQ(plain.subject, QStringLiteral("Сервис  -центр.Смена состояния ремонта"));
}

TEST_F(RepairStatesTest, TheNoticeGoesThroughTheMailJobAndIsJournaledOnlyWhenSent) {
  run({"INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start) VALUES (40, 50, 102, #03/10/2026#)"});
  // Without the job the worker is told and nothing is recorded.
  EXPECT_FALSE(NotifyClientOfState(5, 40, QStringLiteral("Готов"), vb::Date::fromParts(2026, 3, 1)).value);
  EXPECT_EQ(messages(), QStringList{"«Уведомление клиента по почте» пока не входит в эту версию программы."});
  EXPECT_TRUE(journal().isEmpty());

  // False stands for a mail that was not sent. A text stands for a sent one and becomes the remark
  // of the history entry.
  vb::Variant answer(false);
  JobArgs asked;
  // The job captures answer by reference, so the later assignment changes what it returns without
  // registering it again.
  Jobs::registerJob(kStateMailJob, [&](const JobArgs& args) {
    asked = args;
    return answer;
  });
  EXPECT_FALSE(NotifyClientOfState(5, 40, QStringLiteral("Готов"), vb::Date::fromParts(2026, 3, 1)).value);
  EXPECT_TRUE(journal().isEmpty()) << "a mail declined or failed is not journaled";
  // The card comes first and the state's name second; of the third argument just its presence is
  // checked.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].toLong(), 5);
  EXPECT_EQ(asked[1].toString(), QStringLiteral("Готов"));

  answer = vb::Variant(QStringLiteral("заберите до пятницы"));
  EXPECT_TRUE(NotifyClientOfState(5, 40, QStringLiteral("Готов"), vb::Date::fromParts(2026, 3, 1)).value);
  // The job refers to locals of this test, so it has to be taken out before they go.
  Jobs::unregisterJob(kStateMailJob);
  // One line after three calls: the call without the job and the declined one left none. The space
  // at the end is part of the stored text.
  EXPECT_EQ(journal(), QStringList{"5|10|Выслано по почте уведомление клиенту о смене состояния ремонта "});
  EXPECT_EQ(rows("SELECT Remark FROM AppRepairStates WHERE Id = 40"), QStringList{"заберите до пятницы"});
}

}  // namespace
