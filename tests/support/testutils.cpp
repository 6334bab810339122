#include "testutils.h"

#include <cstdlib>

namespace testutils {
QString sourceDir() {
  const char* s = std::getenv("KARVO_SOURCE_DIR");
  return s ? QString::fromLocal8Bit(s) : QString();
}
}  // namespace testutils
