#pragma once
// "Счет": the card of one account. Page 0 holds the header and the positions, page 1 the
// documents issued against the account, page 2 its payments; the one grid fgrWork shows
// the rows of the page shown. Opened through CurrentAccount (below 1: a new account,
// stored by the first "Добавить"), OpenTab and OpenRowId.
//
// The header boxes keep the names the printed forms read them by (ID, Number, dpDate,
// txClient, txOrgan, txWorker, cbmGoal, PDV, Sum, txSumwPdv, txDover …).
#include <QString>
#include <cstdint>
#include <optional>

#include "CheckBox.h"
#include "DTPicker.h"
#include "Frame.h"
#include "Label.h"
#include "OptionButton.h"
#include "TextBox.h"
#include "accounts/AccountCard.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/myComboBox.h"

class GoodsSearchBox;

class frmAccount : public GridEditorForm {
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

  frmAccount();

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

  // ---- the members the other pages and the printed forms use ----
  void LoadToForm();
  void LoadToFormProp();
  // Writes back what changed: the header, then the rows of the tab (-1 the page shown).
  bool SaveChanges(int tab);
  // Writes the header boxes onto the account's row.
  void LoadFromFormProp();
  void SetControls() override;
  void SetOrganParams();
  void SetDiscount(double percent);
  // The account's total from the positions, and the amount without VAT.
  void SetSum();
  void SetSumRow(int row);
  void SetCaption();
  bool AddNewAccountT();
  // Stores a total the pages keep in the header (SumA, SumP) as its stored rows give it.
  void UpdateAcccountTField(const QString& field);
  bool TestForUnload() const { return true; }
  // The payments page: its rows, the paid total and the debt, a payment selected.
  void LoadPayments();
  void SetSumPay();
  void SetPayRow(std::int32_t id);
  bool HasUnsavedChanges() const override;

  std::int32_t accountId() const;
  bool headerChanged() const { return headerDirty_; }
  bool isBelarus() const { return country_ == 2; }
  bool isUkraine() const { return country_ == 3; }
  // Which grid of the documents page the add and delete commands act on: 0 the
  // documents, 4 the lines, 1 the stock issue, 100 none chosen yet.
  std::int16_t EditTarget = 100;

  // ---- the documents page (page 1) ----
  // The documents list, the lines grid (fgrWork) of the current document below it and
  // what was issued or bound against those lines (fgrWH).
  enum ActCol { aId = 0, aNo = 1, aTypeId = 2, aType = 3, aDate = 4, aNumber = 5, aSum = 6, aWorker = 7, aYes = 8,
                aDateYes = 9, aDocument = 10, aRemark = 11 };
  static constexpr int cAccountLine = 14;  // the lines grid: the position a line was taken from
  enum WHCol { wId = 0, wNo = 1, wOwner = 2, wDate = 3, wMark = 4, wItemId = 5, wName = 6, wUnit = 7, wQty = 8,
               wPrice = 9, wSum = 10, wLine = 11, wKind = 12 };
  vb::FlexGrid* fgrAct = nullptr;
  vb::FlexGrid* fgrWH = nullptr;
  vb::ControlArray<vb::Label> lbAct;  // 0 "Содержимое", 1 "Выдача со склада"
  vb::TextBox* txDover = nullptr;     // the client's power of attorney (waybills)
  vb::CheckBox* chMater = nullptr;
  vb::CheckBox* chDateDontPrintInAct = nullptr;
  vb::CheckBox* chPrintBuyer = nullptr;
  vb::Frame* frA4A5 = nullptr;
  vb::OptionButton* opA4 = nullptr;
  vb::OptionButton* opA5 = nullptr;
  vb::Menu* mnuPrint = nullptr;  // the Ukrainian choice: the document or the tax invoice
  vb::Menu* mnuPrintDoc = nullptr;
  vb::Menu* mnuPrintPDV = nullptr;
  vb::Menu* mnuActSelect = nullptr;  // the popup of fgrWork: "Выбрать все позиции для документа"
  vb::Menu* mnuActCreate = nullptr;  // "Создать документ" / "Выдача со склада"
  vb::Menu* mnuActHandle = nullptr;  // "Выдача с ручным выбором"
  vb::Menu* mnuWH = nullptr;         // "На складе: …"
  // What "Добавить" adds on the documents page when the account has documents: the
  // menu mnuAdd with "Документ" (mnuAddActT, EditTarget 0) and "Позицию в документ"
  // (mnuAddAct, EditTarget 4). The popup's own "Добавить" of the lines is mnuAddGrid.
  vb::Menu* mnuAddChoice = nullptr;
  vb::Menu* mnuAddActT = nullptr;
  vb::Menu* mnuAddAct = nullptr;
  vb::Menu* mnuRightClickAct = nullptr;
  vb::Menu* mnuAddActTGrid = nullptr;
  vb::Menu* mnuDeleteAct = nullptr;
  vb::Menu* mnuRightClickWH = nullptr;
  vb::Menu* mnuDeleteWH = nullptr;
  std::int32_t CurrentAct = 0;  // the current document, 0 none
  int PrintChoice = 0;          // mnuPrint: 1 the document, 2 the tax invoice

  void LoadDocuments();
  // 0 the lines and the issue grid, 1 the lines, 2 the issue grid.
  void LoadToFormAdd(int mode);
  void SetDocument();
  void SetActRow(std::int32_t id);
  void SetSumAct();
  bool PositionsExistToVid() const;
  void mnuActSelect_Click();
  void СоздатьАкт();
  void ВыдатьСоСклада();
  void mnuActHandle_Click();
  void mnuDeleteAct_Click();
  void mnuDeleteWH_Click();
  void fgrAct_Click();
  // Editing the documents list in place: the kind and "Получен" from a list, "Номер" and
  // "Примечание" in a text box; nothing is written until the page is saved.
  std::unique_ptr<GridListEditor> cbmAct;
  vb::TextBox* txtAct = nullptr;
  void fgrAct_DblClick();
  void cbmAct_Find();
  void txtAct_KeyDown(int& KeyCode, int Shift);
  // Writes the text of txtAct into its cell of the documents list.
  void commitActText();
  void fgrWH_Click();
  void fgrAct_MouseDown(int Button, int Shift, double X, double Y);
  void fgrWH_MouseDown(int Button, int Shift, double X, double Y);
  void PrintExcelActStart();
  void PrintExcelPDVStart();

  // ---- handlers ----
  // "Печать": the account on the positions page, the current document on the documents
  // page; the window hides only when the print container is really there.
  void PrintDocs();
  void cmbOk_Click();
  void cmbClient_Click();
  void cmbOrgan_Click();
  void cbmAccountList_Find();
  void mnuDelete_Click() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;
  void MouseWheel(int, int, int, int) override {}

  // ---- the goods search, the month view, the layout ----
  // The goods search of the positions page (nullptr in a program without one): a good
  // chosen in it becomes one new position, its quantity asked next.
  GoodsSearchBox* stWork = nullptr;
  void stWork_Find();
  void stWork_GridFill();
  void stWork_NoFind();
  // The month view over the lists' date cells (made when first opened).
  vb::MonthView* ocxCalendar = nullptr;
  // Opens the month view below the current row's cell in the grid, on the day; nothing
  // opens while that day's period is closed.
  void ViewCalendar(vb::FlexGrid* grid, vb::Date day);
  void ocxCalendar_DateClick(vb::Date day);
  void Form_Resize() override;

 protected:
  // What "Ok" stores.
  bool storeEdits() override {
    InitAdds();
    return SaveChanges(-1);
  }
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void textWritten(int tab, int row, int col) override;
  void afterCommit(int tab, int row, int col) override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  int mainTextColumn(int tab) const override { return -1; }
  bool canAdd(int tab) const override { return true; }
  bool mayStartNewRow(int tab) override;
  std::vector<int> newRowCells(int tab) const override;
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  void saveOnTabSwitch(int previousTab) override;
  std::int16_t geometrySetting() const override { return 70; }
  bool hooksMouseWheel() const override { return false; }
  void layoutControls() override;
  // The page's column widths from the grid's width, after every resize and load.
  void columnWidths(int tab) override;
  void commandClick(int index) override;
  void preparePopup(int tab, bool rowHasId) override;

 private:
  vb::TextBox* box(const QString& name, vb::Frame* frame, const QString& caption, int left, int top, int width,
                   int labelWidth);
  void showHeader(const accountcard::Header& h);
  accountcard::Header headerFromBoxes() const;
  void setNumberLabel(const QString& prefix, bool loaded);
  void setClient(std::int32_t clientId);
  double cell(int row, int col) const;
  // The rows' total of a column, half up to the cent, leaving one row out (0: none).
  double totalWithout(int skippedRow, int col) const;
  static bool confirmDeletion();
  double discountPercent() const;
  accountcard::Position positionOf(int row) const;
  void priceCartridgeWork(int row);
  void positionsColumns();
  void paymentColumns();
  bool periodOpen(bool warn) const;
  // The documents page (frmAccountDocuments.cpp).
  void buildDocumentsPage();
  void loadPrintOptions();
  void layoutDocumentsPage(int left, int top, int width, int bottom);
  void documentsColumns();
  void linesColumns();
  void issueColumns();
  void saveDocumentsPage();
  void deleteLineRow();
  double available(int row) const;
  void printDocument();
  void documentDateChosen(vb::Date day);
  // Adds a new, empty document and makes it the current one (AddNewActT).
  void addDocument();
  // Whether "Добавить" on the documents page may begin a line, after asking what to add.
  bool mayAddOnDocumentsPage();
  bool lineFromPopup_ = false;  // "Добавить" came from the lines' popup: a line, unasked
  bool actsChanged_ = false;  // the documents list was edited since it was loaded
  int actEditorKey_ = 0;      // the last key pressed in txtAct
  bool cashOnly() const;
  void fillNewPayment(int row);
  accountcard::Payment paymentOf(int row) const;
  void deletePaymentRow();

  int country_ = 1;
  bool headerDirty_ = false;
  bool loading_ = false;
  bool modelStep_ = false;  // the model list follows the manufacturer's on column 7
  std::int32_t manufacturer_ = 0;
  bool skipActivation_ = false;

  // ---- the goods search, the month view, the layout ----
  void makeGoodsSearch();
  void makeCalendar();
  // The width the page's columns share.
  int gridWidthForColumns() const;
  void paymentDateChosen(vb::Date day);
  bool singlePick_ = false;    // the row being added came from the goods search
  bool pickStarting_ = false;  // its empty row is being made: no list opens on it
};
