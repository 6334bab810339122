#pragma once
// The main window: the section menu, one journal grid per section with its filters and
// view options, the side dashboards, the barcode field, the status line, the menu bar
// that reaches every command, the timers and the tray icon. The program lives as long as
// this window is loaded.
//
// The window keeps what is its own: the frame and its controls, the menu bar, the switch
// between sections and the panels they share. Each section is an object that owns its
// journal's loaders, view options, row openers and row menu (CartridgeSection.h,
// ComponentSection.h, ServiceSection.h, SalesSection.h, TaskSection.h), and so are the
// parts the sections share (JournalGrids.h, FilterPanel.h, QuickSearchField.h,
// RowDocuments.h, BarCodeField.h, ShellTimers.h). Its own code is spread over a few files
// by concern: frmStartN.cpp (controls, loading, activation, shutdown), frmStartNMenus.cpp
// (the menu bar and popup menus), frmStartNSections.cpp (status, sections and their
// switch), SectionItems.cpp (each section's items as a table), frmStartNCommands.cpp
// (their dispatch and the menu bar's commands), frmStartNFilters.cpp (the filter strip's
// wiring), frmStartNJournalFilters.cpp and frmStartNLoadPieces.cpp (what every journal's
// load reads and how it fills its grid), frmStartNLoadDashboards.cpp (the dashboards),
// frmStartNRefresh.cpp (the views brought up to date) and frmStartNTray.cpp.
#include <QPointer>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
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
#include "main_window/BarCodeField.h"
#include "main_window/CartridgeSection.h"
#include "main_window/ComponentSection.h"
#include "main_window/FilterPanel.h"
#include "main_window/JournalGrids.h"
#include "main_window/QuickSearchField.h"
#include "main_window/RowDocuments.h"
#include "main_window/SalesSection.h"
#include "main_window/ShellTimers.h"
#include "main_window/ServiceSection.h"
#include "main_window/TaskSection.h"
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
  // The hook that the filter and view handlers call after a change: journals reload only
  // by their own command, so it does nothing.
  void RefreshGRN() {}
  void SetFormCaption();
  std::int16_t GridVisible();
  void SetControls();
  void SetLights();
  void AdjustToScreen();
  // The journals and the panels beside them as wide as `width` (twips) leaves them,
  // their figures kept whole.
  void fitGridsTo(int width);
  // The section menu and the shown journal as high as the window's client height lets them.
  void fitHeightTo(int height);
  void SetStatusElements();

  // ---- the dashboards beside the journals (frmStartNLoadDashboards.cpp) and what every
  // journal's load reads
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
  // The filter strip, view options and settings as a journal load reads them. A journal
  // whose SQL reads no setting, or only this workstation's, leaves the others unread
  // (they keep their defaults in the filters): settings are read on every load.
  enum class JournalSettings { All, LocalOnly, None };
  JournalFilters journalFilters(JournalSettings read = JournalSettings::All) const;
  // Brings a journal or the dashboards up to date after a window opened from here wrote
  // to the database (frmStartNRefresh.cpp); rowId is the journal row it was opened on.
  void refreshView(MainView view, std::int32_t rowId);

  // -1 while all the filters are being cleared.
  std::int16_t FiltersClearing = 0;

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

  // ---- what the sections share
  // True when another window holds edits not yet stored.
  bool anotherFormHoldsUnsavedWork();
  // Closes every other window, one holding unsaved edits as its close box would (it asks
  // its own question); false when one stays open.
  bool closeOtherWindows();
  void journalStatus(const std::function<void()>& load);
  // The period a section's journal was last loaded for, as the date boxes stood then (a
  // printout of its rows names that period, not one typed since); nothing before its
  // first load.
  std::optional<std::pair<vb::Variant, vb::Variant>> loadedPeriod(int module) const;
  // Fills a journal grid from a journal read in pieces (frmStartNLoadPieces.cpp): the rows
  // show as they come, the status line tells the progress, Esc stops the load. Replaced:
  // another load of a journal began meanwhile (the worker asked for it between two
  // pieces) and has filled the grid; the caller leaves it as it is.
  enum class PiecesEnd { Complete, Stopped, Replaced };
  PiecesEnd fillInPieces(vb::FlexGrid* grid, JournalPieces& pieces, const std::vector<GridColSpec>& columns,
                         const FillPairs& pairs);
  // True while the program itself chooses a view (a scanned document), which then loads
  // what it needs.
  bool viewsHeld = false;
  void emptyJournalGrid(int index);
  // A view of the journal chosen by the worker loads its rows at once.
  void loadChosenView();

  // ---- the sections, each with its journal's loaders, its view options and its rows' menu,
  // then the parts they share. Held by value: a control's handler that runs while the
  // window's controls are being destroyed still finds its part's storage.
  CartridgeSection cartridges{*this};
  ComponentSection components{*this};
  ServiceSection service{*this};
  SalesSection sales{*this};
  TaskSection tasks{*this};

  JournalGrids grids{*this};
  FilterPanel filterStrip{*this};
  QuickSearchField quickSearch{*this};
  RowDocuments documents{*this};
  BarCodeField barCode{*this};
  ShellTimers timers{*this};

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
  void LoadForm();
  void loadFilterLists(QString& step);
  void MenuConfiguration();
  void showSectionControls(int group);
  void setWorkMode(int mode);
  void loadingStep(const QString& text, bool refresh = true);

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
  void confirmThen(const QString& question, const QString& title, const std::function<void()>& yes);
  // The exchange-fund cartridges the components' report covers: all of them (3), or,
  // asked in a popup when there are any, only them (1) or only the others (2).

  // Journal loads begun, and whether the worker stopped the last one with Esc.
  std::uint64_t journalLoads_ = 0;
  bool journalStopped_ = false;
  std::map<int, std::pair<vb::Variant, vb::Variant>> loadedPeriods_;
  // True while the first activation shows the overdue-task list.
  bool firstActivationRunning_ = false;
  // The section menu's height as the screen gives it (AdjustToScreen): a window as high as
  // the screen or higher gives it no more.
  int screenMenuHeight_ = 0;
  bool indicatorsPending_ = false;
};
