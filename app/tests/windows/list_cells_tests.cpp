// A list laid over a grid cell opens on the value the cell shows, and Enter or Tab
// without a choice keeps that value: never the list's first row (a worker made an
// administrator by one Tab). Every window whose grid edits a cell through a list, one
// case a list, each on a cell whose value is not the list's first row; the keys go to
// the list's text box as the keyboard sends them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>

#include "BoundCombo.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "SSTab.h"
#include "TextBox.h"
#include "VbError.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "program_windows_fixture.h"
#include "service_centre/windows/frmSetupServ.h"
#include "staff/windows/frmPeriods.h"
#include "staff/windows/frmWorkers.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "accounts/windows/frmAccount.h"
#include "cartridge_setup/windows/frmSetupCart.h"
#include "cartridges/windows/frmCartModelProp.h"
#include "clients/ClientCard.h"
#include "clients/windows/frmClient.h"
#include "exchange/windows/frmKarvo20.h"

namespace {

// Drives the list editors of many windows through one shared routine and checks the cell before
// and after a key. The fixture fills the database, a table of cases says how to open each list,
// and an opener sets the globals its window needs, shows the form, selects the cell and
// double-clicks it. It hands back an OpenList whose pointers lead into that form. Forms, OpenTab
// and the Current ids are program-wide state, so a case ends by destroying the windows and
// clearing OpenTab. The second test follows kept values into the stored rows, through "Ok" and
// through a new period.
class ListCells : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    OpenTab = 0;
    OpenRowId = 0;
    // The login comes first because the returned id is spliced into the AccountT row below.
    const QString worker = loginAdministrator();
    // Cells under test mostly point at the second reference row: «Петров» has WH 2 and Class 2,
    // «Тонер» has unit 2, model 5 has Type 2, client 2 has group 2. The test asserts that the
    // shown value is not the list's first row, so a new reference row that sorts differently stops
    // the test there and does not weaken it silently.
    run({"INSERT INTO WH (Id, Name) VALUES (1, 'Основной склад')",
         "INSERT INTO WH (Id, Name) VALUES (2, 'Склад')",
         "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (1, 'Второй', 100)",
         "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (2, 'Первый', 200)",
         "INSERT INTO Workers (Id, Name, StatusId, Password, Works, WH, Class) VALUES (7, 'Петров', 2, '', 0, 2, 2)",
         "INSERT INTO Periods (ID, [Year], [Month], Closed, Works) VALUES (3, 2026, 2, 0, 0)",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'кг')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (2, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Работа', True)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (1, 'Тонер', 1, 2, 10, 0, 0, 15)",
         "UPDATE AppState SET Email = 0 WHERE Name = 'Ремонт'",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (1, 'Лазерный', 0)",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (2, 'Струйный', 0)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (5, 'CE285A', 1, 2, 3)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (6, 'Q2612A', 1, 1, 3)",
         "INSERT INTO CartModelsReplaceKarvo20 (Id, CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (1, 100, 'HP 12A', 6)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (2, 'Школы')",
         "INSERT INTO Clients (ID, Name, Id_main, RefuseEmail) VALUES (2, 'Гимназия', 2, False)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (2, 'A4', 1, 2, 10, 0, 0, 15)",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (2, 'Бумага', 'Товар', False)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 0)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 2, " + worker + ", '3', #12/01/2026#)",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
         "(1, 5, 1, 'Тонеры', 1, 'Тонер', 'шт', 2, 0, 15, 30)"});
    SetPar(71, QStringLiteral("11"));
    SetPar(80, QStringLiteral("0"));
    SetPar(7, QStringLiteral("1"));
  }

  // Built with the fixture, before SetUp runs, so the windows see 17 December 2026 throughout. The
  // new period's offered month, 12, depends on it.
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 17, 10, 0)};
};

// Where a list stands open: its editor, and the cell it edits.
struct OpenList {
  // Null when the opener found no row. The pointers are borrowed from the window and must not be
  // used after destroyAll.
  GridListEditor* list = nullptr;
  vb::FlexGrid* grid = nullptr;
  int row = -1;
  int col = -1;
};

// A window of the grid editor pattern: its tab, the row that holds `name` in `nameCol`,
// a click on the cell and a double click, as the worker opens it.
template <class F>
OpenList openAt(int tab, const std::function<int(vb::FlexGrid*)>& rowOf, int col) {
  auto& f = vb::Forms::get<F>();
  f.Show(vb::vbModeless);
  // A window without tabs has a null tbDoc, and the tab argument is then ignored.
  if (f.tbDoc && tab != f.tbDoc->Tab()) f.tbDoc->setTab(tab);
  const int row = rowOf(f.fgrWork);
  // Row 0 and negative results count as not found; the empty OpenList then makes the test fail
  // with "no such row".
  if (row < 1) return {};
  const testsupport::GridEditorHands hands{&f};
  // The click makes the cell current before the double-click handler, which is called directly and
  // is given no row or column.
  hands.click(row, col);
  f.fgrWork_DblClick();
  return {f.cbmWork.get(), f.fgrWork, row, col};
}
// Finds the row by the text in nameCol, so a case does not depend on the order of the grid's rows.
// The lambda holds its arguments by reference, which works because openAt calls it before
// returning.
template <class F>
OpenList openInGridEditor(int tab, int nameCol, const QString& name, int col) {
  return openAt<F>(tab, [&](vb::FlexGrid* g) { return FlexFindRow(g, static_cast<std::int16_t>(nameCol), name); }, col);
}

// The cartridge model's properties: a row of the value column.
OpenList openModelProperty(int row) {
  // Set before the form is fetched and shown, so that it opens on model 5, whose Type is 2 and
  // Manuf is 1.
  CurrentCartModel = 5;
  auto& f = vb::Forms::get<frmCartModelProp>();
  f.Show(vb::vbModeless);
  f.fgrWork->setRow(row);
  // The row was set above; the x coordinate here picks the value column. The three handlers then
  // run in the order of a real double click.
  f.fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrWork, frmCartModelProp::kValue), 0);
  f.fgrWork_Click();
  f.fgrWork_DblClick();
  return {f.cbmWork.get(), f.fgrWork, row, frmCartModelProp::kValue};
}

// Holds a function and not an opened list, because the table is built at program start, before the
// fixture has filled the database. Each window opens when the test calls open.
struct ListCase {
  const char* window;
  const char* cell;
  std::function<OpenList()> open;
};

const ListCase kListCases[] = {
    {"frmWorkers", "Статус",
     [] { return openInGridEditor<frmWorkers>(frmWorkers::kWorkers, frmWorkers::kWName, "Петров", frmWorkers::kWStatus); }},
    {"frmWorkers", "Склад",
     [] { return openInGridEditor<frmWorkers>(frmWorkers::kWorkers, frmWorkers::kWName, "Петров", frmWorkers::kWWH); }},
    {"frmWorkers", "Разряд",
     [] { return openInGridEditor<frmWorkers>(frmWorkers::kWorkers, frmWorkers::kWName, "Петров", frmWorkers::kWGrade); }},
    {"frmPeriods", "Год", [] { return openInGridEditor<frmPeriods>(0, frmPeriods::kMonth, "2", frmPeriods::kYear); }},
    {"frmPeriods", "Месяц", [] { return openInGridEditor<frmPeriods>(0, frmPeriods::kMonth, "2", frmPeriods::kMonth); }},
    {"frmPeriods", "Состояние", [] { return openInGridEditor<frmPeriods>(0, frmPeriods::kMonth, "2", frmPeriods::kState); }},
    {"frmSetupGoods", "Категория",
     [] {
       // Set before the window is created, and the same tab is passed to the opener as well. The
       // test clears it after the case.
       OpenTab = frmSetupGoods::kGroups;
       return openInGridEditor<frmSetupGoods>(frmSetupGoods::kGroups, 2, "Тонеры", 3);
     }},
    {"frmSetupGoods", "Скидка",
     [] {
       OpenTab = frmSetupGoods::kGroups;
       return openInGridEditor<frmSetupGoods>(frmSetupGoods::kGroups, 2, "Тонеры", 4);
     }},
    {"frmSetupGoods", "Ед.изм.",
     [] {
       OpenTab = frmSetupGoods::kGoods;
       return openInGridEditor<frmSetupGoods>(frmSetupGoods::kGoods, 2, "Тонер", 4);
     }},
    {"frmSetupServ", "Уведомление",
     [] { return openInGridEditor<frmSetupServ>(frmSetupServ::kStates, frmSetupServ::kSName, "Ремонт", frmSetupServ::kSEmail); }},
    {"frmSetupCart", "Тип модели",
     [] {
       // The models of the manufacturer chosen last.
       SetPar(19, QStringLiteral("1"));
       SetPar(20, QStringLiteral("HP"));
       // CE285A has Manuf 1, the id just put in parameter 19, so its row is among the models
       // listed. Its Type is 2, «Струйный».
       return openInGridEditor<frmSetupCart>(frmSetupCart::kModels, 4, "CE285A", 3);
     }},
    {"frmClient", "Группа",
     [] {
       CurrentClient = 2;
       // Property rows have fixed places, so the row comes from a constant and the grid is not
       // searched.
       return openAt<frmClient>(frmClient::kProperties, [](vb::FlexGrid*) { return int(kPropGroup); }, 3);
     }},
    {"frmClient", "Отказ от уведомлений",
     [] {
       CurrentClient = 2;
       return openAt<frmClient>(frmClient::kProperties, [](vb::FlexGrid*) { return int(kPropRefuseEmail); }, 3);
     }},
    {"frmKarvo20", "Производитель",
     [] { return openInGridEditor<frmKarvo20>(0, frmKarvo20::kName20, "HP 12A", frmKarvo20::kManuf); }},
    {"frmKarvo20", "Модель",
     [] { return openInGridEditor<frmKarvo20>(0, frmKarvo20::kName20, "HP 12A", frmKarvo20::kModel); }},
    {"frmCartModelProp", "Тип", [] { return openModelProperty(frmCartModelProp::kType); }},
    {"frmCartModelProp", "Производитель", [] { return openModelProperty(frmCartModelProp::kManuf); }},
    {"frmAccount", "Группа",
     [] {
       // Account 5 has one line, «Тонер» in group 1, which both account cases find by its item
       // name.
       CurrentAccount = 5;
       return openInGridEditor<frmAccount>(0, frmAccount::cItem, "Тонер", frmAccount::cGroup);
     }},
    {"frmAccount", "Наименование",
     [] {
       CurrentAccount = 5;
       return openInGridEditor<frmAccount>(0, frmAccount::cItem, "Тонер", frmAccount::cItem);
     }},
};

// The key as the keyboard sends it to the list's text box.
void press(GridListEditor& list, int key) {
  QWidget* box = list.core()->txtSeek();
  // sendEvent delivers to exactly the widget it is given and does not follow the focus proxy, so
  // the inner widget has to be looked up here.
  if (QWidget* inner = box->focusProxy()) box = inner;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  // Delivery is synchronous: when press returns, the handlers of both events have run and the cell
  // can be read at once.
  QCoreApplication::sendEvent(box, &down);
  QCoreApplication::sendEvent(box, &up);
}

// Runs the whole table with Tab, then again with Enter, on a database filled once. A case must
// therefore leave the seeded rows as they were, or later cases start from other values. A failed
// ASSERT ends the whole test, while a failed EXPECT lets the remaining cases run.
TEST_F(ListCells, EnterOrTabWithoutAChoiceKeepsTheValueTheCellShows) {
  for (const int key : {Qt::Key_Tab, Qt::Key_Return}) {
    for (const ListCase& c : kListCases) {
      SCOPED_TRACE(std::string(c.window) + " " + c.cell + (key == Qt::Key_Tab ? " Tab" : " Enter"));
      OpenList open;
      // Turns a program error into a failure carrying its number and text, next to the case named
      // by the trace.
      try {
        open = c.open();
      } catch (const vb::Error& e) {
        FAIL() << e.number() << ' ' << e.description().toStdString();
      }
      ASSERT_NE(open.list, nullptr) << "no such row";
      ASSERT_TRUE(open.list->control()->Visible()) << messages().join(u'/').toStdString();
      // Read before the key is pressed, as the value to compare with afterwards. Both readings are
      // trimmed, so padding in the cell does not matter.
      const QString shown = open.grid->TextMatrix(open.row, open.col).trimmed();
      vb::FlexGrid* rows = open.list->core()->fgrSeek();
      // The case means something only on a value the list does not begin with.
      ASSERT_GT(rows->Rows(), 1);
      // Column 1 of the list's grid holds the text the worker reads. Were the value in row 0, a
      // list that wrongly fell back to its first row would still pass.
      ASSERT_NE(rows->TextMatrix(0, 1), shown);
      // The text box and the highlighted row are separate state and could disagree, so each is
      // compared with the cell.
      EXPECT_EQ(open.list->Text(), shown);
      EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 1), shown) << "the list opens on another row";
      press(*open.list, key);
      EXPECT_EQ(open.grid->TextMatrix(open.row, open.col).trimmed(), shown);
      // Comes after the last use of open, whose pointers belong to the window. The next case then
      // starts with a new form.
      vb::Forms::destroyAll();
      OpenTab = 0;
    }
  }
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// What Tab kept is what "Ok" stores; the values a new row's lists offer are taken by
// Enter as they show.
TEST_F(ListCells, WhatTheListsKeepIsWhatIsStored) {
  OpenList open = openInGridEditor<frmWorkers>(frmWorkers::kWorkers, frmWorkers::kWName, "Петров", frmWorkers::kWStatus);
  ASSERT_NE(open.list, nullptr);
  press(*open.list, Qt::Key_Tab);
  // Forms::get returns the window opened above, so "Ok" acts on the row where Tab was pressed.
  vb::Forms::get<frmWorkers>().cmbDoc_Click(frmWorkers::kOk);
  // Both codes were seeded as 2; the warehouse is read too, to show that saving the status left it
  // alone.
  EXPECT_EQ(rows("SELECT StatusId, WH FROM Workers WHERE Id = 7"), QStringList{"2|2"});
  vb::Forms::destroyAll();

  auto& periods = vb::Forms::get<frmPeriods>();
  periods.Show(vb::vbModeless);
  // Ticking the box starts the new row and opens its first list, the year.
  periods.chNew->setValue(vb::vbChecked);
  ASSERT_TRUE(periods.cbmWork->control()->Visible());
  EXPECT_EQ(periods.cbmWork->Text(), QStringLiteral("2026"));
  // Enter takes the year and the same editor reopens for the month. It offers 12, the fixed
  // clock's month, and not 2 from the seeded period.
  press(*periods.cbmWork, Qt::Key_Return);
  ASSERT_TRUE(periods.cbmWork->control()->Visible());
  EXPECT_EQ(periods.cbmWork->Text(), QStringLiteral("12"));
  press(*periods.cbmWork, Qt::Key_Return);
  // No "Ok" is pressed here: taking the month by Enter is what stores the row. The seeded period
  // stays first as 2026|2 and the new one follows as 2026|12.
  EXPECT_EQ(rows("SELECT [Year], [Month] FROM Periods ORDER BY ID"), (QStringList{"2026|2", "2026|12"}));
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

}  // namespace
