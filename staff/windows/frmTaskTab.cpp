// The tab "Задание" of the task card: its boxes and lists in four bands (who recorded the
// task and when, its section, type, priority, status and client, its text, and its
// executor, due date and done mark), which the tab's page (frmTaskMain.cpp) fills and
// reads through the card's members here.
#include <QScopedValueRollback>

#include "Clock.h"
#include "Dialogs.h"
#include "Frame.h"
#include "Label.h"
#include "SSTab.h"
#include "VbError.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "staff/windows/frmTask.h"

namespace {

// A field's caption stands above it, or, given the caption's width, on its left.
void taskFieldCaption(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                      int captionWidth) {
  auto* l = new vb::Label(band, QStringLiteral("lb") + name, text);
  // Beside the field, the caption ends 60 short of it: with left 100 and captionWidth 700 it spans
  // 100 to 740 and the box starts at 800. Above the field it needs 250 of free height, so top 530
  // puts it at 280.
  if (captionWidth > 0)
    l->Move(left, top + 45, captionWidth - 60, 255);
  else
    l->Move(left, top - 250, width, 240);
}

// The width is that of the box alone; a caption on the left comes on top of it. The client's box,
// with left 100, caption 700 and width 7300, runs from 800 to 8100, just clear of its button at
// 8200.
vb::TextBox* taskBox(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                 int captionWidth = 0) {
  taskFieldCaption(band, name, text, left, top, width, captionWidth);
  auto* t = new vb::TextBox(band, name);
  t->Move(left + captionWidth, top, width, 315);
  return t;
}

// The list's text and code as stored: the text and the list first, since an emptied
// text clears the code.
void showTaskListValue(myComboBox* combo, std::int32_t code, const QString& name) {
  // Since the code is set last, a stored code whose name comes back empty is still kept and goes
  // back unchanged with shownValues. A zero code leaves the text alone.
  if (code != 0) combo->setText(name);
  combo->FlexClose();
  combo->setCode(code);
}

}  // namespace

myComboBox* frmTask::taskCombo(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                               int captionWidth) {
  taskFieldCaption(band, name, text, left, top, width, captionWidth);
  auto* c = new myComboBox(band, name);
  c->Move(left + captionWidth, top, width, 315);
  // Only a value found in the list counts as a change by the worker; the other handlers merely
  // close the list. Filling the card may also come through here, which is why the mark goes
  // through taskChanged.
  c->Find = [this, c] {
    c->FlexClose();
    taskChanged();
  };
  c->NoFind = [c] { c->FlexClose(); };
  c->LostFocus = [c] { c->FlexClose(); };
  c->GotFocus = [c] { c->ZOrder(0); };
  return c;
}

void frmTask::buildTaskTab() {
  // Each band's title runs along its top border: the fields start below it. The bands
  // fit the page of the card at its least size.
  QWidget* p = tbDoc->page(kTask);
  // The bands are stacked by hand with 50 between them: this one ends at 60 + 750 = 810 and the
  // next starts at 860, then 2360 and 2410, then 3660 and 3710, the last ending at 4460. A change
  // of one height means moving every band below it.
  auto* made = new vb::Frame(p, QStringLiteral("frCreate"), QStringLiteral("Создание"));
  made->Move(100, 60, 8900, 750);
  txId = taskBox(made, QStringLiteral("txId"), QStringLiteral("Номер"), 100, 300, 1100, 700);
  txUser = taskBox(made, QStringLiteral("txUser"), QStringLiteral("Оформил"), 2000, 300, 2900, 900);
  txDateTask = taskBox(made, QStringLiteral("txDateTask"), QStringLiteral("Дата"), 5900, 300, 2200, 600);
  // Shown only: shownValues does not return them, though the number and the creator's name are
  // read back for the messages of the deletion.
  for (vb::TextBox* t : {txId, txUser, txDateTask}) t->setLocked(true);

  auto* params = new vb::Frame(p, QStringLiteral("frParams"), QStringLiteral("Параметры"));
  params->Move(100, 860, 8900, 1500);
  cbmModule = taskCombo(params, QStringLiteral("cbmModule"), QStringLiteral("Модуль"), 100, 530, 2000);
  cbmType = taskCombo(params, QStringLiteral("cbmType"), QStringLiteral("Тип"), 2300, 530, 2000);
  cbmPriority = taskCombo(params, QStringLiteral("cbmPriority"), QStringLiteral("Приоритет"), 4500, 530, 2000);
  cbmStatus = taskCombo(params, QStringLiteral("cbmStatus"), QStringLiteral("Статус"), 6700, 530, 2000);
  txClient = taskBox(params, QStringLiteral("txClient"), QStringLiteral("Клиент"), 100, 1000, 7300, 700);
  txClient->setLocked(true);
  // The client's code travels in the box's tag, "0" meaning no client. An emptied text resets it
  // through Change, so no code remains behind an empty box unless it is written afterwards, as
  // showTask does.
  txClient->setTag(QStringLiteral("0"));
  txClient->Change = [this] {
    if (txClient->Text().isEmpty()) txClient->setTag(QStringLiteral("0"));
  };
  cmbDoc.add(kClient, new vb::CommandButton(params, QStringLiteral("cmbDoc"), QStringLiteral("...")));
  cmbDoc[kClient]->Move(8200, 1000, 500, 315);
  cmbDoc[kClient]->Click = [this] { pickClient(); };

  auto* content = new vb::Frame(p, QStringLiteral("frContent"), QStringLiteral("Содержание"));
  content->Move(100, 2410, 8900, 1250);
  txContent = new vb::TextBox(content, QStringLiteral("txContent"), true);
  txContent->Move(100, 300, 8700, 850);
  txContent->Change = [this] { taskChanged(); };

  auto* done = new vb::Frame(p, QStringLiteral("frExecute"), QStringLiteral("Выполнение"));
  done->Move(100, 3710, 8900, 750);
  cbmWorker = taskCombo(done, QStringLiteral("cbmWorker"), QStringLiteral("Исполнитель"), 100, 300, 2700, 1100);
  cbmWorker->setFlexRows(5);
  (new vb::Label(done, QStringLiteral("lbDate"), QStringLiteral("Дата")))->Move(4100, 345, 500, 255);
  dpDateExecute = new vb::DTPicker(done, QStringLiteral("dpDateExecute"));
  dpDateExecute->Move(4650, 300, 1800, 315);
  dpDateExecute->Change = [this] { taskChanged(); };
  chExecute = new vb::CheckBox(done, QStringLiteral("chExecute"), QStringLiteral("Выполнено"));
  chExecute->Move(6800, 330, 1500, 255);
  chExecute->Click = [this] { taskChanged(); };
}

void frmTask::taskChanged() {
  // The handlers of the boxes fire for values set by the program as well; while fillingTask_ is on
  // they must not mark the tab as changed, or opening a task would already count as editing it.
  if (!fillingTask_) setDirty(currentTab());
}

void frmTask::resetTaskLists() {
  // The guard puts back the earlier value on every way out, an exception from a query included.
  // Left on, the flag would make taskChanged ignore the worker's own changes.
  const QScopedValueRollback<bool> filling(fillingTask_, true);
  struct List {
    myComboBox* combo;
    const char* sql;
    std::int32_t code;
    const char* name;
  };
  // The starting values of a new task. Each code and its name are paired by hand and not looked
  // up, so renumbering or renaming these entries in the database needs the same change here. The
  // module has no query and gets the fixed list below; the executor starts empty.
  const List lists[] = {
      {cbmModule, nullptr, 1, "Картриджи"},
      {cbmType, "SELECT tsk_Type.Id, tsk_Type.Name From tsk_Type ORDER BY Name ", 1, "Заказ"},
      {cbmPriority, "SELECT tsk_Priority.Id, tsk_Priority.Name From tsk_Priority ORDER BY Name ", 2, "Обычный"},
      {cbmStatus, "SELECT tsk_Status.Id, tsk_Status.Name From tsk_Status ORDER BY Name ", 1, "Прием"},
      {cbmWorker,
       "SELECT Workers.Id, Workers.Name From Workers Where (((Workers.StatusId) <> 3)) ORDER BY Workers.Name ", 0, ""},
  };
  for (const List& l : lists) {
    l.combo->SetWidth({vb::Variant(0), vb::Variant(1)});
    l.combo->setButtonVisible(true);
    l.combo->setButtonClearListVisible(false);
    if (l.sql) {
      l.combo->setDataBase(MainDb);
      l.combo->pstSQL(QString::fromUtf8(l.sql));
    } else {
      l.combo->setDataBase(nullptr);
      l.combo->pstSQL(QStringLiteral("-1;Общее;1;Картриджи;2;Комплектовка;3;Сервис;6;Сбыт"));
    }
    l.combo->setText(QString::fromUtf8(l.name));
    l.combo->FlexClose();
    l.combo->setCode(l.code);
  }
}

// The lists are not touched here: the page's load resets them to their defaults just before. The
// due date offered is tomorrow, and the done mark is open because the current worker is the
// creator of a new task.
void frmTask::showNewTask(vb::Date recorded) {
  const QScopedValueRollback<bool> filling(fillingTask_, true);
  txId->setText(QStringLiteral("0"));
  txUser->setText(CurrentWorkerName());
  txUser->setTag(CurrentWorkerId());
  txDateTask->setText(vb::Variant(recorded).toString());
  txClient->setText(QString());
  txClient->setTag(QStringLiteral("0"));
  txContent->setText(QString());
  dpDateExecute->setValue(vb::Variant(vb::Today().addDays(1)));
  chExecute->setValue(vb::vbUnchecked);
  chExecute->setEnabled(true);
}

// Expects resetTaskLists to have filled the lists already. The page calls shownValues right
// afterwards, so whatever is shown here becomes the state that a later saving compares with.
void frmTask::showTask(const ShownTask& t) {
  const QScopedValueRollback<bool> filling(fillingTask_, true);
  showTaskListValue(cbmModule, t.module.code, t.module.name);
  showTaskListValue(cbmType, t.type.code, t.type.name);
  showTaskListValue(cbmPriority, t.priority.code, t.priority.name);
  showTaskListValue(cbmStatus, t.status.code, t.status.name);
  showTaskListValue(cbmWorker, t.worker.code, t.worker.name);
  // showTaskListValue leaves the text alone for a zero code, so a task without an executor has its
  // box emptied here.
  if (t.worker.code == 0) cbmWorker->setText(QString());
  txId->setText(QString::number(t.id));
  txContent->setText(t.content);
  // Text before tag: an empty name may fire Change, which sets the tag to "0". Writing the code
  // after it keeps the client's code of a task whose client row is gone.
  txClient->setText(t.client.name);
  txClient->setTag(QString::number(t.client.code));
  // A task stored without a due date shows tomorrow; as the page takes the shown values as its
  // starting state, this date alone is no difference to it.
  dpDateExecute->setValue(t.due.isNull() ? vb::Variant(vb::Today().addDays(1)) : t.due);
  chExecute->setValue(t.done ? vb::vbChecked : vb::vbUnchecked);
  txUser->setText(t.creator.name);
  txUser->setTag(QString::number(t.creator.code));
  txDateTask->setText(t.recorded);
  chExecute->setEnabled(t.mayMarkDone);
}

staff::TaskValues frmTask::shownValues() const {
  staff::TaskValues v;
  v.module = cbmModule->Code();
  v.type = cbmType->Code();
  v.priority = cbmPriority->Code();
  v.status = cbmStatus->Code();
  v.worker = cbmWorker->Code();
  v.client = longOf(txClient->Tag());
  v.content = txContent->Text();
  // A picker without a date leaves dateExecute unset, and the page then skips its question about a
  // due date earlier than the task.
  const vb::Variant due = dpDateExecute->Value();
  if (due.isDate()) v.dateExecute = due.toDate();
  v.execute = chExecute->Value() == vb::vbChecked;
  return v;
}

QString frmTask::taskNumber() const { return txId->Text(); }

QString frmTask::creatorName() const { return txUser->Text(); }

// The pages steer adding through this box: the stages switch it off after one row, the routes off
// and on again to open the picker for the next point.
void frmTask::tickNew(bool on) { chNew->setValue(on ? vb::vbChecked : vb::vbUnchecked); }

void frmTask::pickClient() {
  try {
    if (UserStatus == 4) return;
    clsClient client;
    const QString name = client.GetClientName();
    // The name is returned, but the choice itself is read from CurrentClient; below 1 nothing was
    // chosen and the box keeps its client.
    if (CurrentClient < 1) return;
    txClient->setTag(QString::number(CurrentClient));
    txClient->setText(name);
    // Marked directly, since the client box's Change handler only looks after the tag and does not
    // call taskChanged.
    setDirty(kTask);
  } catch (const vb::Error& e) {
    vb::showError(e, Name() + QStringLiteral(" cmbDoc_Click"));
  }
}
