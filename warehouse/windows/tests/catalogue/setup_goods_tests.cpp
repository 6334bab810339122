// The goods catalogue editor: its tabs and their checks, adding goods and works,
// pasting, deleting under the catalogue's refusals, moving a good, and opening on a
// good from the components journal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BoundCombo.h"
#include "Clipboard.h"
#include "ComRegistry.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Menu.h"
#include "Runtime.h"
#include "TextBox.h"
#include "catalogue_fixture.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/clsUser.h"
#include "foundation/ui/myComboBox.h"
#include "warehouse/windows/frmSetupGoods.h"

namespace {

class SetupGoodsTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    EditCell = {};
    OpenTab = 0;
    OpenRowId = 0;
    vb::Clipboard::Clear();
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    CatalogueTest::TearDown();
    com::setRegistryPath(QString());
  }

  frmSetupGoods& open(int tab, int group = 0, const QString& groupName = {}) {
    if (group) {
      SetPar(7, QString::number(group));
      SetPar(8, groupName);
    }
    OpenTab = static_cast<std::int16_t>(tab);
    f = &vb::Forms::get<frmSetupGoods>();
    return *f;
  }
  void click(int row, int col) { testsupport::GridEditorHands{f}.click(row, col); }
  void type(const QString& text, int key = vb::vbKeyReturn) { testsupport::GridEditorHands{f}.type(text, key); }
  void edit(int row, int col, const QString& text) {
    click(row, col);
    f->fgrWork_DblClick();
    type(text);
  }
  void choose(const QString& text) { testsupport::GridEditorHands{f}.choose(text); }
  QStringList column(int col) const { return testsupport::GridEditorHands{f}.column(col); }
  QStringList said() const { return messages(); }

  QTemporaryDir registry;
  frmSetupGoods* f = nullptr;
};

TEST_F(SetupGoodsTest, AGoodsNameMayRepeatOnlyInAnotherGroup) {
  good("Тонер черный", 1);
  good("Чип", 1);
  good("Тонер черный", 2);
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  ASSERT_EQ(column(2), (QStringList{"Тонер черный", "Чип"}));
  edit(2, 2, "Тонер черный");
  EXPECT_EQ(said(), QStringList{"Название комплектующей в рамках группы не может повторяться!"});
  EXPECT_EQ(f->txtWork[0]->Text(), "");
  type("Тонер синий");
  f->cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_EQ(rows("SELECT Name, Id_main FROM Tovars ORDER BY Id"),
            (QStringList{"Тонер черный|1", "Тонер синий|1", "Тонер черный|2"}));
}

TEST_F(SetupGoodsTest, NumbersAreCheckedWhenTypedAndEveryEditGoesOnNo) {
  const int toner = good("Тонер", 1);
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  struct Case {
    int col;
    const char* typed;
    const char* message;
    const char* cell;
  } cases[] = {
      {5, "много", "Количество минимального запаса на складе должно быть цифровым!", "0"},
      {6, "3.7", "Количество дней доставки должно быть целым числом!", "0"},  // delivery days are whole, never cut
      {6, "3", nullptr, "3"},
      {6, "x", "Количество времени доставки на складе должно быть цифровым!", "3"},
      {7, "12.5", nullptr, "12,5"},
      {8, "дорого", "Цена продажи должна быть цифровой!", "0"},
      {8, "20", nullptr, "20"},
  };
  for (const Case& c : cases) {
    dialogs.clear();
    edit(1, c.col, QString::fromUtf8(c.typed));
    if (c.message) {
      EXPECT_EQ(said(), QStringList{QString::fromUtf8(c.message)}) << c.typed;
      EXPECT_EQ(f->txtWork[0]->Text(), "0") << c.typed;
      type("", vb::vbKeyEscape);
    } else {
      EXPECT_TRUE(said().isEmpty()) << c.typed;
    }
    EXPECT_EQ(f->fgrWork->TextMatrix(1, c.col), QString::fromUtf8(c.cell)) << c.typed;
  }
  // "Выход" and «Нет» to the closing question: every edit goes, the purchase price too.
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  f->cmbDoc_Click(frmSetupGoods::kExit);
  EXPECT_EQ(said(), QStringList{"Сохранить изменения?"});
  EXPECT_EQ(rows(QStringLiteral("SELECT LastPrice, TimeDeliv, PriceSale FROM Tovars WHERE Id = %1").arg(toner)),
            QStringList{"0|0|0"});
}

// The other workstation sets the toner's purchase price 9 after this window read it; this
// one types 12,5 there: nothing is written until the saving, which refuses the changed
// row (3197) and shows the other's 9.
TEST_F(SetupGoodsTest, APurchasePriceGoesWithTheSavingAndNeverOverAnotherWorkstations) {
  const int toner = good("Тонер", 1);
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE Tovars SET LastPrice = 9 WHERE Id = %1").arg(toner)}));
  dialogs.clear();
  edit(1, 7, "12.5");
  EXPECT_EQ(rows(QStringLiteral("SELECT LastPrice FROM Tovars WHERE Id = %1").arg(toner)), QStringList{"9"});
  f->cmbDoc_Click(frmSetupGoods::kOk);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << said().join(u'/').toStdString();
  EXPECT_EQ(rows(QStringLiteral("SELECT LastPrice FROM Tovars WHERE Id = %1").arg(toner)), QStringList{"9"});
  EXPECT_EQ(column(7), QStringList{"9"});
}

// Both workstations show the toners. The other sets the toner's selling price 350,5 →
// 360 and saves; this one, open since before, changes the minimum stock of the toner and
// of the drum and presses "Ok": the toner's row changed since it was read, so nothing
// of the saving is written, the worker is told (3197) and the tab shows what is stored.
// Typed again, only the minimum stock goes in: the other's price stays.
TEST_F(SetupGoodsTest, APriceSavedOnAnotherWorkstationIsNotWrittenBack) {
  const int toner = good("Тонер");
  const int drum = good("Фотобарабан");
  run({QStringLiteral("UPDATE Tovars SET PriceSale = 350.5 WHERE Id = %1").arg(toner)});
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  ASSERT_EQ(column(2), (QStringList{"Тонер", "Фотобарабан"}));
  edit(1, 5, "5");
  edit(2, 5, "7");
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE Tovars SET PriceSale = 360 WHERE Id = %1").arg(toner)}));
  f->cmbDoc_Click(frmSetupGoods::kOk);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << said().join(u'/').toStdString();
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupGoods")));
  const QString byId = QStringLiteral("SELECT MinZap, PriceSale FROM Tovars WHERE Id IN (%1, %2) ORDER BY Id").arg(toner).arg(drum);
  EXPECT_EQ(rows(byId), (QStringList{"0|360", "0|0"}));
  EXPECT_EQ(column(5), (QStringList{"0", "0"}));
  EXPECT_EQ(column(8), (QStringList{"360", "0"}));
  dialogs.clear();
  edit(1, 5, "5");
  f->cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_TRUE(said().isEmpty()) << said().join(u'/').toStdString();
  EXPECT_EQ(rows(byId), (QStringList{"5|360", "0|0"}));
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupGoods")));
}

// Every tab that saves rows refuses one changed or deleted on another workstation since
// the tab was read, writes nothing, and shows its rows again as stored.
TEST_F(SetupGoodsTest, EveryTabRefusesARowChangedOnAnotherWorkstationAndShowsItAsStored) {
  good("Тонер");
  good("Чип");
  struct Case {
    int tab;
    int row, col;
    const char* typed;
    const char* other;  // the other workstation's statement
    int error;
    const char* stored;  // the tab's column after the reload
    const char* check;   // what the database holds then
    const char* expected;
  } cases[] = {
      {frmSetupGoods::kGroups, 1, 2, "Бумага", "UPDATE TovarsGroupe SET Category = 'Товар', Discount = True WHERE Id = 2",
       3197, "Работы/Тонеры", "SELECT Name, Discount FROM TovarsGroupe ORDER BY Id", "Тонеры|False/Работы|True"},
      {frmSetupGoods::kUnits, 2, 2, "кг", "UPDATE TovarsUnit SET Name = 'грамм' WHERE Id = 1", 3197, "г/грамм",
       "SELECT Name FROM TovarsUnit ORDER BY Id", "грамм/г"},
      {frmSetupGoods::kUnits, 1, 2, "кг", "DELETE FROM TovarsUnit WHERE Id = 2", 3167, "грамм",
       "SELECT Name FROM TovarsUnit ORDER BY Id", "грамм"},
      {frmSetupGoods::kWarehouses, 2, 2, "Центральный", "UPDATE WH SET Name = 'Основной' WHERE Id = 1", 3197,
       "Выездной/Основной", "SELECT Name FROM WH ORDER BY Id", "Основной/Выездной"},
      {frmSetupGoods::kGoods1C, 2, 5, "00042", "UPDATE Tovars SET BarCode = '4600000000017' WHERE Name = 'Чип'", 3197,
       "Тонер/Чип", "SELECT Count(*) FROM Tovars WHERE Code1C = '00042' OR BarCode Is Not Null", "1"},
      {frmSetupGoods::kGoods, 1, 2, "Тонер HP", "UPDATE Tovars SET Id_main = 2 WHERE Name = 'Тонер'", 3197, "Чип",
       "SELECT Name, Id_main FROM Tovars ORDER BY Id", "Тонер|2/Чип|1"},
  };
  for (const Case& c : cases) {
    vb::Forms::destroyAll();
    dialogs.clear();
    open(c.tab, 1, "Тонеры");
    edit(c.row, c.col, QString::fromUtf8(c.typed));
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)})) << c.other;
    f->cmbDoc_Click(frmSetupGoods::kOk);
    ASSERT_FALSE(dialogs.messages().empty()) << c.other;
    EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QString::number(c.error) + u' ')) << c.other;
    EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmSetupGoods"))) << c.other;
    EXPECT_EQ(column(2).join(u'/'), QString::fromUtf8(c.stored)) << c.other;
    EXPECT_EQ(rows(QString::fromUtf8(c.check)).join(u'/'), QString::fromUtf8(c.expected)) << c.other;
  }
}

TEST_F(SetupGoodsTest, ANewWorkAsksNameUnitAndPriceAndItsPriceComesWithTheNextSaving) {
  open(frmSetupGoods::kGoods, 2, "Работы");
  // The works set: no stock columns.
  for (int col : {5, 6, 7, 9}) EXPECT_EQ(f->fgrWork->ColWidth(col), 0) << col;
  EXPECT_GT(f->fgrWork->ColWidth(8), 0);
  EXPECT_EQ(f->fgrWork->TextMatrix(0, 8), "Стоимость работ");
  f->chNew->setValue(vb::vbChecked);
  type("Заправка");
  ASSERT_TRUE(f->cbmWork->control()->Visible());  // the unit comes next, from its list
  choose("г");
  EXPECT_EQ(EditCell.Col, 8);
  type("150");
  EXPECT_EQ(rows("SELECT Name, Id_main, Id_unit, PriceSale FROM Tovars"), QStringList{"Заправка|2|2|0"});
  f->chNew->setValue(vb::vbUnchecked);
  f->cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_EQ(rows("SELECT PriceSale FROM Tovars"), QStringList{"150"});
}

TEST_F(SetupGoodsTest, TabCarriesANewComponentThroughItsCellsAndItsSellingPriceComesWithTheSaving) {
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  f->chNew->setValue(vb::vbChecked);
  type("Тонер", vb::vbKeyTab);
  ASSERT_TRUE(f->cbmWork->control()->Visible()) << "the name was dropped";
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 2), "Тонер");
  // Tab in the unit list takes the unit typed, as Enter would.
  vb::BoundCombo* units = f->cbmWork->core();
  units->txtSeek()->setText(QStringLiteral("г"));
  int tab = vb::vbKeyTab;
  units->txtSeek()->KeyDown(tab, 0);
  EXPECT_EQ(EditCell.Col, 5);
  type("2", vb::vbKeyTab);
  type("3", vb::vbKeyTab);
  type("12.5", vb::vbKeyTab);
  // A component's new row ends with its purchase price and is stored at once; its
  // selling price is no cell of the new row and reaches the record with the next saving.
  EXPECT_EQ(rows("SELECT Name, Id_unit, MinZap, TimeDeliv, LastPrice, PriceSale FROM Tovars"),
            QStringList{"Тонер|2|2|3|12,5|0"});
  f->chNew->setValue(vb::vbUnchecked);
  edit(1, 8, "20");
  EXPECT_EQ(rows("SELECT PriceSale FROM Tovars"), QStringList{"0"});
  f->cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_EQ(rows("SELECT PriceSale FROM Tovars"), QStringList{"20"});
  EXPECT_TRUE(said().isEmpty()) << said().join(u'/').toStdString();
}

TEST_F(SetupGoodsTest, AnotherGroupChosenWithEditsPendingSavesThemIntoTheGroupShown) {
  good("Тонер", 1);
  good("Заправка", 2);
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  edit(1, 2, "Тонер HP");
  f->cbmGroupe->setCode(2);
  f->cbmGroupe->setText(QStringLiteral("Работы"));
  f->cbmGroupe_Find();
  EXPECT_EQ(rows("SELECT Name FROM Tovars ORDER BY Id"), (QStringList{"Тонер HP", "Заправка"}));
  EXPECT_EQ(column(2), QStringList{"Заправка"});
  EXPECT_EQ(ReadPar(7, vb::Variant(0)), "2");
  EXPECT_EQ(ReadPar(8, vb::Variant(QString())), "Работы");
}

TEST_F(SetupGoodsTest, OpenedFromTheJournalItShowsTheGoodsRowAtTheTop) {
  for (int i = 0; i < 40; ++i) good(QStringLiteral("Деталь %1").arg(i, 2, 10, QChar(u'0')), 1);
  const int wanted = good("Деталь 30а", 1);
  OpenRowId = wanted;
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  EXPECT_EQ(f->tbDoc->Tab(), frmSetupGoods::kGoods);
  const int row = FlexFindRowById(wanted, f->fgrWork, 1);
  EXPECT_EQ(f->fgrWork->Row(), row);
  EXPECT_EQ(f->fgrWork->TopRow(), row);
  EXPECT_EQ(f->fgrWork->ColSel(), f->fgrWork->Cols() - 1);
  EXPECT_EQ(f->fgrWork->TextMatrix(row, 8), "0");
  f->cmbDoc_Click(frmSetupGoods::kExit);
  EXPECT_EQ(OpenRowId, 0);
  EXPECT_EQ(OpenTab, 0);
}

TEST_F(SetupGoodsTest, PastingAddsALineAGoodAndOnlyLinesEndedByALineBreak) {
  struct Case {
    const char* clipboard;
    QStringList added;
  } cases[] = {
      {"Тонер A\r\nТонер B\r\n", {"Тонер A", "Тонер B"}},
      {"Тонер C\r\nТонер D", {"Тонер C"}},
      {"Тонер E", {}},
      {"Тонер F\r\n\r\nТонер G\r\n", {"Тонер F", "", "Тонер G"}},
  };
  for (const Case& c : cases) {
    run({"DELETE FROM Tovars"});
    vb::Forms::destroyAll();
    open(frmSetupGoods::kGoods, 1, "Тонеры");
    vb::Clipboard::SetText(QString::fromUtf8(c.clipboard));
    EXPECT_EQ(f->cmbDoc[frmSetupGoods::kPaste]->Enabled(), QString::fromUtf8(c.clipboard).contains("\r\n")) << c.clipboard;
    f->cmbDoc_Click(frmSetupGoods::kPaste);
    EXPECT_EQ(rows("SELECT Name FROM Tovars ORDER BY Id"), c.added) << c.clipboard;
    EXPECT_EQ(column(2), c.added) << c.clipboard;
    if (!c.added.isEmpty()) {
      EXPECT_EQ(vb::Clipboard::GetText(), "");
    }
  }
  // With an unsaved row in the grid nothing is added, and the clipboard is emptied.
  f->chNew->setValue(vb::vbChecked);
  type("", vb::vbKeyEscape);
  vb::Clipboard::SetText(QStringLiteral("Тонер H\r\n"));
  f->cmbDoc_Click(frmSetupGoods::kPaste);
  EXPECT_EQ(rows("SELECT Count(*) FROM Tovars"), QStringList{"3"});
  EXPECT_EQ(vb::Clipboard::GetText(), "");
  // Without a unit nothing is pasted.
  run({"DELETE FROM TovarsUnit"});
  vb::Clipboard::SetText(QStringLiteral("Тонер I\r\n"));
  f->AddFromBuffer();
  EXPECT_EQ(said().last(), "Введите хоть одну единицу измерения!");
  EXPECT_EQ(vb::Clipboard::GetText(), "Тонер I\r\n");
}

TEST_F(SetupGoodsTest, WhatIsStillInUseIsNotDeleted) {
  const int toner = good("Тонер", 1);
  const int work = good("Заправка", 2, 2);
  receipt(toner, 5, 10, "#01/10/2024#", 2);
  run({QStringLiteral("INSERT INTO WorkOutput (Id_main, Type, Id_Tovar, QTY) VALUES (1, 2, %1, 1)").arg(work)});
  struct Case {
    int tab;
    int row;
    QString message;
    QString title;
  } cases[] = {
      {frmSetupGoods::kGroups, 2, "Количество комплектующих в группе - 1", "Удаление невозможно!"},
      {frmSetupGoods::kUnits, 1, "Количество ссылок в комплектующих - 1", "Удаление невозможно!"},
      {frmSetupGoods::kWarehouses, 1, "Количество принятых партий на склад - 1", "Удаление невозможно!"},
      {frmSetupGoods::kGoods, 1, "Удаление невозможно!\r\nПозиций в приходных накладных: 1\r\n", "Всего ссылок: 1"},
  };
  for (const Case& c : cases) {
    vb::Forms::destroyAll();
    dialogs.clear();
    open(c.tab, 1, "Тонеры");
    click(c.row, 2);
    f->cmbDoc_Click(frmSetupGoods::kDelete);
    ASSERT_EQ(dialogs.messages().size(), 1u) << c.tab;
    EXPECT_EQ(dialogs.messages()[0].prompt, c.message);
    EXPECT_EQ(dialogs.messages()[0].title, c.title);
    EXPECT_EQ(dialogs.messages()[0].style, vb::vbExclamation);
  }
  // A work used in cartridge works is held too.
  vb::Forms::destroyAll();
  dialogs.clear();
  open(frmSetupGoods::kGoods, 2, "Работы");
  click(1, 2);
  f->cmbDoc_Click(frmSetupGoods::kDelete);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].prompt, "Удаление невозможно!\r\nПозиций в работах картриджей: 1\r\n");
  EXPECT_EQ(rows("SELECT Count(*) FROM Tovars"), QStringList{"2"});
}

TEST_F(SetupGoodsTest, ADeletedGoodTakesItsAnalogLinksWithIt) {
  const int a = good("Тонер A"), b = good("Тонер B");
  good("Тонер C");
  run({QStringLiteral("INSERT INTO TovarAnalogs (Id_tovar, Id_tovar_an, Rang) VALUES (%1, %2, 1)").arg(b).arg(a)});
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  // After a tab switch nothing is deleted until a row is clicked.
  f->tbDoc->setTab(frmSetupGoods::kUnits);
  f->tbDoc->setTab(frmSetupGoods::kGoods);
  f->cmbDoc_Click(frmSetupGoods::kDelete);
  EXPECT_TRUE(dialogs.messages().empty());
  dialogs.answer(vb::vbYes);
  click(1, 2);
  f->cmbDoc_Click(frmSetupGoods::kDelete);
  EXPECT_EQ(said(), QStringList{"Подтверждаете удаление комплектующей  \"Тонер A\" ?"});
  EXPECT_EQ(rows("SELECT Name FROM Tovars ORDER BY Id"), (QStringList{"Тонер B", "Тонер C"}));
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarAnalogs"), QStringList{"0"});
  EXPECT_EQ(f->fgrWork->Row(), 1);
}

TEST_F(SetupGoodsTest, AMovedGoodLeavesTheListAndTheOthersAreNumberedAgain) {
  good("Тонер A");
  const int b = good("Тонер B");
  good("Тонер C");
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  QStringList offered;
  vb::Menu::setPopupRunner([&](vb::Menu&) {
    for (vb::Menu* item : f->mnuGroupe)
      if (item->Visible()) offered << item->Caption() + u'|' + item->Tag();
    if (!f->mnuGroupe.empty()) f->mnuGroupe[0]->trigger();
  });
  click(2, 2);
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  EXPECT_EQ(offered, QStringList{"Работы|2"});
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_main FROM Tovars WHERE Id = %1").arg(b)), QStringList{"2"});
  EXPECT_EQ(column(2), (QStringList{"Тонер A", "Тонер C"}));
  EXPECT_EQ(column(0), (QStringList{"1", "2"}));
  // With no other group the one item does nothing.
  run({"DELETE FROM TovarsGroupe WHERE Id = 2"});
  offered.clear();
  click(1, 2);
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  EXPECT_EQ(offered, QStringList{"Нет других групп товара|0"});
  EXPECT_EQ(column(2), (QStringList{"Тонер A", "Тонер C"}));
}

// Another workstation moved the toner B to a third group after this tab listed it: moved
// here meanwhile it is refused (3197), stays where the other put it, and the tab shows the
// toners as stored, B no longer among them.
TEST_F(SetupGoodsTest, AGoodMovedOnAnotherWorkstationMeanwhileIsNotMovedAgain) {
  run({"INSERT INTO TovarsGroupe (Id, Name, Category, Discount) VALUES (3, 'Чипы', 'Товар', False)"});
  good("Тонер A");
  const int b = good("Тонер B");
  open(frmSetupGoods::kGoods, 1, "Тонеры");
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE Tovars SET Id_main = 3 WHERE Id = %1").arg(b)}));
  vb::Menu::setPopupRunner([&](vb::Menu&) {
    for (vb::Menu* item : f->mnuGroupe)
      if (item->Tag() == QLatin1String("2")) item->trigger();
  });
  dialogs.clear();
  click(2, 2);
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  ASSERT_FALSE(dialogs.messages().empty());
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << said().join(u'/').toStdString();
  EXPECT_EQ(rows(QStringLiteral("SELECT Id_main FROM Tovars WHERE Id = %1").arg(b)), QStringList{"3"});
  EXPECT_EQ(column(2), QStringList{"Тонер A"});
}

TEST_F(SetupGoodsTest, EveryWarehouseIsListedWithTheValueOfItsOpenBatches) {
  run({"INSERT INTO WH (Id, Name) VALUES (3, 'Пустой')"});
  const int toner = good("Тонер");
  receipt(toner, 10, 2.5, "#01/10/2024#", 1, 4);  // 6 left at 2.5
  receipt(toner, 3, 7, "#01/10/2024#", 2, 3);     // all taken: closed
  open(frmSetupGoods::kWarehouses);
  EXPECT_EQ(column(2), (QStringList{"Выездной", "Главный", "Пустой"}));
  EXPECT_EQ(column(3), (QStringList{"0", "15", "0"}));
  // The warehouse of the greatest value is blue.
  f->fgrWork->setRow(2);
  f->fgrWork->setCol(2);
  EXPECT_EQ(f->fgrWork->CellForeColor(), 0xFF0000u);
  // "Редактировать" edits the column clicked last: the value column opens nothing.
  click(1, 3);
  f->mnuEdit_Click();
  EXPECT_FALSE(f->txtWork[0]->Visible());
  click(1, 2);
  f->mnuEdit_Click();
  EXPECT_TRUE(f->txtWork[0]->Visible());
}

// A fresh installation: its administrator has no warehouse and none exists. The first
// warehouse made is his (and every other worker's who has none), at once for the worker
// logged in; a second one changes nobody's.
TEST_F(SetupGoodsTest, TheFirstWarehouseMadeBecomesTheWarehouseOfWhoeverHasNone) {
  run({"DELETE FROM WH", "UPDATE Workers SET WH = 0",
       "INSERT INTO Workers (Id, Name, StatusId, WH) VALUES (50, 'Петров', 2, 9)",  // a warehouse since deleted
       "INSERT INTO Workers (Id, Name, StatusId, WH) VALUES (51, 'Сидоров', 2, Null)"});
  SetPar(25, QString::number(worker));
  InitUserWH();
  ASSERT_EQ(UserWH, 0);
  open(frmSetupGoods::kWarehouses);
  f->chNew->setValue(vb::vbChecked);
  type("Склад Первый");
  type("Склад Второй");
  f->chNew->setValue(vb::vbUnchecked);
  const QString first = one("SELECT Id FROM WH WHERE Name = 'Склад Первый'");
  EXPECT_EQ(rows("SELECT WH FROM Workers ORDER BY Id"), QStringList(3, first));
  EXPECT_EQ(QString::number(UserWH), first);
  EXPECT_EQ(UserWHName, QStringLiteral("Склад Первый"));
  EXPECT_EQ(ReadPar(28, 0), first);
  UserWH = 0;
  UserWHName.clear();
}

// Another workstation stores the group this window's list does not show yet: the window's
// new row of the same name is refused by the posting, told in the window's own words, and
// its name typed again; a renaming to it is refused so, the edit kept.
TEST_F(SetupGoodsTest, AGroupTheOtherWorkstationStoredMeanwhileIsRefused) {
  open(frmSetupGoods::kGroups);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
      {"INSERT INTO TovarsGroupe (Name, Category, Discount) VALUES ('Бумага', 'Товар', False)"}));
  f->chNew->setValue(vb::vbChecked);
  type("Бумага");
  EXPECT_EQ(said(), QStringList{"Название группы товара не может повторяться!"});
  EXPECT_TRUE(f->txtWork[0]->Visible());
  EXPECT_EQ(f->txtWork[0]->Text(), "");
  type("Чипы");
  f->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(rows("SELECT Name FROM TovarsGroupe WHERE Name IN ('Бумага', 'Чипы') ORDER BY Name"),
            (QStringList{"Бумага", "Чипы"}));
  edit(FlexFindRow(f->fgrWork, 2, QStringLiteral("Чипы")), 2, "Бумага");
  f->cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_EQ(said().last(), "Название группы товара не может повторяться!");
  EXPECT_EQ(rows("SELECT Count(*) FROM TovarsGroupe WHERE Name IN ('Бумага', 'Чипы') GROUP BY Name ORDER BY Name"),
            (QStringList{"1", "1"}));
  EXPECT_GT(FlexFindRow(f->fgrWork, 2, QStringLiteral("Бумага")), 0);  // the edit kept, to be put right
}

TEST_F(SetupGoodsTest, TheGroupsTabTakesNewGroupsAndInTheBelarusLayoutTheirOnePriceFlag) {
  open(frmSetupGoods::kGroups);
  EXPECT_EQ(f->fgrWork->Cols(), 6);  // five columns and the filler
  f->chNew->setValue(vb::vbChecked);
  type("Тонеры");
  EXPECT_EQ(said(), QStringList{"Название группы товара не может повторяться!"});
  type("Бумага");
  f->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(rows("SELECT Name, Category, Discount FROM TovarsGroupe WHERE Name = 'Бумага'"), QStringList{"Бумага|Товар|False"});
  const int row = FlexFindRow(f->fgrWork, 2, QStringLiteral("Бумага"));
  EXPECT_EQ(f->fgrWork->TextMatrix(row, 3), "Товар");
  EXPECT_EQ(f->fgrWork->TextMatrix(row, 4), "Нет");
  click(row, 4);
  f->fgrWork_DblClick();
  choose("Да");
  f->cmbDoc_Click(frmSetupGoods::kOk);
  EXPECT_EQ(rows("SELECT Discount FROM TovarsGroupe WHERE Name = 'Бумага'"), QStringList{"True"});

  SetParTotal(37, QStringLiteral("2"));
  open(frmSetupGoods::kGroups);
  EXPECT_EQ(f->fgrWork->TextMatrix(0, 5), "Остаток по одной цене");
  EXPECT_LT(f->fgrWork->ColWidth(2), f->fgrWork->Width() - f->fgrWork->Width() / 16 - f->fgrWork->Width() / 3 - 100);
}

}  // namespace

namespace {

// Pictures of the catalogue for a person to look at.
TEST_F(SetupGoodsTest, ScreenshotsForReview) {
  if (screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  const char* names[] = {"Тонер HP 12A черный", "Тонер Canon 725", "Барабан Samsung MLT-R116", "Чип HP 85A",
                         "Ракель Brother TN-2375", "Вал заряда Xerox 3020", "Лезвие дозирующее Kyocera"};
  int i = 0;
  for (const char* name : names) {
    const int id = good(QString::fromUtf8(name), 1, 1 + i % 2);
    run({QStringLiteral("UPDATE Tovars SET LastPrice = %1, PriceSale = %2, MinZap = %3, TimeDeliv = 3 WHERE Id = %4")
             .arg(10 + 7 * i)
             .arg(18 + 9 * i)
             .arg(i % 3 * 5)
             .arg(id)});
    if (i % 2 == 0) receipt(id, 10 + i, 10 + 7 * i, "#01/10/2024#", 1, i);
    ++i;
  }
  frmSetupGoods& w = open(frmSetupGoods::kGoods, 1, "Тонеры");
  w.Show();
  w.Move(0, 0, 11000, 6600);
  for (int k = 0; k < 20; ++k) vb::DoEvents();
  click(3, 7);
  w.fgrWork_DblClick();
  EXPECT_TRUE(shoot(w, QStringLiteral("catalogue-goods.png")));
  type("", vb::vbKeyEscape);
  w.tbDoc->setTab(frmSetupGoods::kGroups);
  EXPECT_TRUE(shoot(w, QStringLiteral("catalogue-groups.png")));
}

}  // namespace
