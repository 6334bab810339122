#include "XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <unordered_map>
#include <xlsxwriter.h>

#include "RowStream.h"
#include "SheetXml.h"
#include "VbError.h"

namespace xl {

namespace {

lxw_color_t rgb(Color bgr) {
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

uint8_t lxwBorder(BorderWeight w) {
  switch (w) {
    case BorderWeight::Hairline: return LXW_BORDER_HAIR;
    case BorderWeight::Thin: return LXW_BORDER_THIN;
    case BorderWeight::Medium: return LXW_BORDER_MEDIUM;
    case BorderWeight::Thick: return LXW_BORDER_THICK;
  }
  return LXW_BORDER_THIN;
}

uint8_t lxwAlign(HAlign a) {
  switch (a) {
    case HAlign::General: return LXW_ALIGN_NONE;
    case HAlign::Left: return LXW_ALIGN_LEFT;
    case HAlign::Center: return LXW_ALIGN_CENTER;
    case HAlign::Right: return LXW_ALIGN_RIGHT;
    case HAlign::Fill: return LXW_ALIGN_FILL;
    case HAlign::Justify: return LXW_ALIGN_JUSTIFY;
    case HAlign::CenterAcrossSelection: return LXW_ALIGN_CENTER_ACROSS;
    case HAlign::Distributed: return LXW_ALIGN_DISTRIBUTED;
  }
  return LXW_ALIGN_NONE;
}

uint8_t lxwAlign(VAlign a) {
  switch (a) {
    case VAlign::Top: return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center: return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Bottom: return LXW_ALIGN_VERTICAL_BOTTOM;
    case VAlign::Justify: return LXW_ALIGN_VERTICAL_JUSTIFY;
    case VAlign::Distributed: return LXW_ALIGN_VERTICAL_DISTRIBUTED;
  }
  return LXW_ALIGN_VERTICAL_BOTTOM;
}

QString dateFormatFor(const vb::Date& d) {
  if (d.serial() < 1.0) return kTimeFormat;
  return d.hasTime() ? kDateTimeFormat : kDateFormat;
}

// One libxlsxwriter workbook being written; formats are made once per distinct style.
class Writer {
 public:
  explicit Writer(const QString& path) {
    lxw_workbook_options o{};
    wb_ = workbook_new_opt(QFile::encodeName(path).constData(), &o);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() {
    if (wb_) workbook_close(wb_);
  }

  lxw_workbook* workbook() const { return wb_; }

  lxw_format* format(const Style& s) {
    if (s.isBlank()) return nullptr;
    const QByteArray k = s.key();
    if (auto it = formats_.find(k); it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    if (s.isBold()) format_set_bold(f);
    if (s.fontSize) format_set_font_size(f, *s.fontSize);
    if (s.fontColor) format_set_font_color(f, rgb(*s.fontColor));
    if (s.fillColor) format_set_bg_color(f, rgb(*s.fillColor));  // solid fill
    if (s.hAlign && *s.hAlign != HAlign::General) format_set_align(f, lxwAlign(*s.hAlign));
    if (s.vAlign && *s.vAlign != VAlign::Bottom) format_set_align(f, lxwAlign(*s.vAlign));
    if (s.wrap.value_or(false)) format_set_text_wrap(f);
    if (s.format() != kGeneralFormat) format_set_num_format(f, s.format().toUtf8().constData());
    if (s.top) format_set_top(f, lxwBorder(*s.top));
    if (s.bottom) format_set_bottom(f, lxwBorder(*s.bottom));
    if (s.left) format_set_left(f, lxwBorder(*s.left));
    if (s.right) format_set_right(f, lxwBorder(*s.right));
    formats_.emplace(k, f);
    return f;
  }

  // The first failure of a write call; later ones are consequences.
  void check(lxw_error e) {
    if (e != LXW_NO_ERROR && first_ == LXW_NO_ERROR) first_ = e;
  }
  lxw_error close() {
    if (!wb_) return first_ != LXW_NO_ERROR ? first_ : LXW_ERROR_MEMORY_MALLOC_FAILED;
    const lxw_error e = workbook_close(wb_);
    wb_ = nullptr;
    return first_ != LXW_NO_ERROR ? first_ : e;
  }

 private:
  lxw_workbook* wb_;
  std::unordered_map<QByteArray, lxw_format*> formats_;
  lxw_error first_ = LXW_NO_ERROR;
};

// A date's number format when its cell gives none: 0 none needed, 1 date, 2 date and
// time, 3 time.
int dateKind(const vb::Variant& v, const Style& s) {
  if (v.type() != vb::VarType::Date || s.format() != kGeneralFormat) return 0;
  const vb::Date d = v.toDate();
  return d.serial() < 1.0 ? 3 : d.hasTime() ? 2 : 1;
}

// One cell's value in its format (the format already holding a date's).
void writeValue(Writer& w, lxw_worksheet* ws, int r, int c, const vb::Variant& v, lxw_format* f) {
  const lxw_row_t row = lxw_row_t(r - 1);
  const lxw_col_t col = lxw_col_t(c - 1);
  switch (v.type()) {
    case vb::VarType::Empty:
      w.check(worksheet_write_blank(ws, row, col, f));
      break;
    case vb::VarType::String:
      if (v.stringRef().isEmpty())
        w.check(worksheet_write_blank(ws, row, col, f));
      else
        w.check(worksheet_write_string(ws, row, col, v.stringRef().toUtf8().constData(), f));
      break;
    case vb::VarType::Boolean:
      w.check(worksheet_write_boolean(ws, row, col, v.toBool() ? 1 : 0, f));
      break;
    case vb::VarType::Date:
      w.check(worksheet_write_number(ws, row, col, v.toDate().serial(), f));
      break;
    default:
      w.check(worksheet_write_number(ws, row, col, v.toDouble(), f));
      break;
  }
}

void writeRowOptions(Writer& w, lxw_worksheet* ws, int r, const RowInfo& info) {
  if (info.outlineLevel == 1 && !info.hidden && !info.collapsed) return;
  lxw_row_col_options o{uint8_t(info.hidden), uint8_t(info.outlineLevel - 1), uint8_t(info.collapsed)};
  w.check(worksheet_set_row_opt(ws, lxw_row_t(r - 1), LXW_DEF_ROW_HEIGHT, nullptr, &o));
}

// The parts of a sheet written after its rows, in either mode.
void writeSheetEnd(Writer& w, lxw_worksheet* ws, const Worksheet& sheet) {
  for (const auto& [c, info] : sheet.columnInfo())
    w.check(worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), info.width.value_or(LXW_DEF_COL_WIDTH),
                                 w.format(info.style)));
  if (const auto& f = sheet.autoFilter()) {
    w.check(worksheet_autofilter(ws, lxw_row_t(f->row1 - 1), lxw_col_t(f->col1 - 1), lxw_row_t(f->row2 - 1),
                                 lxw_col_t(f->col2 - 1)));
  }
  if (const auto& o = sheet.outline())
    worksheet_outline_settings(ws, LXW_TRUE, o->summaryRowsBelow, o->summaryColumnsRight, o->automaticStyles);
}

void writeSheet(Writer& w, const Worksheet& sheet) {
  lxw_worksheet* ws = workbook_add_worksheet(w.workbook(), sheet.name().toUtf8().constData());
  if (!ws) {
    w.check(LXW_ERROR_PARAMETER_VALIDATION);
    return;
  }

  for (const auto& [r, info] : sheet.rows()) writeRowOptions(w, ws, r, info);

  // A merged area first, so that the cells written next keep their own borders and fill.
  for (const Area& m : sheet.merges())
    w.check(worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                  lxw_col_t(m.col2 - 1), "", w.format(sheet.style(m.row1, m.col1))));

  sheet.forEachCell([&](int r, int c, const vb::Variant& value) {
    Style s = sheet.style(r, c);
    vb::Variant v = value;
    // A merged area shows its top-left value only.
    if (auto m = sheet.mergeAt(r, c); m && (m->row1 != r || m->col1 != c)) v = vb::Variant();
    if (dateKind(v, s) != 0) s.numberFormat = dateFormatFor(v.toDate());
    writeValue(w, ws, r, c, v, w.format(s));
  });

  writeSheetEnd(w, ws, sheet);
}

[[noreturn]] void notSaved(const QString& path, lxw_error e) {
  const QString reason = e != LXW_NO_ERROR ? QString::fromUtf8(lxw_strerror(e)) : QStringLiteral("файл занят");
  throw vb::Error(1004, QStringLiteral("Не удалось сохранить книгу %1: %2").arg(path, reason), QStringLiteral("Excel"));
}

// The finished `part` in place of `path`; false when it cannot be put there.
bool putInPlace(const QString& part, const QString& path) {
  QFile::remove(path);
  return QFile::rename(part, path);
}

}  // namespace

// --- released rows -----------------------------------------------------------------------

// The rows go into a file of their own as sheet XML (SheetXml); libxlsxwriter writes the
// rest of the workbook at the end (styles, columns, filter, outline) and the two are put
// together. The formats are the workbook's from the start, so each row is written with
// its cells' format indices.
struct RowStream::Impl {
  QTemporaryDir dir{QDir::temp().filePath(QStringLiteral("karvo-xlsx-XXXXXX"))};
  QString file = dir.filePath(QStringLiteral("sheet.xlsx"));
  QString rowsFile = dir.filePath(QStringLiteral("rows.xml"));
  Writer w{file};
  lxw_worksheet* ws = nullptr;
  std::unique_ptr<SheetXml> rows;
  bool finished = false;
  // (column << 34 | style << 2 | date kind) → the format index of a cell in that column,
  // -1 for none.
  std::unordered_map<std::uint64_t, int> looks;
  // A merged area's format index (its top-left cell's look) while its rows are written.
  std::map<std::pair<int, int>, int> mergeLooks;
  // The merged areas whose rows are written, in that order.
  std::vector<Area> merged;
  int outlineLevel = 0;  // the deepest written, counted from 0

  int xfIndex(const Style& s) {
    lxw_format* f = w.format(s);
    return f ? int(lxw_format_get_xf_index(f)) : -1;
  }

  int look(const Worksheet& sheet, int r, int c, std::uint32_t style, const vb::Variant& v) {
    int date = 0;  // a date's kind: its number format when the cell's look gives none
    if (v.type() == vb::VarType::Date) {
      const vb::Date d = v.toDate();
      date = d.serial() < 1.0 ? 3 : d.hasTime() ? 2 : 1;
    }
    const std::uint64_t k = (std::uint64_t(c) << 34) | (std::uint64_t(style) << 2) | std::uint64_t(date);
    if (auto it = looks.find(k); it != looks.end()) return it->second;
    Style s = sheet.style(r, c);
    if (dateKind(v, s) != 0) s.numberFormat = dateFormatFor(v.toDate());
    return looks.emplace(k, xfIndex(s)).first->second;
  }

  // One cell's value in its format, as writeValue gives it to the library.
  void cell(int c, int xf, const vb::Variant& v) {
    switch (v.type()) {
      case vb::VarType::Empty:
        if (xf >= 0) rows->blank(c, xf);
        break;
      case vb::VarType::String:
        if (!v.stringRef().isEmpty()) rows->text(c, xf, v.stringRef());
        else if (xf >= 0) rows->blank(c, xf);
        break;
      case vb::VarType::Boolean:
        rows->boolean(c, xf, v.toBool());
        break;
      case vb::VarType::Date:
        rows->number(c, xf, v.toDate().serial());
        break;
      default:
        rows->number(c, xf, v.toDouble());
        break;
    }
  }
};

RowStream::RowStream(const Worksheet& sheet) : d_(std::make_unique<Impl>()) {
  if (d_->dir.isValid() && d_->w.workbook())
    d_->ws = workbook_add_worksheet(d_->w.workbook(), sheet.name().toUtf8().constData());
  if (!d_->ws)
    throw vb::Error(1004, QStringLiteral("Не удалось начать книгу во временной папке %1").arg(QDir::tempPath()),
                    QStringLiteral("Excel"));
  d_->rows = std::make_unique<SheetXml>(d_->rowsFile);
}

RowStream::~RowStream() = default;

void RowStream::write(const Worksheet& sheet, int first, int last) {
  Impl& d = *d_;
  if (d.finished || first > last) return;
  static const vb::Variant kEmpty;
  // The merged areas over these rows: every cell of one has its top-left cell's look
  // unless it has its own, and shows no value but the top-left one.
  std::vector<Area> over;
  for (const Area& m : sheet.merges_)
    if (m.row1 <= last && m.row2 >= first) over.push_back(m);
  std::vector<std::pair<int, int>> pads;  // (column, format index) of a row's merged cells
  auto cell = sheet.cells_.lower_bound(Worksheet::key(first, 0));
  const auto end = sheet.cells_.lower_bound(Worksheet::key(last + 1, 0));
  auto info = sheet.rows_.lower_bound(first);
  for (int r = first; r <= last; ++r) {
    // Nothing on this row: on to the next row that holds something.
    if ((cell == end || int(cell->first >> 16) > r) && (info == sheet.rows_.end() || info->first > r) &&
        std::none_of(over.begin(), over.end(), [r](const Area& m) { return m.row1 <= r && m.row2 >= r; })) {
      int next = last + 1;
      if (cell != end) next = std::min(next, int(cell->first >> 16));
      if (info != sheet.rows_.end()) next = std::min(next, info->first);
      for (const Area& m : over)
        if (m.row2 > r) next = std::min(next, std::max(m.row1, r + 1));
      r = next - 1;
      continue;
    }
    if (info != sheet.rows_.end() && info->first == r) {
      const RowInfo& o = info->second;
      d.rows->beginRow(r, o.outlineLevel - 1, o.hidden, o.collapsed);
      d.outlineLevel = std::max(d.outlineLevel, o.outlineLevel - 1);
      ++info;
    } else {
      d.rows->beginRow(r);
    }
    pads.clear();
    for (const Area& m : over) {
      if (m.row1 > r || m.row2 < r) continue;
      const auto key = std::make_pair(m.row1, m.col1);
      if (m.row1 == r) d.mergeLooks[key] = d.xfIndex(sheet.style(m.row1, m.col1));
      const int xf = d.mergeLooks[key];
      if (xf >= 0)
        for (int c = m.col1; c <= m.col2; ++c) pads.emplace_back(c, xf);
      if (m.row2 == r) {
        d.merged.push_back(m);
        d.mergeLooks.erase(key);
      }
    }
    std::sort(pads.begin(), pads.end());
    auto pad = pads.begin();
    for (; cell != end && int(cell->first >> 16) == r; ++cell) {
      const int c = int(cell->first & 0xFFFF);
      for (; pad != pads.end() && pad->first < c; ++pad) d.rows->blank(pad->first, pad->second);
      while (pad != pads.end() && pad->first == c) ++pad;  // the cell's own look instead
      const vb::Variant* v = &cell->second.value;
      for (const Area& m : over)
        if (m.contains(r, c) && (m.row1 != r || m.col1 != c)) v = &kEmpty;
      d.cell(c, d.look(sheet, r, c, cell->second.style, *v), *v);
    }
    for (; pad != pads.end(); ++pad) d.rows->blank(pad->first, pad->second);
    d.rows->endRow();
  }
}

void RowStream::finish(const Worksheet& sheet, const QString& path) {
  Impl& d = *d_;
  if (d.finished) vb::raise(1004, QStringLiteral("Excel"));
  d.finished = true;
  writeSheetEnd(d.w, d.ws, sheet);
  // The rows' outline levels, which the library learns only from rows given to it.
  d.ws->outline_row_level = std::max<uint8_t>(d.ws->outline_row_level, uint8_t(d.outlineLevel));
  const lxw_error e = d.w.close();
  if (e != LXW_NO_ERROR) notSaved(path, e);
  if (!d.rows->close()) notSaved(path, LXW_ERROR_CREATING_TMPFILE);
  const QString part = path + QStringLiteral(".part");
  QString reason;
  if (!completeSheet(d.file, part, d.rowsFile, d.rows->dimension(), d.merged, reason) || !putInPlace(part, path)) {
    QFile::remove(part);
    if (reason.isEmpty()) notSaved(path, LXW_NO_ERROR);
    throw vb::Error(1004, QStringLiteral("Не удалось сохранить книгу %1: %2").arg(path, reason), QStringLiteral("Excel"));
  }
}

void saveXlsx(const Worksheet& sheet, const QString& path) {
  if (sheet.stream_) {
    // The rows still in memory after those already written, then the rest.
    int last = sheet.released_;
    if (!sheet.cells_.empty()) last = std::max(last, int(sheet.cells_.rbegin()->first >> 16));
    if (!sheet.rows_.empty()) last = std::max(last, sheet.rows_.rbegin()->first);
    for (const Area& m : sheet.merges_) last = std::max(last, m.row2);
    sheet.stream_->write(sheet, sheet.released_ + 1, last);
    sheet.stream_->finish(sheet, path);
    return;
  }
  const QString part = path + QStringLiteral(".part");
  lxw_error e;
  {
    Writer w(part);
    writeSheet(w, sheet);
    e = w.close();
  }
  if (e == LXW_NO_ERROR && putInPlace(part, path)) return;
  QFile::remove(part);
  notSaved(path, e);
}

}  // namespace xl
