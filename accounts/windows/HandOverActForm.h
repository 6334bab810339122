#pragma once
// The hand-over act windows: frmVcart, the exchange-fund act ("Акт приема-передачи
// картриджей": the fund's cartridges received back and ready ones issued, a line
// pairing one of each of one model), and its twin frmVcartShip, the issue act ("Акт
// выдачи картриджей": the client's own finished cartridges, one a line). One window
// does both; what differs goes by the act's kind.
//
// The act opens from CurrentVcart (0: a new act). Tab 0 holds the act's lines, tabs 1
// and 2 the cartridges that can be linked. A cartridge is linked by a scan into the
// barcode field, by typing its code into a line's cell, or from the lists' popup
// menus; the link and its line are stored at once (and the act with them when it is
// new). Header edits and remarks are written when tab 0 is left, on "Ok" and before
// printing; "Выход" drops them.
#include <QString>
#include <cstdint>
#include <vector>

#include "DTPicker.h"
#include "Frame.h"
#include "Label.h"
#include "OptionButton.h"
#include "accounts/HandOverActLists.h"
#include "accounts/HandOverActs.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/RowsAsRead.h"

class HandOverActForm : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr int kPrint = 0;
  static constexpr int kClient = 3;
  static constexpr int kOrgan = 5;
  static constexpr int kDocument = 6;

  HandOverActForm(const QString& name, ActKind kind);

  ActKind kind() const { return kind_; }

  // ---- the controls ----
  vb::TextBox* ID = nullptr;
  vb::TextBox* Number = nullptr;
  vb::DTPicker* dpDate = nullptr;
  vb::TextBox* txClient = nullptr;
  vb::TextBox* txOrgan = nullptr;
  vb::TextBox* txWorker = nullptr;
  vb::TextBox* Remark = nullptr;
  vb::TextBox* txtBarCode = nullptr;
  vb::Label* lbNumber = nullptr;  // lbWork(12): "Номер" or the organisation's prefix
  vb::Frame* frDoc = nullptr;
  vb::Label* lbAct = nullptr;
  vb::Frame* frSelectType = nullptr;  // the exchange-fund act only
  vb::OptionButton* opInp = nullptr;
  vb::OptionButton* opOut = nullptr;
  vb::Menu* mnuCartIn = nullptr;
  vb::Menu* mnuCartOut = nullptr;
  vb::Menu* mnuCartOutAct = nullptr;
  vb::Menu* mnuCartInAct = nullptr;
  vb::Menu* mnuCartOutActAll = nullptr;
  vb::Menu* mnuCard = nullptr;

  // ---- the window's procedures ----
  void LoadForm();
  void LoadToFormContent();
  void SetOrganParams();
  void SetCapture();
  void SetControls() override;
  // Links the card's cartridge into the grid row and stores the line; false when refused.
  bool AddLink(int row, std::int32_t cardId);
  bool AddNewT();
  void CreateAct();
  bool SaveActChanges();
  bool TestForUnload() const { return true; }
  bool HasUnsavedChanges() const override;

  // ---- handlers ----
  void txtBarCode_KeyDown(int& KeyCode, int Shift);
  void fgrWork_DblClickAct();
  void acceptEditor();
  void chNew_ClickAct();
  void cmdPrint();
  void chooseClient();
  void chooseOrgan();
  void mnuLinkFromList(bool issue);
  void mnuCartOutActAll_Click();
  void showCard(std::int32_t cardId);
  void mnuDelete_Click() override;
  void Form_Load() override;
  void Form_Resize() override;

 protected:
  // What "Ok" stores.
  bool storeEdits() override { return SaveActChanges(); }
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString&) const override { return {}; }
  bool canAdd(int tab) const override { return tab == 0; }
  bool mayStartNewRow(int tab) override;
  // A new act the worker has begun (its header changed) is stored by "Ok" and by Yes to
  // the closing question as "Добавить" stores it, with the same checks; an empty one is no
  // record and closes as it is.
  NewRecord newRecord() const override { return actId() == 0 && headerDirty_ ? NewRecord::Entered : NewRecord::None; }
  bool addNewRecord() override { return mayStartNewRow(0) && actId() != 0; }
  std::vector<int> newRowCells(int tab) const override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  bool saveOnTabSwitch(int previousTab) override;
  bool hasPopup(int tab) const override { return true; }
  void preparePopup(int tab, bool rowHasId) override;
  std::int16_t geometrySetting() const override { return kind_ == ActKind::ExchangeFund ? 83 : 86; }
  void layoutControls() override;
  void columnWidths(int tab) override;
  void commandClick(int index) override;

 private:
  bool fund() const { return kind_ == ActKind::ExchangeFund; }
  std::int32_t actId() const;
  std::int32_t clientId() const;
  vb::Date actDate() const;
  ActHeader headerFromForm() const;
  // The grid's columns of a line: the remark, the received and issued work and code.
  int remarkCol() const { return fund() ? 8 : 7; }
  int cellNumber(int row, int col) const;
  void headerChanged();
  void fillList(const ActListQuery& q, const std::vector<GridColSpec>& cols, int colourCol, RowObserver observer = {});
  // The lines of tab 0 as the grid holds them.
  std::vector<ActLine> linesFromGrid() const;
  ActLine lineFromRow(int row) const;
  // The header of an act just stored: its id and number, the caption.
  void showStored(const ActHeader& header);
  // Writes the header of the stored act. Where its organisation's or year's series holds
  // its number already, the worker is asked first about the series' next number (No the
  // default: nothing written). withLines: the act's lines the worker edited go in with
  // it, all or none. An error is shown; after another workstation's change (3197, 3167)
  // the act is shown again as it is stored.
  enum class HeaderWrite { Written, Declined, Failed };
  HeaderWrite writeHeader(bool withLines = false);
  // Appends an empty row to tab 0 and makes it current; its number in column 1.
  int appendRow();

  ActKind kind_;
  vb::Label* lbRemark_ = nullptr;
  // The act's header and lines as this window read them: the saving writes only what the
  // worker changed and refuses what another workstation changed since.
  FieldValues headerAsRead_;
  RowsAsRead linesAsRead_;
  bool headerDirty_ = false;
  bool loading_ = false;
  int editorKey_ = 0;
};

class frmVcart : public HandOverActForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmVcart";
  frmVcart() : HandOverActForm(QString::fromLatin1(FormName), ActKind::ExchangeFund) {}
};

class frmVcartShip : public HandOverActForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmVcartShip";
  frmVcartShip() : HandOverActForm(QString::fromLatin1(FormName), ActKind::Issue) {}
};
