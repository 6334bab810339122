#pragma once
// The service centre section: the repairs' journal and the views beside it (the parts and
// works, a warehouse's parts, the accessories), what a row opens and a scanned apparatus.
#include <QString>
#include <cstdint>

#include "main_window/MainWindowPart.h"

namespace vb {
class FlexGrid;
}

class ServiceSection : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  // «Журнал»: the journal of the view chosen by the view options, the status line telling
  // the load.
  void loadJournal();
  void LoadToFormService();
  void LoadToFormServiceTovars();
  void LoadToFormServiceTovarsWH();
  void LoadToFormServiceAccessories();
  void opTypeSr_Click(int index);
  void openServiceRow(vb::FlexGrid* g, std::int32_t rowId);
  void barCodeService(const QString& text);
  // The row's right-button menu, the row current.
  void rowMenu(vb::FlexGrid* g);
};
