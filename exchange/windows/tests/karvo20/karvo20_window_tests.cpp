// The model mapping window driven through its own handlers: the unmapped models first, a
// manufacturer before its models, "Ok" storing the models chosen and "Выход" nothing.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "GridEditorHands.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "exchange/windows/frmKarvo20.h"
#include "foundation/Globals.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/GridUtils.h"

namespace {

class Karvo20WindowTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    vb::Forms::registerForm<frmKarvo20>();
    EditCell = {};
    vb::setAppTitle(QStringLiteral("Karvo"));
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
         "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (3, 'CE285A', 1)",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (4, 'Q2612A', 1)",
         "INSERT INTO CartModels (Id, Name, Manuf) VALUES (5, 'EP-27', 2)",
         "INSERT INTO CartModelsReplaceKarvo20 (Id, CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (1, 101, 'HP 12A', 3)",
         "INSERT INTO CartModelsReplaceKarvo20 (Id, CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (2, 102, 'Canon 703', 0)"});
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }

  void open() {
    f = &vb::Forms::get<frmKarvo20>();
    hands.form = f;
    f->Show(vb::vbModeless);
  }
  void doubleClick(int row, int col) {
    hands.click(row, col);
    f->fgrWork_DblClick();
  }
  bool listOpen() const { return f->cbmWork->control()->Visible(); }
  static QStringList mapping() { return rows("SELECT Id, CodeKarvo30 FROM CartModelsReplaceKarvo20 ORDER BY Id"); }

  QTemporaryDir registry;
  testsupport::GridEditorHands hands;
  frmKarvo20* f = nullptr;
};

TEST_F(Karvo20WindowTest, AManufacturerFirstThenItsModelStoredOnOk) {
  open();
  EXPECT_EQ(f->Caption(), "Соответсвие моделей Karvo20 и Karvo30");
  // The unmapped model first, without manufacturer or model.
  EXPECT_EQ(hands.column(frmKarvo20::kName20), (QStringList{"Canon 703", "HP 12A"}));
  EXPECT_EQ(hands.column(frmKarvo20::kModel), (QStringList{"", "CE285A"}));
  EXPECT_EQ(f->fgrWork->ColWidth(frmKarvo20::kModelId), 0);

  // No model list before the row has a manufacturer.
  doubleClick(1, frmKarvo20::kModel);
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(messages(), QStringList{"Сначала выберите производителя картриджа."});

  doubleClick(1, frmKarvo20::kManuf);
  ASSERT_TRUE(listOpen());
  hands.choose("Canon");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, frmKarvo20::kManufId), "2");
  doubleClick(1, frmKarvo20::kModel);
  ASSERT_TRUE(listOpen());
  hands.choose("EP-27");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, frmKarvo20::kModelId), "5");
  EXPECT_EQ(mapping(), (QStringList{"1|3", "2|0"})) << "nothing stored before Ok";
  f->cmbDoc_Click(frmKarvo20::kOk);
  EXPECT_EQ(mapping(), (QStringList{"1|3", "2|5"}));
  EXPECT_EQ(vb::Forms::find(QStringLiteral("frmKarvo20")), nullptr);
}

TEST_F(Karvo20WindowTest, ExitStoresNothingAndAsksNothing) {
  open();
  doubleClick(1, frmKarvo20::kManuf);
  hands.choose("HP");
  doubleClick(1, frmKarvo20::kModel);
  hands.choose("Q2612A");
  f->cmbDoc_Click(frmKarvo20::kExit);
  EXPECT_TRUE(dialogs.asked().empty());
  EXPECT_EQ(mapping(), (QStringList{"1|3", "2|0"}));
  EXPECT_EQ(vb::Forms::find(QStringLiteral("frmKarvo20")), nullptr);
}

// The window open at this workstation; another workstation then maps or deletes a row.
// "Ok" after the worker mapped «Canon 703» onto EP-27 writes that row alone, so the
// other's mapping of another row stays; a row the other changed or deleted is refused
// (3197, 3167), nothing written, and the list shows the rows as stored now.
TEST_F(Karvo20WindowTest, OkWritesOnlyTheRowsChosenAndRefusesOnesChangedElsewhere) {
  const struct {
    const char* what;
    const char* other;
    const char* error;  // the message's number, "" for none
    QStringList stored;
    QStringList shown;  // the old names, in the list's order, after a refusal
  } cases[] = {
      {"another row mapped", "UPDATE CartModelsReplaceKarvo20 SET CodeKarvo30 = 4 WHERE Id = 1", "", {"1|4", "2|5"}, {}},
      {"the same row mapped", "UPDATE CartModelsReplaceKarvo20 SET CodeKarvo30 = 4 WHERE Id = 2", "3197 ", {"1|3", "2|4"},
       {"HP 12A", "Canon 703"}},
      {"the same row deleted", "DELETE FROM CartModelsReplaceKarvo20 WHERE Id = 2", "3167 ", {"1|3"}, {"HP 12A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run({"UPDATE CartModelsReplaceKarvo20 SET CodeKarvo30 = 3 WHERE Id = 1",
         "DELETE FROM CartModelsReplaceKarvo20 WHERE Id = 2",
         "INSERT INTO CartModelsReplaceKarvo20 (Id, CodeKarvo20, NameKarvo20, CodeKarvo30) VALUES (2, 102, 'Canon 703', 0)"});
    open();
    ASSERT_EQ(hands.column(frmKarvo20::kName20), (QStringList{"Canon 703", "HP 12A"}));
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QString::fromUtf8(c.other)}));
    dialogs.clear();
    doubleClick(1, frmKarvo20::kManuf);
    hands.choose("Canon");
    doubleClick(1, frmKarvo20::kModel);
    hands.choose("EP-27");
    f->cmbDoc_Click(frmKarvo20::kOk);
    EXPECT_EQ(mapping(), c.stored);
    if (*c.error == 0) {
      EXPECT_EQ(messages(), QStringList());
      EXPECT_EQ(vb::Forms::find(QStringLiteral("frmKarvo20")), nullptr);
      continue;
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].startsWith(QString::fromUtf8(c.error))) << messages()[0].toStdString();
    ASSERT_NE(vb::Forms::find(QStringLiteral("frmKarvo20")), nullptr);
    EXPECT_EQ(hands.column(frmKarvo20::kName20), c.shown);
    f->cmbDoc_Click(frmKarvo20::kExit);
  }
}

}  // namespace
