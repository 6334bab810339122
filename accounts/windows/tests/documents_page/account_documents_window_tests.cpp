// The documents page of the account window driven through its own handlers: a document
// made from the positions, the issue, the deletions and their refusals, the printed
// form asked for, and a picture of the page for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "Form.h"
#include "GridEditorHands.h"
#include "caption_fit.h"
#include "Menu.h"
#include "accounts/windows/frmAccount.h"
#include "accounts/windows/tests/account_pages.h"
#include "accounts/tests/documents_page/documents_fixture.h"
#include "foundation/Settings.h"

namespace {

using F = frmAccount;

class AccountDocumentsWindowTest : public testsupport::AccountDocumentsFixture {
 protected:
  void SetUp() override {
    AccountDocumentsFixture::SetUp();
    SetPar(71, QStringLiteral("11"));
    UserStatus = 1;
    OpenTab = 0;
    OpenRowId = 0;
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    AccountDocumentsFixture::TearDown();
  }
  F& open() {
    vb::Forms::destroyAll();
    CurrentAccount = 1;
    F& f = vb::Forms::get<F>();
    f.Show(vb::vbModeless);
    hands.form = &f;
    return f;
  }
  static QStringList column(vb::FlexGrid* grid, std::initializer_list<int> cols) {
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r) {
      QStringList row;
      for (int c : cols) row << grid->TextMatrix(r, c);
      out << row.join(u'|');
    }
    return out;
  }
  // "Создать документ" on the positions page: the page of the new document follows.
  F& withDocument() {
    F& f = open();
    f.cmbDoc_Click(F::kDocument);
    EXPECT_EQ(f.tbDoc->Tab(), 1);
    return f;
  }
  // Has every popup note its visible items, joined by "/", instead of showing.
  static void notePopups(QStringList& shown) {
    vb::Menu::setPopupRunner([&shown](vb::Menu& m) {
      QStringList items;
      for (vb::Menu* item : m.items())
        if (item->Visible()) items << item->Caption();
      shown << items.join(u'/');
    });
  }
  // A click on a line as the mouse gives it: through the grid's own events.
  static void clickLine(F& f, int row, int col) {
    f.fgrWork->setRow(row);
    f.fgrWork->MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrWork, col), 0);
    f.fgrWork->Click();
  }
  // Opens the documents list's editor over the first document's cell, as a click and a
  // double click there do.
  static void editDocument(F& f, int col) {
    AccountDocumentsPage& page = documentsPage(f);
    page.fgrAct->setRow(1);
    page.fgrAct_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(page.fgrAct, col), 0);
    page.fgrAct_DblClick();
  }
  // Types into the first document's «Номер» or «Примечание» and presses Enter.
  static void typeDocument(F& f, int col, const QString& text) {
    editDocument(f, col);
    ASSERT_TRUE(documentsPage(f).txtAct->Visible());
    documentsPage(f).txtAct->setText(text);
    int enter = vb::vbKeyReturn;
    documentsPage(f).txtAct_KeyDown(enter, 0);
  }
  // The window opened again on its documents page, nothing of it edited.
  F& reopenOnDocuments() {
    OpenTab = 1;
    F& f = open();
    EXPECT_EQ(f.tbDoc->Tab(), 1);
    EXPECT_FALSE(f.HasUnsavedChanges());
    return f;
  }
  testsupport::GridEditorHands hands;
};

TEST_F(AccountDocumentsWindowTest, CreateDocumentTakesEveryRemainderAndShowsTheNewDocument) {
  paper(1, 4, 10);
  // The positions' popup offers the document while something is left to take, and tells
  // what the warehouse (or the client's unbilled works) holds for the row.
  F& pos = open();
  QStringList shown;
  notePopups(shown);
  for (int row : {1, 2}) {
    pos.fgrWork->setRow(row);
    pos.fgrWork_MouseDown(vb::vbRightButton, 0, 1, 0);
  }
  EXPECT_EQ(shown, (QStringList{"Добавить/Редактировать/Удалить/Выбрать все позиции для документа/Создать документ/На складе: 4",
                                "Добавить/Редактировать/Удалить/Выбрать все позиции для документа/Создать документ/На складе: 2"}));
  vb::Menu::setPopupRunner(nullptr);

  F& f = withDocument();
  EXPECT_EQ(column(documentsPage(f).fgrAct, {F::aTypeId, F::aType, F::aDate, F::aNumber, F::aSum, F::aWorker, F::aYes}),
            QStringList{"6|Акт выполненных работ|11.12.2026|1|650,02|Сидоров|Нет"});
  EXPECT_EQ(column(f.fgrWork, {F::cItem, F::cQty, F::cQtyOut, F::cToIssue, F::cPrice, F::cSum}),
            (QStringList{"A4|5|0|0|10|50", "Q2612A|3|0|0|100,005|300,02", "LJ1020|1|0|0|300|300"}));
  EXPECT_EQ(f.SumA->Text(), QStringLiteral("650,02"));
  EXPECT_EQ(f.txBorg->Text(), QStringLiteral("650,02"));
  EXPECT_EQ(rows("SELECT QTYout FROM Account ORDER BY Id"), (QStringList{"5", "3", "1"}));
  EXPECT_EQ(rows("SELECT SumA FROM AccountT"), QStringList{"650,02"});
  EXPECT_TRUE(documentsPage(f).chMater->Visible());
  EXPECT_FALSE(documentsPage(f).txDover->Visible());
  // The print options show their whole captions, side by side.
  for (vb::CheckBox* box : {documentsPage(f).chMater, documentsPage(f).chDateDontPrintInAct, documentsPage(f).chPrintBuyer}) {
    auto* button = box->findChild<QAbstractButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_LE(button->sizeHint().width(), box->width()) << box->Caption().toStdString();
  }
  EXPECT_LE(documentsPage(f).chMater->Left() + documentsPage(f).chMater->Width(), documentsPage(f).chDateDontPrintInAct->Left());
  EXPECT_EQ(f.cmbDoc[F::kDocument]->Caption(), QStringLiteral("Выдача со склада"));

  // Everything is in a document now: a second one has nothing to take.
  f.tbDoc->setTab(0);
  f.cmbDoc_Click(F::kDocument);
  EXPECT_EQ(messages().last(), QStringLiteral("Выберите позиции для расходного документа!"));
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountActT"), QStringList{"1"});
}

TEST_F(AccountDocumentsWindowTest, TheDocumentsListIsEditedInPlaceAndStoredWithThePage) {
  F& f = withDocument();
  const auto edit = [&](int col) {
    documentsPage(f).fgrAct->setRow(1);
    documentsPage(f).fgrAct_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(documentsPage(f).fgrAct, col), 0);
    documentsPage(f).fgrAct_DblClick();
  };
  edit(F::aType);
  ASSERT_TRUE(documentsPage(f).cbmAct->control()->Visible());
  testsupport::chooseInList(documentsPage(f).cbmAct->core(), QStringLiteral("Расходная накладная"));
  EXPECT_TRUE(documentsPage(f).txDover->Visible()) << "a waybill names the client's power of attorney";
  documentsPage(f).txDover->setText(QStringLiteral("Д-15"));
  edit(F::aYes);
  testsupport::chooseInList(documentsPage(f).cbmAct->core(), QStringLiteral("Да"));
  EXPECT_EQ(documentsPage(f).fgrAct->TextMatrix(1, F::aDateYes), QStringLiteral("11.12.2026"));
  // The day received, and the document's own day, from the month view.
  edit(F::aDateYes);
  ASSERT_TRUE(f.ocxCalendar->Visible());
  f.ocxCalendar_DateClick(vb::Date::fromParts(2026, 12, 9));
  EXPECT_FALSE(f.ocxCalendar->Visible());
  edit(F::aDate);
  f.ocxCalendar_DateClick(vb::Date::fromParts(2026, 12, 8));
  edit(F::aNumber);
  ASSERT_TRUE(documentsPage(f).txtAct->Visible());
  documentsPage(f).txtAct->setText(QStringLiteral("АБ 12"));
  int enter = vb::vbKeyReturn;
  documentsPage(f).txtAct_KeyDown(enter, 0);
  EXPECT_EQ(rows("SELECT TypeDoc, [Number], [Yes] FROM AccountActT"), QStringList{"6|1|False"}) << "nothing before saving";
  f.cmbOk_Click();
  EXPECT_EQ(rows("SELECT TypeDoc, [Date], [Number], [Yes], DateYes, Document FROM AccountActT"),
            QStringList{"7|08.12.2026|12|True|09.12.2026|Д-15"});
  // Opened on the documents page (as the journal opens a document), the waybill is
  // current and its lines name goods, not works.
  run({"INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Number]) VALUES (50, 1, 6, '2')"});
  OpenTab = 1;
  OpenRowId = 50;
  F& again = open();
  EXPECT_EQ(again.tbDoc->Tab(), 1);
  EXPECT_EQ(documentsPage(again).CurrentAct, 50);
  documentsPage(again).fgrAct->setRow(1);
  documentsPage(again).fgrAct_Click();
  EXPECT_EQ(again.fgrWork->ColWidth(F::cWork), 0);
  EXPECT_GT(again.fgrWork->ColWidth(F::cItem), 0);
  // "Нет" empties the day it was received.
  documentsPage(again).fgrAct->setRow(1);
  documentsPage(again).fgrAct_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(documentsPage(again).fgrAct, F::aYes), 0);
  documentsPage(again).fgrAct_DblClick();
  testsupport::chooseInList(documentsPage(again).cbmAct->core(), QStringLiteral("Нет"));
  again.tbDoc->setTab(2);
  EXPECT_EQ(rows("SELECT [Yes], DateYes FROM AccountActT WHERE Id <> 50"), QStringList{"False|Null"});
}

TEST_F(AccountDocumentsWindowTest, AddOnTheDocumentsPageAsksWhetherADocumentOrALineIsAdded) {
  struct Case {
    const char* what;
    bool document;       // the account has a document already
    const char* chosen;  // the item of mnuAdd chosen; nullptr: the menu dismissed
    QStringList menus;   // the menus shown
    int documents;
    bool newLine;        // an empty line waits with its group list open
    int ticked;
    int target;
  } cases[] = {
      {"no document yet: one is added unasked", false, nullptr, {}, 1, false, vb::vbUnchecked, 0},
      {"«Документ»", true, "mnuAddActT", {"Документ/Позицию в документ"}, 2, false, vb::vbUnchecked, 0},
      {"«Позицию в документ»", true, "mnuAddAct", {"Документ/Позицию в документ"}, 1, true, vb::vbChecked, 4},
      {"dismissed: nothing, the box stays ticked", true, nullptr, {"Документ/Позицию в документ"}, 1, false,
       vb::vbChecked, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM AccountAct", "DELETE FROM AccountActT", "UPDATE Account SET QTYout = 0"});
    F& f = c.document ? withDocument() : open();
    if (!c.document) f.tbDoc->setTab(1);
    // A click into the lines beforehand decides nothing.
    if (f.fgrWork->Rows() > 1) clickLine(f, 1, F::cItem);
    QStringList shown;
    vb::Menu::setPopupRunner([&](vb::Menu& m) {
      QStringList items;
      for (vb::Menu* item : m.items())
        if (item->Visible()) items << item->Caption();
      shown << items.join(u'/');
      if (c.chosen) m.item(QString::fromUtf8(c.chosen))->trigger();
    });
    f.chNew->setValue(vb::vbChecked);
    EXPECT_EQ(shown, c.menus);
    EXPECT_EQ(rows("SELECT Count(*) FROM AccountActT"), QStringList{QString::number(c.documents)});
    EXPECT_EQ(f.cbmWork->control()->Visible(), c.newLine);
    EXPECT_EQ(f.chNew->Value(), c.ticked);
    EXPECT_EQ(documentsPage(f).EditTarget, c.target);
    vb::Menu::setPopupRunner(nullptr);
  }
}

TEST_F(AccountDocumentsWindowTest, ALineAddedByHandTakesTheGoodsOwnPriceAndCountsForNoPosition) {
  // A client with 5 % off goods of a group that gives discounts: the account's discount,
  // not the document's.
  run({"UPDATE TovarsGroupe SET Discount = True", "INSERT INTO Discount ([Sum], [Percent], Client) VALUES (0, 5, 1)"});
  F& f = withDocument();
  EXPECT_EQ(f.tDisc->Text(), QStringLiteral("5"));
  clickLine(f, 1, F::cItem);
  vb::Menu::setPopupRunner([](vb::Menu& m) { m.item(QStringLiteral("mnuAddAct"))->trigger(); });
  f.chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(f.cbmWork->control()->Visible());
  hands.choose(QStringLiteral("Бумага"));
  hands.choose(QStringLiteral("A4"));
  hands.type(QStringLiteral("2"));
  EXPECT_EQ(rows("SELECT Tovar, QTY, Price, [Sum], Id_account FROM AccountAct WHERE Id_account = 0"),
            QStringList{"A4|2|10|20|0"});
  EXPECT_EQ(rows("SELECT QTYout FROM Account ORDER BY Id"), (QStringList{"5", "3", "1"}));
  EXPECT_EQ(rows("SELECT [Sum] FROM AccountActT"), QStringList{"670,02"});
  EXPECT_EQ(f.SumA->Text(), QStringLiteral("670,02"));
}

TEST_F(AccountDocumentsWindowTest, TheIssueDeliversWhatItCanAndNothingGoesWhileItIsDelivered) {
  paper(1, 2, 10);
  paper(2, 4, 12);
  F& f = withDocument();
  f.cmbDoc_Click(F::kDocument);  // "Выдача со склада"
  // The works asked for are more than the client has; the paper and the repair go.
  EXPECT_EQ(messages().last(), QStringLiteral("На складе работ картриджей Q2612A клиента Иванов : 2"));
  EXPECT_EQ(column(documentsPage(f).fgrWH, {F::wMark, F::wName, F::wQty, F::wPrice, F::wSum, F::wKind}),
            (QStringList{"Основной|A4|2|10|20|1", "Основной|A4|3|12|36|1", "SN1|Принтер  HP LJ1020|1|0|0|-2"}));
  EXPECT_EQ(column(f.fgrWork, {F::cItem, F::cQtyOut}), (QStringList{"A4|5", "Q2612A|0", "LJ1020|1"}));

  // The issue rows' popup: the batch history for an administrator on goods, the card on a
  // repair.
  QStringList shown;
  notePopups(shown);
  for (int status : {1, 2}) {
    UserStatus = static_cast<std::int16_t>(status);
    documentsPage(f).fgrWH->setRow(1);
    documentsPage(f).fgrWH_MouseDown(vb::vbRightButton, 0, 1, 0);
  }
  documentsPage(f).fgrWH->setRow(3);
  documentsPage(f).fgrWH_MouseDown(vb::vbRightButton, 0, 1, 0);
  EXPECT_EQ(shown, (QStringList{"История партии/Удалить", "Удалить", "Просмотр карты аппарата/Удалить"}));
  EXPECT_EQ(HistoryParty, rows("SELECT Min(Id) FROM WHInput").value(0).toInt());
  vb::Menu::setPopupRunner(nullptr);

  // "Удалить" on a delivered line refuses, as the popup does; so does the document.
  clickLine(f, 1, F::cItem);
  EXPECT_EQ(documentsPage(f).EditTarget, 4);
  f.cmbDoc_Click(F::kDelete);
  EXPECT_EQ(messages().last(), QStringLiteral("По строке документа сделана выдача со склада!"));
  documentsPage(f).fgrAct->setRow(1);
  documentsPage(f).fgrAct_Click();
  f.cmbDoc_Click(F::kDelete);
  EXPECT_EQ(messages().last(), QStringLiteral("По документу сделана выдача со склада!"));
  EXPECT_EQ(rows("SELECT Count(*) FROM AccountAct"), QStringList{"3"});

  // An undelivered line goes at once, with its position and the totals.
  clickLine(f, 2, F::cItem);
  dialogs.answer(vb::vbYes);
  f.cmbDoc_Click(F::kDelete);
  EXPECT_EQ(column(f.fgrWork, {F::cItem}), (QStringList{"A4", "LJ1020"}));
  EXPECT_EQ(rows("SELECT QTYout FROM Account ORDER BY Id"), (QStringList{"5", "0", "1"}));
  EXPECT_EQ(f.SumA->Text(), QStringLiteral("350"));

  // Each issue row taken back, then the document.
  for (int i = 0; i < 3; ++i) {
    documentsPage(f).fgrWH->setRow(1);
    documentsPage(f).fgrWH_Click();
    dialogs.answer(vb::vbYes);
    f.cmbDoc_Click(F::kDelete);
  }
  EXPECT_EQ(documentsPage(f).fgrWH->Rows(), 1);
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutputT"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Id_actT, DateLast FROM AppRepair"), QStringList{"0|01.12.2026"});
  documentsPage(f).fgrAct->setRow(1);
  documentsPage(f).fgrAct_Click();
  dialogs.answer(vb::vbYes);
  f.cmbDoc_Click(F::kDelete);
  EXPECT_EQ(documentsPage(f).fgrAct->Rows(), 1);
  EXPECT_EQ(f.fgrWork->Rows(), 1);
  EXPECT_EQ(rows("SELECT QTYout FROM Account ORDER BY Id"), (QStringList{"0", "0", "0"}));
  EXPECT_EQ(f.SumA->Text(), QStringLiteral("0"));
}

// Figures past a milliard and the date of an issue are shown whole in the
// window's grids: the positions, a document's lines, the documents and what was issued
// against them, as they are loaded and again when the window is laid out anew.
TEST_F(AccountDocumentsWindowTest, TheGridsShowTheirFiguresAndDatesWhole) {
  // The repair was issued in the afternoon: its date carries the time.
  run({"UPDATE Account SET Price = 1234567890.12, [Sum] = 6172839450.6 WHERE Id = 10",
       "UPDATE AppRepair SET DateLast = #12/01/2026 14:35:20# WHERE Id = 31"});
  paper(1, 5, 1234567890.12);
  F& pos = open();
  EXPECT_EQ(testutils::cutFigures(pos.fgrWork), QStringList());
  F& f = withDocument();
  f.cmbDoc_Click(F::kDocument);  // "Выдача со склада"
  ASSERT_EQ(column(documentsPage(f).fgrWH, {F::wDate}), (QStringList{"11.12.2026", "01.12.2026 14:35:20"}));
  const auto cut = [&f] {
    return testutils::cutFigures(f.fgrWork) + testutils::cutFigures(documentsPage(f).fgrAct) +
           testutils::cutFigures(documentsPage(f).fgrWH);
  };
  EXPECT_EQ(cut(), QStringList());
  // A narrower window lays its columns out anew.
  f.Move(f.Left(), f.Top(), f.Width() - 1500, f.Height());
  EXPECT_EQ(cut(), QStringList());
  f.tbDoc->setTab(0);
  EXPECT_EQ(testutils::cutFigures(f.fgrWork), QStringList());
  // The documents page loaded again, as it is when the account is opened on it.
  f.tbDoc->setTab(1);
  EXPECT_EQ(cut(), QStringList());
}

TEST_F(AccountDocumentsWindowTest, ADocumentPrintsByItsKindAndTheCountrysLayouts) {
  F& f = withDocument();
  SetPar(96, QStringLiteral("1"));
  f.cmbDoc_Click(F::kPrint);
  EXPECT_EQ(ReportCode, 48);
  EXPECT_EQ(ReportParam, 6);
  EXPECT_EQ(ReportParam2, documentsPage(f).CurrentAct);
  EXPECT_EQ(OpenTab, 1);
  EXPECT_TRUE(f.Visible()) << "without the print container the window stays";

  run({"UPDATE AccountActT SET TypeDoc = 7"});
  f.tbDoc->setTab(0);
  f.tbDoc->setTab(1);
  EXPECT_TRUE(documentsPage(f).txDover->Visible());
  f.cmbDoc_Click(F::kPrint);
  EXPECT_EQ(ReportCode, 37);

  // The country changed while the window is open: the next print takes it.
  run({"UPDATE AccountActT SET TypeDoc = 6"});
  f.tbDoc->setTab(0);
  f.tbDoc->setTab(1);
  SetParTotal(37, QStringLiteral("2"));
  f.cmbDoc_Click(F::kPrint);
  EXPECT_EQ(ReportCode, 30);
  SetParTotal(37, QStringLiteral("1"));
  f.cmbDoc_Click(F::kPrint);
  EXPECT_EQ(ReportCode, 48);

  // In Ukraine a document with VAT asks: the document, or the tax invoice.
  run({"UPDATE AccountActT SET TypeDoc = 6", "UPDATE AccountT SET PDV = 20"});
  SetParTotal(37, QStringLiteral("3"));
  F& ua = open();
  ua.tbDoc->setTab(1);
  QStringList offered;
  vb::Menu::setPopupRunner([&](vb::Menu& m) {
    for (vb::Menu* item : m.items()) offered << item->Caption();
    m.item(QStringLiteral("mnuPrintDoc"))->trigger();
  });
  ReportCode = 0;
  ua.cmbDoc_Click(F::kPrint);
  EXPECT_EQ(offered, (QStringList{"Печать документа", "Печать налоговой"}));
  EXPECT_EQ(ReportCode, 25);
  EXPECT_TRUE(documentsPage(ua).chDateDontPrintInAct->Visible());
}

// A picture of the documents page, for a person to look at (only under a real display).
TEST_F(AccountDocumentsWindowTest, ScreenshotForReview) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  paper(1, 6, 10);
  F& f = withDocument();
  f.cmbDoc_Click(F::kDocument);
  run({"UPDATE AccountActT SET TypeDoc = 7, Document = 'Д-15'"});
  f.tbDoc->setTab(0);
  f.tbDoc->setTab(1);
  f.Move(0, 0, 11505, 7800);
  EXPECT_TRUE(testsupport::shoot(f, QStringLiteral("account_documents.png")));
}

}  // namespace

namespace {

// Workstation 2 shows account 1's documents, its act № 1 of «Картридж-Сервис»;
// workstation 1 moves the account to «Второе», whose own act № 1 of this year is there
// already, and the act becomes № 2. The remark workstation 2 then types on the act is
// refused as a stale edit (3197): nothing written, the page shows the documents as they
// are now and leaves nothing to ask on closing; its next edit is written.
TEST_F(AccountDocumentsWindowTest, ADocumentsPageOpenedBeforeAnotherWorkstationMovedTheAccountWritesNothing) {
  run({"INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (12, 'Второе', '', 0)",
       "INSERT INTO AccountT (Id, Id_client, Id_organ, [Number], [Date], Id_worker) VALUES (6, 1, 12, '1', #12/01/2026#, 7)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (60, 6, 6, #12/02/2026#, '1')"});
  withDocument();
  F& f = reopenOnDocuments();
  const std::int32_t act = documentsPage(f).CurrentAct;
  ASSERT_EQ(documentsPage(f).fgrAct->TextMatrix(1, F::aNumber), QStringLiteral("1"));
  ASSERT_TRUE(testsupport::onAnotherWorkstation([] {
    accounts::accountcard::Header h = *accounts::accountcard::loadHeader(1);
    h.organId = 12;
    accounts::accountcard::saveHeader(h);
  }));
  const QString stored = QStringLiteral("SELECT [Number], Remark FROM AccountActT WHERE Id = %1").arg(act);
  ASSERT_EQ(rows(stored), QStringList{"2|Null"});
  typeDocument(f, F::aRemark, QStringLiteral("только примечание"));
  f.cmbOk_Click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
  EXPECT_EQ(rows(stored), QStringList{"2|Null"});
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(documentsPage(f).fgrAct->TextMatrix(1, F::aNumber), QStringLiteral("2"));
  EXPECT_FALSE(f.HasUnsavedChanges());
  typeDocument(f, F::aRemark, QStringLiteral("после"));
  f.cmbOk_Click();
  EXPECT_EQ(rows(stored), QStringList{"2|после"});
}

// Account 1 (№ 5 of 11.12.2026) with its act № 1, dated into 2025, where «Картридж-Сервис»
// has account № 5 and act № 1 already. The worker is asked about the number the account
// would take, the old number with its own date, the new with the new date; No the
// default: No keeps its date and number. Yes gives it 2025's next, journalled; its act
// dated into 2025 on the documents page the same.
TEST_F(AccountDocumentsWindowTest, ADateIntoAnotherYearIsAskedAboutAndTakesThatYearsNextNumber) {
  run({"INSERT INTO Periods ([Year], [Month], Closed) VALUES (2025, 12, 0)",
       "INSERT INTO AccountT (Id, Id_client, Id_organ, [Number], [Date], Id_worker) VALUES (2, 1, 11, '5', #12/01/2025#, 7)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (20, 2, 6, #12/02/2025#, '1')"});
  const std::int32_t act = documentsPage(withDocument()).CurrentAct;
  const vb::Variant lastYear(vb::Date::fromParts(2025, 12, 17));
  for (const int answer : {vb::vbNo, vb::vbYes}) {
    F& f = open();
    f.dpDate->setValue(lastYear);
    dialogs.clear();
    dialogs.answer(answer);
    f.cmbOk_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].prompt,
              QStringLiteral("Счет перейдет в 2025 год. Номер изменится:\r\nСчет № 5 от 11.12.2026 → № 6 от 17.12.2025\r\n"
                             "Документы с прежними номерами могли быть уже выданы клиенту. Подтверждаете смену даты?"));
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(rows("SELECT [Number], [Date] FROM AccountT WHERE Id = 1"),
              QStringList{answer == vb::vbNo ? "5|11.12.2026" : "6|17.12.2025"});
  }
  F& f = reopenOnDocuments();
  editDocument(f, F::aDate);
  ASSERT_TRUE(f.ocxCalendar && f.ocxCalendar->Visible());
  f.ocxCalendar_DateClick(vb::Date::fromParts(2025, 12, 20));
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  f.cmbOk_Click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt,
            QStringLiteral("Документы перейдут в другой год. Номера изменятся:\r\nАкт выполненных работ № 1 от 11.12.2026 → № 2 от "
                           "20.12.2025"
                           "\r\nДокументы с прежними номерами могли быть уже выданы клиенту. Подтверждаете смену даты?"));
  EXPECT_EQ(rows(QStringLiteral("SELECT [Number], [Date] FROM AccountActT WHERE Id = %1").arg(act)),
            QStringList{"2|20.12.2025"});
  EXPECT_EQ(rows("SELECT DocType, TextG FROM Jrn WHERE TextG LIKE 'Смена года*' ORDER BY DocType"),
            (QStringList{"5|Смена года: № 5 → № 6", "6|Смена года: № 1 → № 2"}));
}

// «Номер» typed on the documents page that another document of the organisation's year
// holds: Ok shows the error naming that document and writes nothing, the window staying
// with what was typed; another number is written.
TEST_F(AccountDocumentsWindowTest, ANumberTypedThatAnotherDocumentHoldsIsRefusedNamingIt) {
  run({"INSERT INTO AccountT (Id, Id_client, Id_organ, [Number], [Date], Id_worker) VALUES (2, 1, 11, '4', #12/01/2026#, 7)",
       "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (20, 2, 7, #12/02/2026#, '1')"});
  withDocument();
  F& f = reopenOnDocuments();
  const QString stored = QStringLiteral("SELECT [Number] FROM AccountActT WHERE Id = %1").arg(documentsPage(f).CurrentAct);
  ASSERT_EQ(rows(stored), QStringList{"2"});
  typeDocument(f, F::aNumber, QStringLiteral("1"));
  f.cmbOk_Click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], QStringLiteral("5 Номер 1 уже занят: Расходная накладная № 1 от 02.12.2026 (счет № 4)"));
  EXPECT_EQ(rows(stored), QStringList{"2"});
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(documentsPage(f).fgrAct->TextMatrix(1, F::aNumber), QStringLiteral("1"));
  // A click on its row neither refuses it again nor keeps the cell from opening.
  for (int click = 0; click < 2; ++click) {
    documentsPage(f).fgrAct->setRow(1);
    documentsPage(f).fgrAct_Click();
  }
  EXPECT_EQ(messages().size(), 1u);
  typeDocument(f, F::aNumber, QStringLiteral("3"));
  f.cmbOk_Click();
  EXPECT_EQ(rows(stored), QStringList{"3"});
}

// Workstation 2 shows account 1's act; workstation 1 marks it received by the client.
// The remark workstation 2 then types is refused as a stale edit (3197): the mark stays,
// nothing of the page is written, and the page shows the act as it is now; its remark
// typed again is written beside the mark.
TEST_F(AccountDocumentsWindowTest, ADocumentsPageReadBeforeAnotherWorkstationMarkedTheActReceivedKeepsTheMark) {
  withDocument();
  F& f = reopenOnDocuments();
  const std::int32_t act = documentsPage(f).CurrentAct;
  ASSERT_TRUE(testsupport::onAnotherWorkstation([] {
    std::vector<accounts::accountdocs::Document> docs = accounts::accountdocs::loadDocuments(1);
    docs[0].yes = true;
    docs[0].dateYes = vb::Date::fromParts(2026, 12, 10);
    accounts::accountdocs::saveDocuments(docs);
  }));
  const QString stored = QStringLiteral("SELECT [Yes], DateYes, Remark FROM AccountActT WHERE Id = %1").arg(act);
  ASSERT_EQ(rows(stored), QStringList{"True|10.12.2026|Null"});
  typeDocument(f, F::aRemark, QStringLiteral("только примечание"));
  f.cmbOk_Click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
  EXPECT_EQ(rows(stored), QStringList{"True|10.12.2026|Null"});
  EXPECT_TRUE(f.isLoaded());
  EXPECT_EQ(documentsPage(f).fgrAct->TextMatrix(1, F::aYes), QStringLiteral("Да"));
  EXPECT_FALSE(f.HasUnsavedChanges());
  typeDocument(f, F::aRemark, QStringLiteral("после"));
  f.cmbOk_Click();
  EXPECT_EQ(rows(stored), QStringList{"True|10.12.2026|после"});
}

}  // namespace
