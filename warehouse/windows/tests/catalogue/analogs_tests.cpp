// The analogs of a good, seen and edited from both goods of a link, and the list of the
// TovarsSpec lines that use a good.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "CommandButton.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Menu.h"
#include "TextBox.h"
#include "catalogue_fixture.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"
#include "warehouse/GoodsAnalogs.h"
#include "warehouse/windows/frmAnalogs.h"
#include "warehouse/windows/frmGoodSpecIn.h"

namespace {

class AnalogsTest : public CatalogueTest {
 protected:
  frmAnalogs& open(int good) {
    vb::Forms::destroyAll();
    AnalogsGoods = good;
    return vb::Forms::get<frmAnalogs>();
  }
  // The search control hands the dialog a chosen good.
  static void choose(frmAnalogs& f, int good, const QString& name) {
    f.stWork->setCodeTovar(good);
    f.stWork->setNameTovar(name);
    f.stWork->setNameUnit(QStringLiteral("шт"));
    f.stWork_FIND();
  }
  static QStringList listed(frmAnalogs& f) {
    QStringList out;
    for (int r = 1; r < f.fgrWork->Rows(); ++r) out << f.fgrWork->TextMatrix(r, 3) + u'|' + f.fgrWork->TextMatrix(r, 5);
    return out;
  }
  static void rank(frmAnalogs& f, int row, const QString& typed) {
    f.fgrWork->setRow(row);
    EditCell.Col = 5;
    f.fgrWork_DblClick();
    f.txtWork[0]->setText(typed);
    int key = vb::vbKeyReturn;
    f.txtWork_KeyDown(0, key, 0);
  }
};

TEST_F(AnalogsTest, ALinkBelongsToBothGoodsWithItsRank) {
  const int a = good("Тонер A"), b = good("Тонер B"), c = good("Тонер C");
  frmAnalogs& fa = open(a);
  fa.Show();
  EXPECT_EQ(fa.Width(), 7500);  // a dialog of fixed size, not held to the editors' minimum
  choose(fa, b, "Тонер B");
  // Stored at once with rank 1, before any rank is typed.
  EXPECT_EQ(rows("SELECT Id_tovar, Id_tovar_an, Rang FROM TovarAnalogs"),
            QStringList{QStringLiteral("%1|%2|1").arg(a).arg(b)});
  choose(fa, c, "Тонер C");
  // A rank is a whole number: a fraction is told, never cut.
  rank(fa, 2, "2.7");
  EXPECT_EQ(dialogs.messages().back().prompt, "Ранг должен быть целым числом!");
  EXPECT_EQ(listed(fa), (QStringList{"Тонер B|1", "Тонер C|1"}));
  rank(fa, 2, "2");
  EXPECT_EQ(listed(fa), (QStringList{"Тонер B|1", "Тонер C|2"}));
  EXPECT_EQ(one(QStringLiteral("SELECT Rang FROM TovarAnalogs WHERE Id_tovar_an = %1").arg(c)), "2");

  frmAnalogs& fb = open(b);
  EXPECT_EQ(listed(fb), QStringList{"Тонер A|1"});
  // Deleting there removes the link from A's list too.
  dialogs.answer(vb::vbYes);
  fb.fgrWork->setRow(1);
  fb.mnuDelete_Click();
  EXPECT_EQ(dialogs.messages().back().prompt, "Вы подтверждаете удаление аналога 'Тонер A'?");
  EXPECT_EQ(dialogs.messages().back().style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);
  EXPECT_EQ(fb.fgrWork->Rows(), 1);
  EXPECT_EQ(listed(open(a)), QStringList{"Тонер C|2"});
}

TEST_F(AnalogsTest, TheGoodItselfAndASecondLinkAreRefusedAndARankMustBeANumber) {
  const int a = good("Тонер A"), b = good("Тонер B");
  run({QStringLiteral("INSERT INTO TovarAnalogs (Id_tovar, Id_tovar_an, Rang) VALUES (%1, %2, 3)").arg(b).arg(a)});
  frmAnalogs& f = open(a);
  choose(f, a, "Тонер A");
  choose(f, b, "Тонер B");  // already linked, the other way round
  EXPECT_EQ(listed(f), QStringList{"Тонер B|3"});
  EXPECT_EQ(one("SELECT Count(*) FROM TovarAnalogs"), "1");
  rank(f, 1, "два");
  EXPECT_EQ(f.txtWork[0]->Text(), "1");
  EXPECT_TRUE(f.txtWork[0]->Visible());
  rank(f, 1, "-2.5");
  EXPECT_EQ(one("SELECT Rang FROM TovarAnalogs"), "3");
  rank(f, 1, "-3");
  EXPECT_EQ(one("SELECT Rang FROM TovarAnalogs"), "-3");
  QStringList said;
  for (const auto& m : dialogs.messages()) said << m.prompt;
  EXPECT_EQ(said, (QStringList{"Товар не может быть аналогом самого себя!", "Этот товар уже указан среди аналогов!",
                               "Значение должно быть цифровым!", "Ранг должен быть целым числом!"}));
}

// Another workstation set the link's rank 5 after this dialog listed it at 3: a rank typed
// here meanwhile is refused (3197), the 5 stays and is shown; typed again, it goes in.
TEST_F(AnalogsTest, ARankChangedOnAnotherWorkstationMeanwhileIsShownNotOverwritten) {
  const int a = good("Тонер A"), b = good("Тонер B");
  run({QStringLiteral("INSERT INTO TovarAnalogs (Id_tovar, Id_tovar_an, Rang) VALUES (%1, %2, 3)").arg(a).arg(b)});
  frmAnalogs& f = open(a);
  ASSERT_EQ(listed(f), QStringList{"Тонер B|3"});
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation({"UPDATE TovarAnalogs SET Rang = 5"}));
  dialogs.clear();
  rank(f, 1, "2");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages().back().prompt.startsWith(QStringLiteral("3197 "))) << dialogs.messages().back().prompt.toStdString();
  EXPECT_EQ(one("SELECT Rang FROM TovarAnalogs"), "5");
  EXPECT_EQ(listed(f), QStringList{"Тонер B|5"});
  rank(f, 1, "2");
  EXPECT_EQ(one("SELECT Rang FROM TovarAnalogs"), "2");
}

// The dialog closes by its "Выход" and by Escape; Escape over a rank being typed drops
// the rank first and leaves the dialog open.
TEST_F(AnalogsTest, ExitAndEscapeCloseTheDialogButEscapeFirstDropsATypedRank) {
  const auto escape = [](vb::Control* c) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(c->focusProxy() ? c->focusProxy() : c, &key);
  };
  const int a = good("Тонер A"), b = good("Тонер B");
  frmAnalogs& f = open(a);
  f.Show();
  choose(f, b, "Тонер B");
  vb::CommandButton* exit = f.cmbDoc[GridEditorForm::kExit];
  ASSERT_TRUE(exit->Visible());
  EXPECT_EQ(exit->Caption(), QStringLiteral("Выход"));
  EXPECT_LE(exit->Top() + exit->Height(), f.ScaleHeight()) << "on the dialog, under the list";
  EXPECT_GE(exit->Top(), f.fgrWork->Top() + f.fgrWork->Height());

  f.fgrWork->setRow(1);
  EditCell.Col = 5;
  f.fgrWork_DblClick();
  f.txtWork[0]->setText(QStringLiteral("7"));
  escape(f.txtWork[0]);
  EXPECT_FALSE(f.txtWork[0]->Visible());
  ASSERT_TRUE(vb::Forms::IsFormLoaded("frmAnalogs"));
  EXPECT_EQ(one("SELECT Rang FROM TovarAnalogs"), "1");
  escape(f.fgrWork);
  vb::DoEvents();
  EXPECT_FALSE(vb::Forms::IsFormLoaded("frmAnalogs"));

  open(a).Show();
  vb::Forms::get<frmAnalogs>().cmbDoc[GridEditorForm::kExit]->press();
  vb::DoEvents();
  EXPECT_FALSE(vb::Forms::IsFormLoaded("frmAnalogs"));
  EXPECT_TRUE(dialogs.messages().empty());
}

// A rank is stored as it is entered: nothing is left to ask about, and the close box
// and «Выход» close the dialog without «Сохранить изменения?».
TEST_F(AnalogsTest, ARankStoredAtOnceLeavesNothingToAskAbout) {
  const int a = good("Тонер A"), b = good("Тонер B");
  for (int button : {0, GridEditorForm::kExit}) {
    SCOPED_TRACE(button);
    frmAnalogs& f = open(a);
    f.Show();
    choose(f, b, "Тонер B");
    rank(f, 1, QString::number(3 + button));
    EXPECT_EQ(one("SELECT Rang FROM TovarAnalogs"), QString::number(3 + button));
    EXPECT_FALSE(f.HasUnsavedChanges());
    dialogs.clear();
    if (button == 0)
      f.Unload(vb::vbFormControlMenu);
    else
      f.cmbDoc[button]->press();
    vb::DoEvents();
    EXPECT_FALSE(vb::Forms::IsFormLoaded("frmAnalogs"));
    EXPECT_TRUE(dialogs.messages().empty());
    run({"DELETE FROM TovarAnalogs"});
  }
}

TEST_F(AnalogsTest, ALinkMadeElsewhereMeanwhileIsRefusedWhenStoredNotRaised) {
  const int a = good("Тонер A"), b = good("Тонер B");
  // Another workstation linked them after this one asked.
  run({QStringLiteral("INSERT INTO TovarAnalogs (Id_tovar, Id_tovar_an, Rang) VALUES (%1, %2, 3)").arg(b).arg(a)});
  const Result<std::int32_t> added = GoodsAnalogs::Add(a, b, 1);
  EXPECT_FALSE(added.done);
  EXPECT_EQ(added.refusal().text, "Этот товар уже указан среди аналогов!");
  EXPECT_EQ(one("SELECT Count(*) FROM TovarAnalogs"), "1");
  EXPECT_TRUE(dialogs.messages().empty()) << "the posting shows nothing itself";
}

class SpecUseTest : public CatalogueTest {};

TEST_F(SpecUseTest, EveryLineThatUsesTheGoodIsListedByModelTypeStatusAndVersion) {
  const int toner = good("Тонер");
  run({"INSERT INTO CartModels (Id, Name) VALUES (1, 'Картридж Z')", "INSERT INTO CartModels (Id, Name) VALUES (2, 'Картридж A')",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')"});
  auto spec = [&](int model, int version, int status) {
    run({QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (%1, 1, %2, %3)")
             .arg(model)
             .arg(version)
             .arg(status)});
    run({QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Remark) VALUES (%1, %2, %3, 'x')")
             .arg(last("TovarsSpec"))
             .arg(toner)
             .arg(version * 10)});
  };
  spec(1, 2, 2);
  spec(2, 1, 1);
  spec(1, 1, 2);
  spec(0, 1, 1);  // a TovarsSpec of no model
  SpecUseGoods = toner;
  frmGoodSpecIn& f = vb::Forms::get<frmGoodSpecIn>();
  QStringList listed;
  for (int r = 1; r < f.fgrWork->Rows(); ++r)
    listed << QStringList{f.fgrWork->TextMatrix(r, 1), f.fgrWork->TextMatrix(r, 2), f.fgrWork->TextMatrix(r, 4),
                          f.fgrWork->TextMatrix(r, 5), f.fgrWork->TextMatrix(r, 7)}
                  .join(u'|');
  EXPECT_EQ(listed, (QStringList{"1||АКТИВНА|1|10", "2|Картридж A|АКТИВНА|1|10", "3|Картридж Z|НЕАКТИВНА|1|10",
                                 "4|Картридж Z|НЕАКТИВНА|2|20"}));
  // "Удалить" takes the row off the list, and the TovarsSpec keeps its line.
  dialogs.answer(vb::vbNo).answer(vb::vbYes);
  f.fgrWork->setRow(2);
  f.mnuDelete_Click();
  f.mnuDelete_Click();
  EXPECT_EQ(f.fgrWork->Rows(), 4);
  EXPECT_EQ(one("SELECT Count(*) FROM TovarSpecContent"), "4");
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2);

  SpecUseGoods = good("Чип");
  vb::Forms::destroyAll();
  EXPECT_EQ(vb::Forms::get<frmGoodSpecIn>().fgrWork->Rows(), 1);
}

// Pictures of the analogs (with the search list open) and of the applicability of a
// good, for a person to look at.
TEST_F(AnalogsTest, ScreenshotsForReview) {
  if (screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
  const int a = good("Тонер HP 12A черный"), b = good("Тонер HP 12A черный (Static Control)"),
            c = good("Тонер универсальный HP 1010/1020");
  good("Тонер Canon 725");
  good("Тонер HP 85A черный");
  frmAnalogs& f = open(a);
  choose(f, b, "Тонер HP 12A черный (Static Control)");
  choose(f, c, "Тонер универсальный HP 1010/1020");
  rank(f, 2, "2");
  f.Show();
  EXPECT_TRUE(shoot(f, QStringLiteral("analogs.png")));
  f.stWork->txtSeek->setText(QStringLiteral("тонер hp"));
  f.stWork->FillSeek(false);
  EXPECT_TRUE(shoot(f, QStringLiteral("analogs-search.png")));

  run({"INSERT INTO CartModels (Id, Name) VALUES (1, 'HP Q2612A')", "INSERT INTO CartModels (Id, Name) VALUES (2, 'Canon FX-10')",
       "INSERT INTO TovarsSpecType (Id, Name) VALUES (1, 'Заправка')"});
  for (int model : {1, 2}) {
    run({QStringLiteral("INSERT INTO TovarsSpec (Id_main, Id_type, Version, Id_status) VALUES (%1, 1, 1, 1)").arg(model)});
    run({QStringLiteral("INSERT INTO TovarSpecContent (Id_main, Id_tovar, QTY, Remark) VALUES (%1, %2, 70, 'на одну заправку')")
             .arg(last("TovarsSpec"))
             .arg(a)});
  }
  SpecUseGoods = a;
  frmGoodSpecIn& s = vb::Forms::get<frmGoodSpecIn>();
  s.Show();
  EXPECT_TRUE(shoot(s, QStringLiteral("applicability.png")));
}

}  // namespace
