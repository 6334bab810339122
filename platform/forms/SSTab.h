#pragma once
// VB's tabbed dialog: Tabs pages, the current Tab (0-based), per tab a caption and
// whether it is enabled and shown. Controls of a page take page(i) as their container.
// Click(PreviousTab) follows every change of the current tab, by the user or by code.
#include <vector>

#include "Control.h"

class QTabWidget;

namespace vb {

class SSTab : public Control {
  Q_OBJECT
 public:
  SSTab(QWidget* container, const QString& name = {}, int tabs = 3);

  int Tabs() const;
  void setTabs(int n);
  int Tab() const;
  void setTab(int i);
  QString TabCaption(int i) const;
  void setTabCaption(int i, const QString& c);
  bool TabEnabled(int i) const;
  void setTabEnabled(int i, bool on);
  bool TabVisible(int i) const;
  void setTabVisible(int i, bool on);
  QWidget* page(int i) const;
  // The width, in twips, that the shown tabs' captions take side by side, none of them cut.
  int CaptionsWidth() const;
  // The current tab's caption.
  QString Caption() const { return TabCaption(Tab()); }

  // VB's Click(PreviousTab); it stands in for the plain Click of other controls.
  Event<int> Click;

 private:
  void check(int i) const;
  QTabWidget* tabs_;
  std::vector<QWidget*> pages_;
  int current_ = 0;
};

}  // namespace vb
