#include "printing/TextBlocks.h"

namespace printing {

namespace {

// The talons and the passport explain the editor's keys, as do the Belarusian invoices
// and the acts with requisites; the Belarusian act and the price list do not. The
// centre's requisites on the talons and the standard passport, the tape talon's phones
// and the cartridge talon's information grow with their text.
constexpr TextBlock kBlocks[] = {
    {"rptPassport", "lbHeader", -1, 1, 1, false, true, true},
    {"rptPassport", "lbFooter", -1, 1, 2, false, true, false},
    {"rptTalon", "lbRem", 0, 17, 2, false, true, false},
    {"rptAccountB", "lbHeader", -1, 29, 1, false, true, false},
    {"rptActB", "lbMessage", -1, 30, 3, false, false, false},
    {"rptPriceW", "lbHeader", -1, 32, 1, false, false, false},
    {"rptTalonCart", "lbHeader", -1, 34, 1, false, true, true},
    {"rptTalonCart", "lbRem", 1, 34, 2, false, true, true},
    {"rptTalonCart", "lbInfor", -1, 34, 3, false, true, false},
    {"rptTalonCartR", "lbHeader", -1, 34, 1, false, true, true},
    {"rptTalonCartR", "lbRem", 1, 34, 2, false, true, true},
    {"rptTalonCartA4_3", "lbHeader", -1, 36, 1, false, true, true},
    {"rptTalonCartA4_3", "lbInfor", 0, 36, 2, false, true, false},
    {"rptTalonCartA4_3", "lbInfor", 1, 36, 2, false, true, false},
    {"rptTalonCartA4_3", "lbRemark", -1, 36, 3, false, true, false},
    {"rptTalonCartA4", "lbHeader", -1, 36, 1, false, true, false},
    {"rptTalonCartA4", "lbFooter", -1, 36, 2, false, true, false},
    {"rptAccountB1C", "lbHeader", -1, 38, 2, false, true, false},
    {"rptTalonCartTape", "lbHeader", -1, 47, 1, false, true, true},
    {"rptTalonCartTape", "lbPhones", -1, 47, 2, true, true, true},
    {"rptActR", "lbHeader", 4, 48, 1, false, true, false},
    {"rptActR", "lbHeader", 8, 48, 3, false, true, false},
    {"rptActRService", "lbHeader", 4, 48, 1, false, true, false},
    {"rptActRService", "lbHeader", 8, 48, 3, false, true, false},
    {"rptTalonSA5L", "lbRem", 0, 50, 2, false, true, false},
    {"rptTalonSA5R", "lbRem", 0, 50, 2, false, true, false},
};

}  // namespace

std::span<const TextBlock> TextBlocks() { return kBlocks; }

std::optional<TextBlock> TextBlockOf(const QString& templateName, const QString& label, int index) {
  for (const TextBlock& b : kBlocks)
    if (templateName == QLatin1String(b.templateName) && label == QLatin1String(b.label) && index == b.index)
      return b;
  return std::nullopt;
}

}  // namespace printing
