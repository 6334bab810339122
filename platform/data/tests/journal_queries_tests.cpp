// The program's own query texts, as the login, the journals and the dashboards build
// them, run unchanged on a database holding the tables they read.
#include <gtest/gtest.h>

#include "Database.h"
#include "Recordset.h"
#include "TempDatabase.h"
#include "VbError.h"
#include "journal_queries.h"

namespace {

using namespace journal;

TEST(JournalQueries, RunUnchanged) {
  testutils::TempDatabase t(schema());
  for (const Query& q : queries()) {
    try {
      dao::Recordset rs = t.db().OpenRecordset(q.sql, dao::dbOpenSnapshot);
      rs.MoveLast();
      rs.MoveFirst();
      if (q.rows >= 0) {
        EXPECT_EQ(rs.RecordCount(), q.rows) << q.sql.toStdString();
      }
    } catch (const vb::Error& e) {
      if (q.rows == 0 && e.number() == 3021) continue;  // MoveLast of an empty journal
      ADD_FAILURE() << e.what() << "\n" << q.sql.toStdString();
    }
  }
}

TEST(JournalQueries, CartridgeJournalShowsTheWorksCost) {
  testutils::TempDatabase t(schema());
  const QStringList rows = t.rows("SELECT DISTINCT CartCards.Id, " + kWorkFields + kSum + " AS SS, CartCards.Remark, "
                                  "TovarsSpec.Id_type, CartCards.Eternal,Clients.Id_main " + kAdminFrom +
                                  " WHERE CartCardsTable.FirstDate Between " + kStart + " And " + kEnd + " ORDER BY CartCards.BarCode");
  ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
  EXPECT_EQ(rows[0], "1|TST000001|1|HP|Null|Лазерный|1|Q2612A|1|255|ООО Ромашка|03.03.2026 10:00|1|03.03.2026 15:00|65535|"
                     "Заправка #1|04.03.2026 12:00|170|Null|1|True|1");  // 80 × 1,5 of goods and 50 of works
}

}  // namespace
