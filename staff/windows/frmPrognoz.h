#pragma once
// "Прогноз работ": for the main window's period and client, the cartridges expected
// back for their next work (tab "Прогноз") and how well the forecasts of the period's
// works came true (tab "Анализ", with the shares of misses by weeks). Under the grid the
// works chart of the cartridge in the current row with its forecast marked; the chart
// follows the row moved by the keyboard, not a mouse click. A header click sorts; a
// double click or Enter opens the cartridge's card. Each list is filled the first time
// its tab is shown; nothing is written.
#include <array>
#include <cstdint>
#include <memory>

#include "CommandButton.h"
#include "ControlArray.h"
#include "Form.h"
#include "Label.h"
#include "Shape.h"
#include "TextBox.h"
#include "foundation/WorksChart.h"

namespace vb {
class FlexGrid;
class Frame;
class PictureBox;
class SSTab;
}  // namespace vb

class frmPrognoz : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmPrognoz";
  static constexpr std::int16_t kGeometrySetting = 44;
  enum Tab : int { kForecastTab = 0, kAnalysisTab = 1 };
  enum Button : int { kReport = 0, kHidden = 1, kExit = 2 };
  frmPrognoz();
  ~frmPrognoz() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;
  void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

  void LoadToFormPrognoz();
  void LoadToFormAnaliz();
  void SetAnalizValues();
  void Sort(vb::FlexGrid* grid);
  // Sorts by the clicked column under the watch; false when the watch stopped it.
  bool SetSortOrder(vb::FlexGrid* grid, const vb::SortWatch& watch = {});
  void SetControls();
  void InitAdds();
  void tbDoc_Click(int previousTab);
  void cmbDoc_Click(int index);

  // The grids' own handlers. EnterCell follows a move of the current row by the keys.
  void fgrWork_EnterCell() { enterCell(kForecastTab); }
  void fgrAdd_EnterCell() { enterCell(kAnalysisTab); }
  void grid_MouseDown(int tab, int button, double x, double y);
  void grid_MouseUp(int tab);
  void grid_DblClick(int tab);
  void grid_KeyDown(int tab, int& keyCode);

  vb::SSTab* tbDoc = nullptr;
  vb::FlexGrid* fgrWork = nullptr;
  vb::FlexGrid* fgrAdd = nullptr;
  vb::Frame* frAn = nullptr;
  vb::ControlArray<vb::Label> lbAn;
  vb::ControlArray<vb::TextBox> txtAn;
  vb::ControlArray<vb::CommandButton> cmbDoc;
  vb::PictureBox* pcAD = nullptr;
  vb::PictureBox* pcAU = nullptr;
  vb::ControlArray<vb::Line> lnDgr;
  vb::ControlArray<vb::Label> lbDgr;
  vb::ControlArray<vb::Shape> shDgr;
  vb::ControlArray<vb::Label> lbYear;

 private:
  vb::FlexGrid* gridOf(int tab) const { return tab == kForecastTab ? fgrWork : fgrAdd; }
  void enterCell(int tab);
  void drawChartFor(int tab);
  void openCard(int tab);
  void selectFirstRow(vb::FlexGrid* grid);
  void layoutColumns(vb::FlexGrid* grid);

  // Set once a tab's list is filled; clear while a mouse button is down on it and while
  // it is sorted, so that the chart stays as it is meanwhile.
  std::array<bool, 2> loaded_{};
  std::array<bool, 2> pressedOnLoaded_{};
  bool firstActivation_ = true;
  // One direction for both grids and every column: each sort turns it over.
  bool ascending_ = true;
  // The current row a key press started from, to see whether the key moved it.
  std::array<int, 2> rowBeforeKey_{};
  std::unique_ptr<WorksChart> chart_;
};
