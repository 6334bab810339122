/*
 * Carries out the editor's changes to a model's спецификации and their lines: adding, saving,
 * deleting and copying from a template model. Each change shares a posting with its journal row,
 * so neither is kept without the other. Line checks and a refused deletion come back in an Outcome
 * for the window to show, while a missing parent row or a bad спецификация price raises from the
 * bounds checks. CopyTemplateSpec builds on the rest: it takes a version from
 * NextNumberForSpecType and stores through AddNewSpec within its own posting.
 */
#include "cartridge_setup/SpecStore.h"

#include "Recordset.h"
#include "cartridge_setup/SpecRules.h"
#include "cartridges/clsModel.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/RowAsRead.h"
#include "foundation/WorkValues.h"
#include "warehouse/clsTovar.h"

namespace cartridge_setup::specedit {

namespace {

constexpr std::int16_t kSpecJournal = 16;

// The journal keeps 255 characters of a text; a long item name must not cost the row.
void journal(std::int32_t modelId, const QString& text) {
  // A model Id of 0 or less leaves no journal row, and the change around it still goes on.
  if (modelId > 0) AppendJournalRow(modelId, kSpecJournal, text.left(255));
}

QString shownPrice(const QString& cell) { return cell.trimmed().isEmpty() ? QStringLiteral("0") : cell; }
// A blank version is stored as Null, not as an empty text.
vb::Variant versionValue(const QString& cell) { return cell.trimmed().isEmpty() ? vb::Null : vb::Variant(cell); }

// Type and status are told by the names the row holds, with no lookup, so a caller that builds a
// row itself must fill both names first, as CopyTemplateSpec does.
QString specText(const char* action, const SpecRow& row) {
  return QString::fromUtf8(action) + row.typeName + QStringLiteral(" версия ") + row.version + QStringLiteral(" статус ") +
         row.statusName + QStringLiteral(" цена ") + shownPrice(row.price) + QStringLiteral(" цена ВК ") +
         shownPrice(row.priceVK);
}
QString lineText(const char* action, const LineRow& row) {
  return QString::fromUtf8(action) + row.itemName + QStringLiteral(" кол ") + row.qty;
}

// The row's fields, for a model that is there (0: none); a price that is no number, negative or
// beyond the bound of money raises 5.
FieldValues specFields(std::int32_t modelId, const SpecRow& row) {
  if (modelId != 0)
    bounds::requireRow(QStringLiteral("CartModels"), modelId, QStringLiteral("Модель картриджа № %1 не найдена"));
  return {{"Id_main", modelId},
          {"Id_type", row.typeId},
          {"Id_status", row.statusId},
          {"Version", versionValue(row.version)},
          {"Price", bounds::requireMoneyText(row.price, QStringLiteral("Цена"))},
          {"PriceVK", bounds::requireMoneyText(row.priceVK, QStringLiteral("Цена ВК"))},
          {"Remark", row.remark}};
}

// A line's quantity and outgoing price as stored: numbers of 0 or more (an empty
// outgoing price is 0). The write-off takes them as they stand, so a line that could
// give stock back or sell below nothing never reaches the table.
struct LineValues {
  double qty = 0;
  double priceOut = 0;
};
// Fills `values` while it checks, so they may be used only when no refusal comes back. The first
// failing check gives the message, in the order item, number, sign, bound.
Refusal checkLine(const LineRow& row, LineValues& values) {
  // A line naming no good would be a line of nothing, priced and counted in the cost.
  if (row.itemId == 0) return {QStringLiteral("Выберите комплектовку/работу!"), vb::vbExclamation, vb::appTitle()};
  // Only the price has a blank turned into 0; the quantity goes to the parser as it stands.
  const QString price = row.priceOut.trimmed().isEmpty() ? QStringLiteral("0") : row.priceOut;
  if (!vb::parseNumber(row.qty, values.qty) || !vb::parseNumber(price, values.priceOut))
    return {QStringLiteral("Значение должно быть числовым!"), vb::vbCritical, vb::appTitle()};
  // Comes before the bounds so that a negative number gets its own message; 0 passes for both.
  if (values.qty < 0 || values.priceOut < 0)
    return {QStringLiteral("Значение не может быть отрицательным!"), vb::vbCritical, vb::appTitle()};
  QString beyond = bounds::quantityRefusal(values.qty, bounds::Sign::NotNegative);
  if (beyond.isEmpty()) beyond = bounds::moneyRefusal(values.priceOut);
  if (!beyond.isEmpty()) return {beyond, vb::vbCritical, vb::appTitle()};
  return {};
}

}  // namespace

void JournalView(std::int32_t modelId) {
  InOneTransactionTold([&] {
    journal(modelId, QStringLiteral("Просмотр "));
    return true;
  });
}

std::int32_t AddNewSpec(std::int32_t modelId, const SpecRow& row) {
  // 0 here means there was nothing to add: the row already has its Id, or no type is chosen.
  // Neither case raises or shows a message.
  if (row.id != 0 || row.typeId == 0) return 0;
  std::int32_t id = 0;
  const bool added = InOneTransactionTold([&] {
    id = AddRecord(QStringLiteral("TovarsSpec"), specFields(modelId, row));
    journal(modelId, specText("Доб спецификации ", row));
    return true;
  });
  // An Id set in a posting that was not kept names no row, so 0 is returned instead.
  return added ? id : 0;
}

void LoadFromFormSpec(std::int32_t modelId, const std::vector<SpecRow>& rows) {
  InOneTransactionTold([&] {
    for (const SpecRow& row : rows) {
      // New rows are left to AddNewSpec, and rows the worker did not touch are neither written nor
      // checked.
      if (!row.edited || row.id == 0) continue;
      // A спецификация is the model's only while it still belongs to it.
      FieldValues read = row.asRead;
      // specFields gives the same Id_main for writing, so a saving never moves a спецификация to
      // another model.
      read.emplace_back(QStringLiteral("Id_main"), modelId);
      if (WriteChangedFields(QStringLiteral("TovarsSpec"), row.id, read, specFields(modelId, row)))
        journal(modelId, specText("Ред спецификации ", row));
    }
    return true;
  });
}

Outcome AddNewContent(std::int32_t modelId, std::int32_t specId, LineRow& row) {
  // A row with an Id is stored already, so a second call for it adds nothing.
  if (row.id != 0) return {};
  LineValues values;
  // Checked before the posting opens, so a refusal has nothing to take back.
  if (const Refusal refusal = checkLine(row, values); refusal.refused()) return Outcome::refused(refusal);
  std::int32_t id = 0;
  Outcome outcome = InOneTransaction([&] {
    // checkLine knows only that an item is named. Whether the item and the спецификация exist is
    // asked here, and a missing one raises instead of coming back as a refusal.
    bounds::requireRow(QStringLiteral("TovarsSpec"), specId, QStringLiteral("Спецификация № %1 не найдена"));
    bounds::requireRow(QStringLiteral("Tovars"), row.itemId, QStringLiteral("Товар № %1 не найден"));
    journal(modelId, lineText("Доб комплектовки ", row));
    // A new line is stored active whatever row.active reads; LoadFromFormContent is where that
    // cell is taken into account.
    id = AddRecord(QStringLiteral("TovarSpecContent"), {{"Id_tovar", row.itemId},
                                                        {"Id_main", specId},
                                                        {"QTY", values.qty},
                                                        {"Active", std::int16_t{1}},
                                                        {"PriceOut", values.priceOut}});
    return true;
  });
  // The caller's row gets its Id only once the posting is kept. After a failure it still has 0, so
  // the same row can be added again.
  if (outcome.done) row.id = id;
  return outcome;
}

Outcome LoadFromFormContent(std::int32_t modelId, std::int32_t specId, const std::vector<LineRow>& rows) {
  // Every edited line is checked before the first is written, so one bad line leaves the whole
  // list unsaved. There is a place for each row, edited or not, so index i means the same row in
  // both passes. Skipped rows keep zeros, which the second pass never reads because it skips by
  // the same condition.
  std::vector<LineValues> values(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].edited && rows[i].id != 0)
      if (const Refusal refusal = checkLine(rows[i], values[i]); refusal.refused()) return Outcome::refused(refusal);
  return InOneTransaction([&] {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const LineRow& row = rows[i];
      if (!row.edited || row.id == 0) continue;
      FieldValues read = row.asRead;
      // Id_main goes with the fields as read but is not among those written, so a saving cannot
      // move a line to another спецификация.
      read.emplace_back(QStringLiteral("Id_main"), specId);
      // The journal row depends on the answer: an edited line whose stored fields come out the
      // same is not journaled.
      if (WriteChangedFields(QStringLiteral("TovarSpecContent"), row.id, read,
                     {{"Id_Tovar", row.itemId},
                      {"QTY", values[i].qty},
                      {"PriceOut", values[i].priceOut},
                      {"Active", IsYesText(row.active)}}))
        journal(modelId, lineText("Ред комплектовки ", row) + QStringLiteral(" цена(вых) ") + shownPrice(row.priceOut) +
                             QStringLiteral(" акт ") + (IsYesText(row.active) ? QStringLiteral("Да") : QStringLiteral("Нет")));
    }
    return true;
  });
}

Outcome DeleteSpecification(std::int32_t modelId, const SpecRow& row) {
  return InOneTransaction([&] {
    clsTovar goods;
    // Counted before anything is deleted, so a refusal leaves the спецификация and its lines as
    // they were. The number of links is shown in the message's title.
    if (const std::int32_t works = goods.CountLinksToSpec(row.id); works > 0)
      return refuse(Refusal{
          QStringLiteral("Удаление спецификации невозможно.Для отключения переведите ее в состояние 'ОТКЛЮЧЕНА'"),
          vb::vbExclamation, QStringLiteral("Всего ссылок на спецификацию - ") + QString::number(works)});
    // Its lines belong to it alone: left behind they would be lines of no спецификация.
    MainDb.Execute(QStringLiteral("DELETE TovarSpecContent.* FROM TovarSpecContent WHERE TovarSpecContent.Id_main = ?"),
                   dao::dbFailOnError, {row.id});
    // In the same posting as the deletion of the lines: if this step raises, the lines come back
    // too.
    goods.DeleteSpec(row.id);
    journal(modelId, QStringLiteral("Удаление спецификации ") + row.typeName + QStringLiteral(" версия ") + row.version);
    return true;
  });
}

void DeleteContent(std::int32_t modelId, const LineRow& row) {
  InOneTransactionTold([&] {
    // Only the Id is needed for the deletion; the journal text comes from the grid's row, which
    // outlives the stored one.
    clsTovar().DeleteSpecContent(row.id);
    journal(modelId, lineText("Удаление комплектовки ", row));
    return true;
  });
}

TemplateCopy CopyTemplateSpec(std::int32_t modelId, const QString& templateModelName, std::int32_t templateSpecId) {
  TemplateCopy copy;
  InOneTransactionTold([&] {
    dao::Recordset source = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarsSpec.Id_type, TovarsSpecType.Name FROM TovarsSpec LEFT JOIN TovarsSpecType ON "
                       "TovarsSpec.Id_type = TovarsSpecType.Id WHERE TovarsSpec.Id = ?"),
        dao::dbOpenSnapshot, 0, {templateSpecId});
    // The chosen template is no longer there: the posting ends with nothing written, and the copy
    // goes back without a notice.
    if (source.Eof()) return false;
    SpecRow row;
    row.typeId = source(0).Value().toLong();
    // The left join keeps a template whose type row is missing; its name is then Null and becomes
    // an empty text.
    row.typeName = NZ(source(1).Value(), QString()).toString();
    // Counted in the receiving model, not in the template's: version 5 of a template becomes
    // version 1 in a model that has none of that type.
    row.version = QString::number(NextNumberForSpecType(modelId, row.typeId));
    // Not the active status 1, so the copy cannot become a second active спецификация of its type
    // and ActivationRefusal need not be asked.
    row.statusId = 2;
    dao::Recordset status = MainDb.OpenRecordset(
        QStringLiteral("SELECT TovarSpecStatus.Name FROM TovarSpecStatus WHERE TovarSpecStatus.Id = ?"), dao::dbOpenSnapshot, 0,
        {row.statusId});
    // The name serves the journal text only; without a status row it stays empty and the copying
    // goes on.
    if (!status.Eof()) row.statusName = NZ(status(0).Value(), QString()).toString();
    row.remark = QStringLiteral("Шаблон: ") + templateModelName;
    journal(modelId, QStringLiteral("Шаблон ") + templateModelName);
    // Must come before SpecCopy, which needs the new Id to put the lines under. The row's prices
    // were left empty and so count as 0.
    copy.specId = AddNewSpec(modelId, row);
    if (!clsTovar().SpecCopy(templateSpecId, copy.specId, row.remark))
      copy.notice = Refusal{QStringLiteral("Выбранная для шаблона спецификация не имеет содержания!"), vb::vbInformation,
                                vb::appTitle()};
    // Reached with a notice too: a template without lines still leaves the new спецификация
    // stored, and the worker is only told of it.
    return true;
  });
  return copy;
}

void CopyAllTemplateSpecs(std::int32_t modelId, std::int32_t templateModelId, const QString& templateModelName) {
  InOneTransactionTold([&] {
    clsModel model;
    // The model set here is the one that receives; the template model goes in as an argument
    // below.
    model.setInit(modelId);
    model.CopyActiveSpecs(templateModelId, QStringLiteral("Шаблон: ") + templateModelName);
    // One journal row stands for the whole copying, however many спецификации it brought.
    journal(modelId, QStringLiteral("Доб по шаблону всех активных спецификаций ") + templateModelName);
    return true;
  });
}

}  // namespace cartridge_setup::specedit
