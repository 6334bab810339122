#pragma once
// The parts page's choosers of the item to charge: a group in cbmGroupe, then one of its
// goods in cbmGoods (a name the group lacks may enter the catalogue under it), or an item
// found by the goods search stWork, which chooses both. They stand in a strip above the
// lines, as high as the search's collapsed height.
#include <cstdint>

#include "foundation/ui/GoodsSearchBox.h"

class QWidget;
class myComboBox;
namespace vb {
class Label;
}

class AppCardItemChooser {
 public:
  static constexpr int kHeight = GoodsSearchBox::InitHeight();

  explicit AppCardItemChooser(QWidget* container);

  // The item chosen in cbmGoods, 0 for none.
  std::int32_t item() const;
  // The groups that hold goods, listed the first time they are wanted.
  void listGroups();
  void setVisible(bool shown);
  // The strip at (left, top), width wide; the search in front.
  void place(int left, int top, int width);

 private:
  void clearGoods();
  void cbmGoods_GotFocus();
  void cbmGoods_NotInList();
  void stWork_Find();
  // A choice written into the combo as if picked from its list.
  static void choose(myComboBox* combo, std::int32_t code, const QString& text);

  vb::Label* lbGroupe_ = nullptr;
  vb::Label* lbGoods_ = nullptr;
  myComboBox* cbmGroupe_ = nullptr;
  myComboBox* cbmGoods_ = nullptr;
  GoodsSearchBox* stWork_ = nullptr;  // none in a program without the goods search
  bool groupsListed_ = false;
};
