// The life-cycle scale: the cycle, the refills of the cycle against the model's limit,
// the state after them, and the life table the passport prints.
#include <gtest/gtest.h>

#include <map>

#include "MainDatabase.h"
#include "cartridges/CartLife.h"
#include "cartridges/clsGradus.h"
#include "foundation/Globals.h"

namespace {

vb::Date on(int d, int m, int h = 12) { return vb::Date::fromParts(2025, m, d, h); }

// A window with the caption and all eight cells, remembering what the scale did.
class ScaleHost final : public LifeScaleHost {
 public:
  // The name selects what the scale does: under "frmCart" it draws, under "frmCont" it only fills
  // the life table.
  explicit ScaleHost(QString name = QStringLiteral("frmCart")) : name_(std::move(name)) {
    for (int i = 1; i <= 8; ++i) cells[i] = Cell{};
  }
  struct Cell {
    bool visible = true;  // as laid out at design time
    int fillStyle = 1;
    std::uint32_t color = 0;
    int backStyle = 1;
  };
  QString FormName() const override { return name_; }
  bool HasCaption(int i) const override { return i >= 0 && i <= 8; }
  // Looks the caption up without adding it, so captions.count(i) still tells whether the scale
  // ever wrote caption i.
  QString Caption(int i) const override { return captions.count(i) ? captions.at(i) : QString(); }
  void SetCaption(int i, const QString& t) override { captions[i] = t; }
  void ShowCaption(int i, bool v) override { captionShown[i] = v; }
  bool HasCell(int i) const override { return cells.count(i) != 0; }
  // at() throws for a cell that does not exist, whereas the setters below use operator[] and would
  // create one.
  bool CellVisible(int i) const override { return cells.at(i).visible; }
  void ShowCell(int i, bool v) override { cells[i].visible = v; }
  void SetCellFillStyle(int i, int s) override { cells[i].fillStyle = s; }
  void SetCellFillColor(int i, std::uint32_t c) override { cells[i].color = c; }
  void SetCellBackStyle(int i, int s) override { cells[i].backStyle = s; }

  // The shown cells' colours from cell 1 on, "-" for a hidden one.
  QString colours() const {
    // The map is ordered by cell number, which gives the order of the text. Colours are in hex
    // without leading zeros, so 0x0000FF reads "ff", and a shown cell that was never coloured
    // reads "0", as the forecast's cell does.
    QStringList out;
    for (const auto& [i, c] : cells) out << (c.visible ? QString::number(c.color, 16) : QStringLiteral("-"));
    return out.join(u' ');
  }

  std::map<int, QString> captions;
  std::map<int, bool> captionShown;
  std::map<int, Cell> cells;

 private:
  QString name_;
};

// Card 1 of model 1 with the workers 21 and 22; specifications 10 (a refill), 20 (a
// recycling), 30 (production).
class LifeScaleTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    run({"INSERT INTO Workers (Id, Name, StatusId) VALUES (21, 'Петров', 2)",
         "INSERT INTO Workers (Id, Name, StatusId) VALUES (22, 'Сидоров', 2)",
         "INSERT INTO CartModels (Id, Name, Manuf, Type, Cycles) VALUES (1, 'Q2612A', 1, 1, 4)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (1, 'Заправка', 1)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (2, 'Рециклинг', 2)",
         "INSERT INTO TovarsSpecType (Id, Name, ClassId) VALUES (3, 'Производство', 3)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (10, 1, 1, 1, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (20, 1, 2, 1, 1)",
         "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Version, Id_status) VALUES (30, 1, 3, 1, 1)",
         "INSERT INTO CartCards (ID, BarCode, Model, Client) VALUES (1, 'TST000001', 1, 0)"});
    CurrentCartCard = 1;
    // The scale takes the earlier works, the limit and the entry date from this record, so tests
    // vary them here without touching the tables. It starts with no earlier works, a limit of 4
    // and an entry at midnight on 1 January.
    CartLifeInfo = CartLifeRecord{1, 0, 0, 4, on(1, 1, 0)};
  }
  void TearDown() override {
    CurrentCartCard = 0;
    CartLifeInfo = CartLifeRecord{};
  }
  // A work of the card by that specification, received and issued at that moment.
  static void work(int spec, vb::Date at, int worker = 21) {
    // Both dates get the same moment, so a work's place in the cycle does not depend on which of
    // them is read.
    MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, LastDate, Spec, Worker) VALUES (1, ?, ?, ?, ?)"),
                   dao::dbFailOnError, {at, at, spec, worker});
  }
  static QStringList table() {
    QStringList out;
    // GradusCells keeps spare rows after the filled ones; the first row with an empty label ends
    // the life.
    for (const GradusRow& r : GradusCells) {
      if (r[0].isEmpty()) break;
      out << (r[0] + u'|' + r[1] + u'|' + r[2] + u'|' + r[3]);
    }
    return out;
  }
  // Goes through the Variant conversion to text, so the expected rows follow the same date format
  // without spelling it out.
  static QString dateText(vb::Date d) { return vb::Variant(d).toString(); }

  // The scale as a caller shows it: a new object, Clear, Determinate.
  QString show(ScaleHost& host) {
    // Clear has to run before Determinate, on the same object and host. Cells start visible here,
    // and the hidden ones in the expected colours depend on being hidden during these two calls.
    clsGradus scale;
    scale.Clear(host);
    return scale.Determinate(host);
  }

  // Fixed on 1 December 2025, after the works of all the tests, so forecasts do not depend on the
  // day of the run.
  testsupport::FixedClock clock{on(1, 12)};
};

// The escapes spell Cyrillic letters that look like the Latin OEM; a Latin spelling here would not
// compare equal to the table's label.
const QString kOem = QStringLiteral("\u041E\u0415\u041C цикл");

TEST_F(LifeScaleTest, ANewCardHasAnEmptyOemCycle) {
  ScaleHost host;
  EXPECT_EQ(show(host), QString());
  EXPECT_EQ(host.captions[0], QStringLiteral("OEM"));
  EXPECT_EQ(host.colours(), QStringLiteral("- - - - - - - -"));
  EXPECT_EQ(table(), QStringList{kOem + QStringLiteral("| - | - | - ")});
  // The table keeps 21 rows even when only the cycle's own row is filled.
  EXPECT_EQ(GradusCells.size(), 21u);
  // Showing the scale also stores the forecast in the card; with no works that is one blank, not
  // an empty string.
  EXPECT_EQ(rows("SELECT DatePlan FROM CartCards WHERE ID = 1"), QStringList{" "});
}

TEST_F(LifeScaleTest, RefillsUpToTheLimitAndOverIt) {
  // Production is no refill: it takes no cell and no row of its own, and only puts its worker into
  // the cycle's row.
  work(30, on(1, 2), 22);  // made here by Сидоров
  for (int m = 3; m <= 6; ++m) work(10, on(2, m));
  ScaleHost host;
  const QString state = show(host);
  // Cycles 4: three refills a cycle, the third the last allowed, the fourth over.
  EXPECT_EQ(host.colours(), QStringLiteral("ff6633 ff6633 ff80ff ff 0 - - -"));
  EXPECT_EQ(host.captions[3], QStringLiteral("LAST"));
  EXPECT_EQ(host.captions[4], QStringLiteral("STOP"));
  EXPECT_EQ(host.cells[1].fillStyle, 0);
  EXPECT_EQ(host.cells[4].fillStyle, 0);
  // The forecast stands in cell 5, on a transparent cell.
  EXPECT_FALSE(state.isEmpty());
  // The forecast takes the cell after the last refill. The same text is the returned state and the
  // DatePlan stored in the card, so the three must agree.
  EXPECT_EQ(host.captions[5], state);
  EXPECT_TRUE(host.cells[5].visible);
  EXPECT_EQ(host.cells[5].backStyle, 0);
  EXPECT_EQ(host.cells[5].fillStyle, 1);
  EXPECT_TRUE(host.captionShown[5]);
  EXPECT_EQ(rows("SELECT DatePlan FROM CartCards WHERE ID = 1"), QStringList{state});
  EXPECT_EQ(table(), (QStringList{kOem + QStringLiteral("| - | - |Сидоров"),
                                  QStringLiteral("Заправка № 1|") + dateText(on(2, 3)) + QStringLiteral("| - |Петров"),
                                  QStringLiteral("Заправка № 2|") + dateText(on(2, 4)) + QStringLiteral("| - |Петров"),
                                  QStringLiteral("Заправка № 3|") + dateText(on(2, 5)) + QStringLiteral("|LAST|Петров"),
                                  QStringLiteral("Заправка № 4|") + dateText(on(2, 6)) + QStringLiteral("|STOP|Петров")}));
}

TEST_F(LifeScaleTest, RefillsBeforeRegistrationComeFirst) {
  // The two refills counted before registration have no works behind them: they take cells 1 and 2
  // and rows of dashes, and the dated refill goes on as number 3. A limit of 10 keeps LAST and
  // STOP out of the way. One dated work has no gap to forecast from, so cell 4 stays hidden.
  CartLifeInfo.CountDo = 2;
  CartLifeInfo.Cycles = 10;
  work(10, on(2, 3));
  ScaleHost host;
  show(host);
  EXPECT_EQ(host.colours(), QStringLiteral("ff6633 ff6633 ff6633 - - - - -"));
  EXPECT_EQ(table(), (QStringList{kOem + QStringLiteral("| | | "), QStringLiteral("Заправка № 1| - | - | - "),
                                  QStringLiteral("Заправка № 2| - | - | - "),
                                  QStringLiteral("Заправка № 3|") + dateText(on(2, 3)) + QStringLiteral("| - |Петров")}));
}

TEST_F(LifeScaleTest, ARemanufacturedCartridgeStartsItsCycleBeforeItsEntry) {
  CartLifeInfo.CountRemDo = 1;
  CartLifeInfo.CountDo = 2;
  // The entry is at midnight on 10 May, so counting starts on 9 May: the work of the 8th at noon
  // is out and that of the 9th at 9:00 is in. Once a dated refill counts, the two from CountDo are
  // no longer drawn, which leaves one coloured cell and not three.
  CartLifeInfo.Init = on(10, 5, 0);
  ScaleHost none;
  show(none);
  EXPECT_EQ(none.captions[0], QStringLiteral("REM"));
  EXPECT_EQ(none.colours(), QStringLiteral("ff6633 ff6633 - - - - - -")) << "no refill yet: the two before";
  EXPECT_EQ(table().value(2), QStringLiteral("REM цикл | |Рециклинг| - "));

  // Refills from the day before the entry on count; an earlier one does not.
  work(10, on(8, 5));
  work(10, on(9, 5, 9));
  ScaleHost host;
  show(host);
  EXPECT_EQ(host.colours(), QStringLiteral("ff6633 0 - - - - - -")) << "the forecast in cell 2";
}

TEST_F(LifeScaleTest, ARecyclingStartsANewCycleFromItsDay) {
  work(10, on(1, 4));
  // The cycle starts at the recycling's own time of day: the refill five hours later on the same
  // date is already number 1. The refill of 1 April belongs to the cycle before and is gone from
  // both the scale and the table.
  work(20, on(10, 5, 10), 22);
  work(10, on(10, 5, 15));
  work(10, on(20, 6));
  ScaleHost host;
  show(host);
  EXPECT_EQ(host.captions[0], QStringLiteral("REM"));
  EXPECT_EQ(host.colours(), QStringLiteral("ff6633 ff6633 0 - - - - -"));
  EXPECT_EQ(table(), (QStringList{QStringLiteral("REM цикл |") + dateText(on(10, 5, 10)) + QStringLiteral("|Рециклинг|Сидоров"),
                                  QStringLiteral("Заправка № 1|") + dateText(on(10, 5, 15)) + QStringLiteral("| - |Петров"),
                                  QStringLiteral("Заправка № 2|") + dateText(on(20, 6)) + QStringLiteral("| - |Петров")}));
}

TEST_F(LifeScaleTest, FarOverTheLimitFillsEveryCellAndLeavesNoState) {
  CartLifeInfo.Cycles = 1;  // no cycles given: the first refill is already the last
  // Nine refills for eight cells: the first is LAST, cells 2 to 8 are STOP and the ninth has
  // nowhere to go. No cell is left for a forecast, so the state is empty.
  for (int d = 1; d <= 9; ++d) work(10, on(d, 3));
  ScaleHost host;
  EXPECT_EQ(show(host), QString());
  EXPECT_EQ(host.colours(), QStringLiteral("ff80ff ff ff ff ff ff ff ff"));
  EXPECT_EQ(host.captions[1], QStringLiteral("LAST"));
  EXPECT_EQ(host.captions[8], QStringLiteral("STOP"));
  EXPECT_EQ(table().value(1).section(u'|', 2, 2), QStringLiteral("LAST"));
}

TEST_F(LifeScaleTest, AWrittenOffCartridgeEndsItsLife) {
  // The work is tied to this row by the text of its Advice, which must equal the Name; WriteOff is
  // what ends the life. END then takes the cell where the forecast would stand.
  run({"INSERT INTO CartCardsAdvice (Id, Name, WriteOff) VALUES (10, 'Списать', True)"});
  work(10, on(2, 3));
  run({"UPDATE CartCardsTable SET Advice = 'Списать'"});
  ScaleHost host;
  EXPECT_EQ(show(host), QStringLiteral("END"));
  EXPECT_EQ(host.captions[2], QStringLiteral("END"));
  EXPECT_EQ(table().last(), QStringLiteral("Списание| | | "));

  // The passport's table: the same rows, nothing drawn, no state.
  ScaleHost print(QStringLiteral("frmCont"));
  EXPECT_EQ(show(print), QString());
  EXPECT_EQ(print.captions.count(0), 0u);
  EXPECT_EQ(table().last(), QStringLiteral("Списание| | | "));
  // Cycle, refill and write-off. GradusCells is shared by both calls, so three rows also show that
  // the second call rebuilt the table and did not add to it.
  EXPECT_EQ(table().size(), 3);
}

TEST_F(LifeScaleTest, ALongLifeOutgrowsTheTable) {
  // 10 refills before registration and 15 works make 25, and with the cycle's row 26, more than
  // the usual 21 rows.
  CartLifeInfo.CountDo = 10;
  for (int d = 1; d <= 15; ++d) work(10, on(d, 3));
  ScaleHost print(QStringLiteral("frmCont"));
  show(print);
  // ASSERT, because the next line would read past the end of a shorter table.
  ASSERT_EQ(GradusCells.size(), 26u);
  EXPECT_EQ(GradusCells[25][0], QStringLiteral("Заправка № 25"));
}

}  // namespace
