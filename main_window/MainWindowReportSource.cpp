/*
 * Answers the reports' questions about the main window's filters by reading its controls at each
 * call. find looks up the loaded window and points one static source at it. The getters check that
 * pointer again, so once the window is destroyed they give empty dates, zero codes or empty text.
 */
#include "main_window/MainWindowReportSource.h"

#include "DTPicker.h"
#include "foundation/ui/myComboBox.h"
#include "main_window/frmStartN.h"

std::int32_t filterCodeOf(const myComboBox* combo) { return combo ? combo->Code() : 0; }

vb::Date filterDayOf(const vb::DTPicker* picker) {
  // A missing picker takes the same path as one holding no date.
  const vb::Variant v = picker ? picker->Value() : vb::Variant();
  return v.isDateLike() ? v.toDate() : vb::Date();
}

printing::MainWindowSource* MainWindowReportSource::find() {
  auto* window = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)));
  if (!window) return nullptr;
  static MainWindowReportSource source;
  source.window_ = window;
  return &source;
}

vb::Date MainWindowReportSource::dtBegin() const { return window_ ? filterDayOf(window_->dtBegin) : vb::Date(); }
vb::Date MainWindowReportSource::dtEnd() const { return window_ ? filterDayOf(window_->dtEnd) : vb::Date(); }
std::int32_t MainWindowReportSource::cbmManuf() const { return window_ ? filterCodeOf(window_->cbmManuf) : 0; }
std::int32_t MainWindowReportSource::cbmType() const { return window_ ? filterCodeOf(window_->cbmType) : 0; }
std::int32_t MainWindowReportSource::cbmCart() const { return window_ ? filterCodeOf(window_->cbmCart) : 0; }
// The control array is asked for element 0 before it is indexed.
std::int32_t MainWindowReportSource::cbmGoods() const {
  return window_ && window_->cbmGoods.exists(0) ? filterCodeOf(window_->cbmGoods[0]) : 0;
}
QString MainWindowReportSource::cbmGoodsText() const {
  return window_ && window_->cbmGoods.exists(0) ? window_->cbmGoods[0]->Text() : QString();
}
