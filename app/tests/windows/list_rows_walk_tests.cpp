// A list laid over a grid cell opens on the row of the code the cell's row keeps, and
// Enter or Tab without a choice keeps that row: of two rows of one name (two workers
// «Кузнецов Т.», two warehouses «Склад») never the other. Every window whose grid
// chooses a coded value from a list (the references, the cards with their pages, the
// account's documents and payments, the спецификации and their prices), one case a
// list, each on a cell whose code is the second of two rows named alike; the keys go
// where the focus is, under the display. Keeping the row is no edit: the window then
// closes by its close box without asking to save, and journals nothing. A list whose
// text is its value (Да/Нет, a year, a work's advice) or whose rows are the program's own
// (a worker's status, a спецификация's status) has no code to lose and no case. The lists
// that open only on a line being made (the stock documents' and the cartridge card's
// goods lines) are walked through that line: over its empty cells they take the row they
// highlight, by Enter and by Tab. A list of two steps over one cell (an account line's
// maker, then its model) opens each step on the row of the line's model; a unit chosen
// for a good typed into a receipt opens on the good's own unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <functional>

#include "BoundCombo.h"
#include "CloseBox.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "SSTab.h"
#include "VbError.h"
#include "Walk.h"
#include "accounts/windows/tests/account_pages.h"
#include "accounts/windows/frmAccount.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "cartridge_setup/windows/frmCartSpecPrice.h"
#include "cartridge_setup/windows/frmSetupCart.h"
#include "cartridges/CardTabs.h"
#include "cartridges/windows/frmCart.h"
#include "cartridges/windows/frmCartModelProp.h"
#include "clients/ClientCard.h"
#include "clients/windows/frmClient.h"
#include "exchange/windows/frmKarvo20.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/GridUtils.h"
#include "program_windows_fixture.h"
#include "foundation/ui/myComboBox.h"
#include "service_centre/windows/AppCardSecondGrid.h"
#include "service_centre/windows/frmAppCard.h"
#include "service_centre/windows/frmSetupServ.h"
#include "staff/windows/TaskPage.h"
#include "staff/windows/frmTask.h"
#include "staff/windows/frmWorkers.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"
#include "warehouse/windows/frmWHInBill.h"

namespace {

class ListRowsWalk : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    OpenTab = 0;
    OpenRowId = 0;
    const QString admin = loginAdministrator();
    admin_ = admin;
    // Each pair of rows named alike; the rows below hold the second of each pair.
    run({"INSERT INTO WH (Id, Name) VALUES (1, 'Основной склад')", "INSERT INTO WH (Id, Name) VALUES (2, 'Склад')",
         "INSERT INTO WH (Id, Name) VALUES (3, 'Склад')",
         "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (1, 'Второй', 100)",
         "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (2, 'Первый', 200)",
         "INSERT INTO WorkerClass (Id, Class, Wage) VALUES (3, 'Первый', 300)",
         "INSERT INTO Workers (Id, Name, StatusId, Password, Works, WH, Class) VALUES (7, 'Петров', 2, '', 0, 3, 3)",
         "INSERT INTO Workers (Id, Name, StatusId, Password, Works, WH, Class) VALUES (10, 'Кузнецов Т.', 2, '', 0, 1, 1)",
         "INSERT INTO Workers (Id, Name, StatusId, Password, Works, WH, Class) VALUES (11, 'Кузнецов Т.', 2, '', 0, 1, 1)",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'кг')", "INSERT INTO TovarsUnit (Id, Name) VALUES (2, 'шт')",
         "INSERT INTO TovarsUnit (Id, Name) VALUES (3, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (1, 'Тонеры', 'Товар', False)",
         "INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (3, 'Тонеры', 'Товар', False)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (1, 'Тонер', 3, 3, 10, 0, 0, 15)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (2, 'Бумага', 1, 2, 10, 0, 0, 15)",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (4, 'Тонер', 3, 3, 10, 0, 0, 15)",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (1, 'Лазерный', 0)",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (2, 'Струйный', 0)",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (3, 'Струйный', 0)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO CartManuf (Id, Name) VALUES (3, 'HP')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (5, 'CE285A', 3, 3, 3)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (6, 'Q2612A', 3, 1, 3)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (7, 'Q2612A', 3, 1, 3)",
         "INSERT INTO CartModelsReplaceKarvo20 (Id, CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (1, 100, 'HP 12A', 7)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Банки')", "INSERT INTO ClientsGroupe (Id, Name) VALUES (2, 'Школы')",
         "INSERT INTO ClientsGroupe (Id, Name, WH) VALUES (3, 'Школы', 3)",
         "INSERT INTO Clients (ID, Name, Id_main, RefuseEmail) VALUES (2, 'Гимназия', 3, False)",
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 0)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 2, " + admin + ", '3', #12/01/2026#)",
         // A payment of the second kind «Карта».
         "INSERT INTO AccountPayType (Id, Name) VALUES (21, 'Карта')",
         "INSERT INTO AccountPayType (Id, Name) VALUES (22, 'Карта')",
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (7, 5, 22, #12/02/2026#, 10, " +
             admin + ")",
         "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
         "(1, 5, 3, 'Тонеры', 4, 'Тонер', 'шт', 2, 0, 15, 30)",
         "INSERT INTO tsk_Main (Id, DateTask, Module, Type, Status, Priority, Client, Content, [User], Worker, "
         "DateExecute, Execute) VALUES (5, #12/01/2026 10:00:00#, 1, 2, 2, 3, 2, 'Заправить картридж', " + admin +
             ", 11, #12/02/2026#, 0)",
         // Its stage in the second status «В работе».
         "INSERT INTO tsk_Status (Id, Name) VALUES (41, 'В работе')",
         "INSERT INTO tsk_Status (Id, Name) VALUES (42, 'В работе')",
         "INSERT INTO tsk_MainStadies (Id, Id_main, Status, Worker, Execute) VALUES (12, 5, 42, 11, 0)",
         // A cartridge card whose work was done by the second «Кузнецов Т.».
         "INSERT INTO CartCards (Id, Model, BarCode, Client, TotalSum, CountDo, CountRemDo) VALUES (30, 5, 'LR-1', 2, 0, 0, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, FirstDate, Worker, Spec, Client) VALUES "
         "(40, 30, #12/01/2026 09:00#, 11, 0, 2)",
         // An apparatus of the second «HP», of the second type «Копир» and model «ОМ-1».
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Копир')", "INSERT INTO AppTypes (Id, Name) VALUES (2, 'Копир')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'ОМ-1', 3, 2)",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (2, 'ОМ-1', 3, 2)",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (1, 2, 'LR-SN', 2)",
         // Its repair handed out by the second «Кузнецов Т.», in the second state «Готов».
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (31, 'Готов', 0, 0)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (32, 'Готов', 0, 0)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, WorkerOut, Id_state) VALUES "
         "(3, 1, '1', #12/01/2026#, 11, 32)",
         // Its state's history entry, its worker the second «Кузнецов Т.».
         "INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start, Worker_state) VALUES "
         "(93, 3, 32, #12/01/2026 09:00#, 11)",
         // A later repair with the same number (another year's numbering), listed after the
         // first, the accessory handed in with it, the second «Кабель», and a part charged to it.
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst) VALUES (2, 1, '1', #12/05/2026#)",
         "INSERT INTO AppAccess (Id, Name) VALUES (81, 'Кабель')", "INSERT INTO AppAccess (Id, Name) VALUES (82, 'Кабель')",
         "INSERT INTO AppRepaireAccs (Id, ID_main, Access, QTY) VALUES (91, 2, 82, 1)",
         "INSERT INTO AppRepaireTovars (Id, ID_main, Id_repair, Tovar, QTY, QTYout, Price) VALUES (95, 1, 2, 4, 1, 0, 15)",
         // The account's document of the second type named «Накладная».
         "DELETE FROM DocsTypes WHERE Id = 17", "INSERT INTO DocsTypes (Id, Description) VALUES (17, 'Накладная')",
         "UPDATE DocsTypes SET Description = 'Накладная' WHERE Id = 6",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (50, 5, 17, #12/02/2026#, '1')",
         // The model's спецификация of the second type «Заправка», its line of the second
         // «Тонер» of the second group «Тонеры».
         "INSERT INTO TovarsSpecClass (Id, Name) VALUES (61, 'Заправочный')",
         "INSERT INTO TovarsSpecClass (Id, Name) VALUES (62, 'Заправочный')",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (1, 'Заправка', 61)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (2, 'Заправка', 62)",
         // The model's norm, and an advice of the спецификация type, the second of each name.
         "INSERT INTO CartNorm (ID, Name) VALUES (51, 'Офисная')", "INSERT INTO CartNorm (ID, Name) VALUES (52, 'Офисная')",
         "UPDATE CartModels SET Norm = 52 WHERE Id = 5",
         "INSERT INTO CartCardsAdvice (Id, Name, TovarsSpecType, [Default], WriteOff) VALUES (71, 'Совет', 2, False, False)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 2, 1, 1, 100, 150)",
         "INSERT INTO TovarSpecContent (Id, Id_main, Id_tovar, QTY, PriceOut, Active) VALUES (20, 10, 4, 2, 15, 1)",
         // Its selling price in the second price column «Опт».
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (1, 'Опт')",
         "INSERT INTO TovarsSpecPriceColumn (Id, Name) VALUES (2, 'Опт')",
         "INSERT INTO TovarsSpecPrice (Id, Id_main, Id_column, Price, PriceVK) VALUES (1, 10, 2, 120, 170)",
         // The account line's work, the second «Прошивка».
         "INSERT INTO AccountWork (Id, Name) VALUES (31, 'Прошивка')", "INSERT INTO AccountWork (Id, Name) VALUES (32, 'Прошивка')",
         "UPDATE Account SET Id_work = 32 WHERE Id = 1",
         // Models that bring the first «HP» and the first «Струйный» into the cartridge
         // card's lists, and a card of the second «Q2612A».
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (8, 'CF400', 3, 2, 3)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (9, 'ML-1', 1, 1, 3)",
         "INSERT INTO CartCards (Id, Model, BarCode, Client, TotalSum, CountDo, CountRemDo) VALUES (31, 7, 'LR-2', 2, 0, 0, 0)",
         // Another card of it whose work has the second «Заправка # 1» of its model, the
         // second defect «Трещина», the second «Кузнецов Т.» as its tester and the second
         // mark «Хорошо».
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (11, 7, 1, 1, 1, 0, 0)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (12, 7, 2, 1, 1, 0, 0)",
         "INSERT INTO CartCardsDefects (ID, Reason) VALUES (1, 'Трещина')",
         "INSERT INTO CartCardsDefects (ID, Reason) VALUES (2, 'Трещина')",
         "INSERT INTO CartQuality (Id, Name) VALUES (11, 'Годен')", "INSERT INTO CartQuality (Id, Name) VALUES (12, 'Годен')",
         "INSERT INTO CartCards (Id, Model, BarCode, Client, TotalSum, CountDo, CountRemDo) VALUES (32, 7, 'LR-3', 2, 0, 0, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, FirstDate, Worker, Spec, Client, DefectReason, TestWorker, TestMark) VALUES "
         "(41, 32, #12/01/2026 09:00#, 11, 12, 2, 2, 11, 12)"});
    SetPar(7, QStringLiteral("3"));
    SetPar(8, QStringLiteral("Тонеры"));
    SetPar(19, QStringLiteral("3"));
    SetPar(20, QStringLiteral("HP"));
    SetPar(71, QStringLiteral("11"));
    SetPar(80, QStringLiteral("0"));
    SetPar(9, QStringLiteral("5"));
    SetPar(10, QStringLiteral("CE285A"));
    AppCardFromAccount = false;
    // A window a list leads to (an apparatus's model to its owner's client card) is
    // closed as the worker closes it without a choice.
    vb::Forms::setModalRunner([](vb::Form& f) { f.Unload(); });
  }
  void TearDown() override {
    vb::Forms::setModalRunner(nullptr);
    ProgramWindowsTest::TearDown();
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 17, 10, 0)};
  QString admin_;
};

// Where a list stands open: its editor (or the list a page keeps to itself), and the
// cell it edits.
struct OpenList {
  GridListEditor* list = nullptr;
  vb::FlexGrid* grid = nullptr;
  int row = -1;
  vb::BoundCombo* ownList = nullptr;
  // The window the list stands in.
  QWidget* window = nullptr;
  vb::Control* control() const { return list ? list->control() : ownList; }
  vb::BoundCombo* core() const { return list ? list->core() : ownList; }
  QString text() const { return list ? list->Text() : ownList ? ownList->Text() : QString(); }
};

// The window shown and active, the cell of the row that holds `name` clicked and double
// clicked as the worker opens it.
template <class F>
OpenList openAt(int tab, int nameCol, const QString& name, int col) {
  auto& f = vb::Forms::get<F>();
  f.Show(vb::vbModeless);
  testsupport::activate(&f);
  if (f.tbDoc && tab != f.tbDoc->Tab()) f.tbDoc->setTab(tab);
  const int row = nameCol < 0 ? -nameCol : FlexFindRow(f.fgrWork, static_cast<std::int16_t>(nameCol), name);
  if (row < 1) return {};
  const testsupport::GridEditorHands hands{&f};
  hands.click(row, col);
  f.fgrWork->DblClick();
  testsupport::settleEvents();
  return {f.cbmWork.get(), f.fgrWork, row, nullptr, &f};
}

OpenList openModelProperty(int row) {
  CurrentCartModel = 5;
  auto& f = vb::Forms::get<frmCartModelProp>();
  f.Show(vb::vbModeless);
  testsupport::activate(&f);
  f.fgrWork->setRow(row);
  f.fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrWork, frmCartModelProp::kValue), 0);
  f.fgrWork_Click();
  f.fgrWork_DblClick();
  testsupport::settleEvents();
  return {f.cbmWork.get(), f.fgrWork, row, nullptr, &f};
}

// The account's documents list, the Тип of its first document.
OpenList openDocumentType() {
  CurrentAccount = 5;
  auto& f = vb::Forms::get<frmAccount>();
  f.Show(vb::vbModeless);
  QApplication::setActiveWindow(&f);
  f.tbDoc->setTab(frmAccount::kDocuments);
  AccountDocumentsPage& page = documentsPage(f);
  if (page.fgrAct->Rows() < 2) return {};
  page.fgrAct->setRow(1);
  page.fgrAct_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(page.fgrAct, frmAccount::aType), 0);
  page.fgrAct_DblClick();
  testsupport::settleEvents();
  return {page.cbmAct.get(), page.fgrAct, 1, nullptr, &f};
}

// The спецификации of the model: a cell of its first спецификация (lines: of that
// спецификация's first line).
OpenList openSpec(bool lines, int col) {
  auto& f = vb::Forms::get<frmCartSpec>();
  f.Show(vb::vbModeless);
  QApplication::setActiveWindow(&f);
  f.Form_Activate();
  vb::FlexGrid* grid = lines ? f.fgrAdd : f.fgrWork;
  if (grid->Rows() < 2) return {};
  grid->setRow(1);
  if (lines) {
    f.fgrAdd_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(grid, col), 0);
    f.fgrAdd_Click();
  } else {
    f.fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(grid, col), 0);
    f.fgrWork_Click();
  }
  f.EditRecord();
  testsupport::settleEvents();
  // The type and the group open in the first list, the status and the good in the second.
  return {col >= 5 ? f.cbmWork1.get() : f.cbmWork0.get(), grid, 1, nullptr, &f};
}

// The спецификация's selling prices, the column of its first price.
OpenList openPriceColumn() {
  auto& f = vb::Forms::get<frmCartSpecPrice>();
  f.m_IdCartModel = 5;
  f.m_IdSpec = 10;
  f.Show(vb::vbModeless);
  testsupport::activate(&f);
  f.Form_Activate();
  if (f.fgrPrices->Rows() < 2) return {};
  f.fgrPrices->setRow(1);
  f.fgrPrices_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f.fgrPrices, 3), 0);
  f.fgrPrices_Click();
  f.EditRecord();
  testsupport::settleEvents();
  return {f.cbmWork.get(), f.fgrPrices, 1, nullptr, &f};
}

// The apparatus's repair states, the worker of its history's first entry: the history
// grid under the states has a list of its own.
OpenList openStateHistoryWorker() {
  CurrentAppCard = 1;
  auto& f = vb::Forms::get<frmAppCard>();
  f.Show(vb::vbModeless);
  testsupport::activate(&f);
  f.tbDoc->setTab(frmAppCard::kStates);
  testsupport::settleEvents();
  vb::FlexGrid* history = secondGrid(f);
  if (history->Rows() < 2) return {};
  history->setRow(1);
  history->MouseDown(vb::vbLeftButton, 0, testsupport::cellX(history, 7), 0);
  history->DblClick();
  testsupport::settleEvents();
  OpenList open;
  open.grid = history;
  open.row = 1;
  open.ownList = f.findChild<myComboBox*>(QStringLiteral("cbmWorkWH"));
  open.window = &f;
  return open;
}

struct CodeCase {
  const char* window;
  const char* cell;
  std::function<OpenList()> open;
  // The code the cell keeps, as its row holds it after the keys.
  std::function<QString(const OpenList&)> kept;
  const char* code;
};

std::function<QString(const OpenList&)> inColumn(int col) {
  return [col](const OpenList& o) { return o.grid->TextMatrix(o.row, col); };
}
std::function<QString(const OpenList&)> stored(const char* sql) {
  return [sql](const OpenList&) { return QString::number(CountOf(QString::fromUtf8(sql))); };
}

const CodeCase kCodeCases[] = {
    {"frmWorkers", "Склад",
     [] { return openAt<frmWorkers>(frmWorkers::kWorkers, frmWorkers::kWName, "Петров", frmWorkers::kWWH); },
     inColumn(frmWorkers::kWWHId), "3"},
    {"frmWorkers", "Разряд",
     [] { return openAt<frmWorkers>(frmWorkers::kWorkers, frmWorkers::kWName, "Петров", frmWorkers::kWGrade); },
     inColumn(frmWorkers::kWGradeId), "3"},
    {"frmTask", "Исполнитель этапа",
     [] {
       CurrentTask = 5;
       return openAt<frmTask>(frmTask::kStages, kStId, "12", kStWorker);
     },
     inColumn(kStWorkerId), "11"},
    {"frmTask", "Статус этапа",
     [] {
       CurrentTask = 5;
       return openAt<frmTask>(frmTask::kStages, kStId, "12", kStStatus);
     },
     inColumn(kStStatusId), "42"},
    {"frmSetupGoods", "Ед.изм.",
     [] {
       OpenTab = frmSetupGoods::kGoods;
       return openAt<frmSetupGoods>(frmSetupGoods::kGoods, 1, "4", 4);
     },
     inColumn(3), "3"},
    {"frmSetupCart", "Тип модели",
     [] { return openAt<frmSetupCart>(frmSetupCart::kModels, 4, "CE285A", 3); }, inColumn(2), "3"},
    {"frmSetupCart", "Норма модели",
     [] { return openAt<frmSetupCart>(frmSetupCart::kModels, 4, "CE285A", 9); }, inColumn(8), "52"},
    {"frmSetupCart", "Класс типа спецификации",
     [] { return openAt<frmSetupCart>(frmSetupCart::kSpecTypes, 0, "2", 3); }, inColumn(2), "62"},
    {"frmSetupCart", "Тип спецификации совета",
     [] { return openAt<frmSetupCart>(frmSetupCart::kAdvice, 2, "Совет", 4); }, inColumn(3), "2"},
    {"frmKarvo20", "Производитель",
     [] { return openAt<frmKarvo20>(0, frmKarvo20::kName20, "HP 12A", frmKarvo20::kManuf); },
     inColumn(frmKarvo20::kManufId), "3"},
    {"frmKarvo20", "Модель", [] { return openAt<frmKarvo20>(0, frmKarvo20::kName20, "HP 12A", frmKarvo20::kModel); },
     inColumn(frmKarvo20::kModelId), "7"},
    {"frmClient", "Группа",
     [] {
       CurrentClient = 2;
       return openAt<frmClient>(frmClient::kProperties, -int(kPropGroup), {}, 3);
     },
     inColumn(1), "3"},
    {"frmClient", "Склад группы",
     [] {
       CurrentClient = 2;
       return openAt<frmClient>(frmClient::kGroups, 0, "3", 4);
     },
     inColumn(3), "3"},
    {"frmSetupServ", "Тип модели",
     [] { return openAt<frmSetupServ>(frmSetupServ::kModels, frmSetupServ::kMId, "2", frmSetupServ::kMType); },
     inColumn(frmSetupServ::kMTypeId), "2"},
    {"frmAccount", "Группа",
     [] {
       CurrentAccount = 5;
       return openAt<frmAccount>(0, frmAccount::cItem, "Тонер", frmAccount::cGroup);
     },
     inColumn(frmAccount::cGroupId), "3"},
    {"frmAccount", "Наименование",
     [] {
       CurrentAccount = 5;
       return openAt<frmAccount>(0, frmAccount::cItem, "Тонер", frmAccount::cItem);
     },
     inColumn(frmAccount::cItemId), "4"},
    {"frmCart", "Работник",
     [] {
       CurrentCartCard = 30;
       return openAt<frmCart>(frmCart::kWorks, frmCart::kWId, "40", frmCart::kWWorkerName);
     },
     inColumn(frmCart::kWWorker), "11"},
    {"frmAppCard", "Производитель",
     [] {
       CurrentAppCard = 1;
       return openAt<frmAppCard>(frmAppCard::kProperties, -3, {}, 3);
     },
     inColumn(1), "3"},
    {"frmAppCard", "Тип",
     [] {
       CurrentAppCard = 1;
       return openAt<frmAppCard>(frmAppCard::kProperties, -4, {}, 3);
     },
     inColumn(1), "2"},
    {"frmAppCard", "Модель",
     [] {
       CurrentAppCard = 1;
       return openAt<frmAppCard>(frmAppCard::kProperties, -5, {}, 3);
     },
     inColumn(1), "2"},
    {"frmAppCard", "Работник ремонта",
     [] {
       CurrentAppCard = 1;
       // The worker's name; his id in column 12.
       return openAt<frmAppCard>(frmAppCard::kRepairs, -1, {}, 6);
     },
     inColumn(12), "11"},
    {"frmAppCard", "Аксессуар",
     [] {
       CurrentAppCard = 1;
       // The accessory's name; its id in column 5.
       return openAt<frmAppCard>(frmAppCard::kAccessories, -1, {}, 6);
     },
     inColumn(5), "82"},
    {"frmAppCard", "Талон аксессуара",
     [] {
       CurrentAppCard = 1;
       // The repair's number; its id in column 2.
       return openAt<frmAppCard>(frmAppCard::kAccessories, -1, {}, 3);
     },
     inColumn(2), "2"},
    {"frmAppCard", "Талон детали",
     [] {
       CurrentAppCard = 1;
       // The repair's number; its id in column 2.
       return openAt<frmAppCard>(frmAppCard::kGoods, -1, {}, 3);
     },
     inColumn(2), "2"},
    {"frmAppCard", "Состояние ремонта",
     [] {
       CurrentAppCard = 1;
       // The state's name; its id in column 4.
       return openAt<frmAppCard>(frmAppCard::kStates, -1, {}, 5);
     },
     inColumn(4), "32"},
    {"frmAppCard", "Ответственный за состояние", [] { return openStateHistoryWorker(); }, inColumn(6), "11"},
    {"frmAccount", "Вид оплаты",
     [] {
       CurrentAccount = 5;
       return openAt<frmAccount>(frmAccount::kPayments, frmAccount::pId, "7", frmAccount::pType);
     },
     inColumn(frmAccount::pTypeId), "22"},
    {"frmAccount", "Тип документа", [] { return openDocumentType(); }, inColumn(frmAccount::aTypeId), "17"},
    {"frmCartSpec", "Тип", [] { return openSpec(false, 3); }, inColumn(2), "2"},
    {"frmCartSpec", "Группа", [] { return openSpec(true, 3); }, inColumn(2), "3"},
    {"frmCartSpec", "Товар", [] { return openSpec(true, 5); }, inColumn(4), "4"},
    {"frmCartSpecPrice", "Колонка", [] { return openPriceColumn(); }, inColumn(2), "2"},
    {"frmCartModelProp", "Тип", [] { return openModelProperty(frmCartModelProp::kType); },
     stored("SELECT Type FROM CartModels WHERE Id = 5"), "3"},
    {"frmCartModelProp", "Производитель", [] { return openModelProperty(frmCartModelProp::kManuf); },
     stored("SELECT Manuf FROM CartModels WHERE Id = 5"), "3"},
    {"frmCartModelProp", "Норма", [] { return openModelProperty(frmCartModelProp::kNorm); },
     stored("SELECT Norm FROM CartModels WHERE Id = 5"), "52"},
    {"frmAccount", "Работа",
     [] {
       CurrentAccount = 5;
       return openAt<frmAccount>(0, frmAccount::cItem, "Тонер", frmAccount::cWork);
     },
     inColumn(frmAccount::cWorkId), "32"},
};

// The cartridge card's pages: its properties, a work's спецификация and defect, and its
// quality check's tester and mark.
const CodeCase kCardCases[] = {
    {"frmCart", "Производитель",
     [] {
       CurrentCartCard = 30;
       return openAt<frmCart>(frmCart::kProperties, -int(frmCart::kRowManuf), {}, 3);
     },
     inColumn(1), "3"},
    {"frmCart", "Тип",
     [] {
       CurrentCartCard = 30;
       return openAt<frmCart>(frmCart::kProperties, -int(frmCart::kRowType), {}, 3);
     },
     inColumn(1), "3"},
    {"frmCart", "Модель",
     [] {
       CurrentCartCard = 31;
       return openAt<frmCart>(frmCart::kProperties, -int(frmCart::kRowModel), {}, 3);
     },
     inColumn(1), "7"},
    {"frmCart", "Спецификация работы",
     [] {
       CurrentCartCard = 32;
       return openAt<frmCart>(frmCart::kWorks, frmCart::kWId, "41", frmCart::kWSpecText);
     },
     inColumn(frmCart::kWSpec), "12"},
    {"frmCart", "Брак работы",
     [] {
       CurrentCartCard = 32;
       return openAt<frmCart>(frmCart::kWorks, frmCart::kWId, "41", frmCart::kWDefectName);
     },
     inColumn(frmCart::kWDefect), "2"},
    {"frmCart", "Тестер",
     [] {
       CurrentCartCard = 32;
       return openAt<frmCart>(frmCart::kQuality, cartridges::cardtabs::kQualityId, "41", cartridges::cardtabs::kQualityTester);
     },
     inColumn(cartridges::cardtabs::kQualityTesterId), "11"},
    {"frmCart", "Оценка",
     [] {
       CurrentCartCard = 32;
       return openAt<frmCart>(frmCart::kQuality, cartridges::cardtabs::kQualityId, "41", cartridges::cardtabs::kQualityMark);
     },
     inColumn(cartridges::cardtabs::kQualityMarkId), "12"},
};

// Each case by Enter and by Tab: the list opens on the row of the cell's code, keeps it,
// and the window then closes by its close box without a question or a journal line.
template <std::size_t N>
void walkCodeCases(const CodeCase (&cases)[N], const std::function<QStringList()>& messages) {
  for (const int key : {Qt::Key_Return, Qt::Key_Tab}) {
    for (const CodeCase& c : cases) {
      SCOPED_TRACE(std::string(c.window) + " " + c.cell + (key == Qt::Key_Tab ? " Tab" : " Enter"));
      OpenList open;
      try {
        open = c.open();
      } catch (const vb::Error& e) {
        FAIL() << e.number() << ' ' << e.description().toStdString();
      }
      ASSERT_NE(open.control(), nullptr) << "no such row";
      ASSERT_TRUE(open.control()->Visible()) << messages().join(u'/').toStdString();
      vb::FlexGrid* rows = open.core()->fgrSeek();
      const QString shown = open.text().trimmed();
      // The case means something only where another row of the list reads the same.
      int alike = 0;
      for (int r = 0; r < rows->Rows(); ++r) alike += rows->TextMatrix(r, 1).trimmed() == shown ? 1 : 0;
      ASSERT_EQ(alike, 2) << shown.toStdString();
      EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), c.code) << "the list opens on the other row of its name";
      testsupport::pressKey(key, key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
      testsupport::settleEvents();
      EXPECT_EQ(c.kept(open), c.code);
      // Nothing changed: nothing to save, nothing journalled, no window led on to.
      const qsizetype asked = messages().size();
      const QPointer<QWidget> window = open.window;
      testsupport::pressCloseBox(window);
      EXPECT_EQ(messages().mid(asked), QStringList{}) << "asked on closing after the row was kept";
      EXPECT_TRUE(!window || !window->isVisible()) << "the window stays open";
      EXPECT_EQ(testsupport::mainRows(QStringLiteral("SELECT TextG FROM Jrn")).filter(QStringLiteral("Установка")), QStringList{});
      vb::Forms::destroyAll();
      OpenTab = 0;
    }
  }
}

TEST_F(ListRowsWalk, AListOpensOnAndKeepsTheRowOfTheCellsCode) {
  walkCodeCases(kCodeCases, [this] { return messages(); });
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

TEST_F(ListRowsWalk, TheCartridgeCardsListsOpenOnAndKeepTheRowOfTheCellsCode) {
  walkCodeCases(kCardCases, [this] { return messages(); });
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// The other row of the same name is a change: the close box asks about it.
TEST_F(ListRowsWalk, AnotherRowOfTheSameNameIsAskedAboutOnClosing) {
  const OpenList open = openAt<frmWorkers>(frmWorkers::kWorkers, frmWorkers::kWName, "Петров", frmWorkers::kWWH);
  ASSERT_NE(open.list, nullptr);
  testsupport::pressKey(Qt::Key_Up, {});
  testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
  testsupport::settleEvents();
  ASSERT_EQ(open.grid->TextMatrix(open.row, frmWorkers::kWWHId), "2");
  dialogs.answer(vb::vbNo);
  testsupport::pressCloseBox(open.window);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("Сохранить изменения?")});
  EXPECT_EQ(rows("SELECT WH FROM Workers WHERE Id = 7"), QStringList{"3"});
}

// The stage's executor kept by Tab is the one "Ok" stores, for the stage and the task.
TEST_F(ListRowsWalk, TheStageKeepsItsExecutorThroughOk) {
  CurrentTask = 5;
  const OpenList open = openAt<frmTask>(frmTask::kStages, kStId, "12", kStWorker);
  ASSERT_NE(open.list, nullptr);
  testsupport::pressKey(Qt::Key_Tab, QStringLiteral("\t"));
  auto& f = vb::Forms::get<frmTask>();
  testsupport::clickAt(f.cmbDoc[GridEditorForm::kOk], f.cmbDoc[GridEditorForm::kOk]->rect().center());
  EXPECT_EQ(rows("SELECT Worker FROM tsk_MainStadies WHERE Id = 12"), QStringList{"11"});
  EXPECT_EQ(rows("SELECT Worker FROM tsk_Main WHERE Id = 5"), QStringList{"11"});
}


// A new line of a stock document, as the worker makes it after "Добавить": its group and
// good lists open over empty cells and take the row they highlight, by Enter and by Tab;
// the good stored is the one taken of two named alike. The line's group reopened before
// its quantity is stored opens on, and keeps, the line's own group and then its good; the
// next line's group list opens on the group taken last, by its code.
struct NewLineCase {
  const char* window;
  std::function<StockDocumentForm*()> open;
  int groupId, group, itemId, item;
  // The receipt asks a price after the quantity.
  bool priced;
  // The goods of the lines the document stored.
  const char* stored;
};

template <class F>
StockDocumentForm* openNewDocument() {
  auto& f = vb::Forms::get<F>();
  f.Show(vb::vbModeless);
  testsupport::activate(&f);
  return &f;
}

void pressChoosing(int key) { testsupport::pressKey(key, key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r")); }

// The keys that bring the open list's highlight onto the row of the code.
void highlight(vb::FlexGrid* rows, const QString& code) {
  for (int k = 0; k < rows->Rows() && rows->TextMatrix(rows->Row(), 0) != code; ++k) testsupport::pressKey(Qt::Key_Down);
  ASSERT_EQ(rows->TextMatrix(rows->Row(), 0), code);
}

// An account line of a cartridge or an apparatus names its model in two steps: the maker
// list first, then that maker's models. Reopened, the maker list opens on the maker of the
// line's own model (two makers «HP»), the model list then on that model (two of one
// name); Enter or Tab with no choice keeps both, and the window closes without a question.
struct ModelLineCase {
  const char* kind;
  int group;
  const char* item;
  int model;
};

TEST_F(ListRowsWalk, TheAccountLinesModelOpensOnItsOwnMakerAndModel) {
  run({"INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
       "(2, 5, -1, 'Картриджи', 7, 'Q2612A', 'шт', 1, 0, 15, 15)",
       "INSERT INTO Account (Id, Id_main, Id_groupe, Groupe, Id_Tovar, Tovar, Unit, QTY, QTYout, Price, [Sum]) VALUES "
       "(3, 5, -2, 'Сервис-центр', 2, 'Копир HP ОМ-1', 'шт', 1, 0, 15, 15)"});
  const ModelLineCase cases[] = {{"cartridge", -1, "Q2612A", 7}, {"apparatus", -2, "Копир HP ОМ-1", 2}};
  for (const int key : {Qt::Key_Return, Qt::Key_Tab}) {
    for (const ModelLineCase& c : cases) {
      SCOPED_TRACE(std::string(c.kind) + (key == Qt::Key_Tab ? " Tab" : " Enter"));
      CurrentAccount = 5;
      const OpenList open = openAt<frmAccount>(0, frmAccount::cItem, QString::fromUtf8(c.item), frmAccount::cItem);
      ASSERT_NE(open.list, nullptr) << "no such row";
      ASSERT_TRUE(open.control()->Visible()) << messages().join(u'/').toStdString();
      vb::FlexGrid* rows = open.core()->fgrSeek();
      EXPECT_EQ(open.text().trimmed(), "HP");
      EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), "3") << "the maker list opens on the other maker of its name";
      pressChoosing(key);
      testsupport::settleEvents();
      ASSERT_TRUE(open.control()->Visible()) << messages().join(u'/').toStdString();
      EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), QString::number(c.model)) << "the model list opens on the other model";
      pressChoosing(key);
      testsupport::settleEvents();
      EXPECT_EQ(open.grid->TextMatrix(open.row, frmAccount::cItemId), QString::number(c.model));
      EXPECT_EQ(open.grid->TextMatrix(open.row, frmAccount::cGroupId), QString::number(c.group));
      const qsizetype asked = messages().size();
      const QPointer<QWidget> window = open.window;
      testsupport::pressCloseBox(window);
      EXPECT_EQ(messages().mid(asked), QStringList{}) << "asked on closing after the row was kept";
      EXPECT_TRUE(!window || !window->isVisible()) << "the window stays open";
      vb::Forms::destroyAll();
    }
  }
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// The administrator's warehouse holds the three goods: «Бумага» of the first group
// «Тонеры», both «Тонер» of the second.
void stockOnHand(const QString& admin) {
    testsupport::runOnMain({"UPDATE Workers SET WH = 1 WHERE Id = " + admin,
         "INSERT INTO WHInputT (Id, [Date], WH, Id_Worker, Type, Sum) VALUES (90, #12/01/2026#, 1, " + admin + ", 3, 0)",
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (90, 1, 5, 0, 10, 50)",
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (90, 2, 5, 0, 10, 50)",
         "INSERT INTO WHInput (Id_main, Id_Tovar, QTY, QTYout, Price, Sum) VALUES (90, 4, 5, 0, 10, 50)"});
    SetPar(38, QString());
    SetPar(39, QString());
}

// The keys of a new line of the stock document, by Enter and then by Tab.
void walkNewLine(const NewLineCase& c, const QString& admin) {
    stockOnHand(admin);
    for (const int key : {Qt::Key_Return, Qt::Key_Tab}) {
      SCOPED_TRACE(std::string(c.window) + (key == Qt::Key_Tab ? " Tab" : " Enter"));
      testsupport::runOnMain({"DELETE FROM WHOutput", "DELETE FROM WHInput WHERE Id_main <> 90"});
      StockDocumentForm* f = c.open();
      ASSERT_NE(f, nullptr);
      GridListEditor& list = *f->cbmWork;
      vb::FlexGrid* rows = list.core()->fgrSeek();
      ASSERT_TRUE(list.control()->isVisible());
      ASSERT_EQ(EditCell.Col, c.group);
      const int row = f->fgrWork->Row();
      // The second «Тонеры» highlighted and taken.
      highlight(rows, QStringLiteral("3"));
      pressChoosing(key);
      EXPECT_EQ(f->fgrWork->TextMatrix(row, c.groupId), "3");
      // The good as the list opens over its empty cell, one of two «Тонер».
      ASSERT_TRUE(list.control()->isVisible());
      ASSERT_EQ(EditCell.Col, c.item);
      ASSERT_EQ(rows->Rows(), 2);
      ASSERT_EQ(rows->TextMatrix(0, 1), rows->TextMatrix(1, 1));
      const QString good = rows->TextMatrix(rows->RowSel(), 0);
      pressChoosing(key);
      EXPECT_EQ(f->fgrWork->TextMatrix(row, c.itemId), good);
      ASSERT_TRUE(f->txtWork[0]->isVisible()) << "no quantity editor";
      // The quantity left, the line's group reopened: on its own group, then its good.
      testsupport::pressKey(Qt::Key_Escape);
      const testsupport::GridEditorHands hands{f};
      hands.click(row, c.group);
      f->fgrWork->DblClick();
      testsupport::settleEvents();
      ASSERT_TRUE(list.control()->isVisible());
      EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), "3") << "the group list opens on the other row of its name";
      pressChoosing(key);
      EXPECT_EQ(f->fgrWork->TextMatrix(row, c.groupId), "3");
      ASSERT_TRUE(list.control()->isVisible());
      ASSERT_EQ(EditCell.Col, c.item);
      EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), good) << "the good list opens on the other row of its name";
      pressChoosing(key);
      EXPECT_EQ(f->fgrWork->TextMatrix(row, c.itemId), good);
      ASSERT_TRUE(f->txtWork[0]->isVisible()) << "no quantity editor";
      testsupport::typeKeys(QStringLiteral("1"));
      testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
      if (c.priced) {
        testsupport::typeKeys(QStringLiteral("5"));
        testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
      }
      testsupport::settleEvents();
      EXPECT_EQ(testsupport::mainRows(QString::fromUtf8(c.stored)), QStringList{good});
      // The next line opens on the group taken last.
      ASSERT_TRUE(list.control()->isVisible()) << "no next line";
      EXPECT_EQ(f->fgrWork->Row(), row + 1);
      EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), "3") << "the next line's group list opens on the other row of its name";
      vb::Forms::destroyAll();
    }
}

TEST_F(ListRowsWalk, TheReceiptsNewLineTakesTheHighlightedRowsAndKeepsItsOwn) {
  walkNewLine({"frmWHInput",
               [] {
                 CurrentWHInput = 0;
                 return openNewDocument<frmWHInput>();
               }, 2, 3, 4, 5, true,
               "SELECT Id_Tovar FROM WHInput WHERE Id_main <> 90"},
              admin_);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

TEST_F(ListRowsWalk, TheWriteOffsNewLineTakesTheHighlightedRowsAndKeepsItsOwn) {
  walkNewLine({"frmWHOutput",
               [] {
                 CurrentWHOutput = 0;
                 return openNewDocument<frmWHOutput>();
               }, 2, 3, 4, 5, false,
               "SELECT WHInput.Id_Tovar FROM WHOutput INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id"},
              admin_);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}


TEST_F(ListRowsWalk, TheTransfersNewLineTakesTheHighlightedRowsAndKeepsItsOwn) {
  walkNewLine({"frmWHInBill",
               [] {
                 CurrentWHInBill = 0;
                 StockDocumentForm* f = openNewDocument<frmWHInBill>();
                 // The warehouse it goes to, taken from the list that opens.
                 highlight(vb::Forms::get<frmWHInBill>().cbmWH[1]->fgrSeek(), QStringLiteral("2"));
                 testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
                 testsupport::settleEvents();
                 return f;
               },
               3, 4, 5, 6, false,
               "SELECT WHInput.Id_Tovar FROM WHOutput INNER JOIN WHInput ON WHOutput.Id_Input = WHInput.Id"},
              admin_);
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}


// A good typed into a receipt's new line enters the catalogue with the first unit, and
// the unit list then opens on that unit by its code (the grid keeps no unit code; three
// units read «шт»); Enter or Tab keeps it.
TEST_F(ListRowsWalk, TheReceiptsTypedGoodOpensTheUnitListOnItsOwnUnit) {
  stockOnHand(admin_);
  run({"UPDATE TovarsUnit SET Name = 'шт' WHERE Id = 1"});
  for (const int key : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
    const QString name = key == Qt::Key_Tab ? QStringLiteral("Чип Б") : QStringLiteral("Чип А");
    CurrentWHInput = 0;
    StockDocumentForm* f = openNewDocument<frmWHInput>();
    GridListEditor& list = *f->cbmWork;
    vb::FlexGrid* units = list.core()->fgrSeek();
    ASSERT_TRUE(list.control()->isVisible()) << messages().join(u'/').toStdString();
    highlight(units, QStringLiteral("3"));
    pressChoosing(key);
    ASSERT_TRUE(list.control()->isVisible());
    testsupport::typeKeys(name);
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    testsupport::settleEvents();
    const QStringList unit = rows("SELECT Id_unit FROM Tovars WHERE Name = ?", {name});
    ASSERT_EQ(unit.size(), 1) << "the typed good is not in the catalogue";
    ASSERT_TRUE(list.control()->isVisible()) << "no unit list";
    EXPECT_EQ(list.Text().trimmed(), "шт");
    EXPECT_EQ(units->TextMatrix(units->RowSel(), 0), unit.front()) << "the unit list opens on another row of its name";
    pressChoosing(key);
    testsupport::settleEvents();
    EXPECT_EQ(rows("SELECT Id_unit FROM Tovars WHERE Name = ?", {name}), unit);
    ASSERT_TRUE(f->txtWork[0]->isVisible()) << "no quantity editor";
    // The line goes on to its quantity and price, and the receipt keeps the typed good.
    testsupport::typeKeys(QStringLiteral("2"));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    testsupport::typeKeys(QStringLiteral("5"));
    testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
    testsupport::settleEvents();
    EXPECT_EQ(rows("SELECT WHInput.QTY FROM WHInput INNER JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id WHERE Tovars.Name = ?",
                   {name}),
              QStringList{"2"});
    vb::Forms::destroyAll();
  }
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// The cartridge card's new goods line: its group list and then its goods list open over
// the empty name cell and take the row they highlight, by Enter and by Tab; the line
// reopened before its quantity is stored opens on, and keeps, its own group and good.
TEST_F(ListRowsWalk, TheCartridgeCardsNewGoodsLineTakesTheHighlightedRows) {
  stockOnHand(admin_);
  for (const int key : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
    CurrentCartCard = 30;
    auto& f = vb::Forms::get<frmCart>();
    f.Show(vb::vbModeless);
    testsupport::activate(&f);
    testsupport::clickTab(f.tbDoc, frmCart::kGoods);
    testsupport::clickAt(f.chNew, f.chNew->rect().center());
    GridListEditor& list = *f.cbmWork;
    vb::FlexGrid* rows = list.core()->fgrSeek();
    ASSERT_TRUE(list.control()->isVisible()) << messages().join(u'/').toStdString();
    const int row = f.fgrWork->Row();
    highlight(rows, QStringLiteral("3"));
    pressChoosing(key);
    EXPECT_EQ(f.fgrWork->TextMatrix(row, cartridges::cardtabs::kGoodsGroup), "3");
    ASSERT_TRUE(list.control()->isVisible());
    ASSERT_EQ(rows->Rows(), 2);
    ASSERT_EQ(rows->TextMatrix(0, 1), rows->TextMatrix(1, 1));
    const QString good = rows->TextMatrix(rows->RowSel(), 0);
    pressChoosing(key);
    EXPECT_EQ(f.fgrWork->TextMatrix(row, cartridges::cardtabs::kGoodsItem), good);
    // The quantity left, the line's name reopened: the group list on the line's own
    // group (the cell shows the good), then the goods list on its good.
    ASSERT_TRUE(f.txtWork[0]->isVisible()) << "no quantity editor";
    testsupport::pressKey(Qt::Key_Escape);
    const testsupport::GridEditorHands hands{&f};
    hands.click(row, cartridges::cardtabs::kGoodsName);
    f.fgrWork->DblClick();
    testsupport::settleEvents();
    ASSERT_TRUE(list.control()->isVisible());
    EXPECT_EQ(list.Text().trimmed(), "Тонеры");
    EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), "3") << "the group list opens on the other row of its name";
    pressChoosing(key);
    EXPECT_EQ(f.fgrWork->TextMatrix(row, cartridges::cardtabs::kGoodsGroup), "3");
    ASSERT_TRUE(list.control()->isVisible());
    EXPECT_EQ(rows->TextMatrix(rows->RowSel(), 0), good) << "the goods list opens on the other row of its name";
    pressChoosing(key);
    EXPECT_EQ(f.fgrWork->TextMatrix(row, cartridges::cardtabs::kGoodsItem), good);
    vb::Forms::destroyAll();
  }
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

}  // namespace
