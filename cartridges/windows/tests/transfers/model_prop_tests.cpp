// The model properties dialog: numbers typed with a point or a comma, refused words and
// long names, an apostrophe in a name, the norm cleared by a text not in its list, the
// fixed rows, the apparatus list and its compatibilities, the reference editor told.
#include <gtest/gtest.h>

#include <functional>

#include "BoundCombo.h"
#include "GridEditorHands.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "cartridges/windows/frmCartModelProp.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "foundation/ui/myComboBox.h"

namespace {

// Fixture for the dialog tests. Each test gets a fresh set of rows and a fake job that stands in
// for the reference editor. The helpers drive the form through its event handlers, then compare
// two views of a change: value() is what the grid shows, model() is what the database holds.
class ModelPropTest : public testsupport::MainDatabaseTest {
 protected:
  // The two apparatus models share manufacturer 1 but differ in type, so a list narrowed by
  // manufacturer alone would hold both and one narrowed by both choices holds one. Model 7 starts
  // with Cycles 3, both weights 0 and SynhUpd 5, and later expectations count on these numbers.
  void SetUp() override {
    vb::Forms::registerForm<frmCartModelProp>();
    run({"INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')", "INSERT INTO CartManuf (Id, Name) VALUES (2, 'Canon')",
         "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')", "INSERT INTO CartType (Id, Name) VALUES (2, 'Струйный')",
         "INSERT INTO CartNorm (Id, Name) VALUES (1, 'Быстро')",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles, Norm, Weight, WeightEmpty, SynhUpd) "
         "VALUES (7, 'Q2612A', 1, 1, 3, 1, 0, 0, 5)",
         "INSERT INTO AppTypes (Id, Name) VALUES (1, 'Принтер')", "INSERT INTO AppTypes (Id, Name) VALUES (2, 'МФУ')",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (1, 'LJ 1010', 1, 1)",
         "INSERT INTO AppModels (Id, Name, Manuf, Type) VALUES (2, 'LJ M1005', 1, 2)"});
    // Records each id the dialog announces, so a test can check both that a stored edit is
    // reported and that a refused one is not.
    Jobs::registerJob(QStringLiteral("frmSetupCart.LoadToFormCartr"), [this](const JobArgs& a) {
      refreshed << a.at(0).toLong();
      return vb::Variant();
    });
    // Has to be set before open(), which passes no id to the form.
    CurrentCartModel = 7;
  }
  // The job's lambda, like a popup runner set by a test, captures the fixture, so both are removed
  // before it is destroyed.
  void TearDown() override {
    Jobs::unregisterJob(QStringLiteral("frmSetupCart.LoadToFormCartr"));
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
  }
  frmCartModelProp& open() {
    f = &vb::Forms::get<frmCartModelProp>();
    return *f;
  }
  // Replays the handlers a double click goes through, in their order. The x lies inside the value
  // column, while the row comes from setRow, as the y passed is 0.
  void dblClick(int row) {
    f->fgrWork->setRow(row);
    f->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(f->fgrWork, frmCartModelProp::kValue), 0);
    f->fgrWork_Click();
    f->fgrWork_DblClick();
  }
  // Types a text over the old one and confirms it with Enter. The ASSERT leaves only this helper
  // when it fails; the calling test goes on.
  void edit(int row, const QString& text) {
    dblClick(row);
    ASSERT_TRUE(f->txtWork->Visible());
    f->txtWork->setText(text);
    int key = vb::vbKeyReturn;
    f->txtWork_KeyDown(key, 0);
  }
  QString value(int row) const { return f->fgrWork->TextMatrix(row, frmCartModelProp::kValue); }
  // Several fields come back joined by "|", for example "2,5|12,75|3|0" for four of them. When the
  // row is missing the result is an empty string, so the comparison fails without an index error.
  static QString model(const char* fields) {
    return rows(QStringLiteral("SELECT ") + QString::fromLatin1(fields) + QStringLiteral(" FROM CartModels WHERE Id = 7")).value(0);
  }
  static void pick(vb::BoundCombo* combo, const QString& text) {
    combo->FlexOpen();
    testsupport::chooseInList(combo, text);
  }

  // Set by open() and dangling after destroyAll(), so a test that destroys the forms must call
  // open() again before using it.
  frmCartModelProp* f = nullptr;
  QList<long> refreshed;
};

TEST_F(ModelPropTest, ShowsTheModelAndKeepsTheCodeAndDateFixed) {
  open();
  EXPECT_EQ(f->Caption(), "Свойства модели картриджа");
  EXPECT_EQ(f->fgrWork->Rows(), 12);
  EXPECT_EQ(value(frmCartModelProp::kId), "7");
  EXPECT_EQ(value(frmCartModelProp::kType), "Лазерный");
  EXPECT_EQ(value(frmCartModelProp::kManuf), "HP");
  EXPECT_EQ(value(frmCartModelProp::kName), "Q2612A");
  EXPECT_EQ(value(frmCartModelProp::kNorm), "Быстро");
  EXPECT_EQ(value(frmCartModelProp::kCycles), "3");
  // These rows get the same double click as an editable one, and neither the text box nor the list
  // may appear.
  for (int row : {frmCartModelProp::kId, frmCartModelProp::kInit}) {
    dblClick(row);
    EXPECT_FALSE(f->txtWork->Visible());
    EXPECT_FALSE(f->cbmWork->control()->Visible());
  }
}

TEST_F(ModelPropTest, NumbersTakeAPointOrACommaWordsChangeNothing) {
  open();
  edit(frmCartModelProp::kWeightEmpty, "2.5");
  // The point typed comes back as a comma both in the grid and from the database.
  EXPECT_EQ(value(frmCartModelProp::kWeightEmpty), "2,5");
  EXPECT_EQ(model("WeightEmpty"), "2,5");
  edit(frmCartModelProp::kWeight, "12,75");
  EXPECT_EQ(model("Weight"), "12,75");
  edit(frmCartModelProp::kPages, "1500");
  EXPECT_EQ(model("Pages"), "1500");
  EXPECT_EQ(refreshed, (QList<long>{7, 7, 7}));
  // The stamps of the web exchange stay.
  EXPECT_EQ(model("SynhUpd"), "5");

  struct Case {
    int row;
    const char* typed;
    const char* message;
  };
  // The cases follow the order of the checks. "1,2,3" has two separators and is no number; "2,5"
  // is one, but a count must be whole, though a weight took the same text above. 99999999999 is
  // whole yet beyond a 32-bit integer (2147483647) and gets the same message. "-5" and "-0.5" pass
  // those checks and fail on the sign.
  const Case refused[] = {{frmCartModelProp::kWeightEmpty, "два", "Значение должно быть цифровым!"},
                          {frmCartModelProp::kWeight, "1,2,3", "Значение должно быть цифровым!"},
                          {frmCartModelProp::kCycles, "2,5", "Значение должно быть целым числом!"},
                          {frmCartModelProp::kMinZap, "99999999999", "Значение должно быть целым числом!"},
                          {frmCartModelProp::kCycles, "-5", "Значение должно быть положительным!"},
                          {frmCartModelProp::kWeight, "-0.5", "Значение должно быть положительным!"}};
  for (const Case& c : refused) {
    const QString before = value(c.row);
    // The count before the edit is the index of the message the edit should add. If none comes,
    // value() gives an empty string and the expectation fails without reading out of range.
    const int shown = static_cast<int>(messages().size());
    edit(c.row, QString::fromUtf8(c.typed));
    EXPECT_EQ(messages().value(shown), QString::fromUtf8(c.message)) << c.typed;
    EXPECT_EQ(value(c.row), before) << c.typed;
    EXPECT_FALSE(f->txtWork->Visible());
  }
  // After six refusals the weights are still those accepted above, Cycles is the 3 from SetUp, and
  // MinZap, which SetUp never gave, reads 0.
  EXPECT_EQ(model("WeightEmpty, Weight, Cycles, MinZap"), "2,5|12,75|3|0");
  EXPECT_EQ(refreshed.size(), 3);
}

TEST_F(ModelPropTest, NamesAreStoredAsTypedWithinTheirSize) {
  open();
  // An apostrophe would end the literal if the name were put into the SQL text itself.
  edit(frmCartModelProp::kName, "Q2612A 'Big'");
  EXPECT_EQ(model("Name"), "Q2612A 'Big'");
  EXPECT_EQ(value(frmCartModelProp::kName), "Q2612A 'Big'");
  // One character over the limit of 100. The name is refused whole, not cut, so the grid and the
  // row both keep the earlier one.
  edit(frmCartModelProp::kName, QString(101, u'X'));
  EXPECT_EQ(messages().value(0), "Название модели не может быть длиннее 100 символов!");
  EXPECT_EQ(model("Name"), "Q2612A 'Big'");
  EXPECT_EQ(value(frmCartModelProp::kName), "Q2612A 'Big'");
}

// The dialog open at this workstation; another workstation then changes the model. What
// is typed or chosen here next is refused as a stale edit (3197): nothing of it is
// written, the other's change stays and the dialog shows the model as stored; made
// again, it is written.
TEST_F(ModelPropTest, AModelChangedOnAnotherWorkstationMeanwhileTakesNothingOfTheDialogs) {
  // Each change is a function because it runs twice on the same form: first refused, then
  // accepted. Both expected texts end in 4, since the other workstation's weight must survive
  // either way.
  const struct Case {
    const char* name;
    std::function<void()> change;
    const char* fields;
    const char* refused;
    const char* written;
  } cases[] = {
      {"a name typed", [this] { edit(frmCartModelProp::kName, QStringLiteral("Q2612X")); }, "Name, Weight",
       "Q2612A|4", "Q2612X|4"},
      {"a count typed", [this] { edit(frmCartModelProp::kCycles, QStringLiteral("9")); }, "Cycles, Weight",
       "3|4", "9|4"},
      {"a type chosen",
       [this] {
         dblClick(frmCartModelProp::kType);
         testsupport::chooseInList(f->cbmWork->core(), "Струйный");
       },
       "Type, Weight", "1|4", "2|4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp does not run again between cases, so the row is put back by hand: the case before left
    // its own edit and Weight 4.
    run({"UPDATE CartModels SET Name = 'Q2612A', Cycles = 3, Type = 1, Weight = 0 WHERE Id = 7"});
    open();
    // Must come after open(), so that the dialog still holds Weight 0. The field changed here is
    // not the one edited next, which shows that a change anywhere in the model makes the edit
    // stale.
    ASSERT_TRUE(testsupport::runOnAnotherWorkstation({QStringLiteral("UPDATE CartModels SET Weight = 4 WHERE Id = 7")}));
    const qsizetype shown = messages().size();
    c.change();
    ASSERT_EQ(messages().size(), shown + 1);
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("3197 "))) << messages().last().toStdString();
    EXPECT_EQ(model(c.fields), QString::fromUtf8(c.refused));
    // The grid showed 0 when it opened; 4 proves that the refusal made the dialog read the model
    // again.
    EXPECT_EQ(value(frmCartModelProp::kWeight), QStringLiteral("4"));
    // The same action now starts from the fresh reading, so it is stored and adds no message.
    c.change();
    EXPECT_EQ(messages().size(), shown + 1);
    EXPECT_EQ(model(c.fields), QString::fromUtf8(c.written));
    vb::Forms::destroyAll();
  }
}

TEST_F(ModelPropTest, ListChoicesStoreTheCodeATextNotInTheNormListClearsIt) {
  open();
  dblClick(frmCartModelProp::kType);
  ASSERT_TRUE(f->cbmWork->control()->Visible());
  // The choice itself stores the code and hides the list; no Enter is needed as in the text box.
  testsupport::chooseInList(f->cbmWork->core(), "Струйный");
  EXPECT_EQ(model("Type"), "2");
  EXPECT_EQ(value(frmCartModelProp::kType), "Струйный");
  EXPECT_FALSE(f->cbmWork->control()->Visible());
  dblClick(frmCartModelProp::kManuf);
  testsupport::chooseInList(f->cbmWork->core(), "Canon");
  EXPECT_EQ(model("Manuf"), "2");

  // CartNorm holds only "Быстро", so this text matches nothing: the stored code becomes 0 and the
  // cell goes empty.
  dblClick(frmCartModelProp::kNorm);
  f->cbmWork->setText(QStringLiteral("Медленно"));
  f->cbmWork_NotInList();
  EXPECT_EQ(model("Norm"), "0");
  EXPECT_EQ(value(frmCartModelProp::kNorm), "");
  // Not in the list elsewhere: only the list goes.
  dblClick(frmCartModelProp::kType);
  f->cbmWork_NotInList();
  EXPECT_EQ(model("Type"), "2");
  EXPECT_FALSE(f->cbmWork->control()->Visible());
  // The type, the manufacturer and the cleared norm make three; the unmatched text on the type row
  // stored nothing and is not announced.
  EXPECT_EQ(refreshed, (QList<long>{7, 7, 7}));
}

TEST_F(ModelPropTest, ApparatusListWaitsForBothChoicesCompatibilitiesAddAndGo) {
  open();
  f->tbDoc->setTab(frmCartModelProp::kApps);
  EXPECT_TRUE(f->cbmApp->Visible());
  f->cmdAdd_Click();
  EXPECT_EQ(messages(), QStringList{"Выберите аппарат!"});

  pick(f->cbmManuf, "HP");
  f->cbmApp->FlexOpen();
  // HP has two apparatus models, yet the list stays empty until a type is chosen too.
  EXPECT_EQ(f->cbmApp->RowsCount(), 0);
  pick(f->cbmType, "МФУ");
  pick(f->cbmApp, "LJ M1005");
  f->cmdAdd_Click();
  f->cmdAdd_Click();  // the same pair again is taken as the dialog always did
  EXPECT_EQ(rows("SELECT Id_cart, Id_app FROM CartApp ORDER BY Id"), (QStringList{"7|2", "7|2"}));
  // The heading row and the two equal pairs.
  ASSERT_EQ(f->fgrWork->Rows(), 3);
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 2), "HP");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 3), "МФУ");
  EXPECT_EQ(f->fgrWork->TextMatrix(1, 4), "LJ M1005");

  // The answer is queued first, because the question is asked inside the delete handler.
  dialogs.answer(vb::vbYes);
  f->fgrWork->setRow(1);
  // Takes the place of the popup menu: the right button below opens it, and the runner picks
  // deletion at once.
  vb::Menu::setPopupRunner([this](vb::Menu&) { f->mnuDelete_Click(); });
  f->fgrWork_MouseDown(vb::vbRightButton, 0, 10, 10);
  // One of two equal pairs remains, so the deletion goes by the row's own record and not by the
  // pair of ids.
  EXPECT_EQ(rows("SELECT Count(*) FROM CartApp"), QStringList{"1"});
  EXPECT_EQ(f->fgrWork->Rows(), 2);
  EXPECT_EQ(messages().last(), "Подтверждаете удаление записи ?");
}

}  // namespace

// Makes pictures for a person to look at and checks only that they were taken. Without a
// screenshot directory it is skipped before it touches the database.
TEST_F(ModelPropTest, TheDialogAsAWorkerSeesIt) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  run({"INSERT INTO CartApp (Id_cart, Id_app) VALUES (7, 1)"});
  open();
  f->Show(vb::vbModeless);
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("frmCartModelProp.png")));
  // Leaves the text box open over the weight cell, so the second picture shows editing.
  dblClick(frmCartModelProp::kWeight);
  EXPECT_TRUE(testsupport::shoot(*f, QStringLiteral("frmCartModelProp_edit.png")));
}
