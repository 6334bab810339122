#pragma once
// The tasks section: its journal, what a row opens and the deletion of a task.
#include <cstdint>

#include "main_window/MainWindowPart.h"

namespace vb {
class FlexGrid;
}

class TaskSection : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  // «Журнал»: the journal of the view chosen by the view options, the status line telling
  // the load.
  void loadJournal();
  void LoadToFormTask(std::int32_t& taskId);
  void openTaskRow(vb::FlexGrid* g, std::int32_t rowId);
  void mnuDeleteTask_Click();
  // The row's right-button menu, the row current.
  void rowMenu(vb::FlexGrid* g);
};
