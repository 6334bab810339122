// The installation step as the run script uses it: the password from the environment,
// stored only as a hash; nothing made without one; an installed database left alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "ComServer.h"
#include "Database.h"
#include "combo_library/Pelmora.h"
#include "TempDatabase.h"
#include "foundation/PasswordHash.h"

namespace {

struct Outcome {
  int status;
  QString out;
  QString err;
};

// The tool with stdin not a terminal, so it never waits for typing.
Outcome install(const QString& folder, const QString& password) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("KARVO_ADMIN_PASSWORD"));
  if (!password.isNull()) env.insert(QStringLiteral("KARVO_ADMIN_PASSWORD"), password);
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(INSTALL_TOOL_PATH), {folder});
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(InstallTool, MakesTheMainDatabaseWithItsAdministratorOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Server/server.yex"));

  // No password given and nobody to ask: nothing is made.
  Outcome r = install(dir.path(), QString());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("KARVO_ADMIN_PASSWORD"))) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path));

  r = install(dir.path(), QStringLiteral("Начало-1"));
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("«Администратор»"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Начало-1")));
  {
    dao::Database db = dao::OpenDatabase(path);
    const QStringList admins = testutils::rowsOf(db, QStringLiteral("SELECT Name, StatusId, Password FROM Workers"));
    ASSERT_EQ(admins.size(), 1);
    const QStringList parts = admins[0].split(u'|');
    EXPECT_EQ(parts.mid(0, 2), (QStringList{"Администратор", "1"}));
    EXPECT_TRUE(IsPasswordHash(parts[2]));
    EXPECT_TRUE(VerifyPassword(parts[2], QStringLiteral("Начало-1")));
    EXPECT_FALSE(VerifyPassword(parts[2], QStringLiteral("начало-1")));
    db.Close();
  }

  // A second run finds it and changes nothing, whatever password it is given.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  EXPECT_FALSE(before.contains(QStringLiteral("Начало-1").toUtf8()));
  r = install(dir.path(), QStringLiteral("другой"));
  EXPECT_EQ(r.status, 0);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

TEST(InstallTool, RegistersTheControlLibraryOfTheProgramFolderAtEveryRun) {
  QTemporaryDir dir;
  const QString registry = dir.filePath(QStringLiteral("ComRegistry.ini"));
  // Without the library beside it the database is still made.
  Outcome r = install(dir.path(), QStringLiteral("Начало-1"));
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(QStringLiteral("libPelmora.so"))) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(registry));
  // With it, a later run registers it there, the database being in place already.
  ASSERT_TRUE(QFile::copy(QStringLiteral(PELMORA_LIBRARY), dir.filePath(QStringLiteral("libPelmora.so"))));
  r = install(dir.path(), QString());
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // Named beside the registry: the folder copied elsewhere finds the copy's library.
  QFile file(registry);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray recorded = file.readAll();
  EXPECT_TRUE(recorded.contains("@=libPelmora.so\n")) << recorded.constData();
  EXPECT_FALSE(recorded.contains(dir.path().toUtf8()));
  QTemporaryDir copy;
  for (const char* name : {"libPelmora.so", "ComRegistry.ini"})
    ASSERT_TRUE(QFile::copy(dir.filePath(QString::fromLatin1(name)), copy.filePath(QString::fromLatin1(name))));
  com::setRegistryPath(copy.filePath(QStringLiteral("ComRegistry.ini")));
  EXPECT_EQ(com::InprocServerPath(Pelmora::CLSID_ocxComboBox), copy.filePath(QStringLiteral("libPelmora.so")));
  com::setRegistryPath(QString());
}

// The program's files look for the program's libraries beside themselves and nowhere
// else: a copy of the program folder runs on its own libraries wherever it lies, and
// one that lacks a library fails at once instead of borrowing the build folder's.
TEST(InstallTool, TheProgramsFilesFindTheirLibrariesBesideThemselvesAlone) {
  const QDir folder = QFileInfo(QStringLiteral(INSTALL_TOOL_PATH)).absoluteDir();
  QStringList files = folder.entryList({QStringLiteral("*.so")}, QDir::Files);
  files << QStringLiteral("Karvo30") << QStringLiteral("karvo-install");
  ASSERT_TRUE(files.contains(QStringLiteral("libPelmora.so")));
  for (const QString& name : files) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), folder.filePath(name)});
    ASSERT_TRUE(readelf.waitForFinished(30000)) << name.toStdString();
    ASSERT_EQ(readelf.exitCode(), 0) << name.toStdString();
    const QString dynamic = QString::fromUtf8(readelf.readAllStandardOutput());
    const QRegularExpression runPath(QStringLiteral("\\((?:RUNPATH|RPATH)\\)[^\\[]*\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch m = runPath.match(dynamic);
    ASSERT_TRUE(m.hasMatch()) << name.toStdString() << " has no run path";
    EXPECT_EQ(m.captured(1), QStringLiteral("$ORIGIN")) << name.toStdString();
  }
}

}  // namespace
