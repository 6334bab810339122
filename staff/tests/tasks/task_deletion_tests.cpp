// Deleting a task without a window: the task and its journal entry, or neither.
#include <gtest/gtest.h>

#include "FailingWrites.h"
#include "MainDatabase.h"
#include "staff/TaskDeletion.h"

namespace {

class TaskDeletionTest : public testsupport::MainDatabaseTest {};

TEST_F(TaskDeletionTest, TheTaskGoesWithItsJournalEntryOrNotAtAll) {
  run({"INSERT INTO tsk_Main (Id, [User], Content) VALUES (5, 2, 'Заправить')",
       "INSERT INTO tsk_Main (Id, [User], Content) VALUES (6, 1, 'Позвонить')"});
  const int writes = testsupport::failEachWriteInTurn([] { DeleteTask(6); }, {"tsk_Main", "Jrn"});
  EXPECT_GE(writes, 2);
  EXPECT_EQ(rows("SELECT Id FROM tsk_Main"), QStringList{"5"});
  EXPECT_EQ(rows("SELECT DocId, DocType, TextG FROM Jrn"), QStringList{"6|0|Удаление задания № 6"});
  EXPECT_EQ(messages(), QStringList());
}

}  // namespace
