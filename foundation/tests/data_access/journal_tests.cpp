#include "FlexGrid.h"
#include "foundation/Journal.h"
#include "foundation/ui/frmJrn.h"
#include "main_db_fixture.h"

class JournalTest : public MainDbTest {
 protected:
  void SetUp() override {
    MainDbTest::SetUp();
    setCurrentWorkerSource([] { return QStringLiteral("7"); }, [] { return worker; });
  }
  void TearDown() override {
    setCurrentWorkerSource(nullptr, nullptr);
    MainDbTest::TearDown();
  }
  QStringList journal() {
    return t.rows(QStringLiteral("SELECT DocId, DocType, TextG, Worker, Computer FROM Jrn ORDER BY Id"));
  }
  static inline QString worker = QStringLiteral("Петров");
};

TEST_F(JournalTest, QuotesBecomeBlanksInTheRowAndTheCallersText) {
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
  WriteJRN(5, 9, QString(256, u'я'));
  EXPECT_TRUE(journal().isEmpty());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("mdWork:WriteJRN"));
  EXPECT_EQ(dialogs.messages()[0].style, vb::vbCritical);
}

TEST_F(JournalTest, ViewerShowsOneDocumentNewestFirst) {
  t.run({QStringLiteral("INSERT INTO Jrn (DocId, DocType, TextG, Worker, Computer, Init) "
                        "VALUES (4, 9, 'Создана', 'Петров', 'pc1', #03/01/2026 10:00:00#)"),
         QStringLiteral("INSERT INTO Jrn (DocId, DocType, TextG, Worker, Computer, Init) "
                        "VALUES (4, 9, 'Работа', 'Иванов', 'pc2', #03/02/2026 09:30:00#)"),
         QStringLiteral("INSERT INTO Jrn (DocId, DocType, TextG, Worker, Computer, Init) "
                        "VALUES (4, 11, 'Клиент', 'Петров', 'pc1', #03/03/2026#)")});
  auto rows = [](vb::FlexGrid* g) {
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r) {
      QStringList cells;
      for (int c = 1; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
      out << cells.join(u'|');
    }
    return out;
  };

  JrnDocId = 4;
  JrnDocType = 9;
  frmJrn& viewer = vb::Forms::get<frmJrn>();
  EXPECT_EQ(viewer.Caption(), QStringLiteral("Журнал событий"));
  EXPECT_EQ(viewer.fgrWork->ColWidth(0), 0);  // the id stays hidden
  EXPECT_EQ(rows(viewer.fgrWork), (QStringList{QStringLiteral("Дата|Работник|Компьютер|Действие"),
                                               QStringLiteral("02.03.2026 09:30:00|Иванов|pc2|Работа"),
                                               QStringLiteral("01.03.2026 10:00:00|Петров|pc1|Создана")}));
  viewer.fgrWork->setRows(2);  // one data row: the wheel has nowhere to go
  viewer.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(viewer.fgrWork->TopRow(), 1);
  viewer.MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(viewer.fgrWork->TopRow(), 1);
  viewer.Unload();

  JrnDocId = 5;  // a card without journal rows
  frmJrn& empty = vb::Forms::get<frmJrn>();
  EXPECT_EQ(empty.fgrWork->Rows(), 1);
  empty.Unload();
  EXPECT_TRUE(dialogs.messages().empty());
}
