#pragma once
// The program's side of the control libraries: registering a library (what regsvr32
// does: load it and run its own registration) and creating an object of a registered
// class by its class identifier (the registry names the library, the library hands out
// the class's factory, the factory makes the object).
//
// A library once loaded stays loaded for the rest of the run: the Qt classes it defines
// must outlive every widget and event of theirs.
#include <QString>

#include "Com.h"

namespace com {

// Loads the library and runs its DllRegisterServer / DllUnregisterServer. The result
// is the entry point's, or CO_E_DLLNOTFOUND / CO_E_ERRORINDLL when the library cannot
// be loaded or lacks the entry point.
HRESULT RegisterServer(const QString& libraryPath);
HRESULT UnregisterServer(const QString& libraryPath);

// A new object of the class, asked for its interface iid. REGDB_E_CLASSNOTREG when the
// registry does not know the class, CO_E_DLLNOTFOUND when its library is missing.
HRESULT CoCreateInstance(const GUID& clsid, const GUID& iid, void** object);

// The library file registered for the class, empty when none is.
QString InprocServerPath(const GUID& clsid);

// The loaded library's entry point, nullptr when it has none (loads it when needed).
void* libraryEntry(const QString& libraryPath, const char* name);

}  // namespace com
