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
  // Whether the client works under a contract; False when none is loaded.
  bool Contract();
  // The client's selling price column, 0 for the base prices.
  std::int32_t PriceColumn() const { return priceColumn_; }
  // The client's discount percent by the sums paid within the accumulation period
  // (shared setting 36): the client's own scale, else the common one.
  double Discount();
  // The client's newest account (0 = the loaded client); -1 when the client has none.
  std::int32_t AccountLast(std::int32_t clientId = 0);

 private:
  double DiscountClient(std::int32_t clientId, double paid);
  std::int32_t init_ = 0;
  bool loaded_ = false;
  QString name_;
  std::int32_t group_ = 0;
  std::int32_t priceColumn_ = 0;
  bool contract_ = false;
};
