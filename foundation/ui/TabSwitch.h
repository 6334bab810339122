#pragma once
// A tab switch taken back: the window stays on the tab the worker was leaving (a new row
// he would not give up, a record he would not store as it stands), which is shown again
// as the window holds it, without its Click, so nothing is saved or loaded.
#include <utility>

#include "SSTab.h"

inline void ShowTabAgain(vb::SSTab* tabs, int tab) {
  if (!tabs || tabs->Tab() == tab) return;
  vb::Event<int> click;
  std::swap(click, tabs->Click);
  tabs->setTab(tab);
  std::swap(click, tabs->Click);
}
