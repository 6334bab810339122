#pragma once
// The selling price columns (TovarsSpecPriceColumn) and a спецификация's price in each
// column (TovarsSpecPrice), as the price dialog of the спецификация editor keeps them.
// Every price row stored, rewritten or deleted is journaled under the model (document
// type 16): the спецификация's text, the action, the column and both prices.
//
// Each operation is one posting. Errors go to the caller. A price that is no number,
// negative or beyond the bound of money (foundation/Bounds.h), and a спецификация or
// column that is not there, raise 5 with nothing written.
#include <QString>
#include <cstdint>
#include <vector>

#include "cartridge_setup/CartReferenceLists.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"

namespace cartridge_setup::specprice {

// A price row as the price grid shows it; empty prices count as 0.
// asRead: the stored row as the grid read it (a price row's Id_column, Price and
// PriceVK, a column's Name).
struct PriceRow {
  std::int32_t id = 0;
  std::int32_t columnId = 0;
  QString columnName;
  QString price, priceVK;
  FieldValues asRead = {};
};
struct ColumnRow {
  std::int32_t id = 0;
  QString name;
  FieldValues asRead = {};
};

// The spec's prices: Id, column Id and name, Price, PriceVK; by column name.
cartridge_setup::cartref::Query PriceList(std::int32_t specId);
// Every column: Id, Name; by name.
cartridge_setup::cartref::Query ColumnList();
// Every спецификация of the model, whatever its status, as "type #version"; Id, text.
cartridge_setup::cartref::Query SpecChoice(std::int32_t modelId);

// A price typed with a point is the same number: "." becomes ",". False when the text
// is not a number, or one beyond the bound of money.
bool PriceText(QString& text);

// A спецификация has one price in a column: a new row, or a row moved to another column,
// whose column another row of the спецификация holds (another workstation stored it
// meanwhile) is refused, nothing written, with "Колонка прайса <name> уже имеется в ряду
// № <n>!", n the place of that row in PriceList as stored.
//
// Stores a new price row of the спецификация; its new Id.
Result<std::int32_t> AddNewPriceSpec(std::int32_t modelId, const QString& specText, std::int32_t specId,
                                     const PriceRow& row);
// Writes what the worker changed of every listed price row of the спецификация, each
// journaled "ред" also when nothing changed. A row another workstation changed since the
// grid read it (or moved to another спецификация) refuses the whole saving, 3197 (3167
// for one deleted), nothing written; so for the columns.
Outcome LoadFromFormPrices(std::int32_t modelId, const QString& specText, std::int32_t specId,
                           const std::vector<PriceRow>& rows);
std::int32_t AddNewPriceColumn(const QString& name);
void LoadFromFormPriceColumns(const std::vector<ColumnRow>& rows);
void DeletePriceSpec(std::int32_t modelId, const QString& specText, const PriceRow& row);
// The column alone: its prices stay, still read for the clients that keep the column.
void DeletePriceColumn(std::int32_t columnId);

}  // namespace cartridge_setup::specprice
