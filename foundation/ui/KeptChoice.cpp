/*
 * Builds a combo whose choice outlives its window: show fills the list and restores the pair of
 * settings, keep writes the pair back.
 */
#include "foundation/ui/KeptChoice.h"

#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/myComboBox.h"

myComboBox* KeptChoice::make(QWidget* container, const QString& name, const std::function<void()>& chosen) {
  auto* combo = new myComboBox(container, name);
  combo->Find = chosen;
  combo->NoFind = [combo] { combo->FlexClose(); };
  combo->LostFocus = [combo] { combo->FlexClose(); };
  combo->GotFocus = [combo] { combo->ZOrder(0); };
  return combo;
}

void KeptChoice::show(myComboBox* combo, const QString& sql) const {
  combo->setDataBase(MainDb);
  combo->SetWidth({vb::Variant(0), vb::Variant(1)});
  combo->pstSQL(sql);
  combo->setButtonVisible(true);
  combo->setButtonClearListVisible(false);
  restore(combo);
}

// Sets code and text from the settings without looking the row up in the list, so a name changed
// since then still shows as it was kept.
void KeptChoice::restore(myComboBox* combo) const {
  combo->setCode(vb::Variant(ReadPar(idSetting, vb::Variant(0))).toLong());
  combo->setText(ReadPar(nameSetting, vb::Variant(QString())));
  combo->FlexClose();
}

void KeptChoice::keep(const myComboBox* combo) const {
  SetPar(idSetting, QString::number(combo->Code()));
  SetPar(nameSetting, combo->Text());
}

// The text decides: with the text emptied the answer is 0, even if the combo still holds a code.
std::int32_t KeptChoice::chosen(const myComboBox* combo) { return combo->Text().isEmpty() ? 0 : combo->Code(); }
