// A number typed into a cell replaces the value the cell held: the cell editor opens
// with its text selected, whichever window it belongs to, so that 10 typed over 0 is 10
// (not 100) and 5 typed over 200 is 5 (not 5200). The keys go to the editor as the
// keyboard sends them. One case a window whose grid takes numbers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

#include "ComRegistry.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "SSTab.h"
#include "TextBox.h"
#include "program_windows_fixture.h"
#include "VbError.h"
#include "accounts/windows/frmAccount.h"
#include "app/Catalogue.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridge_setup/windows/frmCartSpecPrice.h"
#include "cartridge_setup/windows/frmSetupCart.h"
#include "cartridges/windows/frmCartModelProp.h"
#include "clients/windows/frmDiscount.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "service_centre/windows/frmAppCard.h"
#include "warehouse/windows/frmAnalogs.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"

namespace {

// Cells that take numbers are opened in the program's grid windows, keys are sent to the cell
// editor, and the editor, the grid and the database are then compared with what was typed. SetUp
// stores the records. Each case sets the global that selects its record, where the window has one,
// before it fetches the window, opens a cell and hands back the editor. typeDigits then sends the
// keys, and where a value must be kept, txtWork_KeyDown with Enter moves it to the grid and the Ok
// button to the tables. The loops over cases destroy the windows after each one, so that the next
// opens afresh from the database.
class CellTyping : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    // These globals outlive a test, so a tab or row left by an earlier one is cleared before any
    // window opens.
    OpenTab = 0;
    OpenRowId = 0;
    const QString worker = startAsAdministrator();
    // The source is called after SetUp has returned, so the lambda holds its own copy of the
    // worker's id. It is the same id the documents below are stored under.
    setCurrentWorkerSource([worker] { return worker; }, [] { return QStringLiteral("Администратор"); });
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (1, 'Лазерный', 0)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (5, 'CE285A', 1, 1, 3)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 1, 1, 1, 100, 150)",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
         "INSERT INTO TovarsSpecPrice (Id_main, Id_column, Price, PriceVK) VALUES (10, 1, 90, 120)",
         "INSERT INTO WH (Id, Name) VALUES (1, 'Склад')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Товар', False)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (1, 'Тонер', 1, 1, 10, 200, 0, 15)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (2, 'Тонер Canon', 1, 1, 10, 0, 0, 15)",
         "INSERT INTO TovarAnalogs (Id_tovar, Id_tovar_an, Rang) VALUES (1, 2, 200)",
         "INSERT INTO TovarSpecContent (Id, Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (20, 10, 1, 0, 15, 1)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (1, #03/01/2026#, 1, " + worker + ", 3, 2000)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (1, 1, 1, 200, 0, 10, 2000)",
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (2, #03/01/2026#, 1, " + worker + ", 3, 5000)",
         "INSERT INTO WHInput (Id, Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (2, 2, 1, 500, 200, 10, 5000)",
         "INSERT INTO WHOutputT (Id, [Date], Id_Worker, WH, Sum) VALUES (1, #03/02/2026#, " + worker + ", 1, 2000)",
         "INSERT INTO WHOutput (Id_main, Id_Input, Type, QTY) VALUES (1, 2, 1, 200)",
         "INSERT INTO Discount (Id, Sum, [Percent], Client) VALUES (1, 0, 0, 0)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Офисы')",
         "INSERT INTO Clients (ID, Name, Id_main) VALUES (1, 'Иванов', 1)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 0)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 1, " + worker + ", '3', #03/01/2026#)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, QTY, QTYout, Price, [Sum]) VALUES "
         "(1, 5, 1, 'Тонеры', 1, 'Тонер', 200, 0, 15, 3000)",
         "INSERT INTO AccountPay (Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (5, 1, #03/02/2026#, 200, " + worker + ")",
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'M-1', 1, 1)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (5, 1, 'SN-5', 1)",
         "INSERT INTO AppRepair (Id, Cart, Number, DateFirst, Id_state, SynhUpd) VALUES (50, 5, 0, #03/01/2026#, 0, 7)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, Price, QTYout) VALUES (200, 5, 50, 1, 200, 9, 0)",
         "INSERT INTO AppCounters (Id, Id_main, [Date], Counter, Id_worker) VALUES (41, 5, #03/02/2026#, '200', " + worker + ")"});
    // The values repeat rows stored above: group 1 with its name, model 5 with its name, and
    // organisation 11 for parameter 71. A change of those ids has to be made here too.
    SetPar(7, QStringLiteral("1"));
    SetPar(8, QStringLiteral("Тонеры"));
    SetPar(9, QStringLiteral("5"));
    SetPar(10, QStringLiteral("CE285A"));
    SetPar(71, QStringLiteral("11"));
    SetPar(80, QStringLiteral("0"));
  }
  void TearDown() override {
    // The windows go while the worker source is still set, so code that runs as they are destroyed
    // can still ask for the worker.
    vb::Forms::destroyAll();
    setCurrentWorkerSource(nullptr, nullptr);
    com::setRegistryPath(QString());
  }

  // The clock stands a few days after the documents stored above, which are dated 1 and 2 March
  // 2026, so none of them lies in the future.
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 10, 10, 0)};
};

// The digits as the keyboard sends them, to the editor's own line.
void typeDigits(vb::TextBox* box, const QString& digits) {
  auto* line = box->findChild<QLineEdit*>();
  // A failed assertion leaves only this helper, not the test that called it; the caller's own
  // check of the text then fails as well.
  ASSERT_NE(line, nullptr);
  for (QChar c : digits) {
    // Qt numbers its digit keys in sequence, so "7" becomes Qt::Key_0 + 7, which is Qt::Key_7. A
    // comma, a point or a minus gets key 0 and reaches the line through the event's text alone.
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : 0;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    // sendEvent delivers at once and does not take the event over, so both events can live on the
    // stack, and the line needs no keyboard focus to receive them.
    QCoreApplication::sendEvent(line, &down);
    QCoreApplication::sendEvent(line, &up);
  }
}

// A grid editor window's cell opened as the worker opens it: a click on the cell and a
// double click.
vb::TextBox* openCell(GridEditorForm& f, int row, int col) {
  const testsupport::GridEditorHands hands{&f};
  // The double click handler is given no cell, so the click has to come first to choose it.
  hands.click(row, col);
  f.fgrWork_DblClick();
  // The box comes back whether or not it opened, so the tests check that it is visible. It belongs
  // to the window and is gone once the windows are destroyed.
  return f.txtWork[0];
}

// The first two texts only name the case in a failure. The opening is kept as a function so that
// each window is made when its turn comes, after the previous one is destroyed.
struct TypingCase {
  const char* window;
  const char* cell;
  const char* old;  // what the cell holds when its editor opens
  std::function<vb::TextBox*()> open;
};

// Each old text repeats a value stored by SetUp, so the two change together: "Цена" expects the 90
// of TovarsSpecPrice and "Циклов" the 3 of CartModels. Rows and columns are grid indexes, with the
// first record in row 1.
const TypingCase kTypingCases[] = {
    {"frmSetupCart", "Дневной лимит", "0",
     [] {
       auto& f = vb::Forms::get<frmSetupCart>();
       // The tabs share the one grid fgrWork, so the tab is chosen before a cell is clicked.
       f.tbDoc->setTab(frmSetupCart::kTypes);
       return openCell(f, 1, 3);
     }},
    {"frmSetupGoods", "Мин. запас", "200",
     [] {
       OpenTab = frmSetupGoods::kGoods;
       auto& f = vb::Forms::get<frmSetupGoods>();
       // Row 1 has to be "Тонер" with its minimum of 200. The other goods stored, "Тонер Canon",
       // holds 0 and would fail the check of the old text.
       return openCell(f, 1, 5);
     }},
    {"frmDiscount", "Скидка,%", "0",
     [] {
       // Client 0 is the one the stored discount row carries, so that row is there to open.
       DiscountScaleClient = 0;
       auto& f = vb::Forms::get<frmDiscount>();
       f.Show(vb::vbModeless);
       return openCell(f, 1, 2);
     }},
    {"frmAnalogs", "Ранг", "200",
     [] {
       // The analogue stored with rank 200 belongs to goods 1 and points to goods 2.
       AnalogsGoods = 1;
       auto& f = vb::Forms::get<frmAnalogs>();
       return openCell(f, 1, 5);  // Ранг
     }},
    {"frmWHInput", "Кол-во", "200",
     [] {
       // Receipt 1 holds 200 pieces with none given out; receipt 2 would open with 500.
       CurrentWHInput = 1;
       auto& f = vb::Forms::get<frmWHInput>();
       f.Show(vb::vbModeless);
       return openCell(f, 1, 7);
     }},
    {"frmWHOutput", "Кол-во", "200",
     [] {
       CurrentWHOutput = 1;
       auto& f = vb::Forms::get<frmWHOutput>();
       f.Show(vb::vbModeless);
       return openCell(f, 1, 7);
     }},
    {"frmAccount", "Кол-во", "200",
     [] {
       CurrentAccount = 5;
       auto& f = vb::Forms::get<frmAccount>();
       f.Show(vb::vbModeless);
       return openCell(f, 1, frmAccount::cQty);
     }},
    {"frmAccount", "Сумма оплаты", "200",
     [] {
       CurrentAccount = 5;
       auto& f = vb::Forms::get<frmAccount>();
       f.Show(vb::vbModeless);
       // The payments share fgrWork with the goods, so the tab is switched first and the column is
       // counted in the payments' grid: the payment holds 200, while the account's goods come to
       // 3000.
       f.tbDoc->setTab(2);
       return openCell(f, 1, frmAccount::pSum);
     }},
    {"frmAppCard", "Кол-во детали", "200",
     [] {
       CurrentAppCard = 5;
       auto& f = vb::Forms::get<frmAppCard>();
       f.Show(vb::vbModeless);
       f.tbDoc->setTab(frmAppCard::kGoods);
       return openCell(f, 1, 9);
     }},
    {"frmAppCard", "Показание счетчика", "200",
     [] {
       CurrentAppCard = 5;
       auto& f = vb::Forms::get<frmAppCard>();
       f.Show(vb::vbModeless);
       f.tbDoc->setTab(frmAppCard::kCounters);
       return openCell(f, 1, 5);
     }},
    {"frmCartSpec", "Кол-во", "0",
     [] {
       auto& f = vb::Forms::get<frmCartSpec>();
       // This case does not show the window, so it runs the activation itself before it touches
       // the grid.
       f.Form_Activate();
       f.fgrAdd->setRow(1);
       // The press is given at height 0, so it can tell only the column, through the x of column
       // 7; the row is the one set just before.
       f.fgrAdd_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrAdd, 7), 0);  // Кол-во
       f.fgrAdd_Click();
       f.EditRecord();
       return f.txtWork;
     }},
    {"frmCartSpecPrice", "Цена", "90",
     [] {
       auto& f = vb::Forms::get<frmCartSpecPrice>();
       // The model and the specification are set before the activation, so the grid has them when
       // it is filled. Specification 10 has one price row, 90 in column "Опт".
       f.m_IdCartModel = 5;
       f.m_IdSpec = 10;
       f.Form_Activate();
       f.fgrPrices->setRow(1);
       f.fgrPrices_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrPrices, 4), 0);
       f.fgrPrices_Click();
       f.EditRecord();
       return f.txtWork;
     }},
    {"frmCartModelProp", "Циклов", "3",
     [] {
       CurrentCartModel = 5;
       auto& f = vb::Forms::get<frmCartModelProp>();
       // Here a row is a property of the model and the values stand in one column, so the row
       // picks the cycles.
       f.fgrWork->setRow(frmCartModelProp::kCycles);
       f.fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrWork, frmCartModelProp::kValue), 0);
       f.fgrWork_Click();
       f.fgrWork_DblClick();
       return f.txtWork;
     }},
};

TEST_F(CellTyping, ANumberTypedIntoACellReplacesItsOldValue) {
  for (const TypingCase& c : kTypingCases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.cell);
    vb::TextBox* box = nullptr;
    // The error is caught here so that the failure gives its number and description beside the
    // case's name. FAIL leaves the whole test, so the cases after it are not run.
    try {
      box = c.open();
    } catch (const vb::Error& e) {
      FAIL() << e.number() << ' ' << e.description().toStdString();
    }
    ASSERT_NE(box, nullptr);
    // A window that refuses to open its editor may say why in a message, so the messages are
    // printed with the failure.
    ASSERT_TRUE(box->Visible()) << messages().join(u'/').toStdString();
    // Without this check an editor that opened empty would pass, since 10 typed into an empty box
    // is 10 too.
    ASSERT_EQ(box->Text(), QString::fromUtf8(c.old));
    // With 200 selected, the "1" replaces it and the "0" follows, giving 10. With nothing selected
    // the result would be 20010 or 10200, depending on where the cursor stood.
    typeDigits(box, QStringLiteral("10"));
    EXPECT_EQ(box->Text(), QStringLiteral("10"));
    // Some windows have two cases, such as frmAccount. Destroying the window drops the 10 that was
    // not entered and lets the next case read the stored values again.
    vb::Forms::destroyAll();
    OpenTab = 0;
  }
  // The messages are not cleared between the cases, so this one check covers all of them.
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// Enter writes what was typed, as the cell then shows it and the database keeps it.
TEST_F(CellTyping, TheTypedNumberIsWhatTheCellKeeps) {
  auto& cart = vb::Forms::get<frmSetupCart>();
  cart.tbDoc->setTab(frmSetupCart::kTypes);
  vb::TextBox* box = openCell(cart, 1, 3);
  typeDigits(box, QStringLiteral("10"));
  // The key is passed in a variable and set again before the second window's call, so nothing a
  // handler might write into it carries over.
  int enter = vb::vbKeyReturn;
  cart.txtWork_KeyDown(0, enter, 0);
  // The grid is checked before Ok and the table after it, so a failure tells which of the two
  // steps lost the number.
  EXPECT_EQ(cart.fgrWork->TextMatrix(1, 3), QStringLiteral("10"));
  cart.cmbDoc_Click(frmSetupCart::kOk);
  EXPECT_EQ(rows("SELECT DayLimit FROM CartType WHERE Id = 1"), QStringList{"10"});

  OpenTab = frmSetupGoods::kGoods;
  auto& goods = vb::Forms::get<frmSetupGoods>();
  box = openCell(goods, 1, 5);
  typeDigits(box, QStringLiteral("5"));
  enter = vb::vbKeyReturn;
  goods.txtWork_KeyDown(0, enter, 0);
  EXPECT_EQ(goods.fgrWork->TextMatrix(1, 5), QStringLiteral("5"));
  goods.cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_EQ(rows("SELECT MinZap FROM Tovars WHERE Id = 1"), QStringList{"5"});
}

// A cell of a whole number (days, cycles, pieces, a rank) refuses a fraction and a number
// outside what it holds with its message: the cell keeps its value, never the number cut
// to its whole part («Доставка(дни)» «2,7» was stored as 2 without a word).
TEST_F(CellTyping, AWholeNumberCellRefusesAFractionAndANumberOutsideItsRange) {
  // Values other than zero are stored first, so that a cell that kept its value can be told from
  // one that was cleared or set to 0.
  run({"UPDATE Tovars SET TimeDeliv = 5 WHERE Id = 1", "UPDATE CartModels SET MinZap = 4 WHERE Id = 5"});
  auto goods = [] {
    OpenTab = frmSetupGoods::kGoods;
    return openCell(vb::Forms::get<frmSetupGoods>(), 1, 6);
  };
  auto model = [](int col) {
    // The inner function runs after model has returned, so it takes the column by value.
    return [col] {
      auto& f = vb::Forms::get<frmSetupCart>();
      f.tbDoc->setTab(frmSetupCart::kModels);
      // The manufacturer is chosen as row 1 of CartManuf has it, code and name, and cbmManuf_Find
      // passes the choice on to the window before the model in row 1 is opened.
      f.cbmManuf->setCode(1);
      f.cbmManuf->setText(QStringLiteral("HP"));
      f.cbmManuf_Find();
      return openCell(f, 1, col);
    };
  };
  auto analogs = [] {
    AnalogsGoods = 1;
    return openCell(vb::Forms::get<frmAnalogs>(), 1, 5);
  };
  // The ranges are those of signed whole numbers: 3000000000 is above the 32-bit limit of
  // 2147483647, and 40000 above the 16-bit limit of 32767. Days start at 0, so -1 is refused
  // there, while a rank may be negative. A fraction is typed with a comma and with a point, as
  // both have to be recognised.
  const struct {
    const char* cell;
    std::function<vb::TextBox*()> open;
    const char* typed;
    const char* message;
    const char* kept;
  } cases[] = {
      {"Доставка(дни)", goods, "2,7", "Количество дней доставки должно быть целым числом!", "5"},
      {"Доставка(дни)", goods, "2.7", "Количество дней доставки должно быть целым числом!", "5"},
      {"Доставка(дни)", goods, "-1", "Значение должно быть от 0 до 2147483647!", "5"},
      {"Доставка(дни)", goods, "3000000000", "Значение должно быть от 0 до 2147483647!", "5"},
      {"Циклов", model(5), "2,5", "Количество циклов должно быть целым числом!", "3"},
      {"Мин.запас", model(10), "1.5", "Минимальный запас должен быть целым числом!", "4"},
      {"Ранг", analogs, "2,5", "Ранг должен быть целым числом!", "200"},
      {"Ранг", analogs, "40000", "Значение должно быть от -32768 до 32767!", "200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + " " + c.typed);
    // The check below expects exactly one message, so those of the case before are dropped.
    dialogs.clear();
    vb::TextBox* box = nullptr;
    try {
      box = c.open();
    } catch (const vb::Error& e) {
      FAIL() << e.number() << ' ' << e.description().toStdString();
    }
    ASSERT_TRUE(box->Visible()) << messages().join(u'/').toStdString();
    ASSERT_EQ(box->Text(), QString::fromUtf8(c.kept));
    typeDigits(box, QString::fromUtf8(c.typed));
    // The cases open different windows, so the window is found from its editor. The cast gives
    // null for a window that is not a GridEditorForm, and the test stops before using it.
    auto* form = dynamic_cast<GridEditorForm*>(box->parentWidget()->window());
    ASSERT_NE(form, nullptr);
    int enter = vb::vbKeyReturn;
    form->txtWork_KeyDown(0, enter, 0);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
    // The editor's Tag holds the column it was opened on, so the table of cases need not repeat
    // it; the row is 1 in every case.
    const int col = vb::Variant(box->Tag()).toInt();
    EXPECT_EQ(form->fgrWork->TextMatrix(1, col), QString::fromUtf8(c.kept));
    vb::Forms::destroyAll();
    OpenTab = 0;
  }
  // Whole numbers within the range go in.
  OpenTab = frmSetupGoods::kGoods;
  // The limits must not refuse ordinary numbers: 3 typed over the 5 set above goes into the grid
  // on Enter and into Tovars on Ok.
  auto& f = vb::Forms::get<frmSetupGoods>();
  typeDigits(openCell(f, 1, 6), QStringLiteral("3"));
  int enter = vb::vbKeyReturn;
  f.txtWork_KeyDown(0, enter, 0);
  f.cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_EQ(rows("SELECT TimeDeliv FROM Tovars WHERE Id = 1"), QStringList{"3"});
}

}  // namespace
