#pragma once
// "Карта клиента": the one window in which clients are looked up, created, edited and
// deleted, and the client groups kept. CurrentClient names the client it shows; as the
// client picker it hands the choice back the same way: "Ok" leaves the shown client in
// CurrentClient (0 when none was written), "Выход" sets 0, and any other closing (the
// close box, the main window's section switch) leaves it as it is.
//
// Tabs: 0 the client's properties, 1 the client's cartridge cards, 2 all client groups,
// 3 the views of the client's cartridges on the web site, 4 the client's apparatus
// cards, 5 the requisites and the contract. Tabs 0, 2 and 5 are edited and saved when
// they are left, when another client is chosen and on "Ok"; only what was changed on
// them is written. The cartridge and apparatus cards, the printouts and the works chart
// are other windows, reached by name.
#include <QMap>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "Label.h"
#include "Shape.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/WorksChart.h"

namespace vb {
class FlexGrid;
class Frame;
class Image;
class OptionButton;
}  // namespace vb
class myComboBox;
struct ReportRequest;

class frmClient : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmClient";
  // The tabs of tbDoc.
  enum Tab : int { kProperties = 0, kCartridges = 1, kGroups = 2, kWebViews = 3, kApparatus = 4, kRequisites = 5 };
  // The window's own buttons of cmbDoc (1 "Ok", 2 "Выход" and 4 "Удалить" are the pattern's).
  enum Button : int { kNew = 0, kPasteOrReport = 3, kJournal = 5, kDiscount = 6, kMap = 7 };

  frmClient();

  void Form_Load() override;
  void Form_Activate() override;
  void SetControls() override;
  void mnuDelete_Click() override;
  // A database-bound combo with the focus scrolls its own list; otherwise the grid scrolls.
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  // ---- choosing a client ----
  // The chosen client becomes the shown one: a changed properties or requisites tab is
  // saved for the previous client first, then the open tab shows the new one. Its id
  // is remembered in local setting 16.
  void ChooseClient(std::int32_t id);
  void cbmGroupe_Find();
  void cbmGoods_GotFocus();
  void cbmGoods_Find();
  void txtSeek_KeyPress(int& KeyAscii);
  void txtSeek_KeyDown(int& KeyCode, int Shift);
  void txtSeek_LostFocus();
  void fgrSeek_Click();

  // ---- tab 0, the properties ----
  void LoadToFormProperty();
  // Writes the new client once both its name and its group are set, after the question.
  void AddNewClient();
  // "Новый": the properties stand empty for a new client, its name open for typing.
  void NewClient();
  // A new client the worker has begun to type and that is not written yet (it lacks its
  // group): on the properties tab, or kept while he is on another tab.
  bool hasUnsavedNewClient() const;
  // "Удалить" on tab 0: the shown client, when nothing refers to it, after the question.
  void DeleteClient();
  // "Вставить": a client of the chosen group for every whole line of the clipboard.
  void PasteClients();

  // ---- tabs 1, 3 and 4, the client's cards ----
  void LoadToFormWorks();
  void LoadToFormWWW();
  void LoadToFormApparatus();
  // Double click or "Просмотр": the row's cartridge or apparatus card.
  void OpenRowCard();
  void mnuPassport_Click();
  void mnuTalon_Click();
  // "Отчет": the list of the client's cartridges, printed.
  void PrintCartridges();
  // "Диаграмма": the client's works chart in place of the tabs, the grid and the buttons
  // "Новый", "Ok", "Выход" and "Удалить"; cleared, the tab shows the client again.
  void chDgrm_Click();
  // Draws the shown client's works chart (DrawClientWorks, clients/ClientCardLists.h).
  void DrawHistory();
  bool chartShown() const;

  // ---- tab 2, the groups ----
  void LoadToFormClientsGroups();
  // The colour dialog for the group of the current row; a colour is written at once.
  void ChooseGroupColor();
  void mnuColorClear_Click();

  // ---- tab 5, the requisites ----
  void LoadToFormRequisites();
  void cmbFileFind_Click();
  void cmbFileView_Click();
  // The client's address on the map service, in the desktop's browser.
  void ShowMap();

  // The requisite box of a Clients field ("OKPO1", "DocFile" …).
  vb::TextBox* requisite(const QString& field) const { return requisites_.value(field); }
  // The address the map shows: the properties' address as loaded or last edited.
  QString mapAddress() const { return address_; }

  myComboBox* cbmGroupe;
  myComboBox* cbmGoods;
  vb::TextBox* txtSeek;
  vb::FlexGrid* fgrSeek;
  vb::Label* lbCode;                  // "ОКПО (ИНН)", or "УНП"
  vb::ControlArray<vb::Label> lWork;  // lWork(18): "ЕГРПОУ", or "ОГРН"
  vb::Frame* frContract;
  vb::ControlArray<vb::OptionButton> opContract;  // 0 "есть", 1 "нет"
  vb::CommandButton* cmbFileFind;
  vb::CommandButton* cmbFileView;
  vb::CheckBox* chDgrm;
  vb::Image* imRem;
  vb::Menu* mnuView;
  vb::Menu* mnuPassport;
  vb::Menu* mnuTalon;
  vb::Menu* mnuColorClear;
  // The works chart draws with copies of element 0 of these arrays.
  vb::ControlArray<vb::Line> lnDgr;
  vb::ControlArray<vb::Label> lbDgr;
  vb::ControlArray<vb::Shape> shDgr;
  vb::ControlArray<vb::Label> lbYear;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  void textWritten(int tab, int row, int col) override;
  void afterCommit(int tab, int row, int col) override;
  int mainTextColumn(int tab) const override;
  bool canAdd(int tab) const override { return tab == kGroups; }
  // A new group is given its name; warehouse and colour come later.
  std::vector<int> newRowCells(int tab) const override { return {2}; }
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  bool saveOnTabSwitch(int previousTab) override;
  std::optional<Deletion> deletion(int tab) const override;
  std::optional<InUse> recordInUse(int tab, std::int32_t id) override;
  void deleteRecord(int tab, std::int32_t id) override;
  bool hasPopup(int tab) const override { return tab != kRequisites; }
  void preparePopup(int tab, bool rowHasId) override;
  bool writesEmptyText(int tab) const override { return tab == kProperties; }
  // A new client begun and not written yet: "Ok" and Yes to the closing question write
  // it as its name and group do (AddNewClient, its checks and its question).
  NewRecord newRecord() const override { return hasUnsavedNewClient() ? NewRecord::Entered : NewRecord::None; }
  bool addNewRecord() override;
  std::int16_t geometrySetting() const override { return 15; }
  void layoutControls() override;
  void columnWidths(int tab) override;
  void commandClick(int index) override;
  QString errorTitle(const QString& handler) const override;

 private:
  void buildSelection(QWidget* c);
  void buildRequisites(QWidget* page);
  void applyCountry();
  void placeGrid();
  void layoutButtons();
  void cellDblClick();
  void gridMouseDown(int Button, int Shift, double X, double Y);
  // The shown client in both combos, its group first.
  void showInCombos(std::int32_t id);
  void refreshPasteButton();
  // The properties list with its captions and no values.
  void clearProperties();
  QString property(int row) const;
  QString propertyCode(int row) const;
  void saveProperties();
  void saveRequisites();
  void saveGroups();
  void journal(const QString& text);
  // The journal line of an edit of a tab (the properties, the groups), held until the
  // tab's saving writes it inside the posting that writes the edit: a saving refused
  // leaves no line of what it did not write. Forgotten once written or when the tab is
  // read again.
  void journalChange(int tab, const QString& text);
  QMap<int, QStringList> heldJournal_;
  // Sets the report request and shows the print window; the card hides itself when
  // asked. Nothing, after the "not built" message, when the print window is not there.
  bool showReport(const ReportRequest& request, bool hideCard);
  // The Id of the current row of a list tab; 0 on the header or an empty row.
  std::int32_t currentRowId() const;

  // What the properties and requisites tabs showed when loaded, to write back only what
  // the worker changed.
  std::array<QString, 15> loadedValues_{};
  std::array<QString, 15> loadedCodes_{};
  QMap<QString, QString> loadedRequisites_;
  bool loadedContract_ = false;
  // The client's fields each of the two tabs shows, as stored when it read them: their
  // saving writes only over what was read.
  FieldValues propertiesRead_;
  FieldValues requisitesRead_;
  // Writes the group's colour at once (0: none) and paints its cell; a group changed
  // elsewhere since the list read it is refused and the tab shown as stored.
  void storeGroupColor(int row, std::int32_t id, std::int32_t color, const QString& where);
  RowsAsRead groupsRead_{QStringLiteral("ClientsGroupe"),
                         {{QStringLiteral("Name"), 1}, {QStringLiteral("WH"), 2}, {QStringLiteral("Color"), 5}}};
  QMap<QString, vb::TextBox*> requisites_;
  QString address_;
  QString loadedName_;
  // The cell's text before the edit that is being committed.
  QString oldText_;
  // While the program fills the requisite boxes (not the worker typing).
  bool filling_ = false;
  void buildChart(QWidget* c);
  // What the worker typed for a new client that has no group yet, kept when he leaves the
  // properties (a fresh centre has no groups: he goes to make one) and shown again when
  // he comes back; gone once the client is written, or when he starts another one or
  // picks another client and agrees to drop it.
  struct NewClientDraft {
    std::array<QString, 15> values{};
    std::array<QString, 15> codes{};
  };
  std::optional<NewClientDraft> draft_;
  bool newClientTyped() const;
  // Asks whether the new client not written yet may be dropped; true when there is none.
  bool mayDropNewClient();
  std::unique_ptr<WorksChart> chart_;
};
