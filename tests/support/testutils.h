#pragma once
// Helpers shared by the test executables.
#include <QByteArray>
#include <QString>
#include <functional>
#include <ostream>

namespace testutils {
// The source tree (for fixture files), from KARVO_SOURCE_DIR that CTest sets.
QString sourceDir();
// The number of the error that the call raises, 0 when it raises none.
int errorOf(const std::function<void()>& f);

// While it lives, temporary folders (a TempDatabase's) are made on a memory disk where
// there is one: for tests of many small writes, whose point is not the disk's syncs.
class TempOnMemoryDisk {
 public:
  TempOnMemoryDisk();
  ~TempOnMemoryDisk();
  TempOnMemoryDisk(const TempOnMemoryDisk&) = delete;
  TempOnMemoryDisk& operator=(const TempOnMemoryDisk&) = delete;

 private:
  QByteArray before_;
};
}  // namespace testutils

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
