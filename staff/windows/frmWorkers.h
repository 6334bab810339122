#pragma once
// The workers and their tariff grades ("Работники"): two tabs of one grid. On the first
// every worker sees the workers and may rename them, move them to another warehouse and
// change the status of those who are not administrators; the administrator also sets
// passwords and grades, adds and deletes workers, and keeps the grades on the second
// tab. Passwords never show: a worker with one shows a mask, and a password typed over
// it (hidden as it is typed) replaces it, or takes it away when emptied. New rows are
// stored at once; the other edits when the tab is left, before a printout or a deletion,
// and on "Ok". The window's place is local setting 27.
#include <cstdint>
#include <map>

#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridFill.h"
#include "staff/WorkerOperations.h"

class frmWorkers : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmWorkers";
  static constexpr std::int16_t kGeometrySetting = 27;
  enum Tab { kWorkers = 0, kGrades = 1 };
  enum WorkerCol {
    kWId = 0, kWName = 2, kWStatusId = 3, kWStatus = 4, kWPassword = 5, kWInit = 6, kWWorks = 7,
    kWWHId = 8, kWWH = 9, kWGradeId = 10, kWGrade = 11
  };
  enum GradeCol { kGName = 2, kGWage = 3, kGRemark = 4, kGWorkers = 5 };
  static constexpr int kReport = 0;
  // What the password column shows for a worker who has a password.
  static const QString kPasswordMask;

  frmWorkers();

  vb::Menu* mnuRecalc = nullptr;
  vb::Menu* mnuRecalcTotal = nullptr;
  vb::Menu* mnuDeleteTarif = nullptr;

  // The status of the only administrator does not open, nor, for a worker who is not
  // one, an administrator's status; the password opens empty and hidden.
  void fgrWork_DblClick();
  void mnuDelete_Click() override;
  void mnuRecalc_Click();
  void mnuRecalcTotal_Click();
  void mnuDeleteTarif_Click();
  void SetControls() override;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  void textWritten(int tab, int row, int col) override;
  bool canAdd(int) const override { return administrator(); }
  bool mayStartNewRow(int tab) override;
  std::vector<int> newRowCells(int tab) const override;
  std::vector<int> requiredNewRowCells(int tab) const override;
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  bool mayEnterTab(int tab) override { return tab == kWorkers || administrator(); }
  bool hasPopup(int) const override { return administrator(); }
  void preparePopup(int tab, bool rowHasId) override;
  bool writesEmptyText(int) const override { return true; }
  // A password typed shows as the mask the stored one showed: it waits all the same.
  bool unsavedBesidesGrid() const override { return !newPasswords_.empty(); }
  std::int16_t geometrySetting() const override { return kGeometrySetting; }
  void layoutControls() override;
  void columnWidths(int tab) override;
  void commandClick(int index) override;

 private:
  static bool administrator();
  std::vector<GridColSpec> layoutOf(int tab) const;
  // Whether a data row other than `row` holds an administrator.
  bool otherAdministrator(int row) const;
  // The cell editor echoes '*' while it edits a password.
  void hidePasswordTyping(bool hidden);
  void recountRows(const std::vector<int>& rows);

  std::map<std::int32_t, staff::WorkerRow::Loaded> loadedWorkers_;
  std::map<std::int32_t, staff::GradeRow::Loaded> loadedGrades_;
  // The stored form of the passwords typed since the tab was loaded, by grid row ("" to
  // take the password away).
  std::map<int, QString> newPasswords_;
  // Whether any warehouse exists, as a new worker's row began: without one his
  // warehouse is not asked for.
  bool warehouses_ = true;
};
