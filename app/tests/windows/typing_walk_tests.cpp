// What the worker types goes somewhere, under the display with real keys and clicks: a
// cartridge model's content line keeps its good when its own group is kept; a name typed into a new
// row and left by a tab switch is stored or asked about; a list over an empty cell takes
// by Enter the row it highlights; Tab from a new good's purchase price moves on within its row; a list opened by
// its ▼ button takes the keys, and Enter the row it highlights; a box of a whole number refuses a fraction; the click on
// «Добавить» after Enter keeps the row Enter opened, in the grid editor and in each window
// with a «Добавить» of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <utility>

#include "BoundCombo.h"
#include "CheckBox.h"
#include "CommandButton.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Menu.h"
#include "SSTab.h"
#include "TextBox.h"
#include "Walk.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridge_setup/windows/frmCartSpecPrice.h"
#include "cartridges/windows/frmCart.h"
#include "cartridges/windows/frmCartBill.h"
#include "clients/windows/frmClient.h"
#include "clients/windows/frmOrgan.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/myComboBox.h"
#include "program_windows_fixture.h"
#include "staff/windows/frmWorkers.h"
#include "warehouse/windows/frmSetupGoods.h"

namespace {

class TypingWalk : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    OpenTab = 0;
    OpenRowId = 0;
    loginAdministrator();
    run({"INSERT INTO WH (Id, Name) VALUES (1, 'Основной склад')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Товар', False)",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (2, 'Бумага', 'Товар', False)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (1, 'Тонер', 1, 1, 10, 0, 0, 15)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (2, 'A4', 2, 1, 5, 0, 0, 8)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (1, 'Лазерный', 0)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (5, 'CE285A', 1, 1, 3)",
         "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 1, 1, 1, 100, 150)",
         "INSERT INTO TovarSpecContent (Id, Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (20, 10, 1, 2, 15, 1)"});
    SetPar(7, QStringLiteral("1"));
    SetPar(8, QStringLiteral("Тонеры"));
    SetPar(9, QStringLiteral("5"));
    SetPar(10, QStringLiteral("CE285A"));
  }
  template <class F>
  F& show() {
    auto& f = vb::Forms::get<F>();
    f.Show(vb::vbModeless);
    testsupport::activate(&f);
    testsupport::settleEvents();
    return f;
  }
  // A click through the window system, as the mouse's: the focus follows it.
  // The press goes to the widget drawn there, the innermost.
  static void mouseClick(QWidget* w) {
    QPoint at = w->rect().center();
    while (QWidget* inner = w->childAt(at)) {
      at = inner->mapFrom(w, at);
      w = inner;
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    testsupport::settleEvents();
  }
  static void press(int key, const QString& text = {}) { testsupport::pressKey(key, text); }
  static void enter() { press(Qt::Key_Return, QStringLiteral("\r")); }
  static void typeKeys(const QString& text) { testsupport::typeKeys(text); }
  static QString one(const QString& sql) { return rows(sql).value(0); }
};

// Enter on a line's «Группа» list, its own group kept, leaves the good, its quantity and
// price; another group empties the line, and «Ok» then stores no line of no good.
TEST_F(TypingWalk, ASpecLineKeepsItsGoodThroughItsOwnGroupsList) {
  auto& f = show<frmCartSpec>();
  f.Form_Activate();
  ASSERT_GE(f.fgrAdd->Rows(), 2);
  auto openGroup = [&f] {
    f.fgrAdd->setRow(1);
    f.fgrAdd_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrAdd, 3), 0);
    f.fgrAdd_Click();
    f.EditRecord();
    testsupport::settleEvents();
  };
  openGroup();
  ASSERT_TRUE(f.cbmWork0->control()->Visible());
  EXPECT_EQ(f.cbmWork0->Text(), "Тонеры");
  enter();
  EXPECT_EQ(f.fgrAdd->TextMatrix(1, 4), "1");
  EXPECT_EQ(f.fgrAdd->TextMatrix(1, 5).trimmed(), "Тонер");
  EXPECT_EQ(f.fgrAdd->TextMatrix(1, 7), "2");

  openGroup();
  testsupport::chooseInList(f.cbmWork0->core(), QStringLiteral("Бумага"));
  EXPECT_EQ(f.fgrAdd->TextMatrix(1, 5).trimmed(), "");
  testsupport::clickAt(f.cmbDoc[1], f.cmbDoc[1]->rect().center());
  EXPECT_EQ(messages(), QStringList{"Выберите комплектовку/работу!"});
  EXPECT_EQ(rows("SELECT Id_tovar, QTY, PriceOut FROM TovarSpecContent WHERE Id = 20"), QStringList{"1|2|15"});
}

// A name typed into a new row and left by a tab switch counts as typed: «Склады
// размещения» stores the warehouse, «Работники» asks about the worker it cannot store yet
// (No keeps the name and the tab).
TEST_F(TypingWalk, ANameTypedIntoANewRowSurvivesATabSwitch) {
  OpenTab = frmSetupGoods::kWarehouses;
  auto& goods = show<frmSetupGoods>();
  ASSERT_EQ(goods.tbDoc->Tab(), frmSetupGoods::kWarehouses);
  mouseClick(goods.chNew);
  ASSERT_TRUE(goods.txtWork[0]->Visible());
  typeKeys(QStringLiteral("Склад Б"));
  testsupport::clickTab(goods.tbDoc, frmSetupGoods::kGroups);
  EXPECT_EQ(rows("SELECT Count(*) FROM WH WHERE Name = 'Склад Б'"), QStringList{"1"});
  vb::Forms::destroyAll();

  OpenTab = 0;
  auto& workers = show<frmWorkers>();
  mouseClick(workers.chNew);
  ASSERT_TRUE(workers.txtWork[0]->Visible());
  typeKeys(QStringLiteral("Сидоров"));
  dialogs.answer(vb::vbNo);
  testsupport::clickTab(workers.tbDoc, frmWorkers::kGrades);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages().first().startsWith(QStringLiteral("В новой строке не заполнен столбец")));
  EXPECT_EQ(workers.tbDoc->Tab(), frmWorkers::kWorkers);
  EXPECT_EQ(FlexFindRow(workers.fgrWork, frmWorkers::kWName, QStringLiteral("Сидоров")) > 0, true);
}

// Enter stores a new row and opens the next one, «Добавить» still pressed: the worker's
// click on «Добавить» there keeps that row for the next name (a second click ends
// adding); a name typed and not entered goes in with the click, or, in a row that
// cannot be stored yet, he is asked once (No keeps adding, the row and its empty cell).
TEST_F(TypingWalk, TheClickOnAddAfterEnterKeepsTheNextRow) {
  OpenTab = frmSetupGoods::kWarehouses;
  auto& goods = show<frmSetupGoods>();
  auto stored = [](const char* name) {
    return rows(QStringLiteral("SELECT Count(*) FROM WH WHERE Name = '%1'").arg(QString::fromUtf8(name)));
  };
  mouseClick(goods.chNew);
  typeKeys(QStringLiteral("Склад В"));
  enter();
  ASSERT_EQ(stored("Склад В"), QStringList{"1"});
  const int rowsAfterEnter = goods.fgrWork->Rows();
  mouseClick(goods.chNew);
  EXPECT_EQ(goods.chNew->Value(), vb::vbChecked);
  EXPECT_EQ(goods.fgrWork->Rows(), rowsAfterEnter);
  ASSERT_TRUE(goods.txtWork[0]->Visible());
  typeKeys(QStringLiteral("Склад Г"));
  enter();
  EXPECT_EQ(stored("Склад Г"), QStringList{"1"});
  // Typed without Enter: the click takes the name in, and the row after it is kept.
  typeKeys(QStringLiteral("Склад Д"));
  mouseClick(goods.chNew);
  EXPECT_EQ(stored("Склад Д"), QStringList{"1"});
  EXPECT_EQ(goods.chNew->Value(), vb::vbChecked);
  ASSERT_TRUE(goods.txtWork[0]->Visible());
  mouseClick(goods.chNew);
  EXPECT_EQ(goods.chNew->Value(), vb::vbUnchecked);
  EXPECT_FALSE(ExistEmptyString(goods.fgrWork, 0)) << "the untouched row goes with adding";
  EXPECT_EQ(messages(), QStringList{});
  vb::Forms::destroyAll();

  OpenTab = 0;
  auto& workers = show<frmWorkers>();
  const int before = workers.fgrWork->Rows();
  mouseClick(workers.chNew);
  typeKeys(QStringLiteral("Сидоров"));
  dialogs.answer(vb::vbNo);
  mouseClick(workers.chNew);
  ASSERT_EQ(messages().size(), 1) << messages().join(u'/').toStdString();
  EXPECT_TRUE(messages().first().startsWith(QStringLiteral("В новой строке не заполнен столбец «")));
  EXPECT_EQ(workers.chNew->Value(), vb::vbChecked);
  EXPECT_EQ(workers.fgrWork->TextMatrix(before, frmWorkers::kWName), "Сидоров");
  EXPECT_TRUE(workers.cbmWork->control()->Visible()) << "the empty cell is open";
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  mouseClick(workers.chNew);
  EXPECT_EQ(messages().size(), 1) << messages().join(u'/').toStdString();
  EXPECT_EQ(workers.chNew->Value(), vb::vbUnchecked);
  EXPECT_EQ(workers.fgrWork->Rows(), before);
  EXPECT_EQ(rows("SELECT Count(*) FROM Workers WHERE Name = 'Сидоров'"), QStringList{"0"});
}

// The windows with a «Добавить» of their own, driven as the worker drives them: Enter
// stores a new row and opens the next, the button still pressed. Where that row opens on
// its text box, his click on the button keeps it, and what he types next and enters is
// stored; a text typed and not entered goes in with the click, the row after it kept; a
// second click ends adding. Where the row opens on a list, the click ends adding and the
// untouched row goes. Where a stored row ends adding (the cartridge card), the click
// begins the next one. A value typed and not entered before a click is stored.
TEST_F(TypingWalk, EachWindowsOwnAddKeepsWhatIsTypedAfterEnter) {
  run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (21, 'Петров', 1)",
       "INSERT INTO Clients (ID, Name) VALUES (1, 'Ромашка')",
       "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
       "VALUES (3, 'A3', 2, 1, 7, 0, 0, 9)",
       "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (3, 'Услуги', 'Работа', False)",
       "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
       "VALUES (4, 'Чистка', 3, 1, 0, 0, 0, 30)"});
  // Cards with a work each, so that their codes find them.
  for (int card = 1; card <= 3; ++card)
    run({QStringLiteral("INSERT INTO CartCards (Id, BarCode, Model, Client, TotalSum, CountDo, CountRemDo) "
                        "VALUES (%1, 'CODE-0000%1', 5, 1, 0, 0, 0)")
             .arg(card),
         QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker, Spec, Client) VALUES (%1, #12/01/2026#, %2, 0, 1)")
             .arg(card)
             .arg(CurrentWorkerId())});
  // The worker's warehouse, which a card's line comes from.
  const auto ownWarehouse = std::exchange(UserWH, 1);
  struct Opened {
    vb::CheckBox* add = nullptr;
    vb::FlexGrid* grid = nullptr;
  };
  // What the row Enter opens after storing one does: waits on its text box, shows a list,
  // or there is none (adding ended with the row stored).
  enum class Next { Text, List, None };
  struct Case {
    const char* window;
    std::function<Opened()> open;     // the window shown, ready for its first new row
    std::function<void(int)> toText;  // a new row's steps up to its text box (the row's number of the case)
    Next next;
    const char* typed[3];
    const char* stored;  // counts the rows that hold %1
  };
  auto nothing = [](int) {};
  const Case cases[] = {
      {"frmCartSpecPrice",
       [] {
         auto& f = vb::Forms::get<frmCartSpecPrice>();
         f.m_IdCartModel = 5;
         f.m_IdSpec = 10;
         f.Show(vb::vbModeless);
         testsupport::activate(&f);
         f.Form_Activate();
         testsupport::settleEvents();
         return Opened{f.chNew, f.fgrWork};
       },
       nothing, Next::Text, {"Опт", "Розница", "Дилер"}, "SELECT Count(*) FROM TovarsSpecPriceColumn WHERE Name = '%1'"},
      {"frmCartBill",
       [] {
         CurrentCartBill = 0;
         auto& f = vb::Forms::get<frmCartBill>();
         f.Show(vb::vbModeless);
         testsupport::activate(&f);
         testsupport::settleEvents();
         // The receiver chosen, the bill is made and its first line opens for a scan.
         f.cbmWorkerTo->core()->FlexOpen();
         testsupport::chooseInList(f.cbmWorkerTo->core(), QStringLiteral("Петров"));
         testsupport::settleEvents();
         return Opened{f.chNew, f.fgrWork};
       },
       nothing, Next::Text, {"CODE-00001", "CODE-00002", "CODE-00003"},
       "SELECT Count(*) FROM CartBill WHERE Card = (SELECT Id FROM CartCards WHERE BarCode = '%1')"},
      {"frmCartSpec",
       [] {
         auto& f = vb::Forms::get<frmCartSpec>();
         f.Show(vb::vbModeless);
         testsupport::activate(&f);
         f.Form_Activate();
         testsupport::settleEvents();
         vb::Menu::setPopupRunner([](vb::Menu& m) { m.item(QStringLiteral("mnuAddGoods"))->trigger(); });
         return Opened{f.chNew, f.fgrAdd};
       },
       [](int n) {
         // The line's group and good from their lists, then its quantity.
         auto& f = vb::Forms::get<frmCartSpec>();
         testsupport::chooseInList(f.cbmWork0->core(), QStringLiteral("Бумага"));
         testsupport::settleEvents();
         testsupport::chooseInList(f.cbmWork1->core(), n == 0 ? QStringLiteral("A4") : QStringLiteral("A3"));
         testsupport::settleEvents();
       },
       Next::List, {"3", "", "4"}, "SELECT Count(*) FROM TovarSpecContent WHERE Id_main = 10 AND QTY = %1"},
      {"frmCart",
       [] {
         CurrentCartCard = 1;
         auto& f = vb::Forms::get<frmCart>();
         f.Show(vb::vbModeless);
         testsupport::activate(&f);
         testsupport::settleEvents();
         testsupport::clickTab(f.tbDoc, frmCart::kGoods);
         return Opened{f.chNew, f.fgrWork};
       },
       [](int) {
         // A work's line: its group and work from the lists, then its quantity.
         auto& f = vb::Forms::get<frmCart>();
         testsupport::chooseInList(f.cbmWork->core(), QStringLiteral("Услуги"));
         testsupport::chooseInList(f.cbmWork->core(), QStringLiteral("Чистка"));
         testsupport::settleEvents();
       },
       Next::None, {"2", "", "3"}, "SELECT Count(*) FROM WorkOutput WHERE QTY = %1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    dialogs.clear();
    const Opened w = c.open();
    ASSERT_NE(w.add, nullptr);
    auto stored = [&c](const char* typed) { return one(QString::fromUtf8(c.stored).arg(QString::fromUtf8(typed))); };
    if (w.add->Value() != vb::vbChecked) mouseClick(w.add);
    c.toText(0);
    typeKeys(QString::fromUtf8(c.typed[0]));
    enter();
    ASSERT_EQ(stored(c.typed[0]), "1") << messages().join(u'/').toStdString();
    ASSERT_EQ(w.add->Value(), c.next == Next::None ? vb::vbUnchecked : vb::vbChecked);
    const int rowsAfterEnter = w.grid->Rows();
    mouseClick(w.add);
    switch (c.next) {
      case Next::Text:
        EXPECT_EQ(w.add->Value(), vb::vbChecked) << "the click ended adding";
        EXPECT_EQ(w.grid->Rows(), rowsAfterEnter) << "the row Enter opened went";
        typeKeys(QString::fromUtf8(c.typed[1]));
        enter();
        EXPECT_EQ(stored(c.typed[1]), "1") << "what was typed after the click went nowhere";
        break;
      case Next::List:
        EXPECT_EQ(w.add->Value(), vb::vbUnchecked);
        EXPECT_FALSE(ExistEmptyString(w.grid, 0)) << "the untouched row goes with adding";
        mouseClick(w.add);
        break;
      case Next::None:
        EXPECT_EQ(w.add->Value(), vb::vbChecked);
        EXPECT_EQ(w.grid->Rows(), rowsAfterEnter + 1) << "the click begins the next row";
        break;
    }
    // Typed and not entered: the click takes it in.
    c.toText(1);
    typeKeys(QString::fromUtf8(c.typed[2]));
    mouseClick(w.add);
    EXPECT_EQ(stored(c.typed[2]), "1");
    // Adding goes on over a text row, or the click begins the next row where the stored
    // one ended adding; a second click ends it.
    if (w.add->Value() == vb::vbChecked) {
      EXPECT_NE(c.next, Next::List) << "adding goes on over a row on a list";
      mouseClick(w.add);
    }
    EXPECT_EQ(w.add->Value(), vb::vbUnchecked);
    EXPECT_FALSE(ExistEmptyString(w.grid, 0)) << "the untouched row goes with adding";
    EXPECT_EQ(messages(), QStringList{});
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
  }
  UserWH = ownWarehouse;
}

// A new good: the unit's list over the empty cell takes by Enter the row it highlights;
// Tab from «Цена(вх)» goes on to «Цена(вых)» of the same good.
TEST_F(TypingWalk, ANewGoodsListsAndPricesStayInItsRow) {
  OpenTab = frmSetupGoods::kGoods;
  auto& f = show<frmSetupGoods>();
  ASSERT_EQ(f.tbDoc->Tab(), frmSetupGoods::kGoods);
  const int before = f.fgrWork->Rows();
  mouseClick(f.chNew);
  typeKeys(QStringLiteral("Барабан"));
  enter();
  ASSERT_TRUE(f.cbmWork->control()->Visible());
  vb::FlexGrid* list = f.cbmWork->core()->fgrSeek();
  const QString highlighted = list->TextMatrix(list->RowSel(), 1);
  ASSERT_FALSE(highlighted.isEmpty());
  enter();
  const int row = before;
  EXPECT_EQ(f.fgrWork->TextMatrix(row, 4), highlighted);
  for (int k = 0; k < 2; ++k) enter();  // minimum stock and delivery as offered
  f.txtWork[0]->setSelStart(0);
  f.txtWork[0]->setSelLength(static_cast<int>(f.txtWork[0]->Text().size()));
  typeKeys(QStringLiteral("100"));
  // Tab stores the good and moves on to its sale price; adding ends there.
  press(Qt::Key_Tab, QStringLiteral("\t"));
  EXPECT_EQ(rows("SELECT LastPrice FROM Tovars WHERE Name = 'Барабан'"), QStringList{"100"});
  ASSERT_TRUE(f.txtWork[0]->Visible());
  EXPECT_EQ(f.txtWork[0]->Tag(), "8");
  f.txtWork[0]->setSelStart(0);
  f.txtWork[0]->setSelLength(static_cast<int>(f.txtWork[0]->Text().size()));
  typeKeys(QStringLiteral("350,5"));
  enter();
  EXPECT_EQ(f.fgrWork->TextMatrix(row, 2), "Барабан");
  EXPECT_EQ(f.fgrWork->TextMatrix(row, 8), "350,5");
  EXPECT_LT(FlexFindRow(f.fgrWork, 2, QStringLiteral("350,5")), 1) << "the sale price became a good";
  mouseClick(f.cmbDoc[GridEditorForm::kOk]);
  EXPECT_EQ(rows("SELECT PriceSale FROM Tovars WHERE Name = 'Барабан'"), QStringList{"350,5"});
  EXPECT_EQ(rows("SELECT Count(*) FROM Tovars WHERE Name = '350,5'"), QStringList{"0"});
}

// The client card's group list opened by its ▼ button has the focus, so the keys reach it.
TEST_F(TypingWalk, AListOpenedByItsButtonTakesTheKeys) {
  run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')", "INSERT INTO ClientsGroupe (Id, Name) VALUES (2, 'Школы')"});
  auto& f = show<frmClient>();
  vb::BoundCombo* combo = f.cbmGroupe;
  ASSERT_NE(combo->cmbOpen(), nullptr);
  combo->setButtonVisible(true);
  mouseClick(combo->cmbOpen());
  ASSERT_TRUE(combo->isOpen());
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == combo->txtSeek() || combo->txtSeek()->isAncestorOf(focus)) << "the keys go to the button";
}

// A list opened by its ▼ highlights the row its box shows, and Enter takes the row it
// highlights, as Down or Up then Enter takes the row moved to: the client card's client
// and group lists, whose boxes the card fills with its client without a choice in them.
TEST_F(TypingWalk, EnterTakesTheRowAListOpenedByItsButtonHighlights) {
  run({"INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')", "INSERT INTO ClientsGroupe (Id, Name) VALUES (2, 'Школы')",
       "INSERT INTO Clients (Id, Name, Id_main) VALUES (11, 'Альфа-банк', 1)",
       "INSERT INTO Clients (Id, Name, Id_main) VALUES (12, 'Гимназия', 2)",
       "INSERT INTO Clients (Id, Name, Id_main) VALUES (13, 'Лицей', 2)",
       "INSERT INTO Clients (Id, Name, Id_main) VALUES (14, 'Школа № 5', 2)"});
  CurrentClient = 13;
  auto& f = show<frmClient>();
  ASSERT_EQ(f.cbmGroupe->Text(), "Школы");
  ASSERT_EQ(f.cbmGoods->Text(), "Лицей");
  const auto highlighted = [](vb::BoundCombo* combo) {
    vb::FlexGrid* g = combo->fgrSeek();
    return g->Rows() > 0 ? g->TextMatrix(g->RowSel(), 1) : QString();
  };
  const auto openByButton = [](vb::BoundCombo* combo) {
    combo->setButtonVisible(true);
    mouseClick(combo->cmbOpen());
    ASSERT_TRUE(combo->isOpen());
  };
  const struct {
    vb::BoundCombo* combo;
    int key;  // pressed before Enter, or none
    const char* highlighted;
    std::int32_t client;  // the card's client after Enter
  } cases[] = {
      {f.cbmGoods, 0, "Лицей", 13},
      {f.cbmGoods, Qt::Key_Down, "Школа № 5", 14},
      {f.cbmGoods, Qt::Key_Up, "Лицей", 13},
      {f.cbmGroupe, 0, "Школы", 13},
      {f.cbmGroupe, Qt::Key_Up, "Банки", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.combo->Name().toUtf8()) + (c.key ? " after a key" : " as it opened"));
    openByButton(c.combo);
    if (c.key) press(c.key);
    const QString seen = highlighted(c.combo);
    EXPECT_EQ(seen, QString::fromUtf8(c.highlighted));
    enter();
    EXPECT_FALSE(c.combo->isOpen());
    EXPECT_EQ(c.combo->Text(), seen) << "Enter took another row than the one highlighted";
    EXPECT_EQ(CurrentClient, c.client);
  }
}

// The sync number and the port hold whole numbers: a fraction, and a port outside 1 to
// 65535, is refused with the box's message as soon as it is typed, and the stored number
// stays.
TEST_F(TypingWalk, AWholeNumberBoxRefusesAFraction) {
  SetParTotal(30, QStringLiteral("5"));
  SetParTotal(53, QStringLiteral("25"));
  auto& w = show<frmOrgan>();
  const struct {
    vb::TextBox* box;
    std::int16_t setting;
    const char* typed;
    const char* message;
    const char* stored;
  } cases[] = {
      {w.txtInet[1], 30, "5,", "Номер синхронизации должен быть целым числом!", "5"},
      {w.txPar[3], 53, "25.", "Порт должен быть целым числом!", "25"},
      // A port no server listens on: the keys up to it are stored, not the one past it.
      {w.txPar[3], 53, "0", "Порт должен быть от 1 до 65535!", "25"},
      {w.txPar[3], 53, "99999", "Порт должен быть от 1 до 65535!", "9999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.clear();
    c.box->SetFocus();
    c.box->setSelStart(0);
    c.box->setSelLength(static_cast<int>(c.box->Text().size()));
    testsupport::typeInto(c.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(ReadParTotal(c.setting, QStringLiteral("?")), c.stored);
  }
}

}  // namespace
