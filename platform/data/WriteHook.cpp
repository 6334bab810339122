#include "WriteHook.h"

namespace dao {

namespace {
WriteHook& hook() {
  static WriteHook h;
  return h;
}
int& writes() {
  static int n = 0;
  return n;
}
}  // namespace

void setWriteHook(WriteHook h) {
  hook() = std::move(h);
  writes() = 0;
}

void beforeWrite() {
  if (!hook()) return;
  // A copy: the hook may remove itself.
  const WriteHook h = hook();
  h(++writes());
}

}  // namespace dao
