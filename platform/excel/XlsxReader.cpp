/*
 * Turns the first sheet of an .xlsx package into a Worksheet of bare values. Shared strings and
 * date styles are loaded first, because cells refer to both by index. Rows and cells are then
 * walked in file order, each value is decoded by its type attribute, and what is not empty is
 * stored. A row or cell without a reference takes the place after the one before it.
 */
#include "XlsxReader.h"

#include <string>
#include <vector>

#include "VbError.h"
#include "XlsxPackage.h"

namespace xl {

using namespace package;

Worksheet readXlsxFirstSheet(const QString& path) {
  Package pkg(path);
  const FirstSheet first = locateFirstSheet(pkg);
  const bool date1904 = child(first.workbook.document_element(), "workbookPr").attribute("date1904").as_bool();

  std::vector<QString> strings;
  if (!first.sharedStringsPart.empty()) {
    const pugi::xml_document doc = pkg.xml(first.sharedStringsPart);
    forChildren(doc.document_element(), "si", [&](pugi::xml_node si) { strings.push_back(itemText(si)); });
  }
  std::vector<bool> dateStyle;  // by cell format index
  if (!first.stylesPart.empty()) dateStyle = dateStyles(pkg.xml(first.stylesPart));

  Worksheet sheet;
  try {
    sheet.setName(first.name);
  } catch (const vb::Error&) {
    // A name this program would not give a sheet; the values matter, not the name.
  }

  const pugi::xml_document sheetDoc = pkg.xml(first.sheetPart);
  int rowNumber = 0;
  forChildren(child(sheetDoc.document_element(), "sheetData"), "row", [&](pugi::xml_node rowNode) {
    rowNumber = rowNode.attribute("r") ? rowNode.attribute("r").as_int() : rowNumber + 1;
    if (rowNumber < 1 || rowNumber > kMaxRows) return;
    int colNumber = 0;
    forChildren(rowNode, "c", [&](pugi::xml_node c) {
      int r = rowNumber, col = colNumber + 1;
      if (c.attribute("r") && !parseCellReference(c.attribute("r").value(), r, col)) return;
      colNumber = col;
      const std::string_view type = c.attribute("t").value();
      const pugi::xml_node v = child(c, "v");
      const QString text = QString::fromUtf8(v.child_value());
      vb::Variant value;
      if (type == "s") {
        // A negative index turns into a huge size_t and fails the bound below, so the cell stays
        // empty.
        const size_t i = size_t(text.toLongLong());
        if (v && i < strings.size()) value = strings[i];
      } else if (type == "inlineStr") {
        value = itemText(child(c, "is"));
      } else if (type == "str" || type == "e") {
        value = unescapeText(text);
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
          // The 1904 system starts on 1 January 1904, which is 1462 in vb::Date. In the 1900
          // system serials from 1 up to 61 run a day behind: 1 becomes 2, 1 January 1900, while
          // 61, 1 March 1900, already agrees.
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
