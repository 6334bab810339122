// The reading of the filter strip, the view options and the settings that every
// journal loader starts from.
#include "Recordset.h"
#include "cartridges/BarCodes.h"
#include "foundation/ui/FormSettings.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridRedraw.h"
#include "foundation/ui/GridColors.h"
#include "foundation/Settings.h"
#include "main_window/CartridgeJournal.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/SpecJournals.h"
#include "main_window/frmStartN.h"

// Copies the filter strip's controls into one value, then adds stored settings in up to two steps.
// None returns after the controls, LocalOnly after the ReadPars settings, and other values go on
// to the ReadParsTotal ones. Fields of a step not reached keep the defaults of JournalFilters, so
// a loader must ask for the step whose fields it uses.
JournalFilters frmStartN::journalFilters(JournalSettings read) const {
  JournalFilters f;
  f.begin = dtBegin->Value().toDate();
  f.end = dtEnd->Value().toDate();
  f.barCode = txtBarCode->Text();
  f.manuf = cbmManuf->Code();
  f.type = cbmType->Code();
  f.cart = cbmCart->Code();
  f.worker = cbmWorker->Code();
  f.mark = cbmMark->Code();
  f.clientGroup = cbmGroupe[0]->Code();
  f.client = cbmGoods[0]->Code();
  f.goodsGroup = cbmGroupe[1]->Code();
  f.goods = cbmGoods[1]->Code();
  f.wh = cbmWH->Code();
  f.module = cbmModule->Code();
  // The client's id is kept as text in the box's Tag; an empty Tag reads as 0.
  f.salesClient = static_cast<std::int32_t>(vb::val(txSeekClient->Tag()));
  // ListIndex is -1 while nothing is chosen; ItemData is then not asked and specType keeps its
  // default.
  if (vb::ComboBox* types = cbTypeS[2]; types->ListIndex() >= 0) f.specType = types->ItemData(types->ListIndex());
  f.exchangeFundOnly = chEK->Value() == vb::vbChecked;
  for (int i : opTypeSr.indexes())
    if (opTypeSr[i]->Value()) {
      f.serviceOption = static_cast<std::int16_t>(i);
      break;
    }
  f.userStatus = UserStatus;
  if (read == JournalSettings::None) return f;
  // Read together: every load of a journal reads them.
  const std::vector<QString> local = ReadPars({{40, vb::Variant(0)},
                                               {85, vb::Variant(0)},
                                               {97, vb::Variant("0")},
                                               {88, vb::Variant("0")},
                                               {73, vb::Variant(0)}});
  // The answers are taken by position in the list above: local[3] is setting 88 and local[4] is
  // setting 73, so a setting put in the middle shifts those after it.
  f.dateBasis = vb::Variant(local[0]).toInt();
  f.serviceDateBasis = vb::Variant(local[1]).toInt();
  f.barCodeDescending = local[2] != QLatin1String("0");
  f.exchangeFundSpendOnly = vb::Variant(local[4]).toBool();
  if (read == JournalSettings::LocalOnly) return f;
  const std::vector<QString> shared = ReadParsTotal({{24, vb::Variant(1)}, {37, vb::Variant(1)}});
  // Needs both reads: with the defaults, "1" shared and "0" local, it is true; a shared "0" or a
  // local "1" turns it off.
  f.costSums = shared[0] != QLatin1String("0") && local[3] != QLatin1String("1");
  f.belarus = shared[1] == QLatin1String("2");
  return f;
}

