/*
 * Opens or creates the workstation's settings database and clears numbered settings in bulk.
 * OpenParFile chooses between opening and creating by whether the file exists, and both ways leave
 * the handle in the global SettingsDb, which SetPar and DeleteParsAbove94 then use. ResetParTotal
 * works on MainDb instead, so that database has to be open first.
 */
#include <QDir>

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/FileUtils.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

QString SettingsFilePath() { return QDir(ProgramFolder()).filePath(QStringLiteral("stv.yex")); }

void CreateParFile(const QString& kind) {
  if (kind != QStringLiteral("mdb")) return;
  try {
    // Held exclusively from here on: the file is also the guard against a second copy
    // of the program in the same folder.
    SettingsDb = dao::CreateDatabase(SettingsFilePath(), true);
    SettingsDb.Execute(QStringLiteral("CREATE TABLE tPar (Number SHORT, [Value] TEXT(200))"));
    SettingsDb.Execute(QStringLiteral("CREATE TABLE tInter (Id COUNTER, Adress TEXT(255), Comment TEXT(255))"));
    SettingsDb.Execute(QStringLiteral(
        "CREATE TABLE tWork (Number LONG, Value1 TEXT(200), Value2 TEXT(200), Value3 TEXT(200), "
        "Value4 TEXT(200), Value5 TEXT(200))"));
    SettingsDb.Execute(QStringLiteral("CREATE TABLE NoSpecWorks (WorkId LONG)"));
    // Comes after the assignment to SettingsDb and the creation of tPar, since SetPar needs both;
    // SetPar catches its own vb::Error, so the catch below does not see it.
    SetPar(1, QDir(ProgramFolder()).filePath(QStringLiteral("Server/server.yex")));
  } catch (const vb::Error& e) {
    vb::showErrorTwoBlanks(e, QStringLiteral("CreateParFile"));
  }
}

bool OpenParFile() {
  const QString path = SettingsFilePath();
  if (FileExists(path)) SettingsDb = dao::OpenDatabase(path, true, false);
  else CreateParFile(QStringLiteral("mdb"));
  return SettingsDb.isOpen();
}

void DeleteParsAbove94() { SettingsDb.Execute(QStringLiteral("DELETE tPar.*  From tPar WHERE tPar.Number > 94"), dao::dbSeeChanges); }

void ResetParTotal() {
  // Numbers 3 and 4 survive the DELETE below, which starts at 18.
  SetParTotal(3, QStringLiteral("TST000001"));
  SetParTotal(4, QStringLiteral("Место для контакта"));
  MainDb.Execute(QStringLiteral("DELETE CartPar.*  From CartPar WHERE CartPar.Doc > 17"), dao::dbSeeChanges);
}
