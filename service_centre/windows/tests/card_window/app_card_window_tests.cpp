// The apparatus card driven as a worker drives it: a new apparatus received, the page
// switch, the repairs edited and written back, the view from an account.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "CheckBox.h"
#include "ComRegistry.h"
#include "DTPicker.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "TextBox.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "service_centre/windows/AppCardSecondGrid.h"
#include "service_centre/windows/frmAppCard.h"

namespace {

// Stands in for the client card as the owner's picker: it hands back client 1.
class OwnerPicker : public vb::Form {
 public:
  OwnerPicker() : Form(QStringLiteral("frmClient")) {}
  void Form_Activate() override {}
  void showEvent(QShowEvent*) override {
    QTimer::singleShot(0, this, [this] {
      CurrentClient = 1;
      Unload();
    });
  }
};

// Stands in for the cartridge card: notes the card it was opened on, and closes.
class CartridgeCardStub : public vb::Form {
 public:
  CartridgeCardStub() : Form(QStringLiteral("frmCart")) {}
  static inline std::int32_t shownCard = 0;
  void Form_Activate() override {}
  void showEvent(QShowEvent*) override {
    shownCard = CurrentCartCard;
    QTimer::singleShot(0, this, [this] { Unload(); });
  }
};

// Client 1; makers HP (5) and Canon (6); types Принтер (2) and МФУ (3); HP's printer
// LaserJet 1020 (3); card 7 "CN123" with repair 11 (received 1 March, talon 5, Ready
// stored as 0) and repair 12 (received 2 March, issued 4 March); the exchange counter 40.
class AppCardWindowTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmAppCard>();
    vb::Forms::registerFactory(QStringLiteral("frmClient"), [] { return static_cast<vb::Form*>(new OwnerPicker); });
    vb::Forms::registerFactory(QStringLiteral("frmCart"), [] { return static_cast<vb::Form*>(new CartridgeCardStub); });
    CartridgeCardStub::shownCard = 0;
    EditCell = {};
    OpenTab = 0;
    CurrentClient = 0;
    ScannedBarCode.clear();
    AppCardFromAccount = false;
    run({"INSERT INTO Clients (ID, Name) VALUES (1, 'Иванов')", "INSERT INTO CartManuf (Id, Name) VALUES (5, 'HP')",
         "INSERT INTO CartManuf (Id, Name) VALUES (6, 'Canon')", "INSERT INTO AppTypes (Id, Name) VALUES (2, 'Принтер')",
         "INSERT INTO AppTypes (Id, Name) VALUES (3, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type, Remark) VALUES (3, 'LaserJet 1020', 5, 2, 'A4')",
         "INSERT INTO AppCards (Id, Model, Serial, Client) VALUES (7, 3, 'CN123', 1)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, Ready) VALUES (11, 7, 5, #03/01/2026#, 0)",
         "INSERT INTO AppRepair (Id, Cart, [Number], DateFirst, DateLast, [Out], Ready) VALUES (12, 7, 6, #03/02/2026#, #03/04/2026#, True, True)"});
    SetParTotal(30, QStringLiteral("40"));
    SetPar(46, QStringLiteral("0"));
    SetPar(4, QStringLiteral("0"));
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }

  frmAppCard& open(std::int32_t card) {
    CurrentAppCard = card;
    f = &vb::Forms::get<frmAppCard>();
    hands.form = f;
    f->Show(vb::vbModeless);
    f->Form_Activate();
    return *f;
  }
  void page(int p) { f->tbDoc->setTab(p); }
  void edit(int row, int col) {
    hands.click(row, col);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = static_cast<std::int16_t>(col);
    f->fgrWork_DblClick();
  }
  QString cell(int row, int col) const { return f->fgrWork->TextMatrix(row, col); }
  // The popup of a right click on the row: the visible items, enabled ones marked "+".
  QStringList popup(int row) {
    QStringList shown;
    vb::Menu::setPopupRunner([&](vb::Menu& m) {
      for (vb::Menu* item : m.items())
        if (item->Visible()) shown << (item->Enabled() ? "+" : "") + item->Caption();
    });
    f->fgrWork->setRow(row);
    f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
    vb::Menu::setPopupRunner(nullptr);
    return shown;
  }
  // A cartridge card "K-77" (50) with a work, named by repair 11; repair 12 names a
  // barcode no card carries.
  void cartridgeOfRepair() {
    run({"INSERT INTO CartCards (Id, BarCode, Model) VALUES (50, 'K-77', 1)",
         "INSERT INTO CartCardsTable (Id_main) VALUES (50)", "UPDATE AppRepair SET BarCodeCart = 'K-77' WHERE Id = 11",
         "UPDATE AppRepair SET BarCodeCart = 'NONE-1' WHERE Id = 12"});
  }
  void viewCartridgeCard() {
    f->mnuRightClick->item(QStringLiteral("mnuViewCart"))->Click();
    f->tmWork_Timer();
    for (int k = 0; k < 5; ++k) vb::DoEvents();
  }
  bool listOpen() const { return f->cbmWork->control()->Visible(); }
  QStringList list() const {
    QStringList out;
    vb::FlexGrid* g = f->cbmWork->core()->fgrSeek();
    for (int r = 0; r < g->Rows(); ++r) out << g->TextMatrix(r, 1);
    return out;
  }

  QTemporaryDir registry;
  testsupport::FixedClock clock{vb::Date::fromParts(2026, 3, 20, 11, 0, 0)};
  testsupport::GridEditorHands hands;
  frmAppCard* f = nullptr;
};

TEST_F(AppCardWindowTest, ANewApparatusWalksFromTheMakerToTheOwnerAndIsEntered) {
  open(0);
  // No model chosen before: the makers' list opens at once, and each choice leads on.
  ASSERT_TRUE(listOpen());
  hands.choose(QStringLiteral("HP"));
  EXPECT_EQ(cell(3, 3), "HP");
  ASSERT_TRUE(listOpen());
  hands.choose(QStringLiteral("Принтер"));
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(list().filter(QStringLiteral("LaserJet")), QStringList{"LaserJet 1020"});
  hands.choose(QStringLiteral("LaserJet 1020"));
  // The model leads to the owner's picker, which hands back client 1, and the owner to
  // the identifier, whose editor has the keys.
  EXPECT_EQ(cell(5, 1), "3");
  EXPECT_EQ(cell(6, 3), "Иванов");
  EXPECT_EQ(ReadPar(46, vb::Variant(0)), "3");
  EXPECT_TRUE(f->txtWork[0]->Visible());
  EXPECT_EQ(f->fgrWork->Row(), 7);
  EXPECT_EQ(f->focusWidget(), f->txtWork[0]->focusProxy());

  // Another maker clears the type and the model.
  edit(3, 3);
  hands.choose(QStringLiteral("Canon"));
  EXPECT_EQ(cell(4, 3), "");
  EXPECT_EQ(cell(5, 3), "");
  EXPECT_EQ(cell(5, 1), "0");
  f->cbmWork_NoFind();
  edit(3, 3);
  hands.choose(QStringLiteral("HP"));
  hands.choose(QStringLiteral("Принтер"));
  hands.choose(QStringLiteral("LaserJet 1020"));

  // A new card cannot leave its properties; what was typed stays.
  page(frmAppCard::kRepairs);
  EXPECT_EQ(f->tbDoc->Tab(), frmAppCard::kProperties);
  EXPECT_EQ(messages(), QStringList{"Введите аппарат в базу!"});
  EXPECT_EQ(cell(5, 3), "LaserJet 1020");

  // Without an identifier "Добавить" refuses; with one it asks and enters the card.
  dialogs.clear();
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), QStringList{"Укажите идентификатор аппарата!"});
  EXPECT_EQ(f->chNew->Value(), vb::vbUnchecked);
  dialogs.clear();
  edit(7, 3);
  hands.type(QStringLiteral("SN-77"));
  dialogs.answer(vb::vbYes);
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), QStringList{"Подтверждаете ввод в базу аппарата с идентифифкатором'SN-77'?"});
  ASSERT_GT(CurrentAppCard, 0);
  EXPECT_EQ(cell(1, 3), QString::number(CurrentAppCard));
  EXPECT_EQ(rows("SELECT Serial, Model, Client FROM AppCards WHERE Id = ?", {CurrentAppCard}), QStringList{"SN-77|3|1"});
  EXPECT_EQ(rows("SELECT Count(*) FROM AppRepair WHERE Cart = ?", {CurrentAppCard}), QStringList{"1"});
  page(frmAppCard::kRepairs);
  EXPECT_EQ(f->tbDoc->Tab(), frmAppCard::kRepairs);
  EXPECT_EQ(f->fgrWork->Rows(), 2);
}

// The owner's card opened over the owner and closed on the owner the card has changes
// nothing: no journal line, nothing asked on closing.
TEST_F(AppCardWindowTest, TheOwnersCardClosedOnTheSameOwnerChangesNothing) {
  open(7);
  const QString jrn = QStringLiteral("SELECT TextG FROM Jrn WHERE DocType = 10 AND TextG LIKE 'Установка%'");
  edit(6, 3);
  for (int k = 0; k < 5; ++k) vb::DoEvents();
  EXPECT_EQ(cell(6, 3), "Иванов");
  EXPECT_EQ(rows(jrn), QStringList());
  EXPECT_FALSE(f->HasUnsavedChanges());
  dialogs.clear();
  f->cmbDoc[GridEditorForm::kExit]->press();
  EXPECT_EQ(messages(), QStringList());
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
}

TEST_F(AppCardWindowTest, AKnownIdentifierOffersItsCardAndNoKeepsTheNewOne) {
  SetPar(46, QStringLiteral("3"));
  CurrentClient = 1;
  ScannedBarCode = QStringLiteral("CN123");
  open(0);
  EXPECT_EQ(cell(5, 3), "LaserJet 1020");
  EXPECT_EQ(cell(7, 3), "CN123");
  f->InitAdds();
  dialogs.answer(vb::vbYes);
  dialogs.answer(vb::vbNo);
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(messages(), (QStringList{"Подтверждаете ввод в базу аппарата с идентифифкатором'CN123'?",
                                     "Аппарат с идентификатором CN123 уже присутсвует в базе!\r\nОткрыть его карту?"}));
  EXPECT_EQ(CurrentAppCard, 0);
  EXPECT_EQ(cell(7, 3), "CN123");
  EXPECT_EQ(rows("SELECT Count(*) FROM AppCards"), QStringList{"1"});
  // Yes opens it.
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  dialogs.answer(vb::vbYes);
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(CurrentAppCard, 7);
  EXPECT_EQ(cell(1, 3), "7");
}

// An identifier with a letter the talon's bars cannot carry: the worker learns it as he
// types it, keeps it, and the card is entered with it; the same text typed again, or
// one the bars carry, tells nothing.
TEST_F(AppCardWindowTest, AnIdentifierTheBarsCannotCarryIsToldAsTypedAndKept) {
  SetPar(46, QStringLiteral("3"));
  CurrentClient = 1;
  open(0);
  edit(7, 3);
  hands.type(QStringLiteral("VKX-7781-ЖТ"));
  ASSERT_EQ(messages(), QStringList{"В идентификаторе аппарата «VKX-7781-ЖТ» есть символ «Ж», которого не может быть "
                                    "в штрих-коде Code 128: в талоне ремонта идентификатор будет напечатан без "
                                    "штрих-кода."});
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbInformation);
  EXPECT_EQ(cell(7, 3), "VKX-7781-ЖТ");
  dialogs.clear();
  edit(7, 3);
  hands.type(QStringLiteral("VKX-7781-ЖТ"));
  EXPECT_EQ(messages(), QStringList());
  dialogs.answer(vb::vbYes);
  f->chNew->setValue(vb::vbChecked);
  ASSERT_GT(CurrentAppCard, 0);
  EXPECT_EQ(rows("SELECT Serial FROM AppCards WHERE Id = ?", {CurrentAppCard}), QStringList{"VKX-7781-ЖТ"});
  dialogs.clear();
  edit(7, 3);
  hands.type(QStringLiteral("VKX-7781"));
  EXPECT_EQ(messages(), QStringList());
}

TEST_F(AppCardWindowTest, AModelWithoutCharacteristicsShowsNone) {
  run({"UPDATE AppModels SET Remark = Null WHERE Id = 3"});
  open(7);
  auto* characteristics = f->findChild<vb::TextBox*>(QStringLiteral("txtParms"));
  ASSERT_NE(characteristics, nullptr);
  EXPECT_EQ(characteristics->Text(), QString());
}

// The model's characteristics stored with bare line feeds (as another program or the
// exchange writes them) are what the saving compares, not the box's text, which gives its
// lines back ended by CR LF: an edit of them goes in, and no other workstation is blamed.
TEST_F(AppCardWindowTest, CharacteristicsStoredWithBareLineFeedsTakeAnEdit) {
  MainDb.Execute(QStringLiteral("UPDATE AppModels SET Remark = ? WHERE Id = 3"), dao::dbFailOnError,
                 {QStringLiteral("A4\nдуплекс")});
  open(7);
  auto* characteristics = f->findChild<vb::TextBox*>(QStringLiteral("txtParms"));
  ASSERT_NE(characteristics, nullptr);
  characteristics->setText(characteristics->Text() + QStringLiteral("\r\nсетевой"));
  dialogs.clear();
  f->cmbDoc_Click(frmAppCard::kOk);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_TRUE(rows("SELECT Remark FROM AppModels WHERE Id = 3").value(0).endsWith(QStringLiteral("сетевой")));
}

TEST_F(AppCardWindowTest, OpenTabAppliesAtEveryActivation) {
  OpenTab = 1;
  open(7);
  EXPECT_EQ(f->tbDoc->Tab(), frmAppCard::kRepairs);
  page(frmAppCard::kProperties);
  f->Form_Activate();
  EXPECT_EQ(f->tbDoc->Tab(), frmAppCard::kRepairs);
  vb::Forms::destroyAll();
  // A new card answers that it must be entered first.
  open(0);
  f->cbmWork_NoFind();
  dialogs.clear();
  f->Form_Activate();
  EXPECT_EQ(f->tbDoc->Tab(), frmAppCard::kProperties);
  EXPECT_TRUE(messages().contains(QStringLiteral("Введите аппарат в базу!")));
}

TEST_F(AppCardWindowTest, TheRepairsEditsAreCheckedAndOnlyTheirFieldsWrittenBack) {
  open(7);
  page(frmAppCard::kRepairs);
  ASSERT_EQ(f->fgrWork->Rows(), 3);
  EXPECT_EQ(cell(1, 7), "Нет");  // Ready stored as 0
  EXPECT_EQ(cell(2, 7), "Да");
  // Ready and issued: pale green; neither: white.
  const auto colour = [&](int row) {
    f->fgrWork->setRow(row);
    f->fgrWork->setCol(1);
    return f->fgrWork->CellBackColor();
  };
  EXPECT_EQ(colour(2), 0xCFFEC7u);
  EXPECT_EQ(colour(1), 0xFFFFFFu);
  // An issue before the receipt is refused; the day of the receipt is accepted.
  edit(1, 4);
  ASSERT_TRUE(f->ocxCalendar->Visible());
  f->ocxCalendar_DateClick(vb::Date::fromParts(2026, 2, 28));
  EXPECT_EQ(messages(), QStringList{"Дата приема не может быть позже даты выдачи!"});
  EXPECT_EQ(cell(1, 4), "");
  edit(1, 4);
  f->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 1));
  EXPECT_FALSE(cell(1, 4).isEmpty());
  // "Выполнил" is not chosen by a plain worker.
  UserStatus = 2;
  edit(1, 6);
  EXPECT_FALSE(listOpen());
  // Ready chosen in its list.
  UserStatus = 1;
  edit(1, 7);
  ASSERT_TRUE(listOpen());
  hands.choose(QStringLiteral("Да"));
  EXPECT_EQ(cell(1, 7), "Да");
  // Billing issues repair 12 again meanwhile; the page's save keeps it.
  run({"UPDATE AppRepair SET DateLast = #03/19/2026#, Id_actT = 9 WHERE Id = 12"});
  page(frmAppCard::kProperties);
  EXPECT_EQ(rows("SELECT Id, Format(DateLast, 'yyyy-mm-dd'), [Out], Ready, SynhUpd FROM AppRepair ORDER BY Id"),
            (QStringList{"11|2026-03-01|True|True|41", "12|2026-03-19|True|True|0"}));
  EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE DocType = 10 AND DocId = 7 AND TextG Like 'Ремонт*' ORDER BY Id"),
            (QStringList{"Ремонт 1: Установка  даты выдачи в " + vb::Date::fromParts(2026, 3, 1).toDisplayText(),
                         "Ремонт 1: Установка  готов в Да"}));
}

// A repair received is not ready, issued or paid, and a Ready left Null reads "Нет":
// neither is painted or counted as ready for issue. The new row is edited like the
// others.
TEST_F(AppCardWindowTest, ARepairAddedIsNeitherReadyNorPaidAndIsEditedAtOnce) {
  run({"UPDATE AppRepair SET Ready = Null WHERE Id = 11"});
  open(7);
  page(frmAppCard::kRepairs);
  f->chNew->setValue(vb::vbChecked);
  EXPECT_EQ(rows("SELECT Ready, [Out], Pay FROM AppRepair WHERE Cart = 7 AND Id > 12"), QStringList{"False|False|False"});
  EXPECT_EQ(hands.column(7), (QStringList{"Нет", "Да", "Нет"}));
  edit(3, 8);
  hands.choose(QStringLiteral("Да"));
  EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
  page(frmAppCard::kProperties);
  EXPECT_EQ(rows("SELECT Ready, [Out], Pay FROM AppRepair WHERE Cart = 7 AND Id > 12"), QStringList{"False|False|True"});
  page(frmAppCard::kRepairs);
  EXPECT_EQ(hands.column(8), (QStringList{"Нет", "Нет", "Да"}));
}

// The second grid shows the stock issues on the parts page and the state history on the
// states page, and neither elsewhere.
TEST_F(AppCardWindowTest, TheSecondGridShowsOnThePagesThatHaveOne) {
  open(7);
  for (int p : {frmAppCard::kRepairs, frmAppCard::kGoods, frmAppCard::kCounters, frmAppCard::kStates, frmAppCard::kWeb}) {
    page(p);
    ASSERT_EQ(f->tbDoc->Tab(), p);
    EXPECT_EQ(secondGrid(*f)->Visible(), p == frmAppCard::kGoods || p == frmAppCard::kStates) << p;
  }
}

TEST_F(AppCardWindowTest, AFailedSaveKeepsItsEditsAndTheWindow) {
  open(7);
  page(frmAppCard::kRepairs);
  edit(1, 3);
  f->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 10));
  // Another workstation issued the repair on 5 March meanwhile.
  run({"UPDATE AppRepair SET DateLast = #03/05/2026#, [Out] = True WHERE Id = 11"});
  dialogs.clear();
  f->cmbDoc_Click(frmAppCard::kOk);
  EXPECT_EQ(messages(), QStringList{"Дата приема не может быть позже даты выдачи!"});
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
  EXPECT_TRUE(f->isDirty(frmAppCard::kRepairs));
  EXPECT_TRUE(f->HasUnsavedChanges());
  EXPECT_EQ(rows("SELECT Format(DateFirst, 'yyyy-mm-dd') FROM AppRepair WHERE Id = 11"), QStringList{"2026-03-01"});
}

// Card 7 open at this workstation on its properties or its repairs; another workstation
// then writes a remark on the card or on repair 11, or deletes them. What this window
// then stores with «Ok» (another identifier, repair 11 ready) is refused as a stale edit
// (3197) or a row gone (3167): the other's change stays, nothing of this window's is
// written, not even the journal line of its edit, and the page shows the card as stored
// now, nothing left to ask on closing.
TEST_F(AppCardWindowTest, APageReadBeforeAnotherWorkstationChangedItsRowWritesNothing) {
  struct Case {
    const char* name;
    int page;
    const char* other;
    const char* stored;  // a query of the row, and what it holds after the refusal
    const char* holds;
    int row, col;        // a cell of the page, and what it shows after the refusal
    const char* shows;
  };
  const Case cases[] = {
      {"properties", frmAppCard::kProperties, "UPDATE AppCards SET Remark = 'чужое' WHERE Id = 7",
       "SELECT Serial, Remark FROM AppCards WHERE Id = 7", "CN123|чужое", 10, 3, "чужое"},
      {"repairs", frmAppCard::kRepairs, "UPDATE AppRepair SET Remark = 'чужое' WHERE Id = 11",
       "SELECT Ready, Remark FROM AppRepair WHERE Id = 11", "False|чужое", 1, 7, "Нет"},
      // The card goes last: every case before opens it.
      {"repairs, one deleted", frmAppCard::kRepairs, "DELETE FROM AppRepair WHERE Id = 11",
       "SELECT Count(*) FROM AppRepair WHERE Id = 11", "0", 0, 0, nullptr},
      {"properties of a card deleted", frmAppCard::kProperties, "DELETE FROM AppCards WHERE Id = 7",
       "SELECT Count(*) FROM AppCards WHERE Id = 7", "0", 7, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(7);
    if (c.page != frmAppCard::kProperties) page(c.page);
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    if (c.page == frmAppCard::kProperties) {
      edit(7, 3);
      hands.type(QStringLiteral("CN124"));
    } else {
      edit(1, 7);
      hands.choose(QStringLiteral("Да"));
    }
    f->cmbDoc_Click(frmAppCard::kOk);
    ASSERT_FALSE(messages().isEmpty());
    const QString error = QString::fromUtf8(c.other).startsWith(QLatin1String("DELETE")) ? QStringLiteral("3167 ")
                                                                                          : QStringLiteral("3197 ");
    EXPECT_TRUE(messages()[0].startsWith(error)) << messages().join(u'/').toStdString();
    EXPECT_EQ(rows(QString::fromUtf8(c.stored)), QStringList{QString::fromUtf8(c.holds)});
    EXPECT_EQ(rows("SELECT TextG FROM Jrn WHERE TextG LIKE '%Установка%'"), QStringList());
    ASSERT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
    EXPECT_EQ(f->tbDoc->Tab(), c.page);
    if (c.shows) {
      EXPECT_EQ(cell(c.row, c.col), QString::fromUtf8(c.shows));
    }
    EXPECT_FALSE(f->HasUnsavedChanges());
    vb::Forms::destroyAll();
    run({"DELETE FROM Jrn"});
  }
}

TEST_F(AppCardWindowTest, TheRepairsCartridgeCardOpensOnceThePagesAreWritten) {
  cartridgeOfRepair();
  open(7);
  page(frmAppCard::kRepairs);
  // Repair 12's barcode names no card: the item is not offered.
  EXPECT_FALSE(popup(2).contains("+Просмотр карты картриджа"));
  EXPECT_TRUE(popup(1).contains("+Просмотр карты картриджа"));
  edit(1, 7);
  hands.choose(QStringLiteral("Да"));
  viewCartridgeCard();
  EXPECT_EQ(CartridgeCardStub::shownCard, 50);
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
  EXPECT_EQ(rows("SELECT Ready FROM AppRepair WHERE Id = 11"), QStringList{"True"});
}

TEST_F(AppCardWindowTest, AFailedSaveOpensNoCartridgeCardAndKeepsTheCard) {
  cartridgeOfRepair();
  open(7);
  page(frmAppCard::kRepairs);
  edit(1, 3);
  f->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 10));
  // Another workstation issued the repair on 5 March meanwhile.
  run({"UPDATE AppRepair SET DateLast = #03/05/2026#, [Out] = True WHERE Id = 11"});
  ASSERT_TRUE(popup(1).contains("+Просмотр карты картриджа"));
  dialogs.clear();
  viewCartridgeCard();
  EXPECT_EQ(messages(), QStringList{"Дата приема не может быть позже даты выдачи!"});
  EXPECT_EQ(CartridgeCardStub::shownCard, 0);
  EXPECT_TRUE(vb::Forms::IsFormLoaded(QStringLiteral("frmAppCard")));
  EXPECT_TRUE(f->isDirty(frmAppCard::kRepairs));
}

TEST_F(AppCardWindowTest, FromAnAccountTheCardIsOnlyLookedAt) {
  AppCardFromAccount = true;
  OpenTab = 1;
  open(7);
  EXPECT_EQ(f->tbDoc->Tab(), frmAppCard::kRepairs);
  EXPECT_FALSE(f->cmbDoc[frmAppCard::kOk]->Visible());
  EXPECT_FALSE(f->chNew->Visible());
  EXPECT_FALSE(f->cmbDoc[frmAppCard::kDelete]->Visible());
  edit(1, 5);
  EXPECT_FALSE(f->txtWork[0]->Visible());
  int key = vb::vbKeyDelete;
  f->fgrWork_KeyDown(key, 0);
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(rows("SELECT Count(*) FROM AppRepair WHERE Cart = 7"), QStringList{"2"});
  f->cmbDoc_Click(frmAppCard::kExit);
  EXPECT_FALSE(AppCardFromAccount);
  EXPECT_EQ(CurrentAppCard, 0);
}

TEST_F(AppCardWindowTest, DeletingTheOnlyRepairLeavesTheHeader) {
  run({"DELETE FROM AppRepair WHERE Id = 12"});
  open(7);
  page(frmAppCard::kRepairs);
  hands.click(1, 5);
  dialogs.answer(vb::vbYes);
  f->DeleteRecord();
  EXPECT_EQ(messages(), QStringList{"Вы подтверждаете удаление записи о ремонте?"});
  EXPECT_EQ(f->fgrWork->Rows(), 1);
  EXPECT_EQ(cell(0, 3), "Дата приема");
  EXPECT_EQ(rows("SELECT DocId, DocType FROM DocsDelete"), QStringList{"11|18"});
}

TEST_F(AppCardWindowTest, Screenshot) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "no display";
  open(7);
  f->resize(1100, 650);
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("app_card_properties.png")));
  page(frmAppCard::kRepairs);
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("app_card_repairs.png")));
}

}  // namespace
