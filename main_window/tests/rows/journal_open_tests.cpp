// A double click (or Enter) on a journal row opens the card or document behind it with
// the hand-over values set; in the sales price lists it opens the price editor.
#include "rows_fixture.h"

namespace {

// Each case becomes a login with the given status, one data row in the given grid and an Enter
// press on it. The results are compared with the recorded window name, the globals read through
// handOver and the settings read through ReadPar.
struct OpenCase {
  int grid;
  int view;  // journal kind for grid 0, else the view option
  // The status alone can decide the outcome: grid 0, view 10 opens frmCartSpec with status 2 and
  // nothing with status 4, from the same cells.
  int status;
  std::map<int, QString> cells;
  // Compared with the whole list of opened windows, so a second window fails the case. A window
  // opened modally carries " modal" after its name.
  const char* opened;  // "" nothing
  // Globals left out of this list are not checked, so a case names just the ones it is about.
  std::vector<std::pair<const char*, std::int32_t>> values;
  std::vector<std::pair<int, const char*>> settings;
};

// Reads the global's current value at the time of the check; the bool is turned into 1 or 0 so
// that one table type serves all the names. A new global used in the table needs its own line
// here.
std::int32_t handOver(const char* name) {
  const QString n = QString::fromLatin1(name);
  if (n == "CurrentCartCard") return CurrentCartCard;
  if (n == "CurrentCartBill") return CurrentCartBill;
  if (n == "CurrentWHInput") return CurrentWHInput;
  if (n == "CurrentWHOutput") return CurrentWHOutput;
  if (n == "CurrentWHInBill") return CurrentWHInBill;
  if (n == "CurrentAppCard") return CurrentAppCard;
  if (n == "CurrentAccount") return CurrentAccount;
  if (n == "CurrentVcart") return CurrentVcart;
  if (n == "CurrentTask") return CurrentTask;
  if (n == "OpenTab") return OpenTab;
  if (n == "OpenRowId") return OpenRowId;
  if (n == "HistoryParty") return HistoryParty;
  if (n == "OpenedFromJournal") return OpenedFromJournal ? 1 : 0;
  // A misspelt name must not pass by accident: the 0 returned below could equal an expected 0, so
  // the failure is recorded separately and the remaining checks still run.
  ADD_FAILURE() << name;
  return 0;
}

}  // namespace

TEST_F(RowsTest, DoubleClickOpensTheWindowOfTheRowWithItsHandOverValues) {
  // Rows that differ in one cell show what selects the window. In grid 3, view 7, column 2
  // decides: 14 opens frmVcart, 15 opens frmVcartShip and 16 opens nothing, while CurrentVcart
  // comes from column 0 (40).
  const OpenCase cases[] = {
      {0, 1, 2, {{0, "12"}}, "frmCart", {{"CurrentCartCard", 12}, {"OpenedFromJournal", 1}}, {}},
      {0, 1, 2, {{0, "итого"}}, "", {}, {}},
      {0, 10, 2, {{0, "4"}, {6, "5"}, {7, "HP 12A"}}, "frmCartSpec", {}, {{9, "5"}, {10, "HP 12A"}}},
      {0, 10, 4, {{0, "4"}, {6, "5"}, {7, "HP 12A"}}, "", {}, {{9, "5"}}},
      {0, 8, 2, {{0, "4"}, {16, "7"}}, "frmCartBill modal", {{"CurrentCartBill", 7}}, {}},
      {0, 16, 2, {{0, "3"}, {2, "HP"}, {5, "44"}}, "frmSetupCart modal", {{"OpenTab", 2}, {"OpenRowId", 44}},
       {{19, "3"}, {20, "HP"}}},
      {1, 0, 1, {{0, "10"}, {2, "9"}}, "frmWHInput", {{"CurrentWHInput", 9}, {"OpenedFromJournal", 1}}, {}},
      {1, 0, 1, {{0, "10"}}, "", {}, {}},
      {1, 1, 2, {{0, "10"}, {2, "8"}}, "frmWHOutput", {{"CurrentWHOutput", 8}}, {}},
      {1, 5, 2, {{0, "10"}, {2, "6"}}, "frmWHInBill", {{"CurrentWHInBill", 6}}, {}},
      {1, 4, 2, {{0, "4"}, {2, "1"}, {3, "Тонер"}}, "frmSetupGoods", {{"OpenTab", 2}, {"OpenRowId", 4}},
       {{7, "1"}, {8, "Тонер"}}},
      {1, 6, 1, {{0, "4"}, {2, "8"}}, "frmHistory modal", {{"HistoryParty", 8}}, {}},
      {1, 6, 2, {{0, "4"}, {2, "8"}}, "", {}, {}},
      {2, 5, 2, {{0, "15"}}, "frmAppCard", {{"CurrentAppCard", 15}, {"OpenTab", 2}}, {}},
      {2, 7, 2, {{0, "15"}}, "frmAppCard", {{"OpenTab", 3}}, {}},
      {2, 0, 2, {{0, "15"}}, "frmAppCard", {{"OpenTab", 0}}, {}},
      {3, 6, 2, {{0, "21"}}, "frmAccount", {{"CurrentAccount", 21}, {"OpenTab", 0}, {"OpenedFromJournal", 1}}, {}},
      {3, 5, 2, {{0, "21"}, {2, "31"}}, "frmAccount", {{"OpenTab", 1}, {"OpenRowId", 31}}, {}},
      {3, 2, 2, {{0, "21"}, {2, "32"}}, "frmAccount", {{"OpenTab", 2}, {"OpenRowId", 32}}, {}},
      {3, 0, 2, {}, "", {}, {}},
      {3, 7, 2, {{0, "40"}, {2, "14"}}, "frmVcart", {{"CurrentVcart", 40}}, {}},
      {3, 7, 2, {{0, "40"}, {2, "15"}}, "frmVcartShip", {{"CurrentVcart", 40}}, {}},
      {3, 7, 2, {{0, "40"}, {2, "16"}}, "", {}, {}},
      {3, 8, 1, {{0, "1"}, {15, "77"}}, "frmAccount", {{"CurrentAccount", 77}, {"OpenTab", 1}, {"OpenRowId", 0}}, {}},
      {4, 0, 2, {{0, "5"}}, "frmTask", {{"CurrentTask", 5}, {"OpenedFromJournal", 1}}, {}},
  };
  // The same main window serves the whole table, so the loop has to undo what the previous case
  // left behind.
  frmStartN& w = loadMainWindow();
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "grid " << c.grid << " view " << c.view << " status " << c.status);
    // The previous case's windows are closed before the record of openings is emptied; the main
    // window itself has to stay, since w refers to it.
    vb::Forms::unloadAllBut(QStringLiteral("frmStartN"));
    openedForms().clear();
    // No case expects -1, so a value that the opening code did not set cannot pass. Zero would not
    // do here: some cases expect OpenTab or OpenRowId to be 0.
    CurrentCartCard = CurrentCartBill = CurrentWHInput = CurrentWHOutput = CurrentWHInBill = -1;
    CurrentAppCard = CurrentAccount = CurrentVcart = CurrentTask = OpenRowId = HistoryParty = -1;
    OpenTab = -1;
    OpenedFromJournal = false;
    loginAs(c.status);
    // 17 columns are needed because the highest cell index in the table is 16, and showRow indexes
    // its row list directly, without a bounds check of its own.
    showRow(w, c.grid, c.view, 17, c.cells);
    // 13 is the Enter key. This test goes through the keyboard handler; the tests below call the
    // double click handler directly.
    int enter = 13;
    w.grids.fgrWork_KeyDown(c.grid, enter, 0);

    const QString want = QString::fromLatin1(c.opened);
    // An empty name has to become an empty list: a list holding one empty string would not equal
    // it.
    EXPECT_EQ(opened(), want.isEmpty() ? QStringList() : QStringList{want});
    for (const auto& [name, v] : c.values) EXPECT_EQ(handOver(name), v) << name;
    for (const auto& [number, text] : c.settings) EXPECT_EQ(ReadPar(static_cast<std::int16_t>(number), vb::Variant("")), text);
  }
}

TEST_F(RowsTest, DoubleClickOnTheHeaderRowOpensNothing) {
  frmStartN& w = loadMainWindow();
  JournalKind = 1;
  fill(w.fgrWork[0], 17, {{"12"}});
  // fill leaves the first data row current, so the header has to be chosen afterwards. The row
  // with "12" stays in the grid, and would open a card if the handler took it instead.
  w.fgrWork[0]->setRow(0);
  w.grids.fgrWork_DblClick(0);
  EXPECT_EQ(opened(), QStringList());
}

TEST_F(RowsTest, OnlyOneCartridgeCardIsOpenFromTheCartridgeJournal) {
  frmStartN& w = loadMainWindow();
  JournalKind = 1;
  fill(w.fgrWork[0], 17, {{"12"}, {"13"}});
  w.grids.fgrWork_DblClick(0);
  // Row 1 was current for the first double click; moving to row 2 makes the second one ask for
  // card 13 while card 12 is still loaded.
  w.fgrWork[0]->setRow(2);
  w.grids.fgrWork_DblClick(0);
  // The list records openings, not windows still on screen, so the replaced card is counted too.
  EXPECT_EQ(opened(), (QStringList{"frmCart", "frmCart"}));
  EXPECT_EQ(CurrentCartCard, 13);
  EXPECT_EQ(openedForms()[1].globals.at("CurrentCartCard"), "13") << "the first card was unloaded and loaded anew";
}

TEST_F(RowsTest, AGoodsRowWhoseBarcodeFindsNoCardSaysSo) {
  frmStartN& w = loadMainWindow();
  // In this view the barcode is taken from column 4. The fixture creates CartCards anew and adds
  // no rows to it, so TST0042 has nothing to match.
  chooseView(w.opType, 3);
  fill(w.fgrWork[1], 17, {{"1", "1", "", "", "TST0042"}});
  w.grids.fgrWork_DblClick(1);
  EXPECT_EQ(opened(), QStringList());
  EXPECT_EQ(messages(dialogs), QStringList{"Картридж со штрих-кодом TST0042 отсутсвует в базе!"});
}

// The cartridge price list as it is laid out (two спецификация types, each a hidden
// column of its id and its price, and the exchange-fund column where some price has
// one): a type's price, the last one too, opens the price editor; the model's columns and
// the exchange-fund price open «Спецификации картриджей».
TEST_F(RowsTest, APriceCellOpensThePriceEditorOverIt) {
  frmStartN& w = loadMainWindow();
  vb::FlexGrid* g = w.fgrWork[3];
  vb::TextBox* editor = w.txtWork[0];
  struct Case {
    int view;
    bool fund;  // the list ends with «Веч картридж»
    int col;
    // Differs from col where a hidden id column is clicked: column 7 must lead to the price in
    // column 8.
    int editorCol;  // -1: no editor
    const char* opened;
  } cases[] = {
      {3, false, 6, 6, ""},  // the first type's price
      {3, false, 8, 8, ""},  // the last type's price
      {3, false, 7, 8, ""},  // its hidden id column stands for it
      {3, false, 2, -1, "frmCartSpec modal"},
      {3, false, 4, -1, "frmCartSpec modal"},
      {3, true, 8, 8, ""},
      {3, true, 9, -1, "frmCartSpec modal"},  // the exchange-fund price
      {3, true, 2, -1, "frmCartSpec modal"},
      {4, false, 5, 5, ""},
      {4, false, 6, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " column " << c.col << (c.fund ? " with" : " without")
                                    << " the exchange fund");
    openedForms().clear();
    vb::Forms::unloadAllBut(QStringLiteral("frmStartN"));
    // The editor outlives a case, so one left visible would make a later case that expects no
    // editor fail.
    editor->setVisible(false);
    chooseView(w.opTypeM, c.view);
    if (c.view == 3) {
      // fill drops cells beyond the column count. With 9 columns the "300" is lost and column 8 is
      // the last price; with 10 it becomes the exchange-fund price in column 9.
      fill(g, c.fund ? 10 : 9, {{"3", "1", "Лазерный", "HP", "HP 12A", "", "150", "", "250", "300"}});
      const QStringList captions{"CartModels.Id", "#", "Тип", "Производитель", "Картридж", "1", "Заправка", "2",
                                 "Восстановление", "Веч картридж"};
      // fill writes data rows only, so the captions are set here. Running to Cols() leaves out the
      // tenth caption when the list has no exchange-fund column.
      for (int col = 0; col < g->Cols(); ++col) g->setTextMatrix(0, col, captions[col]);
      // The id columns are hidden by zero width. This must follow fill, which sets each column to
      // 600 twips.
      g->setColWidth(5, 0);
      g->setColWidth(7, 0);
    } else {
      fill(g, 12, {{"3", "1", "HP", "", "HP 12A", "150", "", "250", "300"}});
    }
    const bool wantEditor = c.editorCol >= 0;
    const int col = c.editorCol;
    // The handler works on the column kept in EditCell, which a mouse press normally sets; with no
    // press in this test it is set by hand.
    EditCell.Col = static_cast<std::int16_t>(c.col);
    w.grids.fgrWork_DblClick(3);
    EXPECT_EQ(editor->Visible(), wantEditor);
    if (wantEditor) {
      // The editor must show the price cell's text even when its neighbour was clicked: for column
      // 7 that is "250" from column 8. Its Tag names the column being edited.
      EXPECT_EQ(editor->Text(), g->TextMatrix(1, col));
      EXPECT_EQ(editor->Tag(), QString::number(col));
    }
    const QString want = QString::fromLatin1(c.opened);
    EXPECT_EQ(opened(), want.isEmpty() ? QStringList() : QStringList{want});
  }
}

TEST_F(RowsTest, ThePriceEditorStoresAPriceTypedWithAPointAndRefusesOthers) {
  frmStartN& w = loadMainWindow();
  main.run({"DROP TABLE TovarsSpec",
            "CREATE TABLE TovarsSpec (Id COUNTER, Id_main LONG, Id_type LONG, Id_status LONG, Version LONG, "
            "Remark TEXT(255), Price DOUBLE)",
            "DROP TABLE Tovars", "CREATE TABLE Tovars (Id COUNTER, Name TEXT(50), PriceSale DOUBLE)",
            "INSERT INTO Tovars (Id, Name, PriceSale) VALUES (4, 'Тонер', 0)",
            "INSERT INTO CartModels (Id, Name) VALUES (3, 'HP 12A')"});
  ActiveModule = 6;
  vb::FlexGrid* g = w.fgrWork[3];
  vb::TextBox* editor = w.txtWork[0];
  // Plays one whole edit: choose the column, open the editor over the current row, replace its
  // text, press Enter. The text has to be set after the double click, which loads the cell's own
  // text.
  auto type = [&](int col, const QString& text) {
    EditCell.Col = static_cast<std::int16_t>(col);
    w.grids.fgrWork_DblClick(3);
    editor->setText(text);
    int enter = 13;
    editor->KeyDown(enter, 0);
  };

  chooseView(w.opTypeM, 3);
  fill(g, 12, {{"3", "1", "HP", "", "HP 12A", "", "", "100"}});
  // The header cell left of a price holds the id of its type. With "2" here and model 3 in column
  // 0, the price typed in column 7 is stored as Id_main 3, Id_type 2.
  g->setTextMatrix(0, 6, "2");
  type(7, "150.5");
  EXPECT_EQ(g->TextMatrix(1, 7), "150,5");
  EXPECT_EQ(main.rows("SELECT Id_main, Id_type, Id_status, Price FROM TovarsSpec"), QStringList{"3|2|1|150,5"});
  EXPECT_FALSE(editor->Visible());

  // Both refused entries must leave the cell and the single stored row at 150,5, and give one
  // message each, in this order.
  type(7, "-5");
  type(7, "abc");
  EXPECT_EQ(messages(dialogs), (QStringList{"Значение должно быть положительным!", "Значение должно быть цифровым!"}));
  EXPECT_EQ(g->TextMatrix(1, 7), "150,5");
  EXPECT_EQ(main.rows("SELECT Price FROM TovarsSpec"), QStringList{"150,5"});

  // Goods sold below their last purchase price show in red.
  chooseView(w.opTypeM, 4);
  // Column 6 holds the last purchase price, 200. The 150 typed below is less, so the row must turn
  // red and bold.
  fill(g, 8, {{"4", "1", "", "", "Тонер", "", "200"}});
  type(5, "150");
  EXPECT_EQ(main.rows("SELECT PriceSale FROM Tovars"), QStringList{"150"});
  EXPECT_EQ(g->TextMatrix(1, 5), "150");
  g->setRow(1);
  // The colour is read from the current cell. Column 2 is not the price, which shows that the
  // marking reaches beyond the edited cell.
  g->setCol(2);
  EXPECT_EQ(g->CellForeColor(), 204u);
  EXPECT_TRUE(g->CellFontBold());
}

// A price typed into a price list goes in over the price as the list read it from its
// row, never as its cell shows it: a price the cell rounds (331,79999999999995 shown
// «331,8») is no other workstation's change. A price another workstation changed
// meanwhile is refused (3197) and shown as stored; a good, a model or a model's price row
// deleted meanwhile (3167) leaves the list, which is read again.
TEST_F(RowsTest, APriceTypedIntoAPriceListGoesOverThePriceAsRead) {
  frmStartN& w = loadMainWindow();
  main.run({"DROP TABLE TovarsSpec",
            "CREATE TABLE TovarsSpec (Id COUNTER, Id_main LONG, Id_type LONG, Id_status LONG, Version LONG, "
            "Remark TEXT(255), Price DOUBLE, PriceVK DOUBLE)",
            "DROP TABLE Tovars",
            "CREATE TABLE Tovars (Id COUNTER, Name TEXT(50), Id_main LONG, Id_unit LONG, PriceSale DOUBLE, "
            "LastPrice DOUBLE)",
            "CREATE TABLE TovarsUnit (Id COUNTER, Name TEXT(10))",
            "DROP TABLE CartModels",
            "CREATE TABLE CartModels (Id COUNTER, Name TEXT(50), Manuf LONG, Type LONG)",
            "INSERT INTO TovarsGroupe (Id, Name) VALUES (7, 'Тонеры')", "INSERT INTO TovarsUnit (Id, Name) VALUES (1, 'кг')",
            "INSERT INTO CartManuf (Id, Name) VALUES (2, 'HP')", "INSERT INTO CartType (Id, Name) VALUES (1, 'Лазерный')",
            // A second type, so that the refill's price is not the column before the last,
            // which opens the model's specification.
            "INSERT INTO TovarsSpecType (Name) VALUES ('Рециклинг')"});
  ActiveModule = 6;
  vb::FlexGrid* g = w.fgrWork[3];
  vb::TextBox* editor = w.txtWork[0];
  struct Case {
    const char* what;
    int view;          // 3 the cartridges' list, 4 the goods'
    int col;           // the price's column
    const char* other; // what another workstation does after the list was read
    const char* check;
    // Read twice: as the result of the check query and, when the row is still listed, as the text
    // of the price cell. After a refusal both must show the other workstation's value, such as
    // 120, not the 340 typed.
    const char* stored;    // what the check reads afterwards
    const char* told;      // the error the worker is told ("" none)
    int rows;              // the list's rows afterwards
  };
  const Case cases[] = {
      {"a good's price the cell rounds", 4, 5, "", "SELECT PriceSale FROM Tovars", "340", "", 1},
      {"a good's price changed meanwhile", 4, 5, "UPDATE Tovars SET PriceSale = 120 WHERE Id = 4",
       "SELECT PriceSale FROM Tovars", "120", "3197", 1},
      {"a good deleted meanwhile", 4, 5, "DELETE FROM Tovars WHERE Id = 4", "SELECT Count(*) FROM Tovars", "0", "3167", 0},
      {"a model's price the cell rounds", 3, 6, "", "SELECT Price FROM TovarsSpec", "340", "", 1},
      {"a model's price changed meanwhile", 3, 6, "UPDATE TovarsSpec SET Price = 125 WHERE Id = 9",
       "SELECT Price FROM TovarsSpec", "125", "3197", 1},
      {"a model deleted meanwhile", 3, 6, "DELETE FROM CartModels WHERE Id = 3", "SELECT Price FROM TovarsSpec", "120,3", "3167", 0},
      {"a model's price row deleted meanwhile", 3, 6, "DELETE FROM TovarsSpec WHERE Id = 9", "SELECT Count(*) FROM TovarsSpec", "0",
       "3167", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows are put back with fixed ids before each case, because the other workstation's
    // statements address them by Id: good 4, model 3, price row 9.
    main.run({"DELETE FROM Tovars", "DELETE FROM TovarsSpec", "DELETE FROM CartModels",
              "INSERT INTO Tovars (Id, Name, Id_main, Id_unit, PriceSale, LastPrice) "
              "VALUES (4, 'Тонер', 7, 1, 331.79999999999995, 0)",
              "INSERT INTO CartModels (Id, Name, Manuf, Type) VALUES (3, 'HP 12A', 2, 1)",
              "INSERT INTO TovarsSpec (Id, Id_main, Id_type, Id_status, Version, Price, PriceVK) "
              "VALUES (9, 3, 1, 1, 1, 120.30000000000001, 0)"});
    chooseView(w.opTypeM, c.view);
    // The list is loaded from the database rather than filled by hand, since the edit compares
    // against the price as it was read, which a hand-filled cell would not supply.
    if (c.view == 4) w.sales.LoadToFormPriceGoods();
    else w.sales.LoadToFormPriceCart();
    ASSERT_EQ(g->Rows(), 2);
    // The other workstation's change, in a connection of its own.
    if (*c.other) {
      // The change comes after the list was read and before the editor opens, so the window still
      // holds the old price.
      dao::Database other = dao::OpenDatabase(main.path());
      // With dbFailOnError a failing statement raises an error instead of leaving the case without
      // its conflict.
      other.Execute(QString::fromUtf8(c.other), dao::dbFailOnError);
      other.Close();
    }
    // Drops messages from loading, so that the count below covers the edit alone.
    dialogs.clear();
    g->setRow(1);
    EditCell.Col = static_cast<std::int16_t>(c.col);
    w.grids.fgrWork_DblClick(3);
    ASSERT_TRUE(editor->Visible()) << messages(dialogs).join(u'/').toStdString();
    editor->setText(QStringLiteral("340"));
    int enter = 13;
    editor->KeyDown(enter, 0);
    EXPECT_EQ(main.rows(QString::fromUtf8(c.check)), QStringList{QString::fromUtf8(c.stored)});
    const QStringList told = messages(dialogs);
    if (*c.told) {
      ASSERT_EQ(told.size(), 1);
      // The error number and the space after it are compared, not the wording that follows.
      EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(c.told) + u' ')) << told[0].toStdString();
    } else {
      EXPECT_EQ(told, QStringList());
    }
    EXPECT_EQ(g->Rows() - 1, c.rows);
    // When the row has left the list, just the header remains and there is no cell to read.
    if (c.rows == 1) {
      EXPECT_EQ(g->TextMatrix(1, c.col), QString::fromUtf8(c.stored));
    }
  }
}
