/*
 * Turns a class identifier into a live object: the registry names a file, the file is opened once
 * and kept by path, and its exported functions are looked up by name at each call. Registration
 * and creation both try loadLibrary before asking for an export, so a file that will not open and
 * one that lacks the function give different error codes.
 */
#include "ComServer.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <map>

#include "ComRegistry.h"

namespace com {

namespace {

// Handles by the library's canonical path.
std::map<QString, void*>& loadedLibraries() {
  static std::map<QString, void*> libs;
  return libs;
}

void* loadLibrary(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return nullptr;
  // Relative paths and symbolic links to one file resolve to the same key, hence one handle. The
  // existence test comes first because a missing file has no canonical path.
  const QString canonical = info.canonicalFilePath();
  auto& libs = loadedLibraries();
  if (auto it = libs.find(canonical); it != libs.end()) return it->second;
  // RTLD_NOW makes an unresolved function fail here rather than at its first call. RTLD_LOCAL
  // keeps the equally named entry points of several libraries apart. A failed load is not stored,
  // so a later call tries again.
  void* h = dlopen(canonical.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (h) libs.emplace(canonical, h);
  return h;
}

HRESULT runRegistration(const QString& libraryPath, const char* entry) {
  if (!loadLibrary(libraryPath)) return CO_E_DLLNOTFOUND;
  auto fn = reinterpret_cast<DllRegisterServerFn>(libraryEntry(libraryPath, entry));
  return fn ? fn() : CO_E_ERRORINDLL;
}

}  // namespace

void* libraryEntry(const QString& libraryPath, const char* name) {
  void* h = loadLibrary(libraryPath);
  return h ? dlsym(h, name) : nullptr;
}

HRESULT RegisterServer(const QString& libraryPath) { return runRegistration(libraryPath, "DllRegisterServer"); }
HRESULT UnregisterServer(const QString& libraryPath) { return runRegistration(libraryPath, "DllUnregisterServer"); }

QString InprocServerPath(const GUID& clsid) {
  return fileOfRegistered(
      Registry().value(QStringLiteral("CLSID\\") + toString(clsid) + QStringLiteral("\\InprocServer32")));
}

HRESULT CoCreateInstance(const GUID& clsid, const GUID& iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  const QString path = InprocServerPath(clsid);
  if (path.isEmpty()) return REGDB_E_CLASSNOTREG;
  if (!loadLibrary(path)) return CO_E_DLLNOTFOUND;
  auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(libraryEntry(path, "DllGetClassObject"));
  if (!getClassObject) return CO_E_ERRORINDLL;
  IClassFactory* factory = nullptr;
  HRESULT hr = getClassObject(&clsid, &IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(nullptr, iid, object);
  // The factory is needed for this one call and is released whether or not it made the object.
  factory->Release();
  return hr;
}

}  // namespace com
