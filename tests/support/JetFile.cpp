/*
 * Builds a complete Jet database image in memory as one byte string and writes it out in a single
 * call. Table layouts come first, then row() encodes the rows and dataPages() packs them, while
 * page numbers are handed out in the same pass, because the catalogue, the definitions and the
 * usage maps refer to them. The pages are joined in the order of those numbers, since a page's
 * number is nothing but its position in the file. What differs between the versions comes from a
 * Format or a test of its jet3 flag.
 */
#include "JetFile.h"

#include <QFile>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "VbDate.h"

namespace testsupport {
namespace {

using Bytes = std::string;

// The layout constants of the two versions.
struct Format {
  bool jet3;
  int page;          // page size
  int rowCount;      // where a data page keeps its row count
  int numRows;       // table definition: rows
  int numVarCols;    // … variable columns, then the column count after it
  int usageMap;      // … usage map's page and row (the free map follows 4 bytes on)
  int colsStart;     // … first column entry
  int colEntry;      // size of a column entry
  int colNum, colVar, colRowNum, colFlags, colFixed, colSize;  // within an entry
};
// Both lists are filled by position, so a member added to or moved in Format has to change here
// too. With 43 as colsStart and 18 as colEntry, the second column's entry of a Jet 3 definition
// starts at 61.
const Format kJet3{true, 2048, 0x08, 12, 23, 35, 43, 18, 1, 3, 5, 13, 14, 16};
const Format kJet4{false, 4096, 0x0c, 16, 43, 55, 63, 25, 5, 7, 9, 15, 21, 23};

// Low byte first: 0x1234 is stored as 34 12. The bytes must exist already, as this overwrites and
// never grows the string; append16 is the one that extends it.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<char>(v & 0xff);
  b[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xffff);
  put16(b, at + 2, v >> 16);
}
void append16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<char>(v & 0xff));
  b.push_back(static_cast<char>((v >> 8) & 0xff));
}

// A text as the version stores it: code page 1251 (Cyrillic, Ё, ASCII) or UCS-2.
Bytes encode(const Format& f, const QString& s) {
  Bytes out;
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    // Jet 4 takes each UTF-16 unit as it is, so a character outside the basic plane becomes two
    // units, four bytes.
    if (!f.jet3) {
      append16(out, u);
    } else if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u >= 0x0410 && u <= 0x044f) {
      // The letters А to я lie in one unbroken run in both encodings, so a shift is enough: Я is
      // U+042F, 0x1f after А, and becomes 0xdf. Ё and ё stand outside the run and need the next
      // branch.
      out.push_back(static_cast<char>(0xc0 + (u - 0x0410)));
    } else if (u == 0x0401 || u == 0x0451) {
      out.push_back(static_cast<char>(u == 0x0401 ? 0xa8 : 0xb8));
    } else {
      // Whatever has no byte here still yields one, so the text keeps its length in units.
      out.push_back('?');
    }
  }
  return out;
}

// The columns' kinds: Jet's type code, whether fixed, fixed size.
struct Kind {
  int type;
  bool fixed;
  int size;
};
Kind kindOf(const Format& f, JetColumn::Type t) {
  switch (t) {
    case JetColumn::Long: return {0x04, true, 4};
    case JetColumn::Date: return {0x08, true, 8};
    // Size 0, because a yes/no value takes no room in the fixed data: row() puts it into the null
    // mask.
    case JetColumn::YesNo: return {0x01, true, 0};
    case JetColumn::Text: break;
  }
  // The size is in bytes, so 255 characters need 510 in Jet 4.
  return {0x0a, false, f.jet3 ? 255 : 510};
}

// MSysObjects' small "Type" column is a 16-bit integer.
constexpr int kInteger = 0x03;
constexpr int kOle = 0x0b;

struct Column {
  QString name;
  Kind kind;
  // Only one of these two has a meaning for a column: the offset within the fixed data for a fixed
  // one, the number among the variable columns for the others.
  int fixedOffset = 0;
  int varNum = 0;
};

struct Table {
  QString name;
  std::vector<Column> columns;
  std::vector<std::vector<vb::Variant>> rows;
  int varCols = 0;
  int fixedSize = 0;
  int tdefPage = 0;
  std::vector<int> dataPages;
};

// Places the columns in their given order. Long, Text, Date and YesNo get fixed offsets 0, none, 4
// and 12, a fixedSize of 12, and the text is variable column 0. The page numbers stay unset until
// WriteJetFile knows them.
Table layout(const Format& f, const QString& name, const std::vector<std::pair<QString, Kind>>& cols,
             std::vector<std::vector<vb::Variant>> rows) {
  Table t;
  t.name = name;
  t.rows = std::move(rows);
  for (const auto& [n, k] : cols) {
    Column c{n, k};
    if (k.fixed) {
      c.fixedOffset = t.fixedSize;
      t.fixedSize += k.size;
    } else {
      c.varNum = t.varCols++;
    }
    t.columns.push_back(c);
  }
  return t;
}

// The result is exactly kind.size bytes long, zeros for Null and nothing for yes/no. row() relies
// on that: it replaces a span of the same length, so later columns do not shift.
Bytes fixedValue(const Column& c, const vb::Variant& v) {
  Bytes b(c.kind.size, '\0');
  if (v.isNull() || v.isEmpty()) return b;
  if (c.kind.type == 0x04) put32(b, 0, static_cast<std::uint32_t>(v.toLong()));
  if (c.kind.type == kInteger) put16(b, 0, static_cast<std::uint32_t>(v.toLong()));
  if (c.kind.type == 0x08) {
    const double serial = v.toDate().serial();
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof serial);
    std::memcpy(&bits, &serial, sizeof bits);
    // Shifting the bits out one byte at a time gives the low byte first whatever the byte order of
    // the machine.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<char>((bits >> (8 * i)) & 0xff);
  }
  return b;
}

// One row: column count, fixed data, variable data, the variable columns' offsets
// (last first), their count, and the null mask (a set bit: a value, or yes).
Bytes row(const Format& f, const Table& t, const std::vector<vb::Variant>& values) {
  const int n = static_cast<int>(t.columns.size());
  Bytes fixed(t.fixedSize, '\0');
  Bytes mask((n + 7) / 8, '\0');
  std::vector<Bytes> vars(t.varCols);
  for (int i = 0; i < n; ++i) {
    const Column& c = t.columns[i];
    // A row may be shorter than the column list: the cells it lacks are Null. Surplus values are
    // ignored.
    const vb::Variant v = i < static_cast<int>(values.size()) ? values[i] : vb::Variant::null();
    const bool null = v.isNull() || v.isEmpty();
    bool bit = !null;
    // For yes/no the mask bit is the value itself, so Null and no are stored alike.
    if (c.kind.type == 0x01) bit = !null && v.toBool();
    // Column 9 is bit 1 of byte 1.
    if (bit) mask[i / 8] = static_cast<char>(mask[i / 8] | (1 << (i % 8)));
    if (c.kind.fixed)
      fixed.replace(c.fixedOffset, c.kind.size, fixedValue(c, v));
    else if (!null)
      vars[c.varNum] = encode(f, v.toString());
  }
  Bytes b;
  if (f.jet3) b.push_back(static_cast<char>(n)); else append16(b, n);
  b += fixed;
  std::vector<int> offsets;
  for (const Bytes& v : vars) {
    // Offsets count from the row's start, the column count included. A Null text adds no bytes, so
    // its offset equals the one after it.
    offsets.push_back(static_cast<int>(b.size()));
    b += v;
  }
  // One offset more than there are variable columns marks where the last one ends. A Jet 3 row of
  // a Long and the text "abc" has the text at 5 and its end at 8, so the bytes after the text are
  // 8, 5, the count 1 and the mask, 12 bytes in all.
  offsets.push_back(static_cast<int>(b.size()));
  // Without variable columns neither the offsets nor their count are written, and the mask follows
  // the fixed data directly.
  if (t.varCols > 0) {
    for (int i = t.varCols; i >= 0; --i) {
      if (f.jet3) b.push_back(static_cast<char>(offsets[i])); else append16(b, offsets[i]);
    }
    if (f.jet3) b.push_back(static_cast<char>(t.varCols)); else append16(b, t.varCols);
  }
  b += mask;
  // Jet 3 keeps each offset in a single byte, so a longer row could have offsets that wrap round.
  if (f.jet3 && b.size() > 255) throw std::runtime_error("a Jet 3 row of the test writer must stay under 256 bytes");
  return b;
}

// Rows laid from a page's end backwards, their offsets after the row count.
std::vector<Bytes> dataPages(const Format& f, const std::vector<Bytes>& rows, std::uint32_t owner) {
  std::vector<Bytes> pages;
  std::size_t r = 0;
  // The body runs at least once, so a table without rows still gets one page, with a row count of
  // 0.
  do {
    Bytes p(f.page, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    put32(p, 4, owner);
    int end = f.page, count = 0;
    while (r < rows.size()) {
      // The space the header takes once this row's offset is added. In Jet 4 the first row must
      // start at 16 or later: 12 for the count's place, 2 for the count, 2 for the offset.
      const int header = f.rowCount + 2 + 2 * (count + 1);
      const int start = end - static_cast<int>(rows[r].size());
      if (start < header) break;
      p.replace(start, rows[r].size(), rows[r]);
      put16(p, f.rowCount + 2 + 2 * count, start);
      end = start;
      ++count;
      ++r;
    }
    // A fresh page that took no row would never take it, and the outer loop would not end.
    if (count == 0 && r < rows.size()) throw std::runtime_error("a row larger than a page");
    put16(p, f.rowCount, count);
    // The free space is the gap between the offsets and the lowest row: in Jet 3 a single row of
    // 12 bytes starts at 2036, the header ends at 12, and 2024 bytes are left.
    put16(p, 2, end - (f.rowCount + 2 + 2 * count));
    pages.push_back(p);
  } while (r < rows.size());
  return pages;
}

// Writes a definition of one page: the counts, the column entries, then the names. usageRow is the
// row of page 1 that holds the table's usage map.
Bytes tdef(const Format& f, const Table& t, int usageRow) {
  Bytes p(f.page, '\0');
  p[0] = 0x02;
  p[1] = 0x01;
  if (f.jet3) {
    p[2] = 'V';
    p[3] = 'C';
  }
  put32(p, f.numRows, static_cast<std::uint32_t>(t.rows.size()));
  p[f.jet3 ? 20 : 40] = 0x4e;
  put16(p, f.numVarCols - 2, static_cast<std::uint32_t>(t.columns.size()));
  put16(p, f.numVarCols, t.varCols);
  put16(p, f.numVarCols + 2, static_cast<std::uint32_t>(t.columns.size()));
  // Usage map and free map: rows of page 1.
  put32(p, f.usageMap, (1u << 8) | static_cast<std::uint32_t>(usageRow));
  // Both maps point to the same row. The row number fills the low byte and the page the bytes
  // above it, so row 3 is stored as 03 01 00 00, and a row number has to stay below 256.
  put32(p, f.usageMap + 4, (1u << 8) | static_cast<std::uint32_t>(usageRow));
  std::size_t at = f.colsStart;
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    const Column& c = t.columns[i];
    Bytes e(f.colEntry, '\0');
    e[0] = static_cast<char>(c.kind.type);
    e[f.colNum] = static_cast<char>(i);
    put16(e, f.colVar, c.kind.fixed ? 0 : c.varNum);
    put16(e, f.colRowNum, static_cast<std::uint32_t>(i));
    e[f.colFlags] = static_cast<char>(c.kind.fixed ? 0x01 | 0x02 : 0x02);
    put16(e, f.colFixed, c.kind.fixed ? c.fixedOffset : 0);
    put16(e, f.colSize, c.kind.size);
    p.replace(at, e.size(), e);
    at += e.size();
  }
  // The names come in a second pass, after the last entry and in the same order. Their length is
  // in bytes, not characters: "Id" has length 4 in Jet 4.
  for (const Column& c : t.columns) {
    const Bytes name = encode(f, c.name);
    Bytes entry;
    if (f.jet3) entry.push_back(static_cast<char>(name.size())); else append16(entry, static_cast<std::uint32_t>(name.size()));
    entry += name;
    p.replace(at, entry.size(), entry);
    at += entry.size();
  }
  // replace() lets the string grow beyond the page, so too many columns or too long names show
  // here as an end past the page size.
  if (at > static_cast<std::size_t>(f.page)) throw std::runtime_error("a table definition larger than a page");
  put32(p, 8, static_cast<std::uint32_t>(at));
  return p;
}

// The key every Jet header's middle part is scrambled with (RC4).
void rc4(Bytes& b, std::size_t at, std::size_t n) {
  const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
  unsigned char s[256];
  for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % 4]) & 0xff;
    std::swap(s[i], s[j]);
  }
  // The key stream is XORed over the n bytes from `at`, so running the same call again restores
  // them.
  for (std::size_t k = 0, i = 0, j = 0; k < n; ++k) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    b[at + k] = static_cast<char>(static_cast<unsigned char>(b[at + k]) ^ s[(s[i] + s[j]) & 0xff]);
  }
}

Bytes header(const Format& f, int codePage) {
  Bytes p(f.page, '\0');
  p[1] = 0x01;
  const char magic[] = "Standard Jet DB";
  // sizeof counts the closing zero, so the 16 bytes fill 4 to 0x13 and end right before the
  // version at 0x14.
  p.replace(4, sizeof magic, Bytes(magic, sizeof magic));
  put32(p, 0x14, f.jet3 ? 0 : 1);
  // The code page (0x3c) and no encryption key (0x3e).
  put16(p, 0x3c, static_cast<std::uint32_t>(codePage));
  if (f.jet3) put16(p, 0x3a, codePage == 1251 ? 0x0419 : 0);
  // Must come last: the fields at 0x3a and 0x3c lie within the scrambled range. The version at
  // 0x14 lies before it and stays readable.
  rc4(p, 0x18, f.jet3 ? 126 : 128);
  return p;
}

}  // namespace

void WriteJetFile(const QString& path, JetVersion version, const std::vector<JetTable>& tables, int codePage) {
  const Format& f = version == JetVersion::Jet3 ? kJet3 : kJet4;
  // Page 0 the header, 1 the usage maps, 2 MSysObjects' definition and 3 its rows; then
  // each table's definition and data pages.
  std::vector<Table> all;
  for (const JetTable& jt : tables) {
    std::vector<std::pair<QString, Kind>> cols;
    for (const JetColumn& c : jt.columns) cols.emplace_back(c.name, kindOf(f, c.type));
    all.push_back(layout(f, jt.name, cols, jt.rows));
  }
  int next = 4;
  std::vector<std::vector<Bytes>> pagesOf(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The definition's number is taken before the rows are paged, because dataPages() writes it
    // into each page as the owner. A first table with two data pages has 4 for its definition and
    // 5 and 6 for them, and the next definition is 7.
    all[i].tdefPage = next++;
    std::vector<Bytes> rows;
    for (const auto& values : all[i].rows) rows.push_back(row(f, all[i], values));
    pagesOf[i] = dataPages(f, rows, static_cast<std::uint32_t>(all[i].tdefPage));
    for (std::size_t k = 0; k < pagesOf[i].size(); ++k) all[i].dataPages.push_back(next++);
  }
  std::vector<std::vector<vb::Variant>> catalogRows;
  // Built only now, since a table's Id in the catalogue is the page of its definition.
  for (const Table& t : all)
    catalogRows.push_back({vb::Variant(t.tdefPage), vb::Variant(t.name), vb::Variant(1), vb::Variant(0), vb::Variant::null()});
  Table catalog = layout(f, QStringLiteral("MSysObjects"),
                         {{QStringLiteral("Id"), {0x04, true, 4}},
                          {QStringLiteral("Name"), {0x0a, false, f.jet3 ? 255 : 510}},
                          {QStringLiteral("Type"), {kInteger, true, 2}},
                          {QStringLiteral("Flags"), {0x04, true, 4}},
                          {QStringLiteral("LvProp"), {kOle, false, 0}}},
                         catalogRows);
  catalog.tdefPage = 2;
  catalog.dataPages = {3};
  std::vector<Bytes> catalogData;
  for (const auto& values : catalog.rows) catalogData.push_back(row(f, catalog, values));
  const std::vector<Bytes> catalogPages = dataPages(f, catalogData, 2);
  // Page 4 already belongs to the first table, so the catalogue cannot spread over a second page.
  if (catalogPages.size() != 1) throw std::runtime_error("too many tables for one catalogue page");

  // Usage maps of type 0: from page 0, one bit a page.
  const int bytes = (next + 7) / 8;
  auto usage = [&](const Table& t) {
    Bytes m(5 + bytes, '\0');
    // Behind the five leading bytes, page 10 is bit 2 of the second map byte, m[6].
    for (int pg : t.dataPages) m[5 + pg / 8] = static_cast<char>(m[5 + pg / 8] | (1 << (pg % 8)));
    return m;
  };
  // The catalogue's map goes first and is row 0, which makes table i's map row i + 1; the tdef()
  // calls below count on this order.
  std::vector<Bytes> maps{usage(catalog)};
  for (const Table& t : all) maps.push_back(usage(t));
  const std::vector<Bytes> mapPages = dataPages(f, maps, 0);
  if (mapPages.size() != 1) throw std::runtime_error("too many tables for one usage map page");

  Bytes file = header(f, codePage);
  file += mapPages[0];
  file += tdef(f, catalog, 0);
  file += catalogPages[0];
  for (std::size_t i = 0; i < all.size(); ++i) {
    file += tdef(f, all[i], static_cast<int>(i) + 1);
    for (const Bytes& p : pagesOf[i]) file += p;
  }
  // The file is opened only when the image is complete, so a layout that does not fit throws
  // before an existing file is touched.
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      out.write(file.data(), static_cast<qint64>(file.size())) != static_cast<qint64>(file.size()))
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace testsupport
