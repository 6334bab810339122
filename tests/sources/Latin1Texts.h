#pragma once
// QLatin1String, QLatin1StringView and QLatin1Char read their bytes as Latin-1: a
// Russian text given to them in the UTF-8 of the sources comes out as mojibake
// ("ÐÐ¾Ð»Ð¸ÑÐµÑÑÐ²Ð¾"). Such texts go through QStringLiteral or QString::fromUtf8.
// The check finds, in every .h and .cpp of a tree (comments left aside):
// - a text literal with a byte beyond ASCII given to one of them, or marked _L1;
// - a name given to one of them that the same file sets to such a literal: a constant
//   or variable initialised with it, or a parameter of a function of the file that a
//   call in the file passes it to.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <what>", the file relative to root; empty when none.
// Build folders (build*/) and hidden folders are passed over.
QStringList latin1Findings(const QString& root);

}  // namespace sources
