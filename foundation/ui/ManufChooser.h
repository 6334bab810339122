#pragma once
// The manufacturer chooser of a reference editor whose models page lists the models of
// one manufacturer (the cartridge and the apparatus reference editors): "Выберите
// производителя" and the chooser above the grid, the choice kept in local settings 19
// and 20 that both editors share, and the popup's "Поменять производителя" naming the
// other manufacturers a model can move to. A window holds it as a second base beside
// its form.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/ui/KeptChoice.h"

class QWidget;
class myComboBox;
namespace dao {
class Recordset;
}
namespace vb {
class FlexGrid;
class Label;
class Menu;
}  // namespace vb

class ManufChooser {
 public:
  myComboBox* cbmManuf = nullptr;
  vb::Label* lbManuf = nullptr;
  vb::Menu* mnuManufMove = nullptr;
  std::vector<vb::Menu*> mnuManuf;  // one per other manufacturer

 protected:
  static constexpr KeptChoice kManufChoice{19, 20};

  // The caption and the chooser, hidden until the models page shows them; a manufacturer
  // chosen calls chosen.
  void makeManufChooser(QWidget* container, const std::function<void()>& chosen);
  // The popup's item "Поменять производителя".
  void addManufMove(vb::Menu* popup);
  // The manufacturer the chooser shows; 0 when none is chosen.
  std::int32_t chosenManuf() const { return KeptChoice::chosen(cbmManuf); }
  // Takes the manufacturer chosen: the edits of the models shown so far are saved first,
  // and while they cannot be (save gives false) the manufacturer shown before stays;
  // otherwise the choice is kept and show brings its models.
  void takeManufChoice(const std::function<bool()>& save, const std::function<void()>& show);
  // The chooser stands above the grid on the models page (shown), which moves down to
  // make room for it; elsewhere it is hidden and the grid stands at gridTop with height.
  void placeManufChooser(bool shown, vb::FlexGrid* grid, int gridTop, int height);
  // The submenu of "Поменять производителя" afresh from the other manufacturers (Id and
  // name); an item chosen calls moveTo with it.
  void fillManufMove(dao::Recordset& others, const std::function<void(vb::Menu*)>& moveTo);
};
