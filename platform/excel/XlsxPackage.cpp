/*
 * Opens an .xlsx workbook as a zip archive, finds the parts needed to read its first sheet, and
 * converts text, styles and cell references between their file form and plain values. A Package
 * holds the open archive for its lifetime; bytes() fetches a part, xml() parses it, and
 * relationships() turns a part's links into archive names. locateFirstSheet() follows those links
 * from the package root to the workbook and on to the sheet. Read failures go through failRead,
 * which throws, so the code after such a call can count on the check having passed.
 */
#include "XlsxPackage.h"

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <zip.h>

#include "VbError.h"
#include "Worksheet.h"

namespace xl::package {

namespace {

// No part of a workbook the centre reads comes near this; a bigger one is not a real
// workbook and would only exhaust the memory.
constexpr zip_uint64_t kMaxPartSize = 256u * 1024u * 1024u;

// Compares the first eight bytes with the signature of the compound file format that .xls uses. A
// file that cannot be opened gives false, which leaves the error to zip_open.
bool isOldBinaryWorkbook(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1");
}

// Turns a relationship target into an archive name without a leading slash. A target starting with
// "/" counts from the package root, any other from dir, which must be empty or end in "/". With
// dir "xl/", "../docProps/app.xml" becomes "docProps/app.xml"; a ".." above the root is dropped.
std::string resolve(const std::string& dir, const std::string& target) {
  const std::string full = !target.empty() && target[0] == '/' ? target.substr(1) : dir + target;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= full.size()) {
    const size_t end = std::min(full.find('/', start), full.size());
    const std::string seg = full.substr(start, end - start);
    if (seg == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!seg.empty() && seg != ".") {
      parts.push_back(seg);
    }
    start = end + 1;
  }
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// Built-in number formats that show dates or times.
bool isBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date or time when it holds d, m, y, h or s outside quoted text,
// escaped characters and [colour] or [condition] brackets.
bool isDateFormatCode(const QString& code) {
  bool quoted = false, bracket = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i];
    if (quoted) { quoted = c != u'"'; continue; }
    if (bracket) {
      if (c == u']') bracket = false;
      // [h], [mm], [ss]: elapsed time.
      else if (QStringLiteral("hHmMsS").contains(c) && code[i - 1] == u'[') return true;
      continue;
    }
    // A backslash, underscore or asterisk takes the next character with it, so the d in "0\d" does
    // not make the code a date.
    if (c == u'"') quoted = true;
    else if (c == u'[') bracket = true;
    else if (c == u'\\' || c == u'_' || c == u'*') ++i;
    else if (QStringLiteral("dDmMyYhHsS").contains(c)) return true;
  }
  return false;
}

}  // namespace

// The result points into the caller's string, so it must not outlive it.
std::string_view localName(const char* name) {
  std::string_view n(name);
  const auto colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Keeps the colon, "x:row" giving "x:", so that a local name can be appended directly.
std::string prefixOf(const char* name) {
  std::string_view n(name);
  const auto colon = n.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(n.substr(0, colon + 1));
}

// Matches whatever namespace prefix the file chose. A missing child gives a null node, on which a
// further lookup finds nothing too, so calls can be nested and tested once at the end.
pugi::xml_node child(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node c : parent.children())
    if (localName(c.name()) == name) return c;
  return {};
}

// The prefix bound to the relationships namespace is up to the file, so any prefixed "id" matches,
// while an unprefixed one is passed over.
pugi::xml_attribute relIdAttribute(pugi::xml_node node) {
  for (pugi::xml_attribute a : node.attributes())
    if (std::string_view(a.name()).find(':') != std::string_view::npos && localName(a.name()) == "id") return a;
  return {};
}

QString zipErrorText(int code) {
  zip_error_t ze;
  zip_error_init_with_code(&ze, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&ze));
  zip_error_fini(&ze);
  return text;
}

void failRead(const QString& path, const QString& reason) {
  throw vb::Error(1004, QStringLiteral("Не удалось прочитать книгу %1: %2").arg(path, reason), QStringLiteral("Excel"));
}

// The first match wins, and an empty string means none. Types are looked up by suffix because the
// start of the type URI differs between the transitional and strict forms of the standard.
std::string findTarget(const Relationships& rels, std::string_view key, bool bySuffix) {
  for (const auto& [k, target] : rels)
    if (bySuffix ? (k.size() >= key.size() && std::string_view(k).substr(k.size() - key.size()) == key) : k == key)
      return target;
  return {};
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and an empty part gives "_rels/.rels", the
// links of the package itself.
std::string relationshipsPart(const std::string& part) {
  const auto slash = part.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
  return dir + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

Package::Package(const QString& path) : path_(path) {
  if (!QFile::exists(path)) failRead(path, QStringLiteral("файл не найден"));
  // Tested before zip_open, which would only report that the file is not a zip archive.
  if (isOldBinaryWorkbook(path))
    failRead(path, QStringLiteral("книги старого формата Excel (.xls) не читаются; сохраните книгу в формате .xlsx"));
  int err = 0;
  zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!zip_) failRead(path, zipErrorText(err));
}

// Closes the archive without writing anything back.
Package::~Package() { zip_discard(zip_); }

bool Package::has(const std::string& name) const { return zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE) >= 0; }

std::string Package::bytes(const std::string& name) const {
  const zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
  if (index < 0) failRead(path_, QStringLiteral("нет части %1").arg(QString::fromStdString(name)));
  zip_stat_t st;
  zip_stat_init(&st);
  // The declared size is checked before the buffer is allocated from it.
  if (zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize)
    failRead(path_, QStringLiteral("часть %1 повреждена или слишком велика").arg(QString::fromStdString(name)));
  std::string data(st.size, '\0');
  zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
  const zip_int64_t got = f ? zip_fread(f, data.data(), st.size) : -1;
  // Closed before the length check, because failRead throws and would leave the handle open.
  if (f) zip_fclose(f);
  if (got != zip_int64_t(st.size)) failRead(path_, QStringLiteral("часть %1 не читается").arg(QString::fromStdString(name)));
  return data;
}

pugi::xml_document Package::xml(const std::string& name) const {
  const std::string data = bytes(name);
  pugi::xml_document doc;
  if (!doc.load_buffer(data.data(), data.size(), kParseOptions))
    failRead(path_, QStringLiteral("часть %1 не является XML").arg(QString::fromStdString(name)));
  return doc;
}

// Stores a relationship twice, under its Id and under its Type, so findTarget can search by
// either. External targets are left out since they name no part of the archive. A part without a
// relationships file gives an empty list.
Relationships Package::relationships(const std::string& part) const {
  const auto slash = part.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
  const std::string rels = relationshipsPart(part);
  Relationships out;
  if (!has(rels)) return out;
  const pugi::xml_document doc = xml(rels);
  forChildren(doc.document_element(), "Relationship", [&](pugi::xml_node r) {
    if (std::string_view(r.attribute("TargetMode").value()) == "External") return;
    out.emplace_back(r.attribute("Id").value(), resolve(dir, r.attribute("Target").value()));
    out.emplace_back(r.attribute("Type").value(), out.back().second);
  });
  return out;
}

std::vector<std::string> Package::names() const {
  std::vector<std::string> out;
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* name = zip_get_name(zip_, zip_uint64_t(i), 0)) out.emplace_back(name);
  return out;
}

FirstSheet locateFirstSheet(const Package& pkg) {
  FirstSheet s;
  s.workbookPart = findTarget(pkg.relationships(""), "/officeDocument", true);
  if (s.workbookPart.empty()) s.workbookPart = "xl/workbook.xml";
  s.workbook = pkg.xml(s.workbookPart);
  // First in the workbook's own sheet list, which need not match the numbering of the part names.
  const pugi::xml_node sheet = child(child(s.workbook.document_element(), "sheets"), "sheet");
  if (!sheet) failRead(pkg.path(), QStringLiteral("в книге нет листов"));
  s.name = QString::fromUtf8(sheet.attribute("name").value());
  s.workbookRels = pkg.relationships(s.workbookPart);
  s.sheetPart = findTarget(s.workbookRels, relIdAttribute(sheet).value(), false);
  if (s.sheetPart.empty() || !pkg.has(s.sheetPart)) failRead(pkg.path(), QStringLiteral("лист не найден"));
  // Shared strings and styles are optional parts, so their absence leaves the field unset instead
  // of failing.
  if (std::string part = findTarget(s.workbookRels, "/sharedStrings", true); !part.empty() && pkg.has(part))
    s.sharedStringsPart = part;
  if (std::string part = findTarget(s.workbookRels, "/styles", true); !part.empty() && pkg.has(part))
    s.stylesPart = part;
  return s;
}

// The result follows the order of the xf entries in cellXfs, the index a cell's style attribute
// uses. The file's own numFmt codes take precedence over the built-in ids.
std::vector<bool> dateStyles(const pugi::xml_document& styles) {
  const pugi::xml_node root = styles.document_element();
  std::map<int, bool> custom;
  forChildren(child(root, "numFmts"), "numFmt", [&](pugi::xml_node f) {
    custom[f.attribute("numFmtId").as_int()] = isDateFormatCode(QString::fromUtf8(f.attribute("formatCode").value()));
  });
  std::vector<bool> out;
  forChildren(child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
    const int id = xf.attribute("numFmtId").as_int();
    const auto it = custom.find(id);
    out.push_back(it != custom.end() ? it->second : isBuiltInDateFormat(id));
  });
  return out;
}

// Joins the plain text and the text of the formatted runs; other children, such as phonetic hints,
// are ignored.
QString itemText(pugi::xml_node item) {
  QString text;
  for (pugi::xml_node c : item.children()) {
    const auto n = localName(c.name());
    if (n == "t") text += QString::fromUtf8(c.child_value());
    else if (n == "r") text += QString::fromUtf8(child(c, "t").child_value());
  }
  return unescapeText(text);
}

// Works in a single pass and never rescans its output: "_x005F_x000D_" becomes the literal text
// "_x000D_", not a carriage return.
QString unescapeText(QString s) {
  if (!s.contains(QStringLiteral("_x"))) return s;
  static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
  QString out;
  qsizetype last = 0;
  for (auto it = re.globalMatch(s); it.hasNext();) {
    const auto m = it.next();
    out += QStringView(s).mid(last, m.capturedStart() - last);
    out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
    last = m.capturedEnd();
  }
  out += QStringView(s).mid(last);
  return out;
}

std::string escapeText(const QString& s) {
  // Control characters other than tab and line feed cannot stand in XML; a text that
  // looks like an escape itself keeps its "_" escaped so that it reads back unchanged.
  static const QRegularExpression looksEscaped(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
  QString out = s;
  // Must precede the loop below, otherwise the escapes written there would have their own
  // underscores escaped.
  out.replace(looksEscaped, QStringLiteral("_x005F_"));
  QString clean;
  clean.reserve(out.size());
  for (QChar c : out) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
      clean += QStringLiteral("_x%1_").arg(QString::number(u, 16).toUpper().rightJustified(4, u'0'));
    else
      clean += c;
  }
  return clean.toStdString();
}

// Accepts capital letters followed by digits: "AB12" gives column 1 * 26 + 2 = 28 and row 12. The
// limits are tested after each character, so the ints cannot overflow. On failure row and col stay
// untouched.
bool parseCellReference(std::string_view ref, int& row, int& col) {
  int c = 0, r = 0;
  size_t i = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
    c = c * 26 + (ref[i] - 'A' + 1);
    if (c > kMaxColumns) return false;
  }
  if (i == 0) return false;
  const size_t digits = i;
  for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
    r = r * 10 + (ref[i] - '0');
    if (r > kMaxRows) return false;
  }
  if (i != ref.size() || i == digits || r == 0) return false;
  row = r;
  col = c;
  return true;
}

// Letters count from 1 with no zero digit, hence the col - 1. For 28, 27 % 26 = 1 gives B, then 27
// / 26 = 1 gives A in front: "AB".
std::string columnLetters(int col) {
  std::string s;
  for (; col > 0; col = (col - 1) / 26) s.insert(s.begin(), char('A' + (col - 1) % 26));
  return s;
}

std::string cellReference(int row, int col) { return columnLetters(col) + std::to_string(row); }

}  // namespace xl::package
