/*
 * Keeps a list of page widgets in step with the tabs of a QTabWidget, so that one index serves
 * both. Methods that take an index pass it through check first, which raises an error when no such
 * page exists. A change of tab, by the user or through setTab, comes back as currentChanged, which
 * updates current_ and raises Click with the tab that was left.
 */
#include "SSTab.h"

#include <QTabBar>
#include <QTabWidget>

#include "Runtime.h"
#include "Twips.h"
#include "VbError.h"

namespace vb {

SSTab::SSTab(QWidget* container, const QString& name, int tabs) : Control(container, name), tabs_(new QTabWidget()) {
  setInner(tabs_);
  watch(tabs_->tabBar());
  setTabs(tabs);
  // Connected after setTabs, so the tabs made at construction raise no Click.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
    if (i < 0 || i == current_) return;
    const int previous = current_;
    // Set before Click, so that a handler reading Tab() sees the new tab.
    current_ = i;
    fromEventLoop([&] { Click(previous); });
  });
}

void SSTab::check(int i) const {
  if (i < 0 || i >= static_cast<int>(pages_.size())) vb::raise(380);
}

int SSTab::CaptionsWidth() const {
  // The bar's size hint lays every shown tab out at its caption's full width.
  return twipsFromPx(tabs_->tabBar()->sizeHint().width());
}

int SSTab::Tabs() const { return static_cast<int>(pages_.size()); }

void SSTab::setTabs(int n) {
  // At least one tab stays, even for 0 or less.
  n = std::max(1, n);
  while (static_cast<int>(pages_.size()) < n) {
    auto* page = new QWidget();
    pages_.push_back(page);
    tabs_->addTab(page, QStringLiteral("Tab %1").arg(pages_.size() - 1));
  }
  while (static_cast<int>(pages_.size()) > n) {
    tabs_->removeTab(static_cast<int>(pages_.size()) - 1);
    // removeTab only detaches the page, so it is deleted here, with the controls on it.
    delete pages_.back();
    pages_.pop_back();
  }
}

int SSTab::Tab() const { return current_; }

void SSTab::setTab(int i) {
  check(i);
  tabs_->setCurrentIndex(i);
}

QString SSTab::TabCaption(int i) const {
  check(i);
  return tabs_->tabText(i);
}

void SSTab::setTabCaption(int i, const QString& c) {
  check(i);
  tabs_->setTabText(i, c);
}

bool SSTab::TabEnabled(int i) const {
  check(i);
  return tabs_->isTabEnabled(i);
}

void SSTab::setTabEnabled(int i, bool on) {
  check(i);
  tabs_->setTabEnabled(i, on);
}

bool SSTab::TabVisible(int i) const {
  check(i);
  return tabs_->isTabVisible(i);
}

void SSTab::setTabVisible(int i, bool on) {
  check(i);
  tabs_->setTabVisible(i, on);
}

QWidget* SSTab::page(int i) const {
  check(i);
  return pages_[static_cast<std::size_t>(i)];
}

}  // namespace vb
