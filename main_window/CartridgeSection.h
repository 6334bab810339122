#pragma once
// The cartridges section: its journal in all its views (the works, the TovarsSpec rows,
// the exchange fund), the view options that choose them, what a row opens, a scanned
// cartridge and the issue of the row's cartridge.
#include <QString>
#include <cstdint>

#include "main_window/MainWindowPart.h"

namespace vb {
class FlexGrid;
}

class CartridgeSection : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  // «Журнал»: the journal of the view chosen by the view options, the status line telling
  // the load.
  void loadJournal();
  // «Отчет»: the report of the view shown; a printed batch's journal may be emptied
  // afterwards.
  void printJournal();
  void LoadToFormGournal();
  // The journal's views of TovarsSpec rows and of the exchange fund; exactly one of the
  // four states is set.
  void LoadToFormGRNSpec();
  void LoadToFormGRNExhangeFond(bool ready, bool notReady, bool atClient, bool all);
  void LoadToFormGRNExhangeFond_MinZap();
  void opTypeS_Click(int index);
  void cbTypeS_Click(int index);
  void openCartridgeRow(vb::FlexGrid* g, std::int32_t rowId);
  void barCodeCartridges(const QString& text);
  void mnuCartIssue_Click();
  // The row's right-button menu, the row current.
  void rowMenu(vb::FlexGrid* g);
};
