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
#include <utility>

namespace sources {

// The tree of this build's sources.
inline const QString kTree = QStringLiteral(KARVO_SOURCE_TREE);

// Findings one a line, for a failure's message and a comparison that shows them.
inline std::string joined(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// One case of a rule shown on a small tree: what it shows, the file written with its source,
// and what the rule finds there, a finding a line ("" when nothing is to be found).
struct RuleCase {
  const char* what;
  const char* file;
  const char* source;
  const char* expected;
};

inline QStringList expectedFindings(const char* expected) {
  return *expected ? QString::fromUtf8(expected).split(u'\n') : QStringList{};
}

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
  // The windows of the grid editor pattern the closing and editing rules read: GridEditorForm,
  // frmX derived from it, frmXDoc final from frmX, and frmY, a plain form. The case's own
  // file (one of them, given otherwise) is left for the case to write.
  void writeGridEditorWindows(const QString& ownFile = QString()) {
    const std::pair<const char*, const char*> headers[] = {
        {"foundation/ui/GridEditorForm.h", "class GridEditorForm : public vb::Form {\n};\n"},
        {"x/windows/frmX.h", "class frmX : public GridEditorForm {\n};\n"},
        {"x/windows/frmXDoc.h", "class frmXDoc final : public frmX {\n};\n"},
        {"y/windows/frmY.h", "class frmY : public vb::Form {\n};\n"},
    };
    for (const auto& [path, text] : headers)
      if (QString::fromLatin1(path) != ownFile) write(QString::fromLatin1(path), text);
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace sources
