#pragma once
// "Соответсвие моделей Karvo20 и Karvo30": the model mapping of the import from the
// previous version. One row per old model, the unmapped first; the worker chooses a
// manufacturer and then one of its models for each, and "Ok" stores the models chosen
// (only those, and only while their rows hold what the list read).
// A fixed dialog: no adding, no deleting, no popup, no wheel, no stored geometry.
#include <cstdint>

#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/RowsAsRead.h"

class frmKarvo20 : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmKarvo20";
  enum Col { kId = 0, kNumber = 1, kManufId = 2, kManuf = 3, kModelId = 4, kModel = 5, kCode20 = 6, kName20 = 7 };

  frmKarvo20();

  // Marks the list changed first (so "Ok" stores every row), then opens the cell's list;
  // a model is chosen only once the row has a manufacturer.
  void fgrWork_DblClick();
  // What the window holds is stored on "Ok" only: "Выход" and the close box leave it.
  bool HasUnsavedChanges() const override { return false; }

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  bool canAdd(int) const override { return false; }
  bool hasPopup(int) const override { return false; }
  bool hooksMouseWheel() const override { return false; }
  int mainTextColumn(int) const override { return kManuf; }
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  std::int16_t geometrySetting() const override { return 0; }
  void columnWidths(int tab) override;

 private:
  // The mapped model of each row as the list read it.
  RowsAsRead mappingRead_{QStringLiteral("CartModelsReplaceKarvo20"), {{QStringLiteral("CodeKarvo30"), 7}}};
};
