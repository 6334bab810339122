// No text beyond ASCII reaches QLatin1String or QLatin1Char, and the check itself finds
// each way one could on a small tree made for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Latin1Texts.h"

namespace {

TEST(Latin1Texts, TheSourceTreeGivesQLatin1OnlyAscii) {
  const QStringList found = sources::latin1Findings(QStringLiteral(KARVO_SOURCE_TREE));
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

TEST(Latin1Texts, EachWayATextReachesQLatin1IsFound) {
  struct Case {
    const char* what;
    const char* source;
    const char* expected;  // "" when nothing is to be found
  } cases[] = {
      {"a literal", "auto a = QLatin1String(\"Количество\");\n", "f.cpp:1: a text beyond ASCII given to QLatin1String"},
      {"a view", "\n\nx == QLatin1StringView(\"ё\", 2);\n", "f.cpp:3: a text beyond ASCII given to QLatin1StringView"},
      {"a character", "QString(3, QLatin1Char('ж'));\n", "f.cpp:1: a text beyond ASCII given to QLatin1Char"},
      {"the _L1 suffix", "auto a = \"цена\"_L1;\n", "f.cpp:1: a text beyond ASCII marked _L1"},
      {"a constant", "const char kWhat[] = \"Цена\";\nauto a = QLatin1String(kWhat);\n",
       "f.cpp:2: kWhat holds a text beyond ASCII (line 1) and is given to QLatin1"},
      {"a parameter",
       "void refuse(double v, const char* what) {\n  fail(QStringLiteral(\"%1 < 0\").arg(QLatin1String(what)));\n}\n"
       "void post() {\n  refuse(qty, \"Количество\");\n  refuse(1, \"Sum\");\n}\n",
       "f.cpp:5: passes a text beyond ASCII to refuse, which gives it to QLatin1 (line 2)"},
      {"ASCII, comments and the right wrappers",
       "// QLatin1String(\"Сумма\") is wrong\n/* QLatin1Char('ё') too */\nauto a = QLatin1String(\"Sum\");\n"
       "auto b = QStringLiteral(\"Сумма\") + QLatin1Char(' ') + QString::fromUtf8(\"ёж\");\n"
       "const char kName[] = \"Сумма\";\nauto c = QString::fromUtf8(kName);\nint n = 999'999;\n"
       "void refuse(const char* what) { QLatin1String(what); }\nvoid post() { refuse(\"Sum\"); other(\"Сумма\"); }\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("f.cpp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.source);
    // Closing writes out what QFile still holds in its buffer. Without it the check could read an
    // empty file, and the cases expecting a finding would fail.
    f.close();
    // The expected text becomes a list of one, so a case can name a single finding at most; two
    // would need a split here.
    const QStringList expected = *c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList{};
    EXPECT_EQ(sources::latin1Findings(dir.path()), expected);
  }
}

}  // namespace
