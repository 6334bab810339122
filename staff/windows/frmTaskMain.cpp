// The tab "Задание": the task itself, in four bands: who recorded it and when, its
// section, type, priority, status and client, its text, and its executor, due date and
// done mark.
#include "Clock.h"
#include "Dialogs.h"
#include "Frame.h"
#include "Label.h"
#include "Recordset.h"
#include "VbError.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "staff/TaskDeletion.h"
#include "staff/windows/TaskPage.h"

namespace {

class TaskMainPage final : public TaskPage {
 public:
  explicit TaskMainPage(frmTask& card);

  void load() override;
  void save() override;
  void deleteRow(int row) override;

 private:
  static void caption(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                      int captionWidth);
  myComboBox* combo(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                    int captionWidth = 0);
  static vb::TextBox* box(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                          int captionWidth = 0);
  void LoadCombo();
  static void LoadOneCombo(myComboBox* combo, std::int32_t code, const QString& name);
  void loadTask(std::int32_t id);
  void showNewTask();
  staff::TaskValues values() const;
  void pickClient();
  // A change of the user's, not of the loading.
  void changed() const {
    if (!loading_) setDirty();
  }

  staff::TaskValues loaded_;
  // The task's row as read: the saving writes only what the worker changed.
  FieldValues asRead_;
  vb::Date dateTask_;
  bool loading_ = false;
};

TaskMainPage::TaskMainPage(frmTask& card) : TaskPage(card) {
  // Each band's title runs along its top border: the fields start below it. The bands
  // fit the page of the card at its least size.
  QWidget* p = card.tbDoc->page(frmTask::kTask);
  auto* made = new vb::Frame(p, QStringLiteral("frCreate"), QStringLiteral("Создание"));
  made->Move(100, 60, 8900, 750);
  card.txId = box(made, QStringLiteral("txId"), QStringLiteral("Номер"), 100, 300, 1100, 700);
  card.txUser = box(made, QStringLiteral("txUser"), QStringLiteral("Оформил"), 2000, 300, 2900, 900);
  card.txDateTask = box(made, QStringLiteral("txDateTask"), QStringLiteral("Дата"), 5900, 300, 2200, 600);
  for (vb::TextBox* t : {card.txId, card.txUser, card.txDateTask}) t->setLocked(true);

  auto* params = new vb::Frame(p, QStringLiteral("frParams"), QStringLiteral("Параметры"));
  params->Move(100, 860, 8900, 1500);
  card.cbmModule = combo(params, QStringLiteral("cbmModule"), QStringLiteral("Модуль"), 100, 530, 2000);
  card.cbmType = combo(params, QStringLiteral("cbmType"), QStringLiteral("Тип"), 2300, 530, 2000);
  card.cbmPriority = combo(params, QStringLiteral("cbmPriority"), QStringLiteral("Приоритет"), 4500, 530, 2000);
  card.cbmStatus = combo(params, QStringLiteral("cbmStatus"), QStringLiteral("Статус"), 6700, 530, 2000);
  card.txClient = box(params, QStringLiteral("txClient"), QStringLiteral("Клиент"), 100, 1000, 7300, 700);
  card.txClient->setLocked(true);
  card.txClient->setTag(QStringLiteral("0"));
  card.txClient->Change = [&card] {
    if (card.txClient->Text().isEmpty()) card.txClient->setTag(QStringLiteral("0"));
  };
  card.cmbDoc.add(frmTask::kClient, new vb::CommandButton(params, QStringLiteral("cmbDoc"), QStringLiteral("...")));
  card.cmbDoc[frmTask::kClient]->Move(8200, 1000, 500, 315);
  card.cmbDoc[frmTask::kClient]->Click = [this] { pickClient(); };

  auto* content = new vb::Frame(p, QStringLiteral("frContent"), QStringLiteral("Содержание"));
  content->Move(100, 2410, 8900, 1250);
  card.txContent = new vb::TextBox(content, QStringLiteral("txContent"), true);
  card.txContent->Move(100, 300, 8700, 850);
  card.txContent->Change = [this] { changed(); };

  auto* done = new vb::Frame(p, QStringLiteral("frExecute"), QStringLiteral("Выполнение"));
  done->Move(100, 3710, 8900, 750);
  card.cbmWorker = combo(done, QStringLiteral("cbmWorker"), QStringLiteral("Исполнитель"), 100, 300, 2700, 1100);
  card.cbmWorker->setFlexRows(5);
  (new vb::Label(done, QStringLiteral("lbDate"), QStringLiteral("Дата")))->Move(4100, 345, 500, 255);
  card.dpDateExecute = new vb::DTPicker(done, QStringLiteral("dpDateExecute"));
  card.dpDateExecute->Move(4650, 300, 1800, 315);
  card.dpDateExecute->Change = [this] { changed(); };
  card.chExecute = new vb::CheckBox(done, QStringLiteral("chExecute"), QStringLiteral("Выполнено"));
  card.chExecute->Move(6800, 330, 1500, 255);
  card.chExecute->Click = [this] { changed(); };
}

// A field's caption stands above it, or, given the caption's width, on its left.
void TaskMainPage::caption(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                           int captionWidth) {
  auto* l = new vb::Label(band, QStringLiteral("lb") + name, text);
  if (captionWidth > 0)
    l->Move(left, top + 45, captionWidth - 60, 255);
  else
    l->Move(left, top - 250, width, 240);
}

vb::TextBox* TaskMainPage::box(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                               int captionWidth) {
  caption(band, name, text, left, top, width, captionWidth);
  auto* t = new vb::TextBox(band, name);
  t->Move(left + captionWidth, top, width, 315);
  return t;
}

myComboBox* TaskMainPage::combo(QWidget* band, const QString& name, const QString& text, int left, int top, int width,
                                int captionWidth) {
  caption(band, name, text, left, top, width, captionWidth);
  auto* c = new myComboBox(band, name);
  c->Move(left + captionWidth, top, width, 315);
  c->Find = [this, c] {
    c->FlexClose();
    changed();
  };
  c->NoFind = [c] { c->FlexClose(); };
  c->LostFocus = [c] { c->FlexClose(); };
  c->GotFocus = [c] { c->ZOrder(0); };
  return c;
}

// ---------------------------------------------------------------------------------------
// Loading.

void TaskMainPage::LoadOneCombo(myComboBox* combo, std::int32_t code, const QString& name) {
  // The text and the list first: an emptied text clears the code.
  if (code != 0) combo->setText(name);
  combo->FlexClose();
  combo->setCode(code);
}

void TaskMainPage::LoadCombo() {
  frmTask& c = card();
  struct List {
    myComboBox* combo;
    const char* sql;
    std::int32_t code;
    const char* name;
  };
  const List lists[] = {
      {c.cbmModule, nullptr, 1, "Картриджи"},
      {c.cbmType, "SELECT tsk_Type.Id, tsk_Type.Name From tsk_Type ORDER BY Name ", 1, "Заказ"},
      {c.cbmPriority, "SELECT tsk_Priority.Id, tsk_Priority.Name From tsk_Priority ORDER BY Name ", 2, "Обычный"},
      {c.cbmStatus, "SELECT tsk_Status.Id, tsk_Status.Name From tsk_Status ORDER BY Name ", 1, "Прием"},
      {c.cbmWorker,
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

void TaskMainPage::load() {
  frmTask& c = card();
  loading_ = true;
  try {
    LoadCombo();
    if (c.taskId() != 0) loadTask(c.taskId());
    if (c.taskId() == 0) showNewTask();
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
}

void TaskMainPage::showNewTask() {
  frmTask& c = card();
  dateTask_ = vb::Now();
  c.txId->setText(QStringLiteral("0"));
  c.txUser->setText(CurrentWorkerName());
  c.txUser->setTag(CurrentWorkerId());
  c.txDateTask->setText(vb::Variant(dateTask_).toString());
  c.txClient->setText(QString());
  c.txClient->setTag(QStringLiteral("0"));
  c.txContent->setText(QString());
  c.dpDateExecute->setValue(vb::Variant(vb::Today().addDays(1)));
  c.chExecute->setValue(vb::vbUnchecked);
  c.chExecute->setEnabled(true);
  loaded_ = values();
}

void TaskMainPage::loadTask(std::int32_t id) {
  frmTask& c = card();
  // Left joins: a task whose section, type, priority, status or creator row is gone
  // still opens as itself, with an empty name there.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT tsk_Main.Id, tsk_Main.DateTask, tsk_Main.Module, tsk_Main.Type, tsk_Main.Priority, "
                     "tsk_Main.Status, tsk_Main.Client, tsk_Main.Content, tsk_Main.[User], tsk_Main.Worker, "
                     "tsk_Main.DateExecute, tsk_Main.Execute, Modules.Name, tsk_Type.Name, tsk_Priority.Name, "
                     "tsk_Status.Name, Clients.Name, Workers.Name, Workers_1.Name") +
          QStringLiteral(" FROM (((((((tsk_Main LEFT JOIN Modules ON tsk_Main.Module = Modules.Code) LEFT JOIN tsk_Type ON "
                         "tsk_Main.Type = tsk_Type.Id) LEFT JOIN tsk_Priority ON tsk_Main.Priority = tsk_Priority.Id) "
                         "LEFT JOIN tsk_Status ON tsk_Main.Status = tsk_Status.Id) LEFT JOIN Workers ON tsk_Main.[User] = "
                         "Workers.Id) LEFT JOIN Workers AS Workers_1 ON tsk_Main.Worker = Workers_1.Id) LEFT JOIN Clients "
                         "ON tsk_Main.Client = Clients.ID)") +
          QStringLiteral(" WHERE tsk_Main.Id = ?"),
      dao::dbOpenSnapshot, 0, {id});
  if (rs.Eof()) {
    // Gone meanwhile: the card shows a new task.
    c.taskGone();
    return;
  }
  auto text = [&rs](int i) { return textOf(rs(i).Value()); };
  auto number = [&rs](int i) { return longOf(rs(i).Value()); };
  LoadOneCombo(c.cbmModule, number(2), text(12));
  LoadOneCombo(c.cbmType, number(3), text(13));
  LoadOneCombo(c.cbmPriority, number(4), text(14));
  LoadOneCombo(c.cbmStatus, number(5), text(15));
  LoadOneCombo(c.cbmWorker, number(9), text(18));
  if (number(9) == 0) c.cbmWorker->setText(QString());
  c.txId->setText(QString::number(number(0)));
  c.txContent->setText(text(7));
  c.txClient->setText(text(16));
  c.txClient->setTag(QString::number(number(6)));
  const vb::Variant due = rs(10).Value();
  c.dpDateExecute->setValue(due.isNull() ? vb::Variant(vb::Today().addDays(1)) : due);
  c.chExecute->setValue(number(11) != 0 ? vb::vbChecked : vb::vbUnchecked);
  c.txUser->setText(text(17));
  c.txUser->setTag(QString::number(number(8)));
  const vb::Variant recorded = rs(1).Value();
  dateTask_ = recorded.isDate() ? recorded.toDate() : vb::Now();
  c.txDateTask->setText(text(1));
  // Only the creator marks his task done.
  c.chExecute->setEnabled(number(8) == longOf(CurrentWorkerId()));
  loaded_ = values();
  asRead_ = staff::TaskAsStored(id);
}

// ---------------------------------------------------------------------------------------
// Storing.

staff::TaskValues TaskMainPage::values() const {
  const frmTask& c = card();
  staff::TaskValues v;
  v.module = c.cbmModule->Code();
  v.type = c.cbmType->Code();
  v.priority = c.cbmPriority->Code();
  v.status = c.cbmStatus->Code();
  v.worker = c.cbmWorker->Code();
  v.client = longOf(c.txClient->Tag());
  v.content = c.txContent->Text();
  const vb::Variant due = c.dpDateExecute->Value();
  if (due.isDate()) v.dateExecute = due.toDate();
  v.execute = c.chExecute->Value() == vb::vbChecked;
  return v;
}

void TaskMainPage::save() {
  frmTask& c = card();
  const staff::TaskValues v = values();
  // A due date before the day the task was recorded is most often a slip of the year:
  // asked once, when the date is set, and nothing is stored on No.
  if (v.dateExecute && v.dateExecute != loaded_.dateExecute && v.dateExecute->dateOnly() < dateTask_.dateOnly() &&
      vb::MsgBox(QStringLiteral("Дата выполнения ") + v.dateExecute->dateOnly().toDisplayText() +
                     QStringLiteral(" раньше даты задания ") + dateTask_.dateOnly().toDisplayText() +
                     QStringLiteral(". Сохранить задание с этой датой выполнения?"),
                 vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
    refuseSaving();
  if (c.taskId() == 0) {
    const Result<std::int32_t> added = staff::AddTask(v, dateTask_);
    if (!shownOutcome(added)) refuseSaving();
    c.taskStored(added.value);
    loaded_ = v;
    asRead_ = staff::TaskAsStored(added.value);
    return;
  }
  const Outcome saved = staff::SaveTask(c.taskId(), v, loaded_, asRead_);
  // A task deleted elsewhere is not written again, and nothing is said.
  shownOutcome(saved);
  if (!saved.done) return;
  loaded_ = v;
  asRead_ = staff::TaskAsStored(c.taskId());
}

// ---------------------------------------------------------------------------------------
// The client and the deletion.

void TaskMainPage::pickClient() {
  try {
    if (UserStatus == 4) return;
    clsClient client;
    const QString name = client.GetClientName();
    if (CurrentClient < 1) return;
    card().txClient->setTag(QString::number(CurrentClient));
    card().txClient->setText(name);
    card().setDirty(frmTask::kTask);
  } catch (const vb::Error& e) {
    vb::showError(e, card().Name() + QStringLiteral(" cmbDoc_Click"));
  }
}

void TaskMainPage::deleteRow(int) {
  frmTask& c = card();
  if (c.taskId() == 0) return;
  if (c.creatorId() != longOf(CurrentWorkerId())) {
    vb::MsgBox(QStringLiteral("Удалить задание № ") + c.txId->Text() + QStringLiteral(" может только ") +
                   c.txUser->Text() + QStringLiteral("!"),
               vb::vbExclamation, vb::appTitle());
    return;
  }
  if (vb::MsgBox(QStringLiteral("Подтверждаете удаления задания?"), vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2,
                 vb::appTitle()) != vb::vbYes)
    return;
  if (!shownOutcome(DeleteTask(c.taskId()))) return;
  // The main window's task journal drops the row when it is brought up to date.
  c.InitCheck();
  c.Unload();
}

}  // namespace

std::unique_ptr<TaskPage> makeTaskMainPage(frmTask& card) { return std::make_unique<TaskMainPage>(card); }
