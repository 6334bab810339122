/*
 * Keeps a sheet's cells, merged areas, row options and column settings in memory and works out
 * their look and width. Cells lie in an ordered map whose key has the column in its low 16 bits
 * and the row above them; a cell refers by number to styles_, where equal styles are stored once.
 * Range and Columns pass their work on to the sheet. releaseRowsAbove hands the leading rows to a
 * stream and drops them; released_ is the last row gone, and the cell, merge and style methods
 * refuse to touch rows up to it.
 */
#include "Worksheet.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "CellText.h"
#include "RowStream.h"
#include "VbError.h"

namespace xl {

namespace {

// A patch that sets one property.
template <class T, class V>
Style with(std::optional<T> Style::*field, V value) {
  Style s;
  s.*field = T(value);
  return s;
}

// Excel's answer to anything it refuses: "Application-defined or object-defined error".
[[noreturn]] void refuse() { vb::raise(1004, QStringLiteral("Excel")); }

}  // namespace

Worksheet::Worksheet(QString name) { setName(name); }

// Excel's rules for sheet names, "History" being reserved. name_ is set last, so a refused name
// leaves the old one in place.
void Worksheet::setName(const QString& name) {
  static const QString forbidden = QStringLiteral(":\\/?*[]");
  if (name.isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\'') ||
      name.compare(QStringLiteral("History"), Qt::CaseInsensitive) == 0)
    refuse();
  for (QChar c : name)
    if (forbidden.contains(c)) refuse();
  name_ = name;
}

void Worksheet::checkCell(int row, int col) {
  if (row < 1 || row > kMaxRows || col < 1 || col > kMaxColumns) refuse();
}

void Worksheet::checkKept(int row) const {
  if (row <= released_) refuse();
}

Worksheet::Cell& Worksheet::cellAt(int row, int col) { return cells_[key(row, col)]; }

// A new style gets the current size of styles_ as its number, the index where push_back then puts
// it. Styles are not removed here, so the numbers held by cells and framed_ stay valid.
std::uint32_t Worksheet::intern(const Style& s) {
  auto [it, added] = styleIds_.try_emplace(s.key(), std::uint32_t(styles_.size()));
  if (added) styles_.push_back(s);
  return it->second;
}

void Worksheet::setValue(int row, int col, const vb::Variant& v) {
  checkCell(row, col);
  checkKept(row);
  vb::Variant stored;
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: {
      // Clearing keeps the cell and with it the style, and adds no cell where there was none.
      auto it = cells_.find(key(row, col));
      if (it != cells_.end()) it->second.value = vb::Variant();
      return;
    }
    case vb::VarType::String:
      if (v.stringRef().size() > kMaxTextLength) refuse();
      stored = v;
      break;
    case vb::VarType::Date: {
      const double s = v.toDate().serial();
      // A date before kFirstExcelDate is kept as text. A serial from 0 up to 1 is a time of day
      // without a date and stays a value: 0.5 is noon.
      stored = (s >= kFirstExcelDate || (s >= 0.0 && s < 1.0)) ? v : vb::Variant(v.toDate().toDisplayText());
      break;
    }
    case vb::VarType::Boolean:
      stored = v;
      break;
    default:  // Integer, Long, Double, Currency
      stored = vb::Variant(v.toDouble());
      break;
  }
  cellAt(row, col).value = std::move(stored);
}

vb::Variant Worksheet::value(int row, int col) const {
  checkKept(row);
  auto it = cells_.find(key(row, col));
  return it == cells_.end() ? vb::Variant() : it->second.value;
}

// The column's style lies underneath and the cell's own properties win: a cell with just a fill in
// a bold column shows both.
Style Worksheet::style(int row, int col) const {
  checkKept(row);
  Style s;
  if (auto c = columns_.find(col); c != columns_.end()) s = c->second.style;
  if (auto it = cells_.find(key(row, col)); it != cells_.end()) s.overlay(styles_[it->second.style]);
  return s;
}

Range Worksheet::range(int row1, int col1, int row2, int col2) {
  checkCell(row1, col1);
  checkCell(row2, col2);
  return Range(*this, Area{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)});
}

Range Worksheet::cell(int row, int col) { return range(row, col, row, col); }

Columns Worksheet::columns(int col1, int col2) {
  checkCell(1, col1);
  checkCell(1, col2);
  return Columns(*this, std::min(col1, col2), std::max(col1, col2));
}

std::optional<Area> Worksheet::mergeAt(int row, int col) const {
  for (const Area& m : merges_)
    if (m.contains(row, col)) return m;
  return std::nullopt;
}

void Worksheet::merge(const Area& area) {
  if (area.isSingleCell()) return;
  Area united = area;
  // Grows the area until no merge sticks out of it. Take A1:B3 with C3:D3 and B2:C2 present, in
  // that order: C3:D3 does not touch it at first, B2:C2 widens it to A1:C3, and the second pass
  // finds C3:D3 and ends at A1:D3. Merges already inside are skipped, or the loop would not end.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Area& m : merges_) {
      if (!m.intersects(united) || (united.contains(m.row1, m.col1) && united.contains(m.row2, m.col2))) continue;
      united = Area{std::min(united.row1, m.row1), std::min(united.col1, m.col1), std::max(united.row2, m.row2),
                    std::max(united.col2, m.col2)};
      grew = true;
    }
  }
  // A merge over released rows would change what is written.
  checkKept(united.row1);
  // Nothing has changed up to here, so a refusal leaves the sheet as it was. Merges that intersect
  // now lie wholly inside and give way to the united one.
  std::erase_if(merges_, [&](const Area& m) { return m.intersects(united); });
  // A merged area shows only its top-left value; Excel drops the others.
  for (auto& [k, cell] : cells_) {
    const int r = int(k >> 16), c = int(k & 0xFFFF);
    if (united.contains(r, c) && !(r == united.row1 && c == united.col1)) cell.value = vb::Variant();
  }
  merges_.push_back(united);
}

// `done` remembers which style number became which, so that cells sharing a style build its key
// once. It holds for one patch and must not be carried over to another.
void Worksheet::restyle(Cell& cell, const Style& patch, Restyled& done) {
  for (const auto& [from, to] : done)
    if (from == cell.style) {
      cell.style = to;
      return;
    }
  // A copy, because intern() may grow styles_ and move its elements.
  Style s = styles_[cell.style];
  s.overlay(patch);
  const std::uint32_t to = intern(s);
  done.emplace_back(cell.style, to);
  cell.style = to;
}

// Checking the first row is enough, as the others lie below it. Empty positions get a cell too, so
// the cost grows with the area.
void Worksheet::styleCells(const Area& a, const Style& patch) {
  checkKept(a.row1);
  Restyled done;
  for (int r = a.row1; r <= a.row2; ++r)
    for (int c = a.col1; c <= a.col2; ++c) restyle(cellAt(r, c), patch, done);
}

void Worksheet::styleColumns(int col1, int col2, const Style& patch) {
  // It would restyle the released cells of the columns too.
  if (released_ > 0) refuse();
  for (int c = col1; c <= col2; ++c) columns_[c].style.overlay(patch);
  // Formatting a whole column reformats the cells already in it.
  Restyled done;
  // A cell's own property would otherwise hide the new one: a cell at size 14 would stay so in a
  // column set to 10.
  for (auto& [k, cell] : cells_) {
    const int c = int(k & 0xFFFF);
    if (c >= col1 && c <= col2) restyle(cell, patch, done);
  }
}

std::optional<double> Worksheet::columnWidth(int col) const {
  auto it = columns_.find(col);
  return it == columns_.end() ? std::nullopt : it->second.width;
}

// Ten bold characters at size 11 give 10 * 1 * 1.1 + 1 = 12; twenty plain ones at size 22 give 20
// * 2 + 1 = 41. A result of 0 means there is nothing to measure.
double Worksheet::fitWidth(const vb::Variant& value, const Style& s) {
  qsizetype length = 0;
  if (value.type() == vb::VarType::String && !value.stringRef().contains(u'\n'))
    length = value.stringRef().size();
  else
    length = displayText(value, s.format()).size();
  if (length == 0) return 0.0;
  // Characters of the default font, wider for bold and larger type, plus the margins.
  const double w = double(length) * (s.size() / kDefaultFontSize) * (s.isBold() ? 1.1 : 1.0) + 1.0;
  return std::min(w, kMaxColumnWidth);
}

void Worksheet::autoFit(const Area& a) {
  std::map<int, double> widest;
  // The released rows count only whole: what was measured of them is per column.
  if (released_ > 0 && a.row1 <= released_) {
    // Released widths are kept as one number per column, without rows, so an area holding just
    // part of those rows cannot be answered.
    if (a.row1 > 1 || a.row2 < released_) refuse();
    for (const auto& [c, w] : releasedWidest_)
      if (c >= a.col1 && c <= a.col2) widest[c] = w;
  }
  for (const auto& [k, cell] : cells_) {
    const int r = int(k >> 16), c = int(k & 0xFFFF);
    if (!a.contains(r, c) || cell.value.isEmpty()) continue;
    // Excel leaves merged cells out of the fit: their text spans several columns.
    if (auto m = mergeAt(r, c); m && !m->isSingleCell()) continue;
    const double w = fitWidth(cell.value, style(r, c));
    if (w > 0.0) widest[c] = std::max(widest[c], w);
  }
  // A column with nothing to measure keeps its width, as in Excel.
  for (const auto& [c, w] : widest) columns_[c].width = std::round(w * 100.0) / 100.0;
}

void Worksheet::setRowOutlineLevel(int row, int level) {
  checkCell(row, 1);
  checkKept(row);
  if (level < 1 || level > kMaxOutlineLevel) refuse();
  rows_[row].outlineLevel = level;
}

int Worksheet::rowOutlineLevel(int row) const { return rowInfo(row).outlineLevel; }

RowInfo Worksheet::rowInfo(int row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? RowInfo{} : it->second;
}

// With rows 3 to 5 at level 2, showRowLevels(1) hides all three as one group and marks row 6 as
// collapsed, or row 2 when summary rows stand above. Released rows already have their options
// written, hence the refusal.
void Worksheet::showRowLevels(int level) {
  if (level < 1 || level > kMaxOutlineLevel || released_ > 0) refuse();
  const bool below = outline_.value_or(OutlineSettings{}).summaryRowsBelow;
  std::vector<Area> groups;  // runs of rows that the level hides (rows only)
  for (auto& [r, info] : rows_) {
    info.collapsed = false;
    info.hidden = info.outlineLevel > level;
    if (!info.hidden) continue;
    if (!groups.empty() && groups.back().row2 == r - 1) groups.back().row2 = r;
    else groups.push_back(Area{r, 1, r, 1});
  }
  // A separate pass, since a summary row below its group comes later in rows_ and the first loop
  // would clear its mark again. A group at the sheet's edge may have no summary row.
  for (const Area& g : groups) {
    const int summary = below ? g.row2 + 1 : g.row1 - 1;
    if (summary >= 1 && summary <= kMaxRows) rows_[summary].collapsed = true;
  }
}

void Worksheet::frameCell(int row, int col, BorderWeight w) {
  checkKept(row);
  Cell& cell = cellAt(row, col);
  // Style number and weight share one key, the weight in the low 8 bits. The four weights stay
  // distinct there: 1, 2, 4, and -4138 becomes 214. Style 5 with Medium gives 5 * 256 + 214 =
  // 1494.
  const std::uint64_t k = (std::uint64_t(cell.style) << 8) | std::uint8_t(int(w));
  if (auto it = framed_.find(k); it != framed_.end()) {
    cell.style = it->second;
    return;
  }
  Style s = styles_[cell.style];
  s.top = s.bottom = s.left = s.right = w;
  const std::uint32_t to = intern(s);
  framed_.emplace(k, to);
  cell.style = to;
}

// Gives up the rows from released_ + 1 to row - 1, so kMaxRows + 1 releases the whole sheet. The
// stream reads the rows from the sheet and the widths need the cells, so both come before the
// erasing.
void Worksheet::releaseRowsAbove(int row) {
  if (row < 1 || row > kMaxRows + 1) refuse();
  const int last = row - 1;
  if (last <= released_) return;
  if (!stream_) stream_ = std::make_shared<RowStream>(*this);
  stream_->write(*this, released_ + 1, last);

  // What the column fit will need of them: the widest value per column.
  std::vector<Area> spanning;
  for (const Area& m : merges_)
    if (m.row1 <= last && m.row2 > released_ && !m.isSingleCell()) spanning.push_back(m);
  // The look depends on the column and the style number alone, so one style() call serves the
  // cells that share both.
  std::unordered_map<std::uint64_t, Style> shown;  // (column, style) → the look shown
  // Columns start at 1, so key(r, 0) lies before the cells of row r and the two bounds take in
  // whole rows.
  const auto from = cells_.lower_bound(key(released_ + 1, 0));
  const auto to = cells_.lower_bound(key(last + 1, 0));
  for (auto it = from; it != to; ++it) {
    const Cell& cell = it->second;
    if (cell.value.isEmpty()) continue;
    const int r = int(it->first >> 16), c = int(it->first & 0xFFFF);
    if (std::any_of(spanning.begin(), spanning.end(), [&](const Area& m) { return m.contains(r, c); })) continue;
    const std::uint64_t lookKey = (std::uint64_t(c) << 32) | cell.style;
    auto look = shown.find(lookKey);
    if (look == shown.end()) look = shown.emplace(lookKey, style(r, c)).first;
    const double w = fitWidth(cell.value, look->second);
    if (w > 0.0) releasedWidest_[c] = std::max(releasedWidest_[c], w);
  }
  cells_.erase(from, to);
  rows_.erase(rows_.begin(), rows_.upper_bound(last));
  // A merge reaching below `last` stays: the column fit must go on skipping its cells, and merge()
  // must still find it.
  std::erase_if(merges_, [&](const Area& m) { return m.row2 <= last; });
  // Set last, because style() above refuses rows up to released_, and a write that throws must not
  // mark its rows as released.
  released_ = last;
}

void Worksheet::forEachCell(const std::function<void(int, int, const vb::Variant&)>& f) const {
  for (const auto& [k, cell] : cells_) f(int(k >> 16), int(k & 0xFFFF), cell.value);
}

// --- Range ---------------------------------------------------------------------------

vb::Variant Range::value() const { return ws_->value(area_.row1, area_.col1); }

Range& Range::setValue(const vb::Variant& value) {
  for (int r = area_.row1; r <= area_.row2; ++r)
    for (int c = area_.col1; c <= area_.col2; ++c) ws_->setValue(r, c, value);
  return *this;
}

Range& Range::style(const Style& patch) {
  ws_->styleCells(area_, patch);
  return *this;
}

Range& Range::merge() {
  ws_->merge(area_);
  return *this;
}

Range& Range::setBold(bool on) { return style(with(&Style::bold, on)); }
Range& Range::setHorizontalAlignment(HAlign a) { return style(with(&Style::hAlign, a)); }
Range& Range::setVerticalAlignment(VAlign a) { return style(with(&Style::vAlign, a)); }
Range& Range::setWrapText(bool on) { return style(with(&Style::wrap, on)); }
Range& Range::setNumberFormat(const QString& f) { return style(with(&Style::numberFormat, f)); }
Range& Range::setInteriorColor(Color c) { return style(with(&Style::fillColor, c)); }
Range& Range::setFontColor(Color c) { return style(with(&Style::fontColor, c)); }

Range& Range::setFontSize(double points) {
  if (points < 1.0 || points > 409.0) refuse();
  return style(with(&Style::fontSize, points));
}

Range& Range::borderAround(BorderWeight w) {
  const Area& a = area_;
  if (a.isSingleCell()) {
    ws_->frameCell(a.row1, a.col1, w);
    return *this;
  }
  // Each side is a patch over one edge, so corner cells get two of them and borders inside the
  // area stay as they were. In a one-row range top and bottom fall on the same cells.
  ws_->styleCells(Area{a.row1, a.col1, a.row1, a.col2}, with(&Style::top, w));
  ws_->styleCells(Area{a.row2, a.col1, a.row2, a.col2}, with(&Style::bottom, w));
  ws_->styleCells(Area{a.row1, a.col1, a.row2, a.col1}, with(&Style::left, w));
  ws_->styleCells(Area{a.row1, a.col2, a.row2, a.col2}, with(&Style::right, w));
  return *this;
}

Range& Range::autoFitColumns() {
  ws_->autoFit(area_);
  return *this;
}

Range& Range::autoFilter() {
  ws_->setAutoFilter(area_);
  return *this;
}

// --- Columns -------------------------------------------------------------------------

Columns& Columns::style(const Style& patch) {
  ws_->styleColumns(col1_, col2_, patch);
  return *this;
}

Columns& Columns::setWidth(double characters) {
  // Written as a negated range check so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(characters >= 0.0 && characters <= kMaxColumnWidth)) refuse();
  for (int c = col1_; c <= col2_; ++c) ws_->columns_[c].width = characters;
  return *this;
}

Columns& Columns::setWrapText(bool on) { return style(with(&Style::wrap, on)); }

Columns& Columns::setFontSize(double points) {
  if (points < 1.0 || points > 409.0) refuse();
  return style(with(&Style::fontSize, points));
}

Columns& Columns::setHorizontalAlignment(HAlign a) { return style(with(&Style::hAlign, a)); }

Columns& Columns::autoFit() {
  // Covers the sheet from its first row to its last, so autoFit finds the released rows whole.
  ws_->autoFit(Area{1, col1_, kMaxRows, col2_});
  return *this;
}

// --- display text --------------------------------------------------------------------

QString displayText(const vb::Variant& v, const QString& format) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return {};
    case vb::VarType::String: {
      QString longest;
      for (const QString& line : v.stringRef().split(u'\n'))
        if (line.size() > longest.size()) longest = line;
      return longest;
    }
    case vb::VarType::Boolean:
      return v.toBool() ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    case vb::VarType::Date:
      return v.toDate().toDisplayText();
    default:
      break;
  }
  const double d = v.toDouble();
  if (format == kGeneralFormat || format == u"@") {
    QString t = vb::formatNumber(d);
    return t.size() > 11 ? t.left(11) : t;  // General shows about eleven characters
  }
  // "0", "0.00", "#,##0.00" and the like: the decimals after the point, digit groups.
  const qsizetype point = format.indexOf(u'.');
  int decimals = 0;
  if (point >= 0)
    for (qsizetype i = point + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i) ++decimals;
  QString t = QString::number(d, 'f', decimals).replace(u'.', u',');
  // The group spaces go at the end, which is enough for a length: 1234567.5 in "#,##0.00" is
  // "1234567,50", and (10 - 2) / 3 = 2 spaces make it 12 long, as "1 234 567,50" is.
  if (format.contains(u',')) t += QString((t.size() - decimals) / 3, u' ');
  if (format.contains(u'%')) t += u'%';
  return t;
}

}  // namespace xl
