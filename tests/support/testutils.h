#pragma once
// Helpers shared by the test executables.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

namespace testutils {
// The source tree (for fixture files), from KARVO_SOURCE_DIR where it is set (empty else).
QString sourceDir();
// The number of the error that the call raises, 0 when it raises none.
int errorOf(const std::function<void()>& f);
// The error the call raises as the error box shows it (number, a blank, description);
// empty when it raises none.
QString errorTextOf(const std::function<void()>& f);

// Runs body(i) for i = 0 … n - 1 in n child processes, as n workstations would, all of
// them let go together once every one is forked; gives back, by i, the counts each
// returned ({-1} from one that threw). The caller closes its own connection first: a
// child must open its own.
std::vector<std::vector<int>> inProcesses(int n, const std::function<std::vector<int>(int)>& body);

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
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
  *os << '}';
}
