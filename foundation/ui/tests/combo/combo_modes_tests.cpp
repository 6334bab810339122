// Loading the list: the list modes by the number of rows found, value lists, the row
// colours and the record count of a load. Each case runs on both controls.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ComboDriver.h"
#include "FlexGrid.h"
#include "TextBox.h"
#include "VbError.h"
#include "testutils.h"

using namespace combotest;

namespace {

const QString kNone = QStringLiteral("SELECT Id, Name FROM Workers WHERE Id < 0");
const QString kOne = QStringLiteral("SELECT Id, Name FROM Workers WHERE Id = 2");
const QString kMany = QStringLiteral("SELECT Id, Name FROM Workers ORDER BY Id");
const QStringList kAll3{QStringLiteral("1|Иванов"), QStringLiteral("2|Петров"), QStringLiteral("3|Сидоров")};

struct Expect {
  QStringList rows;
  QString text;  // a single counted record is chosen at load, without an event
  int code;
  bool typingSearches;
};

struct ModeCase {
  const char* name;
  std::int16_t mode;
  QString sql;
  QStringList events;
  Expect my;
  Expect ocx;
};

TEST_P(ComboTest, ListModesByTheRowsFound) {
  const QString petrov = QStringLiteral("Петров");
  const QStringList one{QStringLiteral("2|Петров")};
  const QStringList empty;
  const QStringList listEmpty{QStringLiteral("ListEmpty")};
  const ModeCase cases[] = {
      {"mode 0, none", 0, kNone, listEmpty, {empty, {}, 0, false}, {empty, {}, 0, false}},
      {"mode 1, none", 1, kNone, listEmpty, {empty, {}, 0, false}, {empty, {}, 0, false}},
      {"mode 1, one", 1, kOne, {}, {one, petrov, 2, false}, {one, petrov, 2, false}},
      {"mode 1, many", 1, kMany, {}, {QStringList{"-1| ALL"} + kAll3, {}, 0, true}, {QStringList{"0| ALL"} + kAll3, {}, 0, true}},
      {"mode 2, one", 2, kOne, {}, {one, {}, 0, true}, {one, {}, 0, true}},
      {"mode 2, many", 2, kMany, {}, {kAll3, {}, 0, true}, {kAll3, {}, 0, true}},
      {"mode 3, one", 3, kOne, {}, {{"-1| ALL", "2|Петров"}, petrov, 2, false}, {{"0| ALL", "2|Петров"}, petrov, 2, false}},
      {"mode 3, many", 3, kMany, {}, {QStringList{"-1| ALL"} + kAll3, {}, 0, true}, {QStringList{"0| ALL"} + kAll3, {}, 0, true}},
      // Mode 4 is myComboBox's alone: a blank row coded valAll; the library takes it as 2.
      {"mode 4, many", 4, kMany, {}, {QStringList{"-1|"} + kAll3, {}, 0, true}, {kAll3, {}, 0, true}},
      {"mode 4, one", 4, kOne, {}, {one, petrov, 2, false}, {one, {}, 0, true}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<frmComboProbe> f(new frmComboProbe(GetParam()));
    Combo& cb = *f->cbmWork;
    cb.core().setLocked(true);
    cb.bind(db(), c.sql, c.mode, -1);
    const Expect& e = isMy() ? c.my : c.ocx;
    EXPECT_EQ(cb.rows(), e.rows);
    EXPECT_EQ(cb.events, c.events);
    EXPECT_EQ(cb.Text(), e.text);
    EXPECT_EQ(cb.Code(), e.code);
    // Only myComboBox unlocks its text box, and only when the list was loaded.
    EXPECT_EQ(cb.core().Locked(), !isMy() || (c.mode == 0 && c.sql == kNone));
    EXPECT_FALSE(cb.core().isOpen());

    cb.core().setLocked(false);
    cb.typeText(QStringLiteral("С"));
    EXPECT_EQ(cb.core().isOpen(), e.typingSearches);
    if (e.typingSearches) {
      EXPECT_EQ(cb.currentRow(), std::max<qsizetype>(0, e.rows.indexOf(QStringLiteral("3|Сидоров"))));
    }
  }
}

TEST_P(ComboTest, ALoadCountsItsOwnRecordsNotThoseOfTheLoadBefore) {
  combo().bind(db(), kOne, 1);
  EXPECT_EQ(combo().Text(), QStringLiteral("Петров"));
  // A longer list in a mode that counts nothing: no row is written into the text box,
  // and typing searches the new list.
  combo().setText(QString());
  combo().pstSQL(kMany, 2);
  EXPECT_EQ(combo().rows(), kAll3);
  EXPECT_EQ(combo().Text(), QString());
  combo().typeText(QStringLiteral("Си"));
  EXPECT_TRUE(combo().core().isOpen());
  EXPECT_EQ(combo().currentRow(), 2);
}

TEST_P(ComboTest, ValueLists) {
  struct Case {
    const char* list;
    std::int16_t mode;
    QStringList my;
    QStringList ocx;
  };
  const Case cases[] = {
      {"1;Да;0;Нет", 2, {"1|Да", "0|Нет"}, {"1|Да", "0|Нет"}},
      // Modes 1, 3 (and 4 in myComboBox) always start a value list with the ALL row.
      {"1;Да", 1, {"-1| ALL", "1|Да"}, {"0| ALL", "1|Да"}},
      {"1;Да;0;Нет", 3, {"-1| ALL", "1|Да", "0|Нет"}, {"0| ALL", "1|Да", "0|Нет"}},
      {"1;Да;0;Нет", 4, {"-1| ALL", "1|Да", "0|Нет"}, {"1|Да", "0|Нет"}},
      {"", 2, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    combo().events.clear();
    combo().setDatabase(nullptr);
    combo().SetWidth({0, 1});
    combo().pstSQL(QString::fromUtf8(c.list), c.mode, QStringLiteral(" ALL"), false, -1);
    EXPECT_EQ(combo().rows(), isMy() ? c.my : c.ocx);
    EXPECT_EQ(combo().events.contains(QStringLiteral("ListEmpty")), (isMy() ? c.my : c.ocx).isEmpty());
  }
}

TEST_P(ComboTest, AValueListWithAnIncompleteRowStopsWhereItRunsOut) {
  combo().setDatabase(nullptr);
  combo().SetWidth({0, 1});
  const QString list = QStringLiteral("1;Да;0");
  if (isMy()) {
    // myComboBox reports it in its own box and goes on.
    combo().pstSQL(list, 2);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].prompt, QStringLiteral("9 Индекс выходит за пределы допустимого диапазона"));
    EXPECT_EQ(dialogs_.messages()[0].title, QStringLiteral("myComboBox:LoadFlex"));
    EXPECT_EQ(dialogs_.messages()[0].style, vb::vbCritical);
  } else {
    // The library's control leaves it to the form.
    try {
      combo().pstSQL(list, 2);
      ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), 9);
    }
    EXPECT_TRUE(dialogs_.messages().empty());
  }
  // What was loaded before the gap stays, out of sight.
  EXPECT_EQ(combo().rows().mid(0, 2), (QStringList{"1|Да", "0|"}));
  EXPECT_FALSE(combo().core().fgrSeek()->Visible());
}

TEST_P(ComboTest, AQueryTheDatabaseRejectsKeepsTheListBefore) {
  combo().bind(db(), kMany, 2);
  const QString bad = QStringLiteral("SELECT Id, Name FROM NoSuchTable");
  if (isMy()) {
    combo().pstSQL(bad, 2);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].title, QStringLiteral("myComboBox: pstSQL"));
  } else {
    EXPECT_THROW(combo().pstSQL(bad, 2), vb::Error);
  }
  combo().core().Requery();
  EXPECT_EQ(combo().rows(), kAll3);
}

TEST_P(ComboTest, RowsAreStripedInMyComboBoxOnly) {
  auto colours = [this] {
    QList<std::uint32_t> out;
    vb::FlexGrid& g = *combo().core().fgrSeek();
    for (int r = 0; r < g.Rows(); ++r) {
      g.setRow(r);
      g.setCol(1);
      out << g.CellBackColor();
    }
    return out;
  };
  // The colour is set as a row is begun, so the first row keeps the grid's own.
  combo().bind(db(), kMany, 2);
  const QList<std::uint32_t> none{0, 0, 0};
  const QList<std::uint32_t> databaseStripes{0, 0xEBEBEB, 0xFFFFFF};
  EXPECT_EQ(colours(), isMy() ? databaseStripes : none);
  combo().setDatabase(nullptr);
  combo().SetWidth({0, 1});
  combo().pstSQL(QStringLiteral("1;а;2;б;3;в"), 2);
  const QList<std::uint32_t> valueListStripes{0, 0xFFFFFF, 0xEBEBEB};
  EXPECT_EQ(colours(), isMy() ? valueListStripes : none);
}

// A form sizes its combo while the combo is hidden (another section's) and sets its text,
// which searches the list, opening and closing it: shown, it is as wide as the form made
// it (the main window's filter lists ran under the captions of the next column), the
// text box and the button within that width.
TEST_P(ComboTest, AComboSizedAndFilledWhileHiddenShowsWithinItsWidth) {
  if (!isMy()) return;  // the library's control has no button
  vb::BoundCombo& cb = combo().core();
  cb.hide();
  cb.Move(0, 0, 2600, cb.Height());
  combo().setDatabase(nullptr);
  combo().SetWidth({0, 1});
  combo().pstSQL(QStringLiteral("0;прием;1;выдача"), 2);
  combo().setText(QStringLiteral("прием"));
  cb.FlexClose();
  cb.show();
  QCoreApplication::processEvents();
  const auto* text = cb.findChild<QWidget*>(QStringLiteral("txtSeek"));
  const auto* button = cb.findChild<QWidget*>(QStringLiteral("cmbOpen"));
  ASSERT_TRUE(text && button);
  // As wide as the form made it: its list, opened and closed, gives the room back.
  EXPECT_NEAR(cb.Width(), 2600, 15);  // to the pixel
  EXPECT_EQ(text->width(), cb.width());
  EXPECT_TRUE(button->isVisibleTo(&cb));
  EXPECT_EQ(button->geometry().right(), cb.width() - 1);
}

INSTANTIATE_TEST_SUITE_P(BothControls, ComboTest, ::testing::Values(Kind::My, Kind::Ocx),
                         [](const auto& info) { return std::string(kindName(info.param)); });

}  // namespace
