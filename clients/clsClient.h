#pragma once
// A client (Clients row).
#include <cstdint>

class clsClient {
 public:
  // Opens the client's row; an id without a row leaves the object as it was.
  void setInit(std::int32_t id);
  std::int32_t Init() const { return init_; }
  // The client's newest account (0 = the loaded client); -1 when the client has none.
  std::int32_t AccountLast(std::int32_t clientId = 0);

 private:
  std::int32_t init_ = 0;
};
