// The control library: registering it, a form creating its control by class identifier,
// the class object, unloading, and unregistering.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "ComServer.h"
#include "ComboDriver.h"
#include "Database.h"
#include "TempDatabase.h"
#include "TextBox.h"
#include "VbError.h"
#include "foundation/ui/Controls.h"
#include "testutils.h"

using namespace combotest;

namespace {

// A form of the program's kind that holds the library's combo.
class frmOcxProbe : public vb::Form {
 public:
  static constexpr auto FormName = "frmOcxProbe";
  frmOcxProbe() : Form(QString::fromLatin1(FormName)) {
    // Forms::get is expected to raise error 339 when this class identifier cannot be found in the
    // registry, so the probe can only be loaded after RegisterControls.
    cbmWorkerTo = new vb::OleControl(client(), QStringLiteral("cbmWorkerTo"), Pelmora::ocxComboBoxClass);
    cbmWorkerTo->Move(120, 120, 3915, 315);
    // The handler copies the chosen code into the form, which lets a test see that the event
    // travelled from the library's control to its holder. It captures this, so the form has to
    // outlive the control's events.
    cbmWorkerTo->setEventHandler(Pelmora::DISPID_FIND, [this] { chosen = combo()->Code(); });
  }
  Pelmora::_ocxComboBox* combo() { return cbmWorkerTo->object<Pelmora::_ocxComboBox>(); }

  vb::OleControl* cbmWorkerTo;
  int chosen = 0;
};

// A file that cannot be opened reads as an empty array, so a missing registry and an empty one
// compare equal here.
QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The registry value is compared as plain text, so links and dots in the path are resolved first.
// Qt returns an empty string here when the file does not exist.
QString libraryFile() { return QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).canonicalFilePath(); }

class PelmoraTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so a form left loaded by one test does not reach the next. The
  // forms go while the test's registry is still the current one.
  void TearDown() override {
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }
  QTemporaryDir dir_;
  // Built from dir_, which must therefore stay declared above it. This is only a path: no file
  // exists there until something is registered.
  QString registry_ = dir_.filePath(QStringLiteral("ComRegistry.ini"));
};

TEST_F(PelmoraTest, RegisteredAFormCreatesTheControlByClassIdUnregisteredTheFormDoesNotLoad) {
  com::setRegistryPath(registry_);
  // A foreign entry goes in first, so the comparison after unregistering can show that other
  // programs' entries survive.
  com::Registry(registry_).add({{QStringLiteral("CLSID\\{00000000-0000-0000-0000-0000000000AA}"), {},
                                 QStringLiteral("Other.Control")}});
  const QByteArray before = contents(registry_);

  RegisterControls(PelmoraRegistered::libraryFolder());
  com::Registry reg(registry_);
  const QString clsid = QStringLiteral("{11EA802E-60D4-4A4D-91D1-43C40B01DDD6}");
  EXPECT_EQ(reg.value(QStringLiteral("CLSID\\") + clsid + QStringLiteral("\\InprocServer32")), libraryFile());
  EXPECT_EQ(reg.value(QStringLiteral("CLSID\\") + clsid + QStringLiteral("\\ProgID")), QStringLiteral("Pelmora.ocxComboBox"));
  EXPECT_EQ(reg.value(QStringLiteral("Pelmora.ocxComboBox\\CLSID")), clsid);
  EXPECT_EQ(reg.value(QStringLiteral("Interface\\{38DB0BD8-F5F8-4EB3-857C-317097DF7610}")), QStringLiteral("_ocxComboBox"));
  EXPECT_EQ(reg.value(QStringLiteral("Interface\\{901302EB-5190-4149-B46F-F901A597615B}")), QStringLiteral("__ocxComboBox"));
  EXPECT_EQ(reg.value(QStringLiteral("TypeLib\\{04CD4CCA-B25E-44BE-9E7C-0B2577922ED8}\\155.0")), QStringLiteral("Pelmora"));

  // The form loads with the control in it and drives it like any combo.
  testutils::TempDatabase data(workersTable());
  // The registry now names the library, so building the form has to find the class there and
  // create the control in its constructor.
  frmOcxProbe& f = vb::Forms::get<frmOcxProbe>();
  EXPECT_EQ(f.Controls(), QList<vb::Control*>{f.cbmWorkerTo});  // the control's parts are its own
  Pelmora::_ocxComboBox* combo = f.combo();
  ASSERT_NE(combo, nullptr);
  combo->setDatabase(&data.db());
  combo->SetWidth({0, 1});
  combo->pstSQL(QStringLiteral("SELECT Id, Name FROM Workers ORDER BY Name"), 2);
  // Typed in lower case on purpose: Return must still find the stored row 'Сидоров' with Id 3, and
  // the text must take the stored spelling.
  combo->setText(QStringLiteral("сидоров"));
  auto* inner = qobject_cast<vb::BoundCombo*>(f.cbmWorkerTo->controlWidget());
  ASSERT_NE(inner, nullptr);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  // The key goes to the widget that really holds the focus for the text box. sendEvent delivers at
  // once and does not take ownership, so an event on the stack is enough and the result can be
  // checked on the next line.
  QCoreApplication::sendEvent(inner->txtSeek()->focusProxy(), &enter);
  EXPECT_EQ(f.chosen, 3);
  EXPECT_EQ(combo->Text(), QStringLiteral("Сидоров"));
  // The open list grows the form's site over the controls below it.
  combo->FlexOpen();
  // 315 is the height given to Move in the form's constructor, so a larger value means that the
  // site itself has grown.
  EXPECT_GT(f.cbmWorkerTo->Height(), 315);
  combo->FlexClose();
  EXPECT_EQ(f.cbmWorkerTo->Height(), inner->txtSeek()->Height());
  // The loaded form must go first, otherwise the get below could return it instead of building a
  // new one against the emptied registry.
  vb::Forms::destroyAll();

  // Unregistered: exactly the library's entries are gone, and the form cannot load.
  EXPECT_EQ(com::UnregisterServer(PelmoraLibraryPath(PelmoraRegistered::libraryFolder())), com::S_OK);
  // Compared byte for byte, so unregistering has to restore the layout of the file as well as its
  // entries.
  EXPECT_EQ(contents(registry_), before);
  try {
    vb::Forms::get<frmOcxProbe>();
    ADD_FAILURE() << "the form loaded";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 339);
    EXPECT_EQ(e.description(), QStringLiteral("Компонент 'libPelmora.so' или одна из его зависимостей неверно "
                                              "зарегистрированы: файл отсутствует или неверен"));
  }
  // A form whose construction failed must not stay in the list of loaded forms.
  EXPECT_FALSE(vb::IsFormLoaded(QStringLiteral("frmOcxProbe")));
}

// The temporary folder holds no library, so registration fails before anything is written: the
// registry file is not even created.
TEST_F(PelmoraTest, AMissingLibraryIsReportedByRegisterControls) {
  com::setRegistryPath(registry_);
  try {
    RegisterControls(dir_.path());
    ADD_FAILURE() << "registered nothing";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), com::CO_E_DLLNOTFOUND);
    EXPECT_TRUE(e.description().contains(QStringLiteral("libPelmora.so")));
  }
  EXPECT_FALSE(QFile::exists(registry_));
}

TEST_F(PelmoraTest, TheClassObjectIsForTheClassAloneAndLivingObjectsKeepTheLibrary) {
  const QString lib = libraryFile();
  auto getClassObject = reinterpret_cast<com::DllGetClassObjectFn>(com::libraryEntry(lib, "DllGetClassObject"));
  auto canUnloadNow = reinterpret_cast<com::DllCanUnloadNowFn>(com::libraryEntry(lib, "DllCanUnloadNow"));
  ASSERT_TRUE(getClassObject && canUnloadNow);

  // Starts as a non-null address, so the check after the first failing call proves that the call
  // itself cleared the pointer.
  void* p = &p;
  constexpr com::GUID other = com::guid("{00000000-0000-0000-0000-0000000000AA}");
  EXPECT_EQ(getClassObject(&other, &com::IID_IClassFactory, &p), com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(getClassObject(&Pelmora::CLSID_ocxComboBox, &com::IID_IDispatch, &p), com::E_NOINTERFACE);
  ASSERT_EQ(getClassObject(&Pelmora::CLSID_ocxComboBox, &com::IID_IClassFactory, &p), com::S_OK);
  auto* factory = static_cast<com::IClassFactory*>(p);

  // The factory is held at this point and the answer is still S_OK: a reference to the factory
  // alone does not keep the library, only living objects and locks do.
  EXPECT_EQ(canUnloadNow(), com::S_OK);
  void* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, Pelmora::IID__ocxComboBox, &object), com::S_OK);
  auto* combo = static_cast<Pelmora::_ocxComboBox*>(object);
  EXPECT_EQ(canUnloadNow(), com::S_FALSE);
  // A second reference, then both go; a lock alone still keeps the library.
  void* again = nullptr;
  // QueryInterface adds a reference to the same object, so after combo->Release() it lives on
  // through this pointer only.
  ASSERT_EQ(combo->QueryInterface(com::IID_IOleObject, &again), com::S_OK);
  factory->LockServer(true);
  combo->Release();
  EXPECT_EQ(canUnloadNow(), com::S_FALSE);
  // This drops the last reference to the object. The lock taken above is now the one thing that
  // makes the answer S_FALSE.
  static_cast<com::IOleObject*>(again)->Release();
  EXPECT_EQ(canUnloadNow(), com::S_FALSE);
  factory->LockServer(false);
  EXPECT_EQ(canUnloadNow(), com::S_OK);
  factory->Release();
}

TEST_F(PelmoraTest, TheLibraryExportsItsFourEntryPointsAndNothingElse) {
  const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
  if (nm.isEmpty()) GTEST_SKIP() << "nm is not installed";
  QProcess p;
  // -D reads the dynamic symbol table and --defined-only leaves out the symbols the library
  // imports, so what remains is what it offers to others.
  p.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"), libraryFile()});
  ASSERT_TRUE(p.waitForFinished());
  QStringList names;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.simplified().split(' ');
    // A defined symbol is printed as address, type and name. Other lines, such as the empty one
    // after the last line break, have a different number of parts and are skipped.
    if (parts.size() == 3) names << QString::fromLatin1(parts[2]);
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"}));
}

}  // namespace
