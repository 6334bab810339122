#pragma once
// The documents page of the account window (tab 1 "Расходные документы"): the account's
// documents (acts, waybills, cash memos) in fgrAct, the lines of the current one in
// fgrWork, what was issued from stock or bound against them in fgrWH; making the issue,
// the deletions, the manual choice of works, and printing a document.
//
// AccountDocumentsPage.cpp makes and lays out the page and loads it; the documents list's
// editing and the deletions are in AccountDocumentsEditing.cpp, the issue and the
// printing in AccountDocumentsIssue.cpp.
#include <memory>
#include <vector>

#include "CheckBox.h"
#include "Label.h"
#include "TextBox.h"
#include "accounts/AccountDocuments.h"
#include "accounts/windows/AccountPage.h"
#include "foundation/ui/RowsAsRead.h"

class AccountDocumentsPage : public PositionRowsPage {
 public:
  explicit AccountDocumentsPage(frmAccount& card);

  // ---- what the frame asks of the page ----
  void load() override { LoadDocuments(); }
  void save() override;
  bool showsStoredRow() const override { return fgrAct->Rows() > 1; }
  CellEditor editor(int row, int col) const override;
  void dateClicked(vb::Date day) override;
  bool mayStartNewRow() override;
  void insertRow(int row) override;
  void sumUp() override { SetSumAct(); }
  void deleteRow(int row) override;
  void preparePopup(bool rowHasId) override;
  // "Выдача со склада": the current document's lines from the worker's warehouse.
  void documentCommand() override;
  // The page's controls and columns in the room the window gives it (shown on tab 1).
  void layout(int left, int top, int width, int bottom) override;
  // The print options as the workstation left them.
  void loadPrintOptions() override;
  // Prints the current document.
  void printDocument() override;
  printing::AccountDocument chosenDocument() const override;
  PrintOptions printOptions() const override;
  // The window opened on a document: it becomes the current one.
  void showRow(std::int32_t id) override { SetActRow(id); }
  void handPickedIssue() override { mnuActHandle_Click(); }

  // ---- the controls ----
  vb::FlexGrid* fgrAct = nullptr;
  vb::FlexGrid* fgrWH = nullptr;
  vb::ControlArray<vb::Label> lbAct;  // 0 "Содержимое", 1 "Выдача со склада"
  vb::TextBox* txDover = nullptr;     // the client's power of attorney (waybills)
  vb::CheckBox* chMater = nullptr;
  vb::CheckBox* chDateDontPrintInAct = nullptr;
  vb::CheckBox* chPrintBuyer = nullptr;
  vb::Menu* mnuPrint = nullptr;  // the Ukrainian choice: the document or the tax invoice
  vb::Menu* mnuPrintDoc = nullptr;
  vb::Menu* mnuPrintPDV = nullptr;
  // What "Добавить" adds when the account has documents: the menu mnuAdd with "Документ"
  // (mnuAddActT, EditTarget 0) and "Позицию в документ" (mnuAddAct, EditTarget 4). The
  // popup's own "Добавить" of the lines is mnuAddGrid.
  vb::Menu* mnuAddChoice = nullptr;
  vb::Menu* mnuAddActT = nullptr;
  vb::Menu* mnuAddAct = nullptr;
  vb::Menu* mnuRightClickAct = nullptr;
  vb::Menu* mnuAddActTGrid = nullptr;
  vb::Menu* mnuDeleteAct = nullptr;
  vb::Menu* mnuRightClickWH = nullptr;
  vb::Menu* mnuDeleteWH = nullptr;
  // Editing the documents list in place: the kind and "Получен" from a list, "Номер" and
  // "Примечание" in a text box; nothing is written until the page is saved.
  std::unique_ptr<GridListEditor> cbmAct;
  vb::TextBox* txtAct = nullptr;

  // Which grid the add and delete commands act on: 0 the documents, 4 the lines, 1 the
  // stock issue, 100 none chosen yet.
  std::int16_t EditTarget = 100;
  std::int32_t CurrentAct = 0;  // the current document, 0 none
  int PrintChoice = 0;          // mnuPrint: 1 the document, 2 the tax invoice

  // ---- loading and the current document ----
  void LoadDocuments();
  // 0 the lines and the issue grid, 1 the lines, 2 the issue grid.
  void LoadToFormAdd(int mode);
  void SetDocument();
  void SetActRow(std::int32_t id);
  void SetSumAct();

  // ---- handlers ----
  void fgrAct_Click();
  void fgrAct_DblClick();
  void fgrAct_MouseDown(int Button, int Shift, double X, double Y);
  void fgrWH_Click() { EditTarget = 1; }
  void fgrWH_MouseDown(int Button, int Shift, double X, double Y);
  void cbmAct_Find();
  void txtAct_KeyDown(int& KeyCode, int Shift);
  void mnuActHandle_Click();
  void mnuDeleteAct_Click();
  void mnuDeleteWH_Click();
  void PrintExcelActStart();
  void PrintExcelPDVStart();

  // The documents list was edited since it was loaded (not only opened in an editor).
  bool unsaved() const override { return actsChanged_; }

 private:
  void makeControls();
  void makeMenus();
  void connectControls();
  void documentsColumns();
  void linesColumns();
  void issueColumns();
  // The issue grid's prices: goods their batch value, a work what it cost the centre, a
  // repair the goods issued for it.
  void priceIssues();
  // Writes the text of txtAct into its cell of the documents list.
  void commitActText();
  // Adds a new, empty document and makes it the current one.
  void addDocument();
  void deleteLineRow(int row);
  void excelDocument(const QString& job);
  // The documents list as the page will write it: each listed document as read, with the
  // edits of its row.
  std::vector<accounts::accountdocs::Document> listedDocuments() const;
  // A date that leaves its year gives the document the next number of the new year: the
  // worker is asked first (No the default). Yes: the numbers agreed to; No: those
  // documents keep their stored dates, in the list too, and their numbers.
  std::vector<accounts::accountcard::Renumbered> askRedates(std::vector<accounts::accountdocs::Document>& docs);
  // Asks before each document takes a number typed far past its series' next: false once
  // the worker declines one (nothing is written, the list keeps his edits).
  static bool askFarNumbers(std::vector<accounts::accountdocs::Document>& docs);
  // The documents just written become what the page's next saving is compared with.
  void keepWritten(const std::vector<accounts::accountdocs::Document>& written);
  // The documents as the page read them (before the list was filled) or last wrote them,
  // what its saving is compared with.
  std::vector<accounts::accountdocs::Document> loaded_;
  // The current document's lines as the page read them or last wrote them.
  RowsAsRead linesRead_{QStringLiteral("AccountAct"), accounts::accountcard::positionFieldsAsRead()};
  bool lineFromPopup_ = false;  // "Добавить" came from the lines' popup: a line, unasked
  bool actsChanged_ = false;    // the documents list was edited since it was loaded
  int actEditorKey_ = 0;        // the last key pressed in txtAct
};
