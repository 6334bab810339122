#include "staff/windows/frmTask.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ReportRequest.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/WindowPlacement.h"
#include "staff/windows/TaskPage.h"

namespace {

int cardTwips(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

bool shownOutcome(const Outcome& outcome) {
  for (const Refusal& m : outcome.messages) m.show();
  return outcome.done;
}

void TaskPage::deleteSavedRow(int row, int tab, const std::function<Outcome(std::int32_t, std::int32_t)>& deletion) const {
  const std::int32_t id = rowId(row);
  if (id == 0) return;
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаление записи?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                 vb::appTitle()) != vb::vbYes)
    return;
  if (!saveIfDirty(tab)) return;
  if (!shownOutcome(deletion(card_.taskId(), id))) return;
  reload(tab);
  card_.SetControls();
}

frmTask::frmTask() : PagedGridEditorForm(QString::fromLatin1(FormName), {3, ListControl::MyComboBox, false}) {
  setCaption(QStringLiteral("Задание"));
  tbDoc->setTabCaption(kTask, QStringLiteral("Задание"));
  tbDoc->setTabCaption(kStages, QStringLiteral("Стадии выполнения"));
  tbDoc->setTabCaption(kRoutes, QStringLiteral("Маршрутный лист"));
  tbDoc->Move(100, 100, 9160, 5400);
  fgrWork->Move(110, 460, 9080, 4900);

  cmbDoc.add(kPrint, new vb::CommandButton(client(), QStringLiteral("cmbDoc"), QStringLiteral("Печать")));
  cmbDoc[kPrint]->Click = [this] { cmbDoc_Click(kPrint); };
  for (int i : {kPrint, kOk, kExit, kDelete}) cmbDoc[i]->setWidth(1100);
  chNew->setWidth(1100);

  buildTaskTab();
  addPage(makeTaskMainPage(*this));
  addPage(makeTaskStagesPage(*this));
  addPage(makeTaskRoutesPage(*this));
  setWidth(9360);
  setHeight(6720);
}

frmTask::~frmTask() = default;

std::int32_t frmTask::creatorId() const { return longOf(txUser->Tag()); }

void frmTask::taskStored(std::int32_t id) {
  taskId_ = id;
  openedAs_ = id;
  CurrentTask = id;
  txId->setText(QString::number(id));
}

// ---------------------------------------------------------------------------------------
// The window.

void frmTask::Form_Load() {
  taskId_ = CurrentTask;
  openedAs_ = CurrentTask;
  GridEditorForm::Form_Load();
  formLoaded_ = true;
}

void frmTask::Form_Activate() {
  GridEditorForm::Form_Activate();
  if (formLoaded_ && CurrentTask != openedAs_) switchToCurrentTask();
}

void frmTask::switchToCurrentTask() {
  try {
    const std::int32_t wanted = CurrentTask;
    // What the tab shown holds belongs to the task shown until now (a new one stored
    // now takes CurrentTask for a moment).
    commitOpenEditor();
    if (chNew->Value() == vb::vbChecked) chNew->setValue(vb::vbUnchecked);
    InitAdds();
    const bool saved = SaveChanges();
    CurrentTask = wanted;
    if (!saved) {
      openedAs_ = wanted;  // asked once: the card keeps its task and its edits
      return;
    }
    taskId_ = wanted;
    openedAs_ = wanted;
    InitCheck();
    if (tbDoc->Tab() != kTask) {
      tbDoc->setTab(kTask);  // its Click loads the task
    } else {
      reloadTab(kTask);
      SetControls();
    }
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("Form_Activate")));
  }
}

void frmTask::LoadForm() { reloadTab(kTask); }

bool frmTask::saveOnTabSwitch(int previousTab) {
  // The form's own first loading leaves no tab.
  if (!formLoaded_ || previousTab == tbDoc->Tab()) return true;
  // A new task is stored as soon as its card leaves "Задание", so that its stages and
  // points have a task to belong to. A task the worker would not store as it stands (No
  // to its due date), or a page that could not be saved, keeps its card as typed, on its
  // tab, as No after "Ok" does.
  if (previousTab == kTask && taskId_ == 0) setDirty(kTask);
  return saveIfDirty(previousTab);
}

bool frmTask::mayEnterTab(int tab) { return tab == kTask || taskId_ != 0; }

bool frmTask::unsavedBesidesGrid() const { return currentTab() == kTask && (isDirty(kTask) || unsaved(kTask)); }

// ---------------------------------------------------------------------------------------
// Layout.

void frmTask::layoutControls() {
  const int w = Width(), h = Height();
  const int boxHeight = chNew->Height();
  tbDoc->setWidth(std::abs(w - 200));
  tbDoc->setHeight(std::abs(h - 4 * boxHeight));
  fgrWork->setWidth(std::abs(w - 300));
  fgrWork->setTop(tbDoc->Top() + boxHeight);
  fgrWork->setHeight(std::abs(h - cardTwips(5.1 * boxHeight)));
  // From the right: "Ok", "Выход", "Удалить", "Добавить", "Печать".
  vb::Control* ok = cmbDoc[kOk];
  ok->Move(w - ok->Width() - 300, std::abs(cardTwips(h - 2.3 * ok->Height())));
  vb::Control* before = ok;
  for (vb::Control* b : std::initializer_list<vb::Control*>{cmbDoc[kExit], cmbDoc[kDelete], chNew, cmbDoc[kPrint]}) {
    b->Move(std::abs(before->Left() - before->Width() - 50), std::abs(cardTwips(h - 2.3 * b->Height())));
    before = b;
  }
}

void frmTask::SetControls() {
  const int tab = currentTab();
  cmbDoc[kPrint]->setVisible(false);
  if (tab == kTask) {
    fgrWork->setVisible(false);
    chNew->setVisible(false);
    cmbDoc[kDelete]->setVisible(true);
    return;
  }
  fgrWork->setVisible(true);
  fgrWork->ZOrder(0);
  const bool rows = fgrWork->Rows() > 1;
  cmbDoc[kDelete]->setVisible(rows);
  cmbDoc[kPrint]->setVisible(tab == kRoutes && rows);
  chNew->setVisible(true);
}

// ---------------------------------------------------------------------------------------
// Deleting: the grid tabs' rows, or on "Задание" the task itself, as the page says.

void frmTask::mnuDelete_Click() {
  try {
    InitAdds();
    const int tab = currentTab();
    const int row = fgrWork->Row();
    if (tab != kTask && (row < 1 || row >= fgrWork->Rows())) return;
    deleteRow(tab, row);
  } catch (const vb::Error& e) {
    vb::showError(e, errorTitle(QStringLiteral("DeleteRecord")));
  }
}

// ---------------------------------------------------------------------------------------
// The card's own buttons.

void frmTask::commandClick(int index) {
  if (index == kPrint) PrintReport();
}

void frmTask::PrintReport() {
  // The sheet reads the points as stored.
  if (!saveIfDirty(kRoutes)) return;
  // The card steps aside for the print container; without one it stays.
  RequestReport(56, [this] { Hide(); });
}
