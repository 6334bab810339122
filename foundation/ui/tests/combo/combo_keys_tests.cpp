// The user at the combo: typing with prefix search, Enter on known, unknown and added
// texts, Up, Down and Escape in the text box and in the grid, the mouse on the list, and
// what the library's control leaves out. Each case runs on both controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>

#include "CommandButton.h"
#include "ComboDriver.h"
#include "FlexGrid.h"
#include "TextBox.h"
#include "VbError.h"
#include "testutils.h"

using namespace combotest;

namespace {

const QString kMany = QStringLiteral("SELECT Id, Name FROM Workers ORDER BY Id");

TEST_P(ComboTest, TypingFindsTheFirstNameThatBeginsWithTheTextInAnyCase) {
  data_.run({QStringLiteral("CREATE TABLE Names (Id COUNTER, Name TEXT(50))"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('Иванов')"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('иванова')"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('Петренко')"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('ПЕТРОВ')"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('Ёлкин')"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('Елисеев')")});
  combo().bind(db(), QStringLiteral("SELECT Id, Name FROM Names ORDER BY Id"), 2);
  const std::pair<const char*, int> cases[] = {
      {"ИВ", 0}, {"иванова", 1}, {"пЕТр", 2}, {"ПЕТРО", 3},
      {"Ё", 4},  // Ё is a letter of its own
      {"Е", 5},
      {"Я", 0},  // nothing begins so: the first row, and the code stays
  };
  for (auto [typed, row] : cases) {
    SCOPED_TRACE(typed);
    combo().setText(QString());
    combo().typeText(QString::fromUtf8(typed));
    EXPECT_EQ(combo().Text(), QString::fromUtf8(typed));
    EXPECT_TRUE(combo().core().isOpen());
    EXPECT_EQ(combo().currentRow(), row);
    EXPECT_EQ(combo().core().fgrSeek()->TopRow(), row);
    EXPECT_EQ(combo().Code(), 0);
    EXPECT_TRUE(combo().events.isEmpty());
  }
}

TEST_P(ComboTest, EnterOnAKnownTextFindsItAndOnAnUnknownOneSaysNotInList) {
  combo().bind(db(), kMany, 2);
  // The library's control closes the list after every Enter; myComboBox closes it when
  // Enter takes a row, before its Find (as Enter in the list does), and leaves it open
  // over a text no row holds.
  const QStringList closes = isMy() ? QStringList() : QStringList{QStringLiteral("FlexClose")};
  const QStringList found = isMy() ? QStringList{QStringLiteral("FlexClose"), QStringLiteral("Find")}
                                   : QStringList{QStringLiteral("Find"), QStringLiteral("FlexClose")};

  // Enter takes a name typed whole (in any case); a beginning is not a name.
  combo().typeText(QStringLiteral("пет"));
  combo().keyInText(Qt::Key_Return);
  EXPECT_EQ(combo().events, QStringList{QStringLiteral("NotInList")} + closes);
  EXPECT_EQ(combo().Code(), 0);
  combo().events.clear();
  combo().typeText(QStringLiteral("ров"));
  ASSERT_TRUE(combo().core().isOpen());
  combo().keyInText(Qt::Key_Return);
  EXPECT_EQ(combo().events, found);
  EXPECT_EQ(combo().Code(), 2);
  EXPECT_EQ(combo().Text(), QStringLiteral("Петров"));
  EXPECT_EQ(combo().Rezalt(0), vb::Variant(QStringLiteral("2")));
  EXPECT_EQ(combo().Rezalt(1), vb::Variant(QStringLiteral("Петров")));
  EXPECT_FALSE(combo().core().isOpen());

  // Typing after a choice searches again, but only emptying the text changes the code.
  combo().events.clear();
  combo().typeText(QStringLiteral("ж"));
  combo().keyInText(Qt::Key_Return);
  EXPECT_EQ(combo().events, QStringList{QStringLiteral("NotInList")} + closes);
  EXPECT_EQ(combo().Code(), 2);
  EXPECT_EQ(combo().rows().size(), 3);

  // A text that differs from a name only in case is known; the form may write it.
  combo().events.clear();
  combo().setText(QStringLiteral("сИДОРОВ"));
  combo().keyInText(Qt::Key_Return);
  EXPECT_EQ(combo().events, found);
  EXPECT_EQ(combo().Code(), 3);
  EXPECT_EQ(combo().Text(), QStringLiteral("Сидоров"));
}

TEST_P(ComboTest, EnterOnANewTextAddsItToTheTableWhenAsked) {
  combo().setDatabase(db());
  combo().SetWidth({0, 1});
  combo().pstSQL(kMany, 2, QStringLiteral(" ALL"), /*autoInsert=*/true);
  const QString name = QStringLiteral("О'Нил");
  if (!isMy()) {
    // The library's control never adds anything to a table.
    combo().typeText(name);
    combo().keyInText(Qt::Key_Return);
    EXPECT_EQ(combo().events, (QStringList{"NotInList", "FlexClose"}));
    EXPECT_TRUE(dialogs_.asked().empty());
    EXPECT_EQ(data_.rows(QStringLiteral("SELECT Id FROM Workers")).size(), 3);
    return;
  }
  dialogs_.answer(vb::vbYes).answer(vb::vbNo);
  combo().typeText(name);
  combo().keyInText(Qt::Key_Return);
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages()[0].prompt, QStringLiteral("Добавить новую запись  \"О'Нил\" ?"));
  EXPECT_EQ(dialogs_.messages()[0].style, vb::vbYesNo + vb::vbQuestion);
  EXPECT_EQ(dialogs_.messages()[0].title, vb::appTitle());
  EXPECT_EQ(combo().events, (QStringList{"FlexClose", "Find"}));
  EXPECT_FALSE(combo().core().isOpen());
  EXPECT_EQ(combo().Code(), 4);
  EXPECT_EQ(combo().rows().last(), QStringLiteral("4|О'Нил"));
  EXPECT_EQ(combo().currentRow(), 3);
  // The typed text went into the table as a value, quote and all.
  EXPECT_EQ(data_.rows(QStringLiteral("SELECT Id, Name FROM Workers WHERE Id = 4")), QStringList{"4|О'Нил"});

  // Declined: NotInList, nothing added, and no code.
  combo().events.clear();
  combo().setText(QString());
  combo().typeText(QStringLiteral("Новый"));
  combo().keyInText(Qt::Key_Return);
  EXPECT_EQ(combo().events, QStringList{QStringLiteral("NotInList")});
  EXPECT_EQ(combo().Code(), 0);
  EXPECT_EQ(combo().rows().size(), 4);
  EXPECT_EQ(data_.rows(QStringLiteral("SELECT Id FROM Workers")).size(), 4);
}

TEST_P(ComboTest, UpDownAndEscapeInTheTextBoxAndInTheGrid) {
  combo().bind(db(), kMany, 2);
  // Down walks the list without choosing and hands the focus to the grid; on the last
  // row it only does that.
  combo().keyInText(Qt::Key_Down);
  EXPECT_EQ(combo().currentRow(), 1);
  EXPECT_TRUE(combo().gridHasFocus());
  combo().keyInText(Qt::Key_Down);
  combo().keyInText(Qt::Key_Down);
  EXPECT_EQ(combo().currentRow(), 2);

  // Up shows the row above in the text box, without an event.
  combo().keyInText(Qt::Key_Up);
  EXPECT_EQ(combo().currentRow(), 1);
  EXPECT_EQ(combo().Text(), QStringLiteral("Петров"));
  EXPECT_EQ(combo().Code(), 2);
  combo().keyInText(Qt::Key_Up);
  EXPECT_EQ(combo().Code(), 1);
  // On the first row myComboBox does nothing; the library's control takes it again.
  combo().core().setCode(77);
  combo().keyInText(Qt::Key_Up);
  EXPECT_EQ(combo().currentRow(), 0);
  EXPECT_EQ(combo().Code(), isMy() ? 77 : 1);
  EXPECT_TRUE(combo().events.isEmpty());

  // Escape in the grid leaves the list open (and only myComboBox says NoFind).
  combo().core().FlexOpen();
  combo().keyInGrid(Qt::Key_Escape);
  EXPECT_EQ(combo().events, isMy() ? QStringList{QStringLiteral("NoFind")} : QStringList());
  EXPECT_TRUE(combo().core().isOpen());
  // Escape in the text box closes it first.
  combo().events.clear();
  combo().keyInText(Qt::Key_Escape);
  EXPECT_EQ(combo().events, (QStringList{"FlexClose", "NoFind"}));
  EXPECT_FALSE(combo().core().isOpen());

  // Enter in the grid takes the grid's current row.
  combo().events.clear();
  combo().core().FlexOpen();
  combo().keyInGrid(Qt::Key_Down);
  combo().keyInGrid(Qt::Key_Return);
  EXPECT_EQ(combo().events, (QStringList{"FlexClose", "Find"}));
  EXPECT_EQ(combo().Code(), 2);
  EXPECT_FALSE(combo().core().isOpen());
}

// The form gives the control the focus (a list laid over a cell, a picker chosen next);
// the keys pressed then reach the text box.
TEST_P(ComboTest, KeysAfterTheFormGaveTheFocusReachTheTextBox) {
  combo().bind(db(), kMany, 2);
  combo().core().FlexOpen();
  combo().core().SetFocus();
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &down);
  EXPECT_EQ(combo().currentRow(), 1);
  EXPECT_TRUE(combo().gridHasFocus());
}

TEST_P(ComboTest, APressOnTheListTakesThatRow) {
  combo().bind(db(), kMany, 2);
  combo().core().FlexOpen();
  QTableView* view = combo().core().fgrSeek()->view();
  const QPoint at = view->visualRect(view->model()->index(2, 1)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(view->viewport(), &press);
  EXPECT_EQ(combo().events, (QStringList{"FlexClose", "Find"}));
  EXPECT_EQ(combo().Code(), 3);
  EXPECT_EQ(combo().Text(), QStringLiteral("Сидоров"));
  // The next opening shows the chosen row.
  combo().core().FlexOpen();
  EXPECT_EQ(combo().currentRow(), 2);
}

TEST_P(ComboTest, ALockedControlIgnoresKeysUnlessReadOnly) {
  combo().bind(db(), kMany, 2);
  combo().core().setLocked(true);
  combo().keyInText(Qt::Key_Down);
  EXPECT_EQ(combo().currentRow(), 0);
  combo().core().FlexOpen();
  combo().core().FlexClose();  // ignored as well
  EXPECT_TRUE(combo().core().isOpen());
  if (!isMy()) return;
  // A read-only myComboBox cannot be typed into but keeps its keys.
  combo().core().setReadOnly(true);
  EXPECT_TRUE(combo().core().Locked());
  combo().keyInText(Qt::Key_Down);
  combo().keyInText(Qt::Key_Return);
  EXPECT_EQ(combo().Code(), 2);
  combo().keyInText(Qt::Key_Escape);
  EXPECT_FALSE(combo().core().isOpen());
}

TEST_P(ComboTest, WhatTheLibrarysControlLeavesOut) {
  combo().bind(db(), kMany, 2);
  EXPECT_EQ(combo().Rezalt(0), vb::Variant());  // nothing chosen yet
  combo().typeText(QStringLiteral("Иванов"));
  combo().keyInText(Qt::Key_Return);
  combo().core().setCharset(0);
  EXPECT_EQ(combo().core().Charset(), 204);
  if (!isMy()) {
    EXPECT_EQ(combo().core().cmbClear(), nullptr);
    EXPECT_EQ(combo().core().cmbOpen(), nullptr);
    try {
      combo().Rezalt(2);
      ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), 9);
    }
    return;
  }
  EXPECT_EQ(combo().Rezalt(2), vb::Variant());
  // A chosen row shows the clear button; pressing it empties the combo.
  vb::CommandButton* clear = combo().core().cmbClear();
  EXPECT_TRUE(clear->Visible());
  combo().events.clear();
  clear->press();
  EXPECT_EQ(combo().Text(), QString());
  EXPECT_EQ(combo().Code(), 0);
  EXPECT_FALSE(clear->Visible());
  EXPECT_EQ(combo().events, (QStringList{"FlexClose", "NotInList"}));
  EXPECT_FALSE(combo().core().isOpen());
  combo().core().setCode(5);
  EXPECT_TRUE(clear->Visible());
}

}  // namespace
