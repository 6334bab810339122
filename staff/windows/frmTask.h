#pragma once
// The task card ("Задание"): the task itself on its first tab, its stages on
// "Стадии выполнения" and the clients of its trip on "Маршрутный лист". The two grid
// tabs share fgrWork and edit in place as every grid editor does; the first tab is a
// form of boxes and lists. Each tab is a page of its own file (TaskPage.h); the card is
// their frame (a PagedGridEditorForm), which hands the pattern's hooks to the page of
// the tab and switches and saves them.
//
// The card works on its own task: the id it was opened for (CurrentTask), or the new
// task's once stored. Leaving the first tab stores the task (a new one at once, with its
// first stage), so the grid tabs always have a stored task under them. When the main
// window opens the card again for another task (CurrentTask changed), the card stores
// what the tab shown holds and loads that task. The main window's task journal is
// brought up to date when the card closes having written (JournalRefresh.h).
//
// Writes go through the staff core (TaskOperations.h); only the creator marks the task
// done or deletes it. The window's place is local setting 91.
#include <QString>
#include <cstdint>
#include <memory>

#include "CheckBox.h"
#include "DTPicker.h"
#include "TextBox.h"
#include "VbDate.h"
#include "Variant.h"
#include "foundation/ui/PagedGridEditorForm.h"
#include "foundation/ui/myComboBox.h"
#include "staff/TaskOperations.h"

class frmTask : public PagedGridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmTask";
  static constexpr std::int16_t kGeometrySetting = 91;
  enum Tab { kTask = 0, kStages = 1, kRoutes = 2 };
  // cmbDoc(0) "..." picks the client, cmbDoc(3) "Печать" the route sheet.
  static constexpr int kClient = 0;
  static constexpr int kPrint = 3;

  frmTask();
  ~frmTask() override;

  // ---- the controls of the tab "Задание" (frmTaskTab.cpp) ----
  vb::TextBox* txId = nullptr;
  vb::TextBox* txUser = nullptr;  // Tag: the creator's Workers.Id
  vb::TextBox* txDateTask = nullptr;
  vb::TextBox* txClient = nullptr;  // Tag: the client's id, "0" for none
  vb::TextBox* txContent = nullptr;
  myComboBox* cbmModule = nullptr;
  myComboBox* cbmType = nullptr;
  myComboBox* cbmPriority = nullptr;
  myComboBox* cbmStatus = nullptr;
  myComboBox* cbmWorker = nullptr;
  vb::DTPicker* dpDateExecute = nullptr;
  vb::CheckBox* chExecute = nullptr;

  // ---- the tab "Задание" as its page fills and reads it ----
  // A list's value as stored: its code and the name it shows.
  struct ListValue {
    std::int32_t code = 0;
    QString name;
  };
  // A stored task as the tab shows it.
  struct ShownTask {
    std::int32_t id = 0;
    QString recorded;  // the date it was recorded, as read
    ListValue creator;
    ListValue module, type, priority, status, worker, client;
    QString content;
    vb::Variant due;  // Null: the next day
    bool done = false;
    // Only the creator marks his task done.
    bool mayMarkDone = false;
  };
  // The lists with their choices and their values for a new task.
  void resetTaskLists();
  // A new task recorded then by the worker; a stored one.
  void showNewTask(vb::Date recorded);
  void showTask(const ShownTask& task);
  // What the tab shows, as the core stores it.
  staff::TaskValues shownValues() const;
  QString taskNumber() const;
  QString creatorName() const;
  // "Добавить" ticked or cleared as the worker would.
  void tickNew(bool on);

  // The task the card shows; 0 while a new one is not stored.
  std::int32_t taskId() const { return taskId_; }
  // The task's creator (txUser's Tag).
  std::int32_t creatorId() const;
  // The card's task was stored as new: it is now the card's and CurrentTask.
  void taskStored(std::int32_t id);
  // The card's task is no longer there: it shows a new one.
  void taskGone() { taskId_ = 0; }

  void LoadForm();
  void SetControls() override;
  void PrintReport();
  void mnuDelete_Click() override;

  void Form_Load() override;
  void Form_Activate() override;

 protected:
  // The grid of the task tab is hidden: its double click opens nothing.
  bool beforeDblClick(int tab, int) override { return tab != kTask; }
  bool saveOnTabSwitch(int previousTab) override;
  bool mayEnterTab(int tab) override;
  bool hasPopup(int tab) const override { return tab != kTask; }
  bool unsavedBesidesGrid() const override;
  std::int16_t geometrySetting() const override { return kGeometrySetting; }
  void layoutControls() override;
  void commandClick(int index) override;

 private:
  // The card opened again for another task: the tab shown is stored and that task loaded.
  void switchToCurrentTask();
  // The tab "Задание": its controls made, a list of it made, a change of the worker's
  // marking the tab changed, the client picked with "...".
  void buildTaskTab();
  myComboBox* taskCombo(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                        int captionWidth = 0);
  void taskChanged();
  void pickClient();

  std::int32_t taskId_ = 0;
  // The CurrentTask the card shows; another one means the main window opened it anew.
  std::int32_t openedAs_ = 0;
  bool formLoaded_ = false;
  // The tab "Задание" is being filled: its controls' changes are not the worker's.
  bool fillingTask_ = false;
};
