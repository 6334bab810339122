#pragma once
// A client (Clients row).
#include <QString>
#include <cstdint>

class clsClient {
 public:
  // Opens the client's row; an id without a row leaves the object as it was.
  void setInit(std::int32_t id);
  std::int32_t Init() const { return init_; }
  // The loaded client's name; without a loaded row "Клиент не выбран", and then no
  // client is current any more (CurrentClient 0).
  QString Name() const;
  // The loaded client's group (Clients.Id_main); 0 while no client is set.
  std::int32_t GroupeCode() const;
  // The group's name: "No" when the group is missing or unnamed, empty while no client is set.
  QString GroupeName() const;
  // The client's newest account (0 = the loaded client); -1 when the client has none.
  std::int32_t AccountLast(std::int32_t clientId = 0);

 private:
  std::int32_t init_ = 0;
  bool loaded_ = false;
  QString name_;
  std::int32_t group_ = 0;
};
