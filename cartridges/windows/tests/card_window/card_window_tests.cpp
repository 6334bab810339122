// The cartridge card window driven as a worker drives it: receiving a new card, the
// properties and their editors, the works tab and a work's TovarsSpec.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include "Clipboard.h"

#include "BoundCombo.h"
#include "CheckBox.h"
#include "CommandButton.h"
#include "DTPicker.h"
#include "FailingWrites.h"
#include "GridEditorHands.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Label.h"
#include "Menu.h"
#include "Runtime.h"
#include "SSTab.h"
#include "Shape.h"
#include "TextBox.h"
#include "Walk.h"
#include "WindowSize.h"
#include "cartridges/clsCart.h"
#include "cartridges/windows/CartCardReportSource.h"
#include "cartridges/windows/CartWorksPage.h"
#include "cartridges/windows/frmCart.h"
#include "clients/clsClient.h"
#include "foundation/ui/WorksChartHost.h"
#include "staff/windows/clsDGR.h"
#include "foundation/ui/GridListEditor.h"
#include "foundation/ui/GridUtils.h"
#include "caption_fit.h"
#include "cartridges/windows/tests/card_window_fixture.h"
#include "cartridges/windows/tests/client_picker.h"

namespace {

// Counts the drawings of the works chart.
class CountingChart final : public WorksChart {
 public:
  explicit CountingChart(int* drawings) : drawings_(drawings) {}
  void Init() override { ++*drawings_; }
  std::int32_t DrawHistory(const std::vector<vb::Date>&, const std::vector<std::int32_t>&,
                           const std::vector<std::int32_t>&, const std::vector<std::int32_t>&, std::int16_t, bool,
                           vb::Date, const QString&) override {
    return 0;
  }
  void Resize() override {}

 private:
  int* drawings_;
};

// Answers through the scripted dialogs and notes, for every question, what another
// workstation sees of the cards at that moment: a posting still open hides its rows.
class PeekingDialogs final : public vb::DialogSeam {
 public:
  explicit PeekingDialogs(vb::ScriptedDialogs& answers) : answers_(answers) { vb::setDialogs(this); }
  ~PeekingDialogs() override { vb::setDialogs(&answers_); }
  int msgBox(const QString& prompt, int style, const QString& title) override {
    dao::Database other = dao::OpenDatabase(MainDb.Name());
    seen << other.OpenRecordset(QStringLiteral("SELECT Count(*) FROM CartCardsTable"), dao::dbOpenSnapshot)(0)
                .Value()
                .toLong();
    return answers_.msgBox(prompt, style, title);
  }
  std::optional<QString> inputBox(const QString& p, const QString& t, const QString& d) override {
    return answers_.inputBox(p, t, d);
  }
  std::optional<QString> openFile(const vb::FileDialogRequest& r) override { return answers_.openFile(r); }
  std::optional<QString> saveFile(const vb::FileDialogRequest& r) override { return answers_.saveFile(r); }
  std::optional<QString> chooseFolder(const QString& t, const QString& d) override {
    return answers_.chooseFolder(t, d);
  }
  std::optional<std::uint32_t> chooseColor(std::uint32_t c) override { return answers_.chooseColor(c); }

  QList<std::int32_t> seen;

 private:
  vb::ScriptedDialogs& answers_;
};

}  // namespace

class CardWindowTest : public CardWindowFixture {
 protected:
  void SetUp() override {
    CardWindowFixture::SetUp();
    // The scale's forecast averages the client's cards, as the program wires it.
    setCardStepSource([](std::int32_t card) { return clsCart().PrognozAvgStepBetweenWorks(card); });
  }
  void TearDown() override {
    vb::Forms::setModalRunner(nullptr);
    setWorksChartMaker(nullptr);
    CardWindowFixture::TearDown();
  }

  frmCart& open(std::int32_t cardId) {
    CurrentCartCard = cardId;
    form = &vb::Forms::get<frmCart>();
    form->Show(vb::vbModeless);
    form->Form_Activate();
    return *form;
  }
  bool loaded() const { return vb::Forms::IsFormLoaded(QStringLiteral("frmCart")); }
  void tab(int t) { form->tbDoc->setTab(t); }
  void click(int row, int col) {
    form->fgrWork->setRow(row);
    form->fgrWork_MouseDown(vb::vbLeftButton, 0, testsupport::cellX(form->fgrWork, col), 0);
    EditCell.Row = static_cast<std::int16_t>(row);
    EditCell.Col = static_cast<std::int16_t>(col);
  }
  void edit(int row, int col) {
    click(row, col);
    form->fgrWork_DblClick();
  }
  void enter(const QString& text, int index = 0) {
    form->txtWork[index]->setText(text);
    int code = vb::vbKeyReturn;
    form->txtWork_KeyDown(index, code, 0);
  }
  bool editorOpen() const { return form->txtWork[0]->Visible(); }
  bool listOpen() const { return form->cbmWork->control()->Visible(); }
  bool calendarOpen() const { return form->ocxCalendar->Visible(); }
  QStringList list() const {
    QStringList out;
    vb::FlexGrid* g = form->cbmWork->core()->fgrSeek();
    for (int r = 0; r < g->Rows(); ++r) out << g->TextMatrix(r, 1);
    return out;
  }
  void choose(const QString& name) {
    vb::BoundCombo* combo = form->cbmWork->core();
    const int row = FlexFindRow(combo->fgrSeek(), 1, name);
    ASSERT_GE(row, 0) << name.toStdString();
    combo->fgrSeek()->setRow(row);
    combo->fgrSeek_MouseDown(vb::vbLeftButton, 0, 0, 0);
  }
  void tick() { form->chNew->setValue(vb::vbChecked); }
  QString cell(int row, int col) const { return form->fgrWork->TextMatrix(row, col); }
  QString value(int row) const { return cell(row, 3); }
  int rowsShown() const { return form->fgrWork->Rows() - 1; }

  frmCart* form = nullptr;
};

TEST_F(CardWindowTest, ANewCardOffersOnlyItsPropertiesUntilItIsStored) {
  SetPar(3, QStringLiteral("1"));
  SetPar(4, QStringLiteral("1"));
  open(0);
  EXPECT_EQ(value(frmCart::kRowModel), "12A");
  EXPECT_EQ(value(frmCart::kRowManuf), "HP");
  EXPECT_EQ(value(frmCart::kRowOwner), "Альфа");
  EXPECT_EQ(value(frmCart::kRowEternal), "Нет");
  EXPECT_FALSE(form->tbDoc->TabEnabled(frmCart::kWorks));
  tab(frmCart::kWorks);
  EXPECT_EQ(form->tbDoc->Tab(), frmCart::kProperties);
  EXPECT_EQ(messages(), QStringList{"Введите картридж в базу!"});
  EXPECT_TRUE(form->chNew->Visible());

  // "Нет" to the question stores nothing; "Да" stores the card and its reception work.
  dialogs.clear();
  dialogs.answer(vb::vbNo);
  tick();
  EXPECT_EQ(messages(), QStringList{"Подтверждаете ввод в базу картриджа без штрих - кода?"});
  EXPECT_EQ(rows("SELECT Count(*) FROM CartCards"), QStringList{"0"});
  dialogs.clear();
  edit(frmCart::kRowBarCode, 3);
  ASSERT_TRUE(editorOpen());
  // Typing the barcode of a free kind with an owner set stores the card at once.
  enter(QStringLiteral("B'7"));
  EXPECT_TRUE(messages().isEmpty());
  const QStringList stored = rows("SELECT ID, BarCode, SynhAdd FROM CartCards");
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].section(u'|', 1), "B'7|42");
  EXPECT_EQ(value(frmCart::kRowCode), stored[0].section(u'|', 0, 0));
  EXPECT_EQ(CurrentCartCard, stored[0].section(u'|', 0, 0).toInt());
  EXPECT_EQ(rows("SELECT Worker, Spec, SynhAdd FROM CartCardsTable"), QStringList{"7|0|0"});
  EXPECT_TRUE(form->tbDoc->TabEnabled(frmCart::kWorks));
  EXPECT_FALSE(form->chNew->Visible());
  tab(frmCart::kWorks);
  EXPECT_EQ(rowsShown(), 1);
}

TEST_F(CardWindowTest, TheAddBoxOnThePropertiesAsksAndRefuses) {
  card(1, QStringLiteral("B-100"), {1});
  struct Case {
    const char* what;
    int model;
    int client;
    const char* barcode;
    int answer;
    QStringList messages;
    int cards;
  } cases[] = {
      {"a numbered kind wants a barcode", 2, 1, "", 0, {"Укажите штрих-код!"}, 1},
      {"no owner", 1, 0, "Q1", 0, {"Укажите клиента!"}, 1},
      {"asked with the barcode, answered no", 1, 1, "Q1", vb::vbNo,
       {"Подтверждаете ввод в базу картриджа со штрих - кодом 'Q1'?"}, 1},
      {"a barcode of another card", 1, 1, "B-100", vb::vbYes,
       {"Подтверждаете ввод в базу картриджа со штрих - кодом 'B-100'?",
        "Картридж со штрих - кодом B-100 уже присутсвует в базе!"},
       1},
      {"stored", 1, 1, "Q1", vb::vbYes, {"Подтверждаете ввод в базу картриджа со штрих - кодом 'Q1'?"}, 2},
  };
  for (const Case& c : cases) {
    SetPar(3, QString::number(c.model));
    SetPar(4, QString::number(c.client));
    ScannedBarCode = QString::fromUtf8(c.barcode);
    dialogs.clear();
    if (c.answer) dialogs.answer(c.answer);
    open(0);
    tick();
    EXPECT_EQ(messages(), c.messages) << c.what;
    EXPECT_EQ(form->chNew->Value(), vb::vbUnchecked) << c.what;
    EXPECT_EQ(rows("SELECT Count(*) FROM CartCards"), QStringList{QString::number(c.cards)}) << c.what;
    vb::Forms::destroyAll();
  }
}

// A cartridge taken in at the counter: its code scanned, its new card opens with the last
// model and owner. "Ok", or "Да" to the closing question, stores it as "Добавить" does,
// with its checks and its question; refused by either, the card stays open with its
// values. A card the worker has not touched closes by "Выход" without a question.
TEST_F(CardWindowTest, ACartridgeTakenInIsStoredByOkOrByYesToTheClosingQuestion) {
  const QString confirm = QStringLiteral("Подтверждаете ввод в базу картриджа со штрих - кодом 'TST0300001'?");
  const QString save = QStringLiteral("Сохранить изменения?");
  struct Case {
    const char* what;
    int owner;           // the last owner, local setting 4
    bool modelChosen;    // the worker chooses the model in its list first
    int button;
    std::vector<int> answers;
    QStringList asked;
    bool stored;
    bool closed;
  } cases[] = {
      {"Ok, confirmed", 1, false, frmCart::kOk, {vb::vbYes}, {confirm}, true, true},
      {"Ok, declined", 1, false, frmCart::kOk, {vb::vbNo}, {confirm}, false, false},
      {"Ok without an owner", 0, false, frmCart::kOk, {}, {QStringLiteral("Укажите клиента!")}, false, false},
      {"Выход, untouched", 1, false, frmCart::kExit, {}, {}, false, true},
      {"Выход, saved", 1, true, frmCart::kExit, {vb::vbYes, vb::vbYes}, {save, confirm}, true, true},
      {"Выход, saved but declined", 1, true, frmCart::kExit, {vb::vbYes, vb::vbNo}, {save, confirm}, false, false},
      {"Выход, not saved", 1, true, frmCart::kExit, {vb::vbNo}, {save}, false, true},
      {"Выход, cancelled", 1, true, frmCart::kExit, {vb::vbCancel}, {save}, false, false},
  };
  for (const Case& c : cases) {
    run({"DELETE FROM CartCardsTable", "DELETE FROM CartCards"});
    // The worker who chooses the model changes it: the card opens with another one.
    SetPar(3, c.modelChosen ? QStringLiteral("4") : QStringLiteral("1"));
    SetPar(4, QString::number(c.owner));
    ScannedBarCode = QStringLiteral("TST0300001");
    dialogs.clear();
    open(0);
    if (c.modelChosen) {
      edit(frmCart::kRowModel, 3);
      ASSERT_TRUE(listOpen()) << c.what;
      choose(QStringLiteral("12A"));
    }
    for (int a : c.answers) dialogs.answer(a);
    form->cmbDoc[c.button]->press();
    EXPECT_EQ(messages(), c.asked) << c.what;
    EXPECT_EQ(loaded(), !c.closed) << c.what;
    EXPECT_EQ(rows("SELECT BarCode, Client FROM CartCards"),
              c.stored ? QStringList{"TST0300001|1"} : QStringList())
        << c.what;
    EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable"), QStringList{c.stored ? "1" : "0"}) << c.what;
    if (!c.closed) {
      EXPECT_EQ(value(frmCart::kRowBarCode), "TST0300001") << c.what;
      EXPECT_EQ(value(frmCart::kRowModel), "12A") << c.what;
      EXPECT_TRUE(form->cardNumberEmpty()) << c.what;
    }
    vb::Forms::destroyAll();
  }
}

TEST_F(CardWindowTest, AStoredCardOffersItsModelsFirstSpecificationAfterThePostingAndIsDrawn) {
  const QString confirm = QStringLiteral("Подтверждаете ввод в базу картриджа со штрих - кодом 'N1'?");
  const QString offer = QStringLiteral("У картриджа нет спецификаций на сборку!\r\nОткрыть форму редактирования спецификаций?");
  struct Case {
    const char* what;
    int model;
    int status;
    int offerAnswer;  // 0: not asked
  } cases[] = {
      {"a model with спецификации", 1, 1, 0},
      {"declined", 3, 1, vb::vbNo},
      {"accepted", 3, 1, vb::vbYes},
      {"a restricted user is not asked", 3, 4, 0},
  };
  int drawings = 0;
  setWorksChartMaker([&drawings](const WorksChartHost&) { return std::make_unique<CountingChart>(&drawings); });
  for (const Case& c : cases) {
    run({"DELETE FROM CartCardsTable", "DELETE FROM CartCards", "DELETE FROM TovarsSpec WHERE Id > 2"});
    UserStatus = c.status;
    SetPar(3, QString::number(c.model));
    SetPar(4, QStringLiteral("1"));
    ScannedBarCode = QStringLiteral("N1");
    dialogs.clear();
    dialogs.answer(vb::vbYes);
    if (c.offerAnswer) dialogs.answer(c.offerAnswer);
    open(0);
    drawings = 0;
    PeekingDialogs peek(dialogs);
    tick();
    QStringList asked{confirm};
    if (c.offerAnswer) asked << offer;
    if (c.offerAnswer == vb::vbYes) asked << QStringLiteral("«Спецификации» пока не входит в эту версию программы.");
    EXPECT_EQ(messages(), asked) << c.what;
    if (c.offerAnswer) {
      ASSERT_GE(peek.seen.size(), 2) << c.what;
      EXPECT_EQ(peek.seen[1], 1) << c.what << ": the reception work is committed before the offer";
    }
    EXPECT_EQ(rows("SELECT Count(*) FROM TovarsSpec WHERE Id_main = 3"),
              QStringList{c.offerAnswer == vb::vbYes ? "1" : "0"})
        << c.what;
    EXPECT_EQ(rows("SELECT Count(*) FROM CartCardsTable"), QStringList{"1"}) << c.what;
    EXPECT_TRUE(form->tbDoc->TabEnabled(frmCart::kWorks)) << c.what;
    EXPECT_EQ(drawings, 1) << c.what << ": the chart is drawn for the stored card";
    vb::Forms::destroyAll();
  }
}

TEST_F(CardWindowTest, TheAddBoxOnTheWorksCompletesTheReceptionWorkWithItsSpecification) {
  SetPar(30, QStringLiteral("1"));
  const std::int32_t c = card(1, QStringLiteral("C1"), {12});
  open(c);
  tab(frmCart::kWorks);
  tick();
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(list(), (QStringList{"Заправка # 1", "Рециклинг # 3"}));
  choose(QStringLiteral("Заправка # 1"));
  EXPECT_EQ(rowsShown(), 1);
  EXPECT_EQ(cell(1, frmCart::kWSpec), "1");
  EXPECT_EQ(cell(1, frmCart::kWSpecText), "Заправка # 1");
  EXPECT_EQ(cell(1, frmCart::kWLastDate), "12.03.2026 10:00");
  EXPECT_EQ(rows("SELECT Spec, BarCode, WorkDate FROM CartCardsTable"), QStringList{"1|C1|12.03.2026 10:00:00"});
  EXPECT_EQ(rows("SELECT QTYout FROM WHInput WHERE Id = 1"), QStringList{"1"});
  // The issue date and the worker reach the work with the tab's save.
  worker = 8;
  workerName = QStringLiteral("Сидоров");
  tab(frmCart::kProperties);
  EXPECT_EQ(rows("SELECT Worker, LastDate, SynhUpd FROM CartCardsTable"), QStringList{"7|12.03.2026 10:00:00|42"});
  EXPECT_TRUE(form->dayLimitsChanged());
}

TEST_F(CardWindowTest, OneWorkADayAndAModelWithoutSpecificationsRefuseANewWork) {
  SetPar(35, QStringLiteral("1"));
  open(card(1, QStringLiteral("C1"), {1, 12}));
  tab(frmCart::kWorks);
  tick();
  EXPECT_EQ(messages(), QStringList{"На 12.03.2026 уже выполнена работа над картриджем!"});
  EXPECT_EQ(rowsShown(), 2);
  EXPECT_EQ(form->chNew->Value(), vb::vbUnchecked);
  vb::Forms::destroyAll();

  // The reception work does not count: a second work the same day opens the calendar.
  dialogs.clear();
  open(card(1, QStringLiteral("C2"), {1, 5}));
  tab(frmCart::kWorks);
  tick();
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(rowsShown(), 3);
  EXPECT_TRUE(calendarOpen());
  // Unticking drops the unsaved row.
  form->chNew->setValue(vb::vbUnchecked);
  EXPECT_EQ(rowsShown(), 2);
  vb::Forms::destroyAll();

  dialogs.clear();
  dialogs.answer(vb::vbNo);
  open(card(3, QStringLiteral("C3"), {1}));
  tab(frmCart::kWorks);
  tick();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, "Добавление работ невозможно!");
  EXPECT_EQ(form->chNew->Value(), vb::vbUnchecked);
}

TEST_F(CardWindowTest, WhoMayChangeAWork) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  struct Case {
    int status;
    const char* shared35;
    bool adding;
    int worker;  // the one at the keyboard; the work is worker 7's
    bool allowed;
  } cases[] = {
      {1, "0", false, 8, true}, {2, "0", false, 7, true}, {2, "0", false, 8, false},
      {2, "1", false, 8, true}, {2, "0", true, 8, true},  {4, "0", false, 8, false},
  };
  open(c);
  tab(frmCart::kWorks);
  form->fgrWork->setRow(1);
  for (const Case& k : cases) {
    dialogs.clear();
    UserStatus = static_cast<std::int16_t>(k.status);
    SetParTotal(35, QString::fromLatin1(k.shared35));
    worker = k.worker;
    form->chNew->blockSignals(true);
    form->chNew->setValue(k.adding ? vb::vbChecked : vb::vbUnchecked);
    form->chNew->blockSignals(false);
    EXPECT_EQ(static_cast<CartWorksPage*>(form->page(frmCart::kWorks))->WorkerAllowAction(), k.allowed) << k.status << k.shared35 << k.adding << k.worker;
    EXPECT_EQ(messages(), k.allowed ? QStringList{} : QStringList{"Действие запрещено!"});
  }
}

TEST_F(CardWindowTest, AReceptionDateAfterTheIssueIsRefusedTheSameDayIsNot) {
  open(card(1, QStringLiteral("C1"), {1}));
  tab(frmCart::kWorks);
  form->fgrWork->setTextMatrix(1, frmCart::kWLastDate, QStringLiteral("10.03.2026 08:00"));
  edit(1, frmCart::kWFirstDate);
  ASSERT_TRUE(calendarOpen());
  form->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 11));
  EXPECT_EQ(messages(), QStringList{"Дата приема не может быть позже даты выдачи!"});
  EXPECT_EQ(cell(1, frmCart::kWFirstDate), "01.03.2026 09:00");
  edit(1, frmCart::kWFirstDate);
  form->ocxCalendar_DateClick(vb::Date::fromParts(2026, 3, 10));
  EXPECT_EQ(cell(1, frmCart::kWFirstDate), "10.03.2026 10:00");
  EXPECT_FALSE(calendarOpen());
}

TEST_F(CardWindowTest, AClosedMonthOpensNoEditor) {
  run({"INSERT INTO Periods ([Month], [Year], Closed) VALUES (3, 2026, True)"});
  open(card(1, QStringLiteral("C1"), {1}));
  tab(frmCart::kWorks);
  for (int col : {frmCart::kWFirstDate, frmCart::kWWorkerName, frmCart::kWSpecText}) {
    dialogs.clear();
    edit(1, col);
    EXPECT_FALSE(listOpen() || calendarOpen()) << col;
    EXPECT_EQ(messages(), QStringList{"На 01.03.2026 период редактирования документов закрыт!"}) << col;
  }
}

TEST_F(CardWindowTest, TheAutomaticDatesAndWorkerSettingsFillTheWork) {
  struct Case {
    const char* local30;
    const char* local66;
    int regime;
    const char* issued;
    bool calendar;
    const char* worker;
  } cases[] = {
      {"1", "1", 1, "12.03.2026 10:00", false, "8"},
      {"0", "1", 1, "", true, "8"},
      {"1", "-1", 1, "12.03.2026 10:00", false, "7"},
  };
  for (const Case& k : cases) {
    SetPar(30, QString::fromLatin1(k.local30));
    SetPar(66, QString::fromLatin1(k.local66));
    worker = 8;
    open(card(1, QStringLiteral("C") + QString::fromLatin1(k.local30) + QString::fromLatin1(k.local66), {1}));
    tab(frmCart::kWorks);
    edit(1, frmCart::kWSpecText);
    ASSERT_TRUE(listOpen());
    choose(QStringLiteral("Заправка # 1"));
    EXPECT_EQ(messages(), QStringList{}) << k.local30 << k.local66;
    EXPECT_EQ(cell(1, frmCart::kWLastDate), QString::fromLatin1(k.issued)) << k.local30 << k.local66;
    EXPECT_EQ(calendarOpen(), k.calendar) << k.local30 << k.local66;
    EXPECT_EQ(cell(1, frmCart::kWWorker), QString::fromLatin1(k.worker)) << k.local30 << k.local66;
    vb::Forms::destroyAll();
  }
}

TEST_F(CardWindowTest, ShortStockLeavesTheWorkWithoutSpecificationAndMovesNothing) {
  run({"UPDATE WHInput SET QTYout = QTY, Closed = True"});
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  open(c);
  tab(frmCart::kWorks);
  form->fgrWork->setTextMatrix(1, frmCart::kWSpec, QStringLiteral("0"));
  edit(1, frmCart::kWSpecText);
  choose(QStringLiteral("Заправка # 1"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, "На складе нет всей комплектовки");
  EXPECT_EQ(cell(1, frmCart::kWSpecText), " # ");
  EXPECT_EQ(rows("SELECT Count(*) FROM WHOutput"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT Spec FROM CartCardsTable"), QStringList{"0"});
}

TEST_F(CardWindowTest, TheMakerTypeAndModelListsFollowEachOther) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  open(c);
  edit(frmCart::kRowManuf, 3);
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(list(), (QStringList{"Canon", "HP"}));
  choose(QStringLiteral("Canon"));
  EXPECT_EQ(value(frmCart::kRowType), "");
  EXPECT_EQ(value(frmCart::kRowModel), "");
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(list(), QStringList{"Лазерный"});
  choose(QStringLiteral("Лазерный"));
  EXPECT_EQ(list(), QStringList{"FX-10"});
  choose(QStringLiteral("FX-10"));
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(cell(frmCart::kRowModel, 1), "3");
  EXPECT_TRUE(form->isDirty(frmCart::kProperties));
  form->cmbDoc[GridEditorForm::kOk]->press();
  EXPECT_FALSE(loaded());
  EXPECT_EQ(rows("SELECT Model, SynhUpd FROM CartCards"), QStringList{"3|42"});

  // Under stock accounting a card with a worked work keeps its model.
  run({"UPDATE CartCardsTable SET Spec = 1"});
  open(c);
  dialogs.clear();
  edit(frmCart::kRowManuf, 3);
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(messages(), QStringList{"Нельзя менять параметры картриджа в карте , если по нему уже выполнены работы!"});
}

TEST_F(CardWindowTest, TypedPropertiesAreCheckedAndComposed) {
  const std::int32_t c = card(2, QStringLiteral("TST5"), {1});
  open(c);
  struct Case {
    int row;
    const char* typed;
    const char* shown;
  } cases[] = {
      {frmCart::kRowCountDo, "три", "0"},
      {frmCart::kRowCountDo, "99999", "0"},
      {frmCart::kRowCountRemDo, "2", "2"},
      {frmCart::kRowBarCode, "123", "TST123"},
      {frmCart::kRowBarCode, "абв", "TST0"},
  };
  for (const Case& k : cases) {
    edit(k.row, 3);
    ASSERT_TRUE(editorOpen()) << k.typed;
    enter(QString::fromUtf8(k.typed));
    EXPECT_EQ(value(k.row), QString::fromUtf8(k.shown)) << k.typed;
  }
  // A barcode longer than its field is refused with a message; the box keeps it.
  edit(frmCart::kRowBarCode, 3);
  enter(QString(60, u'7'));
  EXPECT_EQ(messages(), QStringList{"Штрих-код длиннее 50 знаков!"});
  EXPECT_TRUE(editorOpen());
}

// A new card with its barcode and owner is stored at once by a remark typed into
// «Примечание»: nothing of it is left unsaved, and «Выход» closes without a question.
TEST_F(CardWindowTest, ANewCardStoredByItsRemarkClosesWithoutAQuestion) {
  SetPar(3, QStringLiteral("1"));
  SetPar(4, QStringLiteral("1"));
  ScannedBarCode = QStringLiteral("TST0300001");
  open(0);
  edit(frmCart::kRowRemark, 3);
  enter(QStringLiteral("треснул корпус"));
  EXPECT_EQ(rows("SELECT BarCode, Client, Remark FROM CartCards"), QStringList{"TST0300001|1|треснул корпус"});
  dialogs.clear();
  EXPECT_FALSE(form->HasUnsavedChanges());
  form->cmbDoc[GridEditorForm::kExit]->press();
  EXPECT_EQ(messages(), QStringList());
  EXPECT_FALSE(loaded());
  EXPECT_EQ(rows("SELECT BarCode, Client, Remark FROM CartCards"), QStringList{"TST0300001|1|треснул корпус"});
}

TEST_F(CardWindowTest, AFailedSaveKeepsTheEditAndTheWindow) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  open(c);
  edit(frmCart::kRowRemark, 3);
  enter(QStringLiteral("треснул корпус"));
  EXPECT_TRUE(form->HasUnsavedChanges());
  {
    testsupport::FailingWrite fail(MainDb, 1);
    form->cmbDoc[GridEditorForm::kOk]->press();
  }
  EXPECT_TRUE(loaded());
  EXPECT_TRUE(form->isDirty(frmCart::kProperties));
  EXPECT_EQ(rows("SELECT Remark FROM CartCards"), QStringList{"Null"});
  form->cmbDoc[GridEditorForm::kOk]->press();
  EXPECT_FALSE(loaded());
  EXPECT_EQ(rows("SELECT Remark FROM CartCards"), QStringList{"треснул корпус"});
  // "Выход" writes nothing.
  open(c);
  edit(frmCart::kRowRemark, 3);
  enter(QStringLiteral("другое"));
  form->cmbDoc[GridEditorForm::kExit]->press();
  EXPECT_EQ(rows("SELECT Remark FROM CartCards"), QStringList{"треснул корпус"});
}

// The card open at this workstation; another workstation then gives it another owner and
// remark. The remark this window then stores with «Ok» is refused as a stale edit (3197):
// the other's change stays, nothing of this window's is written, and the card shows its
// properties as stored now, nothing left to ask on closing; its next edit is stored.
TEST_F(CardWindowTest, PropertiesReadBeforeAnotherWorkstationChangedTheCardWriteNothing) {
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  open(c);
  ASSERT_TRUE(testsupport::runOnAnotherWorkstation(
      {QStringLiteral("UPDATE CartCards SET Client = 2, Remark = 'чужое' WHERE ID = %1").arg(c)}));
  dialogs.clear();
  edit(frmCart::kRowRemark, 3);
  enter(QStringLiteral("треснул корпус"));
  form->cmbDoc[GridEditorForm::kOk]->press();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("3197 "))) << messages()[0].toStdString();
  EXPECT_EQ(rows("SELECT Client, Remark FROM CartCards"), QStringList{"2|чужое"});
  ASSERT_TRUE(loaded());
  EXPECT_EQ(value(frmCart::kRowRemark), QStringLiteral("чужое"));
  EXPECT_EQ(value(frmCart::kRowOwner), QStringLiteral("Бета"));
  EXPECT_FALSE(form->HasUnsavedChanges());
  dialogs.clear();
  edit(frmCart::kRowRemark, 3);
  enter(QStringLiteral("треснул корпус"));
  form->cmbDoc[GridEditorForm::kOk]->press();
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(rows("SELECT Client, Remark FROM CartCards"), QStringList{"2|треснул корпус"});
}

TEST_F(CardWindowTest, TheOwnerIsChosenInTheClientPicker) {
  vb::Forms::registerFactory(QStringLiteral("frmClient"), [] { return static_cast<vb::Form*>(new PickerForm(2)); });
  const std::int32_t c = card(1, QStringLiteral("C1"), {1});
  open(c);
  edit(frmCart::kRowOwner, 3);
  EXPECT_EQ(value(frmCart::kRowOwner), "Бета");
  EXPECT_EQ(rows("SELECT Client FROM CartCardsTable"), QStringList{"2"});
  EXPECT_EQ(journal(c).last(), "Установка клиента Бета");
  EXPECT_TRUE(form->isDirty(frmCart::kProperties));

  // A new card has no owner yet (a fresh install remembers no client): the picker opens
  // on it as well, and its choice waits for the card to be stored.
  vb::Forms::destroyAll();
  SetPar(3, QStringLiteral("1"));
  SetPar(4, QStringLiteral("0"));
  dialogs.clear();
  open(0);
  ASSERT_EQ(value(frmCart::kRowOwner), "");
  edit(frmCart::kRowOwner, 3);
  EXPECT_EQ(messages(), QStringList());
  EXPECT_EQ(value(frmCart::kRowOwner), "Бета");
  EXPECT_EQ(CurrentClient, 2);
}

TEST_F(CardWindowTest, TheScaleStandsOnItsRulerRightOfTheGridAtEverySize) {
  const std::int32_t c = card(1, QStringLiteral("B-100"), {1, 5, 12});
  open(c);
  constexpr int pixel = 15;  // positions are whole pixels
  for (int width : {10500, 16000}) {
    form->setWidth(width);
    form->FormResize();
    const vb::Shape* ruler = form->shWrap;
    const int left = ruler->Left();
    EXPECT_GE(left, form->fgrWork->Left() + form->fgrWork->Width()) << width;
    EXPECT_LE(left + ruler->Width(), form->ScaleWidth()) << width;
    EXPECT_EQ(ruler->Top(), form->fgrWork->Top());
    int below = ruler->Top();
    for (int i = 1; i <= 8; ++i) {
      const vb::Shape* cell = form->shGrad[i];
      EXPECT_NEAR(cell->Left(), left + 40, pixel) << i;
      EXPECT_GE(cell->Top(), below) << i << ": the cells follow each other downwards";
      below = cell->Top() + cell->Height();
      EXPECT_NEAR(form->lbWrap[i]->Left() + form->lbWrap[i]->Width(), left - 30, 2 * pixel) << i;
    }
    EXPECT_LE(below, ruler->Top() + ruler->Height());
    for (int i = 0; i <= 8; ++i) {
      EXPECT_NEAR(form->lnWrap[i]->X2(), left, pixel) << i;
      EXPECT_EQ(form->lnWrap[i]->X2() - form->lnWrap[i]->X1(), 120) << i << ": the tick keeps its length";
    }
  }
  EXPECT_EQ(form->lbGrad[0]->Caption(), "OEM");
  EXPECT_TRUE(form->shGrad[2]->Visible());
  EXPECT_FALSE(form->shGrad[4]->Visible());
}

// On a workstation of 1366x768 a card opens at the size it was closed at, laid out for
// that size, larger or smaller than its design; a work taken into an act shows its icon
// before its issue date, and the date and its time stand whole beside it.
TEST_F(CardWindowTest, ACardOpensLaidOutForItsRememberedSizeWithItsDatesWhole) {
  vb::Screen::simulate(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728));
  const std::int32_t c = card(1, QStringLiteral("B-100"), {1, 5});
  run({"INSERT INTO AccountT (Id) VALUES (1)", "INSERT INTO AccountActT (Id, Id_main) VALUES (1, 1)",
       "INSERT INTO AccountAct (Id, Id_main) VALUES (1, 1)",
       "UPDATE CartCardsTable SET LastDate = #03/06/2026 15:00#, Id_actT = 1 WHERE Id = 2"});
  const struct {
    const char* geometry;  // top/left/width/height
    int width, height;     // twips
  } sizes[] = {{"", 11500, 7600}, {"300/450/19500/10200", 19500, 10200}, {"300/450/10500/6900", 10500, 6900}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.geometry);
    SetPar(14, QString::fromLatin1(size.geometry));
    open(c);
    QApplication::processEvents();
    ASSERT_NEAR(form->Width(), size.width, 15);
    ASSERT_NEAR(form->Height(), size.height, 15);
    // As shown, the controls stand where the layout puts them for this size.
    const QList<vb::Control*> placed{form->cmbDoc[frmCart::kOk], form->tbDoc, form->fgrWork, form->shWrap, form->frTalon};
    auto where = [&placed] {
      QStringList out;
      for (const vb::Control* p : placed)
        out << QStringLiteral("%1 %2,%3 %4x%5").arg(p->Name()).arg(p->x()).arg(p->y()).arg(p->width()).arg(p->height());
      return out;
    };
    const QStringList shown = where();
    form->FormResize();
    EXPECT_EQ(shown, where());
    const vb::Control* ok = form->cmbDoc[frmCart::kOk];
    EXPECT_NEAR(ok->Left() + ok->Width(), form->ScaleWidth() - 300, 15);
    tab(frmCart::kWorks);
    form->fgrWork->setRow(2);
    form->fgrWork->setCol(frmCart::kWLastDate);
    EXPECT_FALSE(form->fgrWork->CellPicture().isNull()) << "the act's icon";
    EXPECT_EQ(testutils::cutDates(form->fgrWork), QStringList());
    form->Unload();
  }
  vb::Screen::simulate({});
}

// A card with more works than its tab shows: beside the vertical scroll bar every
// heading of the works reads whole, the last («Причина брака») too, at the card's own
// size and at a wider one.
TEST_F(CardWindowTest, TheWorksHeadingsStayWholeBesideTheScrollBar) {
  vb::Screen::simulate(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728));
  std::vector<int> days;
  for (int d = 1; d <= 28; ++d) days.push_back(d);
  const std::int32_t c = card(1, QStringLiteral("B-100"), days);
  for (const char* geometry : {"", "300/450/19500/10200"}) {
    SCOPED_TRACE(geometry);
    SetPar(14, QString::fromLatin1(geometry));
    open(c);
    tab(frmCart::kWorks);
    QApplication::processEvents();
    QTableView* view = form->fgrWork->view();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    QHeaderView* h = view->horizontalHeader();
    for (int col = 0; col < form->fgrWork->Cols(); ++col) {
      const QString heading = form->fgrWork->TextMatrix(0, col);
      if (heading.isEmpty() || h->sectionSize(col) == 0) continue;
      SCOPED_TRACE(heading.toStdString());
      EXPECT_GE(h->sectionSize(col), h->sectionSizeHint(col));
      EXPECT_LE(h->sectionViewportPosition(col) + h->sectionSize(col), view->viewport()->width());
    }
    form->Unload();
  }
  vb::Screen::simulate({});
}

// With the tape talon the card shows the talon's ready time where the passport button
// stands, by default the moment the card opened, a date and its time: the box shows it
// whole at every size, clear of the talon's options and of the buttons.
TEST_F(CardWindowTest, TheTapeTalonsReadyTimeIsSeenWhole) {
  vb::Screen::simulate(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728));
  SetParTotal(38, QStringLiteral("3"));
  const std::int32_t c = card(1, QStringLiteral("B-100"), {1, 5});
  for (const char* geometry : {"", "300/450/19500/10200"}) {
    SCOPED_TRACE(geometry);
    SetPar(14, QString::fromLatin1(geometry));
    open(c);
    QApplication::processEvents();
    const vb::TextBox* box = form->txTalonTime;
    ASSERT_TRUE(box->isVisibleTo(form));
    EXPECT_EQ(box->Text(), vb::Now().toDisplayText());
    QStringList cut;
    for (const QString& f : testutils::cutTextBoxes(form))
      if (f.startsWith(QStringLiteral("txTalonTime"))) cut << f;
    EXPECT_EQ(cut, QStringList());
    const QRect time = box->geometry();
    for (const vb::Control* other : std::initializer_list<const vb::Control*>{
             form->frTalon, form->chNew, form->cmbDoc[frmCart::kDelete], form->cmbDoc[frmCart::kExit],
             form->cmbDoc[frmCart::kOk]})
      EXPECT_FALSE(other->isVisibleTo(form) && time.intersects(other->geometry())) << other->Name().toStdString();
    form->Unload();
  }
  vb::Screen::simulate({});
}

// The works chart of a card with five years of monthly refills, in the band between the
// grid and the buttons at every size the card opens at, larger or smaller than its
// design, or is resized or maximised to: nothing of it over the grid or the buttons, its
// baseline as wide as the grid, and as many of the latest months as the band has room
// for, each month's number apart from its neighbours'.
TEST_F(CardWindowTest, TheWorksChartKeepsItsBandAndShowsTheMonthsItHasRoomFor) {
  // Under the walks' window manager, which maximises the window.
  KARVO_WALK_NEEDS_DISPLAY();
  vb::Screen::simulate(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728));
  setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
  // Refills, and works issued without a спецификация, which the chart counts in no class.
  const std::int32_t refilled = card(1, QStringLiteral("B-100"), {1});
  const std::int32_t unclassed = card(1, QStringLiteral("B-200"), {1});
  for (int k = 60; k >= 1; --k) {
    const vb::Date at = vb::Date::fromParts(2026, 3, 2, 9).addMonths(-k);
    for (const auto& [c, spec] : {std::pair{refilled, 1}, std::pair{unclassed, 0}})
      MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate, Worker, Spec, Client) "
                                    "VALUES (?, ?, ?, 7, ?, 1)"),
                     dao::dbFailOnError, {c, at, at.addDays(1), spec});
  }
  // The chart as the card shows it now: what lies outside its band, the month numbers
  // crowded, and the months shown.
  struct Shown {
    QStringList outside, crowded, months;
    int baselineShort = 0;  // twips between the baseline's end and the grid's right edge
  };
  const auto shown = [this] {
    QApplication::processEvents();
    Shown out;
    const int gridBottom = form->fgrWork->Top() + form->fgrWork->Height();
    const int buttons = form->cmbDoc[frmCart::kOk]->Top();
    // Every part of the chart the window shows: what it drew last, and anything left
    // shown of an earlier drawing.
    for (const vb::Control* e : form->findChildren<vb::Control*>()) {
      static const QStringList parts{"lnDgr", "lbDgr", "shDgr", "lbYear"};
      if (!parts.contains(e->Name()) || !e->isVisibleTo(form)) continue;
      int top = e->Top(), bottom = e->Top() + e->Height();
      if (auto* l = qobject_cast<const vb::Line*>(e)) {
        top = std::min(l->Y1(), l->Y2());
        bottom = std::max(l->Y1(), l->Y2());
      }
      if (top < gridBottom || bottom > buttons)
        out.outside << QStringLiteral("%1(%2) %3..%4").arg(e->Name()).arg(e->Index()).arg(top).arg(bottom);
    }
    for (int i : form->lbDgr.indexes()) {
      const vb::Label* l = form->lbDgr(i);
      if (i == 0 || l->AutoSize() || !l->isVisibleTo(form)) continue;
      out.months << l->Caption();
      if (QFontMetrics(l->font()).horizontalAdvance(l->Caption() + u'0') > l->width()) out.crowded << l->Caption();
    }
    if (form->lnDgr.exists(2))
      out.baselineShort = form->fgrWork->Left() + form->fgrWork->Width() - form->lnDgr(2)->X2();
    return out;
  };
  // The months: all 61 since the first, as many of the latest as have room, or none
  // where no work has a class (the axes alone).
  enum Months { All, Room, None };
  const auto expectWhole = [](const Shown& now, Months months) {
    EXPECT_EQ(now.outside, QStringList());
    EXPECT_EQ(now.crowded, QStringList());
    EXPECT_LE(std::abs(now.baselineShort), 300) << "the baseline follows the grid";
    if (months == None) {
      EXPECT_EQ(now.months, QStringList());
      return;
    }
    if (months == All) {
      EXPECT_EQ(now.months.size(), 61);
    } else {
      EXPECT_GE(now.months.size(), 12);
      EXPECT_LT(now.months.size(), 61);
    }
    EXPECT_EQ(now.months.value(now.months.size() - 1), QStringLiteral("03"));
  };
  for (const std::int32_t c : {refilled, unclassed}) {
    SCOPED_TRACE(c == refilled ? "refills" : "works of no class");
    const auto months = [&](Months withRoom) { return c == unclassed ? None : withRoom; };
    const struct {
      const char* geometry;  // top/left/width/height
      Months months;
    } sizes[] = {{"", Room}, {"300/450/19500/10200", All}, {"300/450/10500/6900", Room}};
    for (const auto& size : sizes) {
      SCOPED_TRACE(size.geometry);
      SetPar(14, QString::fromLatin1(size.geometry));
      open(c);
      expectWhole(shown(), months(size.months));
      form->Unload();
    }

    // Resized by the worker, larger and smaller again, and maximised: the chart follows
    // every time, with the months a card opened at that size shows.
    SetPar(14, QString());
    open(c);
    const QStringList designed = shown().months;
    // Under a window manager the new size comes back a moment after it is asked for, as
    // the worker's drag does: the chart is looked at once the window holds it.
    const auto resizeTo = [&](int width, int height) { testsupport::resizeAsTheWorker(form, width, height); };
    ASSERT_NO_FATAL_FAILURE(resizeTo(19500, 10200));
    {
      SCOPED_TRACE("resized larger");
      expectWhole(shown(), months(All));
    }
    ASSERT_NO_FATAL_FAILURE(resizeTo(11500, 7600));
    {
      SCOPED_TRACE("resized back");
      const Shown back = shown();
      expectWhole(back, months(Room));
      EXPECT_EQ(back.months, designed);
    }
    // The window manager maximises the window when it comes to it.
    const int normalWidth = form->Width();
    form->setWindowState(vb::vbMaximized);
    ASSERT_TRUE(testsupport::waitForSettledSize(form, [&] { return form->Width() > normalWidth + 300; }))
        << "the window manager maximises no window";
    {
      SCOPED_TRACE("maximised");
      const Shown maximised = shown();
      expectWhole(maximised, months(maximised.months.size() == 61 ? All : Room));
      if (c == refilled) {
        EXPECT_GT(maximised.months.size(), designed.size());
      }
    }
    form->Unload();
  }
  vb::Screen::simulate({});
}

// The talon frame beside the buttons keeps its caption and its options whole as the card
// opens and after every resize: nothing of the window, the works chart's month and year
// captions included, stands over it.
TEST_F(CardWindowTest, NothingStandsOverTheTalonFrameAfterAResize) {
  setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
  const std::int32_t c = card(1, QStringLiteral("B-100"), {1});
  for (int k = 14; k >= 1; --k) {
    const vb::Date at = vb::Date::fromParts(2026, 3, 2, 9).addMonths(-k);
    MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate, Worker, Spec, Client) "
                                  "VALUES (?, ?, ?, 7, 1, 1)"),
                   dao::dbFailOnError, {c, at, at.addDays(1)});
  }
  SetPar(14, QString());
  open(c);
  // The controls shown over the frame: stacked above it and meeting it.
  const auto over = [this] {
    QApplication::processEvents();
    QStringList out;
    const QObjectList& stack = form->frTalon->parentWidget()->children();
    for (qsizetype i = stack.indexOf(form->frTalon) + 1; i < stack.size(); ++i) {
      const auto* w = qobject_cast<const QWidget*>(stack[i]);
      if (w && w->isVisibleTo(form) && w->geometry().intersects(form->frTalon->geometry()))
        out << QStringLiteral("%1(%2)").arg(w->objectName()).arg(qobject_cast<const vb::Control*>(w)
                                                                        ? static_cast<const vb::Control*>(w)->Index()
                                                                        : -1);
    }
    return out;
  };
  ASSERT_TRUE(form->frTalon->isVisibleTo(form));
  ASSERT_GT(form->lbDgr.Count(), 12) << "the chart shows its months";
  EXPECT_EQ(over(), QStringList()) << "as opened";
  const struct {
    int width, height;
  } sizes[] = {{19500, 10200}, {11500, 7600}, {13000, 8400}, {11500, 7600}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width).arg(size.height).toStdString());
    ASSERT_NO_FATAL_FAILURE(testsupport::resizeAsTheWorker(form, size.width, size.height));
    EXPECT_EQ(over(), QStringList());
  }
}

TEST_F(CardWindowTest, TheCardAsAWorkerSeesIt) {
  if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "only under a real display with KARVO_SCREENSHOT_DIR";
  const std::int32_t c = card(1, QStringLiteral("B-100"), {1, 5, 12});
  run({"UPDATE CartCardsTable SET Advice = 'Заправка', LastDate = #03/06/2026 15:00#, Remark = 'течёт' WHERE Id = 2"});
  // The chart the program draws with.
  setWorksChartMaker([](const WorksChartHost& host) { return std::make_unique<clsDGR>(host); });
  open(c);
  EXPECT_GT(form->shDgr.Count(), 1) << "the issued refill's bar";
  EXPECT_TRUE(testsupport::shoot(*form, QStringLiteral("frmCart_properties.png")));
  tab(frmCart::kWorks);
  EXPECT_TRUE(testsupport::shoot(*form, QStringLiteral("frmCart_works.png")));
  edit(3, frmCart::kWSpecText);
  EXPECT_TRUE(testsupport::shoot(*form, QStringLiteral("frmCart_spec_list.png")));
}

// What the passports and the recommendation sheet read of the window: the works tab's
// rows by their columns, the current row (-1 on the caption row) and the work's text;
// no rows while another tab is shown.
TEST_F(CardWindowTest, TheWindowIsTheSourceOfTheCardsPrintouts) {
  const std::int32_t c = card(1, QStringLiteral("B-100"), {1, 5});
  run({"UPDATE CartCardsTable SET Advice = 'Почистить', LastDate = #03/06/2026 15:00# WHERE Id = 2"});
  open(c);
  const printing::CartCardSource* source = CartCardReportSource::find();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->fgrWork().empty());
  EXPECT_EQ(source->fgrWorkRow(), -1);
  tab(frmCart::kWorks);
  const std::vector<printing::CardWorkRow> rows = source->fgrWork();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].FirstDate, QStringLiteral("05.03.2026 09:00"));
  EXPECT_EQ(rows[1].Worker, QStringLiteral("Петров"));
  EXPECT_EQ(rows[1].Advice, QStringLiteral("Почистить"));
  EXPECT_EQ(rows[1].Spec, cell(2, frmCart::kWSpecText));
  EXPECT_EQ(rows[1].LastDate, QStringLiteral("06.03.2026 15:00"));
  form->fgrWork->setRow(1);
  EXPECT_EQ(source->fgrWorkRow(), 0);
  form->fgrWork->setRow(0);
  EXPECT_EQ(source->fgrWorkRow(), -1);
  form->txtWork[1]->setText(QStringLiteral("Не ронять."));
  EXPECT_EQ(source->txtWork1(), QStringLiteral("Не ронять."));
}
