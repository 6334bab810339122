#pragma once
// One combo control of either kind on a shown form, driven as a form drives it: the
// program's myComboBox directly, the library's ocxComboBox through its interface after
// creating it by class identifier from a registry of the test's own. Keystrokes go to
// the parts as the user's would; every event the control raises is logged by name.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "BoundCombo.h"
#include "Dialogs.h"
#include "Form.h"
#include "TempDatabase.h"
#include "Variant.h"
#include "combo_library/Pelmora.h"

class myComboBox;

namespace combotest {

enum class Kind { My, Ocx };
inline const char* kindName(Kind k) { return k == Kind::My ? "myComboBox" : "ocxComboBox"; }

// A registry file of the test's own with the library registered in it.
class PelmoraRegistered {
 public:
  PelmoraRegistered();
  ~PelmoraRegistered();
  QString registryFile() const;
  static QString libraryFolder();

 private:
  QTemporaryDir dir_;
};

// Workers 1 Иванов, 2 Петров, 3 Сидоров (Extra: "a", "b", "c").
QStringList workersTable();

class Combo {
 public:
  Combo(Kind kind, vb::Form& form);
  ~Combo();

  Kind kind() const { return kind_; }
  vb::BoundCombo& core() const { return *core_; }

  void setDatabase(const dao::Database* db);
  void SetWidth(const std::vector<vb::Variant>& w);
  // valAll and AutoInsert exist in myComboBox only.
  void pstSQL(const QString& source, std::int16_t mode = 0, const QString& all = QStringLiteral(" ALL"),
              bool autoInsert = false, std::int16_t valAll = 0);
  // Database, SetWidth 0, 1 (hidden code, full-width name) and pstSQL, as most forms do.
  void bind(const dao::Database* db, const QString& source, std::int16_t mode = 2, std::int16_t valAll = -1);
  std::int32_t Code() const;
  QString Text() const;
  void setText(const QString& t);
  vb::Variant Rezalt(std::int16_t n) const;

  // The grid's rows as "code|text".
  QStringList rows() const;
  int currentRow() const;
  bool gridHasFocus() const;

  // Keys as the user presses them.
  void typeText(const QString& s);  // each character as a key, Cyrillic letters included
  void keyInText(int qtKey);
  void keyInGrid(int qtKey);

  QStringList events;

 private:
  Kind kind_;
  myComboBox* my_ = nullptr;
  vb::OleControl* site_ = nullptr;
  Pelmora::_ocxComboBox* ocx_ = nullptr;
  vb::BoundCombo* core_ = nullptr;
};

// The probe form, shown and active, with one combo on it.
class frmComboProbe : public vb::Form {
 public:
  static constexpr auto FormName = "frmComboProbe";
  explicit frmComboProbe(Kind kind);
  std::unique_ptr<Combo> cbmWork;
};

// Each test: the library registered, a Workers table, scripted dialogs, and the probe
// form with a combo of the test's kind.
class ComboTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { form_ = new frmComboProbe(GetParam()); }
  void TearDown() override { vb::Forms::destroyAll(); }
  Combo& combo() { return *form_->cbmWork; }
  bool isMy() const { return GetParam() == Kind::My; }
  dao::Database* db() { return &data_.db(); }

  PelmoraRegistered registered_;
  testutils::TempDatabase data_{workersTable()};
  vb::ScriptedDialogs dialogs_;
  frmComboProbe* form_ = nullptr;
};

}  // namespace combotest
