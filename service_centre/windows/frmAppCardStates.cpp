// Page 5 "Состояние ремонта": every repair of the card with its state and inspection
// result, and below, in fgrWH, the history of states of the repair chosen.
//
// A state chosen here opens a new history entry (a second choice before saving replaces
// it); the page stores states, history and the journal of its edits together. A state
// that asks to tell the client is stored at once and only then offered to the mail job,
// so that the client never hears of a state the card did not keep.
//
// The history has editors of its own over fgrWH: the month view for "Дата окончания",
// the workers' list for "Ответственный" (open to every worker here) and a text box for
// "Примечание". What they write is stored with the page, like the rest of the history.
#include <algorithm>
#include <set>

#include "Clock.h"
#include "DTPicker.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Label.h"
#include "Menu.h"
#include "Recordset.h"
#include "Runtime.h"
#include "TextBox.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/GridListEditor.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/TestPeriod.h"
#include "foundation/WorkText.h"
#include "service_centre/RepairStates.h"
#include "service_centre/windows/AppCardColumns.h"
#include "service_centre/windows/AppCardPage.h"
#include "service_centre/windows/AppCardSecondGrid.h"

namespace {

enum StateCol { kSId = 0, kSNumber, kSTalon, kSReceived, kSStateId, kSState, kSStateSet, kSInspect, kSColor };
enum HistoryCol { kHId = 0, kHNumber, kHStart, kHStateId, kHState, kHEnd, kHWorkerId, kHWorker, kHRemark, kHColor };

class StatesPage : public AppCardPage {
 public:
  explicit StatesPage(frmAppCard& card) : AppCardPage(card), history_(secondGrid(card)) {
    menu_ = secondGridMenu(card);
    QWidget* c = card.client();
    lbHistory_ = new vb::Label(c, QStringLiteral("lbHistory"), QStringLiteral("История смены состояния ремонта"));
    lbHistory_->setVisible(false);
    txtWH_ = new vb::TextBox(c, QStringLiteral("txtWH"));
    txtWH_->setVisible(false);
    txtWH_->setMaxLength(255);
    txtWH_->KeyDown = [this](int& key, int) {
      lastKey_ = key;
      TextOverCellKey(txtWH_, key, [this] { remarkTyped(); }, [this] { hideEditors(); });
    };
    txtWH_->LostFocus = [this] {
      // A note left with the mouse is kept, as the grid's text editor keeps its text.
      if (txtWH_->Visible() && !txtWH_->Text().isEmpty() && lastKey_ != vb::vbKeyReturn &&
          lastKey_ != vb::vbKeyEscape)
        remarkTyped();
      lastKey_ = 0;
    };
    cbmWH_ = makeMyComboListEditor(c, QStringLiteral("cbmWorkWH"));
    cbmWH_->control()->setVisible(false);
    cbmWH_->Find = [this] { workerChosen(); };
    cbmWH_->NoFind = [this] { cbmWH_->control()->setVisible(false); };
    cbmWH_->LostFocus = [this] { cbmWH_->control()->setVisible(false); };
    calendarWH_ = new vb::MonthView(c, QStringLiteral("ocxCalendarWH"));
    calendarWH_->setVisible(false);
    calendarWH_->Move(0, 0, 3000, 2600);
    calendarWH_->DateClick = [this](vb::Date day) { endDateClicked(day); };
    calendarWH_->KeyDown = [this](int& key, int) {
      this->card().monthViewKeyDown(key, calendarWH_, calendarWH_->Value(), history(),
                              [this](vb::Date day) { endDateClicked(day); });
    };
    calendarWH_->LostFocus = [this] { calendarWH_->setVisible(false); };
    hookSecondGrid(card, frmAppCard::kStates,
                   {[this] { historyClick(); }, [this](int button, double x) { historyMouseDown(button, x); },
                    [this] { historyDblClick(); }});
    // An editor stays over its cell: a scrolled history drops it, as fgrWork drops its own.
    vb::FlexGrid* shared = secondGrid(card);
    shared->Scroll = [this, before = shared->Scroll] {
      if (this->card().page() == frmAppCard::kStates) hideEditors();
      before();
    };
  }

  void load() override {
    hookGrids();
    const double w = pageUnit(grid()->Width(), 7);
    GridCols = {{0, QStringLiteral("ID"), 1},
                {pageTwips(w / 4), QStringLiteral("#"), 4},
                {pageTwips(w - w / 2), QStringLiteral("Талон"), 4},
                {pageTwips(w), QStringLiteral("Дата приема"), 4},
                {0, QStringLiteral("Id_state"), 1},
                {pageTwips(2 * w), QStringLiteral("Состояние"), 1},
                {pageTwips(w + w / 4), QStringLiteral("Дата установки"), 4},
                {pageTwips(2 * w), QStringLiteral("Результат осмотра"), 1},
                {0, QStringLiteral("Color"), 1}};
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AppRepair.Id, AppRepair.Number, AppRepair.DateFirst, AppRepair.Id_state, AppState.Name, "
                       "AppRepair.Date_state, AppRepair.InspectResult, AppState.Color FROM AppRepair LEFT JOIN AppState "
                       "ON AppRepair.Id_state = AppState.Id WHERE AppRepair.Cart = ? ORDER BY AppRepair.DateFirst"),
        dao::dbOpenSnapshot, 0, {CurrentAppCard});
    RefreshFGridTotal(grid(), rs, 0, 0, false, true, vb::Variant(), kSColor, kSNumber, 0, 0, 0, 0, 0, 0,
                      repairsRead_.reading());
    journal_.clear();
    changed_.clear();
    historyChanged_ = false;
    owner_ = grid()->Rows() > 1 ? 1 : 0;
    if (owner_ != 0) {
      grid()->setRow(1);
      SelectRow(grid(), 1, kSColor - 1, false, false);
    }
    LoadToFormStatesHistory(owner_ != 0 ? grid()->TextMatrix(1, kSId).toInt() : 0);
  }

  void layout(int left, int width) override { layoutSecondGrid(card(), left, width); }

  void showControls(bool shown) override {
    if (!shown) hideEditors();
    lbHistory_->setVisible(shown);
    // Shared with the parts page: the page left hides it first, the page shown shows it.
    history()->setVisible(shown);
    if (!shown) return;
    const int label = 255;
    lbHistory_->Move(grid()->Left(), grid()->Top() + grid()->Height() / 2 + 30, grid()->Width(), label);
    history()->setTop(grid()->Top() + grid()->Height() / 2 + 60 + label);
    history()->setHeight(std::max(600, grid()->Height() / 2 - 60 - label));
    grid()->setHeight(grid()->Height() / 2);
    // A state's history entry is deleted from its popup, not by the page's button.
    card().showButton(frmAppCard::kDelete, false);
  }

  void save() override {
    RepairStatesPage page;
    page.cardId = CurrentAppCard;
    // Only the rows edited here: a state another workstation set meanwhile stays.
    std::set<int> rows(changed_.begin(), changed_.end());
    for (int row : card().editedRows(frmAppCard::kStates)) rows.insert(row);
    for (int row : rows) {
      if (row < 1 || row >= grid()->Rows()) continue;
      const std::int32_t id = grid()->TextMatrix(row, kSId).toInt();
      page.repairs.push_back({id, grid()->TextMatrix(row, kSStateId).toInt(), dateInCell(grid()->TextMatrix(row, kSStateSet)),
                              grid()->TextMatrix(row, kSInspect), repairsRead_.of(id)});
    }
    if (historyChanged_ && owner_ != 0) {
      page.historyRepair = grid()->TextMatrix(owner_, kSId).toInt();
      for (int row = 1; row < history()->Rows(); ++row) {
        const std::int32_t id = history()->TextMatrix(row, kHId).toInt();
        page.history.push_back({id, history()->TextMatrix(row, kHStateId).toInt(),
                                dateInCell(history()->TextMatrix(row, kHStart)), dateInCell(history()->TextMatrix(row, kHEnd)),
                                history()->TextMatrix(row, kHWorkerId).toInt(), history()->TextMatrix(row, kHRemark),
                                historyRead_.of(id)});
      }
    }
    page.journal = journal_;
    const Outcome out = SaveRepairStates(page);
    for (const Refusal& m : out.messages) m.show();
    if (!out.done) throw frmAppCard::SavingRefused{};
    journal_.clear();
    changed_.clear();
    historyChanged_ = false;
    for (const RepairStateRow& r : page.repairs) repairsRead_.reread(r.repairId);
    for (std::size_t i = 0; i < page.history.size(); ++i) {
      history()->setTextMatrix(static_cast<int>(i) + 1, kHId, QString::number(page.history[i].id));
      historyRead_.reread(page.history[i].id);
    }
  }

  bool unsaved() const override { return historyChanged_ || !journal_.isEmpty(); }

  CellEditor editor(int, int col) const override {
    if (col == kSState)
      return CellEditor::choice(
          QStringLiteral("SELECT AppState.Id, AppState.Name, AppState.Email FROM AppState ORDER BY AppState.Name"), kSStateId);
    return CellEditor::none();
  }

  bool dblClick(int row, int col) override {
    if (col != kSInspect) return false;
    card().ViewMemo(kSInspect, grid()->TextMatrix(row, kSInspect), QStringLiteral("Результат осмотра"));
    return true;
  }

  void textWritten(int row, int col) override {
    if (col != kSInspect) return;
    changed_.insert(row);
    journal_ << QStringLiteral("Ремонт %1: Установка  результата осмотра в ").arg(row) +
                      grid()->TextMatrix(row, kSInspect).left(50);
  }

  void listChosen(int row, int col, std::int32_t code, const QString& name) override {
    if (col != kSState) return;
    if (code == grid()->TextMatrix(row, kSStateId).toInt()) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете установку состояния ремонта в ") + name + QStringLiteral(" ?"),
                   vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2, vb::appTitle()) != vb::vbYes)
      return;
    if (row != owner_) showHistoryOf(row);
    grid()->setTextMatrix(row, kSStateId, QString::number(code));
    grid()->setTextMatrix(row, kSState, name);
    grid()->setTextMatrix(row, kSStateSet, vb::Variant(vb::Now()).toString());
    journal_ << StateSetJournalLine(row, name);
    changed_.insert(row);
    // The new state's colour at once, as the next loading paints it.
    const std::int32_t colour = longOf(ReturnValueFromRecordset(
        QStringLiteral("SELECT AppState.Color FROM AppState WHERE AppState.Id = ?"), QStringLiteral("0"), {code}));
    grid()->setTextMatrix(row, kSColor, QString::number(colour));
    paintStateCell(grid(), row, kSNumber, colour);
    SetStatusHistory(code, name, colour);
    card().setDirty(frmAppCard::kStates);
    if (!StateMarkedForNotice(code)) return;
    // A notice that does not go says why, so that nobody waits for a client's call.
    if (const QString why = NoticeNotSentReason(CurrentAppCard); !why.isEmpty())
      vb::MsgBox(why, vb::vbInformation, vb::appTitle());
    else
      notifyClient(row, name);
  }

  void deleteSecondRow() override {
    hideEditors();
    if (card().readOnly() || !frmAppCard::storedCard() || owner_ == 0) return;
    if (history()->Rows() < 2 || history()->Row() != 1) return;
    const std::int32_t entry = history()->TextMatrix(1, kHId).toInt();
    if (entry <= 0) return;
    if (vb::MsgBox(QStringLiteral("Подтверждаете удаление записи ?"), vb::vbYesNo + vb::vbDefaultButton2,
                   vb::appTitle()) != vb::vbYes)
      return;
    RestoredState restored;
    const Outcome out = DeleteStateHistoryEntry(CurrentAppCard, grid()->TextMatrix(owner_, kSId).toInt(), owner_, entry,
                                                restored);
    for (const Refusal& m : out.messages) m.show();
    if (!out.done) return;
    // The repair took its previous state here: that is the state this page read of it.
    repairsRead_.reread(grid()->TextMatrix(owner_, kSId).toInt());
    grid()->setTextMatrix(owner_, kSStateId, QString::number(restored.stateId));
    grid()->setTextMatrix(owner_, kSState, restored.stateName);
    grid()->setTextMatrix(owner_, kSStateSet, restored.started ? vb::Variant(*restored.started).toString() : QString());
    paintStateCell(grid(), owner_, kSNumber, restored.colour);
    history()->setRow(1);
    RemoveRow(history());
    repaintHistory();
  }

 private:
  vb::FlexGrid* history() const { return history_; }

  // The page chooses the repair whose history it shows by the clicks on fgrWork, and
  // offers the deletion of the newest entry on fgrWH's row 1.
  void hookGrids() {
    if (hooked_) return;
    hooked_ = true;
    grid()->Click = [this] {
      card().fgrWork_Click();
      card().setEditTarget(frmAppCard::kTargetWork);
      if (card().page() == frmAppCard::kStates) showHistoryOf(grid()->Row());
    };
  }

  void historyClick() {
    card().setEditTarget(frmAppCard::kTargetWH);
    if (history()->Row() >= 1 && history()->Row() < history()->Rows())
      SelectRow(history(), history()->Row(), kHColor - 1, false, false);
  }

  // The left button marks the column a double click edits; the right one offers the
  // deletion of the newest entry (row 1) and nothing on the other rows.
  void historyMouseDown(int button, double x) {
    if (button != vb::vbRightButton) {
      if (const int col = FlexColumnUnder(history(), x); col >= 0) historyCol_ = col;
      return;
    }
    if (card().readOnly() || history()->MouseRow() != 1 || history()->Rows() < 2) return;
    hideEditors();
    history()->setRow(1);
    card().setEditTarget(frmAppCard::kTargetWH);
    menu_.stock->setVisible(false);
    menu_.history->setVisible(false);
    menu_.remove->setVisible(true);
    card().PopupMenu(menu_.menu);
  }

  // ---- the history's editors ----

  void historyDblClick() {
    const int row = history()->Row();
    if (card().readOnly() || owner_ == 0 || row < 1 || row >= history()->Rows()) return;
    card().setEditTarget(frmAppCard::kTargetWH);
    hideEditors();
    card().noteEditorOpening(frmAppCard::kStates);
    editRow_ = row;
    history()->setCol(historyCol_);
    switch (historyCol_) {
      case kHEnd: {
        const vb::Date today = vb::Today();
        if (!TestPeriod(today, -1)) return;
        const int left = history()->Left() + history()->CellLeft();
        const int top = history()->Top() + (row + 1) * history()->RowHeight(0);
        calendarWH_->Move(left, std::max(0, std::min(top, card().ScaleHeight() - calendarWH_->Height())));
        calendarWH_->setValue(today);
        calendarWH_->setVisible(true);
        calendarWH_->ZOrder(0);
        calendarWH_->SetFocus();
        break;
      }
      case kHWorker:
        cbmWH_->setDatabase(&MainDb);
        cbmWH_->SetWidth({vb::Variant(0), vb::Variant(1)});
        cbmWH_->pstSQL(
            QStringLiteral("SELECT Workers.Id, Workers.Name FROM Workers WHERE Workers.StatusId <> 3 ORDER BY Workers.Name"));
        cbmWH_->setFlexRows(8);
        cbmWH_->OpenOverCell(history(), history()->CellLeft(), history()->CellWidth(),
                             history()->TextMatrix(row, kHWorker), FlexRowCode(history(), row, kHWorkerId));
        break;
      case kHRemark:
        lastKey_ = 0;
        OpenTextOverCell(txtWH_, history(), kHRemark, 0);
        break;
      default: break;
    }
  }

  void endDateClicked(vb::Date day) {
    // The day the entry ends on already changes nothing: no mark, no journal line.
    if (card().closeOnCellValue(calendarWH_, history(),
                                editing() && GridEditorForm::sameDay(history()->TextMatrix(editRow_, kHEnd), day)))
      return;
    calendarWH_->setVisible(false);
    if (!editing() || !TestPeriod(day, -1)) return;
    const QString text = TrimNonDigitTail(vb::Variant(day));
    history()->setTextMatrix(editRow_, kHEnd, text);
    journal_ << QStringLiteral("Ремонт %1: Установка  даты окончания сост. ").arg(owner_) +
                    history()->TextMatrix(editRow_, kHState) + QStringLiteral(" в ") + text;
    historyEdited();
  }

  void workerChosen() {
    if (cbmWH_->closeOnOpenedRow(history())) return;
    cbmWH_->control()->setVisible(false);
    if (!editing() || cbmWH_->Code() == 0) return;
    history()->setTextMatrix(editRow_, kHWorkerId, QString::number(cbmWH_->Code()));
    history()->setTextMatrix(editRow_, kHWorker, cbmWH_->Text());
    journal_ << QStringLiteral("Ремонт %1: Установка ответственного ").arg(owner_) +
                    history()->TextMatrix(editRow_, kHState) + QStringLiteral(" в ") + cbmWH_->Text();
    historyEdited();
  }

  void remarkTyped() {
    const QString text = txtWH_->Text();
    hideEditors();
    if (!editing()) return;
    history()->setTextMatrix(editRow_, kHRemark, text);
    historyEdited();
  }

  // The row being edited is still there (a load or a deletion may have come between).
  bool editing() const { return owner_ != 0 && editRow_ >= 1 && editRow_ < history()->Rows(); }

  void historyEdited() {
    historyChanged_ = true;
    card().setDirty(frmAppCard::kStates);
    history()->SetFocus();
  }

  void hideEditors() {
    txtWH_->setVisible(false);
    txtWH_->setText(QString());
    cbmWH_->control()->setVisible(false);
    calendarWH_->setVisible(false);
  }

  // A state's colour in its row's "#" cell; a state without one leaves the row's own.
  static void paintStateCell(vb::FlexGrid* g, int row, int col, std::int32_t colour) {
    if (row < 1 || row >= g->Rows()) return;
    g->setCellBackColorAt(row, col, colour > 0 ? static_cast<std::uint32_t>(colour) : zebraColor(row));
  }
  // After rows moved: the rows' own colours and each entry's state colour again.
  void repaintHistory() {
    for (int r = 1; r < history()->Rows(); ++r) {
      history()->setRowBackColor(r, zebraColor(r));
      paintStateCell(history(), r, kHNumber, longOf(history()->TextMatrix(r, kHColor)));
    }
  }

  // Stores the history shown before another repair's is shown.
  void showHistoryOf(int row) {
    if (row < 1 || row >= grid()->Rows() || row == owner_) return;
    if (historyChanged_ && !card().saveIfDirty(frmAppCard::kStates)) return;
    owner_ = row;
    SelectRow(grid(), row, kSColor - 1, false, false);
    LoadToFormStatesHistory(grid()->TextMatrix(row, kSId).toInt());
  }

  void LoadToFormStatesHistory(std::int32_t repairId) {
    const double w = pageUnit(grid()->Width(), 7);
    GridCols = {{0, QStringLiteral("ID"), 1},
                {pageTwips(w / 4), QStringLiteral("#"), 4},
                {pageTwips(1.2 * w), QStringLiteral("Дата начала"), 4},
                {0, QStringLiteral("СтатусКод"), 1},
                {pageTwips(1.2 * w), QStringLiteral("Состояние"), 1},
                {pageTwips(w), QStringLiteral("Дата окончания"), 4},
                {0, QStringLiteral("ОтветственКод"), 1},
                {pageTwips(1.5 * w - w / 4), QStringLiteral("Ответственный"), 1},
                {pageTwips(2.1 * w), QStringLiteral("Примечание"), 1},
                {0, QStringLiteral("Color"), 1}};
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT AppRepairStates.Id, AppRepairStates.Date_start, AppRepairStates.Id_state, AppState.Name, "
                       "AppRepairStates.Date_end, AppRepairStates.Worker_state, Workers.Name, AppRepairStates.Remark, "
                       "AppState.Color FROM (AppRepairStates INNER JOIN AppState ON AppRepairStates.Id_state = "
                       "AppState.Id) LEFT JOIN Workers ON AppRepairStates.Worker_state = Workers.Id WHERE "
                       "AppRepairStates.Id_main = ? ORDER BY AppRepairStates.Id DESC"),
        dao::dbOpenSnapshot, 0, {repairId});
    hideEditors();
    editRow_ = 0;
    RefreshFGridTotal(history(), rs, 0, 0, false, true, vb::Variant(), kHColor, kHNumber, 0, 0, 0, 0, 0, 0,
                      historyRead_.reading());
    historyChanged_ = false;
  }

  // A new entry in row 1, or the entry not stored yet there taken over.
  void SetStatusHistory(std::int32_t stateId, const QString& name, std::int32_t colour) {
    hideEditors();
    vb::FlexGrid* h = history();
    if (h->Rows() < 2 || !h->TextMatrix(1, kHId).isEmpty()) h->AddItem(QString(), 1);
    h->setTextMatrix(1, kHStateId, QString::number(stateId));
    h->setTextMatrix(1, kHState, name);
    h->setTextMatrix(1, kHStart, vb::Variant(vb::Now()).toString());
    h->setTextMatrix(1, kHWorkerId, CurrentWorkerId());
    h->setTextMatrix(1, kHWorker, CurrentWorkerName());
    h->setTextMatrix(1, kHColor, QString::number(colour));
    for (int r = 1; r < h->Rows(); ++r) h->setTextMatrix(r, kHNumber, QString::number(r));
    repaintHistory();
    historyChanged_ = true;
  }

  // The state is stored first; a save that fails tells the client nothing.
  void notifyClient(int row, const QString& name) {
    if (!card().saveIfDirty(frmAppCard::kStates)) return;
    const std::int32_t entry = history()->TextMatrix(1, kHId).toInt();
    const vb::Date received = dateInCell(grid()->TextMatrix(row, kSReceived)).value_or(vb::Today());
    const Result<bool> told = NotifyClientOfState(CurrentAppCard, entry, name, received);
    for (const Refusal& m : told.messages) m.show();
    if (told.value) LoadToFormStatesHistory(grid()->TextMatrix(owner_, kSId).toInt());
  }

  int owner_ = 0;  // the row of fgrWork whose history fgrWH shows
  bool historyChanged_ = false;
  bool hooked_ = false;
  QStringList journal_;  // the journal lines of the edits not stored yet
  std::set<int> changed_;  // rows whose state or inspection changed since the last save
  // The repairs and the history's entries as the page read them: the saving writes only
  // what the worker changed.
  RowsAsRead repairsRead_{QStringLiteral("AppRepair"), repairStateFieldsAsRead()};
  RowsAsRead historyRead_{QStringLiteral("AppRepairStates"), stateHistoryFieldsAsRead()};
  SecondGridMenu menu_;
  // The second grid, shared with the parts page: the history of the repair's states.
  vb::FlexGrid* history_ = nullptr;
  vb::Label* lbHistory_ = nullptr;
  // The history's editors, the column a double click edits and the row being edited.
  vb::TextBox* txtWH_ = nullptr;
  std::unique_ptr<GridListEditor> cbmWH_;
  vb::MonthView* calendarWH_ = nullptr;
  int historyCol_ = 0;
  int editRow_ = 0;
  int lastKey_ = 0;
};

}  // namespace

std::unique_ptr<AppCardPage> makeStatesPage(frmAppCard& card) { return std::make_unique<StatesPage>(card); }
