#pragma once
// The apparatus reference editor ("Установки" of the service section): manufacturers,
// apparatus types, the apparatus models of one manufacturer, accessories and repair
// states, five pages of one grid in the grid editor pattern, with the control library's
// list as its cell list. The models page shows the manufacturer chosen in cbmManuf,
// kept in local settings 19 and 20 as the cartridge reference editor keeps it; the
// window's place is local setting 5, shared with that editor too.
//
// New rows, deletions, moves of a model to another manufacturer, state colours and the
// recounts of the models are written at once; the other edits of a page when the page
// is left, when another manufacturer is chosen, before a deletion on the manufacturers,
// models and accessories pages, and on "Ok". "Выход" drops them. Only the rows edited
// since the page was loaded are written.
#include <cstdint>
#include <vector>

#include "Label.h"
#include "foundation/ui/RowsAsRead.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/ManufChooser.h"

class myComboBox;

class frmSetupServ : public GridEditorForm, public ManufChooser {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmSetupServ";
  // The window's place, shared with the cartridge reference editor.
  static constexpr std::int16_t kGeometrySetting = 5;
  enum Tab { kManuf = 0, kTypes = 1, kModels = 2, kAccess = 3, kStates = 4 };
  // The columns of the models page and of the states page.
  enum ModelCol { kMId = 0, kMTypeId = 2, kMType = 3, kMName = 4, kMCards = 5, kMRemark = 6 };
  enum StateCol { kSName = 2, kSEmail = 3, kSColor = 4 };

  frmSetupServ();

  void cbmManuf_Find();
  // A double click on the remark of a model opens the remark mode, on the colour of a
  // state the colour dialog; any other cell opens its editor.
  void fgrWork_DblClick();
  void mnuDelete_Click() override;
  void mnuManuf_Click(vb::Menu* item);
  void mnuRecalc_Click();
  void mnuRecalcTotal_Click();
  void mnuDeleteColor_Click();
  // Enter in the remark box: the remark goes into the grid and the remark mode ends, as
  // with "Ok".
  void txtRemark_KeyDown(int& KeyCode, int Shift);
  void SetControls() override;

  vb::Menu* mnuRecalc = nullptr;
  vb::Menu* mnuRecalcTotal = nullptr;
  vb::Menu* mnuDeleteColor = nullptr;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  int mainTextColumn(int tab) const override;
  bool mayStartNewRow(int tab) override;
  std::vector<int> newRowCells(int tab) const override;
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  void preparePopup(int tab, bool rowHasId) override;
  std::int16_t geometrySetting() const override { return kGeometrySetting; }
  void layoutControls() override;
  void columnWidths(int tab) override;

 private:
  std::vector<GridColSpec> layoutOf(int tab) const;
  void fill(int tab);
  void paintColours();
  void recountModels(const std::vector<int>& rows);
  void chooseColour(int row);
  // Writes the state's colour at once (0: none); false when it was not written (said).
  bool storeColour(std::int32_t stateId, std::int32_t colour);

  // What each page read of its rows, its fields by the columns of the core's lists.
  RowsAsRead& rowsAsRead(int tab);

  int gridDesignTop_ = 0;
  // The manufacturer whose models the grid holds.
  std::int32_t shownManuf_ = 0;
  std::vector<RowsAsRead> read_{
      {QStringLiteral("CartManuf"), {{QStringLiteral("Name"), 1}}},
      {QStringLiteral("AppTypes"), {{QStringLiteral("Name"), 1}, {QStringLiteral("TotalCards"), 2}}},
      {QStringLiteral("AppModels"),
       {{QStringLiteral("Type"), 1}, {QStringLiteral("Name"), 3}, {QStringLiteral("TotalCards"), 4}, {QStringLiteral("Remark"), 5}}},
      {QStringLiteral("AppAccess"), {{QStringLiteral("Name"), 1}}},
      {QStringLiteral("AppState"), {{QStringLiteral("Name"), 1}, {QStringLiteral("Email"), 2}, {QStringLiteral("Color"), 3}}}};
};
