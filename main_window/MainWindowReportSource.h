#pragma once
// The main window as the talons read it while they are built: its period by the names
// of its date pickers (foundation/report_sources/MainWindowSource.h). The program hands the print container
// MainWindowReportSource::find at start.
#include <QPointer>

#include "foundation/report_sources/MainWindowSource.h"

class frmStartN;
class myComboBox;
namespace vb {
class DTPicker;
}

// The main window's filters as the report sources read them: a list's chosen code (0 for
// none or no list), a picker's day (an empty date when it is cleared, which selects
// nothing).
std::int32_t filterCodeOf(const myComboBox* combo);
vb::Date filterDayOf(const vb::DTPicker* picker);

class MainWindowReportSource final : public printing::MainWindowSource {
 public:
  // The loaded main window's source; nullptr when it is not loaded.
  static printing::MainWindowSource* find();

  vb::Date dtBegin() const override;
  vb::Date dtEnd() const override;
  std::int32_t cbmManuf() const override;
  std::int32_t cbmType() const override;
  std::int32_t cbmCart() const override;
  std::int32_t cbmGoods() const override;
  QString cbmGoodsText() const override;

 private:
  QPointer<frmStartN> window_;
};
