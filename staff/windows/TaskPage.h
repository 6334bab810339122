#pragma once
// One tab of the task card (frmTask), a GridEditorPage (foundation/ui/GridEditorPage.h):
// the card, its frame, hands it the pattern's hooks for its tab and does the rest: the
// tab switch, the editors, the buttons and the layout. A page is a class of its own file
// (frmTaskMain.cpp, frmTaskStages.cpp, frmTaskRoutes.cpp) made by its factory below.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/ui/GridEditorPage.h"
#include "staff/windows/frmTask.h"

class TaskPage : public GridEditorPage {
 public:
  explicit TaskPage(frmTask& card) : GridEditorPage(card), card_(card) {}

 protected:
  frmTask& card() const { return card_; }
  // A saved row of the grid of `tab` deleted by the core's `deletion` (the task's id, the
  // row's id): after the question, the other rows' edits are written first, so that the
  // tab read again keeps them.
  void deleteSavedRow(int row, int tab, const std::function<Outcome(std::int32_t, std::int32_t)>& deletion) const;

 private:
  frmTask& card_;
};

// The task's outcome shown once its transaction has ended; whether it was done.
bool shownOutcome(const Outcome& outcome);

std::unique_ptr<TaskPage> makeTaskMainPage(frmTask& card);
std::unique_ptr<TaskPage> makeTaskStagesPage(frmTask& card);
std::unique_ptr<TaskPage> makeTaskRoutesPage(frmTask& card);

// The columns of the stage and route grids.
enum TaskStageCol { kStId = 0, kStNumber = 1, kStStatusId = 2, kStStatus = 3, kStWorkerId = 4, kStWorker = 5, kStDone = 6, kStDate = 7 };
enum TaskRouteCol { kRtId = 0, kRtNumber = 1, kRtClientId = 2, kRtClient = 3, kRtAddress = 4, kRtTime = 5, kRtRemark = 6 };
