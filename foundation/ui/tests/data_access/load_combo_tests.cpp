// A combo filled from a query, the worker's choice selected.
#include "ComboBox.h"
#include "Form.h"
#include "foundation/tests/data_access/main_db_fixture.h"
#include "foundation/ui/LoadCombo.h"
#include "testutils.h"

TEST_F(MainDbTest, LoadComboFillsAndSelects) {
  vb::Form form(QStringLiteral("frmTest"));
  vb::ComboBox combo(form.client(), QStringLiteral("cbUsers"), vb::vbComboDropdownList);
  // Writes each item as text#id, so one string checks the texts, the ids and their order together,
  // for example "Тонер#1,Барабан#2". An empty list gives an empty string.
  auto items = [&] {
    QStringList out;
    for (int i = 0; i < combo.ListCount(); ++i) out << combo.List(i) + u'#' + QString::number(combo.ItemData(i));
    return out.join(u',');
  };
  const QString all = QStringLiteral("SELECT Id, Name FROM Items ORDER BY Id");
  const QString none = QStringLiteral("SELECT Id, Name FROM Items WHERE Id = 0");

  // With addAll set, a row with id 0 goes in front and moves the others down: id 3 is then found
  // at index 3. An id that is not in the list, such as 99, falls back to index 0, and a list with
  // no items has index -1.
  struct Case {
    QString sql;
    std::int16_t addAll;
    std::int32_t selectId;
    QString expected;
    int listIndex;
  } cases[] = {
      {all, 0, 2, QStringLiteral("Тонер#1,Барабан#2,O'Brien#3"), 1},
      {all, 0, 99, QStringLiteral("Тонер#1,Барабан#2,O'Brien#3"), 0},
      {all, 1, 3, QStringLiteral("Все работники#0,Тонер#1,Барабан#2,O'Brien#3"), 3},
      {all, 1, 99, QStringLiteral("Все работники#0,Тонер#1,Барабан#2,O'Brien#3"), 0},
      {none, 1, 5, QStringLiteral("Все работники#0"), 0},
      {none, 0, 5, QString(), -1},
  };
  // One combo serves all the cases, so LoadCombo has to clear the previous items before it fills
  // the list.
  for (const auto& c : cases) {
    LoadCombo(&combo, c.sql, c.addAll, c.selectId);
    EXPECT_EQ(items(), c.expected);
    EXPECT_EQ(combo.ListIndex(), c.listIndex);
  }
  EXPECT_TRUE(dialogs.messages().empty());

  // A query that fails is reported in a box titled with the procedure's name and does not raise to
  // the caller.
  LoadCombo(&combo, QStringLiteral("SELECT Id, Name FROM Nowhere"), 1, 0);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("LoadCombo"));
}
