#pragma once
// A part of the main window as an object of its own: each of the five sections (its
// journal's loaders and views, its view options' handlers, what a row opens and the row's
// menu), the filter strip, the quick search. The window keeps its frame, its menu bar,
// the switch between sections and the panels they share; a part reaches the window's
// controls through `w`.
class frmStartN;

class MainWindowPart {
 public:
  explicit MainWindowPart(frmStartN& window) : w(window) {}
  virtual ~MainWindowPart() = default;
  MainWindowPart(const MainWindowPart&) = delete;
  MainWindowPart& operator=(const MainWindowPart&) = delete;

 protected:
  frmStartN& w;
};
