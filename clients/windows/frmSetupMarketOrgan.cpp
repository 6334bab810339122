// The organisation tabs of "Установки": choosing, loading, adding and deleting an own
// organisation. Saving it is the tab's saver (frmSetupMarket.cpp).
#include "ComboBox.h"
#include "DTPicker.h"
#include "Clock.h"
#include "Dialogs.h"
#include "VbError.h"
#include "clients/OwnOrganisations.h"
#include "clients/windows/frmSetupMarket.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"
#include "foundation/Settings.h"
#include "foundation/ui/LoadCombo.h"
#include "foundation/ui/myComboBox.h"

void frmSetupMarket::LoadOrganCombo() {
  try {
    cbmOrgan->setDataBase(MainDb);
    cbmOrgan->SetWidth({vb::Variant(0), vb::Variant(1)});
    cbmOrgan->pstSQL(OrganisationListSql());
    // Read again on each call, so after a save or a deletion the list shows whichever organisation
    // is current by then.
    const std::int32_t current = CurrentOrganisation();
    cbmOrgan->setNOCHANGE(true);
    cbmOrgan->setCode(current);
    cbmOrgan->setText(OrganisationName(current));
    cbmOrgan->setNOCHANGE(false);
    cbmOrgan->FlexClose();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("LoadOrganCombo")));
  }
}

// Fills the boxes of tabs 0 and 3 from the organisation chosen in the list. A vb::Error is shown
// here and not passed on, so filling_ is cleared and the snapshot taken after a failed load as
// well.
void frmSetupMarket::LoadToFormOrgan() {
  QString where;
  filling_ = true;
  try {
    fgrWork->setRows(1);
    const std::optional<Organisation> o = LoadOrganisation(cbmOrgan->Code(), where);
    // Emptied when no organisation is found, so that fields of the one shown before cannot serve
    // as the base of a later save.
    organisationRead_ = o ? o->asRead : FieldValues{};
    if (!o) {
      for (int box : txField.indexes()) txField[box]->setText(QString());
      dpPrice->setValue(vb::Variant(vb::Today()));
    } else {
      for (int box : txField.indexes()) txField[box]->setText(o->boxes[static_cast<std::size_t>(box)]);
      // A status that no row has shows the first of the list, and is saved as that one.
      LoadCombo(cbStatus, OrganisationStatusSql(), 0, o->status);
      dpPrice->setValue(o->priceDate ? vb::Variant(*o->priceDate) : vb::Variant::null());
    }
    // An option of tab 5, filled here because filling_ is set and its Click handler then stores
    // nothing.
    chFixPrice->setValue(ReadPar(80, vb::Variant(QStringLiteral("0"))) == QLatin1String("1") ? vb::vbChecked
                                                                                          : vb::vbUnchecked);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" LoadToForm(") + QString::number(tbDoc->Tab()) + QStringLiteral(") ") + where);
  }
  filling_ = false;
  InitCheck();
  keepOrganisationAsShown();
}

// Marks tab 0 even when the edit was made on tab 3, since saveTab(0) writes the boxes of both.
void frmSetupMarket::organChanged() {
  if (!filling_) setDirty(0);
}

// Gives the contents as text in a fixed order, so two snapshots can be compared directly. A null
// date becomes an empty string, so removing the date's tick counts as a change too.
QStringList frmSetupMarket::organisationBoxes() const {
  QStringList shown;
  for (int box : txField.indexes()) shown << txField[box]->Text();
  const vb::Variant date = dpPrice->Value();
  shown << QString::number(cbStatus->ListIndex()) << (date.isNull() ? QString() : date.toString());
  return shown;
}

void frmSetupMarket::keepOrganisationAsShown() { organisationShown_ = organisationBoxes(); }

// Compares contents instead of asking for the dirty mark: text typed and then put back as it was
// is not unsaved.
bool frmSetupMarket::unsavedBesidesGrid() const { return organisationBoxes() != organisationShown_; }

void frmSetupMarket::cbmOrgan_Find() {
  try {
    // Taken before saving, because saving the shown organisation runs LoadOrganCombo, which sets
    // the list to the current one.
    const std::int32_t chosen = cbmOrgan->Code();
    // The organisation shown keeps what was typed into it before another is shown.
    if (!saveIfDirty(0)) return;
    ChooseOrganisation(chosen);
    // Puts the choice back after such a save. If 1 was edited and 2 chosen, the list may stand on
    // 1 again by now, and LoadToFormOrgan would load that.
    cbmOrgan->setCode(chosen);
    LoadToFormOrgan();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("cbmOrgan_Find")));
  }
}

// Replaces the numbered boxes only; status and price-list date keep what they show. The caller
// decides through filling_ whether this counts as an edit.
void frmSetupMarket::setNewOrganisationBoxes() {
  const Organisation blank = NewOrganisation();
  for (int box : txField.indexes()) txField[box]->setText(blank.boxes[static_cast<std::size_t>(box)]);
}

void frmSetupMarket::chNewOrgan_Click() {
  try {
    if (chNew->Value() == vb::vbChecked) {
      // The blank organisation is the program's: only what is typed into it is unsaved.
      setNewOrganisationBoxes();
      keepOrganisationAsShown();
    } else
      saveIfDirty(0);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("chNew_Click")));
  }
}

void frmSetupMarket::deleteOrganisation() {
  try {
    const vb::Variant code(txField[kOrganisationIdBox]->Text());
    // An empty, non-numeric or zero id means nothing stored is shown, so there is nothing to
    // delete.
    if (!code.isNumeric() || code.toLong() == 0) return;
    const std::int32_t id = code.toLong();
    // Checked before the question, so the worker is not asked to confirm a deletion that documents
    // rule out.
    if (const std::int32_t documents = OrganisationDocuments(id)) return OrganisationInUse(documents).show();
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление организации  \"") + txField[kOrganisationNameBox]->Text() +
                       QStringLiteral("\" ?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    const Outcome deleted = DeleteOrganisation(id);
    // Shown for either outcome; after a refusal the boxes stay as they are.
    ShowMessages(deleted.messages);
    if (!deleted) return;
    // The boxes stand ready for a new organisation; nothing of it is saved until a name
    // is typed.
    filling_ = true;
    setNewOrganisationBoxes();
    filling_ = false;
    InitCheck();
    keepOrganisationAsShown();
    LoadOrganCombo();
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("mnuDelete_Click")));
  }
}
