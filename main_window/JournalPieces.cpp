#include "main_window/JournalPieces.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <cmath>
#include <numeric>

#include "RussianText.h"
#include "VbDate.h"

namespace {

// The In lists of the pieces come in a few lengths, padded with their last id, so that
// the data layer translates a handful of texts instead of one for every piece.
int paddedLength(std::size_t n) {
  int length = 64;
  while (static_cast<std::size_t>(length) < n) length *= 2;
  return length;
}

QString placeholders(int n) {
  QString s;
  s.reserve(n * 2);
  for (int i = 0; i < n; ++i) s += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
  return s;
}

QString andWhere(const QString& where, const QString& more) {
  return where.isEmpty() ? QStringLiteral(" WHERE ") + more : QStringLiteral(" WHERE (") + where + QStringLiteral(") AND ") + more;
}

}  // namespace

QString PieceQuery::orderBy() const {
  QString s = QStringLiteral(" ORDER BY ");
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0) s += QStringLiteral(", ");
    s += order[i].field;
    if (descending) s += QStringLiteral(" DESC");
  }
  return s;
}

QString PieceQuery::oneStatement() const {
  return select + u' ' + from + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + orderBy();
}

JournalPieces::JournalPieces(dao::Database db, PieceQuery query, PieceBudget budget)
    : db_(std::move(db)), q_(std::move(query)), b_(budget), stretch_(budget.firstStretch), pieceSize_(budget.firstPiece) {
  if (q_.driverId.isEmpty()) q_.driverId = q_.rowId;
}

int JournalPieces::adapted(int size, double ms, int minimum, int maximum) const {
  if (!b_.adapt) return size;
  if (ms < b_.targetMs / 2.0) return std::min(maximum, size * 2);
  if (ms > b_.targetMs) return std::max(minimum, size / 2);
  return size;
}

bool JournalPieces::readsWhole() const {
  return b_.oneStatementDays > 0 && !q_.periodStart.isEmpty() &&
         q_.last.serial() - q_.first.serial() <= static_cast<double>(b_.oneStatementDays);
}

void JournalPieces::readWhole() {
  QElapsedTimer t;
  t.start();
  piece_ = db_.OpenRecordset(q_.oneStatement(), dao::dbOpenSnapshot);
  // Read to the end now, as a piece is: the file is let go before the rows go into the grid.
  if (!piece_.Eof()) {
    piece_.MoveLast();
    piece_.MoveFirst();
  }
  whole_ = piece_.Eof() ? 0 : piece_.RecordCount();
  ++statements_;
  longestMs_ = std::max(longestMs_, static_cast<double>(t.nsecsElapsed()) / 1e6);
  gathered_ = true;
  gatheringDone_ = 1;
}

JournalPieces::Step JournalPieces::next() {
  const bool wasWhole = whole_ >= 0;
  piece_.Close();
  if (wasWhole) return Step::Done;
  if (!gathered_ && !started_ && readsWhole()) {
    readWhole();
    return Step::Piece;
  }
  if (!gathered_) {
    gatherStretch();
    if (!gathered_) return Step::Gathering;
    sortKeys();
  }
  if (next_ >= ids_.size()) return Step::Done;
  readPiece();
  return Step::Piece;
}

void JournalPieces::gatherStretch() {
  if (!started_ && !q_.nullDate.isEmpty() && !q_.driverDate.isEmpty()) chooseDriver();
  if (q_.driverDate.isEmpty() || alongNulls_) gatherById();
  else gatherByDate();
}

// The rows of the period against the rows with the date Null, each counted on its index:
// the stretches run along the fewer.
void JournalPieces::chooseDriver() {
  auto count = [&](const QString& where) {
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + q_.driverTable + QStringLiteral(" WHERE ") + where,
                                          dao::dbOpenSnapshot);
    ++statements_;
    return rs(0).Value().toDouble();
  };
  const double inPeriod =
      count(q_.driverDate + QStringLiteral(" Between ") + q_.periodStart + QStringLiteral(" And ") + q_.periodEnd);
  alongNulls_ = count(q_.nullDate + QStringLiteral(" Is Null")) < inPeriod;
}

// A stretch of the period's index: the next `stretch_` rows of the driver table in the
// order of (date, id), found through the index alone, then the keys of those of them
// that the journal lists.
void JournalPieces::gatherByDate() {
  const QString& d = q_.driverDate;
  const QString& id = q_.driverId;
  QString bounds = QStringLiteral("SELECT TOP %1 %2, %3 FROM %4 WHERE ").arg(stretch_).arg(d, id, q_.driverTable);
  dao::Params params;
  if (!started_) {
    bounds += d + QStringLiteral(" Between ") + q_.periodStart + QStringLiteral(" And ") + q_.periodEnd;
  } else {
    bounds += d + QStringLiteral(" >= ? And ") + d + QStringLiteral(" <= ") + q_.periodEnd + QStringLiteral(" And (") + d +
              QStringLiteral(" > ? Or ") + id + QStringLiteral(" > ?)");
    params = {vb::Variant(lastDate_), vb::Variant(lastDate_), vb::Variant(static_cast<long long>(lastId_))};
  }
  bounds += QStringLiteral(" ORDER BY ") + d + QStringLiteral(", ") + id;
  QElapsedTimer t;
  t.start();
  dao::Recordset rs = db_.OpenRecordset(bounds, dao::dbOpenSnapshot, 0, params);
  if (!rs.Eof()) rs.MoveLast();
  const long long found = rs.Eof() ? 0 : rs.RecordCount();
  QString endDate;
  std::int64_t endId = 0;
  if (found > 0) {
    const dao::StoredValue v = rs.storedValue(0);
    endDate = QString::fromUtf8(v.text, v.length);
    endId = rs.storedValue(1).whole;
  }
  rs.Close();
  ++statements_;
  if (found > 0) {
    // The stretch's keys: the journal's conditions within (last, end]. The stretch's rows
    // are named by a subquery along the date's index alone: beside the period's own
    // condition on the same date, a range of the stretch would let SQLite seek the index
    // from the period's start for every stretch, over years as many entries each time
    // as the whole period has.
    QString keys = QStringLiteral("SELECT ") + q_.rowId;
    for (const PieceQuery::Key& k : q_.order) keys += QStringLiteral(", ") + k.field;
    const QString sd = QStringLiteral("Stretch.") + d.section(u'.', -1);
    const QString sid = QStringLiteral("Stretch.") + id.section(u'.', -1);
    QString range = sd + QStringLiteral(" <= ? And (") + sd + QStringLiteral(" < ? Or ") + sid + QStringLiteral(" <= ?)");
    dao::Params p = {vb::Variant(endDate), vb::Variant(endDate), vb::Variant(static_cast<long long>(endId))};
    if (started_) {
      range = sd + QStringLiteral(" >= ? And ") + range + QStringLiteral(" And (") + sd + QStringLiteral(" > ? Or ") + sid +
              QStringLiteral(" > ?)");
      p.insert(p.begin(), vb::Variant(lastDate_));
      p.push_back(vb::Variant(lastDate_));
      p.push_back(vb::Variant(static_cast<long long>(lastId_)));
    } else {
      range = sd + QStringLiteral(" >= ") + q_.periodStart + QStringLiteral(" And ") + range;
    }
    const QString inStretch = id + QStringLiteral(" In (SELECT ") + sid + QStringLiteral(" FROM ") + q_.driverTable +
                              QStringLiteral(" AS Stretch WHERE ") + range + u')';
    dao::Recordset k = db_.OpenRecordset(keys + u' ' + q_.from + andWhere(q_.where, inStretch), dao::dbOpenSnapshot, 0, p);
    keepKeys(k);
    ++statements_;
    lastDate_ = endDate;
    lastId_ = endId;
    if (const std::optional<vb::Date> at = vb::Date::fromStorageText(endDate); at && q_.last.serial() > q_.first.serial())
      gatheringDone_ = std::clamp((at->serial() - q_.first.serial()) / (q_.last.serial() - q_.first.serial()), 0.0, 1.0);
  }
  const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
  longestMs_ = std::max(longestMs_, ms);
  started_ = true;
  if (found < stretch_) {
    gathered_ = true;
    gatheringDone_ = 1;
    return;
  }
  stretch_ = adapted(stretch_, ms, 256, b_.maxStretch);
}

// Without a date index the stretches are ranges of the row id, from the least to the
// greatest when the gathering began.
void JournalPieces::gatherById() {
  const QString& id = q_.driverId;
  QElapsedTimer t;
  t.start();
  if (!started_) {
    dao::Recordset ends = db_.OpenRecordset(QStringLiteral("SELECT Min(%1), Max(%1) FROM %2").arg(id, q_.driverTable),
                                            dao::dbOpenSnapshot);
    const vb::Variant least = ends(0).Value(), greatest = ends(1).Value();
    ends.Close();
    ++statements_;
    started_ = true;
    if (least.isNull()) {
      gathered_ = true;
      gatheringDone_ = 1;
      return;
    }
    firstId_ = static_cast<std::int64_t>(least.toDouble()) - 1;
    lastId_ = firstId_;
    maxId_ = static_cast<std::int64_t>(greatest.toDouble());
  }
  std::int64_t end = std::min<std::int64_t>(maxId_, lastId_ + stretch_);
  QString range = id + QStringLiteral(" > ? And ") + id + QStringLiteral(" <= ?");
  if (alongNulls_) {
    // The next `stretch_` rows with the date Null, found through its index alone.
    dao::Recordset bounds = db_.OpenRecordset(QStringLiteral("SELECT TOP %1 %2 FROM %3 WHERE %4 Is Null And %2 > ? ORDER BY %2")
                                                  .arg(stretch_)
                                                  .arg(id, q_.driverTable, q_.nullDate),
                                              dao::dbOpenSnapshot, 0, {vb::Variant(static_cast<long long>(lastId_))});
    if (!bounds.Eof()) bounds.MoveLast();
    const long long found = bounds.Eof() ? 0 : bounds.RecordCount();
    end = found > 0 ? bounds.storedValue(0).whole : maxId_;
    if (found < stretch_) end = maxId_;
    bounds.Close();
    ++statements_;
    range = q_.nullDate + QStringLiteral(" Is Null And ") + range;
  }
  QString keys = QStringLiteral("SELECT ") + q_.rowId;
  for (const PieceQuery::Key& k : q_.order) keys += QStringLiteral(", ") + k.field;
  dao::Recordset k = db_.OpenRecordset(keys + u' ' + q_.from + andWhere(q_.where, range), dao::dbOpenSnapshot, 0,
                                       {vb::Variant(static_cast<long long>(lastId_)), vb::Variant(static_cast<long long>(end))});
  keepKeys(k);
  ++statements_;
  lastId_ = end;
  const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
  longestMs_ = std::max(longestMs_, ms);
  gatheringDone_ = maxId_ > firstId_ ? static_cast<double>(lastId_ - firstId_) / static_cast<double>(maxId_ - firstId_) : 1;
  if (lastId_ >= maxId_) {
    gathered_ = true;
    return;
  }
  stretch_ = adapted(stretch_, ms, 256, b_.maxStretch);
}

void JournalPieces::keepKeys(dao::Recordset& rs) {
  const int n = static_cast<int>(q_.order.size()) + 1;
  for (; !rs.Eof(); rs.MoveNext()) {
    for (int i = 0; i < n; ++i) {
      const dao::StoredValue v = rs.storedValue(i);
      Cell c;
      switch (v.kind) {
        case dao::StoredValue::Null: break;
        case dao::StoredValue::Whole:
          c.kind = 1;
          c.value = v.whole;
          break;
        case dao::StoredValue::Text:
        case dao::StoredValue::Date:
          c.kind = 3;
          c.value = static_cast<std::int64_t>(arena_.size());
          c.length = v.length;
          arena_.insert(arena_.end(), v.text, v.text + v.length);
          break;
        case dao::StoredValue::Other: {
          const vb::Variant value = rs(i).Value();
          if (value.isNull()) break;
          const double d = value.toDouble();
          if (d == std::floor(d) && std::abs(d) < 9e15) {
            c.kind = 1;
            c.value = static_cast<std::int64_t>(d);
          } else {
            c.kind = 2;
            std::memcpy(&c.value, &d, sizeof d);
          }
          break;
        }
      }
      cells_.push_back(c);
    }
    // The rows go as they come: a stretch of a million keys is not held twice.
    rs.releasePassedRecords();
  }
  rs.Close();
}

// As the database orders: Null first, then numbers, then texts; texts of a text key in
// the database's Russian order (its own collation), others byte by byte.
int JournalPieces::compare(std::uint32_t a, std::uint32_t b) const {
  const std::size_t n = q_.order.size() + 1;
  const Cell* x = &cells_[a * n];
  const Cell* y = &cells_[b * n];
  for (std::size_t i = 1; i < n; ++i) {
    const Cell& p = x[i];
    const Cell& q = y[i];
    int c = 0;
    const int rankP = p.kind == 0 ? 0 : p.kind == 3 ? 2 : 1, rankQ = q.kind == 0 ? 0 : q.kind == 3 ? 2 : 1;
    if (rankP != rankQ) {
      c = rankP < rankQ ? -1 : 1;
    } else if (rankP == 1) {
      auto number = [](const Cell& cell) {
        if (cell.kind == 1) return static_cast<double>(cell.value);
        double d;
        std::memcpy(&d, &cell.value, sizeof d);
        return d;
      };
      if (p.kind == 1 && q.kind == 1) c = p.value < q.value ? -1 : p.value > q.value ? 1 : 0;
      else c = number(p) < number(q) ? -1 : number(p) > number(q) ? 1 : 0;
    } else if (rankP == 2) {
      const char* s = arena_.data() + p.value;
      const char* t = arena_.data() + q.value;
      if (q_.order[i - 1].text) {
        c = vb::text::compareUtf8(s, p.length, t, q.length);
      } else {
        c = std::memcmp(s, t, static_cast<std::size_t>(std::min(p.length, q.length)));
        if (c == 0) c = p.length < q.length ? -1 : p.length > q.length ? 1 : 0;
      }
    }
    if (c != 0) return q_.descending ? -c : c;
  }
  return 0;
}

void JournalPieces::sortKeys() {
  const std::size_t n = q_.order.size() + 1;
  const std::size_t rows = cells_.size() / n;
  std::vector<std::uint32_t> order(rows);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
  ids_.reserve(rows);
  for (std::uint32_t r : order) {
    const std::int64_t id = cells_[r * n].value;
    // A row that a join lists twice is read once: its piece gives it as often as the
    // journal's statement does.
    if (ids_.empty() || ids_.back() != id) ids_.push_back(id);
  }
  cells_ = {};
  arena_ = {};
}

void JournalPieces::readPiece() {
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(pieceSize_), ids_.size() - next_);
  const int length = paddedLength(count);
  dao::Params params;
  params.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i)
    params.push_back(vb::Variant(static_cast<long long>(ids_[next_ + std::min<std::size_t>(static_cast<std::size_t>(i), count - 1)])));
  const QString sql = q_.select + u' ' + q_.from +
                      andWhere(q_.where, q_.rowId + QStringLiteral(" In (") + placeholders(length) + u')') + q_.orderBy();
  QElapsedTimer t;
  t.start();
  piece_ = db_.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  // Read to the end now: the file is let go before the rows go into the grid.
  if (!piece_.Eof()) {
    piece_.MoveLast();
    piece_.MoveFirst();
  }
  ++statements_;
  const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
  longestMs_ = std::max(longestMs_, ms);
  next_ += count;
  pieceSize_ = adapted(pieceSize_, ms, 64, b_.maxPiece);
}
