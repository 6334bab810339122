// The goods search control: words in any order, exact barcodes, typed texts searched as
// they stand, the list's rows, and the height a collapsed host gives it.
#include <gtest/gtest.h>

#include "FlexGrid.h"
#include "Keys.h"
#include "TextBox.h"
#include "catalogue_fixture.h"
#include "warehouse/windows/SeekTovar.h"

namespace {

// Sizes go to the screen in whole pixels of 15 twips.
constexpr int kPixel = 8;

// A host that keeps the control collapsed and sizes it as the control asks its hosts to.
class frmSeekHost : public vb::Form {
 public:
  static constexpr auto FormName = "frmSeekHost";
  frmSeekHost() : Form(QString::fromLatin1(FormName)) {
    stWork = new SeekTovar(client());
    stWork->Move(0, 0, 6000, SeekTovar::InitHeight());
    const int row = stWork->RowHeight();
    stWork->GridFill = [this, row] {
      events << "GridFill";
      stWork->setHeight((std::min(stWork->RowsVisibleGrid(), stWork->GridRows()) + 3) * row - 50);
    };
    stWork->NoFind = [this, row] {
      events << "NoFind";
      stWork->setHeight(3 * row - 50);
    };
    stWork->KeyEscape = [this, row] {
      events << "KeyEscape";
      stWork->setHeight(3 * row - 50);
    };
    stWork->Find = [this] {
      events << "Find";
      stWork->setHeight(SeekTovar::InitHeight());
    };
  }
  SeekTovar* stWork;
  QStringList events;
};

class SeekTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    host = new frmSeekHost();
    vb::Forms::load(host);
    st = host->stWork;
  }
  // The names the list shows, in order.
  QStringList found() const {
    QStringList out;
    for (int r = 1; r < st->fgrSeek->Rows(); ++r) out << st->fgrSeek->TextMatrix(r, 1);
    return out;
  }
  void words(const QString& text) {
    st->txtSeek->setText(text);
    st->FillSeek(false);
  }

  frmSeekHost* host = nullptr;
  SeekTovar* st = nullptr;
};

TEST_F(SeekTest, WordsAndBarcodesFindWhatTheyNameAndNothingElse) {
  good("Тонер HP черный", 1, 1, "4601234");
  good("Черный барабан Canon", 1, 1, "4601");
  good("Чип Samsung");
  good("Тонер O'Neil 1*2");
  good("Тонер 1x2");
  good("Заправка HP", 2);
  good("Тонер потерянной группы", 99);
  struct Case {
    const char* typed;
    bool barcode;
    QStringList names;
  } cases[] = {
      {"тонер", false, {"Тонер 1x2", "Тонер HP черный", "Тонер O'Neil 1*2"}},
      {"черный hp", false, {"Тонер HP черный"}},  // two words, any order and place
      {"hp  черный", false, {"Тонер HP черный"}},  // two blanks: an empty word holds every name
      {"O'Neil", false, {"Тонер O'Neil 1*2"}},    // the apostrophe is a letter of the name
      {"1*2", false, {"Тонер O'Neil 1*2"}},       // so is "*": it stands for no other text
      {"[", false, {}},
      {"4601234", true, {"Тонер HP черный"}},
      {"4601", true, {"Черный барабан Canon"}},   // exactly that barcode, not its prefix
      {"460", true, {}},
      {"4601' OR ''='", true, {}},
  };
  for (const Case& c : cases) {
    host->events.clear();
    if (c.barcode) {
      st->txBarCode->setText(QString::fromUtf8(c.typed));
      int key = vb::vbKeyReturn;
      st->txBarCode_KeyDown(key, 0);
    } else {
      words(QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(found(), c.names) << c.typed;
    EXPECT_EQ(host->events, QStringList{c.names.isEmpty() ? "NoFind" : "GridFill"}) << c.typed;
    EXPECT_EQ(st->GridRows(), c.names.size() + 1) << c.typed;
  }
}

TEST_F(SeekTest, BlanksSearchNothingAndRaiseNothing) {
  good("Тонер");
  for (const char* blanks : {"", " ", "   "}) {
    words(QString::fromUtf8(blanks));
    st->txBarCode->setText(QString::fromUtf8(blanks));
    int key = vb::vbKeyReturn;
    st->txBarCode_KeyDown(key, 0);
    EXPECT_EQ(st->GridRows(), 0);
  }
  EXPECT_TRUE(host->events.isEmpty());
}

TEST_F(SeekTest, TheBlankKeySearchesTheWordsTypedSoFar) {
  good("Тонер черный");
  good("Барабан");
  st->txtSeek->setText(QStringLiteral("тон"));
  int key = vb::vbKeySpace;
  st->txtSeek_KeyDown(key, 0);
  EXPECT_EQ(found(), QStringList{"Тонер черный"});
  EXPECT_EQ(key, vb::vbKeySpace);  // the blank is typed after the search
}

TEST_F(SeekTest, TheListShowsTheRestOfOpenBatchesAndAChoiceGoesToTheHost) {
  const int toner = good("Тонер", 1, 2);
  good("Тонер без партий");
  MainDb.Execute(QStringLiteral("UPDATE Tovars SET LastPrice = 12.5 WHERE Id = ?"), dao::dbFailOnError, {toner});
  receipt(toner, 10, 5, "#01/10/2024#", 1, 3);
  receipt(toner, 0.3, 5, "#01/11/2024#", 2, 0.2);
  receipt(toner, 4, 5, "#01/12/2024#", 1, 4);  // closed: holds no stock
  words(QStringLiteral("тонер"));
  ASSERT_EQ(found(), (QStringList{"Тонер", "Тонер без партий"}));
  EXPECT_EQ(st->fgrSeek->TextMatrix(1, 6), "7,1");
  EXPECT_EQ(st->fgrSeek->TextMatrix(2, 6), "");
  // The header row chooses nothing.
  st->fgrSeek->setRow(0);
  st->fgrSeek_Click();
  EXPECT_EQ(st->CodeTovar(), 0);
  st->fgrSeek->setRow(1);
  st->fgrSeek_Click();
  EXPECT_EQ(st->CodeTovar(), toner);
  EXPECT_EQ(st->NameTovar(), "Тонер");
  EXPECT_EQ(st->CodeGrp(), 1);
  EXPECT_EQ(st->NameGrp(), "Тонеры");
  EXPECT_EQ(st->NameUnit(), "г");
  EXPECT_DOUBLE_EQ(st->LastPrice(), 12.5);
  EXPECT_EQ(st->txtSeek->Text(), "Тонер");
  EXPECT_FALSE(st->fgrSeek->Visible());
  EXPECT_EQ(st->fgrSeek->Rows(), 1);
  EXPECT_EQ(host->events.last(), "Find");
  EXPECT_EQ(st->Height(), SeekTovar::InitHeight());
}

TEST_F(SeekTest, ACollapsedHostShowsAtMostTheRowsItKeepsVisible) {
  for (int i = 0; i < 25; ++i) good(QStringLiteral("Тонер %1").arg(i, 2, 10, QChar(u'0')));
  good("Барабан A");
  good("Барабан B");
  const int row = st->RowHeight();
  ASSERT_GT(row, 0);
  words(QStringLiteral("тонер"));
  EXPECT_EQ(st->GridRows(), 26);
  EXPECT_NEAR(st->Height(), 13 * row - 50, kPixel);
  words(QStringLiteral("барабан"));
  EXPECT_NEAR(st->Height(), 6 * row - 50, kPixel);
  words(QStringLiteral("нет такого"));
  EXPECT_NEAR(st->Height(), 3 * row - 50, kPixel);
  // Escape in the words box hides the list.
  words(QStringLiteral("барабан"));
  int key = vb::vbKeyEscape;
  st->txtSeek_KeyDown(key, 0);
  EXPECT_FALSE(st->fgrSeek->Visible());
  EXPECT_EQ(host->events.last(), "KeyEscape");

  for (auto [asked, kept] : {std::pair{0, 2}, {1, 2}, {2, 2}, {7, 7}}) {
    st->setRowsVisible(asked);
    EXPECT_EQ(st->RowsVisible(), kept);
    EXPECT_NEAR(st->fgrSeek->Height(), row * kept + 10, kPixel);
  }
}

}  // namespace
