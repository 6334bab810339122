#pragma once
// What the foundation's helpers use of the main window: the status labels lbInfor(0)
// and lbInfor(1), the progress bar pbInfor, the hidden images imDoc and imVK whose
// pictures the grid fillers put into cells, and the five journal grids fgrWork(0) …
// fgrWork(4). The main window hands them over when it loads (setMainWindowParts); the
// helpers do nothing with parts that were never handed over or are gone.
#include <QPointer>
#include <array>

#include "ComboBox.h"
#include "DTPicker.h"
#include "FlexGrid.h"
#include "Image.h"
#include "Label.h"
#include "foundation/ui/ProgressBar.h"
#include "foundation/ui/myComboBox.h"

struct MainWindowParts {
  QPointer<vb::Label> lbInfor0;
  QPointer<vb::Label> lbInfor1;
  QPointer<ProgressBar> pbInfor;
  QPointer<vb::Image> imDoc;
  QPointer<vb::Image> imVK;
  std::array<QPointer<vb::FlexGrid>, 5> fgrWork;

  // The period dtBegin … dtEnd and the worker filter cbmWorker, read by the windows that
  // compute over them (the wages) when they load.
  QPointer<vb::DTPicker> dtBegin;
  QPointer<vb::DTPicker> dtEnd;
  QPointer<myComboBox> cbmWorker;
  // The period and the journal filters that the works rating and the forecast window
  // take when they fill their lists: dtBegin, dtEnd, cbmManuf, cbmWorker, cbmType,
  // cbmGoods(0) (the client) and cbTypeS(2) (the specification type of JournalKind 17).
  struct PeriodFilters {
    QPointer<vb::DTPicker> dtBegin;
    QPointer<vb::DTPicker> dtEnd;
    QPointer<myComboBox> cbmManuf;
    QPointer<myComboBox> cbmWorker;
    QPointer<myComboBox> cbmType;
    QPointer<myComboBox> cbmGoods0;
    QPointer<vb::ComboBox> cbTypeS2;
  } periodFilters;
};

void setMainWindowParts(const MainWindowParts& parts);
void clearMainWindowParts();
const MainWindowParts& mainWindowParts();
// The journal grid fgrWork(index) of the main window gives up its current row (a
// document opened from it was deleted): with one data row left only the header stays;
// the selection is cleared.
void dropMainJournalRow(int index);
