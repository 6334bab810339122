/*
 * Decides what the card window's context menu offers and handles the options that can be switched
 * from it. itemsFor turns the clicked row, its tab and the worker's status into a set of flags,
 * asking the warehouse classes only for the goods tab. The options are a fixed table of texts and
 * setting numbers; isOn reads the setting and store writes it, with a journal line where the table
 * has one. The two report functions map a setting's text to a report number.
 */
#include "cartridges/CardPopup.h"

#include "Variant.h"
#include "foundation/Journal.h"
#include "foundation/Settings.h"
#include "warehouse/StockLedger.h"
#include "warehouse/clsParty.h"
#include "warehouse/clsTovar.h"

namespace cartridges::cardpopup {

namespace {

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

}  // namespace

std::optional<Items> itemsFor(const Row& row, std::int16_t userStatus, bool viewSpec) {
  // Row 0 and a grid of fewer than two rows get no menu at all.
  if (row.clickedRow < 1 || row.gridRows < 2) return std::nullopt;
  if (row.tab != kProperties && row.tab != kWorks && row.tab != kGoods) return std::nullopt;
  Items items;
  items.viewSpec = viewSpec;
  items.deleteRowEnabled = !row.id.isEmpty();
  switch (row.tab) {
    case kWorks: {
      items.add = true;
      double spec = 0;
      // Text that is empty, not a number or zero means there is no спецификация to remove.
      items.deleteSpec = vb::parseNumber(row.specId, spec) && spec != 0;
      // A work with a defect cannot be deleted until the defect is cleared, which only status 1 is
      // offered below. The last remaining work is not offered either: with gridRows 2 the item is
      // off, with 3 it is on.
      items.deleteRow = blank(row.defect) && row.gridRows > 2;
      items.dateDelete = vb::Variant(row.issueDate).isDateLike() && !blank(row.issueDate);
      items.deleteAdvice = !blank(row.advice);
      items.deleteDefect = !blank(row.defect) && userStatus == 1;
      break;
    }
    case kGoods: {
      items.add = items.deleteRow = true;
      // Overrides the caller's viewSpec, which has no meaning for a goods line.
      items.viewSpec = false;
      clsTovar item;
      item.setInit(row.itemId);
      std::int32_t group = 0;
      // Stock count, analogs and batch history are offered only for items of this category; other
      // lines can just be added or deleted.
      if (item.GroupeCategory(group) == QStringLiteral("Товар")) {
        items.wh = items.analogs = true;
        items.whCaption = QStringLiteral("На складе: ") + vb::formatNumber(item.CountWH(row.itemId, 0));
        if (userStatus == 1) {
          clsParty party;
          items.historyParty = party.PartyParent(row.batchId);
          items.history = true;
        }
      }
      break;
    }
    // After the tab check above only the properties tab gets here.
    default:
      items.viewSpec = false;
      break;
  }
  return items;
}

const std::vector<Option>& options() {
  // Each entry holds the caption, the setting number, the questions for switching on and off, and
  // the two journal lines. Empty journal lines mean the switch leaves no trace in the journal.
  static const std::vector<Option> all{
      {QStringLiteral("Автоустановка работника"), 66,
       QStringLiteral("Включить режим автоустановки работника при выполнении работы?"),
       QStringLiteral("Выключить режим автоустановки работника при выполнении работы?"),
       QStringLiteral("Установка режима автоустановки работника при выполнении работы"),
       QStringLiteral("Сброс режима автоустановки работника при выполнении работы")},
      {QStringLiteral("Автоустановка дат"), 30, QStringLiteral("Включить режим автоустановки дат при выполнении работы?"),
       QStringLiteral("Выключить режим автоустановки дат при выполнении работы?"), {}, {}},
      {QStringLiteral("Автосоздание работы при ручном добавлении комплектовки"), 81,
       QStringLiteral("Включить режим автосоздания работы при ручном добавлении комплектовки?"),
       QStringLiteral("Выключить режим автосоздания работы при ручном добавлении комплектовки?"), {}, {}},
      {QStringLiteral("Запрет двух работ в один день"), 35,
       QStringLiteral("Включить режим запрета выполнения двух работ в один день?"),
       QStringLiteral("Выключить режим запрета выполнения двух работ в один день?"),
       QStringLiteral("Включение режима запрета выполнения двух работ в один день"),
       QStringLiteral("Выключение режима запрета выполнения двух работ в один день")},
      {QStringLiteral("Ручной выбор партии для расхода"), 37,
       QStringLiteral("Включить режим ручного выбора партий комплектующих для расхода?"),
       QStringLiteral("Выключить режим ручного выбора партий комплектующих для расхода?"), {}, {}},
  };
  return all;
}

bool isOn(const Option& option) {
  // The worker filled in and the work made for a hand-made line are on until switched off.
  const bool onByDefault = option.setting == 66 || option.setting == 81;
  // Only the text "1" counts as on; any other stored value is off, also for the two options that
  // default to on.
  return ReadPar(option.setting, vb::Variant(onByDefault ? 1 : 0)) == QLatin1String("1");
}

void store(const Option& option, bool on, std::int32_t cardId) {
  SetPar(option.setting, on ? QStringLiteral("1") : QStringLiteral("0"));
  const QString& line = on ? option.journalOn : option.journalOff;
  // The setting is saved in any case, but the journal line needs a card to belong to. Switching
  // setting 66 on card 5 is journaled, switching setting 30 is not.
  if (cardId != 0 && !line.isEmpty()) WriteJRN(cardId, 9, line);
}

// Spaces around the value are ignored, so " 2 " gives 22. Anything but 1, 2 or 3, an empty setting
// included, gives 0.
std::int16_t passportReport(const QString& setting28) {
  const QString s = setting28.trimmed();
  if (s == QLatin1String("1")) return 1;
  if (s == QLatin1String("2")) return 22;
  if (s == QLatin1String("3")) return 51;
  return 0;
}

// Same scheme with its own numbers: "3" gives 47 here but 51 in passportReport, so the two
// settings are not interchangeable.
std::int16_t talonReport(const QString& setting38) {
  const QString s = setting38.trimmed();
  if (s == QLatin1String("1")) return 34;
  if (s == QLatin1String("2")) return 36;
  if (s == QLatin1String("3")) return 47;
  return 0;
}

}  // namespace cartridges::cardpopup
