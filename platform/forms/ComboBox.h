#pragma once
// VB's plain combo box: Style 0 (a text box with a list) or 2 (a list only); items with
// ItemData, ListIndex (-1 none), ListCount, List(i), NewIndex, Text; Click when the
// chosen item changes (by the user or by ListIndex in code), Change when the text of a
// style 0 box changes.
#include <cstdint>

#include "Control.h"

class QComboBox;

namespace vb {

enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public Control {
  Q_OBJECT
 public:
  ComboBox(QWidget* container, const QString& name = {}, int style = vbComboDropdown);

  int Style() const { return style_; }
  // index -1 appends; otherwise the item goes before that position.
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  int ListIndex() const;
  void setListIndex(int i);
  QString List(int i) const;
  void setList(int i, const QString& text);
  std::int32_t ItemData(int i) const;
  void setItemData(int i, std::int32_t value);
  // The position of the item added last.
  int NewIndex() const { return newIndex_; }
  bool Sorted() const { return sorted_; }
  void setSorted(bool on) { sorted_ = on; }
  bool Locked() const { return locked_; }
  void setLocked(bool on);

  // Style 0: the text in the box. Style 2: the chosen item's text; writing a text that
  // no item holds raises error 383, as VB does.
  QString Text() const;
  void setText(const QString& t);

  Event<> Change;
  Event<> DropDown;

 protected:
  bool enterGoesToDefaultButton() const override { return true; }

 private:
  void checkIndex(int i) const;
  QComboBox* box_;
  int style_;
  int newIndex_ = -1;
  bool sorted_ = false;
  bool locked_ = false;
};

}  // namespace vb
