#pragma once
// A window of the grid editor pattern over the upgraded main database, driven as the
// worker drives it: a click on a cell, a double click, typing, Enter.
#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "Keys.h"
#include "Menu.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridUtils.h"
#include "GridEditorHands.h"
#include "clients/tests/clients_fixture.h"

template <class Window>
class EditorTest : public ClientsTest {
 protected:
  void SetUp() override {
    ClientsTest::SetUp();
    // The sales settings hold the control library's combo box, which must be registered.
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    EditCell = {};
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
    ClientsTest::TearDown();
  }

  // Opens the window as the worker sees it: loaded, shown and active.
  Window& open() {
    form = &vb::Forms::get<Window>();
    form->Show(vb::vbModeless);
    return *form;
  }
  // A left click on a cell, as the grid raises it: MouseDown at the column, then Click.
  void click(int row, int col) { hands().click(row, col); }
  void edit(int row, int col) {
    click(row, col);
    form->fgrWork_DblClick();
  }
  // Types the text into the open editor and presses Enter.
  void enter(const QString& text) { hands().type(text); }
  bool editorOpen() const { return form->txtWork[0]->Visible(); }
  QStringList column(int col) const { return hands().column(col); }
  testsupport::GridEditorHands hands() const { return {form}; }

  QTemporaryDir registry;
  Window* form = nullptr;
};
