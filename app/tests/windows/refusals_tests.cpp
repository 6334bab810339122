// What a worker is refused, and that the refusal says what is so: the warehouse short
// of a спецификация's goods named with its own stock; a discount over 100 %; a quantity
// beyond the ledger's bound at the quantity, before any sum is made of it; a batch
// another workstation emptied while the manual choice showed it. Each refusal leaves
// nothing written and the window showing what is stored. One case a refusal.
#include <gtest/gtest.h>

#include <QFileInfo>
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
#include "accounts/windows/frmAccount.h"
#include "app/Catalogue.h"
#include "cartridges/CardPostings.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "warehouse/windows/frmParty.h"
#include "warehouse/windows/frmWHInput.h"

namespace {

// The fixture's data is inserted once for the whole table of cases, since SetUp runs once per
// TEST_F. A case therefore sees whatever the cases before it left in the database.
class Refusals : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    const QString worker = startAsAdministrator();
    // The worker id is captured by value because the source is called long after SetUp has
    // returned.
    setCurrentWorkerSource([worker] { return worker; }, [] { return QStringLiteral("Администратор"); });
    // Toner: 900 in «Главный», 10 in «Выездной»; the refill of CE285A takes 60.
    run({"INSERT INTO WH (Id, Name) VALUES (1, 'Главный')", "INSERT INTO WH (Id, Name) VALUES (2, 'Выездной')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'г')",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Товар', False)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, PriceSale) VALUES (1, 'Тонер', 1, 1, 15, 20)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (1, #03/01/2026#, 1, " + worker + ", 3, 13500)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (1, 1, 1, 900, 0, 15, 13500, False)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (2, #03/02/2026#, 2, " + worker + ", 3, 150)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum, Closed) VALUES (2, 2, 1, 10, 0, 15, 150, False)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (5, 'CE285A', 1, 1)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 1, 1, 1, 900, 0)",
         "INSERT INTO TovarSpecContent (Id, Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (20, 10, 1, 60, 0, 1)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 0)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 1, " + worker + ", '3', #03/01/2026#)"});
    SetPar(24, QStringLiteral("1"));
    SetPar(71, QStringLiteral("11"));
  }
  // This replaces the base TearDown without calling it, so its three steps are repeated here. The
  // windows go first, while the worker source and the registry path are still set.
  void TearDown() override {
    vb::Forms::destroyAll();
    setCurrentWorkerSource(nullptr, nullptr);
    com::setRegistryPath(QString());
    // A global that the batch case sets to 2; it would otherwise carry over into the next test of
    // the process.
    PartyWH = 0;
  }

};

struct RefusalCase {
  const char* what;
  // The worker's steps up to the refusal; what the refusal said comes back.
  std::function<QStringList()> refusedBy;
  // The messages shown, in order, followed by what refusedBy returns, compared as one list.
  QStringList told;
  // What stays stored, and what it reads.
  const char* stored;
  // One string per row, its columns joined by "|", such as "10|150".
  QStringList reads;
};

// A step that was not refused gives an empty list, which fails against the text expected in told.
QStringList refusalText(const Refusal& r) { return r.refused() ? QStringList{r.text} : QStringList{}; }

// The order matters: the last case really empties batch 2, after which Sum(QTYout) in the first
// case would read 10, not 0. In that first case the two warehouses hold 910 together, enough for
// the 60 needed, yet warehouse 2 alone has 10 and must be refused.
const RefusalCase kRefusalCases[] = {
    {"the warehouse short of a спецификация's goods is named with its own stock",
     [] { return refusalText(cartridges::cardpost::specStockTest(10, 2)); },
     {" Склад Выездной\r\n Товар Тонер -  на складе: 10 нужно: 60\r\n"},
     "SELECT Sum(QTYout) FROM WHInput",
     {"0"}},
    {"a discount over 100 %",
     [] {
       CurrentAccount = 5;
       auto& f = vb::Forms::get<frmAccount>();
       f.Show(vb::vbModeless);
       // Setting the text is the whole step: the message comes, and the box goes back to 0,
       // without any key or button.
       f.tDisc->setText(QStringLiteral("150"));
       return QStringList{f.tDisc->Text()};
     },
     {"Процент не может быть больше 100!", "0"},
     "SELECT Count(*) FROM Account",
     {"0"}},
    {"a receipt's quantity beyond the bound, refused at the quantity",
     [] {
       CurrentWHInput = 2;
       auto& f = vb::Forms::get<frmWHInput>();
       f.Show(vb::vbModeless);
       const testsupport::GridEditorHands hands{&f};
       // The double click handler takes no position, so this click has to pick the cell first: row
       // 1, the quantity.
       hands.click(1, 7);
       f.fgrWork_DblClick();
       f.txtWork[0]->setText(QStringLiteral("99999999999"));
       int enter = vb::vbKeyReturn;
       f.txtWork[0]->KeyDown(enter, 0);
       // The grid must still show the stored line, quantity 10 and sum 150 at the price of 15.
       return QStringList{f.fgrWork->TextMatrix(1, 7), f.fgrWork->TextMatrix(1, 10)};
     },
     {"Количество не может быть больше 999 999 999!", "10", "150"},
     "SELECT QTY, Sum FROM WHInput WHERE Id = 2",
     {"10|150"}},
    {"a batch emptied at another workstation while the choice showed it",
     [] {
       PartyWH = 2;
       PartyWithAnalogs = false;
       WriteOffParams = WriteOffRequest{};
       WriteOffParams.Type = 1;
       WriteOffParams.Id_Tovar = 1;
       auto& f = vb::Forms::get<frmParty>();
       f.setTag(QStringLiteral("1"));
       f.txtQTY->setText(QStringLiteral("5"));
       f.Form_Activate();
       // Two rows: the heading and batch 2. Batch 1 lies in warehouse 1 and is not offered.
       const int before = f.fgrWork->Rows();
       // Plays the other workstation by writing past the open window, whose list still shows the
       // batch. All 10 are now used, so cmdAdd_Click must notice it, reload the list down to its
       // heading and keep the 5 typed.
       MainDb.Execute(QStringLiteral("UPDATE WHInput SET QTYout = 10, Closed = True WHERE Id = 2"), dao::dbFailOnError);
       f.cmdAdd_Click();
       return QStringList{QString::number(before), QString::number(f.fgrWork->Rows()), f.txtQTY->Text()};
     },
     {"Партия уже израсходована! Список партий обновлен, выберите другую партию.", "2", "1", "5"},
     "SELECT Count(*) FROM WHOutput",
     {"0"}},
};

TEST_F(Refusals, EachRefusalSaysWhatIsSoAndWritesNothing) {
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(c.what);
    dialogs.clear();
    // Kept in a variable so that the step has run before messages() is read; within one expression
    // the order of the two calls is not fixed.
    const QStringList after = c.refusedBy();
    EXPECT_EQ(messages() + after, c.told);
    EXPECT_EQ(rows(QString::fromUtf8(c.stored)), c.reads);
    // The next case must get a new window that reads the globals it sets, not one left open here.
    vb::Forms::destroyAll();
  }
}

}  // namespace
