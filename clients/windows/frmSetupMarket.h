#pragma once
// "Установки": the own organisations in whose name the workstation issues documents
// (tab 0, with their price-list texts on tab 3), the three sales dictionaries (work
// kinds, payment kinds and purchase goals, tabs 1, 2 and 4) and two sales options
// (tab 5). An organisation chosen or saved becomes the workstation's current one. The
// options are stored as they are clicked; the rest is saved on leaving a tab, on "Ok"
// and, for an organisation, on unticking "Добавить". Only what the worker changed is
// written: an organisation or a dictionary's name changed on another workstation since
// the tab was read is not written back (3197, the tab read again).
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/RowsAsRead.h"

namespace vb {
class ComboBox;
class DTPicker;
class Frame;
class Label;
}  // namespace vb
class myComboBox;

class frmSetupMarket : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmSetupMarket";
  frmSetupMarket();

  void Form_Load() override;
  void Form_Activate() override;
  void SetControls() override;
  void mnuDelete_Click() override;

  // The organisation chosen in the list, into its boxes (tabs 0 and 3).
  void LoadToFormOrgan();
  // Fills the organisation list and shows the current organisation in it.
  void LoadOrganCombo();
  void cbmOrgan_Find();

  myComboBox* cbmOrgan;
  vb::Frame* frOrgan;
  // One box per AccountOrg field, in the order of OrganisationFields(); lbField the
  // caption beside each.
  vb::ControlArray<vb::TextBox> txField;
  vb::ControlArray<vb::Label> lbField;
  vb::ComboBox* cbStatus;
  vb::DTPicker* dpPrice;
  vb::CheckBox* chFixPrice;
  vb::CheckBox* chParTotal46;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString&) const override { return {}; }
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  bool canAdd(int tab) const override { return isDictionaryTab(tab); }
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  bool saveOnTabSwitch(int previousTab) override;
  bool mayEnterTab(int tab) override;
  // The organisation's boxes (tabs 0 and 3) hold what the worker typed and was not saved:
  // a new organisation or an edit of the one shown.
  bool unsavedBesidesGrid() const override;
  std::optional<Deletion> deletion(int tab) const override;
  std::optional<InUse> recordInUse(int tab, std::int32_t id) override;
  void deleteRecord(int tab, std::int32_t id) override;
  bool hasPopup(int tab) const override { return isDictionaryTab(tab); }
  void preparePopup(int tab, bool rowHasId) override;
  std::int16_t geometrySetting() const override { return 72; }
  void layoutControls() override;
  void columnWidths(int tab) override;
  QString errorTitle(const QString& handler) const override;

 private:
  static bool isDictionaryTab(int tab) { return tab == 1 || tab == 2 || tab == 4; }
  void buildOrganisation(QWidget* page);
  void buildPriceList(QWidget* page);
  void applyCountry();
  // "Добавить" on tab 0: ticked, the boxes stand ready for a new organisation; unticked,
  // it is saved.
  void chNewOrgan_Click();
  void setNewOrganisationBoxes();
  void deleteOrganisation();
  void organChanged();
  // What the organisation's boxes, its status and its price-list date show, and that
  // taken as what the boxes hold unsaved from now on (as loaded, saved or made ready).
  QStringList organisationBoxes() const;
  void keepOrganisationAsShown();

  // From opening until the first activation nothing is saved.
  bool loading_ = true;
  // While the boxes are filled by the program, not typed.
  bool filling_ = false;
  // The field a failed organisation save stopped at, for its error box.
  QString where_;
  // Shared setting 46 as the tab read it.
  QString setting46Read_;
  // The shown organisation's fields as read, for its saving to write only what was typed.
  FieldValues organisationRead_;
  QStringList organisationShown_;
  // The names of the dictionary tab's rows as it read them.
  RowsAsRead namesRead_{QString(), {}};
};
