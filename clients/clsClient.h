#pragma once
// clsClient: one client, a row of Clients (its group in ClientsGroupe), with the rules
// that go with a client: the discount earned by paid sums, the usual refill step per
// cartridge model, the deletion test and deletion, the duplicate-name test, the client
// picker and the client list in Excel.
//
// Assigning an id to Init opens the client's row and keeps it while the object lives;
// an id without a row keeps Init as it was and leaves the object without a row.
// Contract, ContractText, GroupeCode, GroupeName, WH, ClientColor, SetCountWork and
// Field are meant for an object whose Init found its row.
#include <QString>
#include <functional>
#include <cstdint>

#include "Recordset.h"
#include "Variant.h"

// Whether a client's stored RefuseEmail refuses the repair-state notices. Only a stored
// False (the card's «Нет») lets them go: a client never asked (Null, as the imports leave
// every client they bring) is not written to until a worker sets «Нет» on his card, which
// shows him «Да» meanwhile. The card, the state page, the mail and the forecast read the
// flag by this one rule.
bool RefusesNotices(const vb::Variant& refuseEmail);

class clsClient {
 public:
  clsClient() = default;
  clsClient(const clsClient&) = delete;
  clsClient& operator=(const clsClient&) = delete;

  void setInit(std::int32_t id);
  // The loaded client's id, 0 for none.
  std::int32_t Init() const { return init_; }
  // Whether the client works under a contract (exchange-fund prices, contract acts).
  bool Contract();
  // The contract's title printed on documents.
  QString ContractText();
  // The client's group (Clients.Id_main).
  std::int32_t GroupeCode();
  // The group's name: "No" when the group is missing or unnamed.
  QString GroupeName();
  // Counts the works on the client's cartridges, stores the count in the client's row
  // (TotalWorks) and returns it.
  std::int32_t SetCountWork();
  // The same for the client's cartridge cards (TotalCards).
  std::int32_t SetCountCarts();
  // The client's name; without a row "Клиент не выбран", and then no client is current
  // any more (CurrentClient 0).
  QString Name();
  // Whether another client already bears the name (letter case ignored; a name with a
  // double quote must match exactly); tells the worker so and gives True.
  bool NameExist(const QString& name);
  // The number of clients in the group.
  std::int32_t ClientsInGroupe(std::int32_t groupId);
  // The client's usual number of days between refills of cartridges of that model: the
  // mean of the cards' average steps (0 = the loaded client).
  std::int32_t PrognozNextWorkStepModel(std::int32_t modelId, std::int32_t clientId = 0);
  // Asks, then deletes the client's row and journals it. Callers run TestDelete first:
  // nothing else is deleted with the client.
  bool DeleteClient();
  // True when no card, work, account or apparatus card names the client; otherwise
  // shows what does and gives False.
  bool TestDelete();
  // Percent of the client's forecast works that came within 30 days of the forecast.
  double ПроцентПрогноза();
  // A field of the client's row (requisites of printed documents); Empty without a client.
  vb::Variant Field(const QString& name);
  // The client's discount percent by the sums paid within the accumulation period
  // (shared setting 36): the client's own scale, else the common one.
  double Discount();
  // The client's newest account (0 = the loaded client); -1 when the client has none.
  std::int32_t AccountLast(std::int32_t clientId = 0);
  // The warehouse of the materials the client's group supplies; 0 without a client.
  std::int32_t WH();
  void setWH(std::int32_t) {}  // the warehouse belongs to the group, not the client
  // The colour of the client's group: white when the group is gone, 0 for none.
  std::int32_t ClientColor();
  // The client picker: the client card opens and the worker chooses; the chosen client
  // is loaded and its name returned, "" when none was chosen.
  QString GetClientName();
  // Read when the client is loaded; setting them changes this object only.
  QString Adress() const { return adress_; }
  void setAdress(const QString& text) { adress_ = text; }
  QString Email() const { return email_; }
  void setEmail(const QString& text) { email_ = text; }
  bool RefuseFromEmail() const { return refuseFromEmail_; }
  void setRefuseFromEmail(bool refuse) { refuseFromEmail_ = refuse; }
  // Whether repair-state notices can go to the client by e-mail.
  bool IsReadyForMail() const;
  // Every client with a group, one sheet row a client, in a new Excel workbook.
  void ExportClientsListToExcel();
  // The client's selling price column, 0 for the base prices; setting it stores it at once,
  // while the client still has the column the window read (`asRead`), else error 3197
  // (3167 for a client gone) and nothing written.
  std::int32_t PriceColumn() const { return priceColumn_; }
  void setPriceColumn(std::int32_t column, std::int32_t asRead);

 private:
  // The percent of the client's scale (0 the common scale) for that paid sum.
  double DiscountClient(std::int32_t clientId, double paid);
  bool holdsRow() const;
  // A field of the held row, Null without a row or on a database that lacks the field.
  vb::Variant heldField(const char* name);

  std::int32_t init_ = 0;
  dao::Recordset row_;
  QString adress_;
  QString email_;
  bool refuseFromEmail_ = false;
  std::int32_t priceColumn_ = 0;
};

// A card's average step between its works, which PrognozNextWorkStepModel averages over
// the client's cards. The cards are the cartridges' and lie above the clients: the
// program hands their count over at start (app/).
void setCardStepSource(std::function<std::int32_t(std::int32_t cardId)> step);
