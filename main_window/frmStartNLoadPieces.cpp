// A journal read in pieces into its grid: the rows show as their pieces come, the status
// line tells how far the load has got, and Esc stops it with the rows read so far.
#include <QPointer>

#include "FlexGrid.h"
#include "Runtime.h"
#include "foundation/ui/GridFill.h"
#include "foundation/StatusLine.h"
#include "main_window/JournalLoading.h"
#include "main_window/JournalPieces.h"
#include "main_window/frmStartN.h"

frmStartN::PiecesEnd frmStartN::fillInPieces(vb::FlexGrid* target, JournalPieces& pieces,
                                            const std::vector<GridColSpec>& columns, const FillPairs& pairs) {
  const std::uint64_t load = ++journalLoads_;
  QPointer<frmStartN> self(this);
  QPointer<vb::FlexGrid> grid(target);
  GridCols = columns;
  RefreshFGridTotalCaption(grid, 0);
  grid->setRows(1);
  // Esc in the main window stops the load; the key goes nowhere else meanwhile.
  vb::StopKey esc(this);
  StatInitMeter(QStringLiteral("Отбор строк журнала"), 100);
  bool reading = false;
  for (;;) {
    const JournalPieces::Step step = pieces.next();
    if (step == JournalPieces::Step::Done) break;
    if (step == JournalPieces::Step::Gathering) {
      StatUpdateMeter(static_cast<std::int32_t>(pieces.gatheringDone() * 100));
    } else {
      if (!reading) {
        reading = true;
        StatInitMeter(QStringLiteral("Загрузка журнала: %1 строк").arg(pieces.rowsFound()),
                      static_cast<std::int32_t>(pieces.rowsFound()));
      }
      // Another load may have filled GridCols meanwhile.
      GridCols = columns;
      fillJournal(grid, pieces.piece(), columns, pairs, 0, {}, true);
      StatUpdateMeter(static_cast<std::int32_t>(pieces.rowsRead()));
    }
    // Between two pieces the file is free and the window answers: it hears Esc at once,
    // and paints the rows read so far every few hundred milliseconds.
    vb::DoEventsPaintingSeldom();
    if (!self || !grid || journalLoads_ != load) return PiecesEnd::Replaced;
    if (esc.pressed()) {
      StatClearMeter();
      StatSetInfor(QStringLiteral("Загрузка журнала остановлена: %1 из %2 строк")
                       .arg(pieces.rowsRead())
                       .arg(pieces.gathered() ? QString::number(pieces.rowsFound()) : QStringLiteral("?")));
      journalStopped_ = true;
      return PiecesEnd::Stopped;
    }
  }
  // A journal without rows still shows its header.
  if (!reading) GridCols = columns;
  StatClearMeter();
  return PiecesEnd::Complete;
}
