// The cartridge card asks "Сохранить изменения?" as its close box is pressed only when it
// holds something not stored: a day a closed period refused leaves nothing, nor do a good's
// line and a work stored on the goods tab; a worker changed on a work, or a line whose
// quantity is not entered yet, does ask; a work being added without its спецификация
// keeps the card by «Ok» and by «Да». Driven with the worker's clicks and keys under a
// real display, the close box pressed as the window manager reports it.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "CheckBox.h"
#include "CloseBox.h"
#include "FlexGrid.h"
#include "GridEditorHands.h"
#include "TextBox.h"
#include "SSTab.h"
#include "SystemClick.h"
#include "Walk.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/frmCart.h"
#include "clients/clsClient.h"
#include "cartridges/windows/tests/card_window_fixture.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

class CardClosingWalk : public CardWindowFixture {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    CardWindowFixture::SetUp();
    // The scale's forecast averages the client's cards, as the program wires it.
    setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });
  }
  void TearDown() override {
    setCardStepSource(nullptr);
    CardWindowFixture::TearDown();
  }
  frmCart& open(std::int32_t cardId) {
    CurrentCartCard = cardId;
    form = &vb::Forms::get<frmCart>();
    form->Show(vb::vbModeless);
    form->Move(0, 0, 15000, 9000);
    testsupport::activate(form);
    testsupport::settleEvents();
    return *form;
  }
  void click(vb::Control* c) { testsupport::clickAt(c, c->rect().center()); }
  void edit(int row, int col) {
    form->fgrWork->setRow(row);
    form->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(form->fgrWork, col), 0);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = static_cast<std::int16_t>(col);
    form->fgrWork->DblClick();
    testsupport::settleEvents();
  }

  // A good's unit and price, and a work («Чистка») of the group of works.
  void goodsAndWork() {
    run({"INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (2, 'Услуги', 'Работа')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale, LastPrice, MinZap, TimeDeliv) "
         "VALUES (5, 'Чистка', 2, 1, 30, 0, 0, 0)",
         "UPDATE Tovars SET PriceSale = 50, Id_unit = 1 WHERE Id = 1"});
  }
  // A new line of the goods tab: its group and good chosen, its quantity's editor open.
  void addLine(const char* group, const char* good) {
    click(form->chNew);
    ASSERT_TRUE(form->cbmWork->control()->Visible());
    testsupport::chooseInList(form->cbmWork->core(), QString::fromUtf8(group));
    testsupport::chooseInList(form->cbmWork->core(), QString::fromUtf8(good));
    testsupport::settleEvents();
    ASSERT_TRUE(form->txtWork[0]->Visible()) << "the quantity's editor";
  }

  testsupport::WalkPictures pictures;
  frmCart* form = nullptr;
};

TEST_F(CardClosingWalk, TheCloseBoxAsksOnlyWhenTheCardHoldsSomethingNotStored) {
  const QString save = QStringLiteral("Сохранить изменения?");
  struct Case {
    const char* what;
    std::function<void()> act;
    bool asked;
  } cases[] = {
      {"a day refused by its closed period",
       [this] {
         run({"INSERT INTO Periods (ID, [Year], [Month], Closed, Works) VALUES (1, 2026, 3, -1, 0)"});
         edit(1, frmCart::kWFirstDate);
         EXPECT_EQ(dialogs.messages().size(), 1u);
         dialogs.clear();
       },
       false},
      {"a work's worker changed",
       [this] {
         edit(1, frmCart::kWWorkerName);
         ASSERT_TRUE(form->cbmWork->control()->Visible());
         testsupport::chooseInList(form->cbmWork->core(), QStringLiteral("Сидоров"));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM Periods", "DELETE FROM CartCardsTable", "DELETE FROM CartCards"});
    const std::int32_t id = card(1, QStringLiteral("C1"), {12});
    open(id);
    testsupport::clickTab(form->tbDoc, frmCart::kWorks);
    ASSERT_EQ(form->tbDoc->Tab(), frmCart::kWorks);
    dialogs.clear();
    c.act();
    dialogs.clear();
    dialogs.answer(vb::vbNo);
    testsupport::pressCloseBox(form);
    EXPECT_EQ(messages(), c.asked ? QStringList{save} : QStringList());
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
    vb::Forms::destroyAll();
    dialogs.clear();
  }
}

// Lines of the goods tab stored as their quantities are entered, and a work stored on the
// works tab as its specification is chosen (its worker with it), leave nothing to ask
// about as the close box is pressed; a line whose quantity is not entered yet is asked about.
TEST_F(CardClosingWalk, TheCloseBoxAsksAboutAGoodsLineOnlyUntilItIsStored) {
  goodsAndWork();
  const QString save = QStringLiteral("Сохранить изменения?");
  auto addLine = [this](const char* group, const char* good) { this->addLine(group, good); };
  auto enterQuantity = [](const char* qty) {
    testsupport::typeKeys(QString::fromUtf8(qty));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    bool asked;
  } cases[] = {
      {"a good's line and a work's line stored on the goods tab",
       [&] {
         addLine("Тонеры", "Тонер");
         enterQuantity("2");
         addLine("Услуги", "Чистка");
         enterQuantity("1");
         EXPECT_EQ(rows("SELECT QTY FROM WHOutput"), QStringList{"2"});
         EXPECT_EQ(rows("SELECT QTY FROM WorkOutput"), QStringList{"1"});
       },
       false},
      {"a good's line stored, then the work on the works tab by another worker",
       [&] {
         addLine("Тонеры", "Тонер");
         enterQuantity("2");
         SetPar(30, QStringLiteral("1"));  // the issue date put in at once
         worker = 8;
         workerName = QStringLiteral("Сидоров");
         testsupport::clickTab(form->tbDoc, frmCart::kWorks);
         click(form->chNew);
         ASSERT_TRUE(form->cbmWork->control()->Visible());
         testsupport::chooseInList(form->cbmWork->core(), QStringLiteral("Заправка # 1"));
         testsupport::settleEvents();
         EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Worker = 8 AND Spec = 1"), QStringList{"1"});
       },
       false},
      {"a line's quantity not entered", [&] { addLine("Тонеры", "Тонер"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run({"DELETE FROM WHOutput", "DELETE FROM WorkOutput", "UPDATE WHInput SET QTYout = 0", "DELETE FROM CartCardsTable",
         "DELETE FROM CartCards"});
    SetPar(30, QStringLiteral("0"));
    worker = 7;
    workerName = QStringLiteral("Петров");
    const std::int32_t id = card(1, QStringLiteral("C1"), {12});
    open(id);
    testsupport::clickTab(form->tbDoc, frmCart::kGoods);
    ASSERT_EQ(form->tbDoc->Tab(), frmCart::kGoods);
    dialogs.clear();
    c.act();
    EXPECT_EQ(messages(), QStringList());
    dialogs.clear();
    dialogs.answer(vb::vbNo);
    testsupport::pressCloseBox(form);
    EXPECT_EQ(messages(), c.asked ? QStringList{save} : QStringList());
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
    vb::Forms::destroyAll();
    dialogs.clear();
  }
}

// A work added by «Добавить» on the works tab, its day entered on the calendar and its
// спецификация list left by Escape, shows its date and worker but is no work yet: «Ok»,
// and the close box answered «Да», are refused with its row named, the card stays with
// the row, and nothing of the works is written.
TEST_F(CardClosingWalk, AWorkLeftWithoutItsSpecificationKeepsTheCardByOkAndByYes) {
  const QString save = QStringLiteral("Сохранить изменения?");
  const QString unfinished = QStringLiteral("Работа ряд 3 не записана: выберите ее спецификацию или снимите «Добавить»!");
  const struct {
    const char* what;
    std::function<void()> close;
    std::vector<int> answers;
    QStringList asked;
  } ways[] = {
      {"Ok", [this] { testsupport::systemClick(form->cmbDoc[GridEditorForm::kOk]); }, {}, {unfinished}},
      {"close box, Да", [this] { testsupport::pressCloseBox(form); }, {vb::vbYes}, {save, unfinished}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    run({"DELETE FROM CartCardsTable", "DELETE FROM CartCards"});
    const std::int32_t id = card(1, QStringLiteral("C1"), {1, 5});
    const QStringList works = rows("SELECT * FROM CartCardsTable ORDER BY Id");
    open(id);
    testsupport::clickTab(form->tbDoc, frmCart::kWorks);
    ASSERT_EQ(form->tbDoc->Tab(), frmCart::kWorks);
    click(form->chNew);
    ASSERT_TRUE(form->ocxCalendar->Visible()) << "the new work's day";
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(form->cbmWork->control()->Visible()) << "the спецификация list";
    testsupport::pressKey(Qt::Key_Escape);
    testsupport::settleEvents();
    EXPECT_FALSE(form->cbmWork->control()->Visible());
    ASSERT_EQ(form->fgrWork->Rows(), 4);
    EXPECT_EQ(form->fgrWork->TextMatrix(3, frmCart::kWFirstDate).left(10), "12.03.2026");
    EXPECT_EQ(form->fgrWork->TextMatrix(3, frmCart::kWWorkerName), "Петров");

    dialogs.clear();
    for (int a : way.answers) dialogs.answer(a);
    way.close();
    testsupport::settleEvents();
    EXPECT_EQ(messages(), way.asked);
    EXPECT_EQ(rows("SELECT * FROM CartCardsTable ORDER BY Id"), works);
    const bool kept = vb::Forms::IsFormLoaded(QStringLiteral("frmCart"));
    EXPECT_TRUE(kept) << "the card closed";
    if (kept) {
      EXPECT_EQ(form->tbDoc->Tab(), frmCart::kWorks);
      EXPECT_EQ(form->fgrWork->Rows(), 4) << "the work being added is kept";
      EXPECT_EQ(form->fgrWork->TextMatrix(3, frmCart::kWWorkerName), "Петров");
    }
    vb::Forms::destroyAll();
    dialogs.clear();
  }
}

// A quantity typed into a new goods line and left in its box as «Выход» is clicked: the
// worker is asked before anything is written off; «Нет» writes nothing off, «Да» writes
// the line off as Enter does.
TEST_F(CardClosingWalk, AQuantityLeftInItsBoxIsAskedAboutByExitFirst) {
  goodsAndWork();
  for (const int answer : {vb::vbNo, vb::vbYes}) {
    SCOPED_TRACE(answer == vb::vbNo ? "Нет" : "Да");
    run({"DELETE FROM WHOutput", "UPDATE WHInput SET QTYout = 0", "DELETE FROM CartCardsTable", "DELETE FROM CartCards"});
    open(card(1, QStringLiteral("C1"), {12}));
    testsupport::clickTab(form->tbDoc, frmCart::kGoods);
    addLine("Тонеры", "Тонер");
    testsupport::typeKeys(QStringLiteral("2"));
    dialogs.clear();
    dialogs.answer(answer);
    testsupport::systemClick(form->cmbDoc[GridEditorForm::kExit]);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Сохранить изменения?")});
    EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCart")));
    EXPECT_EQ(rows("SELECT QTY FROM WHOutput"), answer == vb::vbYes ? QStringList{"2"} : QStringList());
    vb::Forms::destroyAll();
    dialogs.clear();
  }
}

}  // namespace
