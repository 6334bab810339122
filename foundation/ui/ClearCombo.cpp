/*
 * Resets a combo to code 0 with empty text and a closed list, all under doOrErrorBox.
 */
#include "foundation/ui/ClearCombo.h"

#include "foundation/ErrorBox.h"
#include "foundation/ui/myComboBox.h"

void ClearCombo(myComboBox* combo) {
  doOrErrorBox(
      [combo] {
        combo->setCode(0);
        combo->setText(QString());
        combo->FlexClose();
      },
      [] { return QStringLiteral("ClearCombo"); });
}
