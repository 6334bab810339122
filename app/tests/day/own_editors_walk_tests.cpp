// Windows whose cell boxes are their own, not the grid editor's: a text typed into the
// open box and not entered counts as the worker's. The close box asks about it and «Да»
// stores it, «Нет» leaves nothing; «Выход» asks before anything is stored; «Ok» stores
// it; a window with nothing typed closes without a question. Driven with the worker's
// keys and clicks under a real display, the close box pressed as the window manager
// reports it (WM_DELETE_WINDOW).
#include "NewRecordsWalk.h"
#include "cartridges/windows/frmCartBill.h"

namespace {

using newrecords::kSave;
using newrecords::NewRecordsWalk;
using newrecords::Way;

// The cartridges' transfer bill: a cartridge's code typed into the new line's box.
TEST_F(NewRecordsWalk, ACodeTypedIntoTheBillsOpenBoxIsAskedAboutAndStoredOnlyByTheWorkersWord) {
  run({"INSERT INTO CartType (Name) VALUES ('Обходной лазерный')",
       "INSERT INTO Workers (Name, StatusId) VALUES ('Обходов', 1)"});
  run({QStringLiteral("INSERT INTO CartModels (Name, Manuf, Type) VALUES ('ОК-1', %1, %2)")
           .arg(one("SELECT Max(Id) FROM CartManuf"), one("SELECT Max(Id) FROM CartType"))});
  run({QStringLiteral("INSERT INTO CartCards (BarCode, Model, Client) VALUES ('OWN-ABCDEFGH-77', %1, %2)")
           .arg(one("SELECT Max(Id) FROM CartModels"), client)});
  const QString card = one("SELECT Max(Id) FROM CartCards");
  run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Spec) VALUES (%1, Date(), 0)").arg(card)});
  const QString stored = QStringLiteral("SELECT Count(*) FROM CartBill WHERE Card = %1").arg(card);
  struct Case {
    const char* what;
    bool typed;
    Way way;
    int answer;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"close box, Да", true, Way::CloseBox, vb::vbYes, {kSave}, true, true},
      {"close box, Нет", true, Way::CloseBox, vb::vbNo, {kSave}, false, true},
      {"close box, Отмена", true, Way::CloseBox, vb::vbCancel, {kSave}, false, false},
      {"Выход, Да", true, Way::Exit, vb::vbYes, {kSave}, true, true},
      {"Выход, Нет", true, Way::Exit, vb::vbNo, {kSave}, false, true},
      {"Ok", true, Way::Ok, 0, {}, true, true},
      {"untouched, close box", false, Way::CloseBox, 0, {}, false, true},
      {"untouched, Выход", false, Way::Exit, 0, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentCartBill = 0;
    auto* bill = &vb::Forms::get<frmCartBill>();
    bill->Show(vb::vbModeless);
    focusOn(bill);
    // The receiver chosen, the bill is written and its first line's box opens for a scan.
    bill->cbmWorkerTo->core()->FlexOpen();
    testsupport::chooseInList(bill->cbmWorkerTo->core(), QStringLiteral("Обходов"));
    focusOn(bill);
    ASSERT_TRUE(bill->txtWork->Visible());
    testsupport::systemClick(bill->txtWork);
    settle();
    if (c.typed) typeKeys(QStringLiteral("OWN-ABCDEFGH-77"));
    dialogs.clear();
    if (c.answer) dialogs.answer(c.answer);
    switch (c.way) {
      case Way::Ok: testsupport::systemClick(bill->cmbDoc[frmCartBill::kOk]); break;
      case Way::Exit: testsupport::systemClick(bill->cmbDoc[frmCartBill::kExit]); break;
      case Way::CloseBox: testsupport::pressCloseBox(bill); break;
    }
    settle();
    EXPECT_EQ(messages(), c.asked);
    EXPECT_EQ(!vb::Forms::IsFormLoaded(QStringLiteral("frmCartBill")), c.closed);
    EXPECT_EQ(one(stored), c.stored ? "1" : "0");
    if (!c.closed) { EXPECT_EQ(bill->txtWork->Text(), "OWN-ABCDEFGH-77"); }
    vb::Forms::destroyAll();
    run({"DELETE FROM CartBill", "DELETE FROM CartBillT"});
    dialogs.clear();
  }
}

}  // namespace
