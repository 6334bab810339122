/*
 * Refills a combo from a query snapshot inside doOrErrorBox, opening the query before clearing the
 * old items.
 */
#include "foundation/ui/LoadCombo.h"

#include "ComboBox.h"
#include "Recordset.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

void LoadCombo(vb::ComboBox* combo, const QString& sql, std::int16_t addAll, std::int32_t selectId,
               const dao::Params& params) {
  doOrErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbSeeChanges, params);
        combo->Clear();
        // Index 0 is the fallback: the all-workers row if added, else the first record. With that
        // row and ids 5 and 9 in an unsorted list, selectId 9 gives index 2.
        int toSelect = 0, count = 0;
        if (addAll != 0) {
          combo->AddItem(AllWorkersText);
          combo->setItemData(combo->NewIndex(), 0);
          count = 1;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
          const vb::Variant id = rs(0);
          combo->AddItem(rs(1).Value().toString());
          combo->setItemData(combo->NewIndex(), id.toLong());
          if (id.toDouble() == selectId) toSelect = combo->NewIndex();
          ++count;
        }
        if (count > 0) combo->setListIndex(toSelect);
      },
      [] { return QStringLiteral("LoadCombo"); });
}
