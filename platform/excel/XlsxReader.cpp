#include "XlsxReader.h"

#include <QFile>
#include <QRegularExpression>
#include <pugixml.hpp>
#include <string>
#include <vector>
#include <zip.h>

#include "VbError.h"

namespace xl {

namespace {

// No part of a workbook the centre reads comes near this; a bigger one is not a real
// workbook and would only exhaust the memory.
constexpr zip_uint64_t kMaxPartSize = 256u * 1024u * 1024u;

[[noreturn]] void fail(const QString& path, const QString& reason) {
  throw vb::Error(1004, QStringLiteral("Не удалось прочитать книгу %1: %2").arg(path, reason), QStringLiteral("Excel"));
}

// The name of an element or attribute without its namespace prefix.
std::string_view localName(const char* name) {
  std::string_view n(name);
  const auto colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

pugi::xml_node child(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node c : parent.children())
    if (localName(c.name()) == name) return c;
  return {};
}

template <class F>
void forChildren(pugi::xml_node parent, std::string_view name, F f) {
  for (pugi::xml_node c : parent.children())
    if (localName(c.name()) == name) f(c);
}

// The relationship id of a <sheet> (r:id, whatever the prefix).
const char* relId(pugi::xml_node node) {
  for (pugi::xml_attribute a : node.attributes())
    if (std::string_view(a.name()).find(':') != std::string_view::npos && localName(a.name()) == "id")
      return a.value();
  return "";
}

// Texts of the file format escape characters XML cannot hold as _xHHHH_.
QString unescape(QString s) {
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

// A string item (<si> or <is>): plain text, or the runs of rich text; the phonetic
// hints of East Asian texts are not part of the value.
QString itemText(pugi::xml_node item) {
  QString text;
  for (pugi::xml_node c : item.children()) {
    const auto n = localName(c.name());
    if (n == "t") text += QString::fromUtf8(c.child_value());
    else if (n == "r") text += QString::fromUtf8(child(c, "t").child_value());
  }
  return unescape(text);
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
    if (c == u'"') quoted = true;
    else if (c == u'[') bracket = true;
    else if (c == u'\\' || c == u'_' || c == u'*') ++i;
    else if (QStringLiteral("dDmMyYhHsS").contains(c)) return true;
  }
  return false;
}

class Package {
 public:
  explicit Package(const QString& path) : path_(path) {
    int err = 0;
    zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!zip_) {
      zip_error_t ze;
      zip_error_init_with_code(&ze, err);
      const QString reason = QString::fromUtf8(zip_error_strerror(&ze));
      zip_error_fini(&ze);
      fail(path, reason);
    }
  }
  ~Package() { zip_discard(zip_); }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  bool has(const std::string& name) const { return zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE) >= 0; }

  pugi::xml_document xml(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) fail(path_, QStringLiteral("нет части %1").arg(QString::fromStdString(name)));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize)
      fail(path_, QStringLiteral("часть %1 повреждена или слишком велика").arg(QString::fromStdString(name)));
    std::string data(st.size, '\0');
    zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
    const zip_int64_t got = f ? zip_fread(f, data.data(), st.size) : -1;
    if (f) zip_fclose(f);
    if (got != zip_int64_t(st.size)) fail(path_, QStringLiteral("часть %1 не читается").arg(QString::fromStdString(name)));
    pugi::xml_document doc;
    if (!doc.load_buffer(data.data(), data.size()))
      fail(path_, QStringLiteral("часть %1 не является XML").arg(QString::fromStdString(name)));
    return doc;
  }

  // The targets of a part's relationships whose type ends with `type`, as package paths.
  std::vector<std::pair<std::string, std::string>> relationships(const std::string& part) const {
    const auto slash = part.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    const std::string rels = dir + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
    std::vector<std::pair<std::string, std::string>> out;  // (id or type, target)
    if (!has(rels)) return out;
    const pugi::xml_document doc = xml(rels);
    forChildren(doc.first_child(), "Relationship", [&](pugi::xml_node r) {
      if (std::string_view(r.attribute("TargetMode").value()) == "External") return;
      out.emplace_back(r.attribute("Id").value(), resolve(dir, r.attribute("Target").value()));
      out.emplace_back(r.attribute("Type").value(), out.back().second);
    });
    return out;
  }

 private:
  static std::string resolve(const std::string& dir, std::string target) {
    std::string full = !target.empty() && target[0] == '/' ? target.substr(1) : dir + target;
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

  QString path_;
  zip_t* zip_;
};

std::string findTarget(const std::vector<std::pair<std::string, std::string>>& rels, std::string_view key,
                       bool bySuffix) {
  for (const auto& [k, target] : rels)
    if (bySuffix ? (k.size() >= key.size() && std::string_view(k).substr(k.size() - key.size()) == key) : k == key)
      return target;
  return {};
}

// "AB12" → row 12, column 28; false for anything else or outside the sheet.
bool parseReference(const char* ref, int& row, int& col) {
  int c = 0, r = 0;
  const char* p = ref;
  for (; *p >= 'A' && *p <= 'Z'; ++p) {
    c = c * 26 + (*p - 'A' + 1);
    if (c > kMaxColumns) return false;
  }
  if (p == ref) return false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    r = r * 10 + (*p - '0');
    if (r > kMaxRows) return false;
  }
  if (*p != '\0' || r == 0) return false;
  row = r;
  col = c;
  return true;
}

bool isOldBinaryWorkbook(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1");
}

}  // namespace

Worksheet readXlsxFirstSheet(const QString& path) {
  if (!QFile::exists(path)) fail(path, QStringLiteral("файл не найден"));
  if (isOldBinaryWorkbook(path))
    fail(path, QStringLiteral("книги старого формата Excel (.xls) не читаются; сохраните книгу в формате .xlsx"));
  Package pkg(path);

  std::string workbookPart = findTarget(pkg.relationships(""), "/officeDocument", true);
  if (workbookPart.empty()) workbookPart = "xl/workbook.xml";
  const pugi::xml_document workbook = pkg.xml(workbookPart);
  const pugi::xml_node wbRoot = workbook.first_child();
  const bool date1904 = child(wbRoot, "workbookPr").attribute("date1904").as_bool();
  const pugi::xml_node firstSheet = child(child(wbRoot, "sheets"), "sheet");
  if (!firstSheet) fail(path, QStringLiteral("в книге нет листов"));

  const auto rels = pkg.relationships(workbookPart);
  const std::string sheetPart = findTarget(rels, relId(firstSheet), false);
  if (sheetPart.empty()) fail(path, QStringLiteral("лист не найден"));

  std::vector<QString> strings;
  if (const std::string part = findTarget(rels, "/sharedStrings", true); !part.empty() && pkg.has(part)) {
    const pugi::xml_document doc = pkg.xml(part);
    forChildren(doc.first_child(), "si", [&](pugi::xml_node si) { strings.push_back(itemText(si)); });
  }

  std::vector<bool> dateStyle;  // by cell format index
  if (const std::string part = findTarget(rels, "/styles", true); !part.empty() && pkg.has(part)) {
    const pugi::xml_document doc = pkg.xml(part);
    const pugi::xml_node root = doc.first_child();
    std::map<int, bool> custom;
    forChildren(child(root, "numFmts"), "numFmt", [&](pugi::xml_node f) {
      custom[f.attribute("numFmtId").as_int()] = isDateFormatCode(QString::fromUtf8(f.attribute("formatCode").value()));
    });
    forChildren(child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
      const int id = xf.attribute("numFmtId").as_int();
      auto it = custom.find(id);
      dateStyle.push_back(it != custom.end() ? it->second : isBuiltInDateFormat(id));
    });
  }

  Worksheet sheet;
  try {
    sheet.setName(QString::fromUtf8(firstSheet.attribute("name").value()));
  } catch (const vb::Error&) {
    // A name this program would not give a sheet; the values matter, not the name.
  }

  const pugi::xml_document sheetDoc = pkg.xml(sheetPart);
  int rowNumber = 0;
  forChildren(child(sheetDoc.first_child(), "sheetData"), "row", [&](pugi::xml_node rowNode) {
    rowNumber = rowNode.attribute("r") ? rowNode.attribute("r").as_int() : rowNumber + 1;
    if (rowNumber < 1 || rowNumber > kMaxRows) return;
    int colNumber = 0;
    forChildren(rowNode, "c", [&](pugi::xml_node c) {
      int r = rowNumber, col = colNumber + 1;
      if (c.attribute("r") && !parseReference(c.attribute("r").value(), r, col)) return;
      colNumber = col;
      const std::string_view type = c.attribute("t").value();
      const pugi::xml_node v = child(c, "v");
      const QString text = QString::fromUtf8(v.child_value());
      vb::Variant value;
      if (type == "s") {
        const size_t i = size_t(text.toLongLong());
        if (v && i < strings.size()) value = strings[i];
      } else if (type == "inlineStr") {
        value = itemText(child(c, "is"));
      } else if (type == "str" || type == "e") {
        value = unescape(text);
      } else if (type == "b") {
        if (v) value = text.trimmed() == u"1";
      } else if (type == "d") {
        if (auto d = vb::Date::fromStorageText(QStringView(text).left(19))) value = *d;
        else if (v) value = text;
      } else if (v) {
        bool ok = false;
        double d = text.toDouble(&ok);
        const size_t style = size_t(c.attribute("s").as_int());
        if (!ok) {
          value = text;
        } else if (style < dateStyle.size() && dateStyle[style] && d >= 0.0) {
          if (date1904) d += 1462.0;
          else if (d >= 1.0 && d < 61.0) d += 1.0;  // Excel counts a 29 February 1900
          value = vb::Date(d);
        } else {
          value = d;
        }
      }
      if (!value.isEmpty()) sheet.setValue(r, col, value);
    });
  });
  return sheet;
}

}  // namespace xl
