// The barcode work mode: the service codes it accepts for each step, the regime a
// scanned card starts in, and a cartridge driven through receiving, work and issue in
// the card window by scans alone.
#include <QCoreApplication>
#include <QWidget>

#include "CheckBox.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Label.h"
#include "DTPicker.h"
#include "SSTab.h"
#include "TextBox.h"
#include "cartridges/clsRegBarCode.h"
#include "cartridges/windows/CardBarCodeSteps.h"
#include "cartridges/windows/frmCart.h"
#include "GridEditorHands.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/Registry.h"
#include "cartridges/windows/tests/card_window_fixture.h"
#include "cartridges/windows/tests/client_picker.h"

namespace {

const QString kWaiting = QStringLiteral("Режим управления штрих - кодами |  | Действие: введите штрих-код картриджа");
QString status(const char* regime, const char* action) {
  return QStringLiteral("Режим управления штрих - кодами | ") + QString::fromUtf8(regime) + QStringLiteral(" | ") +
         QString::fromUtf8(action);
}

class BarCodeModeTest : public CardWindowFixture {
 protected:
  void SetUp() override {
    CardWindowFixture::SetUp();
    holder = std::make_unique<QWidget>();
    statusLabel = new vb::Label(holder.get(), QStringLiteral("lbInfor"));
    MainWindowParts parts;
    parts.lbInfor0 = statusLabel;
    setMainWindowParts(parts);
    setBarCodeCardFinder(&LoadedCardForBarCodeMode);
    Jobs::registerJob(QStringLiteral("frmStartN.vmMain_MenuItemClick"), [this](const JobArgs& args) {
      journalShown.push_back({args.at(0).toInt(), args.at(1).toInt()});
      return vb::Variant();
    });
    // Recommendation 1 ("Заправка") stands for the TovarsSpec type "Заправка".
    run({"UPDATE CartCardsAdvice SET TovarsSpecType = 1 WHERE Name = 'Заправка'"});
    WorkRegime = 3;
    RegBarCode = std::make_unique<clsRegBarCode>();
  }
  void TearDown() override {
    vb::Forms::destroyAll();  // while the regime and the status line still stand
    RegBarCode.reset();
    Jobs::unregisterJob(QStringLiteral("frmStartN.vmMain_MenuItemClick"));
    setBarCodeCardFinder(nullptr);
    clearMainWindowParts();
    holder.reset();
    CardWindowFixture::TearDown();
  }

  // As the main window opens a scanned card: the regime first, then the card.
  frmCart& open(std::int32_t cardId) {
    CurrentCartCard = cardId;
    if (cardId != 0) RegBarCode->SetRegime();
    form = &vb::Forms::get<frmCart>();
    form->Show(vb::vbModeless);
    form->Form_Activate();
    if (cardId == 0) RegBarCode->StepInput1();
    return *form;
  }
  // The scanner types the code and Enter into the open editor.
  void scan(const QString& text, int index = 0) {
    ASSERT_TRUE(form->txtWork[index]->Visible()) << "no editor open for " << text.toStdString();
    form->txtWork[index]->setText(text);
    int code = vb::vbKeyReturn;
    form->txtWork_KeyDown(index, code, 0);
  }
  QString statusText() const { return statusLabel->Caption(); }
  int tab() const { return form->tbDoc->Tab(); }
  bool cardOpen() const { return vb::Forms::IsFormLoaded(QStringLiteral("frmCart")); }
  std::pair<int, int> state() const { return {RegBarCode->regime(), RegBarCode->step()}; }
  QString cell(int row, int col) const { return form->fgrWork->TextMatrix(row, col); }
  int lastRow() const { return form->fgrWork->Rows() - 1; }
  void work(std::int32_t cardId, const char* fields) {
    run({QStringLiteral("INSERT INTO CartCardsTable (Id_main, Worker, Client, %1) VALUES (%2, 7, 1, %3)")
             .arg(QString::fromUtf8(fields).section(u'|', 0, 0))
             .arg(cardId)
             .arg(QString::fromUtf8(fields).section(u'|', 1))});
  }
  // The cartridge is done: the card is gone, the journal shown again, the mode waits.
  void expectFinished() {
    QCoreApplication::processEvents();
    EXPECT_FALSE(cardOpen());
    EXPECT_EQ(journalShown, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(statusText(), kWaiting);
    EXPECT_EQ(state(), (std::pair<int, int>{0, 0}));
  }

  std::unique_ptr<QWidget> holder;
  vb::Label* statusLabel = nullptr;
  std::vector<std::pair<int, int>> journalShown;
  frmCart* form = nullptr;
};

}  // namespace

TEST_F(BarCodeModeTest, ServiceCodesAreCheckedAgainstTheTableTheStepExpects) {
  const std::int32_t cardId = card(1, QStringLiteral("TST0001"), {1});
  CurrentCartCard = cardId;
  struct Case {
    const char* code;
    int regime;
    int editCol;           // the works column being scanned into in reception
    const char* expected;  // the caller's table, or "" for the step's
    bool accepted;
    std::int32_t id;
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"7$Workers", 0, 0, "Workers", true, 7, "Петров", ""},
      {"8$Workers", 1, 4, "", true, 8, "Сидоров", ""},
      {"TST0001", 0, 0, "Workers", false, 0, "", ""},
      // Scanned into the card, a code that is not "number$table" is a misread code; in
      // the main window's field or the password box it may be a barcode or a password.
      {"7$Workers$Workers", 1, 4, "", false, 0, "", "Не правильный штрих-код!"},
      {"abc$Workers", 1, 4, "", false, 0, "", "Не правильный штрих-код!"},
      {"$CartCardsAdvice", 1, 5, "", false, 0, "", "Не правильный штрих-код!"},
      {"99999999999$Workers", 1, 4, "", false, 0, "", "Не правильный штрих-код!"},
      {"pa$$word", 0, 0, "Workers", false, 0, "", ""},
      {"abc$Workers", 0, 0, "Workers", false, 0, "", ""},
      {"1$Clients", 0, 0, "Clients", false, 1, "Clients", "Не правильный штрих-код!"},
      {"1$", 3, 0, "", false, 1, "", "Не правильный штрих-код!"},
      {"12$Workers", 1, 5, "", false, 12, "Workers", "Не правильный штрих-код!"},
      {"7$Workers", 1, 7, "", false, 7, "Workers", "Не правильный штрих-код!"},
      {"99$Workers", 0, 0, "Workers", false, 0, "", "Запись отсутствует в справочнике!"},
      {"1$CartCardsAdvice", 1, 5, "", true, 1, "Заправка", ""},
      // At work a recommendation stands for its type's active TovarsSpec.
      {"1$CartCardsAdvice", 2, 0, "", true, 1, "Заправка # 1", ""},
      {"2$CartCardsAdvice", 2, 0, "", false, 0, "", "Рекомендация Рециклинг не имеет спецификации!"},
      {"2$TovarsSpecType", 2, 0, "", true, 2, "Рециклинг # 3", ""},
      {"7$Workers", 2, 0, "", false, 7, "Workers", "Не правильный штрих-код!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    dialogs.clear();
    RegBarCode->setRegimeStep(static_cast<std::int16_t>(c.regime), 1);
    EditCell.Col = static_cast<std::int16_t>(c.editCol);
    EXPECT_EQ(RegBarCode->BarCodeCodeDefine(QString::fromUtf8(c.code), 0, QString::fromUtf8(c.expected)), c.accepted);
    EXPECT_EQ(RegBarCode->BarCodeCode(), c.id);
    EXPECT_EQ(RegBarCode->BarCodeName(), QString::fromUtf8(c.name));
    EXPECT_EQ(messages(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
  }

  // A TovarsSpec type without an active TovarsSpec for the card's model.
  run({"UPDATE TovarsSpec SET Id_status = 2 WHERE Id = 2"});
  dialogs.clear();
  RegBarCode->setRegimeStep(2, 1);
  EXPECT_FALSE(RegBarCode->BarCodeCodeDefine(QStringLiteral("2$TovarsSpecType"), 0, QString()));
  EXPECT_EQ(messages(), QStringList{"Рециклинг: отсутствует активная спецификация!"});
  EXPECT_EQ(RegBarCode->BarCodeCode(), 0);
  EXPECT_EQ(RegBarCode->step(), 1);
}

TEST_F(BarCodeModeTest, TheCardsNewestWorkChoosesTheRegime) {
  struct Case {
    const char* work;  // fields|values of the newest work, or "" for none
    int regime, step, openTab;
  };
  const Case cases[] = {
      {"", 1, 1, 0},
      {"FirstDate, LastDate, Spec|#03/01/2026#, #03/02/2026#, 1", 1, 2, 0},
      {"FirstDate, Spec|#03/01/2026#, 0", 1, 21, 0},
      {"FirstDate, Spec, Advice|#03/01/2026#, 0, ' '", 1, 21, 0},
      {"FirstDate, Spec, Advice|#03/01/2026#, 0, 'Заправка'", 2, 1, 1},
      {"FirstDate|#03/01/2026#", 2, 1, 1},
      {"FirstDate, Spec|#03/01/2026#, 1", 3, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    const std::int32_t cardId = card(1, QString(), {});
    if (*c.work) work(cardId, c.work);
    CurrentCartCard = cardId;
    RegBarCode->setRegimeStep(0, 0);
    OpenTab = 5;
    RegBarCode->SetRegime();
    EXPECT_EQ(state(), (std::pair<int, int>{c.regime, c.step}));
    EXPECT_EQ(OpenTab, c.openTab);
  }
  // A card that is gone starts a reception and keeps the step.
  CurrentCartCard = 999;
  RegBarCode->setRegimeStep(0, 7);
  RegBarCode->SetRegime();
  EXPECT_EQ(state(), (std::pair<int, int>{1, 7}));
  // Nothing to do at the first reception step or without a regime.
  RegBarCode->StepNext(0);
  RegBarCode->setRegimeStep(1, 1);
  RegBarCode->StepNext(0);
  EXPECT_EQ(state(), (std::pair<int, int>{1, 1}));
}

TEST_F(BarCodeModeTest, ACartridgeWithoutACardIsReceivedByScans) {
  SetPar(3, QStringLiteral("1"));
  SetPar(4, QStringLiteral("1"));
  open(0);
  EXPECT_EQ(statusText(), status("Режим: приемка", "Действие: введите карту картриджа"));
  EXPECT_EQ(state(), (std::pair<int, int>{1, 2}));

  // The worker stores the new card; the mode then takes the scans into its reception work.
  dialogs.answer(vb::vbYes);
  form->chNew->setValue(vb::vbChecked);
  const std::int32_t cardId = CurrentCartCard;
  ASSERT_NE(cardId, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(tab(), frmCart::kWorks);
  EXPECT_EQ(form->fgrWork->Rows(), 2);
  EXPECT_EQ(statusText(), status("Режим: приемка", "Действие: введите штрих-код рекомендации"));
  EXPECT_EQ(EditCell.Col, frmCart::kWWorkerName);

  // A recommendation where the worker is expected is refused; the worker's code scanned
  // with the Russian layout on still reads.
  dialogs.clear();
  scan(QStringLiteral("1$CartCardsAdvice"));
  EXPECT_EQ(messages(), QStringList{"Не правильный штрих-код!"});
  EXPECT_EQ(cell(1, frmCart::kWWorker), "0");
  form->ViewText(frmCart::kWWorkerName, 0, false);
  dialogs.clear();
  scan(QStringLiteral("8$Цщклукы"));
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(cell(1, frmCart::kWWorkerName), "Сидоров");
  scan(QStringLiteral("1$CartCardsAdvice"), 2);
  EXPECT_EQ(rows("SELECT Worker, Advice FROM CartCardsTable WHERE Id_main = ?", {cardId}),
            QStringList{"8|Заправка"});
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable WHERE Id_main = ?", {cardId}), QStringList{"1"});

  // The empty cartridge is weighed on the quality tab; letters are no weight.
  EXPECT_EQ(tab(), frmCart::kQuality);
  EXPECT_EQ(statusText(), status("Режим: приемка", "Действие: введите вес пустого картриджа"));
  EXPECT_EQ(state(), (std::pair<int, int>{1, 4}));
  EXPECT_EQ(EditCell.Col, 3);
  dialogs.clear();
  scan(QStringLiteral("тяжелый"));
  EXPECT_EQ(messages(), QStringList{"Вес должен быть цифровым!"});
  EXPECT_EQ(state(), (std::pair<int, int>{1, 4}));
  form->ViewText(3, 0, true);
  scan(QStringLiteral("512"));
  EXPECT_EQ(rows("SELECT WeightInp FROM CartCardsTable WHERE Id_main = ?", {cardId}), QStringList{"512"});
  expectFinished();
}

TEST_F(BarCodeModeTest, AReceivedCartridgeIsWorkedOnByScans) {
  const std::int32_t cardId = card(1, QStringLiteral("TST0002"), {});
  work(cardId, "FirstDate, Spec, Advice|#03/01/2026 09:00#, 0, 'Заправка'");
  work(cardId, "FirstDate, Spec, Advice|#03/10/2026 09:00#, 0, 'Заправка'");
  open(cardId);
  EXPECT_EQ(tab(), frmCart::kWorks);
  EXPECT_EQ(statusText(), status("Режим: работа", "Действие: введите спецификацию"));
  ASSERT_TRUE(form->txtWork[0]->Visible());
  EXPECT_EQ(EditCell.Row, lastRow());
  EXPECT_EQ(EditCell.Col, frmCart::kWSpecText);

  // A worker's code is no TovarsSpec; the recommendation's stands for its type's active
  // TovarsSpec, which is set on the newest work with its goods written off.
  dialogs.clear();
  scan(QStringLiteral("7$Workers"));
  EXPECT_EQ(messages(), QStringList{"Не правильный штрих-код!"});
  EXPECT_EQ(state(), (std::pair<int, int>{2, 1}));
  form->ViewText(frmCart::kWSpecText, 0, false);
  scan(QStringLiteral("1$CartCardsAdvice"));
  EXPECT_EQ(rows("SELECT Spec FROM CartCardsTable WHERE Id_main = ? ORDER BY Id", {cardId}),
            (QStringList{"0", "1"}));
  EXPECT_EQ(tab(), frmCart::kGoods);
  EXPECT_EQ(statusText(), status("Режим: работа", "Действие: контроль списанной комплектовки"));

  // Enter on the goods confirms them; the full cartridge is weighed next.
  int enter = vb::vbKeyReturn;
  form->fgrWork_KeyDown(enter, 0);
  EXPECT_EQ(tab(), frmCart::kQuality);
  EXPECT_EQ(statusText(), status("Режим: работа", "Действие: введите вес полного картриджа"));
  EXPECT_EQ(state(), (std::pair<int, int>{2, 4}));
  EXPECT_EQ(EditCell.Col, 4);
  EXPECT_EQ(EditCell.Row, lastRow());
  scan(QStringLiteral("640"));
  EXPECT_EQ(rows("SELECT Weight FROM CartCardsTable WHERE Id_main = ? ORDER BY Id DESC", {cardId}).value(0), "640");
  expectFinished();
}

TEST_F(BarCodeModeTest, AWorkedCartridgeIsIssuedOnItsDate) {
  const std::int32_t cardId = card(1, QStringLiteral("TST0003"), {1, 10});
  open(cardId);
  EXPECT_EQ(tab(), frmCart::kWorks);
  EXPECT_EQ(statusText(), status("Режим: выдача", "Действие: введите дату выдачи"));
  ASSERT_TRUE(form->ocxCalendar->Visible());
  EXPECT_EQ(form->fgrWork->Row(), lastRow());
  // Not an exchange-fund cartridge: the issue date ends it.
  EXPECT_EQ(state(), (std::pair<int, int>{3, 3}));
  form->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 12, 0, 0, 0));
  EXPECT_EQ(rows("SELECT Format(LastDate, 'dd.mm.yyyy') FROM CartCardsTable WHERE Id_main = ? ORDER BY Id", {cardId}),
            (QStringList{"Null", "12.03.2026"}));
  expectFinished();
}

TEST_F(BarCodeModeTest, AnExchangeFundCartridgeChangesItsOwnerWhenIssued) {
  const std::int32_t cardId = card(1, QStringLiteral("TST0004"), {1, 10});
  run({QStringLiteral("UPDATE CartCards SET Eternal = True WHERE Id = %1").arg(cardId)});
  open(cardId);
  EXPECT_EQ(state(), (std::pair<int, int>{3, 2}));
  // After the issue date the client card opens on the exchange-fund tab; the owner
  // chosen there is stored at once and ends the issue.
  std::vector<QString> seen;
  vb::Forms::registerFactory(QStringLiteral("frmClient"), [this, &seen] {
    seen.push_back(QString::number(tab()) + u'|' + statusText());
    return static_cast<vb::Form*>(new PickerForm(2));
  });
  form->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 12, 0, 0, 0));
  EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("5|") +
                                        status("Режим: выдача", "Действие: смена владельца картриджа")}));
  expectFinished();
  EXPECT_EQ(rows("SELECT Client FROM CartCardsTable WHERE Id_main = ? ORDER BY Id", {cardId}),
            (QStringList{"1", "2"}));
  EXPECT_EQ(rows("SELECT Client FROM CartCards WHERE ID = ?", {cardId}), QStringList{"2"});
  vb::Forms::registerFactory(QStringLiteral("frmClient"), nullptr);
}

TEST_F(BarCodeModeTest, TheCardInTheModeAsAWorkerSeesIt) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  const std::int32_t received = card(1, QStringLiteral("TST0005"), {});
  work(received, "FirstDate, Spec, Advice|#03/01/2026 09:00#, 0, 'Заправка'");
  open(received);
  EXPECT_TRUE(testsupport::shoot(*form, QStringLiteral("frmCart_mode_work.png")));
  form->Unload();
  const std::int32_t worked = card(1, QStringLiteral("TST0006"), {1, 10});
  open(worked);
  EXPECT_TRUE(testsupport::shoot(*form, QStringLiteral("frmCart_mode_issue.png")));
}
