#include "exchange/ArchiveCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "Clock.h"
#include "Backup.h"
#include "Database.h"
#include "JetErrors.h"
#include "foundation/ErrorBox.h"
#include "foundation/FileUtils.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"

namespace {

constexpr int kSlots = 8;

QString slotPrefix(int slot) { return QStringLiteral("arh%1_").arg(slot); }

// The folders of the slot: "arh<slot>_" and the day's digits, nothing more.
QStringList slotFolders(const QDir& backup, int slot) {
  const QRegularExpression own(QStringLiteral("^arh%1_\\d+$").arg(slot));
  QStringList found;
  for (const QString& name : backup.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (own.match(name).hasMatch()) found << name;
  return found;
}

void removeFolder(const QDir& backup, const QString& name) {
  QDir folder(backup.filePath(name));
  if (folder.exists() && !folder.removeRecursively()) dao::err::raise(dao::err::DiskOrNetworkError, folder.path());
}

void renameFolder(QDir& backup, const QString& from, const QString& to) {
  if (!backup.rename(from, to)) dao::err::raise(dao::err::DiskOrNetworkError, backup.filePath(to));
}

QString defaultBackupFolder() { return QDir(ProgramFolder()).filePath(QStringLiteral("backup")); }

}  // namespace

int ArchiveSlot(const QString& setting) {
  bool ok = false;
  const int slot = setting.trimmed().toInt(&ok);
  return ok && slot >= 1 && slot <= kSlots ? slot : 1;
}

int NextArchiveSlot(int slot) { return slot >= kSlots ? 1 : slot + 1; }

QString MakeArchiveCopy(const QString& backupFolder, int slot, const QDate& day) {
  if (!MainDb.isOpen()) dao::err::raise(dao::err::ObjectInvalid);
  if (!QDir().mkpath(backupFolder)) dao::err::raise(dao::err::InvalidPath, backupFolder);
  QDir backup(backupFolder);
  const QString fileName = QFileInfo(MainDb.Name()).fileName();
  // The scratch folder's name is no slot's: a failure at any step leaves every slot as
  // it was, and the next copy of the slot clears the scratch first.
  const QString scratch = QStringLiteral("arh%1.new").arg(slot);
  removeFolder(backup, scratch);
  if (!backup.mkdir(scratch)) dao::err::raise(dao::err::InvalidPath, backup.filePath(scratch));
  const QDir work(backup.filePath(scratch));
  try {
    const QString raw = work.filePath(QStringLiteral("ServerRep.yex"));
    const QString copy = work.filePath(fileName);
    // The windows repaint between the copy's steps; a job running meanwhile writes
    // through this same connection, which the copy follows.
    dao::BackupDatabase(MainDb, raw, [](int) { KeepWindowsAnswering(); });
    dao::CompactDatabase(raw, copy);
    // The raw copy and the lock file the compaction held it by.
    QFile::remove(raw);
    QFile::remove(raw + QStringLiteral(".lock"));
    dao::CheckDatabaseFile(copy);
  } catch (...) {
    QDir(work).removeRecursively();
    throw;
  }

  // Only a whole copy replaces the slot's old one.
  const QString target = slotPrefix(slot) + QString::number(day.day());
  const QString old = QStringLiteral("arh%1.old").arg(slot);
  removeFolder(backup, old);
  const bool sameDay = backup.exists(target);
  if (sameDay) renameFolder(backup, target, old);
  try {
    renameFolder(backup, scratch, target);
  } catch (...) {
    if (sameDay) backup.rename(old, target);
    QDir(work).removeRecursively();
    throw;
  }
  removeFolder(backup, old);
  for (const QString& name : slotFolders(backup, slot))
    if (name != target) removeFolder(backup, name);
  return QDir(backup.filePath(target)).filePath(fileName);
}

bool ArhiveCreate() {
  return orErrorBox(
      [] {
        StatSetInfor(QStringLiteral("Архивация данных"));
        KeepWindowsAnswering();
        const int slot = ArchiveSlot(ReadPar(34, vb::Variant(1)));
        const QString folder = ReadPar(76, vb::Variant(defaultBackupFolder()));
        try {
          MakeArchiveCopy(folder, slot, vb::Today().toQDate());
        } catch (const vb::Error& e) {
          // The hour's copy may come while a posting of this workstation is open (a
          // window pumping its messages): it is made at the next time instead, without
          // a box over the posting.
          if (e.number() != dao::err::InvalidOperation) throw;
          StatClearStatus();
          return false;
        }
        // A failed copy is tried again in the same slot next time.
        SetPar(34, QString::number(NextArchiveSlot(slot)));
        StatClearStatus();
        return true;
      },
      [] { return QStringLiteral(" ArhiveCreate"); }, false);
}

QString PathToReservCopy() {
  return orErrorBox(
      [] {
        const QString start = ReadPar(76, vb::Variant(defaultBackupFolder()));
        const QString path = BrowseForFolder(0, start, QStringLiteral("Выбор папки резервного копирования"));
        if (path.length() <= 1) return QString();
        SetPar(76, path);
        // Archiving switched on here starts with the next start of the program.
        SetPar(33, QStringLiteral("1"));
        return path;
      },
      [] { return QStringLiteral("Work:PathToReservCopy"); }, QString());
}
