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
  const auto damaged = [](const QString& problem) {
    return vb::Error(dao::err::UnrecognizedFormat, QStringLiteral("Основная база данных ") +
                                                       QDir::toNativeSeparators(MainDb.Name()) +
                                                       QStringLiteral(" повреждена (") + problem + u')');
  };
  try {
    const QString raw = work.filePath(QStringLiteral("ServerRep.yex"));
    const QString copy = work.filePath(fileName);
    // The windows repaint between the copy's steps; a job running meanwhile writes
    // through this same connection, which the copy follows.
    dao::BackupDatabase(MainDb, raw, [](int) { KeepWindowsAnswering(); });
    // The raw copy holds the database's pages as they are: damage in the middle of the
    // file, which the start never reads, shows here, and a damaged database never takes
    // the place of a whole copy.
    if (const QString problem = dao::DatabaseFileProblem(raw); !problem.isEmpty()) throw damaged(problem);
    try {
      dao::CompactDatabase(raw, copy);
      // The raw copy and the lock file the compaction held it by.
      QFile::remove(raw);
      QFile::remove(raw + QStringLiteral(".lock"));
      dao::CheckDatabaseFile(copy);
    } catch (const vb::Error& e) {
      if (e.number() == dao::err::UnrecognizedFormat) throw damaged(e.description());
      throw;
    }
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

namespace {

QString backupFolder() { return ReadPar(76, vb::Variant(defaultBackupFolder())); }

// The copy into the slot of the settings, the slot advanced once it is whole (a failed
// copy is tried again in the same slot next time). Errors go to the caller with the
// status line cleared.
void copyIntoNextSlot() {
  StatSetInfor(QStringLiteral("Архивация данных"));
  KeepWindowsAnswering();
  try {
    const int slot = ArchiveSlot(ReadPar(34, vb::Variant(1)));
    MakeArchiveCopy(backupFolder(), slot, vb::Today().toQDate());
    SetPar(34, QString::number(NextArchiveSlot(slot)));
  } catch (...) {
    StatClearStatus();
    throw;
  }
  StatClearStatus();
}

// The worker's words for a damaged main database: what was found, and that the copies
// made before are kept.
QString damageWords(const vb::Error& e) {
  return e.description() + QStringLiteral(". Архивная копия не сделана; прежние копии в папке ") +
         QDir::toNativeSeparators(backupFolder()) + QStringLiteral(" сохранены.");
}

QString withNotDone(const QString& text, const QString& notDone) {
  return notDone.isEmpty() ? text : text + QStringLiteral("\r\n") + notDone;
}

}  // namespace

bool ArhiveCreate() {
  return orErrorBox(
      [] {
        try {
          copyIntoNextSlot();
          return true;
        } catch (const vb::Error& e) {
          // No box over a posting of this workstation that is still open: the copy is
          // made at the next time instead.
          if (e.number() == dao::err::InvalidOperation) return false;
          if (e.number() != dao::err::UnrecognizedFormat) throw;
          vb::MsgBox(damageWords(e), vb::vbCritical, vb::appTitle());
          return false;
        }
      },
      [] { return QStringLiteral(" ArhiveCreate"); }, false);
}

bool ArhiveCreateAsked(const QString& notDone) {
  try {
    copyIntoNextSlot();
    return true;
  } catch (const vb::Error& e) {
    switch (e.number()) {
      case dao::err::InvalidOperation:
        vb::MsgBox(withNotDone(QStringLiteral("Архивная копия базы не сделана: на этом рабочем месте ещё не закончена "
                                              "запись другой операции. Повторите, когда она закончится."),
                               notDone),
                   vb::vbExclamation, vb::appTitle());
        break;
      case dao::err::UnrecognizedFormat:
        vb::MsgBox(withNotDone(damageWords(e), notDone), vb::vbCritical, vb::appTitle());
        break;
      default:
        vb::MsgBox(withNotDone(QString::number(e.number()) + u' ' + e.description(), notDone), vb::vbCritical,
                   QStringLiteral(" ArhiveCreate"));
    }
    return false;
  }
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
