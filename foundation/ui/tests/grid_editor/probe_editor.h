/*
 * Serves as a concrete window for exercising the grid editor base. The overrides answer what the
 * base asks: which cells can be edited, whether a text is accepted, and which SQL reads, adds,
 * changes or deletes a record. The grid fgrWork is the working copy between them: loadTab fills it
 * from MainDb, and insertRow and saveTab read the edited texts back from it by column number. The
 * column order is therefore a contract shared by the overrides: 0 Id, 1 #, 2 name, 3 number, 4
 * flag.
 */
#pragma once
// A small window of the grid editor pattern over two tables, as the reference editors
// are built: tab 0 the units (Id, #, name unique, a number, a yes/no list), tab 1 the
// places (Id, #, name). Its savers write the edited rows in one transaction.
#include <QStringList>

#include "Dialogs.h"
#include "Recordset.h"
#include "Transaction.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridFill.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridUtils.h"

class frmProbeEditor : public GridEditorForm {
 public:
  static constexpr auto FormName = "frmProbeEditor";
  static constexpr std::int16_t kGeometry = 90;

  explicit frmProbeEditor(ListControl list = ListControl::MyComboBox, const char* name = FormName)
      : GridEditorForm(QString::fromLatin1(name), {2, list, false}) {
    tbDoc->Move(100, 100, 9000, 4800);
    fgrWork->Move(200, 500, 8800, 4300);
    tbDoc->setTabCaption(0, QStringLiteral("Единицы"));
    tbDoc->setTabCaption(1, QStringLiteral("Места"));
    setWidth(9360);
    setHeight(6720);
  }

  QStringList opened;  // the dialogs opened after the popup

 protected:
  // The name is in column 2 on both tabs, so that test needs no tab. Id, # and whatever else falls
  // through stay read-only.
  CellEditor editorFor(int tab, int col) const override {
    if (col == 2) return CellEditor::text();
    if (tab == 0 && col == 3) return CellEditor::text(2, QStringLiteral("0"));
    if (tab == 0 && col == 4) return CellEditor::choice(QStringLiteral("yesno"));
    return CellEditor::none();
  }
  // The key is ignored because the flag is the only choice column. saveTab compares the cell with
  // the caption Да, so the two must change together.
  ListSource listSource(const QString&) const override { return {false, QStringLiteral("0;Нет;1;Да")}; }
  // An empty result accepts the text. Column 3 needs no tab test, as only the units have it.
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override {
    if (col == 2) return repeatedName(row, 2, text, QStringLiteral("Название не может повторяться!"));
    if (col == 3) return notNumber(text, QStringLiteral("Количество должно быть цифровым!"));
    return std::nullopt;
  }
  // These are the cells insertRow reads. The flag is left out because the INSERT sets it to False.
  std::vector<int> newRowCells(int tab) const override { return tab == 0 ? std::vector<int>{2, 3} : std::vector<int>{2}; }
  void insertRow(int tab, int row) override {
    dao::Transaction tx(MainDb);
    if (tab == 0)
      MainDb.Execute(QStringLiteral("INSERT INTO Units (Name, Qty, Flag) VALUES (?, ?, False)"), dao::dbFailOnError,
                     {fgrWork->TextMatrix(row, 2), vb::Variant(fgrWork->TextMatrix(row, 3)).toDouble()});
    else
      MainDb.Execute(QStringLiteral("INSERT INTO Places (Name) VALUES (?)"), dao::dbFailOnError, {fgrWork->TextMatrix(row, 2)});
    // Max(Id) finds the new row because Id grows with each insert; reading it before the commit
    // keeps both steps in one transaction.
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Max(Id) FROM ") + table(tab), dao::dbOpenSnapshot);
    const QString id = rs(0).Value().toString();
    tx.commit();
    // Done last, so that a failed insert or commit leaves the row without a new Id.
    fgrWork->setTextMatrix(row, 0, id);
  }
  void loadTab(int tab) override {
    const int w = fgrWork->Width();
    // The Id column has width 0: hidden from the user, yet still readable as text. With w = 8800
    // the others get 550, 4400, 1466 and 1466.
    if (tab == 0)
      GridCols = {{0, QStringLiteral("ID"), 1},
                  {w / 16, QStringLiteral("#"), 4},
                  {w / 2, QStringLiteral("Название"), 1},
                  {w / 6, QStringLiteral("Кол-во"), 4},
                  {w / 6, QStringLiteral("Флаг"), 4}};
    else
      GridCols = {{0, QStringLiteral("ID"), 1}, {w / 16, QStringLiteral("#"), 4}, {w / 2, QStringLiteral("Название"), 1}};
    // The query has no field for #, so Name is field 1 here but grid column 2, and the later
    // fields shift likewise.
    const QString sql = tab == 0 ? QStringLiteral("SELECT Id, Name, Qty, Flag FROM Units ORDER BY Name")
                                 : QStringLiteral("SELECT Id, Name FROM Places ORDER BY Name");
    dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot);
    RefreshFGridTotal(fgrWork, rs, 0, 0, false, true, vb::Variant(), 0, 0, 0, 0, 0, 0, 0, 0);
    if (tab == 0) GridSetYesNo(fgrWork, 4);
  }
  // The commit is reached only after every UPDATE has succeeded. A flag text other than Да, even
  // an empty one, is stored as False.
  void saveTab(int tab) override {
    dao::Transaction tx(MainDb);
    for (int r : editedRows(tab)) {
      if (tab == 0)
        MainDb.Execute(QStringLiteral("UPDATE Units SET Name = ?, Qty = ?, Flag = ? WHERE Id = ?"), dao::dbFailOnError,
                       {fgrWork->TextMatrix(r, 2), vb::Variant(fgrWork->TextMatrix(r, 3)).toDouble(),
                        vb::Variant(fgrWork->TextMatrix(r, 4) == QStringLiteral("Да")), rowId(tab, r)});
      else
        MainDb.Execute(QStringLiteral("UPDATE Places SET Name = ? WHERE Id = ?"), dao::dbFailOnError,
                       {fgrWork->TextMatrix(r, 2), rowId(tab, r)});
    }
    tx.commit();
  }
  std::optional<Deletion> deletion(int tab) const override {
    return Deletion{QStringLiteral("Выберите запись!"), QStringLiteral("Подтверждаете удаление записи "), 2, 4};
  }
  std::optional<InUse> recordInUse(int tab, std::int32_t id) override {
    // The quantity comes from the grid's current row, so that must be the row being deleted. 100
    // can still be deleted, 101 is refused.
    if (tab == 0 && fgrWork->TextMatrix(fgrWork->Row(), 3).toDouble() > 100)
      return InUse{QStringLiteral("Количество больше ста - ") + fgrWork->TextMatrix(fgrWork->Row(), 3),
                   QStringLiteral("Удаление невозможно!")};
    return std::nullopt;
  }
  void deleteRecord(int tab, std::int32_t id) override {
    MainDb.Execute(QStringLiteral("DELETE FROM ") + table(tab) + QStringLiteral(" WHERE Id = ?"), dao::dbFailOnError, {id});
  }
  void preparePopup(int tab, bool) override { opened << QStringLiteral("popup row %1").arg(fgrWork->Row()); }
  std::int16_t geometrySetting() const override { return kGeometry; }

 private:
  // A table name cannot be a query parameter, so it is joined into the SQL from these two
  // literals. Any tab but 0 means Places.
  static QString table(int tab) { return tab == 0 ? QStringLiteral("Units") : QStringLiteral("Places"); }
};

// The same window holding the control library's combo box as its list editor.
class frmProbeOcxEditor : public frmProbeEditor {
 public:
  // Hides the base constant, so the constructor below passes this name.
  static constexpr auto FormName = "frmProbeOcxEditor";
  frmProbeOcxEditor() : frmProbeEditor(ListControl::OcxComboBox, FormName) {}
};
