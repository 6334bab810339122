#pragma once
// "Карта картриджа": the window in which a worker receives a client's cartridge, keeps
// its card and records the works done on it. It shows the card CurrentCartCard, or a
// new card not stored yet when that is 0. Six tabs over one grid fgrWork, re-captioned
// and refilled on every tab change:
//   0 "Свойства"             the card's properties, one a row      CartPropertiesPage.cpp
//   1 "Работы"               the card's works                       CartWorksPage.cpp
//   2 "Комплектовка/Работы"  goods and works written into the works CartGoodsPage.cpp
//   3 "Контроль качества"    weights and tests of the works         CartQualityPage.cpp
//   4 "Интернет"             views of the card's page on the site   CartWebPage.cpp
//   5 "Вечный картридж"      the card's exchange-fund movements      CartEternalPage.cpp
// A work's спецификация is part of the works page (CartWorksPage.h,
// CartWorksPageSpecification.cpp); receiving a new card is the properties page's
// "Добавить", which hands the stored card to the window (newCardStored).
// The window's own files are frmCart*.cpp: frmCart.cpp (loading, the tab switch, the
// buttons, the layout, "Добавить"), frmCartEditors.cpp (the in-place editors every tab
// shares), frmCartTabControls.cpp (the controls under the tabs), frmCartScale.cpp (the
// life-cycle scale and the works chart), frmCartPopup.cpp, frmCartDelete.cpp and
// frmCartPrint.cpp.
//
// Each tab is a page (CartPage.h), owned by the window as a PagedGridEditorForm, which
// hands the pattern's hooks (loading, saving, the column widths) to the page of the tab;
// the window's own handlers of the editors check what holds for every tab and hand the
// tab's part to page(tab). The pages open and close the editors, and read the controls
// of their tabs, through the window's members for them (the in-place editors, "what the
// pages use"); none of them drives a control of the window itself. The window owns the
// card's header (CartHeader), which the pages read and change through header().
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "VbDate.h"
#include "cartridges/CardPostings.h"
#include "foundation/ui/PagedGridEditorForm.h"
#include "foundation/Globals.h"
#include "foundation/GridColumns.h"

namespace vb {
class Frame;
class Image;
class Label;
class Line;
class MonthView;
class OptionButton;
class Shape;
class Variant;
}  // namespace vb
class CartPage;
class clsTovar;
class LifeScaleHost;
class WorksChart;
template <class T>
struct Result;
namespace cartridges::handgoods {
struct NewLine;
struct StoredLine;
using LineOutcome = Result<StoredLine>;
}

// The card's header: the cartridge's owner, maker, type and model, its barcode, the
// forecast of its next refill, and whether the card can only be looked at. The
// properties tab loads it (a new card's defaults) and changes it; the other tabs read it.
struct CartHeader {
  std::int32_t ownerId = 0;
  QString ownerName;
  std::int32_t manufId = 0;
  std::int32_t typeId = 0;
  std::int32_t modelId = 0;
  QString modelName;
  QString barcode;
  // The forecast date of the card's next refill, as the properties loaded it.
  QString datePlan;
  // Opened from an account, written off, or at the end of its life cycle.
  bool readOnly = false;
};

// The program's work regime (2 reception, 3 the barcode work mode), as the card reads it.
int workRegime();
bool barcodeMode();
// A line of the card's journal (type 9), only for a stored card.
void journal(const QString& text);

class frmCart : public PagedGridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmCart";
  enum Tab : int { kProperties = 0, kWorks = 1, kGoods = 2, kQuality = 3, kWeb = 4, kEternal = 5 };
  // The window's own buttons of cmbDoc (1 "Ok", 2 "Выход", 4 "Удалить" are the pattern's).
  enum Button : int { kPassport = 0, kTalon = 3, kJournal = 5, kModelProperties = 6 };
  // Rows of the properties tab.
  enum PropRow : int {
    kRowCode = 1, kRowInit, kRowManuf, kRowType, kRowModel, kRowOwner, kRowBarCode, kRowCycles, kRowCountDo,
    kRowCountRemDo, kRowTotalSum, kRowEternal, kRowRemark
  };
  // Columns of the works tab.
  enum WorkCol : int {
    kWId = 0, kWNumber, kWFirstDate, kWWorker, kWWorkerName, kWAdvice, kWSpec, kWSpecText, kWLastDate, kWDefect,
    kWDefectName, kWColor, kWActT, kWRemIcon, kWRemark
  };

  frmCart();
  ~frmCart() override;

  // ---- the window as a whole ----
  void SetControls() override;
  void SetGradus();
  void DrawGraficGradusCart();
  void SetCardInfor();
  void FormResize();
  bool HasUnsavedChanges() const override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;
  bool dayLimitsChanged() const { return dayLimits_; }

  // ---- events ----
  void tbDoc_Click(int PreviousTab);
  void chNew_Click();
  // A click selects the row; on the quality tab it shows the row's weight averages.
  void fgrWork_Click();
  void fgrWork_MouseDown(int Button, int Shift, double X, double Y);
  void fgrWork_KeyDown(int& KeyCode, int Shift);
  void txtWork_KeyDown(int index, int& KeyCode, int Shift);
  void txtWork_LostFocus(int index);
  void cbmWork_Find();
  void cbmWork_NotInList();
  void cbmWork_LostFocus();
  void ocxCalendar_DateClick(vb::Date DateClicked);
  void ocxCalendar_KeyDown(int& KeyCode, int Shift);
  void cmbDoc_Click(int Index);
  void opTalon_Click(int Index);

  // ---- the in-place editors, which the pages open and close through these ----
  // txtWork(index) over column col of the current row, with the cell's text when
  // fromGrid (all of it selected), else empty; aligned left (0) or centred (2) when an
  // alignment is given.
  void ViewText(int col, int index, bool fromGrid, int alignment = -1);
  // The list editor over column col with the list named by source ("Workers", "Recom",
  // "Spec", "Defect", "Mark", "TrueFalse", "Manuf", "Type", "Model", …); index 0 or 1 as
  // the window names its two combos (one control serves both); code is the one the row
  // keeps for the cell (0 where it keeps none), which the list opens on.
  void ViewCombo(int col, const QString& source, int index, std::int32_t code);
  // The month view at that day, at the cell when left and top are 0.
  void ViewCalendar(vb::Date day, int left, int top);
  // The comment box txtWork(1) over the grid with the text, under the caption; its "Ok"
  // stores it (StoreRemark).
  void ViewComment(const QString& text, const QString& caption);
  // What the worker typed into txtWork(index), and the column it was opened over.
  struct Typed {
    QString text;
    int col = 0;
  };
  Typed typed(int index) const;
  // txtWork(index) hidden, emptied unless keep, and the cell editor left-aligned again
  // when realign.
  void closeText(int index, bool keep = false, bool realign = false);
  void closeList();
  // A column of the row chosen in the list editor.
  vb::Variant listValue(int column) const;
  void closeCalendar();
  void hideEditors();
  // Enter's commit of a text typed on the tab (the one shown, or the one being left).
  void commitText(int index, int tab);
  // The text ends on what its cell holds already, on a stored card: no edit
  // (closeOnCellValue), the box closed; true then, and nothing is written, journalled or
  // marked.
  bool textKeptCell(int index, int tab);
  // The remark editor's "Ok": the text into the current work's remark.
  void StoreRemark();

  // ---- the popup menu (frmCartPopup.cpp), deleting (frmCartDelete.cpp), printing (frmCartPrint.cpp) ----
  // "Удалить", "Удалить строку" and the Delete key: the card, the current work or goods line.
  void mnuDelete_Click() override;
  void printPassport();
  void printTalon();

  // ---- controls beyond the pattern's ----
  vb::MonthView* ocxCalendar = nullptr;
  vb::CheckBox* chSum = nullptr;
  vb::Frame* frTalon = nullptr;
  vb::ControlArray<vb::OptionButton> opTalon;
  vb::TextBox* txTalonTime = nullptr;
  vb::Image* imLoad = nullptr;
  vb::Image* imRem = nullptr;
  vb::Image* imDoc = nullptr;
  vb::Image* imVK = nullptr;
  vb::Menu* mnuAutoDates = nullptr;
  vb::Menu* mnuAutoWorker = nullptr;
  vb::Menu* mnuTooWorksNo = nullptr;
  vb::Menu* mnuParty = nullptr;
  vb::Menu* mnuAutoWork = nullptr;
  vb::Menu* mnuViewSpec = nullptr;
  vb::Menu* mnuDeleteSpec = nullptr;
  // The popup's further items and the A4 talon's layout menu.
  vb::Menu* mnuAnalogs = nullptr;
  vb::Menu* mnuHistory = nullptr;
  vb::Menu* mnuDateDelete = nullptr;
  vb::Menu* mnuDeleteDefect = nullptr;
  vb::Menu* mnuDeleteAdvice = nullptr;
  vb::Menu* mnuWH = nullptr;
  vb::Menu* mnuBreak = nullptr;
  vb::Menu* mnuTalonA4 = nullptr;
  vb::Menu* mnuTalonA4Cont = nullptr;
  vb::Menu* mnuTalonA4Break = nullptr;
  // The A4 talon's layout the worker chose in that menu: 1 one sheet, 2 a page a copy.
  std::int16_t talonA4Layout_ = 1;
  // The life-cycle scale beside the grid: lbGrad(0) the cycle, the cells shGrad(1…8)
  // with their captions lbGrad(1…8).
  vb::ControlArray<vb::Label> lbGrad;
  vb::ControlArray<vb::Shape> shGrad;
  // Its ruler: the column shWrap, the ticks lnWrap(0…8) between the cells and the
  // numbers lbWrap(1…8) of the cells.
  vb::Shape* shWrap = nullptr;
  vb::ControlArray<vb::Line> lnWrap;
  vb::ControlArray<vb::Label> lbWrap;
  // The works chart under the grid (element 0 of each array the pattern).
  vb::ControlArray<vb::Line> lnDgr;
  vb::ControlArray<vb::Label> lbDgr;
  vb::ControlArray<vb::Shape> shDgr;
  vb::ControlArray<vb::Label> lbYear;

  // ---- what the pages use ----
  // The page of a tab (CartPage.h); nullptr for a number that is no tab.
  CartPage* page(int tab) const;
  // "Добавить" is ticked; ticked or cleared as the worker would (ticked, the tab's page
  // starts its new row).
  bool adding() const;
  void tickNew(bool on);
  // The works were changed: the day limits are corrected as the card closes.
  void noteDayLimits() { dayLimits_ = true; }
  // The card's number (the properties' first row) is empty: a new card not stored yet.
  bool cardNumberEmpty() const;
  // The works as the grid shows them are stored: as the tab was loaded, a new work once
  // AddNewWork stored it.
  void worksStored(int row) { keepRowAsStoredNow(kWorks, row); }
  bool worksAsStored() const { return currentTab() == kWorks && !tabDiffersFromStored(kWorks); }
  bool storedCard() const { return CurrentCartCard != 0 && !cardNumberEmpty(); }
  // The tab the tab control shows (during a tab switch already the one being opened).
  int shownTab() const;
  // The worker is leaving by "Выход": its button has the focus.
  bool leavingByExit() const;
  // The properties page stored a new card with its reception work: the window takes it
  // as its card.
  void newCardStored(std::int32_t id);
  // The pictures the pages put into cells.
  enum class Picture { Load, Remark, Act };
  QPixmap picture(Picture which) const;
  // The goods tab's "Σ": its sums per work are shown; unticked (which loads the lines).
  bool sumsShown() const;
  void clearSums();

  // ---- the card's header, which the properties page loads and changes ----
  CartHeader& header() { return header_; }

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;

 protected:
  ListSource listSource(const QString& listName) const override;
  // A tab is loaded into the grid without fixed columns.
  void loadTab(int tab) override;
  std::int16_t geometrySetting() const override { return 14; }
  void layoutControls() override;
  void commandClick(int index) override;
  QString errorTitle(const QString& handler) const override;
  bool hasPopup(int tab) const override;
  // A read-only card opens no editor, but for the advice of a finished work.
  bool beforeDblClick(int tab, int row) override;
  void preparePopup(int tab, bool rowHasId) override;
  // What "Ok" stores after a new card (which the properties page's "Добавить" stores):
  // every changed tab whose row in the window's table of tabs says so.
  bool storeEdits() override;
  bool commitComment() override {
    StoreRemark();
    return true;
  }

 private:
  void buildScaleAndChart(QWidget* c);
  // ---- tabs 2 to 5, the popup, deleting ----
  void buildPopup();
  void layoutScale();
  void drawChart();
  void raiseBandControls();

  // The changed flags live in the pattern; these are the window's own states.
  CartHeader header_;
  bool firstLayout_ = true;
  QSize laidOut_;  // the window's size its controls were last laid out for
  bool firstActivation_ = true;
  bool dayLimits_ = false;
  bool batchFlag_ = false;
  bool suppressCombo_ = false;
  bool switching_ = false;
  int lastKey_ = 0;
  QString verdict_;
  std::unique_ptr<LifeScaleHost> scaleHost_;
  std::unique_ptr<WorksChart> chart_;
};
