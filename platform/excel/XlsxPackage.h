#pragma once
// The parts of an .xlsx file as the reader and the patcher find them: the zip package,
// its XML parts and their relationships, and the workbook's first sheet with the parts
// it draws on. Whatever prefix a writer gave its elements, they are found by their local
// names. For the Excel classes only; the program uses XlsxReader and XlsxPatcher.
#include <QString>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct zip;

namespace xl::package {

// The name of an element or attribute without its namespace prefix.
std::string_view localName(const char* name);
// The prefix with its colon ("x:" for "x:worksheet", "" without one).
std::string prefixOf(const char* name);
pugi::xml_node child(pugi::xml_node parent, std::string_view name);

template <class F>
void forChildren(pugi::xml_node parent, std::string_view name, F f) {
  for (pugi::xml_node c = parent.first_child(); c;) {
    const pugi::xml_node next = c.next_sibling();  // f may remove c
    if (localName(c.name()) == name) f(c);
    c = next;
  }
}

// The relationship id of an element (r:id, whatever the prefix).
pugi::xml_attribute relIdAttribute(pugi::xml_node node);

// How the parts are parsed so that a part written back says what it said: the
// declaration kept, a text of blanks alone kept as the cell's text it is, line breaks in
// attributes not turned into blanks.
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_wconv_attribute) | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

// What a libzip error code means.
QString zipErrorText(int code);

// Raises error 1004 "Не удалось прочитать книгу <path>: <reason>".
[[noreturn]] void failRead(const QString& path, const QString& reason);

// A part's relationships: (id, target) and (type, target) pairs, targets as package paths.
using Relationships = std::vector<std::pair<std::string, std::string>>;
// The target of the relationship whose id is `key`, or whose type ends with `key`.
std::string findTarget(const Relationships& rels, std::string_view key, bool bySuffix);
// Where the relationships of a part are kept ("xl/_rels/workbook.xml.rels").
std::string relationshipsPart(const std::string& part);

class Package {
 public:
  // Opens the file read-only; error 1004 naming the file when it is no zip package.
  explicit Package(const QString& path);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  bool has(const std::string& name) const;
  // The part's bytes as stored (uncompressed); error 1004 when it is missing or damaged.
  std::string bytes(const std::string& name) const;
  pugi::xml_document xml(const std::string& name) const;
  Relationships relationships(const std::string& part) const;
  // Every part's name, in the order of the package.
  std::vector<std::string> names() const;
  const QString& path() const { return path_; }

 private:
  QString path_;
  ::zip* zip_;
};

// The workbook part and its first sheet, with the parts the sheet's cells draw on.
struct FirstSheet {
  std::string workbookPart;  // "xl/workbook.xml"
  pugi::xml_document workbook;
  Relationships workbookRels;
  std::string sheetPart;     // "xl/worksheets/sheet1.xml"
  std::string sharedStringsPart;  // "" when the workbook has none
  std::string stylesPart;         // "" when the workbook has none
  QString name;
};
// Error 1004 for a file in the binary .xls format (with the advice to save it as .xlsx),
// a package without a workbook or a workbook without sheets.
FirstSheet locateFirstSheet(const Package& pkg);

// For each cell format (xf) of the styles part, in order: whether it shows a date or time.
std::vector<bool> dateStyles(const pugi::xml_document& styles);

// A string item (<si> or <is>) as its text: plain text, or the runs of rich text; the
// phonetic hints of East Asian texts are not part of the value.
QString itemText(pugi::xml_node item);
// Texts of the file format escape characters XML cannot hold as _xHHHH_; these are the
// two directions.
QString unescapeText(QString s);
std::string escapeText(const QString& s);

// "AB12" → row 12, column 28; false for anything else or outside the sheet.
bool parseCellReference(std::string_view ref, int& row, int& col);
std::string columnLetters(int col);
std::string cellReference(int row, int col);

}  // namespace xl::package
