// A list the worker opens is read again from the database: rows another window or
// another workstation stored, renamed or removed since the list was loaded are shown as
// they are now, however the list is opened, and what was chosen stays chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "CommandButton.h"
#include "ComboDriver.h"
#include "FlexGrid.h"
#include "TextBox.h"

using namespace combotest;

namespace {

const QString kNames = QStringLiteral("SELECT Id, Name FROM Names ORDER BY Name");

TEST_P(ComboTest, AListTheWorkerOpensShowsWhatIsStoredNow) {
  data_.run({QStringLiteral("CREATE TABLE Names (Id COUNTER, Name TEXT(50))")});
  // Loaded empty in mode 0: a list of nothing is not even loaded.
  combo().bind(db(), kNames, 0);
  ASSERT_TRUE(combo().rows().isEmpty());
  data_.run({QStringLiteral("INSERT INTO Names (Name) VALUES ('Склад')"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('Филиал')")});

  // The first letter typed finds the row stored after the list was loaded.
  combo().typeText(QStringLiteral("ф"));
  EXPECT_TRUE(combo().core().isOpen());
  EXPECT_EQ(combo().rows(), (QStringList{"1|Склад", "2|Филиал"}));
  EXPECT_EQ(combo().currentRow(), 1);
  combo().keyInGrid(Qt::Key_Return);
  EXPECT_EQ(combo().Code(), 2);
  EXPECT_EQ(combo().Text(), QStringLiteral("Филиал"));
  ASSERT_FALSE(combo().core().isOpen());

  // The next letter searches the list as it is now; the chosen row stays chosen.
  data_.run({QStringLiteral("INSERT INTO Names (Name) VALUES ('Архив')"),
             QStringLiteral("UPDATE Names SET Name = 'Склад №1' WHERE Id = 1")});
  combo().setText(QString());
  combo().core().setCode(2);
  combo().typeText(QStringLiteral("а"));
  EXPECT_TRUE(combo().core().isOpen());
  EXPECT_EQ(combo().rows(), (QStringList{"3|Архив", "1|Склад №1", "2|Филиал"}));
  EXPECT_EQ(combo().currentRow(), 0);
  EXPECT_EQ(combo().Code(), 2);

  // An open list is not read again under the worker's hands.
  data_.run({QStringLiteral("DELETE FROM Names WHERE Id = 3")});
  combo().typeText(QStringLiteral("р"));
  EXPECT_EQ(combo().rows().size(), 3);
}

TEST_P(ComboTest, DownOnAListLoadedEmptyReadsItAgain) {
  data_.run({QStringLiteral("CREATE TABLE Names (Id COUNTER, Name TEXT(50))")});
  combo().bind(db(), kNames, 0);
  data_.run({QStringLiteral("INSERT INTO Names (Name) VALUES ('Склад')")});
  combo().keyInText(Qt::Key_Down);
  EXPECT_TRUE(combo().core().isOpen());
  EXPECT_EQ(combo().rows(), QStringList{"1|Склад"});
}

TEST_P(ComboTest, TheOpenButtonAndAPressOnTheTextReadTheListAgain) {
  if (!isMy()) GTEST_SKIP() << "the library's control has no open button";
  data_.run({QStringLiteral("CREATE TABLE Names (Id COUNTER, Name TEXT(50))"),
             QStringLiteral("INSERT INTO Names (Name) VALUES ('Склад')")});
  combo().bind(db(), kNames, 2);
  combo().core().setButtonVisible(true);
  data_.run({QStringLiteral("INSERT INTO Names (Name) VALUES ('Филиал')")});
  combo().core().cmbOpen()->Click();
  EXPECT_TRUE(combo().core().isOpen());
  EXPECT_EQ(combo().rows(), (QStringList{"1|Склад", "2|Филиал"}));
  combo().core().cmbOpen()->Click();
  ASSERT_FALSE(combo().core().isOpen());
  data_.run({QStringLiteral("DELETE FROM Names")});
  combo().core().txtSeek()->MouseDown(1, 0, 0, 0);
  EXPECT_TRUE(combo().rows().isEmpty());
}

TEST_P(ComboTest, AnOpenListClosesWhenAnotherWindowIsActivated) {
  combo().bind(db(), QStringLiteral("SELECT Id, Name FROM Workers ORDER BY Id"), 2);
  combo().typeText(QStringLiteral("п"));
  ASSERT_TRUE(combo().core().isOpen());
  // A dialog opened over the window from a menu.
  auto* dialog = new vb::Form(QStringLiteral("frmOther"));
  vb::Forms::load(dialog);
  dialog->Show();
  QApplication::setActiveWindow(dialog);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(combo().core().isOpen());
  EXPECT_EQ(combo().Text(), QStringLiteral("п"));
}

}  // namespace
