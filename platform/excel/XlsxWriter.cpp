#include "XlsxWriter.h"

#include <QFile>
#include <unordered_map>
#include <xlsxwriter.h>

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
  explicit Writer(const QString& path) : wb_(workbook_new(QFile::encodeName(path).constData())) {}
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
    const lxw_error e = workbook_close(wb_);
    wb_ = nullptr;
    return first_ != LXW_NO_ERROR ? first_ : e;
  }

 private:
  lxw_workbook* wb_;
  std::unordered_map<QByteArray, lxw_format*> formats_;
  lxw_error first_ = LXW_NO_ERROR;
};

void writeSheet(Writer& w, const Worksheet& sheet) {
  lxw_worksheet* ws = workbook_add_worksheet(w.workbook(), sheet.name().toUtf8().constData());
  if (!ws) {
    w.check(LXW_ERROR_PARAMETER_VALIDATION);
    return;
  }

  for (const auto& [c, info] : sheet.columnInfo())
    w.check(worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), info.width.value_or(LXW_DEF_COL_WIDTH),
                                 w.format(info.style)));

  for (const auto& [r, info] : sheet.rows()) {
    if (info.outlineLevel == 1 && !info.hidden && !info.collapsed) continue;
    lxw_row_col_options o{uint8_t(info.hidden), uint8_t(info.outlineLevel - 1), uint8_t(info.collapsed)};
    w.check(worksheet_set_row_opt(ws, lxw_row_t(r - 1), LXW_DEF_ROW_HEIGHT, nullptr, &o));
  }

  // A merged area first, so that the cells written next keep their own borders and fill.
  for (const Area& m : sheet.merges())
    w.check(worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                                  lxw_col_t(m.col2 - 1), "", w.format(sheet.style(m.row1, m.col1))));

  sheet.forEachCell([&](int r, int c, const vb::Variant& value) {
    const lxw_row_t row = lxw_row_t(r - 1);
    const lxw_col_t col = lxw_col_t(c - 1);
    Style s = sheet.style(r, c);
    vb::Variant v = value;
    // A merged area shows its top-left value only.
    if (auto m = sheet.mergeAt(r, c); m && (m->row1 != r || m->col1 != c)) v = vb::Variant();
    switch (v.type()) {
      case vb::VarType::Empty:
        w.check(worksheet_write_blank(ws, row, col, w.format(s)));
        break;
      case vb::VarType::String:
        if (v.stringRef().isEmpty())
          w.check(worksheet_write_blank(ws, row, col, w.format(s)));
        else
          w.check(worksheet_write_string(ws, row, col, v.stringRef().toUtf8().constData(), w.format(s)));
        break;
      case vb::VarType::Boolean:
        w.check(worksheet_write_boolean(ws, row, col, v.toBool() ? 1 : 0, w.format(s)));
        break;
      case vb::VarType::Date: {
        const vb::Date d = v.toDate();
        if (s.format() == kGeneralFormat) s.numberFormat = dateFormatFor(d);
        w.check(worksheet_write_number(ws, row, col, d.serial(), w.format(s)));
        break;
      }
      default:
        w.check(worksheet_write_number(ws, row, col, v.toDouble(), w.format(s)));
        break;
    }
  });

  if (const auto& f = sheet.autoFilter())
    w.check(worksheet_autofilter(ws, lxw_row_t(f->row1 - 1), lxw_col_t(f->col1 - 1), lxw_row_t(f->row2 - 1),
                                 lxw_col_t(f->col2 - 1)));
  if (const auto& o = sheet.outline())
    worksheet_outline_settings(ws, LXW_TRUE, o->summaryRowsBelow, o->summaryColumnsRight, o->automaticStyles);
}

}  // namespace

void saveXlsx(const Worksheet& sheet, const QString& path) {
  const QString part = path + QStringLiteral(".part");
  lxw_error e;
  {
    Writer w(part);
    writeSheet(w, sheet);
    e = w.close();
  }
  if (e == LXW_NO_ERROR) {
    QFile::remove(path);
    if (QFile::rename(part, path)) return;
  }
  QFile::remove(part);
  const QString reason = e != LXW_NO_ERROR ? QString::fromUtf8(lxw_strerror(e)) : QStringLiteral("файл занят");
  throw vb::Error(1004, QStringLiteral("Не удалось сохранить книгу %1: %2").arg(path, reason), QStringLiteral("Excel"));
}

}  // namespace xl
