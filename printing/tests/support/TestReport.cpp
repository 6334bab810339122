/*
 * Prints a small grouped journal of cartridge works through the report layout, onto pages or into
 * a worksheet. For pages, buildTestReport sets the rules, begins the layout on a new page, writes
 * the first header, pulls the rows one at a time and foots the pages at the end. Rows, groups and
 * the current position are all kept in the shared layout, so it must be begun, or given its
 * worksheet, before PrintTestReport runs.
 */
#include "TestReport.h"

#include <cmath>

#include "printing/EngineRules.h"
#include "printing/PageTemplates.h"
#include "printing/clsBC128.h"
#include "TemplateCatalogue.h"
#include "Worksheet.h"

namespace testreport {

using print::operator""_pt;

// The rows and the position are shared by every copy of the returned function, so a read through
// one copy advances the others. The source serves a single pass; at the end it returns false and
// leaves the row untouched.
RowSource fromRows(std::vector<Row> rows) {
  auto data = std::make_shared<std::vector<Row>>(std::move(rows));
  auto at = std::make_shared<std::size_t>(0);
  return [data, at](Row& r) {
    if (*at >= data->size()) return false;
    r = (*data)[(*at)++];
    return true;
  };
}

std::vector<Row> threePageRows() {
  std::vector<Row> rows;
  const QString clients[] = {QStringLiteral("ООО «Рога и копыта», бухгалтерия, 3 этаж"), QStringLiteral("ИП Петров"),
                             QStringLiteral("Гимназия № 5, кабинет информатики (корпус Б)")};
  const QString works[] = {
      QStringLiteral("Заправка картриджа HP CF283A, замена фотобарабана и ракеля, чистка"),
      QStringLiteral("Восстановление\r\n\r\nпрошивка чипа"),
      QStringLiteral("Диагностика"),
      QStringLiteral("Замена вала первичного заряда, заправка тонером повышенной ёмкости, проверка печати на пяти листах")};
  for (int i = 0; i < 70; ++i) {
    Row r;
    // The groups hold rows 0 to 19, 20 to 59 and 60 to 69.
    r.group = i < 20   ? QStringLiteral("Группа: Школы")
              : i < 60 ? QStringLiteral("Группа: Организации")
                       : QStringLiteral("Группа: Частные лица");
    // The day starts over after 28, so no row gets a date February 2025 lacks.
    r.date = QStringLiteral("%1.02.2025").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    r.client = clients[i % 3];
    r.work = works[i % 4];
    r.sum = 15.5 * (i + 1);
    rows.push_back(r);
  }
  // The 70 equal letters offer no blank to wrap at.
  rows[7].work = QStringLiteral("Картридж-") + QString(70, u'Ж');
  rows[8].continuation = true;
  rows[8].work = QStringLiteral("вторая строка той же работы");
  // Six lines where the first page ends: three stay, three go to the second page.
  rows[24].work = QStringLiteral(
      "Полное восстановление картриджа: разборка, очистка бункера отработки, замена фотобарабана, ракеля, "
      "дозирующего лезвия и вала заряда, заправка тонером, замена чипа, сборка, проверка печати, упаковка "
      "в пакет с силикагелем и маркировка по журналу приёма");
  return rows;
}

void useTestTemplates() { print::templates().addFolder(QStringLiteral(TEST_TEMPLATES_DIR)); }

// The first page gets the period and the barcode, a later one the period and the name of the group
// being printed. That name comes from L.stGroupName, which PrintTestReport must therefore keep
// current.
void PrintTestReportHeader(print::ReportLayout& L, bool firstPage) {
  print::Page& page = *L.frmPage;
  page(u"lbReport", 1).setCaption(kPeriod);
  if (!firstPage) {
    page(u"lbGroup1", 0).setCaption(L.stGroupName);
    return;
  }
  clsBC128 bc;
  bc.setHigth(600);
  // The template's shBC shape marks where the barcode starts; its position is rounded to whole
  // twips for the integer parameters.
  const print::Ctl anchor = page(u"shBC", 0);
  bc.PrintBarCodeInShapes(page, static_cast<std::int32_t>(std::lround(anchor.Left().toTwips())),
                          static_cast<std::int32_t>(std::lround(anchor.Top().toTwips())), kBarcodeText);
}

namespace {

void excelRow(print::ReportLayout& L, const Row& r) {
  xl::Worksheet& ws = *L.exSheetReport;
  const int c = L.lnExcelColumn;
  // A continuation row leaves its number cell empty, as it belongs to the work above.
  ws.setValue(L.lnExcelRow, c, r.continuation ? vb::Variant() : vb::Variant(static_cast<int>(L.iRowNumber)));
  ws.setValue(L.lnExcelRow, c + 1, r.date);
  ws.setValue(L.lnExcelRow, c + 2, r.client);
  ws.setValue(L.lnExcelRow, c + 3, r.work);
  ws.setValue(L.lnExcelRow, c + 4, r.sum);
  for (int i = 0; i < 5; ++i) ws.cell(L.lnExcelRow, c + i).borderAround();
  // A long work wraps and makes its row taller: the row's other cells stay level with its
  // first line.
  ws.range(L.lnExcelRow, c, L.lnExcelRow, c + 4).setVerticalAlignment(xl::VAlign::Top);
  ws.cell(L.lnExcelRow, c + 3).setWrapText();
  ws.cell(L.lnExcelRow, c + 4).setNumberFormat(QStringLiteral("0.00"));
}

}  // namespace

void PrintTestReport(print::ReportLayout& L, bool blExcel, const RowSource& next) {
  L.iRowIndex = 0;
  L.blFirstRow = true;
  L.sizeCells(5);
  L.iRowNumber = 1;
  if (blExcel) {
    xl::Worksheet& ws = *L.exSheetReport;
    const int c = L.lnExcelColumn;
    ws.range(L.lnExcelRow, c, L.lnExcelRow, c + 4).merge().setBold().setHorizontalAlignment(xl::HAlign::Center);
    ws.setValue(L.lnExcelRow, c, QStringLiteral("Журнал работ по картриджам"));
    ++L.lnExcelRow;
    const QString captions[] = {QStringLiteral("№"), QStringLiteral("Дата"), QStringLiteral("Клиент"),
                                QStringLiteral("Работа"), QStringLiteral("Сумма")};
    // The table's header as the program's exports draw it: white bold on RGB 102/102/153.
    for (int i = 0; i < 5; ++i)
      ws.cell(L.lnExcelRow, c + i).setValue(captions[i]).setBold().borderAround().setFontColor(0xFFFFFF)
          .setInteriorColor(0x996666);
  }
  // Starts empty, so leading rows without a group name open no group.
  QString group;
  bool firstGroup = true;
  Row r;
  while (next(r)) {
    // The number was already raised after the row before, so a continuation takes it back: after
    // row 8 it stands at 9, the continuation uses 8, and the next row is 9 again.
    if (r.continuation) --L.iRowNumber;
    if (r.group != group) {
      group = r.group;
      // Set before anything is printed for the group, so a page begun from here on is headed with
      // the new name.
      L.stGroupName = group;
      // lnExcelRow stands on the last row written, so groups and rows alike step down before they
      // write.
      if (blExcel) {
        ++L.lnExcelRow;
        L.exSheetReport->setValue(L.lnExcelRow, L.lnExcelColumn, group);
      } else if (firstGroup) {
        // The first group fills the heading the template already has; later ones need
        // NewDataGroupe to make theirs, found under iGroupIndex.
        L.frmPage->operator()(u"lbGroup1", 0).setCaption(group);
      } else {
        L.NewDataGroupe();
        (*L.frmPage)(u"lbGroup1", L.iGroupIndex).setCaption(group);
      }
      firstGroup = false;
    }
    if (blExcel) {
      ++L.lnExcelRow;
      excelRow(L, r);
    } else {
      // The first row likewise uses the cells already on the page, and only later rows load new
      // ones.
      if (L.blFirstRow) {
        L.blFirstRow = false;
      } else {
        L.cyCurrentTop += 0.1_pt;
        L.NewDataControlsHasp(5);
      }
      L.stCellText[2] = r.date;
      L.stCellText[3] = r.client;
      L.stCellText[4] = r.work;
      L.stCellText[5] = QString::number(r.sum, 'f', 2) + QLatin1Char(' ');
      L.PrintSizeAbleCaptions(2, 5, 1.8, true, true);
      ++L.iRowIndex;
    }
    ++L.iRowNumber;
  }
}

void buildTestReport(print::ReportLayout& L, const RowSource& next) {
  useTestTemplates();
  L.ReportCode = kCode;
  L.rules = printing::engineRules(kCode, false);
  // The refill rule holds L by reference, so the layout must outlive it. It passes false, which is
  // why the first page's header is written separately below.
  L.rules.refill = [&L] { PrintTestReportHeader(L, false); };
  L.begin(printing::newPage(kTemplate), print::TableStart::A);
  PrintTestReportHeader(L, true);
  PrintTestReport(L, false, next);
  // Footers wait until all rows are printed and every page exists. Footer() takes no page, so
  // frmPage is pointed at each in turn and stays on the last.
  for (const auto& page : L.pages()) {
    L.frmPage = page.get();
    L.Footer();
  }
}

}  // namespace testreport
