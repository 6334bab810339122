/*
 * Writes sheet rows as XML text through one buffer into a file of their own, then builds the
 * finished workbook by copying a row-less one with that file spliced into its sheet part. The
 * caller goes through beginRow, the cells and endRow for each row, then close, whose result is the
 * one report of failed writes. The row and column extremes gathered on the way give dimension().
 * In completeSheet, splitSheet prepares the text around the rows, and libzip pulls head, rows and
 * tail through readSheet while the new archive is being closed.
 */
#include "SheetXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <zip.h>

#include "VbError.h"
#include "Worksheet.h"

namespace xl {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";

// The letters are digits of a base-26 number without a zero, hence the c - 1 in both places.
// Column 28 gives 27 % 26 = 1, 'B', then c = 27 / 26 = 1, an 'A' put in front: "AB".
std::string columnName(int col) {
  std::string s;
  for (int c = col; c > 0; c = (c - 1) / 26) s.insert(s.begin(), char('A' + (c - 1) % 26));
  return s;
}

// What isspace() says of the text's first or last character: libxlsxwriter then keeps
// the text's spaces with xml:space.
bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

SheetXml::SheetXml(const QString& path) : buffer_(kBufferSize) {
  file_ = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file_)
    throw vb::Error(1004, QStringLiteral("Не удалось начать книгу во временной папке %1").arg(QDir::tempPath()),
                    QStringLiteral("Excel"));
}

SheetXml::~SheetXml() {
  if (file_) std::fclose(file_);
}

// After a first failure nothing more goes to the file, yet used_ still returns to 0, so the
// writers find room and need no checks of their own; close() reports the failure.
void SheetXml::flush() {
  if (used_ > 0 && !failed_ && std::fwrite(buffer_.data(), 1, used_, file_) != used_) failed_ = true;
  used_ = 0;
}

// A piece too big for the remaining room sends the buffer out first, which keeps the bytes in
// order; one longer than the whole buffer then goes to the file directly.
void SheetXml::put(const char* s, std::size_t n) {
  if (used_ + n > buffer_.size()) {
    flush();
    if (n > buffer_.size()) {
      if (!failed_ && std::fwrite(s, 1, n, file_) != n) failed_ = true;
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, s, n);
  used_ += n;
}

void SheetXml::put(char c) {
  if (used_ == buffer_.size()) flush();
  buffer_[used_++] = c;
}

void SheetXml::putInt(long long v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  put(digits, std::size_t(end - digits));
}

// The row's tag is put off until it is known to be needed: options open it here, otherwise the
// first cell does through cellStart. The row before must have been ended, since rowOpen_ is
// cleared here without writing anything.
void SheetXml::beginRow(int row, int level, bool hidden, bool collapsed) {
  row_ = row;
  level_ = level;
  hidden_ = hidden;
  collapsed_ = collapsed;
  rowOpen_ = rowHasCells_ = false;
  char digits[16];
  rowNumber_.assign(digits, std::to_chars(digits, digits + sizeof digits, row).ptr);
  if (level > 0 || hidden || collapsed) openRow();
}

// Leaves the start tag without its '>', which the first cell adds; endRow closes a row without
// cells with "/>". A row counts towards the dimension from here on, so a skipped one does not.
void SheetXml::openRow() {
  put("<row r=\"");
  put(rowNumber_.data(), rowNumber_.size());
  put('"');
  if (hidden_) put(" hidden=\"1\"");
  if (level_ > 0) {
    put(" outlineLevel=\"");
    putInt(level_);
    put('"');
  }
  if (collapsed_) put(" collapsed=\"1\"");
  rowOpen_ = true;
  if (minRow_ == 0 || row_ < minRow_) minRow_ = row_;
  maxRow_ = std::max(maxRow_, row_);
}

// A row that was not opened leaves no trace, and a second call does nothing; close() relies on
// this.
void SheetXml::endRow() {
  if (rowOpen_) put(rowHasCells_ ? "</row>" : "/>");
  rowOpen_ = rowHasCells_ = false;
}

void SheetXml::cellStart(int col, int xf) {
  if (!rowOpen_) openRow();
  if (!rowHasCells_) put('>');
  rowHasCells_ = true;
  if (minCol_ == 0 || col < minCol_) minCol_ = col;
  maxCol_ = std::max(maxCol_, col);
  // Names are worked out once and kept by column number, entry 0 being an empty string. A first
  // cell in column 5 fills entries 0 to 5.
  if (std::size_t(col) >= columnNames_.size()) {
    const std::size_t from = columnNames_.size();
    columnNames_.resize(std::size_t(col) + 1);
    for (std::size_t c = from; c < columnNames_.size(); ++c) columnNames_[c] = columnName(int(c));
  }
  const std::string& name = columnNames_[std::size_t(col)];
  put("<c r=\"");
  put(name.data(), name.size());
  put(rowNumber_.data(), rowNumber_.size());
  put('"');
  if (xf > 0) {
    put(" s=\"");
    putInt(xf);
    put('"');
  }
}

void SheetXml::number(int col, int xf, double v) {
  cellStart(col, xf);
  put("><v>");
  char digits[32];
  char* end;
  // Whole numbers below 1e15 fit a long long exactly and print the same digits as the general
  // format would. Negative zero is kept out because the cast would lose its sign; the other branch
  // writes "-0".
  if (v == std::trunc(v) && std::fabs(v) < 1e15 && !(v == 0.0 && std::signbit(v))) {
    end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(v)).ptr;
  } else {
    // As the library's "%.16G", whatever the program's locale.
    end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 16).ptr;
    for (char* p = digits; p != end; ++p)
      if (*p == 'e') *p = 'E';
      else if (*p == 'n' || *p == 'a' || *p == 'i' || *p == 'f') *p = char(*p - 'a' + 'A');
  }
  put(digits, std::size_t(end - digits));
  put("</v></c>");
}

void SheetXml::boolean(int col, int xf, bool v) {
  cellStart(col, xf);
  put(v ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>");
}

void SheetXml::blank(int col, int xf) {
  cellStart(col, xf);
  put("/>");
}

void SheetXml::text(int col, int xf, QStringView s) {
  cellStart(col, xf);
  // Without the attribute a reader may drop the outer spaces. The empty check comes first because
  // front() and back() need a character.
  if (!s.isEmpty() && (isSpace(s.front().unicode()) || isSpace(s.back().unicode())))
    put(" t=\"inlineStr\"><is><t xml:space=\"preserve\">");
  else
    put(" t=\"inlineStr\"><is><t>");
  putEscaped(s);
  put("</t></is></c>");
}

// Turns UTF-16 into UTF-8 and escapes markup in one pass. Within a stretch of the buffer out runs
// ahead of used_, which catches up when the stretch or the text ends; a flush inside the inner
// loop would lose what lies between them.
void SheetXml::putEscaped(QStringView s) {
  const char16_t* p = s.utf16();
  const char16_t* const end = p + s.size();
  // The longest a UTF-16 unit becomes: "_x001F_"; flushed ahead so that the loop
  // writes without checks.
  constexpr std::size_t kWidest = 8;
  while (p != end) {
    if (buffer_.size() - used_ <= kWidest) flush();
    char* out = buffer_.data() + used_;
    // The flush above leaves out below stop on entry, so each outer round takes at least one
    // character and the loop ends.
    char* const stop = buffer_.data() + buffer_.size() - kWidest;
    for (; p != end && out < stop; ++p) {
      const char16_t c = *p;
      if (c >= 0x80) {
        if (c < 0x800) {
          *out++ = char(0xC0 | (c >> 6));
          *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && p + 1 != end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
          // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in
          // UTF-8; the extra ++p skips its second half.
          const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
          ++p;
          *out++ = char(0xF0 | (u >> 18));
          *out++ = char(0x80 | ((u >> 12) & 0x3F));
          *out++ = char(0x80 | ((u >> 6) & 0x3F));
          *out++ = char(0x80 | (u & 0x3F));
        } else {
          const char16_t u = (c >= 0xD800 && c <= 0xDFFF) ? char16_t(0xFFFD) : c;  // a lone half of a pair
          *out++ = char(0xE0 | (u >> 12));
          *out++ = char(0x80 | ((u >> 6) & 0x3F));
          *out++ = char(0x80 | (u & 0x3F));
        }
      } else if (c == u'&') {
        std::memcpy(out, "&amp;", 5);
        out += 5;
      } else if (c == u'<') {
        std::memcpy(out, "&lt;", 4);
        out += 4;
      } else if (c == u'>') {
        std::memcpy(out, "&gt;", 4);
        out += 4;
      } else if (c < 0x20 && c != u'\t' && c != u'\n') {
        // XML has no place for control characters: Excel's own escape for them.
        static constexpr char kHex[] = "0123456789ABCDEF";
        // A carriage return is escaped too: 0x0D becomes "_x000D_".
        std::memcpy(out, "_x00", 4);
        out[4] = kHex[c >> 4];
        out[5] = kHex[c & 0xF];
        out[6] = '_';
        out += 7;
      } else {
        *out++ = char(c);
      }
    }
    used_ = std::size_t(out - buffer_.data());
  }
}

// Ends a row left open and writes out the rest. fclose counts as a write too, since the C library
// may hold bytes back until then. Must come before completeSheet, which takes the length of the
// rows from the file.
bool SheetXml::close() {
  endRow();
  flush();
  if (file_ && std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

std::string SheetXml::cellRef(int row, int col) { return columnName(col) + std::to_string(row); }

std::string SheetXml::areaRef(const Area& a) {
  return a.isSingleCell() ? cellRef(a.row1, a.col1) : cellRef(a.row1, a.col1) + ':' + cellRef(a.row2, a.col2);
}

// Rows with options but no cells leave the columns at 0, so they are raised to 1: a hidden, empty
// row 3 alone gives "A3".
std::string SheetXml::dimension() const {
  if (minRow_ == 0) return "A1";
  return areaRef(Area{minRow_, std::max(minCol_, 1), maxRow_, std::max(maxCol_, 1)});
}

// --- the finished workbook -----------------------------------------------------------

namespace {

// The sheet part as libzip reads it: its head, the rows' file, its tail.
struct SheetSource {
  std::string head, tail;
  QByteArray rowsPath;
  std::FILE* rows = nullptr;
  zip_uint64_t size = 0;
  std::time_t mtime = 0;
  int stage = 0;  // 0 the head, 1 the rows, 2 the tail, 3 done
  // How far the head or the tail has been copied; the rows keep their place in the FILE itself.
  std::size_t pos = 0;
  zip_error_t error;
};

// The callback libzip drives a source with, one command a call. A failure is put in s.error and
// answered with -1, and libzip fetches the details with ZIP_SOURCE_ERROR.
zip_int64_t readSheet(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  SheetSource& s = *static_cast<SheetSource*>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      s.stage = 0;
      s.pos = 0;
      s.rows = std::fopen(s.rowsPath.constData(), "rb");
      if (!s.rows) {
        zip_error_set(&s.error, ZIP_ER_OPEN, errno);
        return -1;
      }
      return 0;
    case ZIP_SOURCE_READ: {
      char* out = static_cast<char*>(data);
      zip_uint64_t done = 0;
      // Fills the buffer across the pieces: with a head of 500 bytes and room for 8192, the first
      // call gives the head and up to 7692 bytes of rows. Once stage is 3 the result is 0, which
      // means the end.
      while (done < len && s.stage < 3) {
        if (s.stage == 1) {
          const std::size_t n = std::fread(out + done, 1, std::size_t(len - done), s.rows);
          // No bytes from fread means either an error or the end of the rows, and just the latter
          // moves on to the tail.
          if (n == 0) {
            if (std::ferror(s.rows)) {
              zip_error_set(&s.error, ZIP_ER_READ, errno);
              return -1;
            }
            s.stage = 2;
          }
          done += n;
          continue;
        }
        const std::string& part = s.stage == 0 ? s.head : s.tail;
        const std::size_t n = std::min<std::size_t>(std::size_t(len - done), part.size() - s.pos);
        std::memcpy(out + done, part.data() + s.pos, n);
        done += n;
        s.pos += n;
        if (s.pos == part.size()) {
          ++s.stage;
          s.pos = 0;
        }
      }
      return zip_int64_t(done);
    }
    case ZIP_SOURCE_CLOSE:
      if (s.rows) std::fclose(s.rows);
      s.rows = nullptr;
      return 0;
    case ZIP_SOURCE_STAT: {
      zip_stat_t* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = s.size;
      st->mtime = s.mtime;
      st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s.error, data, len);
    case ZIP_SOURCE_FREE:
      return 0;  // the state belongs to completeSheet
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&s.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// The sheet part split around its empty <sheetData/>: the dimension set in the head,
// the merged areas in the tail where the schema puts them (before the print options
// and the page margins, which libxlsxwriter always writes).
bool splitSheet(const std::string& xml, const std::string& dimension, const std::vector<Area>& merges,
                SheetSource& s) {
  static const std::string kEmpty = "<sheetData/>", kDimension = "<dimension ref=\"";
  // Looks for the library's exact spelling of the empty element; another form gives false rather
  // than a sheet with its rows in the wrong place.
  const std::size_t at = xml.find(kEmpty);
  if (at == std::string::npos) return false;
  s.head = xml.substr(0, at) + "<sheetData>";
  s.tail = "</sheetData>" + xml.substr(at + kEmpty.size());
  if (const std::size_t d = s.head.find(kDimension); d != std::string::npos) {
    const std::size_t from = d + kDimension.size(), to = s.head.find('"', from);
    if (to == std::string::npos) return false;
    s.head.replace(from, to - from, dimension);
  }
  if (!merges.empty()) {
    std::string m = "<mergeCells count=\"" + std::to_string(merges.size()) + "\">";
    for (const Area& a : merges) m += "<mergeCell ref=\"" + SheetXml::areaRef(a) + "\"/>";
    m += "</mergeCells>";
    std::size_t where = s.tail.find("<printOptions");
    if (where == std::string::npos) where = s.tail.find("<pageMargins");
    // The schema allows one list of merged areas, so a sheet that already has one is turned down.
    if (where == std::string::npos || s.tail.find("<mergeCells") != std::string::npos) return false;
    s.tail.insert(where, m);
  }
  return true;
}

}  // namespace

bool completeSheet(const QString& from, const QString& to, const QString& rows, const std::string& dimension,
                   const std::vector<Area>& merges, QString& reason) {
  int err = 0;
  zip_t* in = zip_open(QFile::encodeName(from).constData(), ZIP_RDONLY, &err);
  if (!in) {
    zip_error_t e;
    zip_error_init_with_code(&e, err);
    reason = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return false;
  }
  zip_t* out = nullptr;
  SheetSource sheet;
  zip_error_init(&sheet.error);
  // The way out for failures once `in` is open. It keeps a reason already set and otherwise asks
  // the archive given. `out` goes before `in`, since its sources may refer to `in`.
  auto fail = [&](zip_t* z) {
    if (reason.isEmpty()) reason = QString::fromUtf8(z ? zip_strerror(z) : "zip");
    if (out) zip_discard(out);
    zip_discard(in);
    zip_error_fini(&sheet.error);
    return false;
  };

  // The sheet part as the library wrote it, without rows: a few kilobytes.
  zip_stat_t st;
  zip_file_t* f = nullptr;
  if (zip_stat(in, kSheetPart, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
      !(f = zip_fopen(in, kSheetPart, 0)))
    return fail(in);
  std::string xml(std::size_t(st.size), '\0');
  const zip_int64_t got = zip_fread(f, xml.data(), st.size);
  zip_fclose(f);
  if (got != zip_int64_t(st.size)) return fail(in);
  if (!splitSheet(xml, dimension, merges, sheet)) {
    reason = QStringLiteral("лист без строк не тот, что ожидался");
    return fail(nullptr);
  }
  sheet.rowsPath = QFile::encodeName(rows);
  // The rows' file must be closed and complete by now: its size is taken here, its bytes are read
  // later, in zip_close.
  sheet.size = sheet.head.size() + zip_uint64_t(QFileInfo(rows).size()) + sheet.tail.size();
  sheet.mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : std::time(nullptr);

  out = zip_open(QFile::encodeName(to).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!out) {
    zip_error_t e;
    zip_error_init_with_code(&e, err);
    reason = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return fail(nullptr);
  }
  // Every part in its order; the other parts come over as they are.
  const zip_int64_t count = zip_get_num_entries(in, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(in, zip_uint64_t(i), ZIP_FL_ENC_RAW);
    if (!name) return fail(in);
    const bool isSheet = std::strcmp(name, kSheetPart) == 0;
    zip_source_t* src = isSheet ? zip_source_function(out, readSheet, &sheet)
                                : zip_source_zip(out, in, zip_uint64_t(i), 0, 0, -1);
    if (!src) return fail(out);
    // Once added, the source belongs to the archive; when adding fails it is still ours to free.
    const zip_int64_t index = zip_file_add(out, name, src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(src);
      return fail(out);
    }
    if (isSheet && zip_set_file_compression(out, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0) return fail(out);
  }
  // The copying and compressing happen here, so `in` and `sheet` have to outlive this call. A
  // failed zip_close leaves `out` allocated, and fail() discards it.
  if (zip_close(out) != 0) return fail(out);
  out = nullptr;
  zip_discard(in);
  zip_error_fini(&sheet.error);
  return true;
}

}  // namespace xl
