// The filter strip of the main window: the lists its combos load, the quick periods, the
// view options, the column-value filter, the reset of each section, the context menu's
// client filter and the sales client picker.
#include <QApplication>
#include <QTimer>

#include "GridEditorHands.h"
#include "filter_fixture.h"
#include "MainDatabase.h"
#include "foundation/ui/GridUtils.h"

namespace {

vb::Date day(int y, int m, int d) { return vb::Date::fromParts(y, m, d); }

// A client card standing in for the picker: it chooses a client as it loads and closes.
class PickingClientCard : public vb::Form {
 public:
  PickingClientCard(std::int32_t choice) : Form(QStringLiteral("frmClient")), choice_(choice) {}
  void Form_Load() override {
    // The client must be read before the next line overwrites it, as this is how a test sees which
    // client the card was opened on.
    shownWith = CurrentClient;
    CurrentClient = choice_;
    // The zero timer puts the unloading off until the event loop runs, so the form does not unload
    // inside its own load.
    QTimer::singleShot(0, this, [this] { Unload(); });
  }
  // Static, so that a test can read it after the card is gone. A test that sets it to -1 and still
  // finds -1 knows that no card was loaded.
  static inline std::int32_t shownWith = -1;

 private:
  std::int32_t choice_;
};

}  // namespace

// Both codes must be set before models are listed: manufacturer 1 with type 0 gives nothing, while
// 1 with 1 gives two names, sorted although they were inserted the other way round.
TEST_F(FilterStripTest, TheModelListStaysEmptyUntilAManufacturerAndATypeAreChosen) {
  frmStartN& w = loadMainWindow();
  const struct {
    std::int16_t module;
    std::int32_t manuf, type;
    QStringList models;
  } cases[] = {
      {1, 0, 0, {}},
      {1, 1, 0, {}},
      {1, 0, 1, {}},
      {1, 1, 1, {"CC530A", "CE285A"}},
      {1, 1, 2, {"HP 21"}},
      {6, 2, 1, {"FX-10"}},
      {3, 1, 1, {"LaserJet 1010"}},  // the service section lists apparatus
      {3, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "section " << c.module << ", manufacturer " << c.manuf << ", type " << c.type);
    // The section is set before the focus handler runs, because the handler chooses between
    // cartridge and apparatus models by it.
    ActiveModule = c.module;
    w.cbmManuf->setCode(c.manuf);
    w.cbmType->setCode(c.type);
    // The handler is called directly, so this test needs neither a shown window nor real focus.
    w.cbmCart->GotFocus();
    EXPECT_EQ(listOf(w.cbmCart), c.models);
  }
}

TEST_F(FilterStripTest, TheListsLoadedAtFocusFollowTheSectionAndTheChosenGroup) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  w.cbmType->GotFocus();
  EXPECT_EQ(listOf(w.cbmType), (QStringList{"Лазерный", "Струйный"}));
  // Without a group only the clients without one, and no client without a name.
  w.cbmGoods[0]->GotFocus();
  // "Петров Иван" is missing because he belongs to group 1, and client 3 because his name is only
  // spaces.
  EXPECT_EQ(listOf(w.cbmGoods[0]), (QStringList{"Иванов Петр", "Сидоров"}));
  w.cbmGroupe[0]->setCode(1);
  w.cbmGoods[0]->GotFocus();
  EXPECT_EQ(listOf(w.cbmGoods[0]), QStringList{"Петров Иван"});
  // Two marks or more begin with the row for works without a mark.
  w.cbmMark->GotFocus();
  // The marks keep the order of their insertion; sorted by name, "Полосы" would come before
  // "Хороший".
  EXPECT_EQ(listOf(w.cbmMark), (QStringList{"Нет данных", "Хороший", "Полосы"}));
  // The added row has the code -1, which keeps it apart from 0, the code of a combo with nothing
  // chosen.
  EXPECT_EQ(w.cbmMark->fgrSeek()->TextMatrix(0, 0), "-1");

  ActiveModule = 3;
  w.cbmType->GotFocus();
  // The same combo now reads the apparatus types, so a list loaded in one section is not reused in
  // another.
  EXPECT_EQ(listOf(w.cbmType), QStringList{"Принтер"});
  ActiveModule = 6;
  w.cbmGoods[1]->GotFocus();
  EXPECT_EQ(listOf(w.cbmGoods[1]), QStringList{"Чип CE285A"});
  w.cbmGroupe[1]->setCode(1);
  w.cbmGoods[1]->GotFocus();
  EXPECT_EQ(listOf(w.cbmGoods[1]), QStringList{"Тонер HP 1010"});
}

TEST_F(FilterStripTest, AChoiceClearsTheFiltersThatDependOnItAndRemembersWhatOthersRead) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  w.cbmCart->setCode(4);
  w.cbmCart->setText("FX-10");
  // Find is what the combo runs when a choice is made. Changing the type drops the model, since
  // the model list depends on it.
  w.cbmType->Find();
  EXPECT_EQ(w.cbmCart->Code(), 0);
  EXPECT_EQ(w.cbmCart->Text(), "");

  w.cbmGoods[0]->setCode(2);
  w.cbmGoods[0]->setText("Петров Иван");
  w.cbmGroupe[0]->Find();
  EXPECT_EQ(w.cbmGoods[0]->Code(), 0);
  EXPECT_EQ(w.cbmGoods[0]->Text(), "");

  // The last client chosen is kept in the cartridge and task sections only.
  for (auto [module, client, kept] : {std::tuple{1, 2, "2"}, std::tuple{7, 4, "4"}, std::tuple{3, 1, "4"}}) {
    // The three cases build on each other: section 1 stores 2, section 7 replaces it with 4, and
    // section 3 chooses client 1 but must leave the 4 in place.
    ActiveModule = static_cast<std::int16_t>(module);
    w.cbmGoods[0]->setCode(client);
    w.cbmGoods[0]->setText("Клиент");
    w.cbmGoods[0]->Find();
    EXPECT_EQ(ReadPar(4, 0), kept) << "section " << module;
  }

  w.cbmWH->setCode(7);
  w.cbmWH->setText("Главный");
  w.cbmWH->Find();
  // The warehouse is stored twice, its code in parameter 28 and its name in parameter 29.
  EXPECT_EQ(ReadPar(28, 0), "7");
  EXPECT_EQ(ReadPar(29, QString()), "Главный");

  w.cbmWorker->setCode(2);
  w.cbmWorker->setText("Работник");
  // NoFind is the case where the typed text matches nothing: both the code and the text are
  // dropped, so no filter is left half set.
  w.cbmWorker->NoFind();
  EXPECT_EQ(w.cbmWorker->Code(), 0);
  EXPECT_EQ(w.cbmWorker->Text(), "");
}

TEST_F(FilterStripTest, TheDateBasisShowsTheStoredChoiceOfTheSection) {
  frmStartN& w = loadMainWindow();
  const struct {
    std::int16_t module;
    const char* stored40;
    const char* stored85;
    std::int32_t code;
    QString text;
  } cases[] = {
      {1, "2", "0", 2, "работа"},
      {1, "1", "0", 1, "выдача"},
      {1, "3", "0", 3, "выдача"},  // an unknown code keeps the text shown before
      {3, "2", "1", 1, "выдача"},
      {3, "2", "0", 0, "прием"},
      {2, "2", "1", 0, "прием"},  // no date basis in the components: code 0
  };
  // The order of the cases counts, because the combo keeps its text between them: the unknown code
  // 3 shows "выдача" only because the case before it did.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "section " << c.module << ", settings " << c.stored40 << "/" << c.stored85);
    ActiveModule = c.module;
    // Both parameters are set each time with differing values, so reading the wrong one shows:
    // section 1 follows parameter 40 and section 3 follows 85.
    SetPar(40, c.stored40);
    SetPar(85, c.stored85);
    w.filterStrip.LoadComboDates();
    EXPECT_EQ(w.cbmDates->Code(), c.code);
    EXPECT_EQ(w.cbmDates->Text(), c.text);
  }
  // A choice is stored for the section's journal.
  ActiveModule = 3;
  w.cbmDates->setCode(1);
  // Here the way is reversed: the choice is written to the parameter that the section reads above,
  // 85 for section 3 and 40 for section 1.
  w.cbmDates->Find();
  EXPECT_EQ(ReadPar(85, 0), "1");
  ActiveModule = 1;
  w.cbmDates->setCode(2);
  w.cbmDates->Find();
  EXPECT_EQ(ReadPar(40, 0), "2");
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FilterStripTest, QuickPeriodsRunFromMondayAndToTheLastDayOfTheMonthOrYear) {
  frmStartN& w = loadMainWindow();
  const struct {
    vb::Date today;
    int option;
    vb::Date begin, end;
  } cases[] = {
      {vb::Date::fromParts(2024, 5, 8, 17, 30), 0, day(2024, 5, 8), day(2024, 5, 8)},
      {day(2024, 5, 8), 1, day(2024, 5, 6), day(2024, 5, 12)},   // a Wednesday
      {day(2024, 5, 6), 1, day(2024, 5, 6), day(2024, 5, 12)},   // a Monday begins its week
      {day(2024, 5, 12), 1, day(2024, 5, 6), day(2024, 5, 12)},  // a Sunday ends it
      {day(2025, 1, 2), 1, day(2024, 12, 30), day(2025, 1, 5)},  // over the new year
      {day(2024, 2, 15), 2, day(2024, 2, 1), day(2024, 2, 29)},
      {day(2023, 2, 28), 2, day(2023, 2, 1), day(2023, 2, 28)},
      {day(2024, 12, 31), 2, day(2024, 12, 1), day(2024, 12, 31)},
      {day(2024, 1, 31), 2, day(2024, 1, 1), day(2024, 1, 31)},
      {day(2024, 7, 1), 3, day(2024, 1, 1), day(2024, 12, 31)},
      {day(2024, 12, 31), 3, day(2024, 1, 1), day(2024, 12, 31)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.today.toDisplayText().toStdString() << ", option " << c.option);
    // Each case has its own clock, and the scope object declared after it is destroyed first, so
    // the clock outlives its use. For Wednesday 8 May 2024, option 1 goes back two days to the 6th
    // and ends on Sunday the 12th.
    vb::FakeClock clock(c.today);
    vb::ScopedClock use(clock);
    w.filterStrip.opSelect_Click(c.option);
    // The first case starts at 17:30 but expects the plain day, so the time of day must not reach
    // the period.
    EXPECT_EQ(w.dtBegin->Value().toDate(), c.begin);
    EXPECT_EQ(w.dtEnd->Value().toDate(), c.end);
  }
  // The option buttons themselves set the period.
  vb::FakeClock clock(day(2024, 5, 8));
  vb::ScopedClock use(clock);
  // Only the value is set here, without calling the handler, which proves that the button is
  // connected to it.
  w.opSelect[2]->setValue(true);
  EXPECT_EQ(w.dtBegin->Value().toDate(), day(2024, 5, 1));
  EXPECT_EQ(w.dtEnd->Value().toDate(), day(2024, 5, 31));
}

// «Вид журнала» of the cartridges: a view enables the one list that stands beside it
// («Обменный фонд» its states, «Другие» the defects and the rest), never its neighbour's.
TEST_F(FilterStripTest, EachCartridgeViewEnablesTheListBesideIt) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  for (int view : {1, 3, 4}) {
    SCOPED_TRACE(w.opTypeS[view]->Caption().toStdString());
    w.opTypeS[view]->setValue(true);
    QList<int> enabled;
    for (int i : w.cbTypeS.indexes())
      if (w.cbTypeS[i]->Enabled()) enabled << i;
    // This must stop the test, because front() below is undefined on an empty list.
    ASSERT_EQ(enabled.size(), 1);
    // The pair is checked by position on the form and not by index, since the numbers differ: view
    // 4 goes with list 0, view 3 with list 1 and view 1 with list 2.
    EXPECT_LT(std::abs(w.cbTypeS[enabled.front()]->Top() - w.opTypeS[view]->Top()), 150);
  }
  EXPECT_EQ(w.cbTypeS[1]->List(0), QStringLiteral("Весь"));  // the exchange fund's states
}

TEST_F(FilterStripTest, OnlyTheViewButtonsEmptyTheJournalAndOnlyVKReloadsIt) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  vb::FlexGrid* cartridges = w.fgrWork[0];
  fillWithSentinelRows(cartridges);
  w.cbmManuf->setCode(1);
  w.cbmManuf->Find();
  w.dtBegin->setValue(day(2024, 1, 1));
  w.opSelect[3]->setValue(true);
  w.cbTypeS[0]->setListIndex(2);
  // All seven rows are still there after a manufacturer, a begin date, a quick period and a list
  // item have been changed.
  EXPECT_EQ(cartridges->Rows(), 7) << "a filter waits for the next load";

  w.opTypeS[4]->setValue(true);
  // One row means that only the heading is left: the view button empties the grid and does not
  // load it.
  EXPECT_EQ(cartridges->Rows(), 1);
  EXPECT_FALSE(w.chEK->Visible());
  EXPECT_TRUE(w.cbTypeS[0]->Enabled());
  EXPECT_FALSE(w.cbTypeS[1]->Enabled());

  // The other three journals follow the same rule, each with its own option group and grid. The
  // pairs hold pointers so that the control groups themselves are not copied.
  for (auto [option, grid] : {std::pair{&w.opType, 1}, std::pair{&w.opTypeSr, 2}, std::pair{&w.opTypeM, 3}}) {
    fillWithSentinelRows(w.fgrWork[grid]);
    (*option)[2]->setValue(true);
    EXPECT_EQ(w.fgrWork[grid]->Rows(), 1) << "grid " << grid;
  }

  w.opTypeS[0]->setValue(true);
  EXPECT_EQ(JournalKind, 1);
  EXPECT_TRUE(w.chEK->Visible());
  fillWithSentinelRows(cartridges);
  // View 0 was selected before the rows were planted, because this box is visible only there and
  // choosing the view would have emptied them.
  w.chEK->setValue(vb::vbChecked);
  // Any count but 7 will do, as the check is only that the planted rows were replaced.
  EXPECT_NE(cartridges->Rows(), 7) << "ВК reloads the journal at once";
}

TEST_F(FilterStripTest, TheViewListsChooseTheCartridgeJournalsKind) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  const struct {
    int option, list, index;
    std::int16_t kind;
  } cases[] = {
      {4, 0, -1, 5}, {4, 0, 0, 5},  {4, 0, 1, 6},  {4, 0, 2, 7},  {4, 0, 3, 8},  {4, 0, 4, 9},
      {4, 0, 5, 10}, {4, 0, 6, 19}, {3, 1, -1, 13}, {3, 1, 0, 13}, {3, 1, 1, 11}, {3, 1, 2, 14},
      {3, 1, 3, 15}, {3, 1, 4, 16}, {1, 2, 0, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "list " << c.list << ", item " << c.index);
    // Going back to view 0 first makes the later choice a real change of option, even when two
    // cases in a row use the same one.
    w.opTypeS[0]->setValue(true);
    // The item is set while another view is open, so the kind must come from the option reading
    // its list. An index of -1, nothing selected, gives the same kind as item 0: 5 for list 0 and
    // 13 for list 1.
    w.cbTypeS[c.list]->setListIndex(c.index);
    PackCartIds = {0, 15, 16};
    w.opTypeS[c.option]->setValue(true);  // the option reads its list
    EXPECT_EQ(JournalKind, c.kind);
    // Three ids are put in before each choice. Kind 19 cuts them to a single element, and the
    // other kinds leave all three.
    EXPECT_EQ(PackCartIds.size(), c.kind == 19 ? 1u : 3u) << "only the written-off cards start a new batch list";
  }
}

TEST_F(FilterStripTest, TheColumnFilterHidesRowsCumulativelyAndIsRemovedAtOnce) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  vb::FlexGrid* g = w.fgrWork[0];
  g->setCols(4);
  const QStringList rows[] = {{"HP", "Иванов"}, {"HP", "Петров"}, {"Canon", "Иванов"}, {"HP", "Иванов"}, {"hp", "Иванов"}};
  g->setRows(6);
  for (int r = 1; r < 6; ++r) {
    g->setTextMatrix(r, 2, rows[r - 1][0]);
    g->setTextMatrix(r, 3, rows[r - 1][1]);
  }
  // The filter hides a row by giving it no height and does not remove it, so row numbers stay
  // valid while a filter is on.
  auto shown = [g] {
    QList<int> out;
    for (int r = 1; r < g->Rows(); ++r)
      if (g->RowHeight(r) > 0) out << r;
    return out;
  };
  // The filter takes its value from the cell at the grid's current row and the column in EditCell,
  // so both must be set before the call.
  auto filterBy = [&](int row, int col) {
    g->setRow(row);
    EditCell.Col = static_cast<std::int16_t>(col);
    w.filterStrip.mnuFilterColumn_Click();
  };

  filterBy(1, 2);
  // Row 3 goes because it holds "Canon", row 5 because its letters are small.
  EXPECT_EQ(shown(), (QList<int>{1, 2, 4})) << "exact: \"hp\" is another value";
  // The flag is -1 while a column filter is on and 0 when none is.
  EXPECT_EQ(w.ColumnFilterOn, -1);
  filterBy(1, 3);
  // The second filter works on what is still shown: it hides row 2, "Петров", and does not bring
  // back rows 3 and 5, although they hold "Иванов".
  EXPECT_EQ(shown(), (QList<int>{1, 4}));
  w.filterStrip.mnuFilterColumnDelete_Click();
  EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 4, 5}));
  // A row that was hidden gets the heading row's height back.
  EXPECT_EQ(g->RowHeight(3), g->RowHeight(0));
  EXPECT_EQ(w.ColumnFilterOn, 0);

  // A value every row shares hides nothing and turns nothing on.
  g->setRows(3);
  g->setTextMatrix(1, 2, "HP");
  g->setTextMatrix(2, 2, "HP");
  filterBy(1, 2);
  EXPECT_EQ(shown(), (QList<int>{1, 2}));
  EXPECT_EQ(w.ColumnFilterOn, 0);
}

TEST_F(FilterStripTest, TheResetClearsTheFiltersOfTheOpenSectionOnly) {
  frmStartN& w = loadMainWindow();
  // The reset returns the period to today, so today has to be fixed for the dates below.
  vb::FakeClock clock(day(2024, 5, 8));
  vb::ScopedClock use(clock);
  auto set = [](myComboBox* cb, std::int32_t code) {
    cb->setCode(code);
    cb->setText(QStringLiteral("выбрано"));
  };
  const struct {
    std::int16_t module;
    bool models, clients, goods, wh, sales;
    std::int16_t width;
    bool vk;
  } cases[] = {
      {1, true, true, false, false, false, 52, true},
      {3, true, true, false, false, false, 57, false},
      {2, false, false, true, true, false, 56, false},
      {6, true, false, true, false, true, 11, false},
      {7, false, true, false, false, false, 11, false},
  };
  // Each case fills every filter again, because the reset before it cleared some of them. Code 3
  // need not exist in the tables; it only has to differ from 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "section " << c.module);
    for (myComboBox* cb : {w.cbmManuf, w.cbmType, w.cbmCart, w.cbmMark, w.cbmWorker, w.cbmWH, w.cbmModule, w.cbmDates,
                           w.cbmGroupe[0], w.cbmGoods[0], w.cbmGroupe[1], w.cbmGoods[1]})
      set(cb, 3);
    w.txSeekClient->setText("Петров");
    w.txSeekClient->setTag("2");
    w.txtBarCode->setText("123");
    w.txtSeek->setText("иван");
    w.opSelect[3]->setValue(true);
    w.opTypeM[2]->setValue(true);
    w.opType[3]->setValue(true);
    w.opTypeS[4]->setValue(true);
    w.chEK->setValue(vb::vbChecked);
    // The section is switched after the filling, so the reset is the first thing to run in it.
    ActiveModule = c.module;
    // Sections 6 and 7 are expected to end with this same 11, the others with a width of their
    // own.
    w.JournalWidthSetting = 11;

    w.filterStrip.mnuDeleteFilters_Click();

    // When false is expected, this shows only that at least one of the three codes is still set,
    // not that all of them are.
    EXPECT_EQ(w.cbmManuf->Code() == 0 && w.cbmType->Code() == 0 && w.cbmCart->Code() == 0, c.models);
    // In section 7 the type's text is emptied although the model filters as a group are not
    // cleared.
    EXPECT_EQ(w.cbmType->Text().isEmpty(), c.models || c.module == 7);
    EXPECT_EQ(w.cbmGroupe[0]->Code() == 0 && w.cbmGoods[0]->Code() == 0, c.clients);
    EXPECT_EQ(w.cbmMark->Code() == 0, c.module == 1 || c.module == 3);
    EXPECT_EQ(w.cbmGroupe[1]->Code() == 0 && w.cbmGoods[1]->Code() == 0, c.goods);
    EXPECT_EQ(w.cbmWH->Code() == 0, c.wh);
    // The tag holds the picked client's id, and "0" means no client. Only the sales section drops
    // it.
    EXPECT_EQ(w.txSeekClient->Tag(), c.sales ? "0" : "2");
    EXPECT_EQ(w.txtBarCode->Text().isEmpty(), c.models);
    EXPECT_EQ(w.frMarkDoc->Visible(), c.sales);
    EXPECT_EQ(w.JournalWidthSetting, c.width);
    EXPECT_EQ(w.chEK->Visible(), c.vk);
    // The filling chose view 4, so view 0 is selected again only where the reset did it, in
    // sections 1 and 3.
    EXPECT_EQ(w.opTypeS[0]->Value(), c.module == 1 || c.module == 3);
    EXPECT_EQ(w.opType[0]->Value(), c.module == 2);
    EXPECT_EQ(w.opTypeM[0]->Value(), c.module == 6);
    // Every section: no worker, today, no search text; the module, date basis and ВК stay.
    EXPECT_EQ(w.cbmWorker->Code(), 0);
    EXPECT_TRUE(w.opSelect[0]->Value());
    EXPECT_EQ(w.dtBegin->Value().toDate(), day(2024, 5, 8));
    EXPECT_EQ(w.dtEnd->Value().toDate(), day(2024, 5, 8));
    EXPECT_EQ(w.txtSeek->Text(), "");
    EXPECT_EQ(w.cbmModule->Code(), 3);
    EXPECT_EQ(w.cbmDates->Code(), 3);
    EXPECT_EQ(w.chEK->Value(), vb::vbChecked);
    EXPECT_EQ(w.FiltersClearing, 0);
  }
}

TEST_F(FilterStripTest, TheClientOfAJournalRowBecomesTheFilterAndTheJournalReloads) {
  frmStartN& w = loadMainWindow();
  // The new rows get group id 2 and client id 5, which the third case relies on. The group's name
  // is NULL to show that it reads as "No", just like having no group.
  main.run({"INSERT INTO ClientsGroupe (Name) VALUES (NULL)",
            "INSERT INTO Clients (Name, Id_main) VALUES ('Без имени группы', 2)"});
  const struct {
    std::int16_t module;
    int grid, column;
    QString cell;
    std::int32_t group;
    QString groupText;
    std::int32_t client;
    QString clientText;
  } cases[] = {
      {1, 0, 9, "2", 1, "Банки", 2, "Петров Иван"},
      {3, 2, 14, "1", 0, "No", 1, "Иванов Петр"},  // a client without a group
      {1, 0, 9, "5", 2, "No", 5, "Без имени группы"},
      {1, 0, 9, "", 0, "", 0, "Клиент не выбран"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "section " << c.module << ", client cell '" << c.cell.toStdString() << "'");
    ActiveModule = c.module;
    CurrentClient = 9;
    vb::FlexGrid* g = w.fgrWork[c.grid];
    // Sixteen columns are needed so that the client columns, 9 for the cartridges and 14 for the
    // service, exist.
    g->setCols(16);
    fillWithSentinelRows(g);
    g->setRow(2);
    // Only the current row holds a client id, so a handler reading another row would find none.
    g->setTextMatrix(2, c.column, c.cell);
    w.filterStrip.mnuFilterClient_Click();
    EXPECT_EQ(w.cbmGroupe[0]->Code(), c.group);
    EXPECT_EQ(w.cbmGroupe[0]->Text(), c.groupText);
    EXPECT_EQ(w.cbmGoods[0]->Code(), c.client);
    EXPECT_EQ(w.cbmGoods[0]->Text(), c.clientText);
    // The 9 set above survives when the row has a client and becomes 0 when its cell is empty.
    EXPECT_EQ(CurrentClient, c.client == 0 ? 0 : 9);
    EXPECT_NE(g->Rows(), 7) << "the journal is loaded again";
  }

  // The components and sales journals have no client filter of this kind.
  for (std::int16_t module : {2, 6}) {
    ActiveModule = module;
    w.cbmGoods[0]->setCode(4);
    w.filterStrip.mnuFilterClient_Click();
    EXPECT_EQ(w.cbmGoods[0]->Code(), 4);
  }
}

TEST_F(FilterStripTest, TheSalesClientIsPickedInTheClientCard) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 6;
  vb::Forms::registerFactory("frmClient", [] { return static_cast<vb::Form*>(new PickingClientCard(2)); });
  w.txSeekClient->setTag("1");
  // The picked client is checked straight after this call, so the click must not return before the
  // card has closed.
  w.filterStrip.cmbSeekClient_Click();
  EXPECT_EQ(PickingClientCard::shownWith, 1) << "the card opens on the client picked before";
  EXPECT_EQ(w.txSeekClient->Tag(), "2");
  EXPECT_EQ(w.txSeekClient->Text(), "Петров Иван");

  // Editing the text keeps the client; emptying it drops the filter.
  w.txSeekClient->setText("Петров");
  EXPECT_EQ(w.txSeekClient->Tag(), "2");
  w.txSeekClient->setText("  ");
  // Text of spaces alone counts as empty.
  EXPECT_EQ(w.txSeekClient->Tag(), "0");

  // Closing the card without a choice changes nothing.
  vb::Forms::registerFactory("frmClient", [] { return static_cast<vb::Form*>(new PickingClientCard(0)); });
  w.txSeekClient->setTag("2");
  w.txSeekClient->setText("Петров Иван");
  // This card leaves 0 as its choice, which must be taken as "nothing picked" and not as a client
  // to filter by.
  w.filterStrip.cmbSeekClient_Click();
  EXPECT_EQ(w.txSeekClient->Tag(), "2");
  EXPECT_EQ(w.txSeekClient->Text(), "Петров Иван");

  // A restricted worker gets no card.
  PickingClientCard::shownWith = -1;
  loginAs(4);
  w.filterStrip.cmbSeekClient_Click();
  EXPECT_EQ(PickingClientCard::shownWith, -1);
  EXPECT_FALSE(vb::Forms::IsFormLoaded("frmClient"));
}

TEST_F(FilterStripTest, AnOpenClientCardIsOnlyBroughtToTheFront) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 6;
  vb::Forms::get(QStringLiteral("frmClient"))->Show(vb::vbModeless);
  // Cleared after the card is shown, so that its own opening is not counted against the click.
  openedForms().clear();
  w.txSeekClient->setTag("1");
  w.filterStrip.cmbSeekClient_Click();
  EXPECT_TRUE(openedForms().empty());
  EXPECT_TRUE(vb::Forms::IsFormLoaded("frmClient"));
  // The open card picks nothing for this field, so the earlier client stays.
  EXPECT_EQ(w.txSeekClient->Tag(), "1");
}

TEST_F(FilterStripTest, TheFirstLoginKeepsTheCartridgeJournalItHasJustLoaded) {
  // The reset that follows the login selects "Все", which the window starts with; a
  // click on it would empty the journal loaded a moment before. The journal's statement
  // needs the whole schema: the installed database with a work received today.
  testsupport::FixedClock now(vb::Date::fromParts(2026, 3, 31, 12, 0, 0));
  // The copy must be opened and filled before the window is loaded, since loading it also loads
  // the journal.
  folder.openMainCopy(testsupport::upgradedMainDatabase());
  testsupport::runOnMain({
      "INSERT INTO CartManuf (Id, Name) VALUES (1, 'HP')",
      "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
      "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (1, 'Q2612A', 1, 1)",
      "INSERT INTO Clients (Id, Name, Id_main) VALUES (1, 'ООО Ромашка', 0)",
      "INSERT INTO CartCards (ID, BarCode, Model, Client, Eternal) VALUES (1, 'A0001', 1, 1, False)",
      "INSERT INTO CartCardsTable (Id_main, Client, Worker, FirstDate) VALUES (1, 1, 1, #03/31/2026 09:00#)",
  });
  frmStartN& w = loadMainWindow();
  EXPECT_TRUE(w.opTypeS[0]->Value());
  EXPECT_EQ(JournalKind, 1);
  // Two rows are the heading and the one work, whose date of 31 March 2026 is the day the clock
  // shows. The test stops here otherwise, because the next check reads row 1.
  ASSERT_EQ(w.fgrWork[0]->Rows(), 2) << "the work received today";
  EXPECT_EQ(w.fgrWork[0]->TextMatrix(1, 2), "A0001");
  fillWithSentinelRows(w.fgrWork[0]);
  // SetControls runs again over planted rows: if it emptied or reloaded the journal, the count
  // would no longer be 7.
  w.SetControls();
  EXPECT_EQ(w.fgrWork[0]->Rows(), 7);
}

TEST_F(FilterStripTest, AComboTakingTheFocusLoadsItsListAndLeavingItClosesIt) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  w.Show();
  // Qt gives keyboard focus only within the active window, so the window is shown and activated
  // before focus is moved.
  QApplication::setActiveWindow(&w);
  w.txtBarCode->SetFocus();
  QApplication::processEvents();
  // Focus starts in another field, so the list is still empty and its later content can only come
  // from the combo gaining focus.
  ASSERT_TRUE(listOf(w.cbmType).isEmpty());
  w.cbmType->txtSeek()->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(listOf(w.cbmType), (QStringList{"Лазерный", "Струйный"}));
  w.cbmType->FlexOpen();
  w.cbmType->fgrSeek()->setFocus();  // its own list: still the same control
  QApplication::processEvents();
  EXPECT_TRUE(w.cbmType->isOpen());
  w.txtBarCode->SetFocus();
  QApplication::processEvents();
  // Focus has now left both the text box and the list, and only this closes the combo.
  EXPECT_FALSE(w.cbmType->isOpen());
}

// A period typed into its boxes as a worker types it: a clicked day and its digits, a
// whole date with its dots. A quick option whose period the dates no longer are is
// cleared, so that a click on it sets its period again.
TEST_F(FilterStripTest, APeriodTypedIntoItsBoxesIsTakenAndClearsTheQuickOption) {
  frmStartN& w = loadMainWindow();
  vb::FakeClock clock(day(2024, 5, 8));
  vb::ScopedClock use(clock);
  w.opSelect[3]->setValue(true);  // "Текущий год"
  ASSERT_EQ(w.dtBegin->Value().toDate(), day(2024, 1, 1));
  ASSERT_EQ(w.dtEnd->Value().toDate(), day(2024, 12, 31));

  testsupport::clickAt(w.dtEnd, QPoint(6, w.dtEnd->height() / 2));  // on its day
  // The click chose the day, so the two digits replace only that part: 31 December becomes 15
  // December of the same year.
  testsupport::typeInto(w.dtEnd, QStringLiteral("15"));
  testsupport::pressKeyOn(w.dtEnd, Qt::Key_Return);
  EXPECT_EQ(w.dtEnd->Value().toDate(), day(2024, 12, 15));
  EXPECT_FALSE(w.opSelect[3]->Value()) << "no longer the current year";

  testsupport::clickAt(w.dtBegin, QPoint(6, w.dtBegin->height() / 2));
  testsupport::typeInto(w.dtBegin, QStringLiteral("01.06.2021"));
  // No Return is pressed this time: a whole date typed with its dots is taken as soon as it is
  // complete.
  EXPECT_EQ(w.dtBegin->Value().toDate(), day(2021, 6, 1));

  // A real click is used, because it must find the option cleared; on an option still selected it
  // would change nothing and the typed dates would stay.
  testsupport::clickAt(w.opSelect[3], w.opSelect[3]->rect().center());
  EXPECT_TRUE(w.opSelect[3]->Value());
  EXPECT_EQ(w.dtBegin->Value().toDate(), day(2024, 1, 1));
  EXPECT_EQ(w.dtEnd->Value().toDate(), day(2024, 12, 31));
  EXPECT_TRUE(dialogs.messages().empty());
}
