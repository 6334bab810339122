// How the barcode work mode starts on a scanned cartridge.
#include "Recordset.h"
#include "cartridges/clsCart.h"
#include "cartridges/clsRegBarCode.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"

// Picks the mode from the newest work row of the current card: a filled LastDate or no row at all
// leads to reception, a null Spec to work, a Spec of 0 to work if Advice has text and otherwise to
// reception at step 21, another Spec to issue. It sets state without showing a message; StepNext
// acts on that state.
void clsRegBarCode::SetRegime() {
  doOrErrorBox(
      [this] {
        clsCart card;
        card.setInit(CurrentCartCard);
        if (card.Init() == 0) {
          regime_ = 1;
          OpenTab = 0;
          return;
        }
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1   CartCardsTable.*") + QStringLiteral(" FROM CartCardsTable ") +
                QStringLiteral(" Where (((CartCardsTable.Id_main) = ?))") +
                QStringLiteral(" ORDER BY CartCardsTable.Id DESC "),
            dao::dbOpenSnapshot, 0, {vb::Variant(card.Init())});
        if (rs.Eof()) {
          regime_ = 1;
          step_ = 1;
        } else if (rs("LastDate").Value().isDate()) {
          regime_ = 1;
          step_ = 2;
        } else {
          // Null is tested before toLong, so an empty Spec and a Spec of 0 stay separate cases.
          const vb::Variant tovarsSpec = rs("Spec").Value();
          if (tovarsSpec.isNull()) {
            regime_ = 2;
          } else if (tovarsSpec.toLong() == 0) {
            const vb::Variant advice = rs("Advice").Value();
            const QString text = advice.isNull() ? QString() : advice.toString();
            if (!text.trimmed().isEmpty()) {
              regime_ = 2;
            } else {
              regime_ = 1;
              step_ = 21;
            }
          } else {
            regime_ = 3;
          }
        }
        if (regime_ == 1) {
          OpenTab = 0;
        } else {
          // Work and issue begin at step 1, whatever step_ held before; reception keeps the step
          // chosen above.
          OpenTab = 1;
          step_ = 1;
        }
      },
      [] { return QStringLiteral("cRBCl:SetRegime "); });
}

void clsRegBarCode::StepInput1() {
  regime_ = 1;
  step_ = 2;
  StatSetMes(QStringLiteral("Режим: приемка"), QStringLiteral("Действие: введите карту картриджа"));
}
