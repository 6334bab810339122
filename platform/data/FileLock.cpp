#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dao {

namespace {

// Another holder's last let-go takes the side file exclusively for the moment it
// removes it; an opener that meets that moment tries again rather than report the file
// in use. Longer than this, and the file is in use indeed.
constexpr int kRetrySleepsUs[] = {0, 200, 500, 1000, 2000, 5000, 10000, 20000};

int flockRetryingSignals(int fd, int operation) {
  int rc;
  do rc = ::flock(fd, operation);
  while (rc != 0 && errno == EINTR);
  return rc;
}

// Whether fd is still the file the path names: the last holder may have removed it
// between this opener's open and its lock, and a lock on a removed file guards nothing.
bool namesTheHeldFile(int fd, const QByteArray& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

int openSideFile(const QByteArray& path) {
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // A side file another user's run made (and a killed run left) may not be writable for
  // this user; a lock needs only a file opened for reading.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

FileLock::~FileLock() { unlock(); }

FileLock::Result FileLock::lock(const QString& databasePath, bool exclusive) {
  unlock();
  const QByteArray path = (databasePath + QStringLiteral(".lock")).toLocal8Bit();
  bool busy = false;
  for (const int sleepUs : kRetrySleepsUs) {
    if (sleepUs > 0 && busy) ::usleep(static_cast<useconds_t>(sleepUs));
    const int fd = openSideFile(path);
    if (fd < 0) return Result::Unavailable;
    if (flockRetryingSignals(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      const int error = errno;
      ::close(fd);
      if (error != EWOULDBLOCK) return Result::Unavailable;
      busy = true;
      continue;
    }
    if (!namesTheHeldFile(fd, path)) {
      ::close(fd);
      busy = false;
      continue;
    }
    fd_ = fd;
    path_ = path;
    return Result::Locked;
  }
  return busy ? Result::Busy : Result::Unavailable;
}

void FileLock::unlock() {
  if (fd_ < 0) return;
  // The last holder removes the side file: only it gets the file exclusively at once.
  // Another opener that has the file open but not yet locked sees it gone and opens
  // the new one.
  if (flockRetryingSignals(fd_, LOCK_EX | LOCK_NB) == 0 && namesTheHeldFile(fd_, path_)) ::unlink(path_.constData());
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace dao
