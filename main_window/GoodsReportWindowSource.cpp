#include "main_window/GoodsReportWindowSource.h"

#include "DTPicker.h"
#include "foundation/ui/myComboBox.h"
#include "main_window/frmStartN.h"

namespace {

std::int32_t codeOf(const myComboBox* combo) { return combo ? combo->Code() : 0; }

// A picker without a date (cleared) reads as no day at all, which selects nothing.
vb::Date dayOf(const vb::DTPicker* picker) {
  const vb::Variant v = picker ? picker->Value() : vb::Variant();
  return v.isDateLike() ? v.toDate() : vb::Date();
}

}  // namespace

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
  if (!w) return f;
  f.begin = dayOf(w->dtBegin);
  f.end = dayOf(w->dtEnd);
  f.group = codeOf(w->cbmGroupe[1]);
  f.goods = codeOf(w->cbmGoods[1]);
  f.worker = codeOf(w->cbmWorker);
  f.wh = codeOf(w->cbmWH);
  f.whText = w->cbmWH ? w->cbmWH->Text() : QString();
  f.manuf = codeOf(w->cbmManuf);
  f.type = codeOf(w->cbmType);
  f.model = codeOf(w->cbmCart);
  f.clientGroup = codeOf(w->cbmGroupe[0]);
  f.client = codeOf(w->cbmGoods[0]);
  return f;
}
