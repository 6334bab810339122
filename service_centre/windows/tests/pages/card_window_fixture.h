#pragma once
// The apparatus card on card 5 of the postings' fixture, its lists from the control
// library, driven through the window's own handlers as a worker's hands drive it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "service_centre/tests/postings/card_fixture.h"
#include "ComRegistry.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "Runtime.h"
#include "SSTab.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "service_centre/windows/frmAppCard.h"

class AppCardPagesTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmAppCard>();
    EditCell = {};
    CurrentAppCard = 5;
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
    CurrentAppCard = 0;
  }

  frmAppCard& open(int page) {
    f = &vb::Forms::get<frmAppCard>();
    hands.form = f;
    f->Show(vb::vbModeless);
    f->tbDoc->setTab(page);
    return *f;
  }
  // A click as the mouse makes it: the grid's own event.
  void click(int row, int col) {
    hands.click(row, col);
    f->fgrWork->Click();
  }
  void edit(int row, int col, const QString& text) {
    click(row, col);
    f->fgrWork_DblClick();
    hands.type(text);
  }

  QTemporaryDir registry;
  frmAppCard* f = nullptr;
  testsupport::GridEditorHands hands;
};
