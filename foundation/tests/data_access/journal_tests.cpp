/*
 * Checks the event journal: WriteJRN adds a row to Jrn with the document, its type, the text, the
 * current worker's name and the computer's name. The fixture supplies the worker through a source
 * that reads a static name, so a test can change the worker between writes. A write that fails
 * must end in a message box and not in an error to the caller.
 */
#include "foundation/Journal.h"
#include "main_db_fixture.h"

class JournalTest : public MainDbTest {
 protected:
  void SetUp() override {
    MainDbTest::SetUp();
    setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return worker; });
  }
  void TearDown() override {
    // The source outlives the test object, so it is taken out again before the base fixture ends.
    setCurrentWorkerSource(nullptr, nullptr);
    MainDbTest::TearDown();
  }
  QStringList journal() {
    return t.rows(QStringLiteral("SELECT DocId, DocType, TextG, Worker, Computer FROM Jrn ORDER BY Id"));
  }
  // Static, so a changed name would carry over into the next test; whoever changes it puts it
  // back.
  static inline QString worker = QStringLiteral("Петров");
};

TEST_F(JournalTest, QuotesBecomeBlanksInTheRowAndTheCallersText) {
  // Each quote becomes one blank, which beside the existing spaces makes two.
  QString text = QStringLiteral("Клиент 'Ромашка' изменён");
  WriteJRN(12, 11, text);
  EXPECT_EQ(text, QStringLiteral("Клиент  Ромашка  изменён"));
  WriteJRN(0, 0, QStringLiteral("Очистка базы.Режим - 1"));
  EXPECT_EQ(journal(), (QStringList{QStringLiteral("12|11|Клиент  Ромашка  изменён|Петров|") + ComputerName(),
                                    QStringLiteral("0|0|Очистка базы.Режим - 1|Петров|") + ComputerName()}));
  EXPECT_FALSE(ComputerName().isEmpty());
  EXPECT_EQ(t.rows(QStringLiteral("SELECT Count(*) FROM Jrn WHERE Init Is Not Null")), QStringList{QStringLiteral("2")});
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(JournalTest, NamesAreStoredAsTheyAre) {
  worker = QStringLiteral("Д'Артаньян");
  WriteJRN(5, 9, QStringLiteral("Карта"));
  worker = QStringLiteral("Петров");
  EXPECT_EQ(journal(), QStringList{QStringLiteral("5|9|Карта|Д'Артаньян|") + ComputerName()});
}

TEST_F(JournalTest, AFailedWriteIsShownAndTheCallerGoesOn) {
  // TextG holds 255 characters; this text is one longer.
  WriteJRN(5, 9, QString(256, u'я'));
  EXPECT_TRUE(journal().isEmpty());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("mdWork:WriteJRN"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
}

