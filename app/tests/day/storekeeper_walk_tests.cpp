// The storekeeper's windows walked at 1366 × 768, pictures kept for a person to look at.
// On the installed database: the administrator of a fresh installation, without a
// warehouse, makes the centre's warehouses, a group, a unit and a good in «Установки»,
// receives ten and writes one off, never touching the database by hand. On the five-year
// copy (KARVO_WALK_DATABASE): the main window's sections, the reorder list and the profit
// view, the batch history, the спецификации and the print preview where they open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include "DayWalk.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Menu.h"
#include "OptionButton.h"
#include "SSTab.h"
#include "TextBox.h"
#include "cartridge_setup/windows/frmCartSpec.h"
#include "foundation/Settings.h"
#include "foundation/clsUser.h"
#include "main_window/frmStartN.h"
#include "staff/windows/frmTaskBorgs.h"
#include "warehouse/windows/frmHistory.h"
#include "warehouse/windows/frmSetupGoods.h"
#include "warehouse/windows/frmWHInput.h"
#include "warehouse/windows/frmWHOutput.h"

namespace {

class StorekeeperWalk : public daywalk::DayWalk {
 protected:
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    SetPar(25, worker);
    EditCell = {};
    OpenTab = 0;
    OpenRowId = 0;
    OpenedFromJournal = false;
  }
  // A stock document's cell editor takes Enter through its own key handler, as the
  // keyboard gives it.
  static void typeInDocument(GridEditorForm* f, const QString& text) {
    f->txtWork[0]->setText(text);
    int key = vb::vbKeyReturn;
    f->txtWork[0]->KeyDown(key, 0);
  }
  static void shoot(QWidget& w, const QString& name) { EXPECT_TRUE(testsupport::shoot(w, name)) << name.toStdString(); }
  // Where the window stands on the screen: inside it, whole.
  static void onScreen(QWidget& w) {
    testsupport::settleEvents();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << w.objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " "
                                        << frame.width() << "x" << frame.height();
  }
};

TEST_F(StorekeeperWalk, AFreshInstallationMakesItsWarehousesReceivesAndWritesOff) {
  if (onGivenDatabase()) GTEST_SKIP() << "a fresh installation's walk";
  InitUserWH();
  ASSERT_EQ(UserWH, 0);

  // «Установки» of the components: two warehouses, the first becoming the worker's.
  OpenTab = frmSetupGoods::kWarehouses;
  auto* setup = &vb::Forms::get<frmSetupGoods>();
  setup->Show(vb::vbModeless);
  const testsupport::GridEditorHands catalogue{setup};
  setup->chNew->setValue(vb::vbChecked);
  catalogue.type(QStringLiteral("Склад Первый"));
  catalogue.type(QStringLiteral("Склад Второй"));
  setup->chNew->setValue(vb::vbUnchecked);
  shoot(*setup, QStringLiteral("store-1-warehouses.png"));
  const QString first = one("SELECT Id FROM WH WHERE Name = 'Склад Первый'");
  EXPECT_EQ(one(QStringLiteral("SELECT WH FROM Workers WHERE Id = %1").arg(worker)), first);
  EXPECT_EQ(QString::number(UserWH), first);
  // A group, a unit and a good.
  setup->tbDoc->setTab(frmSetupGoods::kGroups);
  setup->chNew->setValue(vb::vbChecked);
  catalogue.type(QStringLiteral("Детали"));
  setup->chNew->setValue(vb::vbUnchecked);
  setup->tbDoc->setTab(frmSetupGoods::kUnits);
  setup->chNew->setValue(vb::vbChecked);
  catalogue.type(QStringLiteral("шт"));
  setup->chNew->setValue(vb::vbUnchecked);
  setup->cmbDoc_Click(GridEditorForm::kOk);
  SetPar(7, one("SELECT Id FROM TovarsGroupe WHERE Name = 'Детали'"));
  SetPar(8, QStringLiteral("Детали"));
  OpenTab = frmSetupGoods::kGoods;
  setup = &vb::Forms::get<frmSetupGoods>();
  setup->Show(vb::vbModeless);
  const testsupport::GridEditorHands goods{setup};
  setup->chNew->setValue(vb::vbChecked);
  goods.type(QStringLiteral("Барабан"));
  goods.choose(QStringLiteral("шт"));
  goods.type(QStringLiteral("2"));
  goods.type(QStringLiteral("0"));
  goods.type(QStringLiteral("120"));
  setup->chNew->setValue(vb::vbUnchecked);
  shoot(*setup, QStringLiteral("store-2-goods.png"));
  setup->cmbDoc_Click(GridEditorForm::kOk);
  ASSERT_EQ(rows("SELECT Name, LastPrice FROM Tovars"), QStringList{"Барабан|120"});

  // A receipt of ten into his warehouse.
  CurrentWHInput = 0;
  auto* in = &vb::Forms::get<frmWHInput>();
  in->Show(vb::vbModeless);
  EXPECT_EQ(QString::number(in->cbmWH->Code()), first);
  const testsupport::GridEditorHands lines{in};
  lines.choose(QStringLiteral("Детали"));
  lines.choose(QStringLiteral("Барабан"));
  typeInDocument(in, QStringLiteral("10"));
  typeInDocument(in, QStringLiteral("120"));
  shoot(*in, QStringLiteral("store-3-receipt.png"));
  in->cmbDoc_Click(GridEditorForm::kOk);

  // A write-off of one from it.
  CurrentWHOutput = 0;
  auto* out = &vb::Forms::get<frmWHOutput>();
  out->Show(vb::vbModeless);
  EXPECT_EQ(QString::number(out->cbmWH->Code()), first);
  const testsupport::GridEditorHands outLines{out};
  outLines.choose(QStringLiteral("Детали"));
  outLines.choose(QStringLiteral("Барабан"));
  typeInDocument(out, QStringLiteral("1"));
  shoot(*out, QStringLiteral("store-4-writeoff.png"));
  out->cmbDoc_Click(GridEditorForm::kOk);
  EXPECT_EQ(rows("SELECT WHInputT.WH, WHInput.QTY - WHInput.QTYout FROM WHInputT INNER JOIN WHInput ON "
                 "WHInputT.Id = WHInput.Id_main"),
            QStringList{first + QStringLiteral("|9")});
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// A quantity typed into a спецификация's line, as the keyboard gives it to the cell's
// editor, is shown and kept as the number it is: «060» as 60 and «01» as 1, the grid no
// longer keeping the keys as they were struck.
TEST_F(StorekeeperWalk, AQuantityTypedIntoASpecificationShowsAsItsNumber) {
  if (onGivenDatabase()) GTEST_SKIP() << "a fresh installation's walk";
  run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
       "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (5, 'CE285A', 1, 1, 3)",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')",
       "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status, Price, PriceVK) VALUES (10, 5, 1, 1, 1, 100, 0)",
       "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'г')",
       "INSERT INTO TovarsGroupe (Id, Name, Category) VALUES (1, 'Тонеры', 'Товар')",
       "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, LastPrice, MinZap, TimeDeliv, PriceSale) "
       "VALUES (1, 'Тонер Q', 1, 1, 10, 0, 0, 15)"});
  SetPar(9, QStringLiteral("5"));
  SetPar(10, QStringLiteral("CE285A"));
  auto* spec = &vb::Forms::get<frmCartSpec>();
  spec->Show(vb::vbModeless);
  spec->Form_Activate();
  testsupport::settleEvents();
  // The keys go to the editor's line, Enter last.
  const auto strike = [spec](const QString& keys) {
    auto* line = spec->txtWork->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(spec->txtWork->Visible());
    for (QChar c : keys) {
      QKeyEvent down(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Comma, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(line, &down);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &enter);
    testsupport::settleEvents();
  };
  // A new line: its group, its good, then the quantity over the «0» it starts with.
  vb::Menu::setPopupRunner([spec](vb::Menu&) { spec->mnuAddGoods->trigger(); });
  spec->chNew->setValue(vb::vbChecked);
  testsupport::chooseInList(spec->cbmWork0->core(), QStringLiteral("Тонеры"));
  testsupport::chooseInList(spec->cbmWork1->core(), QStringLiteral("Тонер Q"));
  strike(QStringLiteral("060"));
  spec->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(spec->fgrAdd->TextMatrix(1, 7), QStringLiteral("60"));
  EXPECT_EQ(rows("SELECT QTY FROM TovarSpecContent"), QStringList{"60"});
  shoot(*spec, QStringLiteral("spec-1-quantity.png"));
  // The quantity of the line changed: a click on its cell, a double click, the keys.
  for (const auto& [keys, shown] : {std::pair{"01", "1"}, std::pair{"02,50", "2,5"}}) {
    spec->fgrAdd->setRow(1);
    spec->fgrAdd_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(spec->fgrAdd, 7), 0);
    spec->fgrAdd_Click();
    spec->EditRecord();
    strike(QString::fromUtf8(keys));
    EXPECT_EQ(spec->fgrAdd->TextMatrix(1, 7), QString::fromUtf8(shown)) << keys;
  }
  spec->cmbDoc[frmCartSpec::kOk]->press();
  EXPECT_EQ(rows("SELECT QTY FROM TovarSpecContent"), QStringList{"2,5"});
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'/').toStdString();
}

// Run by a person on a copy of the five-year database (KARVO_WALK_DATABASE); not a walk
// of CI, which has no such database.
class StorekeeperFiveYears : public StorekeeperWalk {};

TEST_F(StorekeeperFiveYears, TheMainWindowsViewsAndDialogsOnFiveYears) {
  if (!onGivenDatabase()) GTEST_SKIP() << "the five-year database's walk";
  testsupport::closeWhenShown(QStringLiteral("frmTaskBorgs"));
  auto* main = &vb::Forms::get<frmStartN>();
  main->Show(vb::vbModeless);
  main->setWindowState(Qt::WindowMaximized);
  main->Form_Activate();
  main->mnuWorker->setTag(worker);
  testsupport::settleEvents();
  for (int section : {1, 2, 3, 4, 5}) {
    main->vmMain_BClick(section);
    testsupport::settleEvents();
    shoot(*main, QStringLiteral("main-%1.png").arg(section));
  }
  // The reorder list of the components over a month.
  main->vmMain_BClick(2);
  main->dtBegin->setValue(vb::Date::fromParts(2025, 3, 1));
  main->dtEnd->setValue(vb::Date::fromParts(2025, 3, 31));
  main->opType[4]->setValue(true);
  QElapsedTimer reorder;
  reorder.start();
  main->components.LoadToFormWHOrder();
  std::fprintf(stderr, "the reorder list: %lld ms, %d rows\n", static_cast<long long>(reorder.elapsed()),
               main->fgrWork[1]->Rows() - 1);
  shoot(*main, QStringLiteral("main-2-reorder.png"));
  // The profit view of the sales.
  main->vmMain_BClick(4);
  main->dtBegin->setValue(vb::Date::fromParts(2025, 3, 1));
  main->dtEnd->setValue(vb::Date::fromParts(2025, 3, 31));
  main->sales.LoadToFormProfit();
  shoot(*main, QStringLiteral("main-4-profit.png"));

  // A batch's history.
  HistoryParty = one("SELECT Min(Id) FROM WHInput").toInt();
  auto* history = &vb::Forms::get<frmHistory>();
  history->Show(vb::vbModeless);
  onScreen(*history);
  shoot(*history, QStringLiteral("history.png"));
  history->Unload();

  // The спецификации of a model.
  SetPar(9, one("SELECT Min(Id_main) FROM TovarsSpec"));
  SetPar(10, one("SELECT CartModels.Name FROM CartModels WHERE Id = (SELECT Min(Id_main) FROM TovarsSpec)"));
  auto* specs = &vb::Forms::get<frmCartSpec>();
  specs->Show(vb::vbModeless);
  onScreen(*specs);
  shoot(*specs, QStringLiteral("specs.png"));
  specs->Unload();

  // The overdue tasks close by Escape.
  auto* tasks = &vb::Forms::get<frmTaskBorgs>();
  tasks->Show(vb::vbModeless);
  testsupport::settleEvents();
  shoot(*tasks, QStringLiteral("tasks.png"));
  tasks->fgrWork->SetFocus();
  testsupport::settleEvents();
  // The key as the keyboard gives it to the list (a display without a window manager
  // may leave no window active to take it).
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : tasks->fgrWork, &escape);
  testsupport::settleEvents();
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmTaskBorgs")));
}

}  // namespace
