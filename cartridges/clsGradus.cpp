/*
 * Turns a cartridge's life into a table of stages and, on a form, into a scale of up to eight
 * coloured cells. CartLifeInfo and CurrentCartCard must describe the card beforehand. Determinate
 * catches errors around determinate, which reads the works, appends the rows and hands the refill
 * count and the cycle's limit to Draw. Draw paints the cells and puts the forecast or the
 * write-off mark into the first free one. A report container gets the rows without the drawing.
 * Rows are appended at nextRow_, so a second run on the same object continues below the first.
 */
#include "cartridges/clsGradus.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "cartridges/CartLife.h"
#include "cartridges/clsCart.h"
#include "foundation/Globals.h"
#include "foundation/ReportRequest.h"

namespace {

// The first colour is for refills below the cycle's limit, the second for the last one allowed,
// the third for those beyond it.
constexpr std::uint32_t kOrdinary = 0xFF6633;
constexpr std::uint32_t kLast = 0xFF80FF;
constexpr std::uint32_t kStop = 0xFF;
constexpr int kCells = 8;

const QString& oemStage() {
  static const QString s = QStringLiteral("\u041E\u0415\u041C цикл");  // Cyrillic, as the passport prints it
  return s;
}

// A work of the card as the scale sees it.
struct LifeWork {
  // Both dates stay variants because a work not yet issued has no LastDate; dateText shows such a
  // date as "".
  vb::Variant first;
  vb::Variant last;
  QString worker;
};

QString dateText(const vb::Variant& d) { return d.isNull() || d.isEmpty() ? QString() : d.toString(); }

// The card's works of a specification class with their workers (a work whose worker is
// gone is not seen), from a day on when asked, in the order given.
std::vector<LifeWork> worksOfClass(std::int32_t card, int classId, const char* order,
                                   std::optional<vb::Date> fromDay = std::nullopt) {
  // The parameters must follow the order of the question marks in LifeWorksSql: card, class, then
  // the day if there is one.
  dao::Params params{vb::Variant(card), vb::Variant(classId)};
  if (fromDay) params.emplace_back(*fromDay);
  dao::Recordset rs = MainDb.OpenRecordset(LifeWorksSql(fromDay.has_value(), order), dao::dbOpenSnapshot, 0, params);
  std::vector<LifeWork> out;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant name = rs(2).Value();
    out.push_back({rs(0).Value(), rs(1).Value(), name.isNull() ? QString() : name.toString()});
  }
  return out;
}

// With a limit of 3, refills 1 and 2 get the dash, 3 gets LAST, and 4 onwards STOP.
QString refillMark(int j, int perCycle) {
  if (j == perCycle) return QStringLiteral("LAST");
  if (j > perCycle) return QStringLiteral("STOP");
  return QStringLiteral(" - ");
}

}  // namespace

// The order is pasted into the query's text and not bound, so it must be a column expression fixed
// in the code, as the calls in determinate pass it.
QString LifeWorksSql(bool fromDay, const char* order) {
  return QStringLiteral(
             "SELECT CartCardsTable.FirstDate, CartCardsTable.LastDate, Workers.Name FROM ((CartCardsTable INNER JOIN "
             "TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id) INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = "
             "TovarsSpecType.Id) INNER JOIN Workers ON CartCardsTable.Worker = Workers.Id "
             "WHERE CartCardsTable.Id_main = ? AND TovarsSpecType.ClassId = ?") +
         (fromDay ? QStringLiteral(" AND CartCardsTable.FirstDate >= ?") : QString()) + QStringLiteral(" ORDER BY ") +
         QLatin1String(order);
}

clsGradus::clsGradus() { GradusCells.assign(kGradusRows, GradusRow{}); }

void clsGradus::addRow(const QString& stage, const QString& date, const QString& mark, const QString& worker) {
  // A long life has more stages than the table's 21 rows: it grows.
  if (nextRow_ >= static_cast<int>(GradusCells.size())) GradusCells.resize(nextRow_ + 1);
  GradusCells[nextRow_++] = {stage, date, mark, worker};
}

// Does not move nextRow_ on: this is meant as the closing row, and a row added after it would
// overwrite it.
void clsGradus::putWriteOffRow() {
  if (nextRow_ >= static_cast<int>(GradusCells.size())) GradusCells.resize(nextRow_ + 1);
  GradusCells[nextRow_] = {QStringLiteral("Списание"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
}

void clsGradus::Clear(LifeScaleHost& host) {
  try {
    // Counting starts at 1, so caption 0, which holds the OEM or REM heading, is left as it is.
    for (int i = 1; i <= kCells; ++i) {
      if (host.HasCaption(i)) host.ShowCaption(i, false);
      if (host.HasCell(i)) host.ShowCell(i, false);
    }
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description() +
                   QStringLiteral("\r\nВызовите системного администратора"),
               vb::vbCritical, QStringLiteral("Clear_Gradus"));
  }
}

// The state is assigned only when determinate returns, so an error there gives an empty state;
// rows already added stay in the table.
QString clsGradus::Determinate(LifeScaleHost& host) {
  QString state;
  try {
    state = determinate(host);
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description() +
                   QStringLiteral("\r\nclsGradus:Determinate"),
               vb::vbCritical, vb::appTitle());
  }
  return state;
}

QString clsGradus::determinate(LifeScaleHost& host) {
  const bool drawing = !IsReportContainer(host.FormName());
  // At most ten earlier refills are listed and counted: a card with 14 gets ten rows, and its
  // count starts from 10.
  const std::int16_t before = std::min<std::int16_t>(CartLifeInfo.CountDo, 10);
  const std::int16_t remanufactured = CartLifeInfo.CountRemDo;
  // The refills allowed in one cycle are one fewer than Cycles, but at least 1: 4 gives 3, while
  // 2, 1 and 0 all give 1.
  const std::int16_t perCycle = CartLifeInfo.Cycles < 2 ? 1 : static_cast<std::int16_t>(CartLifeInfo.Cycles - 1);
  const std::int32_t card = CurrentCartCard;
  const vb::Date entered = CartLifeInfo.Init;
  QString state;

  if (before > 0) {
    // The OEM heading opens the list of earlier refills unless the cartridge came already
    // remanufactured. With no earlier refills it is added further down, together with the worker's
    // name.
    if (remanufactured == 0) addRow(oemStage(), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "));
    for (int j = 1; j <= before; ++j)
      addRow(QStringLiteral("Заправка № ") + QString::number(j), QStringLiteral(" - "), QStringLiteral(" - "),
             QStringLiteral(" - "));
  }

  // Newest first, so front() is the recycling that began the present cycle.
  const std::vector<LifeWork> recyclings = worksOfClass(card, 2, "CartCardsTable.FirstDate DESC");
  if (remanufactured > 0 || !recyclings.empty()) {
    // The cycle runs from the newest recycling; a cartridge remanufactured before it
    // came here started its cycle before its entry date.
    const vb::Date start = recyclings.empty() ? entered.addDays(-1) : recyclings.front().first.toDate();
    if (recyclings.empty()) {
      addRow(QStringLiteral("REM цикл "), QStringLiteral(" "), QStringLiteral("Рециклинг"), QStringLiteral(" - "));
    } else {
      addRow(QStringLiteral("REM цикл "), dateText(recyclings.front().last), QStringLiteral("Рециклинг"),
             recyclings.front().worker);
    }
    if (drawing && host.HasCaption(0)) host.SetCaption(0, QStringLiteral("REM"));
    // A recycling on or after the entry date starts the count from 0, as the earlier refills
    // belong to the cycle before it.
    std::int16_t count = start >= entered ? 0 : before;
    // A refill taken in on the recycling's day belongs to the new cycle.
    const std::vector<LifeWork> refills = worksOfClass(card, 1, "CartCardsTable.LastDate", start.dateOnly());
    int j = 0;
    for (const LifeWork& w : refills) {
      ++j;
      addRow(QStringLiteral("Заправка № ") + QString::number(j), dateText(w.last), refillMark(j, perCycle), w.worker);
    }
    if (!refills.empty()) count = static_cast<std::int16_t>(refills.size());
    if (drawing) state = Draw(host, count, perCycle);
    return state;
  }

  if (drawing && host.HasCaption(0)) host.SetCaption(0, QStringLiteral("OEM"));
  if (before == 0) {
    const std::vector<LifeWork> made = worksOfClass(card, 3, "CartCardsTable.FirstDate DESC");
    addRow(oemStage(), QStringLiteral(" - "), QStringLiteral(" - "),
           made.empty() ? QStringLiteral(" - ") : made.front().worker);
  }
  std::int16_t count = before;
  // Numbering goes on from the earlier refills: with two before entry, the first one here is
  // number 3, and with a limit of 3 it is marked LAST.
  for (const LifeWork& w : worksOfClass(card, 1, "CartCardsTable.FirstDate")) {
    ++count;
    addRow(QStringLiteral("Заправка № ") + QString::number(count), dateText(w.last), refillMark(count, perCycle),
           w.worker);
  }
  if (drawing) {
    state = Draw(host, count, perCycle);
  } else {
    // Draw adds the write-off row for a form; a report does not go through Draw, so the row is
    // added here.
    clsCart cart;
    cart.setInit(card);
    if (cart.WriteOff()) putWriteOffRow();
  }
  return state;
}

// Paints count cells against the limit perCycle and returns the text of the state. The count is
// taken by reference and may be cut down to the number of cells.
QString clsGradus::Draw(LifeScaleHost& host, std::int16_t& count, std::int16_t perCycle) {
  QString state;
  try {
    const auto fill = [&](int i, std::uint32_t color, bool solid) {
      if (!host.HasCell(i)) return;
      if (solid) host.SetCellFillStyle(i, 0);
      host.SetCellFillColor(i, color);
      host.ShowCell(i, true);
    };
    const auto mark = [&](int i, const QString& text) {
      if (!host.HasCaption(i)) return;
      host.SetCaption(i, text);
      host.ShowCaption(i, true);
    };
    if (count == 0) {
      for (int i = 1; i <= kCells; ++i) {
        if (host.HasCell(i)) host.ShowCell(i, false);
        if (host.HasCaption(i)) {
          host.ShowCaption(i, false);
          host.SetCaption(i, QString());
        }
      }
    } else if (count < perCycle) {
      // Cells past count are not hidden here. One still visible from an earlier drawing would be
      // taken as occupied in the search below, so the scale should be cleared before it is drawn
      // again.
      for (int i = 1; i <= count; ++i) fill(i, kOrdinary, true);
    } else if (count == perCycle) {
      for (int i = 1; i < perCycle; ++i) fill(i, kOrdinary, true);
      fill(perCycle, kLast, true);
      mark(perCycle, QStringLiteral("LAST"));
    } else {
      // With a limit of 3 and five refills, cells 1 and 2 are ordinary, 3 is LAST, and 4 and 5 are
      // STOP.
      for (int i = 1; i < perCycle; ++i) fill(i, kOrdinary, true);
      fill(perCycle, kLast, false);
      mark(perCycle, QStringLiteral("LAST"));
      count = std::min<std::int16_t>(count, kCells);
      for (int i = perCycle + 1; i <= count; ++i) {
        fill(i, kStop, true);
        mark(i, QStringLiteral("STOP"));
      }
    }

    // The state goes into the first free cell; the last cell is never a state's.
    int free = 0;
    for (int i = 1; i <= kCells && free == 0; ++i)
      if (host.HasCell(i) && !host.CellVisible(i)) free = i;
    // This return comes before the write-off test and the forecast, so with seven or more cells in
    // a row taken the state stays empty.
    if (free == 0 || free == kCells) return state;
    if (CartLifeInfo.CardId != 0) {
      clsCart cart;
      cart.setInit(CartLifeInfo.CardId);
      if (cart.WriteOff()) {
        state = QStringLiteral("END");
        putWriteOffRow();
      } else {
        // Drawing also stores: true makes the forecast write the plan date and the next work's
        // kind to the card. The empty bound takes in all its receptions.
        state = cart.PrognozNextWork(true, QString());
      }
      if (host.HasCaption(free)) host.SetCaption(free, state);
    }
    // Only a text longer than two characters is shown: END and a date pass, while an empty
    // forecast and the answer "No" leave the cell hidden.
    if (host.HasCaption(free) && host.Caption(free).size() > 2) {
      host.SetCellBackStyle(free, 0);
      host.SetCellFillStyle(free, 1);
      host.ShowCell(free, true);
      host.ShowCaption(free, true);
    }
  } catch (const vb::Error& e) {
    vb::MsgBox(QString::number(e.number()) + QStringLiteral("  ") + e.description() +
                   QStringLiteral("\r\nВызовите системного администратора"),
               vb::vbCritical, QStringLiteral("clsGradus:Draw"));
  }
  // After an error this still returns the state if it had been found before the failure.
  return state;
}
