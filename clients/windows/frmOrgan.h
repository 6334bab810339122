#pragma once
// "Организация - исполнитель работ": the service centre's own record (name, address,
// telephones, barcode prefix), its logo and most of the program's options. The options
// are stored the moment they change; the record and the four check boxes of the first
// tab wait for "Ok", and "Выход" drops them.
#include <map>

#include "ControlArray.h"
#include "Form.h"
#include "clients/CentreRecord.h"

namespace vb {
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Image;
class Label;
class OptionButton;
class SSTab;
class TextBox;
}  // namespace vb

class frmOrgan : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmOrgan";
  frmOrgan();

  void Form_Load() override;
  // The record or its check boxes changed and not stored: asked about before closing.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  bool HasUnsavedChanges() const override { return changed_; }

  // Sets every control from the record and the settings; stores nothing but the
  // defaults of settings read for the first time.
  void LoadToForm();
  // "Ok": stores the record, the four check boxes and the web-exchange texts when the
  // record was changed. False when it refused (a barcode prefix of other characters).
  bool LoadFromForm();
  // Shows the logo file, when there is one.
  void LoadLogo();

  void cmbDoc_Click(int Index);
  void cmb1CPath_Click();

  // Whether "Ok" has something of the record to store.
  bool RecordChanged() const { return changed_; }

  vb::SSTab* tbDoc;
  vb::ControlArray<vb::CommandButton> cmbDoc;
  vb::Image* imLogo;
  // Tab 0 "Свойства".
  vb::ControlArray<vb::TextBox> txtPar;
  vb::ControlArray<vb::CheckBox> chPar;
  vb::ControlArray<vb::OptionButton> opTypePassp;
  vb::ControlArray<vb::OptionButton> opTypeWage;
  vb::TextBox* txtPercent;
  vb::ControlArray<vb::OptionButton> opDate;
  vb::ControlArray<vb::OptionButton> opSum;
  // Tab 1 "Интернет".
  vb::ControlArray<vb::TextBox> txtInet;
  vb::ControlArray<vb::TextBox> txPar;
  vb::CheckBox* chSSL;
  // Tab 2 "Печать талона на прием".
  vb::ControlArray<vb::OptionButton> opTypeTalon;
  vb::ControlArray<vb::OptionButton> opTypeA5;
  vb::ControlArray<vb::OptionButton> opTypePrint;
  vb::ComboBox* cbPrinters;
  vb::ControlArray<vb::OptionButton> opTypeSTalon;
  vb::ControlArray<vb::OptionButton> opTypeSA5;
  // Tab 3 "Региональные настройки".
  vb::ControlArray<vb::OptionButton> opDocs;
  vb::CheckBox* chRound;
  vb::ControlArray<vb::OptionButton> opPrice;
  vb::ControlArray<vb::OptionButton> opLan;
  vb::ControlArray<vb::OptionButton> opAcc;
  vb::ControlArray<vb::OptionButton> opAct;
  // Tab 4 "Импорт 1С".
  vb::ControlArray<vb::TextBox> tx1С;
  vb::CommandButton* cmb1CPath;
  vb::ControlArray<vb::OptionButton> op1C;

 private:
  // "Ok" stores the record; false (after its message) when it could not.
  bool storeRecord();
  // Asks before the changed record goes; true when the window may close.
  bool mayClose();
  void buildProperties(QWidget* page);
  void buildInternet(QWidget* page);
  void buildTalons(QWidget* page);
  void buildRegional(QWidget* page);
  void build1C(QWidget* page);
  // The handlers that store each option as it changes.
  void wireOptions();
  void loadOptions();
  // Stores a setting the moment the worker changed it: a local one as it is, a shared one
  // only while it holds what the window read (StoreCentreSetting); refused, the options are
  // shown again as stored. Whether it was stored.
  bool storeSetting(bool shared, std::int16_t number, const char* defaultValue, const QString& value);
  // A shared setting as the window read it; kept for each shared setting it shows.
  void keepRead(std::int16_t number, const QString& stored) { sharedRead_[number] = stored; }
  void markRecordChanged();
  // A box of the options' table: txtPercent where no array is named.
  vb::TextBox* textBox(vb::ControlArray<vb::TextBox> frmOrgan::*array, int index);
  // The box shows the stored value again, the worker typing on after it.
  void putBack(vb::TextBox* box, const QString& stored);
  // The 1C user and password boxes are open only for the versions that use them.
  void set1CLogin();
  void chooseLogo();
  void deleteLogo();

  bool loading_ = false;
  bool changed_ = false;
  // The centre's record as read, for "Ok" to write only what the worker changed.
  CentreRecord read_;
  bool puttingBack_ = false;
  // The shared settings as the window read them or last stored them, by number.
  std::map<std::int16_t, QString> sharedRead_;
};
