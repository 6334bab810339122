// The files the benchmarks make for themselves: made once with their mark and reused
// after; a file that stands where one is to be made is never deleted or overwritten.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "GeneratedFile.h"
#include "VbError.h"
#include "testutils.h"

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QStringList entries(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(GeneratedFile, IsMadeOnceWithItsMarkAndReusedByIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("centre.yex"));
  int made = 0;
  const auto make = [&](const QString& to) {
    ++made;
    write(to, "centre");
  };
  EXPECT_EQ(bench::generatedFile(path, QStringLiteral("centre 1y"), make), path);
  EXPECT_EQ(bench::generatedFile(path, QStringLiteral("centre 1y"), make), path);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(contents(path), "centre");
  EXPECT_EQ(contents(path + QStringLiteral(".mark")), "centre 1y");
  EXPECT_EQ(entries(dir), QStringList({QStringLiteral("centre.yex"), QStringLiteral("centre.yex.mark")}));
}

TEST(GeneratedFile, AFileItDidNotMakeForThatMarkStaysAsItWas) {
  // Without a mark the file is not the benchmarks' (a workstation's own database given
  // by mistake): refused. With the mark of another size the benchmarks made it, and the
  // size asked for is made beside it.
  struct Case {
    const char* name;
    const char* mark;
  };
  for (const Case& c : {Case{"no mark", nullptr}, Case{"another size", "centre 5y"}}) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("centre.yex"));
    write(path, "a workstation's own database");
    if (c.mark) write(path + QStringLiteral(".mark"), c.mark);
    int made = 0;
    const auto make = [&](const QString& to) {
      ++made;
      write(to, "centre");
    };
    QString got;
    const int error = testutils::errorOf([&] { got = bench::generatedFile(path, QStringLiteral("centre 1y"), make); });
    EXPECT_EQ(contents(path), "a workstation's own database") << c.name;
    EXPECT_EQ(contents(path + QStringLiteral(".mark")), c.mark ? QByteArray(c.mark) : QByteArray("(none)")) << c.name;
    if (!c.mark) {
      EXPECT_EQ(error, 3000);
      EXPECT_EQ(made, 0);
      EXPECT_EQ(entries(dir), QStringList({QStringLiteral("centre.yex")}));
      continue;
    }
    EXPECT_EQ(error, 0) << c.name;
    EXPECT_EQ(got, bench::besideFile(path, QStringLiteral("centre 1y")));
    EXPECT_NE(got, path);
    EXPECT_EQ(contents(got), "centre");
    EXPECT_EQ(bench::generatedFile(path, QStringLiteral("centre 1y"), make), got) << "found beside it the next time";
    EXPECT_EQ(made, 1);
  }
}

TEST(GeneratedFile, AMakingThatFailsLeavesNothingThatSeemsMade) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("centre.yex"));
  const int error = testutils::errorOf([&] {
    bench::generatedFile(path, QStringLiteral("centre 1y"), [](const QString& to) {
      write(to, "half a centre");
      throw vb::Error(3000, QStringLiteral("stopped"));
    });
  });
  EXPECT_EQ(error, 3000);
  EXPECT_TRUE(entries(dir).isEmpty()) << entries(dir).join(u',').toStdString();
}
