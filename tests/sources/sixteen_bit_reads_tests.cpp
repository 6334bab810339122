// No id, and no count or value read from the database, goes through a 16-bit conversion
// beyond the few ids the system's own tables keep 16-bit; and the check itself finds
// each way one could on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "SixteenBitReads.h"

namespace {

TEST(SixteenBitReads, TheSourceTreeReadsNoIdThroughSixteenBits) {
  // 16-bit by the tables that hold them: a purchase goal (AccountT.Goal), the
  // specification type of a version number and of a price column, a text of the
  // printed-form string table, a document or ledger row's type, an editing period's year
  // and month.
  const std::vector<sources::AllowedSixteenBit> allowed = {
      {"accounts/AccountCard.cpp", "goalId"},
      {"accounts/clsAccount.cpp", "goalId"},
      {"accounts/clsAccount.h", "goalId"},
      {"clients/windows/frmSetupMarket.cpp", "id"},
      {"cartridges/clsCart.h", "specTypeId"},
      {"cartridges/clsCartSpecs.cpp", "specTypeId"},
      {"foundation/ui/GridFill.cpp", "typeId"},
      {"foundation/ui/GridFill.h", "typeId"},
      {"foundation/FormTexts.cpp", "id"},
      {"foundation/FormTexts.h", "id"},
      {"printing/FormLanguage.h", "textId"},
      {"accounts/windows/AccountDocumentsPage.cpp", "aTypeId"},
      {"warehouse/LedgerRows.cpp", "Value"},
      {"warehouse/StockBatches.cpp", "Value"},
      {"foundation/clsPeriod.cpp", "Value"},
      {"staff/PeriodOperations.cpp", "Value"},
      {"staff/windows/frmPeriods.cpp", "Value"},
  };
  const QStringList found = sources::sixteenBitFindings(QStringLiteral(KARVO_SOURCE_TREE), allowed);
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(SixteenBitReads, EachWayAnIdReachesSixteenBitsIsFound) {
  struct Case {
    const char* what;
    const char* source;
    const char* expected;  // "" when nothing is to be found
  };
  const Case cases[] = {
      {"a field", "auto r = rs(\"RepairId\").Value().toInt();\n", "f.cpp:1: a stored value read through CInt"},
      {"a lookup", "int n = ReturnValueFromRecordset(sql,\n  QStringLiteral(\"0\"), {id})\n  .toInt();\n",
       "f.cpp:1: a stored value read through CInt"},
      {"an id's name", "\nconst int c = w.classId.toInt();\n", "f.cpp:2: classId read through CInt"},
      {"a cast of an id", "f(static_cast<std::int16_t>(row.Id_repair));\n", "f.cpp:1: Id_repair cast to 16 bits"},
      {"a cast of a count", "auto n = static_cast<int16_t>(CountOf(sql, {x}));\n", "f.cpp:1: CountOf cast to 16 bits"},
      {"a member", "struct S {\n  std::int16_t modelId = 0;\n};\n", "f.cpp:2: modelId declared 16-bit"},
      {"comments, texts and the right widths",
       "// rs(\"Id\").Value().toInt() is wrong\n/* std::int16_t cardId */\nauto a = QStringLiteral(\"x.toInt() Id\");\n"
       "std::int32_t id = rs(0).Value().toLong();\nint col = cell(row, kId).toInt();\nstd::int16_t column = 3;\n"
       "auto w = static_cast<std::int16_t>(grid->Cols() - 1);\nint n = 1'000;\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("f.cpp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.source);
    f.close();
    const QStringList expected = *c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList{};
    EXPECT_EQ(sources::sixteenBitFindings(dir.path()), expected);
  }
}

}  // namespace
