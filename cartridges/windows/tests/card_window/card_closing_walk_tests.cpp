// The cartridge card asks "Сохранить изменения?" as its close box is pressed only when it
// holds something not stored: a day a closed period refused leaves nothing; a worker
// changed on a work does ask. Driven with
// the worker's clicks under a real display, the close box pressed as the window manager
// reports it.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "CheckBox.h"
#include "CloseBox.h"
#include "FlexGrid.h"
#include "GridEditorHands.h"
#include "SSTab.h"
#include "Walk.h"
#include "cartridges/windows/frmCart.h"
#include "cartridges/windows/tests/card_window_fixture.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"

namespace {

class CardClosingWalk : public CardWindowFixture {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    CardWindowFixture::SetUp();
  }
  frmCart& open(std::int32_t cardId) {
    CurrentCartCard = cardId;
    form = &vb::Forms::get<frmCart>();
    form->Show(vb::vbModeless);
    form->Move(0, 0, 15000, 9000);
    QApplication::setActiveWindow(form);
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

}  // namespace
