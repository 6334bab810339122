// The event journal's viewer of one document.
#include "FlexGrid.h"
#include "foundation/Globals.h"
#include "foundation/tests/data_access/main_db_fixture.h"
#include "foundation/ui/frmJrn.h"

TEST_F(MainDbTest, ViewerShowsOneDocumentNewestFirst) {
  // The rows are stored oldest first, so the expected order cannot come from insertion order. The
  // third has the same DocId but DocType 11, and must be left out although it is the newest.
  t.run({QStringLiteral("INSERT INTO Jrn (DocId, DocType, TextG, Worker, Computer, Init) "
                        "VALUES (4, 9, 'Создана', 'Петров', 'pc1', #03/01/2026 10:00:00#)"),
         QStringLiteral("INSERT INTO Jrn (DocId, DocType, TextG, Worker, Computer, Init) "
                        "VALUES (4, 9, 'Работа', 'Иванов', 'pc2', #03/02/2026 09:30:00#)"),
         QStringLiteral("INSERT INTO Jrn (DocId, DocType, TextG, Worker, Computer, Init) "
                        "VALUES (4, 11, 'Клиент', 'Петров', 'pc1', #03/03/2026#)")});
  // Starts at column 1 to pass over the hidden id. Row 0 is the header, so it becomes the first
  // string of the result.
  auto rows = [](vb::FlexGrid* g) {
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r) {
      QStringList cells;
      for (int c = 1; c < g->Cols(); ++c) cells << g->TextMatrix(r, c);
      out << cells.join(u'|');
    }
    return out;
  };

  // Both globals are set before the form is fetched, because it reads them while loading.
  JrnDocId = 4;
  JrnDocType = 9;
  frmJrn& viewer = vb::Forms::get<frmJrn>();
  EXPECT_EQ(viewer.Caption(), QStringLiteral("Журнал событий"));
  EXPECT_EQ(viewer.fgrWork->ColWidth(0), 0);  // the id stays hidden
  // Date literals in the query are month first: #03/02/2026 09:30:00# is 2 March and is shown as
  // 02.03.2026 09:30:00.
  EXPECT_EQ(rows(viewer.fgrWork), (QStringList{QStringLiteral("Дата|Работник|Компьютер|Действие"),
                                               QStringLiteral("02.03.2026 09:30:00|Иванов|pc2|Работа"),
                                               QStringLiteral("01.03.2026 10:00:00|Петров|pc1|Создана")}));
  viewer.fgrWork->setRows(2);  // one data row: the wheel has nowhere to go
  viewer.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(viewer.fgrWork->TopRow(), 1);
  viewer.MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(viewer.fgrWork->TopRow(), 1);
  // Unloading makes the next get load the form again, this time for document 5.
  viewer.Unload();

  JrnDocId = 5;  // a card without journal rows
  frmJrn& empty = vb::Forms::get<frmJrn>();
  // Only the header row is left, and no message is shown for it.
  EXPECT_EQ(empty.fgrWork->Rows(), 1);
  empty.Unload();
  EXPECT_TRUE(dialogs.messages().empty());
}
