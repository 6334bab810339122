/*
 * Collects the main window's current filter choices for the goods reports. find looks the window
 * up on each call and points one shared source at it; goodsFilters then reads the controls at the
 * moment a report asks.
 */
#include "main_window/GoodsReportWindowSource.h"

#include "DTPicker.h"
#include "foundation/ui/myComboBox.h"
#include "main_window/MainWindowReportSource.h"
#include "main_window/frmStartN.h"

printing::GoodsReportSource* GoodsReportWindowSource::find() {
  auto* window = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)));
  if (!window) return nullptr;
  static GoodsReportWindowSource source;
  source.window_ = window;
  return &source;
}

printing::GoodsFilters GoodsReportWindowSource::goodsFilters() const {
  printing::GoodsFilters f;
  const frmStartN* w = window_;
  // window_ turns null once the window is destroyed, and the report then gets default filters.
  if (!w) return f;
  f.begin = filterDayOf(w->dtBegin);
  f.end = filterDayOf(w->dtEnd);
  f.group = filterCodeOf(w->cbmGroupe[1]);
  f.goods = filterCodeOf(w->cbmGoods[1]);
  f.worker = filterCodeOf(w->cbmWorker);
  f.wh = filterCodeOf(w->cbmWH);
  f.whText = w->cbmWH ? w->cbmWH->Text() : QString();
  f.manuf = filterCodeOf(w->cbmManuf);
  f.type = filterCodeOf(w->cbmType);
  f.model = filterCodeOf(w->cbmCart);
  f.clientGroup = filterCodeOf(w->cbmGroupe[0]);
  f.client = filterCodeOf(w->cbmGoods[0]);
  return f;
}
