#include "main_window/JournalReportSource.h"

#include "DTPicker.h"
#include "foundation/ui/myComboBox.h"
#include "main_window/frmStartN.h"

namespace {

const vb::FlexGrid* gridOf(const frmStartN* window, int index) {
  return window && window->fgrWork.exists(index) ? window->fgrWork[index] : nullptr;
}

// A picker shows its day; a cleared one shows nothing.
QString dayText(const vb::DTPicker* picker) {
  const vb::Variant v = picker ? picker->Value() : vb::Variant();
  return v.isDateLike() ? v.toDate().dateOnly().toDisplayText() : QString();
}

QString comboText(const myComboBox* combo) { return combo ? combo->Text() : QString(); }

template <class Options>
int firstChosen(const Options& options, int last) {
  for (int i = 0; i <= last; ++i)
    if (options.exists(i) && options[i]->Value()) return i;
  return -1;
}

}  // namespace

printing::JournalSource* JournalReportSource::find() {
  auto* window = dynamic_cast<frmStartN*>(vb::Forms::find(QString::fromLatin1(frmStartN::FormName)));
  if (!window) return nullptr;
  static JournalReportSource source;
  source.window_ = window;
  return &source;
}

int JournalReportSource::fgrWorkRows(int index) const {
  const vb::FlexGrid* grid = gridOf(window_, index);
  return grid ? grid->Rows() : 0;
}

QString JournalReportSource::fgrWork(int index, int row, int col) const {
  const vb::FlexGrid* grid = gridOf(window_, index);
  if (!grid || row < 0 || row >= grid->Rows() || col < 0 || col >= grid->Cols()) return {};
  return grid->TextMatrix(row, col);
}

QString JournalReportSource::dtBegin() const { return window_ ? dayText(window_->dtBegin) : QString(); }
QString JournalReportSource::dtEnd() const { return window_ ? dayText(window_->dtEnd) : QString(); }

QString JournalReportSource::cbmGroupe() const {
  return window_ && window_->cbmGroupe.exists(0) ? comboText(window_->cbmGroupe[0]) : QString();
}

QString JournalReportSource::cbmGoods() const {
  return window_ && window_->cbmGoods.exists(0) ? comboText(window_->cbmGoods[0]) : QString();
}

QString JournalReportSource::cbmManuf() const { return window_ ? comboText(window_->cbmManuf) : QString(); }
QString JournalReportSource::cbmType() const { return window_ ? comboText(window_->cbmType) : QString(); }

QString JournalReportSource::cbTypeS2() const {
  return window_ && window_->cbTypeS.exists(2) ? window_->cbTypeS[2]->Text() : QString();
}

int JournalReportSource::opTypeSr() const { return window_ ? firstChosen(window_->opTypeSr, 7) : -1; }
int JournalReportSource::opTypeM() const { return window_ ? firstChosen(window_->opTypeM, 8) : -1; }
