#include "printing/TextBlocks.h"

namespace printing {

namespace {

// The talons and the passport explain the editor's keys, as do the Belarusian invoices
// and the acts with requisites; the Belarusian act and the price list do not.
constexpr TextBlock kBlocks[] = {
    {"rptPassport", "lbHeader", -1, 1, 1, false, true},
    {"rptPassport", "lbFooter", -1, 1, 2, false, true},
    {"rptTalon", "lbRem", 0, 17, 2, false, true},
    {"rptAccountB", "lbHeader", -1, 29, 1, false, true},
    {"rptActB", "lbMessage", -1, 30, 3, false, false},
    {"rptPriceW", "lbHeader", -1, 32, 1, false, false},
    {"rptTalonCart", "lbHeader", -1, 34, 1, false, true},
    {"rptTalonCart", "lbRem", 1, 34, 2, false, true},
    {"rptTalonCart", "lbInfor", -1, 34, 3, false, true},
    {"rptTalonCartR", "lbHeader", -1, 34, 1, false, true},
    {"rptTalonCartR", "lbRem", 1, 34, 2, false, true},
    {"rptTalonCartA4_3", "lbHeader", -1, 36, 1, false, true},
    {"rptTalonCartA4_3", "lbInfor", 0, 36, 2, false, true},
    {"rptTalonCartA4_3", "lbInfor", 1, 36, 2, false, true},
    {"rptTalonCartA4_3", "lbRemark", -1, 36, 3, false, true},
    {"rptTalonCartA4", "lbHeader", -1, 36, 1, false, true},
    {"rptTalonCartA4", "lbFooter", -1, 36, 2, false, true},
    {"rptAccountB1C", "lbHeader", -1, 38, 2, false, true},
    {"rptTalonCartTape", "lbHeader", -1, 47, 1, false, true},
    {"rptTalonCartTape", "lbPhones", -1, 47, 2, true, true},
    {"rptActR", "lbHeader", 4, 48, 1, false, true},
    {"rptActR", "lbHeader", 8, 48, 3, false, true},
    {"rptActRService", "lbHeader", 4, 48, 1, false, true},
    {"rptActRService", "lbHeader", 8, 48, 3, false, true},
    {"rptTalonSA5L", "lbRem", 0, 50, 2, false, true},
    {"rptTalonSA5R", "lbRem", 0, 50, 2, false, true},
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
