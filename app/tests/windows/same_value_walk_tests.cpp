// The month view, the comment box and the text box over a grid cell, driven as the worker
// drives them under the display: a cell double clicked, the month view ended by Enter or
// by a click on the day it opened on, the comment box by «Ok» on its text untouched, the
// text box by Enter on its text untouched. Ending on what the cell holds already is no
// edit: nothing journalled, and the close box closes the window without asking to save.
// Another day, or a text typed, is asked about, or stored at once where the cell is. One
// case a window and editor: the cartridge card (its works, its quality, its properties and
// its goods), the apparatus card (its repairs, its states and their history), the account
// (its payments and its documents), the client card and the apparatus models.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <functional>

#include "CloseBox.h"
#include "CommandButton.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "SSTab.h"
#include "SystemClick.h"
#include "TextBox.h"
#include "Walk.h"
#include "accounts/windows/frmAccount.h"
#include "accounts/windows/tests/account_pages.h"
#include "cartridges/CardTabs.h"
#include "cartridges/windows/frmCart.h"
#include "clients/ClientCard.h"
#include "clients/windows/frmClient.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "program_windows_fixture.h"
#include "service_centre/windows/AppCardSecondGrid.h"
#include "service_centre/windows/frmAppCard.h"
#include "service_centre/windows/frmSetupServ.h"

namespace {

class SameValueWalk : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    OpenTab = 0;
    OpenRowId = 0;
    const QString admin = loginAdministrator();
    run({"INSERT INTO WH (Id, Name) VALUES (1, 'Основной склад')",
         "INSERT INTO Workers (Id, Name, StatusId, Password, Works, WH) VALUES (11, 'Кузнецов Т.', 2, '', 0, 1)",
         "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartType (Id, Name, DayLimit) VALUES (1, 'Лазерный', 0)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (5, 'CE285A', 1, 1, 3)",
         "INSERT INTO ClientsGroupe (Id, Name) VALUES (1, 'Школы')",
         "INSERT INTO Clients (ID, Name, Id_main, RefuseEmail, Remark) VALUES (2, 'Гимназия', 1, False, 'Звонить "
         "заранее')",
         // A cartridge's work received on the 1st, with its remark.
         "INSERT INTO CartCards (Id, Model, BarCode, Client, TotalSum, CountDo, CountRemDo) VALUES (30, 5, 'SV-1', 2, 0, 0, 0)",
         "INSERT INTO CartCardsTable (Id, Id_main, FirstDate, WorkDate, Worker, Spec, Client, Remark) VALUES "
         "(40, 30, #12/01/2026 09:00#, #12/01/2026 12:00#, 11, 0, 2, 'Течет тонер')",
         "UPDATE CartCardsTable SET WeightInp = 150 WHERE Id = 40",
         // A recorded work's line on its goods tab, stored at once when its quantity is typed.
         "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'шт')",
         "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Работы', 'Работа')",
         "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
         "VALUES (1, 'Чистка', 1, 1, 0, 0, 0, 5)",
         "INSERT INTO WorkOutput (Id, Id_main, Id_Tovar, Type, QTY, Price, PriceOut, Sum, Init) "
         "VALUES (60, 40, 1, 2, 2, 5, 5, 10, #12/01/2026#)",
         // An apparatus whose repair came on the 1st, its fault and its inspection noted.
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Копир')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type, Remark) VALUES (2, 'ОМ-1', 1, 1, 'A3, 30 стр/мин')",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (1, 2, 'SV-SN', 2)",
         "INSERT INTO AppState (Id, Name, Color, Email) VALUES (31, 'Готов', 0, 0)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, Id_state, Remark, InspectResult) VALUES "
         "(3, 1, '1', #12/01/2026#, 31, 'Не включается', 'Сгорел блок питания')",
         // Its state's history entry, ended today.
         "INSERT INTO AppRepairStates (Id, Id_main, Id_state, Date_start, Date_end, Worker_state) VALUES "
         "(93, 3, 31, #12/01/2026 09:00#, #12/17/2026#, 11)",
         // An account paid on the 2nd, its document of the 2nd.
         "INSERT INTO AccountOrg (Id, Name, Prefix, PDV) VALUES (11, 'Картридж-Сервис', '', 0)",
         "INSERT INTO AccountT (Id, Id_organ, Id_client, Id_worker, [Number], [Date]) VALUES "
         "(5, 11, 2, " + admin + ", '3', #12/01/2026#)",
         "INSERT INTO AccountPayType (Id, Name) VALUES (21, 'Наличные')",
         "INSERT INTO AccountPay (Id, Id_main, Id_Type, [Date], [Sum], Id_worker) VALUES (7, 5, 21, #12/02/2026#, 10, " +
             admin + ")",
         "INSERT INTO AccountActT (Id, Id_main, TypeDoc, [Date], [Number]) VALUES (50, 5, 6, #12/02/2026#, '1')"});
    // The apparatus models shown are the manufacturer's chosen last.
    SetPar(19, QStringLiteral("1"));
    SetPar(20, QStringLiteral("HP"));
    AppCardFromAccount = false;
  }

  testsupport::FixedClock clock{vb::Date::fromParts(2026, 12, 17, 10, 0)};
};

// The cell an editor is opened over, in the window shown.
struct Cell {
  QWidget* window = nullptr;
  vb::FlexGrid* grid = nullptr;
  int row = -1;
  int col = -1;
};

template <class F>
F& shown(int tab) {
  auto& f = vb::Forms::get<F>();
  f.Show(vb::vbModeless);
  // Wide enough for every column of its grid to show.
  f.Move(0, 0, 15000, 9000);
  testsupport::activate(&f);
  if (f.tbDoc && tab != f.tbDoc->Tab()) testsupport::clickTab(f.tbDoc, tab);
  testsupport::settleEvents();
  return f;
}

// The row of the window's grid whose column holds the text (-row: that row itself).
template <class F>
Cell cellOf(int tab, int findCol, const QString& text, int col) {
  F& f = shown<F>(tab);
  const int row = findCol < 0 ? -findCol : FlexFindRow(f.fgrWork, static_cast<std::int16_t>(findCol), text);
  return {&f, f.fgrWork, row, col};
}

// A double click of the mouse on the cell, through the window system.
void doubleClick(const Cell& at) {
  QTableView* view = at.grid->view();
  // The fixed rows and columns are drawn as the view's headers, outside its model.
  const int fixedRows = at.grid->Rows() - view->model()->rowCount();
  const int fixedCols = at.grid->Cols() - view->model()->columnCount();
  const QModelIndex index = view->model()->index(at.row - fixedRows, at.col - fixedCols);
  view->scrollTo(index);
  testsupport::settleEvents();
  const QPoint point = view->visualRect(index).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  testsupport::settleEvents();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  testsupport::settleEvents();
}

// A click of the mouse on the day the month view shows chosen.
void clickChosenDay(vb::MonthView* month) {
  auto* view = month->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  const QModelIndex chosen = view->selectionModel()->currentIndex();
  ASSERT_TRUE(chosen.isValid());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(chosen).center());
  testsupport::settleEvents();
}

enum class Editor { Calendar, Memo, Text };
enum class Ending {
  EnterOnTheSameDay, ClickOnTheSameDay, OkOnTheSameText, EnterOnTheSameText, AnotherValue, EnterOnAnotherDay
};

struct Case {
  const char* window;
  const char* cell;
  Editor editor;
  std::function<Cell()> open;
  // The text box's other value, and whether the cell stores it at once (no question then).
  const char* typed = "";
  bool storedAtOnce = false;
};

const Case kCases[] = {
    {"frmCart", "Дата приема", Editor::Calendar,
     [] {
       CurrentCartCard = 30;
       return cellOf<frmCart>(frmCart::kWorks, frmCart::kWId, "40", frmCart::kWFirstDate);
     }},
    // The quality tab asks by its mark alone: the mark the double click set is put back.
    {"frmCart", "Дата работы на вкладке качества", Editor::Calendar,
     [] {
       CurrentCartCard = 30;
       return cellOf<frmCart>(frmCart::kQuality, cartridges::cardtabs::kQualityId, "40",
                              cartridges::cardtabs::kQualityWorkDate);
     }},
    {"frmCart", "Примечание работы", Editor::Memo,
     [] {
       CurrentCartCard = 30;
       return cellOf<frmCart>(frmCart::kWorks, frmCart::kWId, "40", frmCart::kWRemIcon);
     }},
    {"frmCart", "Вес на входе", Editor::Text,
     [] {
       CurrentCartCard = 30;
       return cellOf<frmCart>(frmCart::kQuality, cartridges::cardtabs::kQualityId, "40",
                              cartridges::cardtabs::kQualityWeightIn);
     },
     "160"},
    {"frmCart", "Кол-во заправок", Editor::Text,
     [] {
       CurrentCartCard = 30;
       return cellOf<frmCart>(frmCart::kProperties, -int(frmCart::kRowCountDo), {}, 3);
     },
     "2"},
    {"frmCart", "Кол-во работы на вкладке товаров", Editor::Text,
     [] {
       CurrentCartCard = 30;
       return cellOf<frmCart>(frmCart::kGoods, cartridges::cardtabs::kGoodsId, "60", cartridges::cardtabs::kGoodsQty);
     },
     "3", true},
    {"frmAppCard", "Дата приема ремонта", Editor::Calendar,
     [] {
       CurrentAppCard = 1;
       // The repair's day of receipt in column 3.
       return cellOf<frmAppCard>(frmAppCard::kRepairs, -1, {}, 3);
     }},
    {"frmAppCard", "Описание неисправности", Editor::Memo,
     [] {
       CurrentAppCard = 1;
       // The repair's fault in column 9.
       return cellOf<frmAppCard>(frmAppCard::kRepairs, -1, {}, 9);
     }},
    {"frmAppCard", "Результат осмотра", Editor::Memo,
     [] {
       CurrentAppCard = 1;
       // The inspection's result in column 7.
       return cellOf<frmAppCard>(frmAppCard::kStates, -1, {}, 7);
     }},
    {"frmAppCard", "Дата окончания состояния", Editor::Calendar,
     [] {
       CurrentAppCard = 1;
       // The history under the states, its entry's end in column 5; its month view opens
       // on today.
       auto& f = shown<frmAppCard>(frmAppCard::kStates);
       return Cell{&f, secondGrid(f), 1, 5};
     }},
    {"frmAccount", "Дата оплаты", Editor::Calendar,
     [] {
       CurrentAccount = 5;
       return cellOf<frmAccount>(frmAccount::kPayments, frmAccount::pId, "7", frmAccount::pDate);
     }},
    {"frmAccount", "Дата документа", Editor::Calendar,
     [] {
       CurrentAccount = 5;
       auto& f = shown<frmAccount>(frmAccount::kDocuments);
       return Cell{&f, documentsPage(f).fgrAct, 1, frmAccount::aDate};
     }},
    {"frmAccount", "Номер документа", Editor::Text,
     [] {
       CurrentAccount = 5;
       auto& f = shown<frmAccount>(frmAccount::kDocuments);
       return Cell{&f, documentsPage(f).fgrAct, 1, frmAccount::aNumber};
     },
     "2"},
    {"frmClient", "Примечание", Editor::Memo,
     [] {
       CurrentClient = 2;
       return cellOf<frmClient>(frmClient::kProperties, -int(kPropRemark), {}, 3);
     }},
    {"frmSetupServ", "Характеристики модели", Editor::Memo,
     [] { return cellOf<frmSetupServ>(frmSetupServ::kModels, frmSetupServ::kMId, "2", frmSetupServ::kMRemark); }},
};

const char* nameOf(Ending e) {
  switch (e) {
    case Ending::EnterOnTheSameDay: return "Enter on the same day";
    case Ending::ClickOnTheSameDay: return "a click on the same day";
    case Ending::OkOnTheSameText: return "Ok on the same text";
    case Ending::EnterOnTheSameText: return "Enter on the same text";
    case Ending::AnotherValue: return "another value";
    case Ending::EnterOnAnotherDay: return "Enter on another day";
  }
  return "";
}

TEST_F(SameValueWalk, AnEditorEndingOnTheCellsValueChangesNothing) {
  const QString save = QStringLiteral("Сохранить изменения?");
  for (const Case& c : kCases) {
    std::vector<Ending> endings{Ending::OkOnTheSameText, Ending::AnotherValue};
    if (c.editor == Editor::Calendar)
      endings = {Ending::EnterOnTheSameDay, Ending::ClickOnTheSameDay, Ending::AnotherValue, Ending::EnterOnAnotherDay};
    else if (c.editor == Editor::Text)
      endings = {Ending::EnterOnTheSameText, Ending::AnotherValue};
    for (const Ending ending : endings) {
      SCOPED_TRACE(std::string(c.window) + " " + c.cell + ", " + nameOf(ending));
      const Cell cell = c.open();
      ASSERT_NE(cell.window, nullptr);
      ASSERT_GE(cell.row, 1) << "no such row";
      const QString held = cell.grid->TextMatrix(cell.row, cell.col);
      const QStringList journal = testsupport::mainRows(QStringLiteral("SELECT TextG FROM Jrn"));
      doubleClick(cell);
      if (c.editor == Editor::Calendar) {
        vb::MonthView* month = nullptr;
        for (auto* m : cell.window->findChildren<vb::MonthView*>())
          if (m->Visible()) month = m;
        ASSERT_TRUE(month) << messages().join(u'/').toStdString();
        if (ending == Ending::EnterOnTheSameDay || ending == Ending::EnterOnAnotherDay) {
          if (ending == Ending::EnterOnAnotherDay) testsupport::pressKey(Qt::Key_Right);
          testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
        } else {
          // Another day: the next one, chosen by the arrow key and clicked.
          if (ending == Ending::AnotherValue) testsupport::pressKey(Qt::Key_Right);
          clickChosenDay(month);
        }
        testsupport::settleEvents();
        EXPECT_FALSE(month->Visible());
        if (ending == Ending::AnotherValue || ending == Ending::EnterOnAnotherDay) {
          EXPECT_NE(cell.grid->TextMatrix(cell.row, cell.col), held) << "the day not taken";
        }
      } else if (c.editor == Editor::Text) {
        // The box over the cell has the focus.
        vb::TextBox* box = nullptr;
        const QWidget* focus = QApplication::focusWidget();
        for (auto* t : cell.window->findChildren<vb::TextBox*>())
          if (focus && (t == focus || t->isAncestorOf(focus))) box = t;
        ASSERT_TRUE(box) << messages().join(u'/').toStdString();
        // The box opens on the cell's text, selected whole: what is typed replaces it.
        if (ending == Ending::AnotherValue) testsupport::typeKeys(QString::fromUtf8(c.typed));
        testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
        testsupport::settleEvents();
        EXPECT_FALSE(box->Visible());
        if (ending == Ending::AnotherValue) {
          EXPECT_EQ(cell.grid->TextMatrix(cell.row, cell.col), QString::fromUtf8(c.typed));
        }
      } else {
        auto& form = *static_cast<GridEditorForm*>(cell.window);
        ASSERT_TRUE(form.commentMode());
        if (ending == Ending::AnotherValue) testsupport::typeKeys(QStringLiteral("!"));
        testsupport::systemClick(form.cmbDoc[GridEditorForm::kOk]);
        EXPECT_FALSE(form.commentMode());
      }
      const bool same = ending != Ending::AnotherValue && ending != Ending::EnterOnAnotherDay;
      if (same) {
        EXPECT_EQ(cell.grid->TextMatrix(cell.row, cell.col), held);
        EXPECT_EQ(testsupport::mainRows(QStringLiteral("SELECT TextG FROM Jrn")), journal) << "journalled";
        EXPECT_EQ(messages(), QStringList{});
      }
      dialogs.clear();
      dialogs.answer(vb::vbNo);
      const QPointer<QWidget> window = cell.window;
      testsupport::pressCloseBox(window);
      EXPECT_EQ(messages(), same || c.storedAtOnce ? QStringList{} : QStringList{save});
      EXPECT_TRUE(!window || !window->isVisible()) << "the window stays open";
      vb::Forms::destroyAll();
      dialogs.clear();
      OpenTab = 0;
    }
  }
}

}  // namespace
