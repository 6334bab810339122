#pragma once
// The cartridge reference editor ("Установки"): manufacturers, cartridge types, the
// models of one manufacturer, спецификация types, time norms (administrators only),
// recommendations and print-quality marks, seven tabs of one grid in the grid editor
// pattern. The models tab shows the manufacturer chosen in cbmManuf, kept in local
// settings 19 and 20; opened from the exchange-fund journal (OpenTab 2, OpenRowId) the
// window shows that model's row every time it is activated.
//
// New rows, deletions, colours and moves of a model to another manufacturer are written
// at once; the other edits of a tab when the tab is left, on "Ok", or before a deletion
// on the first four tabs. "Выход" drops them.
#include <cstdint>
#include <vector>

#include "Label.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/ManufChooser.h"
#include "foundation/ui/RowsAsRead.h"

class myComboBox;

class frmSetupCart : public GridEditorForm, public ManufChooser {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmSetupCart";
  // The window's place, shared with the apparatus reference editor.
  static constexpr std::int16_t kGeometrySetting = 5;
  enum Tab { kManuf = 0, kTypes = 1, kModels = 2, kSpecTypes = 3, kNorms = 4, kAdvice = 5, kQuality = 6 };
  static constexpr int kProperties = 0;  // cmbDoc(0) "Свойства"
  static constexpr int kReport = 3;      // cmbDoc(3) "Отчет"
  static constexpr int kPaste = 5;       // cmbDoc(5) "Вставить"

  frmSetupCart();

  // The models of the manufacturer chosen (0), or the row of one model refreshed from the
  // table after the model properties dialog changed it.
  void LoadToFormCartr(std::int32_t modelId);
  void cbmManuf_Find();
  void AddFromBuffer();
  void mnuProperty_Click();
  void mnuManuf_Click(vb::Menu* item);
  void mnuRecalc_Click();
  void mnuRecalcTotal_Click();
  void mnuDeleteNorma_Click();
  // A double click on the colour of a спецификация type opens the colour dialog; any
  // other cell opens its editor.
  void fgrWork_DblClick();
  void mnuDelete_Click() override;
  void SetControls() override;
  void refreshPasteButton();

  void Form_Load() override;
  void Form_Activate() override;

  vb::Menu* mnuProperty = nullptr;
  vb::Menu* mnuRecalc = nullptr;
  vb::Menu* mnuRecalcTotal = nullptr;
  vb::Menu* mnuDeleteNorma = nullptr;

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
  void commandClick(int index) override;

 private:
  std::vector<GridColSpec> layoutOf(int tab, bool afterResize) const;
  void fill(int tab);
  void paintColours();
  void setCounts(int row);
  void openOnModel();

  // What each tab read of its rows, its fields by the columns of the core's lists.
  RowsAsRead& rowsAsRead(int tab);

  int gridDesignTop_ = 0;
  std::int32_t shownManuf_ = 0;
  std::vector<RowsAsRead> read_{
      {QStringLiteral("CartManuf"), {{QStringLiteral("Name"), 1}}},
      {QStringLiteral("CartType"), {{QStringLiteral("Name"), 1}, {QStringLiteral("DayLimit"), 2}, {QStringLiteral("BarCodeType"), 3}}},
      {QStringLiteral("CartModels"),
       {{QStringLiteral("Type"), 1}, {QStringLiteral("Name"), 3}, {QStringLiteral("Cycles"), 4}, {QStringLiteral("TotalCards"), 5},
        {QStringLiteral("TotaSpec"), 6}, {QStringLiteral("MinZap"), 9}, {QStringLiteral("Norm"), 10}}},
      {QStringLiteral("TovarsSpecType"),
       {{QStringLiteral("ClassId"), 1}, {QStringLiteral("Name"), 3}, {QStringLiteral("DayLimit"), 4}, {QStringLiteral("Color"), 5}}},
      {QStringLiteral("CartNorm"),
       {{QStringLiteral("Name"), 1}, {QStringLiteral("TimeZap"), 2}, {QStringLiteral("TimeRec"), 3}, {QStringLiteral("TimeMan"), 4}}},
      {QStringLiteral("CartCardsAdvice"),
       {{QStringLiteral("Name"), 1}, {QStringLiteral("Default"), 4}, {QStringLiteral("WriteOff"), 5},
        {QStringLiteral("TovarsSpecType"), 6}}},
      {QStringLiteral("CartQuality"), {{QStringLiteral("Name"), 1}}}};
};
