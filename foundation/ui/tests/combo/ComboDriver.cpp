/*
 * Puts both combo controls behind one set of calls, so that the same test can run on either. Combo
 * creates the control of its kind and keeps core_, the vb::BoundCombo inside it, through which
 * keys are sent and the list is read. Calls that differ go to ocx_ when it is set, otherwise to
 * my_. Events of both kinds end up in one list of names, in the order raised. The library has to
 * be registered before a combo of kind Ocx is created.
 */
#include "ComboDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTableView>

#include "ComRegistry.h"
#include "FlexGrid.h"
#include "OleControl.h"
#include "TextBox.h"
#include "foundation/ui/Controls.h"
#include "foundation/ui/myComboBox.h"

namespace combotest {

PelmoraRegistered::PelmoraRegistered() {
  // The path comes first, so that the registration lands in the file of this object's temporary
  // directory.
  com::setRegistryPath(registryFile());
  RegisterControls(libraryFolder());
}

// The registry lets go of the file here, because dir_ deletes its directory as soon as this body
// ends.
PelmoraRegistered::~PelmoraRegistered() { com::setRegistryPath(QString()); }

QString PelmoraRegistered::registryFile() const { return dir_.filePath(QStringLiteral("ComRegistry.ini")); }

QString PelmoraRegistered::libraryFolder() {
  return QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath();
}

// Id is a counter, so the order of the inserts fixes the codes the tests expect; the next worker
// added gets 4.
QStringList workersTable() {
  return {QStringLiteral("CREATE TABLE Workers (Id COUNTER, Name TEXT(50), Extra TEXT(20))"),
          QStringLiteral("INSERT INTO Workers (Name, Extra) VALUES ('Иванов', 'a')"),
          QStringLiteral("INSERT INTO Workers (Name, Extra) VALUES ('Петров', 'b')"),
          QStringLiteral("INSERT INTO Workers (Name, Extra) VALUES ('Сидоров', 'c')")};
}

Combo::Combo(Kind kind, vb::Form& form) : kind_(kind) {
  if (kind == Kind::My) {
    my_ = new myComboBox(form.client(), QStringLiteral("cbmWork"));
    core_ = my_;
    my_->Find = [this] { events << QStringLiteral("Find"); };
    my_->NoFind = [this] { events << QStringLiteral("NoFind"); };
    my_->NotInList = [this] { events << QStringLiteral("NotInList"); };
    my_->ListEmpty = [this] { events << QStringLiteral("ListEmpty"); };
    my_->FlexCloseEvent = [this] { events << QStringLiteral("FlexClose"); };
  } else {
    site_ = new vb::OleControl(form.client(), QStringLiteral("cbmWork"), Pelmora::ocxComboBoxClass);
    ocx_ = site_->object<Pelmora::_ocxComboBox>();
    core_ = qobject_cast<vb::BoundCombo*>(site_->controlWidget());
    const std::pair<com::DISPID, const char*> names[] = {{Pelmora::DISPID_FIND, "Find"},
                                                         {Pelmora::DISPID_NoFind, "NoFind"},
                                                         {Pelmora::DISPID_NotInList, "NotInList"},
                                                         {Pelmora::DISPID_ListEmpty, "ListEmpty"},
                                                         {Pelmora::DISPID_FlexClose, "FlexClose"}};
    for (const auto& entry : names) {
      // The handler keeps a pointer to the string literal, which outlives the local array; a
      // reference to entry would not survive the loop.
      const char* name = entry.second;
      site_->setEventHandler(entry.first, [this, name] { events << QString::fromLatin1(name); });
    }
  }
  // Just one of my_ and site_ is set; the cast gives both branches a common type.
  vb::Control* placed = my_ ? static_cast<vb::Control*>(my_) : site_;
  placed->Move(120, 120, 3870, 315);
  placed->show();
}

Combo::~Combo() = default;

void Combo::setDatabase(const dao::Database* db) {
  if (ocx_)
    ocx_->setDatabase(db);
  else if (db)
    my_->setDataBase(*db);
  else
    my_->setDataBase(nullptr);
}

void Combo::SetWidth(const std::vector<vb::Variant>& w) {
  if (ocx_)
    ocx_->SetWidth(w);
  else
    my_->SetWidth(w);
}

// For the library's control autoInsert and valAll are dropped, so expectations differ by kind:
// with valAll -1 the ALL row is coded -1 in myComboBox and 0 in the other.
void Combo::pstSQL(const QString& source, std::int16_t mode, const QString& all, bool autoInsert, std::int16_t valAll) {
  if (ocx_)
    ocx_->pstSQL(source, mode, all);
  else
    my_->pstSQL(source, mode, all, autoInsert, valAll);
}

// pstSQL comes last because it loads the list, with the database and column widths set before it.
void Combo::bind(const dao::Database* db, const QString& source, std::int16_t mode, std::int16_t valAll) {
  setDatabase(db);
  SetWidth({0, 1});
  pstSQL(source, mode, QStringLiteral(" ALL"), false, valAll);
}

std::int32_t Combo::Code() const { return ocx_ ? ocx_->Code() : my_->Code(); }
QString Combo::Text() const { return ocx_ ? ocx_->Text() : my_->Text(); }

void Combo::setText(const QString& t) {
  if (ocx_)
    ocx_->setText(t);
  else
    my_->setText(t);
}

vb::Variant Combo::Rezalt(std::int16_t n) const { return ocx_ ? ocx_->Rezalt(n) : my_->Rezalt(n); }

QStringList Combo::rows() const {
  QStringList out;
  vb::FlexGrid& g = *core_->fgrSeek();
  for (int r = 0; r < g.Rows(); ++r) out << g.TextMatrix(r, 0) + QLatin1Char('|') + g.TextMatrix(r, 1);
  return out;
}

int Combo::currentRow() const { return core_->fgrSeek()->Row(); }

// The focus may sit on a widget inside the grid, such as its table view, so descendants count as
// well.
bool Combo::gridHasFocus() const {
  QWidget* f = QApplication::focusWidget();
  return f && (f == core_->fgrSeek() || core_->fgrSeek()->isAncestorOf(f));
}

namespace {
// sendEvent delivers at once, so a test can check the outcome right after the call.
void sendKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &release);
}

// Other keys, such as Up and Down, carry no text.
QString keyText(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    default: return {};
  }
}
}  // namespace

void Combo::typeText(const QString& s) {
  // A letter's key is its capital, as the keyboard reports it (Cyrillic ones without a
  // key code of their own).
  for (QChar ch : s) sendKey(core_->txtSeek()->focusProxy(), ch.toUpper().unicode(), QString(ch));
}

// The key goes straight to the widget that takes input for txtSeek, wherever the focus is; a test
// can thus press Up in the text box after Down has moved the focus to the grid.
void Combo::keyInText(int qtKey) { sendKey(core_->txtSeek()->focusProxy(), qtKey, keyText(qtKey)); }
void Combo::keyInGrid(int qtKey) { sendKey(core_->fgrSeek()->view(), qtKey, keyText(qtKey)); }

frmComboProbe::frmComboProbe(Kind kind) : Form(QString::fromLatin1(FormName)) {
  Move(0, 0, 6000, 6000);
  // The combo has to exist before the form is loaded and shown, so that it appears with the form.
  cbmWork = std::make_unique<Combo>(kind, *this);
  vb::Forms::load(this);
  Show();
  // Focus checks need an active window; the events processed next let the showing and activation
  // settle before the test begins.
  QApplication::setActiveWindow(this);
  QCoreApplication::processEvents();
}

}  // namespace combotest
