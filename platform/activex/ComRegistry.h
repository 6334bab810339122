#pragma once
// The program's class registry: where a control library records its classes and where
// the program finds the library of a class it is asked to create. It stands in for the
// system's class registry and lives as a small text file in the program folder,
// ComRegistry.ini, laid out as the registry's keys:
//
//   [CLSID\{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}\InprocServer32]
//   @=libPelmora.so
//
// A section is a key (keys compare without regard to case), "@" its default value. A
// library registers a list of entries and unregisters the same list, which removes
// exactly those entries (and the keys left empty by it); entries of others stay.
#include <QString>
#include <vector>

namespace com {

struct RegistryEntry {
  QString key;
  QString name;  // empty: the key's default value
  QString value;
};

// The folder the program runs from (VB's App.Path): the application's folder, or without
// an application object the folder of the platform libraries, which lie beside it.
QString programFolder();

// The registry file in use: ComRegistry.ini in the program folder unless set (tests
// keep their own).
QString registryPath();
void setRegistryPath(const QString& path);

// A library file as the registry in use records it: its name alone when it lies beside
// the registry file, so that a program folder copied elsewhere with its registry finds
// the copy's own library; its full path otherwise.
QString registeredFile(const QString& libraryPath);
// The file a recorded value names: a name without a folder lies beside the registry file.
QString fileOfRegistered(const QString& recorded);

// Reads and writes one registry file. Changes are made under a lock file and saved in
// one rename, so two programs registering at once lose nothing and a reader never sees
// half a file.
class Registry {
 public:
  explicit Registry(QString path = registryPath());

  // The value, or a null QString when the key or the value is missing.
  QString value(const QString& key, const QString& name = {}) const;
  bool hasKey(const QString& key) const;

  // Raise vb::Error when the file cannot be written.
  void add(const std::vector<RegistryEntry>& entries);
  void remove(const std::vector<RegistryEntry>& entries);

 private:
  struct Value {
    QString name;
    QString value;
  };
  struct Key {
    QString name;
    std::vector<Value> values;
  };
  std::vector<Key> read() const;
  void write(const std::vector<Key>& keys) const;
  template <class F>
  void update(F&& change);
  static Key* find(std::vector<Key>& keys, const QString& name);

  QString path_;
};

}  // namespace com
