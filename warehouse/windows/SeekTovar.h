#pragma once
// The goods search control (stWork on its hosts): the worker types words of a good's
// name, each blank searching the words typed so far, or scans its barcode and presses
// Enter; the goods found show in a list below the boxes, and a click on one hands it
// to the host through Find. The receipt, write-off and transfer documents, the analogs
// dialog, the cartridge card, the account and the apparatus card each place one.
//
// The list lies below the control's design height (675 twips), so it is seen only
// while the host makes the control taller. The control never changes its own height:
// a host that keeps it collapsed sizes it on GridFill to
// (min(RowsVisibleGrid, GridRows) + 3) × RowHeight − 50 twips, on KeyEscape and NoFind
// to 3 × RowHeight − 50, and on Find back to InitHeight; a host that gives it a fixed
// larger size needs none of this.
//
// It reads the database through GoodsSearch and never writes to it.
#include <QString>
#include <cstdint>

#include "Control.h"
#include "ControlArray.h"
#include "Event.h"
#include "foundation/ui/GoodsSearchBox.h"

namespace vb {
class FlexGrid;
class Label;
class TextBox;
}  // namespace vb

class SeekTovar : public vb::Control, public GoodsSearchBox {
  Q_OBJECT
 public:
  explicit SeekTovar(QWidget* container, const QString& name = QStringLiteral("stWork"));
  ~SeekTovar() override;

  // Runs a search: by the barcode box when bBarCode, else by the words box.
  void FillSeek(bool bBarCode);

  // The chosen good (kept until another is chosen; a new search does not clear it).
  std::int32_t CodeTovar() const override { return codeTovar_; }
  void setCodeTovar(std::int32_t v) { codeTovar_ = v; }
  QString NameTovar() const override { return nameTovar_; }
  void setNameTovar(const QString& v) { nameTovar_ = v; }
  QString NameGrp() const override { return nameGrp_; }
  void setNameGrp(const QString& v) { nameGrp_ = v; }
  std::int32_t CodeGrp() const override { return codeGrp_; }
  void setCodeGrp(std::int32_t v) { codeGrp_ = v; }
  QString NameUnit() const override { return nameUnit_; }
  void setNameUnit(const QString& v) { nameUnit_ = v; }
  double LastPrice() const { return lastPrice_; }
  void setLastPrice(double v) { lastPrice_ = v; }

  // Hides the result list.
  void FlexClose();
  // The list's row height, taken when the control was made (twips).
  std::int16_t RowHeight() const override { return rowHeight_; }
  // The control's collapsed height.
  static constexpr int InitHeight() { return 675; }
  // The rows of the last search, its header included; 0 before any search and after a
  // search of blanks.
  int GridRows() const override { return gridRows_; }
  int RowsVisibleGrid() const override { return rowsVisible_; }
  // The rows the list is sized for; a value below 2 is taken as 2. Every write sizes
  // the list again.
  int RowsVisible() const { return rowsVisible_; }
  void setRowsVisible(int rows) override;
  // The list's height: its row height × RowsVisible + 10 twips.
  void SetGridHeight();

  // A good was chosen; a search found goods; Escape in the words box; a search found
  // nothing.
  vb::Event<> Find;
  vb::Event<> GridFill;
  vb::Event<> KeyEscape;
  vb::Event<> NoFind;

  // As the windows of other subsystems hold it (foundation/ui/GoodsSearchBox.h).
  vb::Control* box() override { return this; }
  vb::Event<>& onFind() override { return Find; }
  vb::Event<>& onGridFill() override { return GridFill; }
  vb::Event<>& onKeyEscape() override { return KeyEscape; }
  vb::Event<>& onNoFind() override { return NoFind; }

  // The parts, as the hosts and tests reach them.
  vb::ControlArray<vb::Label> lbWork;
  vb::TextBox* txtSeek = nullptr;
  vb::TextBox* txBarCode = nullptr;
  vb::FlexGrid* fgrSeek = nullptr;

  // Choosing the list's current row (a click on it).
  void fgrSeek_Click();
  void txtSeek_KeyDown(int& KeyCode, int Shift);
  void txBarCode_KeyDown(int& KeyCode, int Shift);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layoutParts();
  void resetList();
  void columnLayout();

  std::int32_t codeTovar_ = 0;
  QString nameTovar_;
  std::int32_t codeGrp_ = 0;
  QString nameGrp_;
  QString nameUnit_;
  double lastPrice_ = 0;
  int rowsVisible_ = 10;
  std::int16_t rowHeight_ = 0;
  int gridRows_ = 0;
};
