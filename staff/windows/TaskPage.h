#pragma once
// One tab of the task card (frmTask): what its rows or boxes are, which cell opens which
// editor, what a choice leads to, how a row is added, deleted and written back. The card
// does the rest: the tab switch, the editors, the buttons and the layout. A page is a
// class of its own file (frmTaskMain.cpp, frmTaskStages.cpp, frmTaskRoutes.cpp) made by
// its factory below.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "staff/windows/frmTask.h"

class TaskPage {
 public:
  using CellEditor = GridEditorForm::CellEditor;
  using ListSource = GridEditorForm::ListSource;

  explicit TaskPage(frmTask& card) : card_(card) {}
  virtual ~TaskPage() = default;
  TaskPage(const TaskPage&) = delete;
  TaskPage& operator=(const TaskPage&) = delete;

  // Fills the page for the card's task.
  virtual void load() = 0;
  // Writes what the page holds through one core operation; a failure raises vb::Error,
  // a refusal shows its message and throws GridEditorForm::SavingRefused.
  virtual void save() {}
  virtual void columnWidths() {}
  // Edits the page holds outside the grid.
  virtual bool unsaved() const { return false; }

  virtual CellEditor editor(int /*col*/) const { return CellEditor::none(); }
  virtual ListSource list(const QString& /*name*/) const { return {}; }
  // A double click on a data row; true when the page handled it itself (a picker, a
  // refusal), false to open editor().
  virtual bool dblClick(int /*row*/, int /*col*/) { return false; }
  virtual void listChosen(int row, int col, std::int32_t code, const QString& text);
  virtual void afterCommit(int /*row*/, int /*col*/) {}

  virtual bool canAdd() const { return false; }
  virtual bool mayStartNewRow() { return true; }
  virtual std::vector<int> newRowCells() const { return {}; }
  virtual void insertRow(int /*row*/) {}
  // "Удалить" on the page: its checks, its question and the core's deletion.
  virtual void deleteRow(int /*row*/) {}
  // The column "Редактировать" opens (-1: the one pointed at last).
  virtual int editColumn() const { return -1; }

 protected:
  frmTask& card() const { return card_; }
  // The parts of GridEditorForm the pages use.
  vb::FlexGrid* grid() const { return card_.fgrWork; }
  void setDirty() const { card_.setDirty(card_.currentTab()); }
  void markEdited(int row) const { card_.markEdited(card_.currentTab(), row); }
  std::vector<int> editedRows() const { return card_.editedRows(card_.currentTab()); }
  void keepNewTicked() const { card_.keepNewTicked(); }
  std::int32_t rowId(int row) const { return card_.rowId(card_.currentTab(), row); }
  void openText(int row, int col, int alignment) const;
  bool saveIfDirty(int tab) const { return card_.saveIfDirty(tab); }
  void reload(int tab) const { card_.reloadTab(tab); }
  // A saved row of the grid of `tab` deleted by the core's `deletion` (the task's id, the
  // row's id): after the question, the other rows' edits are written first, so that the
  // tab read again keeps them.
  void deleteSavedRow(int row, int tab, const std::function<Outcome(std::int32_t, std::int32_t)>& deletion) const;
  // A saving refused after its message: nothing written, the edits stay.
  [[noreturn]] static void refuseSaving() { throw frmTask::SavingRefused{}; }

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
