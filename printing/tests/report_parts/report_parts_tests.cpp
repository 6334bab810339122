// The blocks of text of the printed forms: saved, read back by the forms, one row per
// form and block whatever happens to a save.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "WriteHook.h"
#include "accounts/Captions.h"
#include "foundation/Globals.h"
#include "printing/clsReportsParts.h"

namespace {

class ReportPartsTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override { run({"DELETE FROM ReportsParts"}); }
  static QStringList blocks() {
    return rows(QStringLiteral("SELECT Id_main, PartNumber, PartText FROM ReportsParts ORDER BY Id_main, PartNumber, Id"));
  }
};

TEST_F(ReportPartsTest, TheFirstSaveAddsTheRowAndTheNextOneUpdatesIt) {
  clsReportsParts parts;
  EXPECT_FALSE(parts.PartPresent(29, 1));
  EXPECT_EQ(parts.ReadPart(), QString());

  EXPECT_TRUE(clsReportsParts().WritePart(29, 1, QStringLiteral("ООО «Ромашка»\r\nг. Минск")));
  EXPECT_EQ(blocks(), QStringList{"29|1|ООО «Ромашка»\r\nг. Минск"});
  const QStringList id = rows(QStringLiteral("SELECT Id FROM ReportsParts"));

  EXPECT_TRUE(clsReportsParts().WritePart(29, 1, QStringLiteral("ЧУП «Ромашка»")));
  EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM ReportsParts")), id);
  EXPECT_EQ(blocks(), QStringList{"29|1|ЧУП «Ромашка»"});
  EXPECT_TRUE(parts.PartPresent(29, 1));
  EXPECT_EQ(parts.ReadPart(), QStringLiteral("ЧУП «Ромашка»"));
  // The other blocks and forms have none.
  EXPECT_FALSE(parts.PartPresent(29, 2));
  EXPECT_FALSE(parts.PartPresent(30, 1));
  // An empty text is a text: the form prints the block empty from now on.
  EXPECT_TRUE(clsReportsParts().WritePart(29, 2, QString()));
  EXPECT_TRUE(parts.PartPresent(29, 2));
  EXPECT_EQ(parts.ReadPart(), QString());
  EXPECT_EQ(ReportFooter(29, QStringLiteral("Спасибо!")), QString());
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ReportPartsTest, BothActsWithRequisitesShareTheBlocksOfTheActPerCartridge) {
  EXPECT_TRUE(clsReportsParts().WritePart(54, 3, QStringLiteral("Сохранено на акте по аппаратам")));
  EXPECT_TRUE(clsReportsParts().WritePart(48, 1, QStringLiteral("Реквизиты")));
  EXPECT_EQ(blocks(), (QStringList{"48|1|Реквизиты", "48|3|Сохранено на акте по аппаратам"}));
  clsReportsParts parts;
  EXPECT_TRUE(parts.PartPresent(54, 1));
  EXPECT_EQ(parts.ReadPart(), QStringLiteral("Реквизиты"));
  EXPECT_EQ(ReportCaptionOrg(54, true), QStringLiteral("Реквизиты"));
  EXPECT_EQ(ReportMessage(48, QStringLiteral("нет")), QStringLiteral("Сохранено на акте по аппаратам"));
}

// A base that already holds two rows of one block (saved by both workstations at once
// before): the form prints the first and a save writes the first.
TEST_F(ReportPartsTest, OfTwoRowsOfOneBlockTheFirstIsReadAndWritten) {
  run({"INSERT INTO ReportsParts (Id, Id_main, PartNumber, PartText) VALUES (5, 17, 2, 'первый')",
       "INSERT INTO ReportsParts (Id, Id_main, PartNumber, PartText) VALUES (6, 17, 2, 'второй')",
       "INSERT INTO ReportsParts (Id, Id_main, PartNumber, PartText) VALUES (7, 17, 3, Null)"});
  clsReportsParts parts;
  EXPECT_TRUE(parts.PartPresent(17, 2));
  EXPECT_EQ(parts.ReadPart(), QStringLiteral("первый"));
  EXPECT_TRUE(parts.PartPresent(17, 3));
  EXPECT_EQ(parts.ReadPart(), QString());
  EXPECT_TRUE(clsReportsParts().WritePart(17, 2, QStringLiteral("новый")));
  EXPECT_EQ(rows(QStringLiteral("SELECT Id, PartText FROM ReportsParts WHERE PartNumber = 2 ORDER BY Id")),
            (QStringList{"5|новый", "6|второй"}));
  EXPECT_EQ(ReportFooter(17, QString()), QStringLiteral("новый"));
}

TEST_F(ReportPartsTest, AFailedSaveLeavesTheBlockAsItWas) {
  // Added, then changed: whichever write fails, the block stays as it was.
  for (const QString& text : {QStringLiteral("первая запись"), QStringLiteral("вторая запись")}) {
    const int writes = testsupport::failEachWriteInTurn(
        [&] { clsReportsParts().WritePart(29, 1, text); }, {QStringLiteral("ReportsParts")});
    EXPECT_GE(writes, 1);
    EXPECT_EQ(blocks(), QStringList{"29|1|" + text});
  }
  // Each failure told the worker, titled as the class always titled it.
  ASSERT_FALSE(dialogs.messages().empty());
  for (const auto& box : dialogs.messages()) {
    EXPECT_EQ(box.title, QStringLiteral("clsReporsParts:WritePart "));
    EXPECT_EQ(box.style, vb::vbCritical);
  }
}

TEST_F(ReportPartsTest, ABlockThatCannotBeReadIsNotPresent) {
  run({"DROP TABLE ReportsParts"});
  clsReportsParts parts;
  EXPECT_FALSE(parts.PartPresent(29, 1));
  EXPECT_EQ(parts.ReadPart(), QString());
  EXPECT_FALSE(parts.WritePart(29, 1, QStringLiteral("текст")));
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("clsReporsParts:PartPresent "));
  EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("clsReporsParts:WritePart "));
}

// Two workstations saving the same blocks at the same moment over a slow share: every
// block of every form keeps one row, holding one of the two texts.
TEST_F(ReportPartsTest, TwoWorkstationsSavingOneBlockLeaveOneRow) {
  constexpr int kForms = 20;
  const QString path = MainDb.Name();
  MainDb.Close();
  // Both start at one signal, each with its connection open.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t pids[2];
  for (int w = 0; w < 2; ++w) {
    pids[w] = fork();
    ASSERT_GE(pids[w], 0);
    if (pids[w] == 0) {
      bool ok = true;
      try {
        MainDb = dao::OpenDatabase(path);
        // Writes to a shared folder take their time: a save that looked its block up
        // before the other's row was there would add a second one meanwhile.
        dao::ScopedWriteHook slowShare([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
        char go = 0;
        close(start[1]);
        ok = read(start[0], &go, 1) == 1;
        for (std::int16_t form = 1; form <= kForms; ++form)
          for (std::int16_t block = 1; block <= 3; ++block)
            ok = clsReportsParts().WritePart(form, block, QStringLiteral("место %1").arg(w)) && ok;
      } catch (...) {
        ok = false;
      }
      _exit(ok ? 0 : 1);
    }
  }
  close(start[0]);
  ASSERT_EQ(write(start[1], "gg", 2), 2);
  close(start[1]);
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  MainDb = dao::OpenDatabase(path);
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM ReportsParts")), QStringList{QString::number(3 * kForms)});
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_main, PartNumber FROM ReportsParts GROUP BY Id_main, PartNumber "
                                "HAVING Count(*) > 1")),
            QStringList());
  EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM ReportsParts WHERE PartText NOT IN ('место 0', 'место 1')")),
            QStringList{"0"});
}

}  // namespace
