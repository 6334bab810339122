#include "testutils.h"

#include <QFileInfo>
#include <cstdlib>

#include "VbError.h"

namespace testutils {
QString sourceDir() {
  const char* s = std::getenv("KARVO_SOURCE_DIR");
  return s ? QString::fromLocal8Bit(s) : QString();
}

int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

TempOnMemoryDisk::TempOnMemoryDisk() : before_(qgetenv("TMPDIR")) {
  if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
}

TempOnMemoryDisk::~TempOnMemoryDisk() {
  if (before_.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", before_);
}
}  // namespace testutils
