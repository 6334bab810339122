// The quick search: Space lists the names holding every typed word (at most three), each
// word looked for as typed; a row clicked becomes the journal's client or goods filter.
#include "filter_fixture.h"

namespace {

// The inserted names come mostly in near pairs that differ only at a quote, *, # or ?. A search
// taking such a character as a wildcard would list the partner too: "#1" would also find "Дом 11",
// and "[a]" would find "Apple".
class QuickSearchTest : public FilterStripTest {
 protected:
  void SetUp() override {
    FilterStripTest::SetUp();
    for (const char* name : {"O'Brien", "OBrien", "Мир*Картриджей", "Мир Картриджей", "Дом #1", "Дом 11", "Apple",
                             "Фирма [A]", "Что?", "Чтобы"})
      main.db().Execute("INSERT INTO Clients (Name, Id_main) VALUES (?, 0)", 0, {QString::fromUtf8(name)});
  }

  // Raises only the key event. The blank is never typed into the box, so the text must be set
  // beforehand and is expected back without a trailing space.
  void press(frmStartN& w, int key) {
    int k = key;
    w.txtSeek->KeyDown(k, 0);
  }

  // Reads from row 0, as the list has no heading row; an empty grid gives an empty list.
  static QStringList listed(frmStartN& w) {
    QStringList out;
    for (int r = 0; r < w.fgrSeek->Rows(); ++r) out << w.fgrSeek->TextMatrix(r, 1);
    return out;
  }
};

}  // namespace

TEST_F(QuickSearchTest, SpaceListsTheNamesHoldingEveryWordAsTyped) {
  frmStartN& w = loadMainWindow();
  // The section decides what is searched: 1 looks through the clients, 6 through the goods.
  ActiveModule = 1;
  const struct {
    QString typed;
    QStringList names;
    QString box;  // the box's text after the search
  } cases[] = {
      {"иван", {"Иванов Петр", "Петров Иван"}, "иван"},
      {"иван пет", {"Иванов Петр", "Петров Иван"}, "иван пет"},
      {"пет иван", {"Иванов Петр", "Петров Иван"}, "пет иван"},
      {"ов ив пет", {"Иванов Петр", "Петров Иван"}, "ов ив пет"},
      {"ов ив пет сид", {"Иванов Петр", "Петров Иван"}, "ов ив пет"},  // a fourth word is dropped
      {"ов  пет", {"Иванов Петр", "Петров Иван"}, "ов  пет"},          // two blanks: an empty word
      {"o'b", {"O'Brien"}, "o'b"},
      {"мир*", {"Мир*Картриджей"}, "мир*"},
      {"#1", {"Дом #1"}, "#1"},
      {"[a]", {"Фирма [A]"}, "[a]"},
      {"что?", {"Что?"}, "что?"},
      {"", {}, ""},
      {"  ", {}, "  "},
  };
  // One window serves all the cases, so each search must also clear the rows of the one before:
  // the empty text follows "что?", which listed a name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    w.txtSeek->setText(c.typed);
    press(w, 32);
    // The order of rows is compared too, and it does not follow the order of the typed words.
    EXPECT_EQ(listed(w), c.names);
    EXPECT_EQ(w.txtSeek->Text(), c.box);
    EXPECT_FALSE(w.txtSeek->Locked());
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(QuickSearchTest, AClickedClientGoesIntoTheClientFiltersWithItsGroup) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  w.txtSeek->setText("петров");
  press(w, 32);
  ASSERT_EQ(listed(w), QStringList{"Петров Иван"});
  EXPECT_TRUE(w.fgrSeek->Visible());
  // Click carries no position, so the row has to be chosen first.
  w.fgrSeek->setRow(0);
  w.fgrSeek->Click();
  EXPECT_EQ(w.cbmGroupe[0]->Code(), 1);
  EXPECT_EQ(w.cbmGroupe[0]->Text(), "Банки");
  EXPECT_EQ(w.cbmGoods[0]->Code(), 2);
  EXPECT_EQ(w.cbmGoods[0]->Text(), "Петров Иван");
  EXPECT_FALSE(w.fgrSeek->Visible());
}

TEST_F(QuickSearchTest, TheComponentsAndSalesSectionsSearchTheGoods) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 6;
  w.txtSeek->setText("hp");
  press(w, 32);
  ASSERT_EQ(listed(w), QStringList{"Тонер HP 1010"});
  w.fgrSeek->setRow(0);
  w.fgrSeek->Click();
  EXPECT_EQ(w.cbmGroupe[1]->Code(), 1);
  EXPECT_EQ(w.cbmGroupe[1]->Text(), "Тонеры");
  EXPECT_EQ(w.cbmGoods[1]->Code(), 1);
  EXPECT_EQ(w.cbmGoods[1]->Text(), "Тонер HP 1010");
  // Index 0 holds the client filter and index 1 the goods filter.
  EXPECT_EQ(w.cbmGoods[0]->Code(), 0) << "the client filter is left alone";
}

TEST_F(QuickSearchTest, EscapeHidesTheListAndChangesNoFilter) {
  frmStartN& w = loadMainWindow();
  ActiveModule = 1;
  // A filter chosen beforehand shows whether Escape clears or overwrites it.
  w.cbmGoods[0]->setCode(4);
  w.txtSeek->setText("петров");
  press(w, 32);
  ASSERT_TRUE(w.fgrSeek->Visible());
  press(w, 27);
  EXPECT_FALSE(w.fgrSeek->Visible());
  EXPECT_EQ(w.cbmGoods[0]->Code(), 4);
  EXPECT_EQ(w.cbmGroupe[0]->Code(), 0);
  // Other keys do nothing.
  w.fgrSeek->setVisible(true);
  // Escape has hidden the list, so it was shown again by hand; otherwise this key could not be
  // seen to leave it open.
  press(w, 65);
  EXPECT_TRUE(w.fgrSeek->Visible());
}
