#pragma once
// The account position on its way into an account: one cartridge work or one apparatus
// repair, handed to clsAccount. The identity fields (Client to Act) are the caller's and
// survive the filling of the next position, so that several works go into one account
// and one document one after the other.
#include <QString>
#include <cstdint>

#include "Variant.h"

struct AccPosRecord {
  std::int32_t Client = 0;
  std::int32_t AccountT = 0;  // the account
  std::int32_t Account = 0;   // the account line
  std::int32_t ActT = 0;      // the account's document
  std::int32_t Act = 0;       // the document line
  std::int32_t Id_work = 0;   // the work kind (a спецификация type until AddPos decodes it)
  QString Name;               // the work's name
  std::int32_t Groupe = 0;    // -1 cartridges, -2 service centre
  QString GroupeName;
  std::int32_t Model = 0;
  QString ModelName;
  QString Unit;
  double QTY = 0;
  double QTY2 = 0;  // what of the quantity is already in a document
  double Price = 0;
};

extern AccPosRecord AccPos;

// Clears the position fields and keeps the identity fields.
void AccPosInit();
// A cartridge work as a position for client AccPos.Client, at the client's price for the
// work less the discount percent. Errors go to the caller.
void AccPosAddCart(std::int32_t cardId, std::int32_t workId, double discount);
// An apparatus repair as a position, at the repair's charge.
void AccPosAddApp(std::int32_t appCardId, std::int32_t repairId);

// The price of a cartridge work when prices follow the cost: the exchange-fund price for
// a contract client's exchange-fund cartridge, else the work's cost.
double CardTableSumSelect(std::int32_t workId, std::int32_t clientId, std::int32_t cardId);
