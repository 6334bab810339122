// Windows whose cell boxes are their own, not the grid editor's: a text typed into the
// open box and not entered counts as the worker's. The close box asks about it and «Да»
// stores it, «Нет» leaves nothing; «Выход» asks before anything is stored; «Ok» stores
// it; a window with nothing typed closes without a question. Driven with the worker's
// keys and clicks under a real display, the close box pressed as the window manager
// reports it (WM_DELETE_WINDOW).
#include "NewRecordsWalk.h"
#include "cartridges/windows/frmCartBill.h"
#include "cartridges/windows/frmCartModelProp.h"

namespace {

using newrecords::kSave;
using newrecords::NewRecordsWalk;
using newrecords::Way;

// Each window with boxes of its own, each way of closing it with a text typed into its
// open box: the cartridges' transfer bill (a cartridge's code in the new line's box) and
// the cartridge model's card (its cycles, written at once by Enter; closed by its close
// box only).
TEST_F(NewRecordsWalk, ATextTypedIntoAWindowsOwnBoxIsAskedAboutAndStoredOnlyByTheWorkersWord) {
  run({"INSERT INTO CartType (Name) VALUES ('Обходной лазерный')",
       "INSERT INTO Workers (Name, StatusId) VALUES ('Обходов', 1)"});
  run({QStringLiteral("INSERT INTO CartModels (Name, Manuf, Type, Cycles) VALUES ('ОК-1', %1, %2, 3)")
           .arg(one("SELECT Max(Id) FROM CartManuf"), one("SELECT Max(Id) FROM CartType"))});
  const QString model = one("SELECT Max(Id) FROM CartModels");
  run({QStringLiteral("INSERT INTO CartCards (BarCode, Model, Client) VALUES ('OWN-ABCDEFGH-77', %1, %2)").arg(model, client)});
  const QString card = one("SELECT Max(Id) FROM CartCards");
  run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (%1, Date(), 0)").arg(card)});

  // A window opened as the worker finds it, its box open with the focus in it.
  struct Window {
    const char* name;
    std::function<vb::TextBox*()> open;
    QString typed;
    QString stored;  // what the database holds of it: before, and once stored
    QString before, after;
  };
  const Window bill{"frmCartBill",
                    [this] {
                      CurrentCartBill = 0;
                      auto* f = &vb::Forms::get<frmCartBill>();
                      f->Show(vb::vbModeless);
                      focusOn(f);
                      // The receiver chosen, the bill is written and its first line's box
                      // opens for a scan.
                      f->cbmWorkerTo->core()->FlexOpen();
                      testsupport::chooseInList(f->cbmWorkerTo->core(), QStringLiteral("Обходов"));
                      focusOn(f);
                      return f->txtWork;
                    },
                    QStringLiteral("OWN-ABCDEFGH-77"), QStringLiteral("SELECT Count(*) FROM CartBill WHERE Card = %1").arg(card),
                    "0", "1"};
  const Window modelCard{"frmCartModelProp",
                         [this, model] {
                           CurrentCartModel = model.toInt();
                           auto* f = &vb::Forms::get<frmCartModelProp>();
                           f->Show(vb::vbModeless);
                           focusOn(f);
                           f->fgrWork->setRow(frmCartModelProp::kCycles);
                           f->fgrWork_MouseDown(vb::vbLeftButton, 0,
                                                testsupport::cellX(f->fgrWork, frmCartModelProp::kValue), 0);
                           f->fgrWork_Click();
                           f->fgrWork_DblClick();
                           return f->txtWork;
                         },
                         // Typed after the cell's 3 the box opens with.
                         QStringLiteral("7"), QStringLiteral("SELECT Cycles FROM CartModels WHERE Id = %1").arg(model), "3",
                         "37"};
  struct Case {
    const char* what;
    const Window& window;
    bool typed;
    Way way;
    int answer;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"bill, close box, Да", bill, true, Way::CloseBox, vb::vbYes, {kSave}, true, true},
      {"bill, close box, Нет", bill, true, Way::CloseBox, vb::vbNo, {kSave}, false, true},
      {"bill, close box, Отмена", bill, true, Way::CloseBox, vb::vbCancel, {kSave}, false, false},
      {"bill, Выход, Да", bill, true, Way::Exit, vb::vbYes, {kSave}, true, true},
      {"bill, Выход, Нет", bill, true, Way::Exit, vb::vbNo, {kSave}, false, true},
      {"bill, Ok", bill, true, Way::Ok, 0, {}, true, true},
      {"bill untouched, close box", bill, false, Way::CloseBox, 0, {}, false, true},
      {"bill untouched, Выход", bill, false, Way::Exit, 0, {}, false, true},
      {"model, close box, Да", modelCard, true, Way::CloseBox, vb::vbYes, {kSave}, true, true},
      {"model, close box, Нет", modelCard, true, Way::CloseBox, vb::vbNo, {kSave}, false, true},
      {"model untouched, close box", modelCard, false, Way::CloseBox, 0, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vb::TextBox* box = c.window.open();
    ASSERT_TRUE(box->Visible());
    testsupport::systemClick(box);
    settle();
    if (c.typed) typeKeys(c.window.typed);
    auto* window = vb::Forms::find(QString::fromLatin1(c.window.name));
    ASSERT_TRUE(window);
    dialogs.clear();
    if (c.answer) dialogs.answer(c.answer);
    auto* bill = dynamic_cast<frmCartBill*>(window);
    switch (c.way) {
      case Way::Ok: testsupport::systemClick(bill->cmbDoc[frmCartBill::kOk]); break;
      case Way::Exit: testsupport::systemClick(bill->cmbDoc[frmCartBill::kExit]); break;
      case Way::CloseBox: testsupport::pressCloseBox(window); break;
    }
    settle();
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(!vb::Forms::IsFormLoaded(QString::fromLatin1(c.window.name)), c.closed);
    EXPECT_EQ(one(c.window.stored), c.stored ? c.window.after : c.window.before);
    if (!c.closed) { EXPECT_EQ(box->Text(), c.window.typed); }
    vb::Forms::destroyAll();
    run({"DELETE FROM CartBill", "DELETE FROM CartBillT",
         QStringLiteral("UPDATE CartModels SET Cycles = 3 WHERE Id = %1").arg(model)});
    dialogs.clear();
  }
}

}  // namespace
