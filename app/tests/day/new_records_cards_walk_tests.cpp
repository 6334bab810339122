// The cartridge card and the task card, new, as the worker fills them: «Ok», the close
// box answered «Да» and «Выход» answered «Да» store the new cartridge or task with its
// checks and questions, «Нет» leaves nothing, a refusal keeps the card with what was
// typed, and one left as it opened closes without a question.
#include "NewRecordsWalk.h"
#include "cartridges/windows/frmCart.h"
#include "staff/windows/frmTask.h"

namespace {

using newrecords::kSave;
using newrecords::NewRecordsWalk;
using newrecords::Way;

// A case of a new card: whether the worker types into it, whether what its check needs
// is there, how he closes it, his answers, what he is asked, and what becomes of it.
struct CardCase {
  const char* what;
  bool typed;
  bool valid;
  Way way;
  std::vector<int> answers;
  QStringList asked;
  bool stored;
  bool closed;
};

// A remark typed into the new cartridge card (the last model and owner already on it),
// entered, or left in its box: the card goes in as «Добавить» puts it, after its
// question; without an owner it is refused and the card keeps the remark.
TEST_F(NewRecordsWalk, ANewCartridgeCardIsStoredByOkAndByYesToTheClosingQuestion) {
  run({"INSERT INTO CartType (Name, DayLimit, BarCodeType) VALUES ('Обходной лазерный', 0, 'Произвольная')"});
  run({QStringLiteral("INSERT INTO CartModels (Name, Manuf, Type, Cycles) VALUES ('ОК-12', %1, %2, 3)")
           .arg(one("SELECT Max(Id) FROM CartManuf"), one("SELECT Max(Id) FROM CartType"))});
  SetPar(3, one("SELECT Max(Id) FROM CartModels"));
  const QString enter = QStringLiteral("Подтверждаете ввод в базу картриджа без штрих - кода?");
  // A card stored offers the «Спецификации картриджей» window to a model that has none: declined.
  const QString noSpec =
      QStringLiteral("У картриджа нет спецификаций на сборку!\r\nОткрыть форму редактирования спецификаций?");
  const QString noClient = QStringLiteral("Укажите клиента!");
  const int yes = vb::vbYes, no = vb::vbNo;
  const CardCase cases[] = {
      {"Ok", true, true, Way::Ok, {yes, no}, {enter, noSpec}, true, true},
      {"Ok, the question declined", true, true, Way::Ok, {no}, {enter}, false, false},
      {"close box, Да", true, true, Way::CloseBox, {yes, yes, no}, {kSave, enter, noSpec}, true, true},
      {"Выход, Да", true, true, Way::Exit, {yes, yes, no}, {kSave, enter, noSpec}, true, true},
      {"close box, Нет", true, true, Way::CloseBox, {vb::vbNo}, {kSave}, false, true},
      {"no owner, Ok", true, false, Way::Ok, {}, {noClient}, false, false},
      {"no owner, close box, Да", true, false, Way::CloseBox, {vb::vbYes}, {kSave, noClient}, false, false},
      {"untouched, close box", false, true, Way::CloseBox, {}, {}, false, true},
  };
  for (const bool entered : {true, false}) {
    for (const CardCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (entered ? ", the remark entered" : ", the remark left in its box"));
      if (!entered && !c.typed) continue;
      SetPar(4, c.valid ? client : QStringLiteral("0"));
      CurrentCartCard = 0;
      auto* card = &vb::Forms::get<frmCart>();
      card->Show(vb::vbModeless);
      card->Move(0, 0, 15000, 9000);
      focusOn(card);
      ASSERT_EQ(card->fgrWork->TextMatrix(frmCart::kRowModel, 3), "ОК-12");
      if (c.typed) {
        // The remark's row double clicked, as the worker opens it.
        card->fgrWork->setRow(frmCart::kRowRemark);
        card->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(card->fgrWork, 3), 0);
        card->fgrWork->DblClick();
        settle();
        ASSERT_TRUE(card->txtWork[0]->Visible());
        typeKeys(QStringLiteral("обходной"));
        if (entered) testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
      }
      dialogs.clear();
      for (int a : c.answers) dialogs.answer(a);
      close(card, c.way);
      settle();
      EXPECT_EQ(messages(), c.asked);
      EXPECT_EQ(!vb::Forms::IsFormLoaded(QStringLiteral("frmCart")), c.closed);
      EXPECT_EQ(rows("SELECT Remark, Client FROM CartCards"),
                c.stored ? QStringList{"обходной|" + client} : QStringList());
      if (!c.closed) {
        EXPECT_EQ(card->fgrWork->TextMatrix(frmCart::kRowRemark, 3), "обходной");
      }
      vb::Forms::destroyAll();
      run({"DELETE FROM CartCardsTable", "DELETE FROM CartCards"});
      dialogs.clear();
    }
  }
}

// The task's content typed into a new task card: the task goes in as the tab switch
// stores it; a due date before the day of the task, not confirmed, keeps the card.
TEST_F(NewRecordsWalk, ANewTaskIsStoredByOkAndByYesToTheClosingQuestion) {
  const QString earlier = QStringLiteral("Дата выполнения 11.03.2023 раньше даты задания ");
  const CardCase cases[] = {
      {"Ok", true, true, Way::Ok, {}, {}, true, true},
      {"close box, Да", true, true, Way::CloseBox, {vb::vbYes}, {kSave}, true, true},
      {"Выход, Да", true, true, Way::Exit, {vb::vbYes}, {kSave}, true, true},
      {"close box, Нет", true, true, Way::CloseBox, {vb::vbNo}, {kSave}, false, true},
      {"an earlier due date declined, Ok", true, false, Way::Ok, {vb::vbNo}, {earlier}, false, false},
      {"an earlier due date declined, close box, Да", true, false, Way::CloseBox, {vb::vbYes, vb::vbNo},
       {kSave, earlier}, false, false},
      {"untouched, close box", false, true, Way::CloseBox, {}, {}, false, true},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentTask = 0;
    auto* card = &vb::Forms::get<frmTask>();
    card->Show(vb::vbModeless);
    focusOn(card);
    if (c.typed) {
      testsupport::systemClick(card->txContent);
      typeKeys(QStringLiteral("обходное задание"));
      ASSERT_EQ(card->txContent->Text(), QStringLiteral("обходное задание"));
    }
    // The calendar's choice of a day years back.
    if (!c.valid) card->dpDateExecute->setValue(vb::Variant(vb::Date::fromParts(2023, 3, 11)));
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    close(card, c.way);
    settle();
    QStringList asked = messages();
    // The question names the day of the task: today.
    for (QString& m : asked)
      if (m.startsWith(earlier)) m = earlier;
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(!vb::Forms::IsFormLoaded(QStringLiteral("frmTask")), c.closed);
    EXPECT_EQ(rows("SELECT Content FROM tsk_Main"), c.stored ? QStringList{"обходное задание"} : QStringList());
    if (!c.closed) { EXPECT_EQ(card->txContent->Text(), QStringLiteral("обходное задание")); }
    vb::Forms::destroyAll();
    run({"DELETE FROM tsk_MainStadies", "DELETE FROM tsk_Main"});
    dialogs.clear();
  }
}

}  // namespace
