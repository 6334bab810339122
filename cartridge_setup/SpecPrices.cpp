/*
 * Stores a спецификация's selling prices, one to a price column, keeps the list of columns, and
 * builds the queries the price dialog reads. Adding and saving prices both take their fields from
 * priceFields, which checks the parent rows and the amounts, and both run through
 * unlessColumnRepeated: rows are written first, then looked up for a repeated column, and a repeat
 * takes the posting back. The refusal is worded afterwards from PriceList. A journal row is
 * written inside the posting of the price change it tells of, so the two are kept or dropped
 * together.
 */
#include "cartridge_setup/SpecPrices.h"

#include <cmath>

#include "Recordset.h"

#include "foundation/Operation.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/UniqueRows.h"
#include "foundation/WorkText.h"
#include "foundation/WorkValues.h"

namespace cartridge_setup::specprice {

namespace {

constexpr std::int16_t kSpecJournal = 16;

// A blank cell is told as 0, which is how it counts when stored; other text goes into the journal
// as it stands in the cell.
QString shown(const QString& cell) { return cell.trimmed().isEmpty() ? QStringLiteral("0") : cell; }

void journal(std::int32_t modelId, const QString& specText, const char* action, const PriceRow& row) {
  // Without a model there is nothing to journal under; the price change itself still goes on.
  if (modelId <= 0) return;
  const QString text = specText + u' ' + QString::fromUtf8(action) + QStringLiteral(" колонка ") + row.columnName +
                       QStringLiteral(" цена ") + shown(row.price) + QStringLiteral(" цена ВК ") + shown(row.priceVK);
  // The prices stand last in the text, so they are what a very long спецификация text or column
  // name pushes out.
  AppendJournalRow(modelId, kSpecJournal, text.left(255));
}

// The row's fields, for a спецификация and a column that are there.
FieldValues priceFields(std::int32_t specId, const PriceRow& row) {
  // Both parents are looked up inside the caller's posting and before this row is written, so an
  // Id deleted meanwhile raises instead of leaving a price that belongs to nothing.
  bounds::requireRow(QStringLiteral("TovarsSpec"), specId, QStringLiteral("Спецификация № %1 не найдена"));
  bounds::requireRow(QStringLiteral("TovarsSpecPriceColumn"), row.columnId, QStringLiteral("Колонка цен № %1 не найдена"));
  return {{"Id_main", specId},
          {"Id_column", row.columnId},
          {"Price", bounds::requireMoneyText(row.price, QStringLiteral("Цена"))},
          {"PriceVK", bounds::requireMoneyText(row.priceVK, QStringLiteral("Цена ВК"))}};
}

// A спецификация has one price in a column.
const UniqueKey& priceColumnKey() {
  // Built at the first call and shared by adding and saving. The two fields count together: the
  // same column in another спецификация is no repeat.
  static const UniqueKey key{QStringLiteral("TovarsSpecPrice"), {QStringLiteral("Id_main"), QStringLiteral("Id_column")}, {}};
  return key;
}

// "Колонка прайса <name> уже имеется в ряду № <n>!": n the place of the row that holds the
// column in the спецификация's price list as stored, as the window shows it once loaded.
Refusal columnRepeated(std::int32_t specId, std::int32_t otherId) {
  // The place is counted through the same query that fills the grid, so its order must stay that
  // of PriceList. If the other row's column is second by name, the message says № 2.
  const cartridge_setup::cartref::Query list = PriceList(specId);
  dao::Recordset rs = MainDb.OpenRecordset(list.sql, dao::dbOpenSnapshot, 0, list.params);
  int place = 0;
  QString name;
  for (; !rs.Eof(); rs.MoveNext()) {
    ++place;
    if (longOf(rs(0).Value()) != otherId) continue;
    name = textOf(rs(2).Value());
    break;
  }
  return {QStringLiteral("Колонка прайса ") + name + QStringLiteral(" уже имеется в ряду № ") + QString::number(place) + u'!',
          vb::vbExclamation, vb::appTitle()};
}

// Runs the posting; when it found its row repeating another's column (`other`), the
// refusal names that row as the list then shows it, the posting taken back.
template <class Body>
Outcome unlessColumnRepeated(std::int32_t specId, std::int32_t& other, Body body) {
  // The body tells of a repeat through `other`: it sets the repeating row's Id there and returns
  // false. Cleared first, so that 0 afterwards can only mean that no repeat was found.
  other = 0;
  Outcome outcome = InOneTransaction(body);
  // Worded after the posting has ended, so the list no longer holds the refused row or changes and
  // the number fits what the window will load.
  if (other != 0) outcome.refuse(columnRepeated(specId, other));
  return outcome;
}

}  // namespace

cartridge_setup::cartref::Query PriceList(std::int32_t specId) {
  // The inner join leaves out prices whose column is gone. DeletePriceColumn leaves such prices in
  // the table, so a row missing here may still be stored.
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
  // A type "X" with version 2 reads "X #2". The & operator takes a Null version as empty text, so
  // a спецификация without a version still shows, as "X #".
  return {QStringLiteral("SELECT TovarsSpec.Id, TovarsSpecType.Name & ' #' & TovarsSpec.Version FROM TovarsSpecType INNER "
                         "JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type Where TovarsSpec.ID_main = ? ORDER BY "
                         "TovarsSpecType.Name,TovarsSpec.Version"),
          {modelId}};
}

bool PriceText(QString& text) {
  // The caller's text is changed even when the answer is False: "12.5a" comes back as "12,5a".
  text = DotToComma(text);
  double n = 0;
  return vb::parseNumber(text, n) && bounds::isMoney(n);
}

Result<std::int32_t> AddNewPriceSpec(std::int32_t modelId, const QString& specText, std::int32_t specId,
                                     const PriceRow& row) {
  Result<std::int32_t> result;
  std::int32_t other = 0;
  result = unlessColumnRepeated(specId, other, [&] {
    // The row is added before the check because RepeatingRow looks for a twin of a stored row,
    // given by its Id. The journal row waits until no twin is found.
    const std::int32_t id = AddRecord(QStringLiteral("TovarsSpecPrice"), priceFields(specId, row));
    if ((other = RepeatingRow(priceColumnKey(), id)) != 0) return false;
    journal(modelId, specText, "доб", row);
    result.value = id;
    return true;
  });
  return result;
}

Outcome LoadFromFormPrices(std::int32_t modelId, const QString& specText, std::int32_t specId,
                           const std::vector<PriceRow>& rows) {
  std::int32_t other = 0;
  return unlessColumnRepeated(specId, other, [&] {
    // Writing and checking are two passes. When rows 1 and 2 swap columns A and B, both hold B
    // after the first write; only after the second does each column stand once again.
    for (const PriceRow& row : rows) {
      // An Id of 0 is a row not stored yet; AddNewPriceSpec is the way in for it.
      if (row.id == 0) continue;
      // A row is the спецификация's only while it still belongs to it.
      FieldValues read = row.asRead;
      read.emplace_back(QStringLiteral("Id_main"), specId);
      // Id_main has the same value in both field lists, so the saving never moves a row to another
      // спецификация.
      WriteChangedFields(QStringLiteral("TovarsSpecPrice"), row.id, read, priceFields(specId, row));
      journal(modelId, specText, "ред", row);
    }
    // Asked once all are written, so that two rows may swap their columns.
    for (const PriceRow& row : rows)
      if (row.id != 0 && !SameFieldValue(FieldAsRead(row.asRead, QStringLiteral("Id_column")), row.columnId) &&
          (other = RepeatingRow(priceColumnKey(), row.id)) != 0)
        return false;
    return true;
  });
}

std::int32_t AddNewPriceColumn(const QString& name) {
  std::int32_t id = 0;
  const bool posted = InOneTransactionTold([&] {
    id = AddRecord(QStringLiteral("TovarsSpecPriceColumn"), {{"Name", name}});
    return true;
  });
  // The Id was set inside the posting, so it is given out only when the posting was kept; 0 means
  // no column was added.
  return posted ? id : 0;
}

void LoadFromFormPriceColumns(const std::vector<ColumnRow>& rows) {
  // The whole list is one posting: a name that cannot be written takes back those written before
  // it.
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
    // Told from the grid's row, so the text can still be made once the stored row is gone.
    journal(modelId, specText, "удал", row);
    return true;
  });
}

void DeletePriceColumn(std::int32_t columnId) {
  MainDb.Execute(QStringLiteral("DELETE  From TovarsSpecPriceColumn WHERE Id = ?"), dao::dbFailOnError, {columnId});
}

}  // namespace cartridge_setup::specprice
