#include "GeneratedFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "VbError.h"

namespace bench {

namespace {

QString markPath(const QString& path) { return path + QStringLiteral(".mark"); }

std::optional<QString> markOf(const QString& path) {
  QFile mark(markPath(path));
  if (!mark.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(mark.readAll());
}

void writeMark(const QString& path, const QString& mark) {
  QFile file(markPath(path));
  const QByteArray bytes = mark.toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw vb::Error(3000, QStringLiteral("Cannot write ") + markPath(path));
}

}  // namespace

QString besideFile(const QString& path, const QString& mark) {
  const QFileInfo info(path);
  const QString digest = QString::fromLatin1(QCryptographicHash::hash(mark.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
  const QString name = info.suffix().isEmpty()
                           ? info.fileName() + u'-' + digest
                           : info.completeBaseName() + u'-' + digest + u'.' + info.suffix();
  return info.dir().filePath(name);
}

QString generatedFile(const QString& path, const QString& mark, const std::function<void(const QString& to)>& make) {
  if (QFileInfo::exists(path)) {
    const std::optional<QString> made = markOf(path);
    if (made == mark) return path;
    if (!made)
      throw vb::Error(3000, QStringLiteral("%1 has no mark %2: the benchmarks did not make it, and neither change nor "
                                           "replace it. Name another file, or move this one away yourself.")
                                .arg(path, markPath(path)));
    const QString beside = besideFile(path, mark);
    std::fprintf(stderr, "%s was made for \"%s\" and stays; \"%s\" is %s\n", qPrintable(path), qPrintable(*made),
                 qPrintable(mark), qPrintable(beside));
    return generatedFile(beside, mark, make);
  }
  const QFileInfo target(path);
  if (!QDir().mkpath(target.absolutePath())) throw vb::Error(3000, QStringLiteral("Cannot make the folder of ") + path);
  // Made in a folder of its own beside the place, gone with whatever it holds when the
  // making fails.
  QTemporaryDir scratch(target.dir().filePath(QStringLiteral(".making-XXXXXX")));
  if (!scratch.isValid()) throw vb::Error(3000, QStringLiteral("Cannot make a scratch folder beside ") + path);
  const QString made = scratch.filePath(target.fileName());
  make(made);
  writeMark(made, mark);
  // The mark takes its place first, so that a file in its place always has its mark; a
  // mark without its file (a run stopped between the two) is the benchmarks' own.
  if (QFile::exists(markPath(path)) && !QFileInfo::exists(path)) QFile::remove(markPath(path));
  if (!QFile::rename(markPath(made), markPath(path)) || !QFile::rename(made, path)) {
    // Another run made the same file meanwhile.
    if (QFileInfo::exists(path) && markOf(path) == mark) return path;
    throw vb::Error(3000, QStringLiteral("Cannot move the file made into ") + path);
  }
  return path;
}

}  // namespace bench
