/*
 * Keeps the menu's state apart from its buttons: groups_ holds the groups added, shown_ the
 * numbers of those on display, and open_ a place in shown_ counted from 1, not a group number.
 * Whatever changes these ends in rebuild(), which throws the buttons away and makes new ones from
 * the state. A pressed button leads to clickGroup or clickItem, which check the press against the
 * present state before raising an event.
 */
#include "main_window/VerticalMenu.h"

#include <QFrame>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Runtime.h"

VerticalMenu::VerticalMenu(QWidget* container, const QString& name) : Control(container, name) {
  // A window lower than the open group's items and the buttons under them scrolls the
  // menu: every section stays in reach.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("sections"));
  scroll->setFrameShape(QFrame::StyledPanel);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidgetResizable(true);
  panel_ = new QWidget;
  layout_ = new QVBoxLayout(panel_);
  layout_->setContentsMargins(2, 2, 2, 2);
  layout_->setSpacing(1);
  // The layout is already on the panel here, as QScrollArea needs it to be. The scroll area
  // becomes the owner of the panel, which was made without a parent.
  scroll->setWidget(panel_);
  setInner(scroll);
}

void VerticalMenu::addGroup(const QString& caption, const QStringList& items, const std::vector<QIcon>& icons) {
  groups_.push_back({caption, items, icons});
  // The size after the push is the new group's own number, so the first is 1.
  shown_.push_back(static_cast<int>(groups_.size()));
  rebuild();
}

QString VerticalMenu::menucaption(int group) const {
  return group >= 1 && group <= menusmax() ? groups_[group - 1].caption : QString();
}

int VerticalMenu::menuitemsmax(int group) const {
  return group >= 1 && group <= menusmax() ? static_cast<int>(groups_[group - 1].items.size()) : 0;
}

QString VerticalMenu::menuitemcaption(int group, int item) const {
  // An unknown group has 0 items, so each item number fails here and groups_ is not indexed out of
  // range.
  if (item < 1 || item > menuitemsmax(group)) return {};
  return groups_[group - 1].items[item - 1];
}

void VerticalMenu::ShowGroups(const std::vector<int>& groups) {
  shown_.clear();
  for (int g : groups)
    if (g >= 1 && g <= menusmax()) shown_.push_back(g);
  // The place is kept, not the group: with place 2 open, showing {1, 3, 5} opens group 3. A place
  // past the end falls back to the first group, or to 0 when none is shown.
  if (open_ > static_cast<int>(shown_.size())) open_ = shown_.empty() ? 0 : 1;
  rebuild();
}

void VerticalMenu::setOpenMenu(int place) {
  open_ = place >= 1 && place <= static_cast<int>(shown_.size()) ? place : 0;
  rebuild();
}

QString VerticalMenu::OpenMenuCaption() const {
  return open_ >= 1 ? menucaption(shown_[open_ - 1]) : QString();
}

int VerticalMenu::placeOf(int group) const {
  for (std::size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i] == group) return static_cast<int>(i) + 1;
  return 0;
}

void VerticalMenu::clickGroup(int group) {
  const int place = placeOf(group);
  if (place == 0 || !isEnabled()) return;
  // The group is opened before the event, so a BClick handler already finds it in OpenMenuCaption.
  // Pressing the open group leaves it open.
  setOpenMenu(place);
  BClick(group);
}

void VerticalMenu::clickItem(int place, int item) {
  if (place != open_ || place == 0 || !isEnabled()) return;
  if (item < 1 || item > menuitemsmax(shown_[place - 1])) return;
  MenuItemClick(place, item);
}

void VerticalMenu::rebuild() {
  while (QLayoutItem* it = layout_->takeAt(0)) {
    if (QWidget* w = it->widget()) {
      // The pressed button may still be in its own click: it goes when the click is over,
      // and out of sight at once.
      w->hide();
      w->deleteLater();
    }
    // takeAt hands the layout item over to the caller, and deleting it does not delete its widget.
    // The stretch has no widget and goes here alone.
    delete it;
  }
  auto groupButton = [this](int group) {
    auto* b = new QToolButton(panel_);
    b->setText(menucaption(group));
    b->setObjectName(QStringLiteral("group%1").arg(group));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(26);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    connect(b, &QToolButton::clicked, this, [this, group] { vb::fromEventLoop([&] { clickGroup(group); }); });
    return b;
  };
  // The groups up to the open one stand at the top, its items under it, the rest at the
  // bottom, as on a shelf of drawers.
  for (int place = 1; place <= static_cast<int>(shown_.size()); ++place) {
    const int group = shown_[place - 1];
    if (open_ != 0 && place > open_) break;
    layout_->addWidget(groupButton(group));
    if (place != open_) continue;
    const Group& g = groups_[group - 1];
    for (int item = 1; item <= g.items.size(); ++item) {
      auto* b = new QToolButton(panel_);
      b->setText(g.items[item - 1]);
      b->setObjectName(QStringLiteral("item%1_%2").arg(group).arg(item));
      b->setAutoRaise(true);
      b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      b->setIconSize(QSize(32, 32));
      // Every item's picture at one size: a picture drawn only small is scaled up.
      if (item - 1 < static_cast<int>(g.icons.size()))
        b->setIcon(QIcon(g.icons[item - 1].pixmap(32, 32).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      connect(b, &QToolButton::clicked, this, [this, place, item] {
        vb::fromEventLoop([&] { clickItem(place, item); });
      });
      layout_->addWidget(b);
    }
  }
  // With four groups shown and place 2 open, the order is 1, 2, the items of 2, this stretch, 3,
  // 4. With none open, the loop above has already placed every group.
  layout_->addStretch(1);
  if (open_ != 0)
    for (int place = open_ + 1; place <= static_cast<int>(shown_.size()); ++place)
      layout_->addWidget(groupButton(shown_[place - 1]));
}
