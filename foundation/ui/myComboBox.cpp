/*
 * Hands its arguments to vb::BoundCombo, which the variant constant switches to this control's
 * behaviour.
 */
#include "foundation/ui/myComboBox.h"

myComboBox::myComboBox(QWidget* container, const QString& name)
    : vb::BoundCombo(container, name, vb::kMyComboBoxVariant) {}
