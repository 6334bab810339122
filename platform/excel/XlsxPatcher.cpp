/*
 * Reads a whole workbook into memory, edits its parts as XML trees and writes every part back into
 * a new zip. The constructor loads the bytes, finds the first sheet, numbers its rows and cells
 * and gives each shared formula its own text; the editing methods rely on that. Parts are parsed
 * when first needed, and a name in the set of changed parts decides whether a part is serialised
 * from its tree or written as the bytes that were read. Inserting rows runs a fixed series of
 * steps, the first of which moves the sheet's rows. Saving a changed workbook first drops computed
 * values and the calculation chain.
 */
#include "XlsxPatcher.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <zip.h>

#include "FormulaReferences.h"
#include "VbError.h"
#include "Worksheet.h"
#include "XlsxPackage.h"

namespace xl {

using namespace package;
using formula::Reference;

namespace {

// Excel's answer to anything it refuses: "Application-defined or object-defined error".
[[noreturn]] void refuse() { vb::raise(1004, QStringLiteral("Excel")); }

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
  // Both values go in with one arg call, so a path that itself contains "%2" is not taken for the
  // place of the reason.
  throw vb::Error(1004, QStringLiteral("Не удалось сохранить книгу %1: %2").arg(path, reason), QStringLiteral("Excel"));
}

// Serial 61 is 1 March 1900: before it Excel's day count is off by its phantom
// 29 February 1900, and before 1 January 1900 it has no dates at all.
constexpr double kFirstExcelDate = 61.0;
// The built-in short date ("14.03.2024" in a Russian Excel).
constexpr int kShortDateFormat = 14;

// Collects what pugixml writes in pieces; each call appends to the string.
struct StringWriter final : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Written raw, without indentation, so that no blanks appear between elements that had none. The
// declaration is part of the tree when the source had one, and pugixml then writes no second one.
std::string serialise(const pugi::xml_document& doc) {
  StringWriter w;
  doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
  return w.out;
}

std::string numberText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void setText(pugi::xml_node node, const std::string& text) { node.text().set(text.c_str()); }

// Sets the attribute, adding it when the element has none.
template <class V>
void setAttribute(pugi::xml_node node, const char* name, V value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value);
}

// Relies on the cell having its reference, which indexRowsAndCells writes into every cell and
// cellNode into each new one.
int columnOf(pugi::xml_node cell) {
  int r = 0, c = 0;
  parseCellReference(cell.attribute("r").value(), r, c);
  return c;
}

void setReference(pugi::xml_node cell, int row, int col) {
  setAttribute(cell, "r", cellReference(row, col).c_str());
}

// True for a line break anywhere in the text too, not just at its ends. Such texts need
// xml:space="preserve", or a reader may trim or fold their blanks.
bool startsOrEndsWithBlank(const QString& s) {
  return !s.isEmpty() && (s.front().isSpace() || s.back().isSpace() || s.contains(u'\n'));
}

// A <t> element holding the text.
void appendText(pugi::xml_node parent, const std::string& prefix, const QString& text) {
  pugi::xml_node t = parent.append_child((prefix + "t").c_str());
  setText(t, escapeText(text));
  if (startsOrEndsWithBlank(text)) t.append_attribute("xml:space") = "preserve";
}

// An area of the given columns over rows first..last.
std::string rowsOfArea(const Reference& a, int first, int last) {
  // Whole rows stay whole rows; a single cell becomes an area with its column on both sides, so
  // C27 over rows 27 to 29 gives C27:C29. The row numbers are made relative. Whole columns must
  // not come here, as they would be turned into an area.
  Reference r = a;
  r.kind = a.kind == Reference::Rows ? Reference::Rows : Reference::Area;
  r.row1 = first;
  r.row2 = last;
  r.absRow1 = r.absRow2 = false;
  if (a.kind == Reference::Cell) r.col2 = a.col1, r.absCol2 = a.absCol1;
  return formula::referenceText(r);
}

}  // namespace

// All the state of an open workbook. The node handles kept here point into the trees in docs, so a
// tree must stay in place once a handle to it has been taken.
struct XlsxPatcher::Impl {
  QString path;
  std::vector<std::string> names;       // every part, in the package's order
  std::map<std::string, std::string> bytes;  // as read
  std::map<std::string, pugi::xml_document> docs;  // parts read as XML, by name
  std::set<std::string> changed;        // parts written back from docs
  std::set<std::string> dropped;        // parts left out

  std::string workbookPart, sheetPart, stringsPart, stylesPart;
  QString sheetName;
  Relationships workbookRels, sheetRels;

  pugi::xml_node sheetData;
  std::string prefix;  // of the sheet's elements ("" or "x:")
  // Row number to row element, for the rows the sheet really has. It must hold the same numbers as
  // the elements' r attributes and follow the same order as the elements in sheetData.
  std::map<int, pugi::xml_node> rows;

  bool stringsIndexed = false;
  std::unordered_map<QString, int> stringIndex;  // plain texts of the shared string table
  // Counts every item of the table, rich text included, because a cell names a string by its
  // position among all of them.
  int stringItems = 0;

  bool stylesRead = false;
  std::vector<bool> dateStyle;
  // Keeps a column of dates from adding one new format per cell: the first date makes the format,
  // the others take it from here.
  std::map<int, int> datedStyle;  // a cell format → the same with the short date

  // Parses a part on first use and keeps the tree. The reference stays valid while other parts are
  // loaded, since a std::map does not move its elements. Reading through it does not mark the
  // part: whoever edits the tree must add the name to changed, or save writes the old bytes.
  pugi::xml_document& doc(const std::string& part) {
    auto it = docs.find(part);
    if (it != docs.end()) return it->second;
    const auto b = bytes.find(part);
    if (b == bytes.end()) failRead(path, QStringLiteral("нет части %1").arg(QString::fromStdString(part)));
    pugi::xml_document& d = docs[part];
    if (!d.load_buffer(b->second.data(), b->second.size(), kParseOptions))
      failRead(path, QStringLiteral("часть %1 не является XML").arg(QString::fromStdString(part)));
    return d;
  }

  // Sheet names differ in more than case in Excel, so a formula may spell the name in other
  // letters.
  bool isThisSheet(const QString& name) const { return name.compare(sheetName, Qt::CaseInsensitive) == 0; }

  // The worksheet parts of the workbook other than the first.
  std::vector<std::string> otherSheets() {
    std::vector<std::string> out;
    forChildren(child(doc(workbookPart).document_element(), "sheets"), "sheet", [&](pugi::xml_node s) {
      const std::string part = findTarget(workbookRels, relIdAttribute(s).value(), false);
      // Sheets whose relationship leads nowhere or to a part the package lacks are passed over, so
      // callers can open each name they get.
      if (!part.empty() && part != sheetPart && bytes.count(part)) out.push_back(part);
    });
    return out;
  }

  template <class F>
  void forEachCell(F f) {
    // Goes by ascending row number. The function must not add or remove entries of rows while this
    // runs. The row number is copied into the capture because a structured binding could not be
    // captured directly before C++20.
    for (auto& [r, row] : rows) forChildren(row, "c", [&, r = r](pugi::xml_node c) { f(r, c); });
  }

  void indexRowsAndCells();
  void unshareFormulas();
  pugi::xml_node rowNode(int row);
  pugi::xml_node cellNode(int row, int col);
  int sharedString(const QString& text);
  void countStringReference();
  bool showsDate(int style);
  int withDateFormat(int style);
  void writeText(pugi::xml_node cell, const QString& text);
  void writeDate(pugi::xml_node cell, const vb::Date& date);

  void moveRows(int at, int count);
  void copyTemplate(int at, int count);
  void moveMerges(int at, int count);
  void moveAreaLists(int at, int count);
  void moveSheetMarks(int at, int count);
  void moveDrawings(int at, int count);
  void moveOtherReferences(int at, int count);
  void markForRecalculation();
  void dropCalculationChain();
};

// Fills prefix, sheetData and rows, so it must come before anything that looks up or creates a
// cell. It edits the tree but does not mark the sheet as changed: a workbook saved without edits
// keeps its bytes.
void XlsxPatcher::Impl::indexRowsAndCells() {
  const pugi::xml_node root = doc(sheetPart).document_element();
  prefix = prefixOf(root.name());
  sheetData = child(root, "sheetData");
  if (!sheetData) failRead(path, QStringLiteral("лист без ячеек"));
  // Rows and cells without their numbers follow on from the one before; they get them
  // written, so that every later step can rely on them.
  int rowNumber = 0;
  forChildren(sheetData, "row", [&](pugi::xml_node row) {
    // A row without a number that follows row 3 becomes row 4; the first row of the sheet becomes
    // row 1.
    rowNumber = row.attribute("r") ? row.attribute("r").as_int() : rowNumber + 1;
    // A number that is not readable comes out as 0 and is refused here. A number used twice is
    // refused as well, since rows could hold just one of the two elements.
    if (rowNumber < 1 || rowNumber > kMaxRows || rows.count(rowNumber))
      failRead(path, QStringLiteral("строки листа повреждены"));
    setAttribute(row, "r", rowNumber);
    rows[rowNumber] = row;
    int col = 0;
    forChildren(row, "c", [&](pugi::xml_node c) {
      // The default is the column after the previous cell, so a cell without a reference after B5
      // becomes C5. A reference that is there replaces it, but must name the row the cell stands
      // in.
      int r = rowNumber, cc = col + 1;
      if (c.attribute("r") && (!parseCellReference(c.attribute("r").value(), r, cc) || r != rowNumber))
        failRead(path, QStringLiteral("ячейки листа повреждены"));
      if (cc > kMaxColumns) failRead(path, QStringLiteral("ячейки листа повреждены"));
      setReference(c, rowNumber, cc);
      col = cc;
    });
  });
}

// A formula shared by a block of cells is written once, in the block's first cell; the
// others name it. Each cell gets its own text, so that rows can move apart.
void XlsxPatcher::Impl::unshareFormulas() {
  struct Master {
    int row, col;
    std::string text;
  };
  // Keyed by the si attribute, the number by which the cells of a block find their formula. All
  // masters are gathered before any cell is rewritten, so the order of the cells does not matter.
  std::map<std::string, Master> masters;
  forEachCell([&](int r, pugi::xml_node c) {
    const pugi::xml_node f = child(c, "f");
    if (std::string_view(f.attribute("t").value()) == "shared" && f.attribute("ref") && *f.child_value())
      masters[f.attribute("si").value()] = Master{r, columnOf(c), f.child_value()};
  });
  forEachCell([&](int r, pugi::xml_node c) {
    pugi::xml_node f = child(c, "f");
    if (std::string_view(f.attribute("t").value()) != "shared") return;
    const auto m = masters.find(f.attribute("si").value());
    if (m == masters.end()) {
      c.remove_child(f);  // a block without its first cell: the cell keeps its value
      return;
    }
    // The text moves by the distance from the master: "A2*2" in C2 becomes "A5*2" in C5, three
    // rows down. The master itself passes here with a distance of 0.
    setText(f, formula::moveRelative(m->second.text, r - m->second.row, columnOf(c) - m->second.col));
    f.remove_attribute("t");
    f.remove_attribute("si");
    // The block's area must go too: moveRows and copyTemplate treat a ref left on a formula as the
    // area of an array formula.
    f.remove_attribute("ref");
  });
}

// Returns the row, creating it when the sheet has none. A new row goes in front of the next higher
// one, since rows must stand in ascending order in the file.
pugi::xml_node XlsxPatcher::Impl::rowNode(int row) {
  if (auto it = rows.find(row); it != rows.end()) return it->second;
  const auto after = rows.upper_bound(row);
  pugi::xml_node node = after == rows.end() ? sheetData.append_child((prefix + "row").c_str())
                                            : sheetData.insert_child_before((prefix + "row").c_str(), after->second);
  node.append_attribute("r") = row;
  return rows[row] = node;
}

// Returns the cell, creating it and its row when needed. The search stops at the first cell
// further right, and a new cell goes in front of that one, so it relies on the cells of a row
// standing in ascending column order.
pugi::xml_node XlsxPatcher::Impl::cellNode(int row, int col) {
  pugi::xml_node r = rowNode(row);
  pugi::xml_node next;
  for (pugi::xml_node c : r.children()) {
    if (localName(c.name()) != "c") continue;
    const int cc = columnOf(c);
    if (cc == col) return c;
    if (cc > col) {
      next = c;
      break;
    }
  }
  pugi::xml_node c = next ? r.insert_child_before((prefix + "c").c_str(), next) : r.append_child((prefix + "c").c_str());
  setReference(c, row, col);
  r.remove_attribute("spans");  // a hint of the row's columns, no longer true
  // A new cell takes the format of its row, or else of its column, as in Excel.
  int style = -1;
  // The row's s attribute counts only when customFormat is set; otherwise the column ranges
  // decide, min and max included.
  if (r.attribute("customFormat").as_bool()) {
    style = r.attribute("s").as_int();
  } else {
    forChildren(child(doc(sheetPart).document_element(), "cols"), "col", [&](pugi::xml_node k) {
      if (k.attribute("min").as_int() <= col && col <= k.attribute("max").as_int() && k.attribute("style"))
        style = k.attribute("style").as_int();
    });
  }
  // Format 0 is what a cell without the attribute has, so it is not written.
  if (style > 0) c.append_attribute("s") = style;
  return c;
}

// Returns the position of the text in the shared string table, adding it when it is new. Call it
// once per cell written, as each call also counts one more use, and only when the workbook has a
// table.
int XlsxPatcher::Impl::sharedString(const QString& text) {
  pugi::xml_node sst = doc(stringsPart).document_element();
  if (!stringsIndexed) {
    forChildren(sst, "si", [&](pugi::xml_node si) {
      // Rich text is counted but not offered for reuse, because a cell sharing it would take on
      // its formatting. Of equal plain texts the first keeps its place, as emplace does not
      // overwrite.
      if (!child(si, "r")) stringIndex.emplace(itemText(si), stringItems);
      ++stringItems;
    });
    stringsIndexed = true;
  }
  changed.insert(stringsPart);
  countStringReference();
  if (auto it = stringIndex.find(text); it != stringIndex.end()) return it->second;
  appendText(sst.append_child((prefixOf(sst.name()) + "si").c_str()), prefixOf(sst.name()), text);
  setAttribute(sst, "uniqueCount", stringItems + 1);
  stringIndex.emplace(text, stringItems);
  // The position is the count before the addition: in a table of 5 items the new text gets index
  // 5, and uniqueCount becomes 6.
  return stringItems++;
}

// The table counts the cells that use it; the count is only kept when the table has one.
void XlsxPatcher::Impl::countStringReference() {
  // Called for copied cells as well, where the string itself is already in the table and just its
  // use is new.
  if (stringsPart.empty()) return;
  pugi::xml_node sst = doc(stringsPart).document_element();
  if (pugi::xml_attribute count = sst.attribute("count")) {
    count.set_value(count.as_llong() + 1);
    changed.insert(stringsPart);
  }
}

// Loads the list of date formats on first use. A format number outside the list counts as showing
// no date.
bool XlsxPatcher::Impl::showsDate(int style) {
  if (!stylesRead) {
    if (!stylesPart.empty()) dateStyle = dateStyles(doc(stylesPart));
    stylesRead = true;
  }
  return style >= 0 && size_t(style) < dateStyle.size() && dateStyle[size_t(style)];
}

// Returns the number of a format that is the given one with the short date, adding it to the
// styles when needed. showsDate must have run before, since the new entry is pushed onto the list
// it loads.
int XlsxPatcher::Impl::withDateFormat(int style) {
  if (auto it = datedStyle.find(style); it != datedStyle.end()) return it->second;
  pugi::xml_node xfs = child(doc(stylesPart).document_element(), "cellXfs");
  if (!xfs) return style;  // a workbook without cell formats: the day number shows as it is
  pugi::xml_node base;
  int n = 0;
  forChildren(xfs, "xf", [&](pugi::xml_node xf) {
    if (n++ == style) base = xf;
  });
  // Copying the base keeps font, borders, fill and alignment. When the cell names a format the
  // styles do not have, a bare one is made instead.
  pugi::xml_node xf = base ? xfs.append_copy(base) : xfs.append_child((prefixOf(xfs.name()) + "xf").c_str());
  setAttribute(xf, "numFmtId", kShortDateFormat);
  setAttribute(xf, "applyNumberFormat", 1);
  // After the loop n is the number of formats found, and so the index of the new one: with 12
  // formats the copy gets index 12 and the count becomes 13.
  setAttribute(xfs, "count", n + 1);
  // Keeps the list in step with the styles, so that a later date in the same cell is seen to have
  // a date format already.
  dateStyle.push_back(true);
  changed.insert(stylesPart);
  return datedStyle[style] = n;
}

// Expects a cell without content and without a t attribute, as setValue leaves it; a second t
// would make the XML invalid.
void XlsxPatcher::Impl::writeText(pugi::xml_node cell, const QString& text) {
  if (!stringsPart.empty()) {
    cell.append_attribute("t") = "s";
    setText(cell.append_child((prefix + "v").c_str()), std::to_string(sharedString(text)));
  } else {
    cell.append_attribute("t") = "inlineStr";
    appendText(cell.append_child((prefix + "is").c_str()), prefix, text);
  }
}

void XlsxPatcher::Impl::writeDate(pugi::xml_node cell, const vb::Date& date) {
  // Day numbers from 61 on agree with Excel's: 14 March 2024 is 45365. Values from 0 up to 1 are
  // times of day, 0.5 being noon. Dates in between and negative ones are written as text.
  const double serial = date.serial();
  // A workbook without formats cannot show a date: it gets the date's text.
  if (!(serial >= kFirstExcelDate || (serial >= 0.0 && serial < 1.0)) || stylesPart.empty())
    return writeText(cell, date.toDisplayText());
  const int style = cell.attribute("s").as_int();
  if (!showsDate(style)) setAttribute(cell, "s", withDateFormat(style));
  // No t attribute is set: the cell holds a plain number, and its format alone makes it a date.
  setText(cell.append_child((prefix + "v").c_str()), numberText(serial));
}

// ---------------------------------------------------------------------------------------
// Inserting rows.

void XlsxPatcher::Impl::moveRows(int at, int count) {
  // A new map is built because moving entries in place could overwrite one not yet moved. With at
  // 5 and count 2, row 5 becomes 7 while the old 7 becomes 9. The elements keep their order, so
  // nothing moves in the tree.
  std::map<int, pugi::xml_node> moved;
  for (auto& [r, row] : rows) {
    const int to = r >= at ? r + count : r;
    if (to != r) {
      setAttribute(row, "r", to);
      forChildren(row, "c", [&](pugi::xml_node c) { setReference(c, to, columnOf(c)); });
    }
    moved[to] = row;
  }
  rows = std::move(moved);
  // A reference without a sheet name means this sheet here, as these formulas stand on it.
  // References into other workbooks stay.
  const auto affected = [&](const Reference& r) { return !r.external && (!r.sheet || isThisSheet(*r.sheet)); };
  forEachCell([&](int, pugi::xml_node c) {
    pugi::xml_node f = child(c, "f");
    if (!f) return;
    // Formulas above the insertion are rewritten too, since they may point at rows below it.
    setText(f, formula::insertRows(f.child_value(), at, count, affected));
    if (pugi::xml_attribute ref = f.attribute("ref"))  // the cells of an array formula
      ref.set_value(formula::insertRows(ref.value(), at, count, affected, false).c_str());
  });
}

void XlsxPatcher::Impl::copyTemplate(int at, int count) {
  // moveRows has already run, so the template now stands at at + count. With at 27 and count 3 it
  // is row 30, and the copies become rows 27, 28 and 29.
  const auto it = rows.find(at + count);
  if (it == rows.end()) return;  // an empty row: nothing to copy
  const pugi::xml_node original = it->second;
  for (int i = 0; i < count; ++i) {
    const int to = at + i;
    // Each copy goes directly in front of the template and so behind the copies made before it,
    // which keeps the rows ascending.
    pugi::xml_node copy = sheetData.insert_copy_before(original, original);
    setAttribute(copy, "r", to);
    forChildren(copy, "c", [&](pugi::xml_node c) {
      setReference(c, to, columnOf(c));
      if (std::string_view(c.attribute("t").value()) == "s") countStringReference();
      pugi::xml_node f = child(c, "f");
      if (!f) return;
      // The template's formula was already moved down by moveRows, so it is taken back up by the
      // distance to the copy: "B30*C30" in row 30 gives "B27*C27" in row 27, three rows up.
      setText(f, formula::moveRelative(f.child_value(), to - (at + count), 0));
      if (pugi::xml_attribute ref = f.attribute("ref"))
        ref.set_value(formula::moveRelative(ref.value(), to - (at + count), 0).c_str());
    });
    rows[to] = copy;
  }
}

// Merged areas move with their cells; those that lie within the template row are
// merged again in each copy.
void XlsxPatcher::Impl::moveMerges(int at, int count) {
  pugi::xml_node merges = child(doc(sheetPart).document_element(), "mergeCells");
  if (!merges) return;
  const auto always = [](const Reference&) { return true; };
  // Gathered first and appended after the loop, which would otherwise come upon the new areas and
  // move them as well.
  std::vector<std::string> copies;
  forChildren(merges, "mergeCell", [&](pugi::xml_node m) {
    const std::string ref = m.attribute("ref").value();
    // The last argument false makes an area that starts at the row move whole instead of growing
    // over the copies.
    const std::string moved = formula::insertRows(ref, at, count, always, false);
    const auto areas = formula::referencesIn(ref);
    // The test looks at the area before the move, when the template was still row at. With at 27
    // and count 2, "B27:D27" moves to "B29:D29", and the copies, moved by -2 and -1, are "B27:D27"
    // and "B28:D28".
    if (areas.size() == 1 && areas[0].kind == Reference::Area && areas[0].row1 == at && areas[0].row2 == at)
      for (int i = 0; i < count; ++i) copies.push_back(formula::moveRelative(moved, i - count, 0));
    m.attribute("ref").set_value(moved.c_str());
  });
  for (const std::string& ref : copies)
    merges.append_child((prefix + "mergeCell").c_str()).append_attribute("ref") = ref.c_str();
  if (merges.attribute("count")) merges.attribute("count") = int(std::distance(merges.begin(), merges.end()));
}

// Conditional formats, validations and the like name their cells by lists of areas. An
// area moves with its cells; one that held the template row gets the copies' rows too,
// added at the end of the list, where they keep the rule's formulas pointing at their
// own rows.
void XlsxPatcher::Impl::moveAreaLists(int at, int count) {
  const auto always = [](const Reference&) { return true; };
  const auto affected = [&](const Reference& r) { return !r.external && (!r.sheet || isThisSheet(*r.sheet)); };
  // With at 27 and count 3, "B27:D30" becomes "B30:D33 B27:D29": the moved area first, then the
  // copies' rows. Areas are read from the old value, so their rows still compare with at.
  auto moveList = [&](pugi::xml_attribute sqref) {
    if (!sqref) return;
    std::string list = formula::insertRows(sqref.value(), at, count, always, false);
    for (const Reference& a : formula::referencesIn(sqref.value())) {
      // Whole columns hold the new rows already.
      if (a.kind == Reference::Columns) continue;
      // The corners may be given in either order, so the upper row is looked for.
      const int first = a.kind == Reference::Cell ? a.row1 : std::min(a.row1, a.row2);
      if (first == at) list += " " + rowsOfArea(a, at, at + count - 1);
    }
    sqref.set_value(list.c_str());
  };
  auto moveFormulas = [&](pugi::xml_node parent) {
    // The prefix covers the formula of a conditional format and the formula1 and formula2 of a
    // validation.
    for (pugi::xml_node f : parent.children())
      if (localName(f.name()).substr(0, 7) == "formula") setText(f, formula::insertRows(f.child_value(), at, count, affected));
  };
  const pugi::xml_node root = doc(sheetPart).document_element();
  forChildren(root, "conditionalFormatting", [&](pugi::xml_node cf) {
    moveList(cf.attribute("sqref"));
    forChildren(cf, "cfRule", moveFormulas);
  });
  forChildren(child(root, "dataValidations"), "dataValidation", [&](pugi::xml_node dv) {
    moveList(dv.attribute("sqref"));
    moveFormulas(dv);
  });
  forChildren(child(root, "ignoredErrors"), "ignoredError", [&](pugi::xml_node e) { moveList(e.attribute("sqref")); });
  forChildren(child(root, "protectedRanges"), "protectedRange", [&](pugi::xml_node p) { moveList(p.attribute("sqref")); });
}

void XlsxPatcher::Impl::moveSheetMarks(int at, int count) {
  const auto always = [](const Reference&) { return true; };
  const pugi::xml_node root = doc(sheetPart).document_element();
  // The used area and the filter take the default of the last argument, unlike the links below:
  // starting at the row, they are to include the copies, while a link goes down with its cell.
  if (pugi::xml_attribute dim = child(root, "dimension").attribute("ref"))
    dim.set_value(formula::insertRows(dim.value(), at, count, always).c_str());
  if (pugi::xml_attribute filter = child(root, "autoFilter").attribute("ref"))
    filter.set_value(formula::insertRows(filter.value(), at, count, always).c_str());
  forChildren(child(root, "hyperlinks"), "hyperlink", [&](pugi::xml_node h) {
    if (pugi::xml_attribute ref = h.attribute("ref"))
      ref.set_value(formula::insertRows(ref.value(), at, count, always, false).c_str());
  });
  // A page break lies below the row it names.
  forChildren(child(root, "rowBreaks"), "brk", [&](pugi::xml_node b) {
    // A break under row 26 stays when rows go in at 27, as it lies above them. One under row 27
    // with count 3 goes to 30, where the template row now is.
    if (b.attribute("id").as_int() >= at) b.attribute("id") = b.attribute("id").as_int() + count;
  });
}

// Pictures anchored to cells (rows counted from 0 there) move with the rows below.
void XlsxPatcher::Impl::moveDrawings(int at, int count) {
  for (const auto& [type, part] : sheetRels) {
    // The list holds every target twice, under its id and under its type; the test for the type's
    // ending picks one of them, so that a drawing is not moved twice. The slash keeps out types
    // such as vmlDrawing.
    if (type.size() < 8 || type.compare(type.size() - 8, 8, "/drawing") != 0 || !bytes.count(part)) continue;
    bool moved = false;
    for (pugi::xml_node anchor : doc(part).document_element().children()) {
      for (const char* corner : {"from", "to"}) {
        pugi::xml_node row = child(child(anchor, corner), "row");
        // The stored row 26 is row 27 of the sheet. The two corners are tested apart: a picture
        // that begins above the insertion and ends below it is stretched, one wholly below moves.
        if (row && row.text().as_int() + 1 >= at) {
          row.text().set(row.text().as_int() + count);
          moved = true;
        }
      }
    }
    if (moved) changed.insert(part);
  }
}

// Defined names (the print area and titles among them) and the other sheets' formulas
// move where they name this sheet.
void XlsxPatcher::Impl::moveOtherReferences(int at, int count) {
  // Unlike on the first sheet, a reference must name the sheet here: without a name it means the
  // sheet its formula stands on.
  const auto named = [&](const Reference& r) { return !r.external && r.sheet && isThisSheet(*r.sheet); };
  forChildren(child(doc(workbookPart).document_element(), "definedNames"), "definedName", [&](pugi::xml_node n) {
    const std::string moved = formula::insertRows(n.child_value(), at, count, named);
    // Comparing first keeps a part that has nothing to move out of changed, so that it is written
    // back byte for byte.
    if (moved == n.child_value()) return;
    setText(n, moved);
    changed.insert(workbookPart);
  });
  for (const std::string& part : otherSheets()) {
    forChildren(child(doc(part).document_element(), "sheetData"), "row", [&](pugi::xml_node row) {
      forChildren(row, "c", [&](pugi::xml_node c) {
        pugi::xml_node f = child(c, "f");
        if (!f) return;
        const std::string moved = formula::insertRows(f.child_value(), at, count, named);
        if (moved == f.child_value()) return;
        setText(f, moved);
        changed.insert(part);
      });
    });
  }
}

// Values written here may feed formulas anywhere in the workbook: no formula keeps its
// last computed value, and the workbook asks to be computed when it is opened.
void XlsxPatcher::Impl::markForRecalculation() {
  bool formulas = false;
  std::vector<std::string> sheets = otherSheets();
  sheets.push_back(sheetPart);
  for (const std::string& part : sheets) {
    bool stripped = false;
    forChildren(child(doc(part).document_element(), "sheetData"), "row", [&](pugi::xml_node row) {
      forChildren(row, "c", [&](pugi::xml_node c) {
        if (!child(c, "f")) return;
        formulas = true;
        if (pugi::xml_node v = child(c, "v")) c.remove_child(v), stripped = true;
        // The type described the value just removed, such as a text or an error, and would be
        // wrong for a cell without one.
        if (c.attribute("t")) c.remove_attribute("t"), stripped = true;
      });
    });
    if (stripped) changed.insert(part);
  }
  // Without formulas there is nothing to compute, and the workbook part is left as it is.
  if (!formulas) return;
  // calcPr stands after the defined names and before whatever follows them.
  pugi::xml_node book = doc(workbookPart).document_element();
  pugi::xml_node calc = child(book, "calcPr");
  if (!calc) {
    pugi::xml_node after;
    // The names are in the order the format prescribes, so the last one found is the element
    // calcPr has to follow.
    for (const char* name : {"sheets", "functionGroups", "externalReferences", "definedNames"})
      if (pugi::xml_node n = child(book, name)) after = n;
    const std::string name = prefixOf(book.name()) + "calcPr";
    calc = after ? book.insert_child_after(name.c_str(), after) : book.append_child(name.c_str());
  }
  setAttribute(calc, "fullCalcOnLoad", 1);
  changed.insert(workbookPart);
}

// Excel's list of the formulas in the order it last computed them names cells that may
// have moved; Excel makes a new one when it has none.
void XlsxPatcher::Impl::dropCalculationChain() {
  // The part, its relationship and its content type have to go together; a package that still
  // names a part it lacks is taken for damaged. Running this again on a later save finds nothing
  // more to remove.
  const std::string chain = findTarget(workbookRels, "/calcChain", true);
  if (chain.empty()) return;
  dropped.insert(chain);
  const std::string relsPart = relationshipsPart(workbookPart);
  if (bytes.count(relsPart)) {
    forChildren(doc(relsPart).document_element(), "Relationship", [&](pugi::xml_node r) {
      const std::string_view type = r.attribute("Type").value();
      if (type.size() >= 10 && type.substr(type.size() - 10) == "/calcChain") r.parent().remove_child(r);
    });
    changed.insert(relsPart);
  }
  if (bytes.count("[Content_Types].xml")) {
    forChildren(doc("[Content_Types].xml").document_element(), "Override", [&](pugi::xml_node o) {
      // Content types name parts with a leading slash, package paths have none:
      // "/xl/calcChain.xml" stands for "xl/calcChain.xml".
      if (o.attribute("PartName").value() == "/" + chain) o.parent().remove_child(o);
    });
    changed.insert("[Content_Types].xml");
  }
}

// ---------------------------------------------------------------------------------------

XlsxPatcher::XlsxPatcher(const QString& path) : d_(std::make_unique<Impl>()) {
  Impl& d = *d_;
  d.path = path;
  const Package pkg(path);
  d.names = pkg.names();
  // Everything is read now and the package closes at the end of the constructor, so save can later
  // write over the file the workbook came from.
  for (const std::string& name : d.names) d.bytes[name] = pkg.bytes(name);
  FirstSheet first = locateFirstSheet(pkg);
  d.workbookPart = first.workbookPart;
  d.sheetPart = first.sheetPart;
  d.stringsPart = first.sharedStringsPart;
  d.stylesPart = first.stylesPart;
  d.sheetName = first.name;
  d.workbookRels = std::move(first.workbookRels);
  d.sheetRels = pkg.relationships(first.sheetPart);
  // The tree is handed over before the steps below, which get their trees from docs; the workbook
  // part is thus not parsed a second time.
  d.docs[d.workbookPart] = std::move(first.workbook);
  // Formulas are unshared second, because that step walks the indexed rows and takes distances
  // from the references written here.
  d.indexRowsAndCells();
  d.unshareFormulas();
}

XlsxPatcher::~XlsxPatcher() = default;

QString XlsxPatcher::sheetName() const { return d_->sheetName; }

void XlsxPatcher::setValue(int row, int col, const vb::Variant& value) {
  if (row < 1 || row > kMaxRows || col < 1 || col > kMaxColumns) refuse();
  // Values are checked before the cell is looked up, as the lookup may create a row and a cell: a
  // refused value leaves the workbook as it was.
  switch (value.type()) {
    case vb::VarType::String:
      if (value.stringRef().size() > kMaxTextLength) refuse();
      break;
    case vb::VarType::Empty:
    case vb::VarType::Null:
    case vb::VarType::Date:
    case vb::VarType::Boolean:
      break;
    default:
      if (!std::isfinite(value.toDouble())) refuse();
      break;
  }
  Impl& d = *d_;
  pugi::xml_node cell = d.cellNode(row, col);
  while (pugi::xml_node c = cell.first_child()) cell.remove_child(c);
  // The children removed above include a formula, so writing a value replaces it. The type goes
  // too, since the writers below append their own, and a number has none.
  cell.remove_attribute("t");
  d.changed.insert(d.sheetPart);
  switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return;
    case vb::VarType::String:
      return d.writeText(cell, value.stringRef());
    case vb::VarType::Date:
      return d.writeDate(cell, value.toDate());
    case vb::VarType::Boolean:
      cell.append_attribute("t") = "b";
      setText(cell.append_child((d.prefix + "v").c_str()), value.toBool() ? "1" : "0");
      return;
    default:
      setText(cell.append_child((d.prefix + "v").c_str()), numberText(value.toDouble()));
      return;
  }
}

void XlsxPatcher::insertCopiesOfRow(int row, int count) {
  Impl& d = *d_;
  // Limiting count here also keeps the sums below from overflowing.
  if (row < 1 || row > kMaxRows || count < 0 || count > kMaxRows) refuse();
  if (count == 0) return;
  const int last = d.rows.empty() ? 0 : d.rows.rbegin()->first;
  // Both the copies and the last existing row must fit on the sheet. Rows that all lie above the
  // insertion do not move, so their number does not matter then.
  if (row + count > kMaxRows || (last >= row && last + count > kMaxRows)) refuse();
  // The rows must move first, because copyTemplate looks for the template at its new place. The
  // later steps read their old positions from the file's own attributes and each must run just
  // once.
  d.moveRows(row, count);
  d.copyTemplate(row, count);
  d.moveMerges(row, count);
  d.moveAreaLists(row, count);
  d.moveSheetMarks(row, count);
  d.moveDrawings(row, count);
  d.moveOtherReferences(row, count);
  d.changed.insert(d.sheetPart);
}

void XlsxPatcher::save(const QString& path) {
  Impl& d = *d_;
  // With nothing changed both steps are skipped, and the parts are written with the bytes they
  // were read with.
  if (!d.changed.empty()) {
    d.markForRecalculation();
    d.dropCalculationChain();
  }
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) failWrite(path, zipErrorText(err));
  // The archive reads the parts' bytes when it is closed.
  std::vector<std::string> written;
  // The archive keeps pointers to the strings' characters. Growth of the vector would move the
  // strings, and a short one holds its characters inside itself, so room for all is made
  // beforehand.
  written.reserve(d.names.size());
  auto fail = [&] {
    // The text belongs to the archive and must be copied before the archive is discarded.
    // Discarding leaves a file already at the path as it was.
    const QString reason = QString::fromUtf8(zip_strerror(z));
    zip_discard(z);
    failWrite(path, reason);
  };
  for (const std::string& name : d.names) {
    if (d.dropped.count(name)) continue;
    // Names ending in a slash are folder entries, which have no content and are added in their own
    // way.
    if (!name.empty() && name.back() == '/') {
      if (zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) fail();
      continue;
    }
    written.push_back(d.changed.count(name) ? serialise(d.doc(name)) : d.bytes[name]);
    zip_source_t* src = zip_source_buffer(z, written.back().data(), written.back().size(), 0);
    if (!src) fail();
    if (zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
      // The archive takes over the source only when adding succeeds; after a failure it is still
      // ours to free.
      zip_source_free(src);
      fail();
    }
  }
  // The file is written here, so a full disk or a locked target shows up at this point. A failed
  // close leaves the archive open, and fail discards it.
  if (zip_close(z) != 0) fail();
}

}  // namespace xl
