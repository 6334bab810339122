// An apparatus received at the service counter and repaired, through the main window
// as a worker drives it under a real display, with the keys a worker presses (Tab, Esc,
// Enter, letters where a number belongs) and clicks on the card's tabs, while a second
// workstation changes the same repairs; then a look at the busiest card. Pictures of
// every page for a person to look at. It runs on the installed database (or on
// KARVO_WALK_DATABASE, see DayWalk.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CheckBox.h"
#include "ComRegistry.h"
#include "CommandButton.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "DayWalk.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "app/Catalogue.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"
#include "foundation/Settings.h"
#include "main_window/frmStartN.h"
#include "service_centre/windows/frmAppCard.h"
#include "testutils.h"

namespace {

class ApparatusDay : public daywalk::DayWalk {
 protected:
  void SetUp() override {
    DayWalk::SetUp();
    if (IsSkipped()) return;
    run({"INSERT INTO Clients (Name) VALUES ('ООО Обходной лист')", "INSERT INTO CartManuf (Name) VALUES ('Обходмаш')",
         "INSERT INTO AppTypes (Name) VALUES ('Копир обходной')", "INSERT INTO AppAccess (Name) VALUES ('Шнур обходной')"});
    client = one("SELECT Max(Id) FROM Clients");
    const QString maker = one("SELECT Max(Id) FROM CartManuf"), type = one("SELECT Max(Id) FROM AppTypes");
    run({QStringLiteral("INSERT INTO AppModels (Name, Manuf, Type, Remark) VALUES ('ОМ-100', %1, %2, 'A3, 30 стр/мин')")
             .arg(maker, type),
         QStringLiteral("INSERT INTO AppModels (Name, Manuf, Type) VALUES ('ОМ-200', %1, %2)").arg(maker, type)});
    // The workstation's defaults: the owner of a new apparatus, and its model (none: the
    // worker walks from the maker).
    SetPar(4, client);
    SetPar(46, QStringLiteral("0"));
    EditCell = {};
    OpenTab = 0;
    CurrentClient = 0;
    AppCardFromAccount = false;
  }

  static void settle() { testsupport::settleEvents(); }
  // The window manager gives the focus back to the window in front a moment after a
  // modal one has closed; where it gives it to none, the worker's click on it does.
  static void press(int key, const QString& text = {}) {
    settle();
    if (!testsupport::keyboardFocus(2000))
      if (QWidget* front = QApplication::topLevelAt(QPoint(50, 50))) testsupport::activate(front->window());
    testsupport::pressKey(key, text);
  }
  static void typeKeys(const QString& text) {
    for (QChar c : text) press(0, QString(c));
  }
  void clickTab(int tab) { testsupport::clickTab(card->tbDoc, tab); }
  static void clickAt(QWidget* target, QPoint at) { testsupport::clickAt(target, at); }
  void click(vb::Control* c) { clickAt(c, c->rect().center()); }
  // A double click on the cell, as the grid's mouse handlers take it.
  void edit(int row, int col) {
    hands.click(row, col);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = static_cast<std::int16_t>(col);
    card->fgrWork_DblClick();
    settle();
  }
  void shoot(const QString& name) { EXPECT_TRUE(testsupport::shoot(*card, name)); }
  QString cell(int row, int col) const { return card->fgrWork->TextMatrix(row, col); }
  QString client;
  testsupport::GridEditorHands hands;
  frmAppCard* card = nullptr;
};

TEST_F(ApparatusDay, AnApparatusReceivedAndRepairedThroughTheMainWindow) {
  testsupport::closeWhenShown(QStringLiteral("frmTaskBorgs"));
  auto* main = &vb::Forms::get<frmStartN>();
  main->Show(vb::vbModeless);
  main->Form_Activate();
  // The worker logged in.
  main->mnuWorker->setTag(worker);
  main->vmMain_BClick(3);
  ASSERT_EQ(ActiveModule, 3);

  // The apparatus' identifier scanned into the barcode field: a new card, the owner the
  // workstation's; the maker's list opens at once.
  main->txtBarCode->SetFocus();
  typeKeys(QStringLiteral("WALK-0001"));
  press(Qt::Key_Return);
  card = dynamic_cast<frmAppCard*>(vb::Forms::find(QStringLiteral("frmAppCard")));
  ASSERT_NE(card, nullptr);
  hands.form = card;
  card->Move(0, 0, 15000, 9000);
  testsupport::activate(card);
  settle();
  EXPECT_EQ(cell(7, 3), "WALK-0001");
  ASSERT_TRUE(card->cbmWork->control()->Visible());
  hands.choose(QStringLiteral("Обходмаш"));
  hands.choose(QStringLiteral("Копир обходной"));
  // The model leads to the client card as the owner's picker; the worker leaves it, and
  // the owner stays.
  testsupport::closeWhenShown(QStringLiteral("frmClient"));
  hands.choose(QStringLiteral("ОМ-100"));
  settle();
  testsupport::activate(card);
  EXPECT_EQ(cell(5, 3), "ОМ-100");
  EXPECT_EQ(cell(6, 3), "ООО Обходной лист");

  // A tab clicked before the card is entered: it stays on its properties.
  dialogs.clear();
  clickTab(frmAppCard::kRepairs);
  EXPECT_EQ(card->tbDoc->Tab(), frmAppCard::kProperties);
  EXPECT_EQ(messages(), QStringList{"Введите аппарат в базу!"});
  // The article typed and left with Tab; a remark begun and dropped with Esc.
  edit(8, 3);
  ASSERT_TRUE(card->txtWork[0]->Visible());
  typeKeys(QStringLiteral("A-17"));
  press(Qt::Key_Tab);
  EXPECT_EQ(cell(8, 3), "A-17");
  edit(10, 3);
  typeKeys(QStringLiteral("не то"));
  press(Qt::Key_Escape);
  EXPECT_EQ(cell(10, 3), "");
  shoot(QStringLiteral("walk-0-new.png"));
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  click(card->chNew);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете ввод в базу аппарата с идентифифкатором'WALK-0001'?"});
  ASSERT_GT(CurrentAppCard, 0);
  const QString id = QString::number(CurrentAppCard);
  EXPECT_EQ(rows("SELECT Serial, SerialOld, Client FROM AppCards WHERE Id = " + id), QStringList{"WALK-0001|A-17|" + client});
  shoot(QStringLiteral("walk-0-entered.png"));

  // Repairs: a second one added; the first's cartridge typed and left with Tab, its
  // description in the memo with "Ok"; letters pressed in the month view of its issue
  // date change nothing and Esc closes it; the second marked ready.
  clickTab(frmAppCard::kRepairs);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kRepairs);
  click(card->chNew);
  ASSERT_EQ(card->fgrWork->Rows(), 3);
  const QStringList repairs = rows("SELECT Id FROM AppRepair WHERE Cart = " + id + " ORDER BY Id");
  ASSERT_EQ(repairs.size(), 2) << messages().join(u'|').toStdString() << " grid ids " << cell(1, 0).toStdString() << ","
                               << cell(2, 0).toStdString() << " card " << id.toStdString() << " now " << CurrentAppCard;
  edit(1, 5);
  typeKeys(QStringLiteral("K-1"));
  press(Qt::Key_Tab);
  EXPECT_EQ(cell(1, 5), "K-1");
  edit(1, 9);
  ASSERT_TRUE(card->txtWork[1]->Visible());
  typeKeys(QStringLiteral("Замятие бумаги"));
  click(card->cmbDoc[GridEditorForm::kOk]);
  EXPECT_EQ(cell(1, 9), "Замятие бумаги");
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
  edit(1, 4);
  ASSERT_TRUE(card->ocxCalendar->Visible());
  // Letters typed into the month view begin its own typed date: the first Esc drops
  // that, the second closes the month view.
  typeKeys(QStringLiteral("ab"));
  press(Qt::Key_Escape);
  press(Qt::Key_Escape);
  EXPECT_FALSE(card->ocxCalendar->Visible());
  EXPECT_EQ(cell(1, 4), "");
  edit(2, 7);
  hands.choose(QStringLiteral("Да"));
  shoot(QStringLiteral("walk-1-repairs.png"));

  // Meanwhile a second workstation bills the first repair (its issue date) and marks the
  // second paid.
  const QString path = MainDb.Name();
  const auto other = testutils::inProcesses(1, [&](int) {
    dao::Database elsewhere = dao::OpenDatabase(path);
    elsewhere.Execute(QStringLiteral("UPDATE AppRepair SET DateLast = Date(), [Out] = True, Id_actT = 7 WHERE Id = ") +
                          repairs[0],
                      dao::dbFailOnError);
    elsewhere.Execute(QStringLiteral("UPDATE AppRepair SET Pay = True WHERE Id = ") + repairs[1], dao::dbFailOnError);
    return std::vector<int>{1};
  });
  ASSERT_EQ(other, (std::vector<std::vector<int>>{{1}}));

  // The page left would write back rows the other workstation changed since it read
  // them: refused, nothing written, the page shown again as stored; the worker's edits
  // typed again over the rows as they are now.
  dialogs.clear();
  clickTab(frmAppCard::kAccessories);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kRepairs);
  ASSERT_EQ(messages().size(), 1);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197"))) << messages()[0].toStdString();
  EXPECT_EQ(rows("SELECT BarCodeCart, Remark, Id_actT, Ready, Pay FROM AppRepair WHERE Cart = " + id + " ORDER BY Id"),
            (QStringList{"Null|Null|7|False|False", "Null|Null|0|False|True"}));
  dialogs.clear();
  edit(1, 5);
  typeKeys(QStringLiteral("K-1"));
  press(Qt::Key_Tab);
  edit(1, 9);
  typeKeys(QStringLiteral("Замятие бумаги"));
  click(card->cmbDoc[GridEditorForm::kOk]);
  edit(2, 7);
  hands.choose(QStringLiteral("Да"));

  // Accessories: the page left is written, both workstations' changes kept. A new
  // accessory; letters as its quantity refused, then a number.
  clickTab(frmAppCard::kAccessories);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kAccessories);
  EXPECT_EQ(rows("SELECT BarCodeCart, Remark, Format(DateLast, 'yyyy-mm-dd'), Id_actT, Ready, Pay FROM AppRepair WHERE Cart = " +
                 id + " ORDER BY Id"),
            (QStringList{"K-1|Замятие бумаги|" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + "|7|False|False",
                         "Null|Null|Null|0|True|True"}));
  click(card->chNew);
  ASSERT_TRUE(card->cbmWork->control()->Visible());
  hands.choose(QStringLiteral("Шнур обходной"));
  ASSERT_EQ(card->fgrWork->Rows(), 2);
  dialogs.clear();
  edit(1, 7);
  ASSERT_TRUE(card->txtWork[0]->Visible());
  press(Qt::Key_End);
  typeKeys(QStringLiteral("два"));
  press(Qt::Key_Return);
  EXPECT_EQ(messages(), QStringList{"Значение должно быть числовым!"});
  card->txtWork[0]->setText(QString());
  typeKeys(QStringLiteral("2"));
  press(Qt::Key_Return);
  EXPECT_EQ(cell(1, 7), "2");
  shoot(QStringLiteral("walk-2-accessories.png"));

  // Parts and works: only looked at.
  clickTab(frmAppCard::kGoods);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kGoods);
  EXPECT_EQ(rows("SELECT QTY FROM AppRepaireAccs INNER JOIN AppRepair ON AppRepaireAccs.ID_main = AppRepair.Id WHERE Cart = " + id),
            QStringList{"2"});
  shoot(QStringLiteral("walk-3-goods.png"));

  // Counters: a reading with a letter refused and the editor kept, then a number.
  clickTab(frmAppCard::kCounters);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kCounters);
  dialogs.clear();
  click(card->chNew);
  ASSERT_TRUE(card->txtWork[0]->Visible());
  typeKeys(QStringLiteral("12a"));
  press(Qt::Key_Return);
  EXPECT_EQ(messages(), QStringList{"Показание счетчика должно быть цифровыми!"});
  EXPECT_TRUE(card->txtWork[0]->Visible());
  card->txtWork[0]->setText(QString());
  typeKeys(QStringLiteral("15000"));
  press(Qt::Key_Return);
  EXPECT_EQ(rows("SELECT Counter FROM AppCounters WHERE Id_main = " + id), QStringList{"15000"});
  shoot(QStringLiteral("walk-4-counters.png"));

  // States and web views: looked at.
  clickTab(frmAppCard::kStates);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kStates);
  shoot(QStringLiteral("walk-5-states.png"));
  clickTab(frmAppCard::kWeb);
  ASSERT_EQ(card->tbDoc->Tab(), frmAppCard::kWeb);
  shoot(QStringLiteral("walk-6-web.png"));
  click(card->cmbDoc[GridEditorForm::kOk]);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));

  // The busiest card scanned at the counter, each of its pages looked at.
  const QString busiest = one(
      "SELECT TOP 1 AppCards.Serial FROM AppCards INNER JOIN AppRepair ON AppCards.Id = AppRepair.Cart "
      "GROUP BY AppCards.Serial ORDER BY Count(AppRepair.Id) DESC");
  if (busiest.isEmpty()) return;
  main->txtBarCode->setText(QString());
  main->txtBarCode->SetFocus();
  typeKeys(busiest);
  press(Qt::Key_Return);
  card = dynamic_cast<frmAppCard*>(vb::Forms::find(QStringLiteral("frmAppCard")));
  ASSERT_NE(card, nullptr);
  hands.form = card;
  card->Move(0, 0, 15000, 9000);
  settle();
  for (int page = frmAppCard::kProperties; page < frmAppCard::kPages; ++page) {
    if (page != frmAppCard::kProperties) clickTab(page);
    ASSERT_EQ(card->tbDoc->Tab(), page);
    shoot(QStringLiteral("walk-busiest-%1.png").arg(page));
  }
  click(card->cmbDoc[GridEditorForm::kExit]);
}

}  // namespace
