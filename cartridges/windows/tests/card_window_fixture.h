#pragma once
// The cartridge card window over the card fixture's database, as every test of the window
// starts it: registered, no cell being edited, the first tab to open; and every window
// closed afterwards.
#include "Runtime.h"
#include "cartridges/windows/frmCart.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "cartridges/tests/cartridge_card_fixture.h"

class CardWindowFixture : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    EditCell = {};
    OpenTab = 0;
    vb::Forms::registerForm<frmCart>();
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    CardTest::TearDown();
  }
};
