// A window writes no journal line of a change at once: the line goes in the posting that
// writes the change. The check finds each way a window could, on a small tree made for it.
#include <gtest/gtest.h>

#include "JournalWrites.h"
#include "SmallTree.h"

namespace {

TEST(JournalWrites, NoWindowJournalsAChangeOutsideItsPosting) {
  QStringList writers;
  const QStringList found = sources::journalWriteFindings(sources::kTree, &writers);
  EXPECT_TRUE(found.isEmpty()) << sources::joined(found);
  // The cards' own writers are read: the rule holds for them, not for want of them.
  for (const char* writer : {"cartridges/windows/frmCart.cpp: journal", "clients/windows/frmClient.cpp: journal",
                             "service_centre/windows/frmAppCard.cpp: journal"})
    EXPECT_TRUE(writers.contains(QString::fromLatin1(writer))) << writer << '\n' << sources::joined(writers);
}

TEST(JournalWrites, EachJournalLineOfAChangeWrittenByAWindowIsFound) {
  using Case = sources::RuleCase;
  const Case cases[] = {
      {"a window writing the line itself", "x/windows/frmX.cpp",
       "void frmX::setPrice(int row) {\n  WriteJRN(CurrentX, 9, QStringLiteral(\"Установка цены в \") + cell(row));\n"
       "  AppendJournalRow(CurrentX, 9, QStringLiteral(\"Удаление строки\"));\n}\n",
       "x/windows/frmX.cpp:2: a window journals «Установка цены в» at once, outside the posting of the change\n"
       "x/windows/frmX.cpp:3: a window journals «Удаление строки» at once, outside the posting of the change"},
      {"through the card's own writer, and one that hands its text on to it", "x/windows/frmX.cpp",
       "void frmX::journal(const QString& text) {\n  if (CurrentX > 0) WriteJRN(CurrentX, 9, text);\n}\n"
       "void frmX::note(const QString& text) { journal(text); }\n"
       "void frmX::listChosen(int row) {\n  journal(QStringLiteral(\"Ремонт \") + QString::number(row) +\n"
       "          QStringLiteral(\": Установка  выполнил в \") + name);\n"
       "  note(QStringLiteral(\"Добавление \") + name);\n}\n",
       "x/windows/frmX.cpp:6: a window journals «: Установка  выполнил в» at once, outside the posting of the change\n"
       "x/windows/frmX.cpp:8: a window journals «Добавление» at once, outside the posting of the change"},
      {"lines held for the saving, events of no change, comments", "x/windows/frmX.cpp",
       "void frmX::journal(const QString& text) { WriteJRN(CurrentX, 9, text); }\n"
       "void frmX::journalChange(const QString& text) { held_ << text; }\n"
       "void frmX::Form_Load() {\n  journal(QStringLiteral(\"Просмотр\"));\n"
       "  journalChange(QStringLiteral(\"Установка цены в \") + price);\n"
       "  // journal(QStringLiteral(\"Установка\"));\n  journal(QStringLiteral(\"Печать талона\"));\n}\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sources::SmallTree tree;
    tree.write(QString::fromLatin1(c.file), c.source);
    EXPECT_EQ(sources::journalWriteFindings(tree.root()), sources::expectedFindings(c.expected));
  }
}

// A page calls its card's writer, in the card's file; the main window and the shared
// editors are windows too; a core's posting writes its lines where it writes the change.
TEST(JournalWrites, EveryWindowIsReadAndNoCore) {
  sources::SmallTree tree;
  tree.write(QStringLiteral("x/windows/frmX.cpp"), "void frmX::journal(const QString& text) {\n  WriteJRN(CurrentX, 10, text);\n}\n");
  tree.write(QStringLiteral("x/windows/XPage.cpp"),
             "void XPage::textWritten(int row) {\n  frmX::journal(QStringLiteral(\"Создание \") + value(row));\n}\n");
  tree.write(QStringLiteral("main_window/Sections.cpp"),
             "void Sections::drop() {\n  WriteJRN(0, 0, QStringLiteral(\"Удаление документа\"));\n}\n");
  tree.write(QStringLiteral("foundation/ui/Shared.cpp"),
             "void shared() {\n  AppendJournalRow(0, 0, QStringLiteral(\"Изменение настроек\"));\n}\n");
  tree.write(QStringLiteral("x/XPostings.cpp"), "void save() {\n  AppendJournalRow(1, 9, QStringLiteral(\"Установка цены\"));\n}\n");
  EXPECT_EQ(sources::journalWriteFindings(tree.root()),
            (QStringList{"foundation/ui/Shared.cpp:2: a window journals «Изменение настроек» at once, outside the posting of the change",
                         "main_window/Sections.cpp:2: a window journals «Удаление документа» at once, outside the posting of the change",
                         "x/windows/XPage.cpp:2: a window journals «Создание» at once, outside the posting of the change"}));
}

}  // namespace
