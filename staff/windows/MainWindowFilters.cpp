#include "staff/windows/MainWindowFilters.h"

#include "Clock.h"
#include "foundation/Globals.h"
#include "foundation/ui/MainWindowParts.h"

namespace {

vb::Date dayOf(const vb::DTPicker* picker) {
  const vb::Variant v = picker ? picker->Value() : vb::Variant();
  return v.isDate() ? v.toDate().dateOnly() : vb::Today();
}

// A search combo filters when its text is not blank: its code is the id.
std::int32_t idOf(const myComboBox* combo, QString* name = nullptr) {
  if (!combo || combo->Text().trimmed().isEmpty()) return 0;
  if (name) *name = combo->Text();
  return combo->Code();
}

}  // namespace

AnalysisFilters MainWindowFilters() {
  const MainWindowParts::PeriodFilters& p = mainWindowParts().periodFilters;
  AnalysisFilters f;
  f.begin = dayOf(p.dtBegin);
  f.end = dayOf(p.dtEnd);
  f.manuf = idOf(p.cbmManuf);
  f.worker = idOf(p.cbmWorker, &f.workerName);
  f.client = idOf(p.cbmGoods0, &f.clientName);
  f.appType = idOf(p.cbmType);
  // The specification type counts only while the cartridge journal shows one type.
  if (JournalKind == 17 && p.cbTypeS2 && p.cbTypeS2->ListIndex() >= 0) {
    f.specType = p.cbTypeS2->ItemData(p.cbTypeS2->ListIndex());
    f.specTypeText = p.cbTypeS2->Text();
  }
  return f;
}
