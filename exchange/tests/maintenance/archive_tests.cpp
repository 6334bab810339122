// Archive copies: the slots in turn, one folder a slot, the copy whole whatever the
// database's name, and a failed copy keeping the slot's old one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Clock.h"
#include "Backup.h"
#include "Database.h"
#include "JetErrors.h"
#include "MainDatabase.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "Transaction.h"
#include "exchange/ArchiveCopies.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "testutils.h"

namespace {

using testutils::errorOf;

class ArchiveTest : public testsupport::MainDatabaseTest {
 protected:
  QString backup() const { return folder.filePath(QStringLiteral("backup")); }
  QStringList slotFolders() const {
    return QDir(backup()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  }
  // Makes the slot's copy on that day through the command, as the timer does.
  bool copyOn(int year, int month, int day) {
    testsupport::FixedClock clock(vb::Date::fromParts(year, month, day, 10, 0, 0));
    return ArhiveCreate();
  }
};

TEST_F(ArchiveTest, SlotsGoInTurnAndEachKeepsOneFolder) {
  SetPar(34, QStringLiteral("8"));
  ASSERT_TRUE(copyOn(2026, 1, 31));
  EXPECT_EQ(ReadPar(34, vb::Variant(1)), QStringLiteral("1")) << "slot 8 is followed by slot 1";
  // Slot 1 of the 31st, and folders that only begin like it.
  QDir(backup()).mkdir(QStringLiteral("arh1_31"));
  QDir(backup()).mkdir(QStringLiteral("arh10_5"));
  QDir(backup()).mkdir(QStringLiteral("arh1_old"));
  ASSERT_TRUE(copyOn(2026, 2, 1));
  EXPECT_EQ(slotFolders(), (QStringList{"arh10_5", "arh1_1", "arh1_old", "arh8_31"}))
      << "the 31st's copy of slot 1 gave way to the 1st's; arh10 and arh1_old are not slot 1's";
  EXPECT_EQ(ReadPar(34, vb::Variant(1)), QStringLiteral("2"));
  // The same slot again on the same day replaces its folder.
  SetPar(34, QStringLiteral("1"));
  ASSERT_TRUE(copyOn(2026, 2, 1));
  EXPECT_EQ(slotFolders(), (QStringList{"arh10_5", "arh1_1", "arh1_old", "arh8_31"}));
  EXPECT_EQ(QDir(backup() + QStringLiteral("/arh1_1")).entryList(QDir::Files), QStringList{"server.yex"})
      << "the scratch copy does not stay";
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ArchiveTest, ASlotOutsideOneToEightCountsAsOne) {
  for (const char* setting : {"0", "9", "12", "x", ""}) {
    EXPECT_EQ(ArchiveSlot(QString::fromLatin1(setting)), 1) << setting;
  }
  EXPECT_EQ(ArchiveSlot(QStringLiteral(" 5 ")), 5);
  EXPECT_EQ(NextArchiveSlot(8), 1);
  EXPECT_EQ(NextArchiveSlot(3), 4);
}

TEST_F(ArchiveTest, TheCopyIsWholeAndKeepsTheDatabasesOwnName) {
  run({"INSERT INTO Clients (Name) VALUES ('Иванов')"});
  // A database not named server.yex, open and in use.
  const QString own = folder.filePath(QStringLiteral("centre.yex"));
  MainDb.Close();
  ASSERT_TRUE(QFile::rename(InstalledMainDatabasePath(), own));
  dao::Database centre = dao::OpenDatabase(own);
  folder.useMain(centre);
  const QString copy = MakeArchiveCopy(backup(), 3, QDate(2026, 3, 7));
  EXPECT_EQ(copy, backup() + QStringLiteral("/arh3_7/centre.yex"));
  dao::CheckDatabaseFile(copy);
  dao::Database c = dao::OpenDatabase(copy, false, true);
  EXPECT_EQ(testutils::rowsOf(c, QStringLiteral("SELECT Name FROM Clients WHERE Name = 'Иванов'")), QStringList{"Иванов"});
  c.Close();
  centre.Close();
}

TEST_F(ArchiveTest, AFailedCopyKeepsTheSlotsOldCopy) {
  SetPar(34, QStringLiteral("1"));
  ASSERT_TRUE(copyOn(2026, 2, 1));
  SetPar(34, QStringLiteral("1"));
  const QString old = backup() + QStringLiteral("/arh1_1/server.yex");
  const qint64 size = QFileInfo(old).size();

  // Inside a transaction the copy would hold what nobody committed: refused, and the
  // scratch folder goes with it.
  {
    dao::Transaction t(MainDb);
    EXPECT_EQ(errorOf([&] { MakeArchiveCopy(backup(), 1, QDate(2026, 2, 2)); }), dao::err::InvalidOperation);
  }
  EXPECT_EQ(slotFolders(), QStringList{"arh1_1"});

  // A backup folder that cannot be written: the box, and the slot is tried again.
  QFile blocker(backup() + QStringLiteral("/arh1.new"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(copyOn(2026, 2, 2));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral(" ArhiveCreate"));
  EXPECT_EQ(ReadPar(34, vb::Variant(1)), QStringLiteral("1"));
  EXPECT_TRUE(QFileInfo::exists(old));
  EXPECT_EQ(QFileInfo(old).size(), size);
  dao::CheckDatabaseFile(old);
}

// Damage in the middle of the main database, which the start never reads: the archive
// copy finds it, says so in words, and keeps the copies made before. A damaged index
// would otherwise be rebuilt by the compaction and never noticed; a damaged table
// would fail the copy naming a scratch file.
TEST_F(ArchiveTest, ADamagedMainDatabaseIsToldInWordsAndKeepsTheCopiesMadeBefore) {
  SetPar(34, QStringLiteral("1"));
  ASSERT_TRUE(copyOn(2026, 2, 1));
  const QString old = backup() + QStringLiteral("/arh1_1/server.yex");
  QStringList inserts{"CREATE INDEX ClientNames ON Clients (Name)"};
  for (int i = 0; i < 300; ++i)
    inserts << QStringLiteral("INSERT INTO Clients (Name) VALUES ('Клиент с длинным именем для многих страниц %1')").arg(i);
  {
    dao::Transaction t(MainDb);
    run(inserts);
    t.commit();
  }
  const QString path = MainDb.Name();
  MainDb.Close();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray whole = f.readAll();
  f.close();
  const int pageSize = (static_cast<unsigned char>(whole[16]) << 8) | static_cast<unsigned char>(whole[17]);
  // The pages of one kind (13 a table's rows, 10 an index's) that hold the clients.
  const auto pagesOfKind = [&](char kind) {
    std::vector<int> pages;
    for (int p = 1; p < whole.size() / pageSize; ++p)
      if (whole[p * pageSize] == kind &&
          whole.mid(p * pageSize, pageSize).contains(QStringLiteral("длинным именем").toUtf8()))
        pages.push_back(p);
    return pages;
  };
  for (const char kind : {char(13), char(10)}) {
    SCOPED_TRACE(int(kind));
    const std::vector<int> pages = pagesOfKind(kind);
    ASSERT_GE(pages.size(), 3u);
    QByteArray damaged = whole;
    damaged.replace(pages[pages.size() / 2] * pageSize, pageSize, QByteArray(pageSize, '\0'));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damaged);
    f.close();
    MainDb = dao::OpenDatabase(path);
    dialogs.clear();
    SetPar(34, QStringLiteral("1"));

    EXPECT_FALSE(copyOn(2026, 2, 2));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const auto told = dialogs.messages()[0];
    EXPECT_TRUE(told.prompt.startsWith(QStringLiteral("Основная база данных ") + QDir::toNativeSeparators(path) +
                                       QStringLiteral(" повреждена (")))
        << told.prompt.toStdString();
    EXPECT_TRUE(told.prompt.endsWith(QStringLiteral("). Архивная копия не сделана; прежние копии в папке ") +
                                     QDir::toNativeSeparators(backup()) + QStringLiteral(" сохранены.")))
        << told.prompt.toStdString();
    EXPECT_EQ(told.style, vb::vbCritical);
    EXPECT_EQ(ReadPar(34, vb::Variant(1)), QStringLiteral("1"));
    EXPECT_EQ(slotFolders(), QStringList{"arh1_1"});
    dao::CheckDatabaseFile(old);
    MainDb.Close();
  }
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(whole);
  f.close();
  MainDb = dao::OpenDatabase(path);
}

TEST_F(ArchiveTest, TheFolderChosenIsStoredAndCancellingChangesNothing) {
  SetPar(33, QStringLiteral("0"));
  dialogs.answerText(std::nullopt);
  EXPECT_EQ(PathToReservCopy(), QString());
  EXPECT_EQ(ReadPar(33, vb::Variant(0)), QStringLiteral("0"));
  dialogs.answerText(folder.filePath(QStringLiteral("copies")));
  EXPECT_EQ(PathToReservCopy(), folder.filePath(QStringLiteral("copies")));
  EXPECT_EQ(ReadPar(76, vb::Variant()), folder.filePath(QStringLiteral("copies")));
  EXPECT_EQ(ReadPar(33, vb::Variant(0)), QStringLiteral("1"));
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("Выбор папки резервного копирования"));
}

}  // namespace
