#pragma once
// The main window: the section menu, one journal grid per section with its filters and
// view options, the side dashboards, the barcode field, the status line, the menu bar
// that reaches every command, the timers and the tray icon. The program lives as long as
// this window is loaded.
//
// Its code is spread over a few files by concern: frmStartN.cpp (controls, loading,
// activation, shutdown), frmStartNMenus.cpp (the menu bar and popup menus),
// frmStartNSections.cpp (status, sections and their switch), SectionItems.cpp (each
// section's items as a table) and frmStartNCommands.cpp (their dispatch and the menu bar's
// commands), frmStartNTimers.cpp (timers, tray, background mode), the Journal*.cpp
// files (the journal and dashboard loaders and the grids' own commands) and
// frmStartNFilters.cpp and frmStartNSeek.cpp (the filter strip and the quick search).
#include <QPointer>
#include <array>
#include <cstdint>
#include <vector>

#include "CheckBox.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "ControlArray.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Frame.h"
#include "Image.h"
#include "Label.h"
#include "Menu.h"
#include "OptionButton.h"
#include "Shape.h"
#include "TextBox.h"
#include "Timer.h"
#include "foundation/ui/JournalRefresh.h"
#include "foundation/ui/ProgressBar.h"
#include "foundation/ui/myComboBox.h"
#include "main_window/Sections.h"
#include "main_window/VerticalMenu.h"

struct JournalFilters;
struct FillPairs;
struct GridColSpec;
class JournalPieces;

class frmStartN : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmStartN";
  frmStartN();
  ~frmStartN() override;

  // ---- form events
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
  void Form_Terminate() override;
  void Form_MouseDown(int Button, int Shift, double X, double Y) override;
  void Form_Resize() override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  // ---- public procedures other windows call
  // Applies the logged-in worker's status: section groups, top menus, work mode, and
  // opens the cartridge section with its journal. Runs at every login.
  void SetUserInfor();
  // Runs item MenuItem of the group shown at place MenuNumber of the section menu.
  void vmMain_MenuItemClick(int MenuNumber, int MenuItem);
  // The section switch, by the group's own number.
  void vmMain_BClick(int MenuNumber);
  // Sets the interval of the timed web exchange from shared setting 31.
  void SetWWWtimer();
  // The hook that the filter and view handlers call after a change: journals reload only
  // by their own command, so it does nothing.
  void RefreshGRN() {}
  void SetFormCaption();
  void SetVisibleDocButton(std::int32_t clientId);
  std::int16_t GridVisible();
  void SetControls();
  void SetLights();
  void CreateDocNewOrgan();
  void AdjustToScreen();
  // The journals and the panels beside them as wide as `width` (twips) leaves them,
  // their figures kept whole.
  void fitGridsTo(int width);
  void SetStatusElements();

  // ---- journal and dashboard loaders (the Journal*.cpp files)
  void LoadToFormGournal();
  void LoadToFormParty();
  void LoadToFormDebit();
  void LoadToFormWH();
  void LoadToFormSpec();
  void LoadToFormWHOrder();
  void LoadToFormInBill();
  void LoadToFormWHParty();
  void LoadToFormWHpresence();
  void LoadToFormService();
  void LoadToFormAccount(std::int32_t accountId);
  void LoadToFormAct(std::int32_t docId, bool missingOnly);
  void LoadToFormPayMent();
  void LoadToFormPriceCart();
  void LoadToFormPriceGoods();
  void LoadToFormAccountBorg(std::int32_t accountId);
  void LoadToFormVcart(std::int32_t actId);
  void LoadToFormProfit();
  void LoadToFormTask(std::int32_t& taskId);
  void LoadToFormLimits();
  void LoadToFormMoving();
  // The window's first load leaves the works indicator and the warehouses' state empty
  // (pending) and fills them once its first activation is over; while they are pending
  // they show nothing.
  bool IndicatorsPending() const { return indicatorsPending_; }
  void fillPendingIndicators();
  void LoadToFormServiceState();
  void LoadToFormBorgs();
  void LoadToFormTaskBorgs();
  void LoadComboDates();
  void LoadComboCart();
  // The cartridge journal's views of TovarsSpec rows and of the exchange fund
  // (frmStartNLoadTovarsSpec.cpp); exactly one of the four states is set.
  void LoadToFormGRNSpec();
  void LoadToFormGRNExhangeFond(bool ready, bool notReady, bool atClient, bool all);
  void LoadToFormGRNExhangeFond_MinZap();
  // The service-centre views beside the repairs (frmStartNLoadService.cpp).
  void LoadToFormServiceTovars();
  void LoadToFormServiceTovarsWH();
  void LoadToFormServiceAccessories();
  // The filter strip, view options and settings as a journal load reads them. A journal
  // whose SQL reads no setting, or only this workstation's, leaves the others unread
  // (they keep their defaults in the filters): settings are read on every load.
  enum class JournalSettings { All, LocalOnly, None };
  JournalFilters journalFilters(JournalSettings read = JournalSettings::All) const;
  // The journal grids' mouse and keys (frmStartNOpenRow.cpp, frmStartNRowMenus.cpp): a header click
  // sorts, a double click or Enter opens the row, the right button opens the row's menu.
  void fgrWork_MouseDown(int index, int Button, int Shift, double X, double Y);
  void fgrWork_MouseUp(int index);
  void fgrWork_KeyDown(int index, int& KeyCode, int Shift);
  void fgrWork_DblClick(int index);
  // Sorts a journal grid by the column in EditCell (JournalSort.cpp).
  void Sort(vb::FlexGrid* grid);
  // Places the in-place editor txtWork(index) over the current row's cell in column col.
  void ViewText(vb::FlexGrid* grid, int col, int index);
  // Brings a journal or the dashboards up to date after a window opened from here wrote
  // to the database (frmStartNRefresh.cpp); rowId is the journal row it was opened on.
  void refreshView(MainView view, std::int32_t rowId);
  // The journal deletions (frmStartNDelete.cpp).
  void mnuDelete_Click();
  void mnuDeleteAll_Click();
  void mnuDeleteAcc_Click();
  void mnuDeleteTask_Click();
  // The document creation from journal rows.
  void CreateDocFromRows(std::int32_t organisationId);
  // The documents from a journal row (frmStartNDocuments.cpp): a new account with its
  // act for the row's work, the work added to the client's newest account, the account
  // whose act holds the work.
  void DocNew(std::int32_t kodOrg);
  void mnuDocAdd_Click();
  void mnuDocView_Click();
  // The barcode field (frmStartNBarCode.cpp).
  void txtBarCode_KeyDown(int& KeyCode, int Shift);
  void cmbClearBC_Click();
  // The filter reset.
  void mnuDeleteFilters_Click();
  // Commits the in-place cell editor over a journal grid.
  void SetWorkTxt(int index);

  // ---- the filter strip (frmStartNFilters.cpp) and the quick search (frmStartNSeek.cpp)
  // Puts a client and its group into the client filters.
  void SetClientToFilter(std::int32_t clientId);
  void opSelect_Click(int index);
  void opTypeS_Click(int index);
  void cbTypeS_Click(int index);
  void opType_Click(int index);
  void opTypeSr_Click(int index);
  void opTypeM_Click(int index);
  void chEK_Click();
  void txSeekClient_Change();
  void cmbSeekClient_Click();
  // The journal context menu's filters.
  void mnuFilterInp_Click();
  void mnuFilterOut_Click();
  void mnuFilterVK_Click();
  void mnuFilterClient_Click();
  void mnuFilterColumn_Click();
  void mnuFilterColumnDelete_Click();
  void txtSeek_KeyDown(int& KeyCode, int Shift);
  void fgrSeek_Click();
  // -1 while all the filters are being cleared.
  std::int16_t FiltersClearing = 0;

  // ---- timers (frmStartNTimers.cpp)
  void tmVersion_Timer();
  void tmInternet_Timer();
  void Timer1_Timer();
  void tmTest_Timer();
  void tmStartFormFromMenu_Timer();
  void mnuExitFon_Click();
  void mnuIconLoad_Click();
  void mnuIconClose_Click();
  // Opens the form after the popup menu that asked for it has closed.
  void OpenFormAfterPopup(const QString& formName);

  // ---- controls
  VerticalMenu* vmMain = nullptr;
  vb::ControlArray<vb::FlexGrid> fgrWork;
  vb::ControlArray<vb::TextBox> txtWork;
  vb::FlexGrid* fgrSeek = nullptr;
  vb::TextBox* txtSeek = nullptr;
  vb::FlexGrid* fgrLimits = nullptr;
  vb::FlexGrid* fgrWH = nullptr;
  vb::FlexGrid* fgrService = nullptr;
  vb::FlexGrid* fgrBorg = nullptr;
  vb::FlexGrid* fgrTask = nullptr;
  myComboBox* cbmManuf = nullptr;
  myComboBox* cbmType = nullptr;
  myComboBox* cbmCart = nullptr;
  myComboBox* cbmWorker = nullptr;
  myComboBox* cbmWH = nullptr;
  myComboBox* cbmMark = nullptr;
  myComboBox* cbmDates = nullptr;
  myComboBox* cbmModule = nullptr;
  vb::ControlArray<myComboBox> cbmGroupe;
  vb::ControlArray<myComboBox> cbmGoods;
  vb::DTPicker* dtBegin = nullptr;
  vb::DTPicker* dtEnd = nullptr;
  vb::Frame* frSelectDate = nullptr;
  vb::ControlArray<vb::OptionButton> opSelect;
  vb::Frame* frSelectState = nullptr;
  vb::ControlArray<vb::OptionButton> opTypeS;
  vb::ControlArray<vb::ComboBox> cbTypeS;
  vb::Frame* frSelectType = nullptr;
  vb::ControlArray<vb::OptionButton> opType;
  vb::Frame* frSevice = nullptr;
  vb::ControlArray<vb::OptionButton> opTypeSr;
  vb::Frame* frMarket = nullptr;
  vb::ControlArray<vb::OptionButton> opTypeM;
  vb::Frame* frMarkDoc = nullptr;
  vb::OptionButton* Option1 = nullptr;
  vb::OptionButton* opAcc = nullptr;
  vb::CheckBox* chEK = nullptr;
  vb::TextBox* txtBarCode = nullptr;
  vb::CommandButton* cmbClearBC = nullptr;
  vb::CommandButton* cmbClear = nullptr;
  vb::TextBox* txSeekClient = nullptr;
  vb::CommandButton* cmbSeekClient = nullptr;
  vb::CommandButton* cmbDoc = nullptr;
  vb::ControlArray<vb::Label> lbWork;
  vb::ControlArray<vb::Label> lbInfor;
  ProgressBar* pbInfor = nullptr;
  vb::Shape* shFilters = nullptr;
  vb::PictureBox* pcAU = nullptr;
  vb::PictureBox* pcAD = nullptr;
  vb::Image* imDoc = nullptr;
  vb::Image* imVK = nullptr;
  // The traffic lights, by name ("GR": paid in full, nothing shipped).
  std::array<vb::Image*, 9> lights{};
  vb::Image* light(const QString& name) const;

  vb::Timer* tmVersion = nullptr;
  vb::Timer* tmInternet = nullptr;
  vb::Timer* Timer1 = nullptr;
  vb::Timer* tmTest = nullptr;
  vb::Timer* tmStartFormFromMenu = nullptr;

  // The menu item of that name (top menus, items and popup menus alike).
  vb::Menu* item(const QString& name) const { return menu(name); }
  vb::Menu* mnuWorker = nullptr;
  vb::ControlArray<vb::Menu> mnuDocNewOrgan;

  // ---- form-level state
  SectionFilters Filters;
  // 0: the next header click sorts ascending; one value for every grid and column.
  std::int16_t LastSortAscending = 0;
  // -1 while a column-value filter is applied to the journal, else 0.
  std::int16_t ColumnFilterOn = 0;
  std::int16_t JournalWidthSetting = 0;
  QString FormToOpen;
  std::int16_t WebExchangeHours = 0;
  // Tick counters of the timers, kept for the whole run.
  int VersionTickCount = 0;
  int WebTickCount = 0;
  int BackupTickCount = 0;
  int TrayTickCount = 0;

 private:
  void buildControls();
  void buildFilterStrip(int x1);
  void buildViewOptions(int fx, int fw);
  void buildPictures();
  void buildMenus();
  void wireEvents();
  void wireFilterEvents();
  void wireClientAndGoodsCombos();
  void loadTypeList();
  void loadModelList();
  void loadGoodsList(int index);
  void loadMarkList();
  void emptyJournalGrid(int index);
  void filterByDateBasis(const QString& value);
  void LoadSeekGrid(int keyCode);
  void LoadForm();
  void loadFilterLists(QString& step);
  void MenuConfiguration();
  void showSectionControls(int group);
  JournalFilterState shownFilters() const;
  void applyFilters(const JournalFilterState& f);
  void setWorkMode(int mode);
  void useBarCodeMode(bool on);
  void loadingStep(const QString& text, bool refresh = true);
  void journalStatus(const std::function<void()>& load);
  // Fills a journal grid from a journal read in pieces (frmStartNLoadPieces.cpp): the rows
  // show as they come, the status line tells the progress, Esc stops the load. Replaced:
  // another load of a journal began meanwhile (the worker asked for it between two
  // pieces) and has filled the grid; the caller leaves it as it is.
  enum class PiecesEnd { Complete, Stopped, Replaced };
  PiecesEnd fillInPieces(vb::FlexGrid* grid, JournalPieces& pieces, const std::vector<GridColSpec>& columns,
                         const FillPairs& pairs);
  bool anotherFormHoldsUnsavedWork();
  void SetBarCodeAction();
  void barCodeCartridges(const QString& text);
  void barCodeService(const QString& text);
  void barCodeSales(const QString& text);
  // Marks the row billed: the act line that took its work, the picture and the issue time.
  void markBilledRow(vb::FlexGrid* grid, int row, std::int32_t actLine, int actCol, int issuedCol, bool withTime);
  // Sorts by the clicked column under the watch; false when the watch stopped it.
  bool SetSortOrder(vb::FlexGrid* grid, const vb::SortWatch& watch = {});
  void recolourAfterSort(vb::FlexGrid* grid);
  void journalMenu(int index);
  void documentItems(vb::FlexGrid* grid, int actCol, vb::FlexGrid* clientGrid, int clientCol);
  void SetVisibleDocNew();
  void SetUnVisibleDocNew();
  void openAccountOfRow(vb::FlexGrid* grid);
  // What a double click opens in each journal grid (frmStartNOpenRow.cpp).
  void openCartridgeRow(vb::FlexGrid* g, std::int32_t rowId);
  void openGoodsRow(vb::FlexGrid* g, std::int32_t rowId);
  void openServiceRow(vb::FlexGrid* g, std::int32_t rowId);
  void openSalesRow(vb::FlexGrid* g, std::int32_t rowId);
  void openPriceCell(vb::FlexGrid* g, std::int32_t rowId);
  void openTaskRow(vb::FlexGrid* g, std::int32_t rowId);

  // ---- menu handlers
  void mnuArhiv_Click();
  void mnuArhivPath_Click();
  void mnuSetupLink_Click();
  void mnuUtilitesCompactRepareDatabase_Click();
  void mnuVersion_Click();
  void mnuCartSpec_Click();
  void mnuCartTalon_Click();
  void mnuWorker_Click();
  void mnuWidthSet_Click();
  void mnuWidthDefault_Click();
  void mnuCartIssue_Click();
  void cmbDoc_Click();
  void txtWork_KeyDown(int index, int& KeyCode, int Shift);
  void confirmThen(const QString& question, const QString& title, const std::function<void()>& yes);
  // A view of the journal chosen by the worker loads its rows at once.
  void loadChosenView();
  // The exchange-fund cartridges the components' report covers: all of them (3), or,
  // asked in a popup when there are any, only them (1) or only the others (2).
  std::int32_t exchangeFundChoice();
  friend struct SectionActions;
  friend struct RowMenus;

  // Journal loads begun, and whether the worker stopped the last one with Esc.
  std::uint64_t journalLoads_ = 0;
  bool journalStopped_ = false;
  // True while the first activation shows the overdue-task list.
  bool firstActivationRunning_ = false;
  bool indicatorsPending_ = false;
  // True while the program itself chooses a view (a scanned document), which then loads
  // what it needs.
  bool viewsHeld_ = false;
  std::int32_t exchangeFundChoice_ = 3;
};
