#pragma once
// The little of COM that the program and its control library share: class and interface
// identifiers, result codes, reference-counted interfaces and the entry points a control
// library exports. Both sides are built by the same compiler against the same Qt and
// platform libraries, so an interface is a plain C++ abstract class; the entry points
// keep C linkage, so the program finds them by name in the library it loads.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

#include "Variant.h"

class QWidget;

namespace com {

using HRESULT = std::int32_t;
using DISPID = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// A class, interface or type library identifier, laid out as the system's GUID.
struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};
  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

namespace detail {
constexpr unsigned hexDigit(char c) {
  return c >= '0' && c <= '9' ? unsigned(c - '0') : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                                                   : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                                          : throw "not a hexadecimal digit";
}
constexpr std::uint32_t hex(const char* s, int digits) {
  std::uint32_t v = 0;
  for (int i = 0; i < digits; ++i) v = v * 16 + hexDigit(s[i]);
  return v;
}
}  // namespace detail

// "{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}" at compile time.
constexpr GUID guid(const char (&s)[39]) {
  GUID g;
  g.Data1 = detail::hex(s + 1, 8);
  g.Data2 = static_cast<std::uint16_t>(detail::hex(s + 10, 4));
  g.Data3 = static_cast<std::uint16_t>(detail::hex(s + 15, 4));
  g.Data4[0] = static_cast<std::uint8_t>(detail::hex(s + 20, 2));
  g.Data4[1] = static_cast<std::uint8_t>(detail::hex(s + 22, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<std::uint8_t>(detail::hex(s + 25 + 2 * i, 2));
  return g;
}

// The registry form: braces, upper-case hexadecimal digits.
QString toString(const GUID& g);
std::optional<GUID> guidFromString(QStringView text);

// ---- interfaces ----

class IUnknown {
 public:
  // Gives the object's interface iid (one reference more) or E_NOINTERFACE.
  virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
  virtual std::uint32_t AddRef() = 0;
  // The object goes with its last reference.
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};
inline constexpr GUID IID_IUnknown = guid("{00000000-0000-0000-C000-000000000046}");

class IClassFactory : public IUnknown {
 public:
  // A new object of the class, asked for its interface iid. outer must be nullptr.
  virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) = 0;
  // A lock keeps the library loaded with no object alive.
  virtual HRESULT LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};
inline constexpr GUID IID_IClassFactory = guid("{00000001-0000-0000-C000-000000000046}");

// Calls by dispatch identifier. The controls raise their events through it to the sink
// their site gives them; arguments passed by reference are written back into args.
class IDispatch : public IUnknown {
 public:
  virtual HRESULT Invoke(DISPID member, std::vector<vb::Variant>& args) = 0;

 protected:
  ~IDispatch() = default;
};
inline constexpr GUID IID_IDispatch = guid("{00020400-0000-0000-C000-000000000046}");

// A control that stands on a form: its widget goes into the site the form gives it and
// fills it; the control may grow the site (a drop-down list does).
class IOleObject : public IUnknown {
 public:
  virtual HRESULT SetClientSite(QWidget* site) = 0;
  virtual QWidget* widget() = 0;

 protected:
  ~IOleObject() = default;
};
inline constexpr GUID IID_IOleObject = guid("{00000112-0000-0000-C000-000000000046}");

// Where a control raises its events: one sink, the site's, of the control's event
// interface.
class IConnectionPoint : public IUnknown {
 public:
  virtual HRESULT GetConnectionInterface(GUID* iid) = 0;
  virtual HRESULT Advise(IDispatch* sink) = 0;
  virtual HRESULT Unadvise() = 0;

 protected:
  ~IConnectionPoint() = default;
};
inline constexpr GUID IID_IConnectionPoint = guid("{B196B286-BAB4-101A-B69C-00AA00341D07}");

// The entry points of a control library, exported with C linkage.
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllGetClassObjectFn = HRESULT (*)(const GUID* clsid, const GUID* iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();

}  // namespace com
