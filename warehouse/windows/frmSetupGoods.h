#pragma once
// The goods catalogue editor ("Детали и работы для картриджей" / "… для сервиса"): goods
// groups, units, the goods and works of one group, their 1C codes and barcodes, and the
// warehouses, five tabs of one grid in the grid editor pattern. The goods tabs show the
// group chosen in cbmGroupe, which is kept in local settings 7 and 8 and shared with the
// components journal; opened from a goods row of that journal, the window shows that
// good's row (OpenTab 2, OpenRowId).
//
// A saved good's purchase price is written the moment it is typed (clsTovar.Price);
// every other edit waits for the tab's saving, which writes only the cells the worker
// changed. A row another workstation changed since the tab was read is not written over:
// the saving is refused with error 3197 and the tab shows its rows again as stored. "Вставить" adds a good per line of the
// clipboard. The popup moves a good to another group and opens its analogs and the
// спецификации that use it.
#include <cstdint>
#include <vector>

#include "Label.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridFill.h"
#include "foundation/ui/RowsAsRead.h"

class myComboBox;

class frmSetupGoods : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmSetupGoods";
  static constexpr std::int16_t kGeometrySetting = 6;
  // The tabs.
  enum Tab { kGroups = 0, kUnits = 1, kGoods = 2, kGoods1C = 3, kWarehouses = 4 };
  static constexpr int kPaste = 0;  // cmbDoc(0) "Вставить"

  frmSetupGoods();

  void SetComboGroupe();
  void AddFromBuffer();
  void SetConrols();
  void SetControls() override { SetConrols(); }
  void LoadToFormGroups();
  void LoadToFormUnits();
  void LoadToFormGoods();
  void LoadToFormGoods1C();
  void LoadToFormWH();
  void cbmGroupe_Find();
  void mnuGroupe_Click(vb::Menu* item);
  void mnuAnalogs_Click();
  void mnuSpecIn_Click();
  // The paste button follows the clipboard: enabled while it holds more than one line.
  void refreshPasteButton();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  myComboBox* cbmGroupe = nullptr;
  vb::Label* lbWork = nullptr;
  vb::Label* lbWork1C = nullptr;
  vb::Menu* mnuAnalogs = nullptr;
  vb::Menu* mnuSpecIn = nullptr;
  vb::Menu* mnuGroupeMove = nullptr;
  // The items of "Переместить в группу", one per other group.
  std::vector<vb::Menu*> mnuGroupe;
  // Whether the country setting is Belarus: the groups have "Остаток по одной цене".
  bool belarus() const { return belarus_; }

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString& listName) const override;
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void textWritten(int tab, int row, int col) override;
  void listChosen(int tab, int row, int col, std::int32_t code, const QString& text) override;
  int idColumn(int tab) const override { return tab == kGoods ? 1 : 0; }
  int counterColumn(int tab) const override { return tab == kGoods ? 0 : 1; }
  int mainTextColumn(int tab) const override { return tab == kWarehouses ? -1 : 2; }
  bool canAdd(int tab) const override { return tab != kGoods1C; }
  bool mayStartNewRow(int tab) override;
  std::vector<int> newRowCells(int tab) const override;
  void insertRow(int tab, int row) override;
  void loadTab(int tab) override;
  void saveTab(int tab) override;
  std::optional<Deletion> deletion(int tab) const override;
  std::optional<InUse> recordInUse(int tab, std::int32_t id) override;
  void deleteRecord(int tab, std::int32_t id) override;
  bool deleteNeedsClickedRow() const override { return true; }
  bool hasPopup(int tab) const override { return tab != kGoods1C; }
  void preparePopup(int tab, bool rowHasId) override;
  bool commitsOnFocusLoss() const override { return false; }
  std::int16_t geometrySetting() const override { return kGeometrySetting; }
  void layoutControls() override;
  void columnWidths(int tab) override;
  int startTab() const override;
  void commandClick(int index) override;
  QString errorTitle(const QString& handler) const override;

 private:
  // The chosen group (local setting 7), 0 when none.
  std::int32_t chosenGroup() const;
  // Whether the chosen group is one of works (its category neither "Товар" nor empty).
  bool worksGroup() const;
  // The tab's columns for the grid's width; the works set of the goods tab is a little
  // wider in its name and price after a resize than at load.
  std::vector<GridColSpec> layoutOf(int tab, bool afterResize) const;
  void markWorkPictures();
  void markRichestWarehouse();
  void selectOpenedGood();

  // What each tab read of its rows, its fields by the columns of the core's lists.
  RowsAsRead& rowsAsRead(int tab);

  bool belarus_ = false;
  int gridDesignTop_ = 0;
  RowsAsRead groupsRead_{QStringLiteral("TovarsGroupe"),
                         {{QStringLiteral("Name"), 1}, {QStringLiteral("Category"), 2}, {QStringLiteral("Discount"), 3},
                          {QStringLiteral("PriceOneWH"), 4}}};
  RowsAsRead unitsRead_{QStringLiteral("TovarsUnit"), {{QStringLiteral("Name"), 1}}};
  RowsAsRead goodsRead_{QStringLiteral("Tovars"),
                        {{QStringLiteral("Name"), 1}, {QStringLiteral("Id_unit"), 2}, {QStringLiteral("MinZap"), 4},
                         {QStringLiteral("TimeDeliv"), 5}, {QStringLiteral("LastPrice"), 6}, {QStringLiteral("PriceSale"), 7}}};
  RowsAsRead codesRead_{QStringLiteral("Tovars"), {{QStringLiteral("Code1C"), 4}, {QStringLiteral("BarCode"), 5}}};
  RowsAsRead warehousesRead_{QStringLiteral("WH"), {{QStringLiteral("Name"), 1}}};
};
