/*
 * Turns the options a printer offers into the rows of the properties dialog, and the edited rows
 * back into stored user defaults. The table in listed() decides which keywords are asked for and
 * in what order the rows come. Reading lays the user's own defaults over the queue's; storing
 * compares the edited rows with those first shown, by keyword, and hands on only the differences.
 */
#include "printing/PrinterProperties.h"

#include <QHash>

namespace printing {

namespace {

// Starts as an empty function, which PrinterSettingsOf takes as the sign to ask CUPS itself.
PrinterOptionsSource& optionsSource() {
  static PrinterOptionsSource source;
  return source;
}

// The options listed, in the dialog's order, with their captions.
const std::vector<std::pair<QByteArray, QString>>& listed() {
  // A keyword added here is also requested from CUPS; values without an entry in russian() then
  // show the text CUPS gives.
  static const std::vector<std::pair<QByteArray, QString>> options = {
      {"media", QStringLiteral("Бумага")},
      {"media-source", QStringLiteral("Лоток")},
      {"orientation-requested", QStringLiteral("Ориентация")},
      {"sides", QStringLiteral("Двусторонняя печать")},
      {"print-color-mode", QStringLiteral("Цвет")},
      {"copies", QStringLiteral("Копии")},
      {"print-quality", QStringLiteral("Качество")},
  };
  return options;
}

// The common values in the worker's words; a printer's own (its papers, its trays) keep
// the names CUPS gives them.
QString russian(const QByteArray& keyword, const QByteArray& value, const QString& cupsText) {
  // Keys join keyword and value with a slash, as the same value can belong to several options:
  // "auto" is found as "media-source/auto" and as "print-color-mode/auto".
  static const QHash<QByteArray, QString> words = {
      {"media-source/auto", QStringLiteral("Автоматически")},
      {"media-source/manual", QStringLiteral("Ручная подача")},
      {"media-source/main", QStringLiteral("Основной лоток")},
      {"orientation-requested/3", QStringLiteral("Книжная")},
      {"orientation-requested/4", QStringLiteral("Альбомная")},
      {"orientation-requested/5", QStringLiteral("Альбомная, перевернутая")},
      {"orientation-requested/6", QStringLiteral("Книжная, перевернутая")},
      {"orientation-requested/7", QStringLiteral("Без поворота")},
      {"sides/one-sided", QStringLiteral("Нет")},
      {"sides/two-sided-long-edge", QStringLiteral("С переворотом по длинному краю")},
      {"sides/two-sided-short-edge", QStringLiteral("С переворотом по короткому краю")},
      {"print-color-mode/auto", QStringLiteral("Автоматически")},
      {"print-color-mode/color", QStringLiteral("Цветная")},
      {"print-color-mode/monochrome", QStringLiteral("Черно-белая")},
      {"print-color-mode/bi-level", QStringLiteral("Черно-белая, без полутонов")},
      {"print-color-mode/process-monochrome", QStringLiteral("Оттенки серого")},
      {"print-quality/3", QStringLiteral("Черновое")},
      {"print-quality/4", QStringLiteral("Обычное")},
      {"print-quality/5", QStringLiteral("Высокое")},
  };
  return words.value(keyword + '/' + value, cupsText);
}

}  // namespace

void setPrinterOptionsSourceForTests(PrinterOptionsSource source) { optionsSource() = std::move(source); }

std::optional<std::vector<PrinterSetting>> PrinterSettingsOf(const QString& printer) {
  std::vector<QByteArray> keywords;
  for (const auto& [keyword, caption] : listed()) keywords.push_back(keyword);
  const auto options = optionsSource() ? optionsSource()(printer) : print::cups::optionsOf(printer, keywords);
  // No answer at all is passed on as nullopt, while a printer that offers none of the listed
  // options gives an empty list.
  if (!options) return std::nullopt;
  const print::cups::OptionValues mine = print::cups::userDefaults(printer);
  std::vector<PrinterSetting> out;
  for (const auto& [keyword, caption] : listed()) {
    // The outer loop keeps the dialog's order whatever order the options came in; a listed option
    // the printer does not offer gets no row.
    for (const print::cups::Option& o : *options) {
      if (o.keyword != keyword) continue;
      PrinterSetting s;
      s.keyword = keyword;
      s.caption = caption;
      s.minimum = o.minimum;
      s.maximum = o.maximum;
      for (const print::cups::Choice& c : o.choices) s.choices.push_back({c.value, russian(keyword, c.value, c.text)});
      s.value = o.queueDefault;
      // The user's default replaces the queue's set just above, so this step has to come second.
      for (const auto& [name, value] : mine)
        if (name == keyword) s.value = value;
      out.push_back(std::move(s));
    }
  }
  return out;
}

void StorePrinterSettings(const QString& printer, const std::vector<PrinterSetting>& before,
                          const std::vector<PrinterSetting>& after) {
  print::cups::OptionValues changed;
  for (const PrinterSetting& s : after) {
    // A setting that has no counterpart in `before` stays "not same" and is stored.
    bool same = false;
    for (const PrinterSetting& b : before)
      if (b.keyword == s.keyword) same = b.value == s.value;
    if (!same) changed.emplace_back(s.keyword, s.value);
  }
  // With nothing changed, the user's stored defaults are not touched.
  if (!changed.empty()) print::cups::storeUserDefaults(printer, changed);
}

}  // namespace printing
