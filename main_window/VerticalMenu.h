#pragma once
// The section menu of the main window: a column of group buttons, the open group's items
// listed under its button. A group's button raises BClick with the group's own number
// (1 to 5, whatever is hidden); an item raises MenuItemClick with the group's PLACE among
// the groups shown and the item's number, so a handler that must know the section turns
// the place back into the group's own number (OwnGroupNumber, Sections.h) by the open
// group's caption.
#include <QIcon>
#include <QString>
#include <QStringList>
#include <vector>

#include "Control.h"
#include "Event.h"

class QVBoxLayout;
class QToolButton;
class QWidget;

class VerticalMenu : public vb::Control {
  Q_OBJECT
 public:
  explicit VerticalMenu(QWidget* container, const QString& name = {});

  // The design: a group with its caption and its items (numbered from 1), in order.
  void addGroup(const QString& caption, const QStringList& items, const std::vector<QIcon>& icons = {});
  int menusmax() const { return static_cast<int>(groups_.size()); }
  QString menucaption(int group) const;
  int menuitemsmax(int group) const;
  QString menuitemcaption(int group, int item) const;

  // Shows these groups only (their own numbers, in the order given).
  void ShowGroups(const std::vector<int>& groups);
  const std::vector<int>& shownGroups() const { return shown_; }

  // The open group, as its place among the groups shown (1 = the first shown); 0 none.
  int OpenMenu() const { return open_; }
  void setOpenMenu(int place);
  // The caption of the open group ("" when none is open).
  QString OpenMenuCaption() const;
  // The item last pressed, as the dispatch stores it.
  int CurrentItem() const { return currentItem_; }
  void setCurrentItem(int item) { currentItem_ = item; }

  // As the user would: press a group's button (its own number) or an item of the open
  // group (the group's place among those shown, the item's number).
  void clickGroup(int group);
  void clickItem(int place, int item);

  vb::Event<int> BClick;              // the group's own number
  vb::Event<int, int> MenuItemClick;  // the group's place among those shown, the item

 private:
  struct Group {
    QString caption;
    QStringList items;
    std::vector<QIcon> icons;
  };
  void rebuild();
  int placeOf(int group) const;

  std::vector<Group> groups_;
  std::vector<int> shown_;
  int open_ = 0;
  int currentItem_ = 0;
  QWidget* panel_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
};
