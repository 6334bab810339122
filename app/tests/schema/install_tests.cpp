// The installed main database and the workers' password hashes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Database.h"
#include "JetErrors.h"
#include "Recordset.h"
#include "TableDefs.h"
#include "foundation/InstallDatabase.h"
#include "foundation/PasswordHash.h"
#include "schema_fixture.h"
#include "testutils.h"

namespace {

using testutils::errorOf;

using Installed = InstalledDatabaseTest;

TEST_F(Installed, HoldsTheBaseTablesTheirDictionariesAndOneAdministrator) {
  // The names are read once, so the loop reports each absent table under its own name and goes on
  // to the next.
  const QStringList names = dao::TableDefs(MainDb).Names();
  for (const char* base : {"CartCards", "CartCardsTable", "CartModels", "CartManuf", "CartType", "CartCardsDefects", "TovarsSpec",
                           "TovarSpecContent", "TovarsSpecType", "TovarSpecStatus", "Tovars", "TovarsGroupe", "TovarsUnit", "WH",
                           "WHInputT", "WHInput", "WHOutputT", "WHOutput", "WHInBills", "Workers", "WorkerStatus", "Clients",
                           "ClientsGroupe", "Organization", "DocsTypes", "Periods", "WorkTexts", "CartPar"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(base))) << base;
  // Three worker statuses and four document types are the starting point of the upgrade tests,
  // which expect a status 4 and sixteen types after the first run.
  EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM WorkerStatus ORDER BY Id")), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT Id FROM DocsTypes ORDER BY Id")), (QStringList{"1", "2", "3", "4"}));
  // The administrator is offered at login, and the password is kept only as a hash.
  const QStringList offered = rows(QStringLiteral(
      "SELECT Workers.Id, Workers.Name From Workers WHERE ((Workers.StatusId)<>3) AND (Len(Workers.Password)>0) ORDER BY Workers.Name"));
  // Each row is its fields joined by a bar, so this demands exactly one row with Id 1. ASSERT
  // stops here because the password checks below read that worker's row.
  ASSERT_EQ(offered, QStringList{QStringLiteral("1|Администратор")});
  const QString stored = rows(QStringLiteral("SELECT Password FROM Workers")).value(0);
  EXPECT_FALSE(stored.contains(QStringLiteral("Первый пароль")));
  EXPECT_TRUE(VerifyPassword(stored, QStringLiteral("Первый пароль")));
  // Only the case of the first letter differs, so a comparison that ignores case would fail here.
  EXPECT_FALSE(VerifyPassword(stored, QStringLiteral("первый пароль")));
  // New batches are open and have taken nothing.
  MainDb.Execute(QStringLiteral("INSERT INTO WHInput (Id_Tovar, QTY) VALUES (1, 5)"));
  // The insert names neither QTYout nor Closed, so both values come from the defaults of the
  // table's fields.
  EXPECT_EQ(rows(QStringLiteral("SELECT QTYout, Closed FROM WHInput")), QStringList{QStringLiteral("0|False")});
}

TEST(InstallMainDatabase, AppearsWholeOrNotAtAll) {
  QTemporaryDir dir;
  // Neither Program nor Server exists in the new temporary folder, so the installation has to make
  // the folders itself.
  const QString path = dir.filePath(QStringLiteral("Program/Server/server.yex"));
  // An empty password is refused with error 5, and the next check shows that the refusal leaves no
  // database file.
  EXPECT_EQ(errorOf([&] { InstallMainDatabase(path, QString()); }), 5);
  EXPECT_FALSE(QFile::exists(path));
  InstallMainDatabase(path, QStringLiteral("x"));
  EXPECT_TRUE(QFile::exists(path));
  // No file with the added .part ending may remain beside the finished database.
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
  // An existing database is never overwritten here. A caller who wants a new one must remove the
  // old file first, as the read-only upgrade test does.
  EXPECT_EQ(errorOf([&] { InstallMainDatabase(path, QStringLiteral("x")); }), dao::err::DatabaseExists);
  // A folder that cannot be made leaves nothing behind.
  QFile blocker(dir.filePath(QStringLiteral("file")));
  // The path below goes through this plain file as if it were a folder, so Server cannot be
  // created under it.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(errorOf([&] { InstallMainDatabase(dir.filePath(QStringLiteral("file/Server/server.yex")), QStringLiteral("x")); }),
            dao::err::InvalidPath);
}

TEST(PasswordHash, SaltedAndExact) {
  const QString a = HashPassword(QStringLiteral("Secret1"));
  const QString b = HashPassword(QStringLiteral("Secret1"));
  // Two hashes of one password differ, so stored values cannot be compared as strings and a login
  // check has to go through VerifyPassword.
  EXPECT_NE(a, b);
  EXPECT_TRUE(IsPasswordHash(a));
  EXPECT_TRUE(VerifyPassword(b, QStringLiteral("Secret1")));
  EXPECT_FALSE(VerifyPassword(a, QStringLiteral("secret1")));
  // A trailing space counts as part of the password and is not trimmed.
  EXPECT_FALSE(VerifyPassword(a, QStringLiteral("Secret1 ")));
  // A password kept in clear text is no hash, and matches nothing here.
  EXPECT_FALSE(IsPasswordHash(QStringLiteral("Secret1")));
  // Even equal texts fail when the stored value is not a hash, so there is no fallback to
  // comparing clear text.
  EXPECT_FALSE(VerifyPassword(QStringLiteral("Secret1"), QStringLiteral("Secret1")));
}

}  // namespace
