#pragma once
// The journals of the sales section, fgrWork(3): accounts, their documents, payments,
// debts, hand-over acts and the two price lists.
//
// The number typed into the number field reaches the query only as a bound value; a
// period ends with the last second of its last day.
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "Database.h"
#include "main_window/JournalLoading.h"

// An SQL text with the values bound to its "?" marks, in order.
struct JournalQuery {
  QString sql;
  dao::Params params;
};

// "Счета": with an account id that account alone, else the accounts of the period.
QString AccountJournalSql(const JournalFilters& filters, std::int32_t accountId = 0);
std::vector<GridColSpec> AccountJournalColumns(std::int32_t gridWidth);

// "Долги": accounts whose documents and payments differ, over all dates.
QString DebtJournalSql(const JournalFilters& filters, std::int32_t accountId = 0);
std::vector<GridColSpec> DebtJournalColumns(std::int32_t gridWidth);
// The debt in colour 204, an overpayment in blue.
void PaintDebts(vb::FlexGrid* grid);

// "Проплаты": the payments of the period.
JournalQuery PaymentJournalSql(const JournalFilters& filters);
std::vector<GridColSpec> PaymentJournalColumns(std::int32_t gridWidth);

// "Документы" and "Отсутствие документов": with a document id that document alone,
// else the documents of the period, only those not received back when missingOnly.
JournalQuery DocumentJournalSql(const JournalFilters& filters, std::int32_t docId = 0, bool missingOnly = false);
std::vector<GridColSpec> DocumentJournalColumns(std::int32_t gridWidth);
// Documents not received back in colour 204.
void PaintMissingDocuments(vb::FlexGrid* grid);

// "Отгрузка": with an act id that hand-over act alone, else the acts of the period.
QString HandOverJournalSql(const JournalFilters& filters, std::int32_t actId = 0);
std::vector<GridColSpec> HandOverJournalColumns(std::int32_t gridWidth);

// "Прайс комплектовка": every goods with its selling and last input price.
QString GoodsPriceSql(const JournalFilters& filters);
std::vector<GridColSpec> GoodsPriceColumns(std::int32_t gridWidth);
// Goods sold below their last input price in colour 204, bold.
void MarkGoodsSoldBelowCost(vb::FlexGrid* grid);

// "Прайс картриджи": one row per model, one price column per TovarsSpecType, and the
// price of an exchange-fund cartridge when some TovarsSpec row has one.
QString CartPriceSql(const JournalFilters& filters);
QString CartPriceTypesSql();
QString CartPriceExchangeFundSql();
// The layout for the TovarsSpecType rows (id, name) in the order of the types query.
std::vector<GridColSpec> CartPriceColumns(std::int32_t gridWidth, const std::vector<std::pair<std::int32_t, QString>>& types,
                                          bool exchangeFundPrice);
