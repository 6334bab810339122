/*
 * Keeps a small class registry as a text file of bracketed keys with named values; registryPath
 * puts it in the program's folder unless setRegistryPath has named another place. Each lookup
 * reads the whole file again, and each change goes through update, which locks, reads, edits and
 * rewrites it, so no contents are cached between calls. Key and value names are compared without
 * regard to case. A library lying in the registry's own folder is recorded by file name alone, and
 * fileOfRegistered turns that back into a full path.
 */
#include "ComRegistry.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

#include "VbError.h"

namespace com {

namespace {

QString g_registryPath;

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

[[noreturn]] void cannotWrite(const QString& path) {
  throw vb::Error(75, QStringLiteral("Ошибка доступа к пути/файлу: ") + QDir::toNativeSeparators(path));
}

}  // namespace

QString programFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  // Without an application object, the folder is that of the binary this function was loaded from.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&programFolder), &info) && info.dli_fname)
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
  return QDir::currentPath();
}

QString registryPath() {
  if (!g_registryPath.isEmpty()) return g_registryPath;
  return QDir(programFolder()).filePath(QStringLiteral("ComRegistry.ini"));
}

void setRegistryPath(const QString& path) { g_registryPath = path; }

QString registeredFile(const QString& libraryPath) {
  const QFileInfo library(libraryPath);
  const QString folder = QDir(QFileInfo(registryPath()).absolutePath()).canonicalPath();
  // canonicalPath resolves links, so one folder reached by two paths still matches. It is empty
  // for a folder that does not exist, and then the absolute path is recorded. With the registry in
  // /opt/app, /opt/app/x.so is recorded as x.so.
  if (!folder.isEmpty() && QDir(library.absolutePath()).canonicalPath() == folder) return library.fileName();
  return library.absoluteFilePath();
}

QString fileOfRegistered(const QString& recorded) {
  if (recorded.isEmpty() || QFileInfo(recorded).isAbsolute()) return recorded;
  return QFileInfo(registryPath()).absoluteDir().filePath(recorded);
}

Registry::Registry(QString path) : path_(std::move(path)) {}

Registry::Key* Registry::find(std::vector<Key>& keys, const QString& name) {
  for (Key& k : keys)
    if (sameName(k.name, name)) return &k;
  return nullptr;
}

std::vector<Registry::Key> Registry::read() const {
  std::vector<Key> keys;
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  Key* current = nullptr;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';'))) continue;
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
      const QString name = t.mid(1, t.size() - 2);
      // A repeated section adds to the first one of that name. current points into keys, so it is
      // set again after a push_back, which may move the elements.
      current = find(keys, name);
      if (!current) {
        keys.push_back({name, {}});
        current = &keys.back();
      }
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (!current || eq < 0) continue;
    QString name = line.left(eq).trimmed();
    if (name == QLatin1String("@")) name.clear();
    // The value is cut from the untrimmed line after its first '=', so leading spaces and further
    // '=' signs survive: "a= b=c" gives " b=c".
    current->values.push_back({name, line.mid(eq + 1)});
  }
  return keys;
}

void Registry::write(const std::vector<Key>& keys) const {
  // QSaveFile replaces the old file only at commit, so a lookup, which takes no lock, finds either
  // the old registry or the new one whole.
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) cannotWrite(path_);
  QTextStream out(&f);
  out.setEncoding(QStringConverter::Utf8);
  out << "; Karvo30 class registry: the control libraries and their classes.\n";
  for (const Key& k : keys) {
    out << '\n' << '[' << k.name << "]\n";
    for (const Value& v : k.values) out << (v.name.isEmpty() ? QStringLiteral("@") : v.name) << '=' << v.value << '\n';
  }
  out.flush();
  if (!f.commit()) cannotWrite(path_);
}

template <class F>
void Registry::update(F&& change) {
  // Held over reading, changing and writing; otherwise two processes could start from the same
  // contents and the later write would lose the earlier change. After 10 seconds of waiting the
  // caller gets error 75.
  QLockFile lock(path_ + QStringLiteral(".lock"));
  lock.setStaleLockTime(10000);
  if (!lock.tryLock(10000)) cannotWrite(path_);
  std::vector<Key> keys = read();
  change(keys);
  write(keys);
}

// A null string means that the key or the name is missing; a value recorded as empty comes back
// non-null, so callers can tell the two apart with isNull().
QString Registry::value(const QString& key, const QString& name) const {
  std::vector<Key> keys = read();
  if (Key* k = find(keys, key))
    for (const Value& v : k->values)
      if (sameName(v.name, name)) return v.value.isNull() ? QStringLiteral("") : v.value;
  return {};
}

bool Registry::hasKey(const QString& key) const {
  std::vector<Key> keys = read();
  return find(keys, key) != nullptr;
}

void Registry::add(const std::vector<RegistryEntry>& entries) {
  update([&](std::vector<Key>& keys) {
    for (const RegistryEntry& e : entries) {
      Key* k = find(keys, e.key);
      if (!k) {
        keys.push_back({e.key, {}});
        k = &keys.back();
      }
      auto it = std::find_if(k->values.begin(), k->values.end(), [&](const Value& v) { return sameName(v.name, e.name); });
      if (it != k->values.end())
        it->value = e.value;
      else
        k->values.push_back({e.name, e.value});
    }
  });
}

void Registry::remove(const std::vector<RegistryEntry>& entries) {
  update([&](std::vector<Key>& keys) {
    for (const RegistryEntry& e : entries) {
      // Looked up afresh for each entry, because erasing a key shifts the ones after it.
      Key* k = find(keys, e.key);
      if (!k) continue;
      std::erase_if(k->values, [&](const Value& v) { return sameName(v.name, e.name); });
      // A key that held only the library's entries goes with them.
      if (k->values.empty()) keys.erase(keys.begin() + (k - keys.data()));
    }
  });
}

}  // namespace com
