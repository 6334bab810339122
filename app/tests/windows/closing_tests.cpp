// A window holding edits that are not stored asks "Сохранить изменения?" however it is
// closed: its close box, «Выход», Escape. Cancel keeps it open with the edit, No closes
// it and stores nothing, Yes stores what «Ok» would. A window without edits closes
// without a question. One case a kind of window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <functional>

#include "ComRegistry.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "TextBox.h"
#include "program_windows_fixture.h"
#include "app/Catalogue.h"
#include "cartridge_setup/windows/frmCartSpecPrice.h"
#include "cartridges/windows/frmCartModelProp.h"
#include "clients/windows/frmOrgan.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "warehouse/windows/frmWHOutput.h"

namespace {

// Windows are opened, given an edit and closed in the ways a worker has, and the question asked,
// the window's state and the stored value are checked after each answer. Each case supplies a
// function that opens and edits the window, a way to close it, and a query that reads the edited
// value. One opened window serves for Cancel and then No, and a second for Yes, so only the last
// step changes the database. The cases of one test share that database, and each starts from what
// those before it stored.
class ClosingWithEdits : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    const QString worker = startAsAdministrator();
    // Each value differs from what its case will write, as the price 90 becomes 95 and the remark
    // "было" becomes another, so a save cannot pass unseen. The organisation is updated and not
    // inserted, which needs its row to be in the database already, since an update of an empty
    // table changes nothing.
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (5, 'CE285A', 1, 1, 3)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 1, 1, 1, 100, 150)",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
         "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (10, 1, 90, 120)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Склад')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv) VALUES (1, 'Тонер', 1, 0, 0, 0, 0)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (1, #03/01/2026#, 1, " + worker + ", 3, 50)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (1, 1, 1, 5, 1, 10, 50)",
         "INSERT INTO WHOutputT (Id, [Date], Id_Worker, WH, Sum, Remark) VALUES (1, #03/02/2026#, " + worker + ", 1, 10, 'было')",
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 1, 1, 1)",
         "UPDATE Organization SET Name = 'Картридж-Сервис'"});
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }

};

// How a worker closes a window.
enum class Way { CloseBox, Exit, Escape };

void close(vb::Form* f, Way way) {
  switch (way) {
    case Way::CloseBox:
      // vbFormControlMenu is the reason Visual Basic gives when the user closes a form from its
      // control menu or close box.
      f->Unload(vb::vbFormControlMenu);
      return;
    case Way::Exit:
      // The windows have no common type for this button, so each kind is tried in turn. A case
      // with a new kind of window needs its own branch, or it ends at the failure below.
      if (auto* g = dynamic_cast<GridEditorForm*>(f)) return g->cmbDoc_Click(GridEditorForm::kExit);
      if (auto* p = dynamic_cast<frmCartSpecPrice*>(f)) return p->cmbDoc_Click(frmCartSpecPrice::kExit);
      if (auto* o = dynamic_cast<frmOrgan*>(f)) return o->cmbDoc_Click(2);
      FAIL() << "no «Выход» on " << f->Name().toStdString();
      return;
    case Way::Escape: {
      // Escape in the focused box presses the window's cancel button.
      QWidget* box = f->focusWidget() ? f->focusWidget() : f;
      // The key goes to the box that has the focus within the window, or to the window if none
      // has. Qt hands a key press that a widget ignores on to its parent, which is how Escape can
      // get from the box to the window.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
      QCoreApplication::sendEvent(box, &press);
      return;
    }
  }
}

struct Case {
  // Text after a comma only tells cases apart in a failure; the test takes the part before it as
  // the window's name.
  const char* window;
  Way way;
  // It runs twice in a case, so it has to make the same edit again from an unchanged database.
  std::function<vb::Form*()> openAndEdit;
  const char* stored;  // what tells whether the edit reached the database
  const char* after;
};

// The edits are left at different stages: entered into the grid, still in an open cell editor, or
// in a plain text box. Each of them has to count as unsaved.
const Case kCases[] = {
    {"frmCartSpecPrice", Way::CloseBox,
     [] {
       auto& p = vb::Forms::get<frmCartSpecPrice>();
       p.m_IdCartModel = 5;
       p.m_IdSpec = 10;
       p.Form_Activate();
       p.fgrPrices->setRow(1);
       p.fgrPrices_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(p.fgrPrices, 4), 0);
       p.fgrPrices_Click();
       p.EditRecord();
       p.txtWork->setText(QStringLiteral("95"));
       int key = vb::vbKeyReturn;
       // Enter closes the entry of 95 into the grid, so at the closing the edit is in the grid but
       // not yet in the table.
       p.txtWork_KeyDown(key, 0);
       return static_cast<vb::Form*>(&p);
     },
     "SELECT Price FROM TovarsSpecPrice", "95"},
    {"frmCartSpecPrice, a price typed and not entered", Way::Exit,
     [] {
       auto& p = vb::Forms::get<frmCartSpecPrice>();
       p.m_IdCartModel = 5;
       p.m_IdSpec = 10;
       p.Form_Activate();
       p.fgrPrices->setRow(1);
       p.fgrPrices_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(p.fgrPrices, 5), 0);
       p.fgrPrices_Click();
       p.EditRecord();
       // No Enter follows, so 130 is still in the open editor when the window closes, and Yes has
       // to store it all the same.
       p.txtWork->setText(QStringLiteral("130"));
       return static_cast<vb::Form*>(&p);
     },
     "SELECT PriceVK FROM TovarsSpecPrice", "130"},
    {"frmWHOutput", Way::Exit,
     [] {
       CurrentWHOutput = 1;
       auto& w = vb::Forms::get<frmWHOutput>();
       w.Show(vb::vbModeless);
       w.txtRem->setText(QStringLiteral("на заправку"));
       return static_cast<vb::Form*>(&w);
     },
     "SELECT Remark FROM WHOutputT", "на заправку"},
    {"frmWHOutput", Way::CloseBox,
     [] {
       CurrentWHOutput = 1;
       auto& w = vb::Forms::get<frmWHOutput>();
       w.Show(vb::vbModeless);
       // The case before has already stored "на заправку" in this row, so this remark must differ
       // from that one as well as from the first.
       w.txtRem->setText(QStringLiteral("в ремонт"));
       return static_cast<vb::Form*>(&w);
     },
     "SELECT Remark FROM WHOutputT", "в ремонт"},
    {"frmSetupGoods", Way::CloseBox,
     [] {
       OpenTab = frmSetupGoods::kWarehouses;
       auto& g = vb::Forms::get<frmSetupGoods>();
       const testsupport::GridEditorHands hands{&g};
       hands.click(1, 2);
       g.fgrWork_DblClick();
       hands.type(QStringLiteral("Склад №1"));
       return static_cast<vb::Form*>(&g);
     },
     "SELECT Name FROM WH", "Склад №1"},
    {"frmOrgan", Way::Escape,
     [] {
       auto& o = vb::Forms::get<frmOrgan>();
       o.Show(vb::vbModeless);
       o.txtPar[0]->setText(QStringLiteral("Тонер-Центр"));
       // Escape is sent to the focused box, so the edited box is given the focus here.
       o.txtPar[0]->SetFocus();
       return static_cast<vb::Form*>(&o);
     },
     "SELECT Name FROM Organization", "Тонер-Центр"},
    {"frmCartModelProp", Way::CloseBox,
     [] {
       CurrentCartModel = 5;
       auto& m = vb::Forms::get<frmCartModelProp>();
       m.fgrWork->setRow(frmCartModelProp::kCycles);
       m.fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(m.fgrWork, frmCartModelProp::kValue), 0);
       m.fgrWork_Click();
       m.fgrWork_DblClick();
       m.txtWork->setText(QStringLiteral("7"));
       return static_cast<vb::Form*>(&m);
     },
     "SELECT Cycles FROM CartModels WHERE Id = 5", "7"},
};

TEST_F(ClosingWithEdits, EveryWindowAsksBeforeItsEditsGo) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.window);
    // "frmCartSpecPrice, a price typed and not entered" gives "frmCartSpecPrice", the name the
    // window is looked up by.
    const QString name = QString::fromUtf8(c.window).section(u',', 0, 0);
    // It is read for each case and not once, since the Yes of an earlier case may have changed the
    // same table.
    const QStringList before = rows(c.stored);

    // Cancel: the window stays, with its edit.
    vb::Form* f = c.openAndEdit();
    EXPECT_TRUE(f->HasUnsavedChanges());
    dialogs.clear();
    // The answer is set before the closing because the question comes up inside that call.
    dialogs.answer(vb::vbCancel);
    close(f, c.way);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Сохранить изменения?")});
    EXPECT_TRUE(vb::Forms::IsFormLoaded(name));
    // The edit must survive Cancel, as the same window is closed again below with No.
    EXPECT_TRUE(f->HasUnsavedChanges());
    EXPECT_EQ(rows(c.stored), before);

    // No: it closes and nothing is stored.
    dialogs.answer(vb::vbNo);
    close(f, c.way);
    EXPECT_FALSE(vb::Forms::IsFormLoaded(name));
    EXPECT_EQ(rows(c.stored), before);
    // Whatever is left of the window is dropped, so the next opening starts from the stored values
    // and not from the refused edit.
    vb::Forms::destroyAll();

    // Yes: what «Ok» stores is stored, and the window closes.
    f = c.openAndEdit();
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    close(f, c.way);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Сохранить изменения?")});
    EXPECT_FALSE(vb::Forms::IsFormLoaded(name));
    // The query has to give a single row. A second row stored in WH or WHOutputT, whose queries
    // have no condition, would break this comparison.
    EXPECT_EQ(rows(c.stored), QStringList{QString::fromUtf8(c.after)});
    vb::Forms::destroyAll();
  }
}

TEST_F(ClosingWithEdits, AWindowWithoutEditsClosesWithoutAQuestion) {
  CurrentWHOutput = 1;
  auto& w = vb::Forms::get<frmWHOutput>();
  w.Show(vb::vbModeless);
  EXPECT_FALSE(w.HasUnsavedChanges());
  w.cmbDoc_Click(GridEditorForm::kExit);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmWHOutput")));
  auto& p = vb::Forms::get<frmCartSpecPrice>();
  p.m_IdCartModel = 5;
  p.m_IdSpec = 10;
  // Activating fills the window but is not an edit, so the closing that follows must ask nothing.
  p.Form_Activate();
  p.Unload(vb::vbFormControlMenu);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmCartSpecPrice")));
  // One check serves both windows, as the messages are not cleared between them.
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
