/*
 * Fills one worksheet row by row and hands it to the user as a workbook. The writing members share
 * row_, the next output row, and colMax_, one less than the last column, so their order of calls
 * decides the layout. The first table row is remembered for the autofilter. Visible or the
 * destructor passes the sheet to handOver, which presents it the first time and afterwards saves
 * to the same path.
 */
#include "foundation/clsExcel.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "CellText.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "VbError.h"
#include "XlsxWriter.h"
#include "foundation/ErrorBox.h"
#include "foundation/StatusLine.h"
#include "foundation/WindowSide.h"

namespace {

constexpr xl::Color kHeaderFill = 10053222;  // &H996666: red 102, green 102, blue 153
constexpr xl::Color kWhite = 0xFFFFFF;

xl::HAlign alignment(long excelConstant) {
  auto a = xl::hAlignFromExcel(excelConstant);
  // A constant that has no matching alignment raises error 1004, which PrintString and
  // SetColumnsAlignment pass on to their callers.
  if (!a) vb::raise(1004, QStringLiteral("Excel"));
  return *a;
}

// A field's value as it goes into a cell.
vb::Variant recordValue(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Null:
    case vb::VarType::Empty:
      return {};
    case vb::VarType::String:
      // A number is tried before a date, so a text that reads as both goes in as a number.
      if (auto n = xl::numberFromText(v.stringRef())) return *n;
      if (auto d = xl::dateFromText(v.stringRef())) return *d;
      return v;
    default:  // numbers, dates and Booleans as they are
      return v;
  }
}

}  // namespace

void ExcelHeaderStyle(xl::Range cell) {
  cell.borderAround().setBold().setHorizontalAlignment(xl::HAlign::Center).setInteriorColor(kHeaderFill)
      .setFontColor(kWhite);
}

bool ExcelAvailable() { return true; }

QString PresentWorkbook(const xl::Worksheet& sheet, const QString& baseName) {
  const xl::Presented p = xl::present(sheet, baseName);
  const QString where = QDir::toNativeSeparators(p.path);
  // A missing viewer is no error: the book is already saved, so the box only adds a hint and the
  // path is returned as usual.
  vb::MsgBox(p.opened ? QStringLiteral("Книга Excel сохранена в файле\n") + where
                      : QStringLiteral("Книга Excel сохранена в файле\n") + where +
                            QStringLiteral("\nПрограмма для её просмотра не найдена: откройте файл сами."),
             vb::vbInformation);
  return p.path;
}

clsExcel::clsExcel() {
  // The plate tells the worker why the program is busy while the book is filled.
  windowSide().showExcelPlate();
}

clsExcel::~clsExcel() {
  if (autoFit_) {
    try {
      // The lower limits keep the range at one row and one column or more, since setRow,
      // setCol_Max and SetColumnsAlignment accept values that would fall below 1.
      sheet_.range(1, 1, std::max(row_, 1), std::max(colMax_ + 1, 1)).autoFitColumns();
    } catch (const vb::Error&) {
      // An output row the caller moved off the sheet: the widths stay as they are.
    }
  }
  // handOver shows a vb::Error itself; one leaving a destructor would end the program. The plate
  // is taken away only after that.
  handOver();
  windowSide().hideSplash();
}

void clsExcel::handOver() {
  try {
    // A path means the user already has the book, so it is only saved again, with no second box or
    // opening. If PresentWorkbook raises, the path stays empty and the next call presents the book
    // afresh.
    if (!savedPath_.isEmpty()) {
      xl::saveXlsx(sheet_, savedPath_);
      return;
    }
    savedPath_ = PresentWorkbook(sheet_);
  } catch (const vb::Error& e) {
    vb::showError(e, QStringLiteral("clsExcel"));
  }
}

void clsExcel::markTableStart(std::int32_t row) {
  // The first call wins: later rows and later tables leave the start where it is.
  if (filterRow_ == 0) filterRow_ = row;
}

void clsExcel::Title(std::int16_t columns, const QString& text) {
  xl::Range r = sheet_.range(row_, 1, row_, columns + 1);
  r.merge().setHorizontalAlignment(xl::HAlign::Center);
  sheet_.setValue(row_, 1, text);
  r.setBold();
}

void clsExcel::PrintString(const QString& text, std::int16_t columns, std::int16_t rowsToAdvance, std::int32_t color,
                           std::int32_t align, bool bold) {
  // With columns 0 and Col_Max 5 the text spans columns 1 to 6.
  const int last = (columns == 0 ? colMax_ : columns) + 1;
  xl::Range r = sheet_.range(row_, 1, row_, last);
  r.merge().setHorizontalAlignment(align == 0 ? xl::HAlign::Center : alignment(align));
  sheet_.setValue(row_, 1, text);
  r.setBold(bold);
  if (color != 0) r.setInteriorColor(xl::Color(color));
  row_ += rowsToAdvance;
}

void clsExcel::NextRow(std::int16_t step) { row_ += step; }

void clsExcel::PrintStringMultiCell(const QString& text, std::int16_t outlineLevel) {
  const QStringList parts = text.split(u'|');
  markTableStart(row_);
  // "5|1.10|" splits into three parts, the last one empty, and fills two cells: 5 as a number and
  // "1.10" as text. A row text therefore needs its closing "|", or its last value is lost.
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    const QString& part = parts[i];
    xl::Range cell = sheet_.cell(row_, int(i) + 1);
    // A text with a point stays text: read as a number it would turn into a date or
    // lose the point. Codes with leading zeros stay text too.
    const auto number = part.contains(u'.') ? std::nullopt : xl::numberFromText(part);
    if (number) {
      // Whole numbers show without decimals; a fraction ("12,5") keeps them.
      cell.setNumberFormat(std::floor(*number) == *number ? QStringLiteral("0") : xl::kGeneralFormat);
      cell.setValue(*number);
    } else {
      // The "@" format keeps the cell a text in Excel even when the user edits it later.
      cell.setNumberFormat(QStringLiteral("@"));
      cell.setValue(part);
    }
    cell.borderAround();
  }
  if (outlineLevel > 0) sheet_.setRowOutlineLevel(row_, outlineLevel);
  row_ += 1;
}

void clsExcel::ColumnWidth(std::int16_t column, const vb::Variant& width, std::int16_t, std::int16_t fontSize) {
  doOrErrorBox(
      [&] {
        sheet_.columns(column, column).setWidth(width.toDouble() / 1.01).setWrapText(true).setFontSize(fontSize);
      },
      [] { return QStringLiteral("ColumnWidth"); });
}

void clsExcel::SetColumnsAlignment(const QString& text) {
  const QStringList parts = text.split(u'|');
  const int n = int(parts.size());
  // With eight parts, columns 1 to 6 are aligned and Col_Max becomes 5, so Col_Max + 1 is again
  // the last aligned column.
  for (int i = 1; i <= n - 2; ++i)
    sheet_.columns(i, i).setHorizontalAlignment(alignment(vb::Variant(parts[i - 1]).toLong()));
  row_ += 1;
  colMax_ = std::int16_t(n - 3);
}

void clsExcel::SheetName(const QString& name) { sheet_.setName(name); }

void clsExcel::Visible() { handOver(); }

void clsExcel::AutoFiilter() {
  try {
    // The range ends at the row reached at this moment, so the call belongs after the table's
    // rows. With no table start recorded it begins at row 1.
    sheet_.range(filterRow_ > 0 ? filterRow_ : 1, 1, row_, colMax_ + 1).autoFilter();
  } catch (const vb::Error&) {
    // A filter is a convenience: a sheet without one is still the report.
  }
}

void clsExcel::PrintRecordset(dao::Recordset& rs, bool runningNumber) {
  doOrErrorBox(
      [&] {
        // Bof and Eof together mean an empty recordset, on which MoveLast would fail. Otherwise
        // going to the end makes RecordCount complete for the meter, and MoveFirst returns to the
        // start for the loop.
        if (!(rs.Bof() && rs.Eof())) {
          rs.MoveLast();
          StatInitMeter(QStringLiteral("Вывод в Excel"), std::int32_t(rs.RecordCount()));
          rs.MoveFirst();
        }
        const int firstField = runningNumber ? 2 : 1;
        for (std::int32_t n = 0; !rs.Eof();) {
          markTableStart(row_);
          // n counts the records already written, so the first row gets number 1 and the fields
          // start in column 2.
          if (runningNumber) sheet_.setValue(row_, 1, n + 1);
          for (int i = 0; i < rs.FieldCount(); ++i)
            sheet_.setValue(row_, firstField + i, recordValue(rs.Fields(i).Value()));
          // The row advances only after all its fields are in, so after an error the next output
          // starts on the unfinished row.
          row_ += 1;
          rs.MoveNext();
          StatUpdateMeter(++n);
        }
      },
      [] { return QStringLiteral("clsExcel:PrintRecordset "); });
}

void clsExcel::OutLineAdjust() {
  sheet_.setOutline(xl::OutlineSettings{.summaryRowsBelow = false, .summaryColumnsRight = true, .automaticStyles = true});
  // Takes effect through the row levels that PrintStringMultiCell sets from its outlineLevel.
  sheet_.showRowLevels(1);
}

void clsExcel::PrintCaptureTavik(const QString& caption) {
  xl::Range title = sheet_.range(row_, 2, row_, 10);
  title.merge().setHorizontalAlignment(xl::HAlign::Center);
  sheet_.setValue(row_, 2, caption);
  title.setBold();
  // Leaves one blank row: a caption in row 2 puts the header in row 4 and the data from row 5.
  row_ += 2;
  static const char* const captions[] = {"№",       "Код 1C",   "Группа клиетов", "Клиент", "Товар",
                                         "Картридж", "Ед.изм", "Кол-во",         "Цена",   "Сумма"};
  // The bound 10 must match the number of captions, as the array is read by index without a check.
  for (int c = 1; c <= 10; ++c) {
    sheet_.setValue(row_, c, QString::fromUtf8(captions[c - 1]));
    ExcelHeaderStyle(sheet_.cell(row_, c));
  }
  // Marked before row_ moves on, so that the filter starts at the header and not at the first data
  // row.
  markTableStart(row_);
  row_ += 1;
}
