// The settings windows' new rows, as the administrator adds them: «Добавить» clicked and
// a name typed without Enter; «Ok», the close box answered «Да» and «Выход» answered
// «Да» store the row as Enter does, «Нет» leaves nothing, a row that cannot be stored
// yet is asked about and kept on No, and a window left as it opened closes without a
// question.
#include "CheckBox.h"
#include "NewRecordsWalk.h"
#include "SSTab.h"
#include "cartridge_setup/windows/frmSetupCart.h"
#include "clients/windows/frmSetupMarket.h"
#include "foundation/ui/GridUtils.h"
#include "service_centre/windows/frmSetupServ.h"
#include "staff/windows/frmSetupTask.h"
#include "staff/windows/frmWorkers.h"
#include "warehouse/windows/frmSetupGoods.h"

namespace {

using newrecords::kSave;
using newrecords::NewRecordsWalk;
using newrecords::Way;

// A window with its tab of named rows, and where its rows are stored.
struct RowsWindow {
  const char* what;
  std::function<GridEditorForm*()> open;
  const char* stored;  // counts the rows named «Обходной»
};

template <class F>
GridEditorForm* show(int tab) {
  OpenTab = tab;
  auto* f = &vb::Forms::get<F>();
  f->Show(vb::vbModeless);
  testsupport::activate(f);
  if (f->tbDoc && f->tbDoc->Tab() != tab) testsupport::clickTab(f->tbDoc, tab);
  testsupport::settleEvents();
  return f;
}

TEST_F(NewRecordsWalk, ANewRowOfASettingsWindowIsStoredByOkAndByYesToTheClosingQuestion) {
  const RowsWindow windows[] = {
      {"Склады размещения", [] { return show<frmSetupGoods>(frmSetupGoods::kWarehouses); },
       "SELECT Count(*) FROM WH WHERE Name = 'Обходной'"},
      {"the goods' groups", [] { return show<frmSetupGoods>(frmSetupGoods::kGroups); },
       "SELECT Count(*) FROM TovarsGroupe WHERE Name = 'Обходной'"},
      {"the apparatus types", [] { return show<frmSetupServ>(frmSetupServ::kTypes); },
       "SELECT Count(*) FROM AppTypes WHERE Name = 'Обходной'"},
      {"the cartridge makers", [] { return show<frmSetupCart>(frmSetupCart::kManuf); },
       "SELECT Count(*) FROM CartManuf WHERE Name = 'Обходной'"},
      {"the task types", [] { return show<frmSetupTask>(0); },
       "SELECT Count(*) FROM tsk_Type WHERE Name = 'Обходной'"},
      {"the payment types", [] { return show<frmSetupMarket>(2); },
       "SELECT Count(*) FROM AccountPayType WHERE Name = 'Обходной'"},
  };
  struct Case {
    const char* what;
    bool typed;
    Way way;
    std::vector<int> answers;
    QStringList asked;
    bool stored;
  } cases[] = {
      {"Ok", true, Way::Ok, {}, {}, true},
      {"close box, Да", true, Way::CloseBox, {vb::vbYes}, {kSave}, true},
      {"Выход, Да", true, Way::Exit, {vb::vbYes}, {kSave}, true},
      {"close box, Нет", true, Way::CloseBox, {vb::vbNo}, {kSave}, false},
      {"Выход, Нет", true, Way::Exit, {vb::vbNo}, {kSave}, false},
      {"untouched, close box", false, Way::CloseBox, {}, {}, false},
  };
  for (const RowsWindow& w : windows) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.what) + ", " + c.what);
      GridEditorForm* f = w.open();
      const QString name = f->Name();
      if (c.typed) {
        testsupport::systemClick(f->chNew);
        ASSERT_TRUE(f->txtWork[0]->Visible());
        typeKeys(QStringLiteral("Обходной"));
      }
      dialogs.clear();
      for (int a : c.answers) dialogs.answer(a);
      close(f, c.way);
      settle();
      EXPECT_EQ(messages(), c.asked);
      EXPECT_FALSE(vb::Forms::IsFormLoaded(name));
      EXPECT_EQ(rows(QString::fromUtf8(w.stored)), QStringList{c.stored ? "1" : "0"});
      vb::Forms::destroyAll();
      run({QString::fromUtf8(w.stored).replace(QStringLiteral("SELECT Count(*)"), QStringLiteral("DELETE"))});
      dialogs.clear();
      OpenTab = 0;
    }
  }
}

// «Работники»: a worker is stored once his status is chosen; a name alone is asked
// about, and No keeps the window with the name and the status's list open.
TEST_F(NewRecordsWalk, ANewWorkerIsStoredByOkAndByYesAndANameAloneIsAskedAbout) {
  const QString status = one("SELECT Min(Status) FROM WorkerStatus");
  const QString notFilled = QStringLiteral("В новой строке не заполнен столбец «");
  struct Case {
    const char* what;
    bool withStatus;
    Way way;
    std::vector<int> answers;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"with a status, Ok", true, Way::Ok, {}, {}, true, true},
      {"with a status, close box, Да", true, Way::CloseBox, {vb::vbYes}, {kSave}, true, true},
      {"with a status, Выход, Да", true, Way::Exit, {vb::vbYes}, {kSave}, true, true},
      {"with a status, close box, Нет", true, Way::CloseBox, {vb::vbNo}, {kSave}, false, true},
      {"a name alone, Ok, stays", false, Way::Ok, {vb::vbNo}, {notFilled}, false, false},
      {"a name alone, close box, Да, stays", false, Way::CloseBox, {vb::vbYes, vb::vbNo}, {kSave, notFilled}, false,
       false},
      {"a name alone, Ok, goes without it", false, Way::Ok, {vb::vbYes}, {notFilled}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* f = static_cast<frmWorkers*>(show<frmWorkers>(frmWorkers::kWorkers));
    testsupport::systemClick(f->chNew);
    ASSERT_TRUE(f->txtWork[0]->Visible());
    typeKeys(QStringLiteral("Обходной"));
    if (c.withStatus) {
      testsupport::pressKey(Qt::Key_Return, QStringLiteral("\r"));
      ASSERT_TRUE(f->cbmWork->control()->Visible()) << "the status's list";
      testsupport::chooseInList(f->cbmWork->core(), status);
      settle();
    }
    dialogs.clear();
    for (int a : c.answers) dialogs.answer(a);
    close(f, c.way);
    settle();
    QStringList asked = messages();
    for (int i = 0; i < asked.size() && i < c.asked.size(); ++i)
      if (asked[i].startsWith(c.asked[i])) asked[i] = c.asked[i];
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(!vb::Forms::IsFormLoaded(QStringLiteral("frmWorkers")), c.closed);
    EXPECT_EQ(rows("SELECT Count(*) FROM Workers WHERE Name = 'Обходной'"), QStringList{c.stored ? "1" : "0"});
    if (!c.closed) {
      EXPECT_GT(FlexFindRow(f->fgrWork, frmWorkers::kWName, QStringLiteral("Обходной")), 0);
    }
    vb::Forms::destroyAll();
    run({"DELETE FROM Workers WHERE Name = 'Обходной'"});
    dialogs.clear();
  }
}

}  // namespace
