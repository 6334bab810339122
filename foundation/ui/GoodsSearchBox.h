#pragma once
// The goods search control (the warehouse's SeekTovar) as the windows of other
// subsystems place it: the cartridge card, the account and the apparatus card hold one
// without reaching the warehouse's windows. The catalogue hands the maker in at start;
// a program without the goods search makes none.
#include <QString>
#include <cstdint>
#include <functional>

#include "Event.h"

class QWidget;
namespace vb {
class Control;
}

class GoodsSearchBox {
 public:
  virtual ~GoodsSearchBox() = default;
  // The control itself, to be placed and shown.
  virtual vb::Control* box() = 0;
  // The chosen good: its id, name, group (id and name) and unit.
  virtual std::int32_t CodeTovar() const = 0;
  virtual QString NameTovar() const = 0;
  virtual std::int32_t CodeGrp() const = 0;
  virtual QString NameGrp() const = 0;
  virtual QString NameUnit() const = 0;
  // Sizing a collapsed control to its result list (see SeekTovar): its list's row height,
  // the rows of the last search (header included) and the rows it shows at most.
  virtual std::int16_t RowHeight() const = 0;
  virtual int GridRows() const = 0;
  virtual int RowsVisibleGrid() const = 0;
  // A host that gives the control a fixed larger height sizes its list to it.
  virtual void setRowsVisible(int rows) = 0;
  static constexpr int InitHeight() { return 675; }
  // A good was chosen; a search found goods; Escape in the words box; a search found nothing.
  virtual vb::Event<>& onFind() = 0;
  virtual vb::Event<>& onGridFill() = 0;
  virtual vb::Event<>& onKeyEscape() = 0;
  virtual vb::Event<>& onNoFind() = 0;
};

using GoodsSearchMaker = std::function<GoodsSearchBox*(QWidget* container, const QString& name)>;
void setGoodsSearchMaker(GoodsSearchMaker maker);
// A new goods search control in the container; nullptr when the program has none.
GoodsSearchBox* MakeGoodsSearch(QWidget* container, const QString& name);
