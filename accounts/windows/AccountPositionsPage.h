#pragma once
// The positions page of the account window (tab 0 "Счет"): the account's positions below
// the header, the goods search that adds one, and a document made from them.
#include "accounts/windows/AccountPage.h"
#include "foundation/ui/RowsAsRead.h"

class GoodsSearchBox;

class AccountPositionsPage : public PositionRowsPage {
 public:
  explicit AccountPositionsPage(frmAccount& card);

  void load() override;
  void save() override;
  void columnWidths() override;
  void showControls(bool shown) override;
  // The goods search at left and top in the header, reaching as far as the grid's width
  // leaves it.
  void layout(int left, int top, int width, int bottom) override;
  void afterCommit(int row, int col) override;
  std::vector<int> newRowCells() const override;
  void insertRow(int row) override;
  void sumUp() override;
  void deleteRow(int row) override;
  // "Создать документ": a document of what the rows have to take.
  void documentCommand() override;

  // The goods search (nullptr in a program without one): a good chosen in it becomes
  // one new position, its quantity asked next.
  GoodsSearchBox* stWork = nullptr;
  void stWork_Find();
  void stWork_GridFill();
  void stWork_NoFind();

 private:
  void makeGoodsSearch();
  bool singlePick_ = false;    // the row being added came from the goods search
  bool pickStarting_ = false;  // its empty row is being made: no list opens on it
  // The positions as the page read them or last wrote them: what its saving compares.
  RowsAsRead read_{QStringLiteral("Account"), accounts::accountcard::positionFieldsAsRead()};
};
