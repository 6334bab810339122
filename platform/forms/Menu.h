#pragma once
// A menu item of a form, in VB's manner: Caption ("-" makes a separator), Visible,
// Enabled, Checked, Tag and Click. An item with items of its own drops them down;
// its Click comes just before they show, so that the handler can set them up. Items can
// be made at run time (add, or cloneElement for a menu control array).
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "Event.h"

class QAction;
class QMenu;

namespace vb {

class Form;

class Menu : public QObject {
  Q_OBJECT
 public:
  // A top-level menu of a form (Form::addMenu makes these) or an item of another menu.
  Menu(Form* form, const QString& name, const QString& caption);
  Menu(Menu* parent, const QString& name, const QString& caption);
  ~Menu() override;

  QString Name() const { return objectName(); }
  int Index() const { return index_; }
  void setIndex(int i) { index_ = i; }

  QString Caption() const { return caption_; }
  void setCaption(const QString& c);
  bool Visible() const;
  void setVisible(bool on);
  bool Enabled() const;
  void setEnabled(bool on);
  bool Checked() const;
  void setChecked(bool on);
  QString Tag() const { return tag_; }
  void setTag(const QString& t) { tag_ = t; }

  // A new item at the end of this menu.
  Menu* add(const QString& name, const QString& caption);
  // A new item just before `before`, an item of this menu (at the end when it is not one):
  // a window whose pattern made some items puts its own among them in the menu's order.
  Menu* insert(Menu* before, const QString& name, const QString& caption);
  const std::vector<Menu*>& items() const { return items_; }
  // The first item (at any depth) of that name, nullptr when none.
  Menu* item(const QString& name) const;
  Menu* parentMenu() const { return parent_; }
  Form* form() const { return form_; }

  // VB's Load for a menu control array: an item of the same name and caption placed
  // after the last item of that name.
  Menu* cloneElement() const;

  // Chooses the item as the user would (raises Click unless it is disabled or hidden).
  void trigger();

  QAction* action() const { return action_; }
  // The drop-down of this menu (made on first use).
  QMenu* qmenu();

  Event<> Click;

  // Tests: PopupMenu calls the runner instead of showing the menu; the runner chooses
  // an item with trigger() or none. nullptr restores the real menu.
  static void setPopupRunner(std::function<void(Menu&)> runner);
  static const std::function<void(Menu&)>& popupRunner();

 private:
  void init(const QString& name, const QString& caption);
  void applyCaption();

  Form* form_ = nullptr;
  Menu* parent_ = nullptr;
  QAction* action_ = nullptr;
  QMenu* menu_ = nullptr;
  std::vector<Menu*> items_;
  QString caption_;
  QString tag_;
  int index_ = -1;
  bool enabled_ = true;
  bool checked_ = false;
};

}  // namespace vb
