#pragma once
// A seam for tests of postings: a function called before every write that the data
// layer makes for its caller (an action query through Execute, a recordset's Update
// or Delete), with the number of that write since the hook was set, counting from 1.
// A test makes the k-th write of a posting fail by throwing a vb::Error from the hook,
// kills the process there, or lets another connection act at that moment. Without a
// hook (the program's case) nothing is called.
#include <functional>

namespace dao {

using WriteHook = std::function<void(int write)>;

// Sets the hook for the whole process and starts counting from 0; an empty function
// removes it.
void setWriteHook(WriteHook hook);

// While alive, the hook is set; it is removed when the guard goes.
class ScopedWriteHook {
 public:
  explicit ScopedWriteHook(WriteHook hook) { setWriteHook(std::move(hook)); }
  ~ScopedWriteHook() { setWriteHook({}); }
  ScopedWriteHook(const ScopedWriteHook&) = delete;
  ScopedWriteHook& operator=(const ScopedWriteHook&) = delete;
};

// Internal: called by the data layer before a write.
void beforeWrite();

}  // namespace dao
