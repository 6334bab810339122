#pragma once
// Who has a database file open, across processes and workstations: a lock on a small
// file beside it ("<file>.lock"), shared while the database is open shared, exclusive
// while it is open exclusively or being compacted. The lock is taken on the side file
// and not on the database itself because network file systems emulate flock() with
// byte-range locks on the whole file, which would fight SQLite's own locks there.
//
// The side file lives only while someone holds it: the last holder to let go removes
// it, so no run (a refused start included) leaves it behind. One left by a process that
// was killed holds no lock (the system let go of it with the process) and is simply
// taken over by the next opener.
#include <QString>

namespace dao {

class FileLock {
 public:
  enum class Result { Locked, Busy, Unavailable };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Busy when another holder conflicts; Unavailable when the side file cannot be made
  // (a read-only folder), in which case nothing is locked and the caller goes on.
  Result lock(const QString& databasePath, bool exclusive);
  void unlock();

 private:
  int fd_ = -1;
  QByteArray path_;
};

}  // namespace dao
