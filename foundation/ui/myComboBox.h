#pragma once
// The program's database-bound combo box, placed on the main window's filters and on
// most card and document windows: the shared combo core with the program's features
// (the open and clear buttons, the read-only mode, adding a typed text to the list's
// table, the ALL row's own code and list mode 4, zebra rows, error boxes of its own,
// up to 20 rows shown). Its members are those of vb::BoundCombo; the class name is the
// control's type name, which the forms' mouse-wheel handlers ask for.
#include "BoundCombo.h"

class myComboBox final : public vb::BoundCombo {
  Q_OBJECT
 public:
  explicit myComboBox(QWidget* container, const QString& name = {});
};
