// Sorting a journal by a header click: the kind of order per section, view and column,
// the alternating direction, the arrows, and what a sort renumbers and remembers.
#include <QCoreApplication>
#include <QKeyEvent>

#include "main_window/JournalSort.h"
#include "rows_fixture.h"

TEST(JournalSortKind, ChosenBySectionViewAndColumn) {
  using K = JournalSortKind;
  struct Case {
    int module, view, col, status;
    K kind;
  } cases[] = {
      // Cartridges: the journal kind is the view.
      {1, 1, 1, 2, K::Numeric},    {1, 1, 12, 2, K::Date},     {1, 1, 17, 2, K::Date},
      {1, 7, 17, 2, K::Text},      {1, 9, 17, 2, K::Text},     {1, 1, 2, 2, K::BarCode},
      {1, 1, 14, 1, K::AdminCost}, {1, 5, 14, 1, K::Text},     {1, 7, 14, 1, K::Text},
      {1, 1, 14, 2, K::Text},      {1, 1, 3, 1, K::Text},      {1, 10, 9, 2, K::Numeric},
      {1, 10, 11, 2, K::Date},     {1, 10, 2, 2, K::Text},     {1, 10, 12, 2, K::Text},
      {1, 16, 8, 2, K::Numeric},   {1, 16, 1, 2, K::Text},
      // Components by view option.
      {2, 0, 12, 2, K::Numeric},   {2, 0, 3, 2, K::Date},      {2, 1, 12, 2, K::Text},
      {2, 5, 11, 2, K::Numeric},   {2, 7, 6, 2, K::Numeric},   {2, 3, 2, 2, K::Date},
      {2, 4, 10, 2, K::Numeric},   {2, 4, 9, 2, K::Text},      {2, 6, 3, 2, K::Date},
      {2, -1, 1, 2, K::Text},
      // Service centre: the issue date is a date except in "Детали/Работы".
      {3, 0, 4, 2, K::Date},       {3, 0, 8, 2, K::Date},      {3, 4, 8, 2, K::Text},
      {3, 4, 7, 2, K::Date},       {3, 0, 1, 2, K::Text},
      // Sales.
      {6, 0, 3, 2, K::Date},       {6, 0, 8, 2, K::Numeric},   {6, 1, 8, 2, K::Date},
      {6, 2, 10, 2, K::Numeric},   {6, 3, 2, 2, K::ModelKeys}, {6, 3, 7, 2, K::Numeric},
      {6, 4, 6, 2, K::Numeric},    {6, 5, 3, 2, K::Never},     {6, 6, 1, 2, K::Numeric},
      {6, 7, 6, 2, K::Numeric},    {6, 7, 3, 2, K::Date},      {6, 8, 14, 2, K::Numeric},
      {6, 8, 15, 2, K::Text},
      // Tasks; and no section while a transfer shows its receipt.
      {7, -1, 13, 2, K::Date},     {7, -1, 1, 2, K::Text},     {5, 0, 1, 1, K::Nothing},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SortKindFor(c.module, c.view, c.col, c.status), c.kind)
        << "section " << c.module << " view " << c.view << " column " << c.col << " status " << c.status;
}

TEST_F(RowsTest, HeaderClicksAlternateTheDirectionWhateverColumnOrGridIsClicked) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 7;
  vb::FlexGrid* g = w.fgrWork[4];
  fill(g, 16, {{"1", "1", "б", "20"}, {"2", "2", "в", "3"}, {"3", "3", "а", "100"}});
  clickHeader(w, 4, 2);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->ColSel(), g->Cols() - 1) << "the first row is selected";
  EXPECT_EQ(column(g, 2), (QStringList{"а", "б", "в"}));
  EXPECT_EQ(column(g, 1), (QStringList{"1", "2", "3"})) << "renumbered";
  EXPECT_EQ(g->TextMatrix(1, 0), "3");
  g->setRow(0);
  g->setCol(2);
  EXPECT_EQ(g->CellPicture().toImage(), w.pcAD->Picture().toImage());

  clickHeader(w, 4, 3);  // another column: descending
  EXPECT_EQ(column(g, 3), (QStringList{"100", "20", "3"}));
  g->setRow(0);
  g->setCol(3);
  EXPECT_EQ(g->CellPicture().toImage(), w.pcAU->Picture().toImage());
  g->setCol(2);
  EXPECT_TRUE(g->CellPicture().isNull()) << "the old arrow goes";

  // The next click, on another grid, sorts ascending again.
  ActiveModule = 6;
  chooseView(w.opTypeM, 0);
  vb::FlexGrid* sales = w.fgrWork[3];
  fill(sales, 10, {{"1", "1", "", "", "", "", "", "", "10"}, {"2", "2", "", "", "", "", "", "", "9"}});
  clickHeader(w, 3, 8);
  EXPECT_EQ(column(sales, 8), (QStringList{"9", "10"})) << "numeric ascending";
}

TEST_F(RowsTest, ClicksThatSortNothing) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 7;
  vb::FlexGrid* g = w.fgrWork[4];

  // A single data row: no sort, no arrow, and the direction stays.
  fill(g, 16, {{"1", "1", "б"}});
  clickHeader(w, 4, 2);
  g->setRow(0);
  g->setCol(2);
  EXPECT_TRUE(g->CellPicture().isNull());
  EXPECT_EQ(w.LastSortAscending, 0);

  // While a long job fills the progress bar.
  fill(g, 16, {{"1", "1", "б"}, {"2", "2", "а"}});
  w.pbInfor->setMax(10);
  w.pbInfor->setValue(3);
  clickHeader(w, 4, 2);
  EXPECT_EQ(column(g, 2), (QStringList{"б", "а"}));
  w.pbInfor->setValue(0);

  // A click below the header only chooses the column.
  w.grids.fgrWork_MouseDown(4, 1, 0, 2 * 600 + 300, g->RowHeight(0) + 50);
  EXPECT_EQ(column(g, 2), (QStringList{"б", "а"}));
  EXPECT_EQ(EditCell.Col, 2);

  // "Отсутствие документов" is never reordered, though its arrow shows.
  ActiveModule = 6;
  chooseView(w.opTypeM, 5);
  vb::FlexGrid* sales = w.fgrWork[3];
  fill(sales, 10, {{"1", "1", "", "б"}, {"2", "2", "", "а"}});
  clickHeader(w, 3, 3);
  EXPECT_EQ(column(sales, 3), (QStringList{"б", "а"}));
  sales->setRow(0);
  sales->setCol(3);
  EXPECT_FALSE(sales->CellPicture().isNull());
}

TEST_F(RowsTest, SortingByTheRowNumberKeepsTheNumbersAndDatesSortAsDays) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 7;
  vb::FlexGrid* g = w.fgrWork[4];
  fill(g, 16, {{"1", "1", "", "", "02.01.2024"}, {"2", "2", "", "", "не дата"}, {"3", "3", "", "", "15.12.2023"}});
  clickHeader(w, 4, 4);
  EXPECT_EQ(column(g, 4), (QStringList{"не дата", "15.12.2023", "02.01.2024"}));
  EXPECT_EQ(column(g, 1), (QStringList{"1", "2", "3"}));

  clickHeader(w, 4, 1);  // descending, in text order; the numbers move with their rows
  EXPECT_EQ(column(g, 1), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(column(g, 0), (QStringList{"1", "3", "2"}));
}

TEST_F(RowsTest, TheBarcodeOrderOfTheCartridgeJournalIsKeptForItsNextLoad) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  JournalKind = 1;
  vb::FlexGrid* g = w.fgrWork[0];
  fill(g, 19, {{"1", "1", "A1"}, {"2", "2", "A3"}, {"3", "3", "A2"}});
  clickHeader(w, 0, 2);
  EXPECT_EQ(column(g, 2), (QStringList{"A1", "A2", "A3"}));
  EXPECT_EQ(ReadPar(97, vb::Variant(0)), "0");
  clickHeader(w, 0, 2);
  EXPECT_EQ(column(g, 2), (QStringList{"A3", "A2", "A1"}));
  EXPECT_EQ(ReadPar(97, vb::Variant(0)), "1");
}

// A five-year journal takes seconds to sort: Esc stops the sort, and the journal, its
// arrow, the next click's direction and the barcode order kept for the next load are all
// as they were.
TEST_F(RowsTest, EscStopsALongSortWithTheJournalAsItWas) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  JournalKind = 1;
  vb::FlexGrid* g = w.fgrWork[0];
  fill(g, 19, {});
  g->setRows(40001);
  for (int r = 1; r < g->Rows(); ++r) {
    g->setTextMatrix(r, 0, QString::number(r));
    g->setTextMatrix(r, 2, QStringLiteral("A%1").arg((r * 7919) % 40000, 5, 10, QLatin1Char('0')));
  }
  clickHeader(w, 0, 2);
  ASSERT_EQ(g->TextMatrix(1, 2), "A00000");
  ASSERT_EQ(ReadPar(97, vb::Variant(0)), "0");
  const QStringList before = column(g, 0);
  g->setRow(7);

  QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  clickHeader(w, 0, 2);
  EXPECT_EQ(column(g, 0), before);
  EXPECT_EQ(g->Row(), 7);
  g->setRow(0);
  g->setCol(2);
  EXPECT_EQ(g->CellPicture().toImage(), w.pcAD->Picture().toImage()) << "the ascending arrow stays";
  EXPECT_EQ(ReadPar(97, vb::Variant(0)), "0");
  EXPECT_EQ(w.lbInfor[0]->Caption(), "Сортировка остановлена");
  EXPECT_EQ(w.pbInfor->Value(), 0);

  // Clicked again, it sorts the other way, as the stopped click would have.
  clickHeader(w, 0, 2);
  EXPECT_EQ(g->TextMatrix(1, 2), "A39999");
  EXPECT_EQ(ReadPar(97, vb::Variant(0)), "1");
}

TEST_F(RowsTest, ThePriceListPrintoutGetsItsModelsAscendingWhateverTheLastClickLeft) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 6;
  chooseView(w.opTypeM, 3);
  vb::FlexGrid* g = w.fgrWork[3];
  fill(g, 10, {{"1", "1", "HP", "12A"}, {"2", "2", "Canon", "725"}, {"3", "3", "HP", "05A"}});
  w.LastSortAscending = 1;  // a click would sort descending now
  SortAscendingOnce = 1;
  EditCell.Col = 2;
  w.grids.Sort(g);
  EXPECT_EQ(column(g, 2) + column(g, 3), (QStringList{"Canon", "HP", "HP", "725", "05A", "12A"}));
  EXPECT_EQ(SortAscendingOnce, 0);
  EXPECT_EQ(w.LastSortAscending, 1);
}
