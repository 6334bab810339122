#pragma once
// The client card over the upgraded main database with two groups and three clients,
// driven as the worker drives it: a click on a cell, a double click, typing, Enter, a
// choice in a list, the buttons.
#include <QTimer>

#include "CheckBox.h"
#include "CommandButton.h"
#include "Desktop.h"
#include "FlexGrid.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "clients/ClientCard.h"
#include "clients/windows/frmClient.h"
#include "BoundCombo.h"
#include "foundation/ui/GridListEditor.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/ui/myComboBox.h"
#include "clients/tests/clients_fixture.h"

class ClientCardTest : public ClientsTest {
 protected:
  void SetUp() override {
    ClientsTest::SetUp();
    EditCell = {};
    vb::Forms::registerForm<frmClient>();
    run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (2, 'Школы')",
         "INSERT INTO Clients (ID, Name, Id_main, Adress, Phone, EMail, RefuseEmail) "
         "VALUES (1, 'Альфа-Банк', 1, 'Минск, пр. Победителей 1', '11-11', 'bank@alfa.by', False)",
         "INSERT INTO Clients (ID, Name, Id_main, Phone) VALUES (2, 'Гимназия №1', 2, '22-22')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (3, 'Школа №5', 2)"});
    SetPar(16, QStringLiteral("2"));
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::setModalRunner(nullptr);
    vb::Forms::destroyAll();
    ClientsTest::TearDown();
  }

  // The card as the worker opens it: loaded, shown and active.
  frmClient& open(std::int32_t client = 0) {
    CurrentClient = client;
    form = &vb::Forms::get<frmClient>();
    form->Show(vb::vbModeless);
    form->Form_Activate();
    return *form;
  }
  bool loaded() const { return vb::Forms::IsFormLoaded("frmClient"); }
  void tab(int t) { form->tbDoc->setTab(t); }
  // A left click on a cell, as the grid raises it: MouseDown at the column, then Click.
  void click(int row, int col) {
    vb::FlexGrid* g = form->fgrWork;
    g->setRow(row);
    g->MouseDown(vb::vbLeftButton, 0, testsupport::cellX(g, col), 0);
    if (g->Click) g->Click();
  }
  void edit(int row, int col) {
    click(row, col);
    form->fgrWork->DblClick();
  }
  // Types the text into the open editor and presses Enter.
  void enter(const QString& text) {
    form->txtWork[0]->setText(text);
    int code = vb::vbKeyReturn;
    form->txtWork_KeyDown(0, code, 0);
  }
  bool editorOpen() const { return form->txtWork[0]->Visible(); }
  bool listOpen() const { return form->cbmWork->control()->Visible(); }
  // Clicks the row of that name in the open list, as the worker picks it.
  void choose(const QString& name) {
    vb::BoundCombo* combo = form->cbmWork->core();
    vb::FlexGrid* list = combo->fgrSeek();
    const int row = FlexFindRow(list, 1, name);
    ASSERT_GE(row, 0) << name.toStdString();
    list->setRow(row);
    combo->fgrSeek_MouseDown(vb::vbLeftButton, 0, 0, 0);
  }
  QString value(int row) const { return form->fgrWork->TextMatrix(row, 3); }
  QStringList column(int col) const {
    QStringList out;
    for (int r = 1; r < form->fgrWork->Rows(); ++r) out << form->fgrWork->TextMatrix(r, col);
    return out;
  }
  void press(int button) { form->cmbDoc[button]->press(); }

  frmClient* form = nullptr;
};
