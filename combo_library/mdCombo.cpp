// The library's entry points: registration in the program's class registry, the class
// factory of ocxComboBox and whether the library may be unloaded.
#include <dlfcn.h>

#include <QApplication>
#include <QFileInfo>
#include <atomic>
#include <vector>

#include "ComRegistry.h"
#include "Pelmora.h"
#include "mdCombo.h"
#include "ocxComboBox.h"

// Exports an entry point under its unmangled C name, so that it can be looked up by that name; the
// attribute keeps it visible even in a build that hides symbols by default.
#define PELMORA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Raised by the constructor of ocxComboBox and lowered by its destructor, through
// mdCombo::objectMade and objectGone. Atomic, so that calls from different threads cannot lose a
// count.
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// The library's own file.
QString libraryPath() {
  Dl_info info{};
  // dladdr maps an address inside the library to the file it was loaded from, so a function of its
  // own serves as the probe. A failed lookup gives an empty path, which DllRegisterServer refuses.
  if (!dladdr(reinterpret_cast<void*>(&libraryPath), &info) || !info.dli_fname) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

// Everything the library writes into the registry, and so removes from it again.
std::vector<com::RegistryEntry> registryEntries(const QString& path) {
  using Pelmora::kProgId;
  const QString clsid = QStringLiteral("CLSID\\") + com::toString(Pelmora::CLSID_ocxComboBox);
  const QString libid = com::toString(Pelmora::LIBID_Pelmora);
  const QString version = QString::fromLatin1(Pelmora::kTypeLibVersion);
  const QString typeLib = QStringLiteral("TypeLib\\") + libid + QLatin1Char('\\') + version;
  const QString progId = QString::fromLatin1(kProgId);
  const QString itf = QStringLiteral("Interface\\") + com::toString(Pelmora::IID__ocxComboBox);
  const QString events = QStringLiteral("Interface\\") + com::toString(Pelmora::DIID___ocxComboBox);
  // Each entry is a key, a value name and its data. The keys form a chain: the ProgID leads to the
  // class identifier, and the InprocServer32 key under that identifier leads to the library file.
  return {
      {typeLib, {}, QStringLiteral("Pelmora")},
      {typeLib + QStringLiteral("\\0\\linux"), {}, path},
      {typeLib + QStringLiteral("\\FLAGS"), {}, QStringLiteral("2")},
      {clsid, {}, progId},
      {clsid + QStringLiteral("\\InprocServer32"), {}, path},
      {clsid + QStringLiteral("\\ProgID"), {}, progId},
      {clsid + QStringLiteral("\\Control"), {}, QString()},
      {clsid + QStringLiteral("\\TypeLib"), {}, libid},
      {clsid + QStringLiteral("\\Version"), {}, version},
      {progId, {}, progId},
      {progId + QStringLiteral("\\CLSID"), {}, com::toString(Pelmora::CLSID_ocxComboBox)},
      {itf, {}, QStringLiteral("_ocxComboBox")},
      {itf + QStringLiteral("\\TypeLib"), {}, libid},
      {itf + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), version},
      {events, {}, QStringLiteral("__ocxComboBox")},
      {events + QStringLiteral("\\TypeLib"), {}, libid},
      {events + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), version},
  };
}

// Keeps no state, so the one static g_factory serves all requests and is never deleted: its
// reference counts are constants, and QueryInterface hands out the pointer without calling AddRef.
class ComboFactory final : public com::IClassFactory {
 public:
  com::HRESULT QueryInterface(const com::GUID& iid, void** object) override {
    if (!object) return com::E_POINTER;
    if (iid == com::IID_IUnknown || iid == com::IID_IClassFactory) {
      *object = static_cast<com::IClassFactory*>(this);
      return com::S_OK;
    }
    *object = nullptr;
    return com::E_NOINTERFACE;
  }
  // The factory lives as long as the library; only locks keep the library.
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }

  com::HRESULT CreateInstance(com::IUnknown* outer, const com::GUID& iid, void** object) override {
    if (!object) return com::E_POINTER;
    *object = nullptr;
    if (outer) return com::CLASS_E_NOAGGREGATION;
    // A control is a window: it needs the program's application object.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return com::E_UNEXPECTED;
    // A new control starts with one reference, held here. If QueryInterface succeeds the count
    // goes to 2 and Release brings it to 1, the caller's own. If the interface is unknown, Release
    // takes it from 1 to 0 and the control deletes itself, with *object left null.
    auto* combo = new ocxComboBox();
    const com::HRESULT hr = combo->QueryInterface(iid, object);
    combo->Release();
    return hr;
  }

  com::HRESULT LockServer(bool lock) override {
    lock ? ++g_locks : --g_locks;
    return com::S_OK;
  }
};

ComboFactory g_factory;

}  // namespace

namespace mdCombo {
void objectMade() { ++g_objects; }
void objectGone() { --g_objects; }
}  // namespace mdCombo

PELMORA_EXPORT com::HRESULT DllRegisterServer() {
  // An exception must not cross the C interface, so a failure in the registry becomes a result
  // code.
  try {
    const QString path = libraryPath();
    if (path.isEmpty()) return com::SELFREG_E_CLASS;
    com::Registry().add(registryEntries(com::registeredFile(path)));
    return com::S_OK;
  } catch (...) {
    return com::SELFREG_E_CLASS;
  }
}

PELMORA_EXPORT com::HRESULT DllUnregisterServer() {
  try {
    com::Registry().remove(registryEntries(com::registeredFile(libraryPath())));
    return com::S_OK;
  } catch (...) {
    return com::SELFREG_E_CLASS;
  }
}

PELMORA_EXPORT com::HRESULT DllGetClassObject(const com::GUID* clsid, const com::GUID* iid, void** object) {
  if (!object) return com::E_POINTER;
  *object = nullptr;
  // The result is cleared before the identifiers are checked, so a refusal leaves the caller no
  // stale pointer.
  if (!clsid || !iid) return com::E_POINTER;
  if (*clsid != Pelmora::CLSID_ocxComboBox) return com::CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(*iid, object);
}

// One live control gives S_FALSE even without a lock, and so does one lock without a control.
PELMORA_EXPORT com::HRESULT DllCanUnloadNow() { return g_objects == 0 && g_locks == 0 ? com::S_OK : com::S_FALSE; }
