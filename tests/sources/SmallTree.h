#pragma once
// A small tree of sources made for a rule's test, in a folder of its own that goes with
// it, and the tree of the program's sources.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace sources {

// The tree of this build's sources.
inline const QString kTree = QStringLiteral(KARVO_SOURCE_TREE);

// Findings one a line, for a failure's message and a comparison that shows them.
inline std::string joined(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

class SmallTree {
 public:
  void write(const QString& path, const QByteArray& text) {
    const QString full = dir_.filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QString root() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace sources
