#pragma once
// A journal line of a change goes in the posting that writes the change, and nowhere
// else: a window holds the lines of its edits and hands them to the core with the edits,
// so that a saving refused (3197, a row gone, a value refused) leaves no line of what it
// did not write. A window writes the journal itself only for what changes nothing (a
// card viewed, a form printed).
//
// The rule finds, in a window's source (a file of a windows/ folder, the main window,
// foundation/ui/), a call that writes the journal at once with a text of a change: a
// literal that tells of one («Установка», «Удаление», «Добавление», «Изменение»,
// «Создание»). What writes the journal at once: WriteJRN, AppendJournalRow,
// JournalOnCard, and every function of a window whose body calls one of these, or calls
// such a function of a window (a card's journal(), and one that hands its text on to
// it), whatever its name. A function that holds the line for its tab's saving writes
// nothing and is not one. Comments are left aside.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: a window journals «<text>» at once, outside the posting of
// the change", the file relative to root; empty when none. With `writers`, the window
// functions found writing the journal at once, as "file: <name>".
QStringList journalWriteFindings(const QString& root, QStringList* writers = nullptr);

}  // namespace sources
