#pragma once
// The components section: its journal's eight views (batches, spending, stock, the goods
// spent on cartridges, orders, transfers, a warehouse's batches and its presence), what
// a row opens, the deletion of stock documents from the journal and the filter by the
// exchange fund.
#include <cstdint>
#include <optional>

#include "foundation/ReportRequest.h"
#include "main_window/MainWindowPart.h"

namespace vb {
class FlexGrid;
}

class ComponentSection : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  // «Журнал»: the journal of the view chosen by the view options, the status line telling
  // the load.
  void loadJournal();
  // The report of the view shown.
  std::optional<ReportRequest> report();
  void LoadToFormParty();
  void LoadToFormDebit();
  void LoadToFormWH();
  void LoadToFormSpec();
  void LoadToFormWHOrder();
  void LoadToFormInBill();
  void LoadToFormWHParty();
  void LoadToFormWHpresence();
  void opType_Click(int index);
  void openGoodsRow(vb::FlexGrid* g, std::int32_t rowId);
  // The row's right-button menu, the row current.
  void rowMenu(vb::FlexGrid* g);
  // The exchange-fund cartridges the components' report covers: all of them (3), or,
  // asked in a popup when there are any, only them (1) or only the others (2).
  std::int32_t exchangeFundChoice();
  void mnuFilterVK_Click();
  void mnuDelete_Click();
  void mnuDeleteAll_Click();

  // What the exchange-fund popup chose last.
  std::int32_t exchangeFundChosen = 3;
};
