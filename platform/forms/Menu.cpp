#include "Menu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "Form.h"
#include "Runtime.h"

namespace vb {

namespace {
std::function<void(Menu&)> g_popupRunner;
}

void Menu::setPopupRunner(std::function<void(Menu&)> runner) { g_popupRunner = std::move(runner); }
const std::function<void(Menu&)>& Menu::popupRunner() { return g_popupRunner; }

Menu::Menu(Form* form, const QString& name, const QString& caption) : QObject(form), form_(form) {
  init(name, caption);
}

Menu::Menu(Menu* parent, const QString& name, const QString& caption)
    : QObject(parent), form_(parent->form_), parent_(parent) {
  init(name, caption);
}

Menu::~Menu() { delete menu_; }

void Menu::init(const QString& name, const QString& caption) {
  setObjectName(name);
  action_ = new QAction(this);
  caption_ = caption;
  applyCaption();
  connect(action_, &QAction::triggered, this, [this] {
    // The check mark is the program's to set, as it always was; a click leaves it.
    if (action_->isCheckable()) action_->setChecked(checked_);
    // A menu with items drops them down instead; its Click comes from aboutToShow.
    if (!menu_) fromEventLoop([this] { Click(); });
  });
}

void Menu::applyCaption() {
  action_->setSeparator(caption_ == QLatin1String("-"));
  action_->setText(caption_);
}

void Menu::setCaption(const QString& c) {
  caption_ = c;
  applyCaption();
}

bool Menu::Visible() const { return action_->isVisible(); }

void Menu::setVisible(bool on) {
  action_->setVisible(on);
  if (!parent_ && form_) form_->updateMenuBar();
}

// Kept apart from the action's state: Qt reports a hidden action as disabled, while an
// item keeps its Enabled whether it is shown or not.
bool Menu::Enabled() const { return enabled_; }
void Menu::setEnabled(bool on) {
  enabled_ = on;
  action_->setEnabled(on);
}
bool Menu::Checked() const { return checked_; }

void Menu::setChecked(bool on) {
  checked_ = on;
  if (on) action_->setCheckable(true);
  action_->setChecked(on);
}

QMenu* Menu::qmenu() {
  if (!menu_) {
    menu_ = new QMenu();
    menu_->setTitle(caption_);
    action_->setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, [this] { fromEventLoop([this] { Click(); }); });
  }
  return menu_;
}

Menu* Menu::add(const QString& name, const QString& caption) {
  auto* m = new Menu(this, name, caption);
  qmenu()->addAction(m->action_);
  items_.push_back(m);
  return m;
}

Menu* Menu::insert(Menu* before, const QString& name, const QString& caption) {
  auto pos = std::find(items_.begin(), items_.end(), before);
  if (pos == items_.end()) return add(name, caption);
  auto* m = new Menu(this, name, caption);
  qmenu()->insertAction(before->action_, m->action_);
  items_.insert(pos, m);
  return m;
}

Menu* Menu::item(const QString& name) const {
  for (Menu* m : items_) {
    if (m->Name() == name) return m;
    if (Menu* inner = m->item(name)) return inner;
  }
  return nullptr;
}

Menu* Menu::cloneElement() const {
  if (!parent_) return nullptr;
  Menu* p = parent_;
  auto* m = new Menu(p, Name(), caption_);
  // After the last item of the same name, so that the array's items stay together.
  auto last = std::find_if(p->items_.rbegin(), p->items_.rend(), [&](Menu* x) { return x->Name() == Name(); });
  auto pos = last.base();
  QAction* before = pos == p->items_.end() ? nullptr : (*pos)->action_;
  p->qmenu()->insertAction(before, m->action_);
  p->items_.insert(pos, m);
  m->setEnabled(Enabled());
  m->tag_ = tag_;
  return m;
}

void Menu::trigger() {
  if (!Visible() || !Enabled()) return;
  Click();
}

}  // namespace vb
