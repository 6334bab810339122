#pragma once
// The filter strip over the journals: the combos and the lists they load as they take the
// focus, the period and its quick options, the sales client picker, the filters of the
// journal's context menu and the reset of them all. A filter takes effect when the
// section's journal is loaded next.
#include <QString>
#include <cstdint>

#include "main_window/MainWindowPart.h"
#include "main_window/Sections.h"

class FilterPanel : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  void wireClientAndGoodsCombos();
  void loadTypeList();
  void loadModelList();
  void loadGoodsList(int index);
  void loadMarkList();
  void LoadComboCart();
  void LoadComboDates();
  void opSelect_Click(int index);
  void chEK_Click();
  void txSeekClient_Change();
  void cmbSeekClient_Click();
  // Puts a client and its group into the client filters.
  void SetClientToFilter(std::int32_t clientId);
  void filterByDateBasis(const QString& value);
  // The journal context menu's filters.
  void mnuFilterInp_Click();
  void mnuFilterOut_Click();
  void mnuFilterClient_Click();
  void mnuFilterColumn_Click();
  void mnuFilterColumnDelete_Click();
  // The filter reset.
  void mnuDeleteFilters_Click();
  // The filters the cartridge and components sections keep for each other, as shown and
  // put back.
  JournalFilterState shownFilters() const;
  void applyFilters(const JournalFilterState& f);
};
