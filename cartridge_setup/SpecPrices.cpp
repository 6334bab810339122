#include "cartridge_setup/SpecPrices.h"

#include <cmath>

#include "foundation/Operation.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"

namespace cartridge_setup::specprice {

namespace {

constexpr std::int16_t kSpecJournal = 16;

QString shown(const QString& cell) { return cell.trimmed().isEmpty() ? QStringLiteral("0") : cell; }

void journal(std::int32_t modelId, const QString& specText, const char* action, const PriceRow& row) {
  if (modelId <= 0) return;
  const QString text = specText + u' ' + QString::fromUtf8(action) + QStringLiteral(" колонка ") + row.columnName +
                       QStringLiteral(" цена ") + shown(row.price) + QStringLiteral(" цена ВК ") + shown(row.priceVK);
  AppendJournalRow(modelId, kSpecJournal, text.left(255));
}

// The row's fields, for a спецификация and a column that are there.
FieldValues priceFields(std::int32_t specId, const PriceRow& row) {
  bounds::requireRow(QStringLiteral("TovarsSpec"), specId, QStringLiteral("Спецификация № %1 не найдена"));
  bounds::requireRow(QStringLiteral("TovarsSpecPriceColumn"), row.columnId, QStringLiteral("Колонка цен № %1 не найдена"));
  return {{"Id_main", specId},
          {"Id_column", row.columnId},
          {"Price", bounds::requireMoneyText(row.price, QStringLiteral("Цена"))},
          {"PriceVK", bounds::requireMoneyText(row.priceVK, QStringLiteral("Цена ВК"))}};
}

}  // namespace

cartridge_setup::cartref::Query PriceList(std::int32_t specId) {
  return {QStringLiteral("SELECT TovarsSpecPrice.Id, TovarsSpecPriceColumn.Id, TovarsSpecPriceColumn.Name, "
                         "TovarsSpecPrice.Price, TovarsSpecPrice.PriceVK FROM TovarsSpecPrice INNER JOIN "
                         "TovarsSpecPriceColumn ON TovarsSpecPrice.Id_column = TovarsSpecPriceColumn.Id Where "
                         "(((TovarsSpecPrice.ID_main) = ?)) ORDER BY TovarsSpecPriceColumn.Name"),
          {specId}};
}

cartridge_setup::cartref::Query ColumnList() {
  return {QStringLiteral("SELECT TovarsSpecPriceColumn.Id, TovarsSpecPriceColumn.Name From TovarsSpecPriceColumn ORDER BY "
                         "TovarsSpecPriceColumn.Name"),
          {}};
}

cartridge_setup::cartref::Query SpecChoice(std::int32_t modelId) {
  return {QStringLiteral("SELECT TovarsSpec.Id, TovarsSpecType.Name & ' #' & TovarsSpec.Version FROM TovarsSpecType INNER "
                         "JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type Where TovarsSpec.ID_main = ? ORDER BY "
                         "TovarsSpecType.Name,TovarsSpec.Version"),
          {modelId}};
}

bool PriceText(QString& text) {
  text = DotToComma(text);
  double n = 0;
  return vb::parseNumber(text, n) && bounds::isMoney(n);
}

std::int32_t AddNewPriceSpec(std::int32_t modelId, const QString& specText, std::int32_t specId, const PriceRow& row) {
  std::int32_t id = 0;
  const bool posted = InOneTransactionTold([&] {
    id = AddRecord(QStringLiteral("TovarsSpecPrice"), priceFields(specId, row));
    journal(modelId, specText, "доб", row);
    return true;
  });
  return posted ? id : 0;
}

void LoadFromFormPrices(std::int32_t modelId, const QString& specText, std::int32_t specId,
                        const std::vector<PriceRow>& rows) {
  InOneTransactionTold([&] {
    for (const PriceRow& row : rows) {
      if (row.id == 0) continue;
      // A row is the спецификация's only while it still belongs to it.
      FieldValues read = row.asRead;
      read.emplace_back(QStringLiteral("Id_main"), specId);
      WriteChangedFields(QStringLiteral("TovarsSpecPrice"), row.id, read, priceFields(specId, row));
      journal(modelId, specText, "ред", row);
    }
    return true;
  });
}

std::int32_t AddNewPriceColumn(const QString& name) {
  std::int32_t id = 0;
  const bool posted = InOneTransactionTold([&] {
    id = AddRecord(QStringLiteral("TovarsSpecPriceColumn"), {{"Name", name}});
    return true;
  });
  return posted ? id : 0;
}

void LoadFromFormPriceColumns(const std::vector<ColumnRow>& rows) {
  InOneTransactionTold([&] {
    for (const ColumnRow& row : rows)
      if (row.id != 0)
        WriteChangedFields(QStringLiteral("TovarsSpecPriceColumn"), row.id, row.asRead, {{QStringLiteral("Name"), row.name}});
    return true;
  });
}

void DeletePriceSpec(std::int32_t modelId, const QString& specText, const PriceRow& row) {
  InOneTransactionTold([&] {
    MainDb.Execute(QStringLiteral("DELETE  From TovarsSpecPrice WHERE Id = ?"), dao::dbFailOnError, {row.id});
    journal(modelId, specText, "удал", row);
    return true;
  });
}

void DeletePriceColumn(std::int32_t columnId) {
  MainDb.Execute(QStringLiteral("DELETE  From TovarsSpecPriceColumn WHERE Id = ?"), dao::dbFailOnError, {columnId});
}

}  // namespace cartridge_setup::specprice
