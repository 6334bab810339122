#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include "VbError.h"
#include "XlsxPatcher.h"
#include "XlsxProbe.h"
#include "XlsxReader.h"

using vb::Variant;
using xltest::raisedNumber;

namespace {

// A blank as a centre prepares it in Excel: a line row (3) with formulas, formats, a
// merged area, a rule and a validation; totals under it; below them a merged area, a
// number the line's formulas use, a link, a page break and a picture; a name, the print
// area and titles; a second sheet that reads the totals.
void makeBlank(const QString& path, const QString& picture) {
  const QByteArray file = QFile::encodeName(path), image = QFile::encodeName(picture);
  lxw_workbook* wb = workbook_new(file.constData());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Лист 1");
  lxw_worksheet* other = workbook_add_worksheet(wb, "Свод");
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  lxw_format* line = workbook_add_format(wb);
  format_set_bg_color(line, 0xFFFF99);
  format_set_border(line, LXW_BORDER_THIN);

  worksheet_write_string(ws, 0, 0, "Счёт", bold);
  worksheet_write_number(ws, 1, 1, 5, nullptr);
  worksheet_set_row(ws, 2, 25, line);
  worksheet_write_string(ws, 2, 0, "строка", line);
  worksheet_write_number(ws, 2, 1, 2, line);
  worksheet_write_formula(ws, 2, 2, "=B3*$A$10", line);
  worksheet_write_formula(ws, 2, 3, "=SUM(B$2:B3)", line);
  worksheet_merge_range(ws, 2, 4, 2, 5, "объединено", line);
  worksheet_write_formula(ws, 3, 1, "=SUM(B3:B3)", bold);
  worksheet_write_formula(ws, 3, 2, "=B3", nullptr);
  worksheet_write_formula(ws, 3, 3, "=SUM(B2:B3)", nullptr);
  worksheet_merge_range(ws, 5, 0, 6, 2, "ниже", nullptr);
  worksheet_insert_image(ws, 7, 3, image.constData());
  worksheet_write_number(ws, 9, 0, 1.5, nullptr);
  worksheet_write_url(ws, 10, 0, "internal:'Лист 1'!A1", nullptr);
  lxw_row_t breaks[] = {11, 0};
  worksheet_set_h_pagebreaks(ws, breaks);
  worksheet_print_area(ws, 0, 0, 11, 5);
  worksheet_repeat_rows(ws, 0, 0);
  workbook_define_name(wb, "Итого", "='Лист 1'!$B$4");

  lxw_conditional_format cf{};
  cf.type = LXW_CONDITIONAL_TYPE_FORMULA;
  cf.value_string = const_cast<char*>("=$C3>10");
  cf.format = bold;
  worksheet_conditional_format_range(ws, 2, 2, 2, 2, &cf);
  lxw_data_validation dv{};
  dv.validate = LXW_VALIDATION_TYPE_DECIMAL_FORMULA;
  dv.criteria = LXW_VALIDATION_CRITERIA_LESS_THAN_OR_EQUAL_TO;
  dv.value_formula = const_cast<char*>("=$A$10*100");
  worksheet_data_validation_cell(ws, 2, 1, &dv);

  worksheet_write_formula(other, 0, 0, "='Лист 1'!B4", nullptr);
  worksheet_write_formula(other, 1, 0, "=A1*2", nullptr);
  worksheet_write_formula(other, 2, 0, "='Лист 1'!B2", nullptr);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

class Blank : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString picture = dir_.filePath("stamp.png");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(picture));
    makeBlank(blank_, picture);
  }
  QTemporaryDir dir_;
  const QString blank_ = dir_.filePath("Бланк.xlsx");
  const QString out_ = dir_.filePath("1.xlsx");
};

QStringList strings(const QJsonValue& array) {
  QStringList out;
  for (const QJsonValue& v : array.toArray()) out << (v.isDouble() ? QString::number(v.toInt()) : v.toString());
  return out;
}

}  // namespace

TEST_F(Blank, CopiesOfTheLineRowMoveEverythingBelowAsExcelWould) {
  {
    xl::XlsxPatcher p(blank_);
    EXPECT_EQ(p.sheetName(), QStringLiteral("Лист 1"));
    p.insertCopiesOfRow(3, 3);
    p.setValue(3, 1, "первая");
    p.save(out_);
  }
  const QJsonObject d = xltest::dump(out_);
  xltest::expectCells(d, {
      {"A3", "s", "первая"},
      {"A4", "s", "строка"},  // the copies carry the row's texts
      {"A6", "s", "строка"},  // the line row itself, moved down
      {"B6", "n", 2},
      {"C3", "s", "=B3*$A$13"},
      {"C5", "s", "=B5*$A$13"},
      {"C6", "s", "=B6*$A$13"},
      {"D3", "s", "=SUM(B$2:B3)"},
      {"D6", "s", "=SUM(B$2:B6)"},
      {"B7", "s", "=SUM(B3:B6)"},  // the total takes every line in
      {"C7", "s", "=B6"},
      {"D7", "s", "=SUM(B2:B6)"},
      {"A13", "n", 1.5},
  });
  EXPECT_EQ(xltest::cell(d, "C4")["fill"].toString(), "FFFFFF99");
  EXPECT_EQ(xltest::cell(d, "C4")["border"].toArray(), (QJsonArray{"thin", "thin", "thin", "thin"}));
  for (const char* r : {"3", "4", "5", "6"}) EXPECT_EQ(d["heights"].toObject()[r].toDouble(), 25.0) << r;
  EXPECT_EQ(strings(d["merges"]), (QStringList{"A9:C10", "E3:F3", "E4:F4", "E5:F5", "E6:F6"}));
  EXPECT_EQ(d["names"].toObject()["Итого"].toString(), "'Лист 1'!$B$7");
  EXPECT_EQ(d["printArea"].toString(), "$A$1:$F$15");
  EXPECT_EQ(d["printTitleRows"].toString(), "$1:$1");
  // The rule and the validation cover the copies and keep pointing at each cell's row.
  EXPECT_EQ(d["conditional"].toArray(), (QJsonArray{QJsonValue(QJsonArray{"C6 C3:C5", QJsonValue(QJsonArray{"$C6>10"})})}));
  EXPECT_EQ(d["validations"].toArray(), (QJsonArray{QJsonValue(QJsonArray{"B6 B3:B5", "$A$13*100"})}));
  EXPECT_EQ(strings(d["links"]), QStringList{"A14"});
  EXPECT_EQ(strings(d["rowBreaks"]), QStringList{"14"});
  const QJsonObject other = d["others"].toObject()["Свод"].toObject();
  EXPECT_EQ(other["A1"].toString(), "='Лист 1'!B7");
  EXPECT_EQ(other["A2"].toString(), "=A1*2");
  EXPECT_EQ(other["A3"].toString(), "='Лист 1'!B2");

  const QJsonObject parts = xltest::parts(out_);
  const QJsonArray anchors = parts["drawings"].toObject()["xl/drawings/drawing1.xml"].toArray();
  ASSERT_FALSE(anchors.isEmpty());
  EXPECT_EQ(anchors[0].toInt(), 10);  // the picture's top, 7 counted from 0 before
  EXPECT_TRUE(parts["calcPr"].toString().contains("fullCalcOnLoad=\"1\""));

  // Our own reader sees the values; a formula's old result is gone.
  const xl::Worksheet back = xl::readXlsxFirstSheet(out_);
  EXPECT_EQ(back.value(3, 1), Variant("первая"));
  EXPECT_EQ(back.value(5, 2), Variant(2.0));
  EXPECT_TRUE(back.value(7, 2).isEmpty());
}

TEST_F(Blank, WrittenCellsKeepTheirFormats) {
  {
    xl::XlsxPatcher p(blank_);
    p.setValue(3, 1, QStringLiteral(" с пробелом\tи\x01знаком"));
    p.setValue(3, 2, 7.25);
    p.setValue(4, 2, vb::Currency::fromDouble(12.5));  // over the total's formula
    p.setValue(3, 7, vb::Date::fromParts(2024, 3, 7));  // a new cell in the line row
    p.setValue(20, 3, true);
    p.setValue(1, 1, Variant());
    p.setValue(2, 2, std::int32_t(42));
    p.save(out_);
  }
  const QJsonObject d = xltest::dump(out_);
  xltest::expectCells(d, {
      {"A3", "s", QStringLiteral(" с пробелом\tи_x0001_знаком")},  // openpyxl leaves the escape as stored
      {"B3", "n", 7.25},
      {"B4", "n", 12.5},
      {"G3", "d", "2024-03-07T00:00:00"},
      {"C20", "b", true},
      {"A1", nullptr, {}},
      {"B2", "n", 42},
  });
  EXPECT_EQ(xltest::cell(d, "B3")["fill"].toString(), "FFFFFF99");  // the line's format
  EXPECT_EQ(xltest::cell(d, "G3")["fill"].toString(), "FFFFFF99");  // the row's, for a new cell
  EXPECT_EQ(xltest::cell(d, "G3")["format"].toString(), "mm-dd-yy");  // Excel's short date
  EXPECT_TRUE(xltest::cell(d, "B4")["bold"].toBool());
  EXPECT_TRUE(xltest::cell(d, "A1")["bold"].toBool());

  const xl::Worksheet back = xl::readXlsxFirstSheet(out_);
  EXPECT_EQ(back.value(3, 1), Variant(QStringLiteral(" с пробелом\tи\x01знаком")));
  EXPECT_EQ(back.value(3, 7), Variant(vb::Date::fromParts(2024, 3, 7)));
  EXPECT_TRUE(back.value(1, 1).isEmpty());
}

// Written by hand as other programs write: elements with a prefix, rows and cells
// without numbers, a formula shared by a block, no shared string table, Excel's
// calculation chain.
TEST(XlsxPatcher, HandlesTheFormsOtherWritersUse) {
  QTemporaryDir dir;
  const QString path = dir.filePath("shared.xlsx");
  xltest::make("shared", path);
  {
    xl::XlsxPatcher p(path);
    p.insertCopiesOfRow(2, 2);
    p.setValue(2, 1, "новая");
    p.save(path);  // over itself
  }
  const QJsonObject d = xltest::dump(path);
  EXPECT_EQ(d["sheet"].toString(), QStringLiteral("Строки"));
  xltest::expectCells(d, {
      {"A1", "s", "строка"},
      {"A2", "s", "новая"},
      {"C1", "s", "=B1*$B$1+A$7"},
      {"D1", "s", "=C1*$B$1+B$7"},
      {"C2", "s", "=B2*$B$1+A$7"},
      {"D3", "s", "=C3*$B$1+B$7"},
      {"B4", "n", 3},
      {"C4", "s", "=B4*$B$1+A$7"},
      {"D5", "s", "=C5*$B$1+B$7"},
      {"A7", "s", "=SUM(C1:C5)"},
  });
  const QJsonObject parts = xltest::parts(path);
  EXPECT_FALSE(strings(parts["names"]).contains("xl/calcChain.xml"));
  EXPECT_FALSE(parts["calcChainTyped"].toBool());
  EXPECT_FALSE(parts["calcChainRelated"].toBool());
  EXPECT_TRUE(parts["calcPr"].toString().startsWith("<x:calcPr fullCalcOnLoad=\"1\""));
  const xl::Worksheet back = xl::readXlsxFirstSheet(path);
  EXPECT_EQ(back.value(2, 1), Variant("новая"));
  EXPECT_TRUE(back.value(7, 1).isEmpty());  // the old sum is not shown as the new one
}

TEST(XlsxPatcher, RefusesWhatExcelRefusesAndLeavesTheFileAsItWas) {
  QTemporaryDir dir;
  const QString path = dir.filePath("shared.xlsx");
  xltest::make("shared", path);
  xl::XlsxPatcher p(path);
  EXPECT_EQ(raisedNumber([&] { p.setValue(0, 1, 1); }), 1004);
  EXPECT_EQ(raisedNumber([&] { p.setValue(1, 16385, 1); }), 1004);
  EXPECT_EQ(raisedNumber([&] { p.setValue(1, 1, QString(32768, u'я')); }), 1004);
  EXPECT_EQ(raisedNumber([&] { p.insertCopiesOfRow(1048576, 1); }), 1004);
  EXPECT_EQ(raisedNumber([&] { p.insertCopiesOfRow(2, 1048575); }), 1004);
  EXPECT_EQ(raisedNumber([&] { p.save(dir.filePath("нет папки/копия.xlsx")); }), 1004);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"shared.xlsx"});
  EXPECT_EQ(xl::readXlsxFirstSheet(path).value(1, 1), Variant("строка"));

  QFile old(dir.filePath("old.xls"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
  old.close();
  for (const QString& f : {old.fileName(), dir.filePath("нет.xlsx")})
    EXPECT_EQ(raisedNumber([&] { xl::XlsxPatcher{f}; }), 1004) << f.toStdString();
}
