#pragma once
// "Счет": the card of one account. Page 0 holds the header and the positions, page 1 the
// documents issued against the account, page 2 its payments; the one grid fgrWork shows
// the rows of the page shown. The window is the frame (a PagedGridEditorForm): the
// header, the sums, the buttons and the editors; each page is a class of its own
// (AccountPage.h) to which the frame hands the pattern's hooks of its tab: what its rows
// are and how they are edited, added, deleted and written back. Opened through
// CurrentAccount (below 1: a new account, stored by the first "Добавить"), OpenTab and
// OpenRowId.
//
// The header boxes keep the names the printed forms read them by (ID, Number, dpDate,
// txClient, txOrgan, txWorker, cbmGoal, PDV, Sum, txSumwPdv, txDover …).
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "CheckBox.h"
#include "DTPicker.h"
#include "Frame.h"
#include "Label.h"
#include "OptionButton.h"
#include "TextBox.h"
#include "accounts/AccountCard.h"
#include "accounts/AccountSaving.h"
#include "foundation/ui/PagedGridEditorForm.h"
#include "foundation/ui/myComboBox.h"

class AccountPage;
struct ReportRequest;

class frmAccount : public PagedGridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmAccount";
  static constexpr int kPrint = 0;
  static constexpr int kClient = 3;
  static constexpr int kOrgan = 5;
  static constexpr int kDocument = 6;
  // The positions grid's columns.
  enum Col {
    cId = 0, cNo = 1, cWorkId = 2, cWork = 3, cGroupId = 4, cGroup = 5, cItemId = 6, cItem = 7, cUnit = 8,
    cQty = 9, cQtyOut = 10, cToIssue = 11, cPrice = 12, cSum = 13
  };

  // The payments grid's columns.
  enum PayCol { pId = 0, pNo = 1, pTypeId = 2, pType = 3, pDate = 4, pSum = 5, pWorker = 6, pPayRemark = 7 };
  // The documents page's grids: the documents list (fgrAct), the lines of the current
  // document (fgrWork: the positions' columns and the position a line was taken from) and
  // what was issued or bound against them (fgrWH).
  enum ActCol { aId = 0, aNo = 1, aTypeId = 2, aType = 3, aDate = 4, aNumber = 5, aSum = 6, aWorker = 7, aYes = 8,
                aDateYes = 9, aDocument = 10, aRemark = 11 };
  static constexpr int cAccountLine = 14;
  enum WHCol { wId = 0, wNo = 1, wOwner = 2, wDate = 3, wMark = 4, wItemId = 5, wName = 6, wUnit = 7, wQty = 8,
               wPrice = 9, wSum = 10, wLine = 11, wKind = 12 };
  // The pages, by their tab.
  static constexpr int kPositions = 0;
  static constexpr int kDocuments = 1;
  static constexpr int kPayments = 2;

  frmAccount();
  ~frmAccount() override;

  // ---- the header ----
  vb::Frame* frHeader = nullptr;
  vb::TextBox* ID = nullptr;
  vb::TextBox* Number = nullptr;
  vb::DTPicker* dpDate = nullptr;
  vb::TextBox* txClient = nullptr;
  vb::TextBox* txOrgan = nullptr;
  vb::TextBox* txWorker = nullptr;
  myComboBox* cbmGoal = nullptr;
  vb::ControlArray<vb::Label> lbWork;  // 2 the goal's (or the power of attorney's), 12 the number's
  // ---- the sums ----
  vb::Frame* frSum = nullptr;
  vb::TextBox* Sum = nullptr;
  vb::TextBox* PDV = nullptr;
  vb::TextBox* txSumwPdv = nullptr;
  vb::TextBox* SumA = nullptr;
  vb::TextBox* SumP = nullptr;
  vb::TextBox* txBorg = nullptr;
  vb::TextBox* tDisc = nullptr;
  vb::TextBox* Remark = nullptr;

  vb::Frame* frA4A5 = nullptr;  // the Ukrainian invoice's paper size
  vb::OptionButton* opA4 = nullptr;
  vb::OptionButton* opA5 = nullptr;
  // The popup of fgrWork, besides the pattern's items: making a document of the rows.
  vb::Menu* mnuActSelect = nullptr;  // "Выбрать все позиции для документа"
  vb::Menu* mnuActCreate = nullptr;  // "Создать документ" / "Выдача со склада"
  vb::Menu* mnuActHandle = nullptr;  // "Выдача с ручным выбором"
  vb::Menu* mnuWH = nullptr;         // "На складе: …"

  // ---- the pages ----
  // The page of a tab (the positions' for a number that is no tab), by the page base:
  // what one page alone does or shows is a hook of it that the others leave empty.
  AccountPage& page(int tab) const;

  // ---- the window's controls, as the pages ask for them (frmAccountForPages.cpp) ----
  // The tab tbDoc shows (during a tab switch already the one being opened); another shown.
  int shownTab() const;
  void showTab(int tab);
  // The header: the client's id as its box keeps it (its Tag), the client's name, the
  // account's number and date, the VAT rate and the client's discount as typed.
  QString clientTag() const;
  QString clientName() const;
  QString accountNumber() const;
  vb::Variant accountDate() const;
  QString vatText() const;
  QString discountText() const;
  // The totals the pages keep in the sums' boxes, the debt after them: the positions',
  // the documents', the payments'.
  void showPositionsTotal(double total);
  void showDocumentsTotal(double total);
  void showPaid(double paid);
  // "Добавить" is ticked; ticked or cleared as the worker would.
  bool adding() const;
  void tickNew(bool on);
  // The list editor's code, and the list closed.
  std::int32_t listCode() const;
  void closeList();
  // The power of attorney's place, the label that shows it under the pages: its top, its
  // right end; shown with that caption, or hidden.
  int goalLabelTop() const;
  int goalLabelRight() const;
  void showGoalLabel(bool shown, const QString& caption = {});
  // The popup: "Удалить" enabled for the row, the document items and the stock of the
  // row's item shown as the row allows; the grid's "Добавить" handed to the page.
  enum class PopupItem { Select, Create, HandPicked, Stock };
  void enableDelete(bool enabled);
  void showPopupItem(PopupItem which, bool shown, const QString& caption = {});
  void onPopupAdd(const QString& objectName, std::function<void()> click);

  // ---- the header ----
  // The page shown loaded again from the database.
  void LoadToForm() { reloadTab(tbDoc->Tab()); }
  // Writes back what changed: the header and the rows of the tab (-1 the page shown), in
  // one posting when both were edited.
  bool SaveChanges(int tab);
  // Writes the page's edits through the account's one saving, the header with them when
  // the worker edited it (its question about the numbers asked first, unless `agreed`
  // names them): all or none. nullopt when a move or a date was refused, its message
  // told, nothing written; an error goes to the caller. Either way a header included is
  // shown again as stored when it was refused or changed on another workstation (3197,
  // 3167).
  std::optional<accounts::accountsaving::Written> writeAccount(
      accounts::accountsaving::Edits edits, const std::optional<accounts::accountcard::Move>& agreed = std::nullopt);
  // Writes the header boxes onto the account's row; an account given another
  // organisation is moved with the numbers `agreed` names. False when nothing was
  // written: the error or refusal shown, and, for an account another workstation changed
  // meanwhile, the header shown again as it is stored now.
  bool LoadFromFormProp(const std::optional<accounts::accountcard::Move>& agreed = std::nullopt);
  void SetControls() override;
  void SetOrganParams();
  // The account's total from the positions, and the amount without VAT.
  void SetSum();
  void SetCaption();
  bool AddNewAccountT();
  // The account's checks before a row is added (its client, its organisation, an open
  // period), a new account stored; false after the refusal's message.
  bool accountReady();
  // Stores a total the pages keep in the header (SumA, SumP) as its stored rows give it.
  void UpdateAcccountTField(const QString& field);
  bool HasUnsavedChanges() const override;
  std::int32_t accountId() const;
  bool headerChanged() const { return headerDirty_; }
  // The installation's country (shared setting 37), as read when the window opened and
  // at every print: kBelarus, kUkraine, anything else 1.
  static constexpr int kBelarus = 2;
  static constexpr int kUkraine = 3;
  int country() const { return country_; }
  // Boxes set by the window itself (a total, a loaded value) while this lives mark nothing.
  class Quiet {
   public:
    explicit Quiet(frmAccount& f) : f_(f), was_(f.loading_) { f.loading_ = true; }
    ~Quiet() { f_.loading_ = was_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    bool wasQuiet() const { return was_; }

   private:
    frmAccount& f_;
    bool was_;
  };
  bool quiet() const { return loading_; }
  // The next activation (a dialog's return) reloads nothing.
  void skipNextActivation() { skipActivation_ = true; }

  // ---- handlers ----
  // "Печать": the account on the positions page, the current document on the documents
  // page; the window hides only when the print container is really there.
  void PrintDocs();
  // Shows a printout of the account in the print container. The window steps aside for
  // the preview, which reads it at every export and rebuild, and stays loaded behind it.
  void showPreview(const ReportRequest& request);
  void cmbOk_Click();
  void cmbClient_Click();
  void cmbOrgan_Click();
  void Form_Load() override;
  void Form_Activate() override;
  // Closed while the preview of its printout is open (by the new-account command, the
  // section switch, a journal that showed it again), the window closes the preview
  // first; it stays while the preview's job is still stopping.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void MouseWheel(int, int, int, int) override {}
  void Form_Resize() override;

  // The month view over the lists' date cells (made when first opened).
  vb::MonthView* ocxCalendar = nullptr;
  // Opens the month view below the current row's cell in the grid, on the day; nothing
  // opens while that day's period is closed.
  void ViewCalendar(vb::FlexGrid* grid, vb::Date day);
  void ocxCalendar_DateClick(vb::Date day);

 protected:
  // What "Ok" stores.
  bool storeEdits() override {
    InitAdds();
    return SaveChanges(-1);
  }
  // A row is added to an account with its client and organisation, in an open period,
  // and stored (a new account is stored first); then the page's own checks.
  bool mayStartNewRow(int tab) override;
  // A new account the worker has begun (its header changed) is stored by "Ok" and by Yes
  // to the closing question as "Добавить" stores it, with the same checks; an empty one
  // is no record and closes as it is.
  NewRecord newRecord() const override {
    return accountId() < 1 && headerDirty_ ? NewRecord::Entered : NewRecord::None;
  }
  bool addNewRecord() override { return accountReady(); }
  // A row the page's inserter refused is taken out of the grid and the totals.
  void insertRow(int tab, int row) override;
  // The positions' page loads the header with its rows.
  void loadTab(int tab) override;
  bool saveOnTabSwitch(int previousTab) override { return SaveChanges(previousTab); }
  std::int16_t geometrySetting() const override { return 70; }
  bool hooksMouseWheel() const override { return false; }
  void layoutControls() override;
  void commandClick(int index) override;
  // The document items hidden, then the page's items.
  void preparePopup(int tab, bool rowHasId) override;

 private:
  void loadHeader();
  // The header as it is stored now, nothing of it pending.
  void reloadHeader();
  void showHeader(const accounts::accountcard::Header& h);
  // The stored account goes over to the organisation once the worker agrees to its new
  // numbers, written at once.
  void moveToOrganisation(std::int32_t organId);
  accounts::accountcard::Header headerFromBoxes() const;
  // A date that leaves the account's year gives it the next number of the new year: the
  // worker is asked first (No the default). Yes: the numbers agreed to; No: the header
  // and the box take the stored date back, and nothing is renumbered.
  std::optional<accounts::accountcard::Move> askRedate(accounts::accountcard::Header& h);
  // Asks before the header takes a number typed far past its series' next: true when
  // there is none or the worker agreed (marked in `h`).
  bool askFarNumber(accounts::accountcard::Header& h);
  void setClient(std::int32_t clientId);
  void makeCalendar();
  // The grid whose cell the month view stands over.
  vb::FlexGrid* calendarGrid_ = nullptr;
  // The preview this window stepped aside for while it is open; nullptr when none is.
  vb::Form* openPreview() const;

  int country_ = 1;
  bool headerDirty_ = false;
  // The organisation and number of the account as stored when the window read or wrote it.
  std::int32_t loadedOrgan_ = 0;
  QString loadedNumber_;
  // The header's fields as read or last written: what a saving compares and writes by.
  FieldValues loadedFields_;
  bool loading_ = false;
  bool skipActivation_ = false;
  QPointer<vb::Form> preview_;
  // The print container is being loaded for this window's printout.
  bool previewOpening_ = false;
};
