// The cartridge works journal (5), its Belarusian act, the specifications (12) and the
// service centre's repairs journal (18).
#include "Page.h"
#include "ReportLayout.h"
#include "foundation/Globals.h"
#include "printing/InvoiceRows.h"
#include "reports/JournalPrintout.h"
#include "reports/JournalPrintouts.h"
#include "reports/ReportDocuments.h"

using print::operator""_pt;
namespace journal = reports::journal;

namespace {

// Grid numbers for fgrWorkRows: the cartridge works and the specifications are counted in grid 0,
// the service journal in grid 2.
constexpr int kCartridgeGrid = 0;
constexpr int kServiceGrid = 2;

// Decides whether the sixth column shows sums and whether totals are printed; any other status
// gets the worker there.
bool adminJournal() { return UserStatus == 1; }

// View 17 is titled with the text chosen in the window, the others with fixed words. Views without
// a case, such as 1, return an empty title, and sheetTitleText then adds no brackets.
QString cartridgeViewTitle(int view, const printing::JournalSource& source) {
  switch (view) {
    case 5: return QStringLiteral("Брак");
    case 6: return QStringLiteral("Не выданные");
    case 7: return QStringLiteral("Не сделанные");
    case 8: return QStringLiteral("Перемещение картриджей");
    case 9: return QStringLiteral("Просмотр на сайте");
    case 10: return QStringLiteral("Спецификации");
    case 12: return QStringLiteral("Пакетный ввод");
    case 17: return source.cbTypeS2();
    case 18: return QStringLiteral("Пакетное выполнение работ");
    case 19: return QStringLiteral("Списанные картриджи");
    default: return {};
  }
}

// The sixth column holds the worker for a worker and in the defects view, else the sum.
bool sumColumn(int view) { return adminJournal() && view != 5; }

// Caption and alignment change together. PrintGRNCartCaption calls this before its switch on the
// view, so that a view with other contents can override either.
void setColumn6(print::Page& page, bool sum) {
  page(u"lbReportF", 0).setCaption(sum ? QStringLiteral("Сумма") : QStringLiteral("Работник"));
  page(u"lbData6", 0).setAlignment(sum ? 2 : 0);
}

// The title line of the sheets: the period and the view.
QString sheetTitleText(const printing::JournalSource& source, const QString& view) {
  QString title = journal::periodText(source);
  // View 5 gives the period followed by " (Брак)". An empty title, or one of a single character,
  // adds nothing.
  if (view.size() > 1) title += QStringLiteral(" (") + view + u')';
  return title;
}

// Fills the filter block of a page. The cartridge and service journals share it, so the control
// numbers must mean the same on both templates.
void pageFilters(print::Page& page, const printing::JournalSource& source, bool clients) {
  page(u"lbReport", 0).setCaption(source.dtBegin());
  page(u"lbReport", 3).setCaption(source.dtEnd());
  if (clients) {
    page(u"lbReport", 6).setCaption(source.cbmGroupe());
    page(u"lbReport", 8).setCaption(source.cbmGoods());
  } else {
    // Without clients the whole range is blanked: 6 and 8, which would hold the values, together
    // with 5 and 7 beside them.
    for (int i = 5; i <= 8; ++i) page(u"lbReport", i).setCaption(QString());
  }
  page(u"lbReport", 10).setCaption(source.cbmManuf());
  page(u"lbReport", 12).setCaption(source.cbmType());
}

// Views 1, 6, 12, 17, 18, 19 and the defects, the not done, the moves and the web views:
// the cells 2 to 7 of a journal row, and for view 1 the work and issue dates.
std::vector<QString> cartridgeCells(const printing::CartridgeWorkRow& r, int view) {
  // The result holds six texts, or eight for view 1, and callers rely on the positions: 1 is the
  // receipt date, 4 the sum, worker or view-specific text, 6 and 7 the two dates. Entry k goes to
  // layout cell k + 2, as cell 1 belongs to the line number.
  std::vector<QString> cells{r.barCode, r.received, r.model, r.client};
  switch (view) {
    case 5: cells.insert(cells.end(), {r.worker(), r.reason()}); break;
    case 7: cells.insert(cells.end(), {r.advice(), r.takenBy()}); break;
    case 8: cells.insert(cells.end(), {r.handedBy(), r.takenBy()}); break;
    case 9: cells.insert(cells.end(), {r.ip(), r.viewedAt()}); break;
    default: cells.insert(cells.end(), {r.sumOrWorker, r.specification + u' ' + r.remark}); break;
  }
  if (view == 1) cells.insert(cells.end(), {r.workDate, r.issueDate});
  return cells;
}

// The number of captions must follow the cells of a row: "№", four common columns and two by view
// make 7, and view 1 has 9 with its two dates. A column added in cartridgeCells needs its caption
// here.
QStringList cartridgeSheetCaptions(int view) {
  QStringList c{QStringLiteral("№")};
  if (view == 10)
    c << QStringLiteral("Дата ввода") << QStringLiteral("Статус") << QStringLiteral("Картридж")
      << QStringLiteral("Спецификация");
  else
    c << QStringLiteral("Штрих-код") << QStringLiteral("Дата приема") << QStringLiteral("Картридж")
      << QStringLiteral("Клиент");
  switch (view) {
    case 9: c << QStringLiteral("IP - адресс") << QStringLiteral("Время просмотра"); break;
    case 7: c << QStringLiteral("Рекомендация") << QStringLiteral("Принял"); break;
    case 8: c << QStringLiteral("Передал") << QStringLiteral("Принял"); break;
    default:
      // The same test as on paper, so a worker's sheet is headed "Работник" and so is the defects
      // view for everyone.
      c << (sumColumn(view) ? QStringLiteral("Сумма") : QStringLiteral("Работник"));
      c << (view == 10  ? QStringLiteral("Примечание")
            : view == 5 ? QStringLiteral("Причина")
                        : QStringLiteral("Спецификация"));
  }
  if (view == 1) c << QStringLiteral("Дата работы") << QStringLiteral("Дата выдачи");
  return c;
}

// Writes the title, the filters and the column captions from the top down, using lnExcelRow as the
// cursor. The steps here add up to 7 rows, or 6 for the specifications, which have no client
// filters.
void cartridgeSheetHead(print::ReportLayout& L, const printing::JournalSource& s, int view) {
  journal::sheetTitle(L, sheetTitleText(s, cartridgeViewTitle(view, s)), 6);
  if (view != 10) {
    L.lnExcelRow += 2;
    journal::sheetFilterLine(L, QStringLiteral("Группа клиентов:"), s.cbmGroupe());
    ++L.lnExcelRow;
    journal::sheetFilterLine(L, QStringLiteral("Клиент:"), s.cbmGoods());
  } else {
    L.lnExcelRow += 2;
  }
  ++L.lnExcelRow;
  journal::sheetFilterLine(L, QStringLiteral("Производитель:"), s.cbmManuf());
  ++L.lnExcelRow;
  journal::sheetFilterLine(L, QStringLiteral("Тип картриджа:"), s.cbmType());
  L.lnExcelRow += 2;
  journal::sheetCaptions(L, cartridgeSheetCaptions(view));
}

// The receipt line of the journal of all works and of one specification type, under
// the last row; alone on a new page when the footer leaves it no room.
void receiptLine(print::ReportLayout& L) { printing::PlaceSignFrame(L, QStringLiteral("frReceive")); }

}  // namespace

// Heads the first page, every further page and the sheet, for both the works journal and the
// specifications. The view is read from JournalKind each time, so it must not change while a
// report is being built.
void PrintGRNCartCaption(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral(" PrintGRNCartCaption"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    const int view = JournalKind;
    if (blExcel) return cartridgeSheetHead(L, s, view);
    print::Page& page = *L.frmPage;
    pageFilters(page, s, view != 10);
    page(u"lbReport", 4).setCaption(cartridgeViewTitle(view, s));
    // Must stay before the switch: views 7 to 10 replace the caption set here, and views 8 and 10
    // the alignment too.
    setColumn6(page, sumColumn(view));
    switch (view) {
      case 5: page(u"lbReportF", 2).setCaption(QStringLiteral("Причина")); break;
      case 7:
        page(u"lbReportF", 0).setCaption(QStringLiteral("Рекоменд."));
        page(u"lbReportF", 2).setCaption(QStringLiteral("Принял"));
        break;
      case 8:
        page(u"lbReportF", 0).setCaption(QStringLiteral("Передал"));
        page(u"lbReportF", 2).setCaption(QStringLiteral("Принял"));
        // For an administrator setColumn6 has just chosen the alignment for sums, but this view
        // shows a person in the column.
        page(u"lbData6", 0).setAlignment(0);
        break;
      case 9:
        page(u"lbReportF", 0).setCaption(QStringLiteral("IP - адресс"));
        page(u"lbReportF", 2).setCaption(QStringLiteral("Дата просмотра"));
        break;
      // The specifications print on the works journal's template, so the column captions that
      // differ are renamed here, on each page again.
      case 10:  // SetCaptureSpecReport
        page(u"lbReportF", 21).setCaption(QStringLiteral("Дата ввода"));
        page(u"lbReportF", 1).setCaption(QStringLiteral("Статус"));
        page(u"lbReportF", 23).setCaption(QStringLiteral("Спецификация"));
        page(u"lbReportF", 0).setCaption(QStringLiteral("Сумма"));
        page(u"lbReportF", 2).setCaption(QStringLiteral("Примечание"));
        page(u"lbData6", 0).setAlignment(2);
        break;
      default: break;
    }
  });
}

// Builds the works journal for paper and sheet alike: the heading, one line per grid row, then the
// closing lines that depend on the view. The cells are prepared once, and only the writing differs
// between the two outputs.
void PrintGRNCart(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("PrintGRNCart"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    const int view = JournalKind;
    L.iRowIndex = 0;
    L.blFirstRow = true;
    PrintGRNCartCaption(L, blExcel);
    const int n = 7;
    // View 1 has eight texts per row, the last of which lands in stCellText[9], so room for 9 is
    // needed although the paper shows only 7 columns.
    journal::startRows(L, view == 1 ? 9 : n);
    // The sum column may hold a worker's name instead, which is why each value is also tested for
    // being a number before it is added.
    const bool summed = (view == 1 && adminJournal()) || view == 17;
    // Views 5 and 9 have a worker and an IP address at this position, so their cells stay text.
    const bool numberInSheet = adminJournal() && view != 5 && view != 9;
    double total = 0;
    int refills = 0, recycling = 0;
    const int rows = s.fgrWorkRows(kCartridgeGrid);
    // Row 0 of the grid is skipped, though it is counted: 4 rows give 3 lines.
    for (int i = 1; i < rows; ++i) {
      journal::nextRow(L, blExcel, n);
      const printing::CartridgeWorkRow row = s.cartridgeRow(i);
      const std::vector<QString> cells = cartridgeCells(row, view);
      for (std::size_t k = 0; k < cells.size(); ++k) L.stCellText[k + 2] = cells[k];
      const QString& sum = row.sumOrWorker;
      if (summed && journal::isCellNumber(sum)) total += journal::cellNumber(sum);
      // In this view cells[4] is the recommendation. It is compared as a whole text, so any other
      // wording is printed but counted in neither total.
      if (view == 7) {
        if (cells[4] == u"Заправка") ++refills;
        if (cells[4] == u"Рециклинг") ++recycling;
      }
      if (blExcel) {
        std::vector<journal::SheetCell> sheet;
        for (std::size_t k = 0; k < cells.size(); ++k) sheet.push_back({cells[k], journal::CellKind::Text});
        // Positions in the sheet vector are two less than the layout's cell numbers, so this is
        // cell 3, the receipt date.
        sheet[1].kind = journal::CellKind::DateOrEmpty;
        if (numberInSheet) sheet[4].kind = journal::CellKind::NumberOrText;
        if (view == 1) sheet[6].kind = sheet[7].kind = journal::CellKind::DateOrEmpty;
        journal::sheetRow(L, sheet);
      } else {
        journal::writeRow(L, n);
      }
      journal::rowDone(L);
    }
    // The counts, the total and the receipt line below are for paper only; a sheet ends with its
    // last row.
    if (blExcel) return;
    if (view == 7) {
      // The counts need one wide cell, so an ordinary row is added, its first cell stretched over
      // the others and the rest hidden.
      L.cyCurrentTop += 0.1_pt;
      L.NewDataControlsHasp(n);
      print::Ctl first = L.cell(1);
      print::Pt width = first.Width();
      for (int c = 2; c <= n; ++c) {
        // Each further cell adds its width less 0.7 pt, the overlap with its neighbour. A first
        // cell of 20 pt and six of 50 pt give 20 + 6 × 49.3 = 315.8 pt.
        width += L.cell(c).Width() - 0.7_pt;
        L.cell(c).setVisible(false);
      }
      first.setWidth(width);
      first.setCaption(QStringLiteral("ИТОГО: ЗАПРАВКА  - ") + QString::number(refills) +
                       QStringLiteral("   РЕЦИКЛИНГ  - ") + QString::number(recycling));
      first.setAlignment(0);
      first.setFontBold(true);
      L.cyCurrentTop += first.Height() - 0.85_pt;
    }
    if (view == 1 || view == 17) {
      // For a worker the column holds no sums, so the total row is left out while the receipt line
      // is still placed.
      if (adminJournal()) journal::pageTotalRow(L, n, 6, vb::Variant(total).toString());
      receiptLine(L);
    }
  });
}

// Heading of the Belarusian act, used for its first page and the further ones. Only the end date
// of the period appears, after the blank left for the act's number.
void PrintGRNCartCaptionB(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  journal::withBox(QStringLiteral(" PrintGRNCartCaptionB"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    print::Page& page = *L.frmPage;
    page(u"lbReport", 2).setCaption(QStringLiteral("Акт приема-передачи картриджей № _______ от ") + s.dtEnd());
    page(u"lbReport", 6).setCaption(s.cbmGroupe());
    page(u"lbReport", 8).setCaption(s.cbmGoods());
    setColumn6(page, adminJournal());
  });
}

// Runs as the load hook of the Belarusian template. For anyone but an administrator the designed
// caption stays until setColumn6 sets it.
void rptGRNCartBLoad(print::Page& page) {
  if (adminJournal()) page(u"lbReportF", 0).setCaption(QStringLiteral("Сумма"));
}

// Prints the same grid rows as the journal of all works, but closes them with the signature frame
// and without a total. It has no sheet form.
void PrintGRNCartB(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  journal::withBox(QStringLiteral("PrintGRNCartB"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    const int n = 7;
    L.iRowIndex = 0;
    L.blFirstRow = true;
    PrintGRNCartCaptionB(L, false);
    journal::startRows(L, n);
    const int rows = s.fgrWorkRows(kCartridgeGrid);
    for (int i = 1; i < rows; ++i) {
      journal::nextRow(L, false, n);
      const printing::CartridgeWorkRow row = s.cartridgeRow(i);
      // The view is fixed at 1 because belarusFor lets this act through for that kind alone. Only
      // the first five texts are taken; the dates at the end have no column here, and cell 7 gets
      // the specification without the remark.
      const std::vector<QString> cells = cartridgeCells(row, 1);
      for (int k = 0; k < 5; ++k) L.stCellText[static_cast<std::size_t>(k + 2)] = cells[static_cast<std::size_t>(k)];
      L.stCellText[7] = row.specification;
      journal::writeRow(L, n);
      journal::rowDone(L);
    }
    // The signatures of both parties stay together, on a new page when the rows leave
    // them no room above the footer.
    printing::PlaceSignFrame(L, QStringLiteral("frSign"));
  });
}

// Lists specifications with the works journal's heading and the same seven columns, so
// PrintGRNCartCaption has to find JournalKind 10 to give them the right captions.
void PrintGRNSpec(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNSpec"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    const int n = 7;
    L.iRowIndex = 0;
    L.blFirstRow = true;
    PrintGRNCartCaption(L, blExcel);
    journal::startRows(L, n);
    const int rows = s.fgrWorkRows(kCartridgeGrid);
    for (int i = 1; i < rows; ++i) {
      journal::nextRow(L, blExcel, n);
      const printing::SpecificationRow r = s.specificationRow(i);
      // The type and version share one column: type "Заправка" with version 2 reads "Заправка #
      // 2".
      const std::vector<QString> cells{r.entered, r.status, r.model, r.specType + QStringLiteral(" # ") + r.version,
                                       r.sum,     r.remark};
      for (std::size_t k = 0; k < cells.size(); ++k) L.stCellText[k + 2] = cells[k];
      if (blExcel) {
        // The date and the sum fall back to text when they cannot be converted; the remaining
        // cells take the default kind.
        journal::sheetRow(L, {{cells[0], journal::CellKind::DateOrText},
                     {cells[1]},
                     {cells[2]},
                     {cells[3]},
                     {cells[4], journal::CellKind::NumberOrText},
                     {cells[5]}});
        ++L.iRowNumber;
      } else {
        journal::writeRow(L, n);
        journal::rowDone(L);
      }
    }
  });
}

namespace {

// View numbers here are those of opTypeSr and have nothing to do with JournalKind: 5 is
// accessories here and defects in the cartridge journal.
QString serviceViewTitle(int view) {
  switch (view) {
    case 1: return QStringLiteral("Не выданные");
    case 2: return QStringLiteral("В ремонте");
    case 3: return QStringLiteral("Не отремонтированные");
    case 4: return QStringLiteral("Детали/Работы");
    case 5: return QStringLiteral("Аксессуары");
    case 6: return QStringLiteral("Не оплаченные");
    default: return {};
  }
}

// Captions of the seventh and eighth columns. Only the wording depends on the view;
// PrintGRNService always fills these columns from issueDate and state.
std::pair<QString, QString> serviceColumns(int view) {
  if (view == 4) return {QStringLiteral("Группа"), QStringLiteral("Деталь/Работа")};
  if (view == 5) return {QStringLiteral("Выдан"), QStringLiteral("Аксессуар")};
  return {QStringLiteral("Выдан"), QStringLiteral("Состояние")};
}

}  // namespace

// Heads the service journal's sheet and each of its pages. The two changing captions are worked
// out before the split, so both outputs agree.
void PrintGRNServiceCaption(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNServiceCaption"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    const int view = s.opTypeSr();
    const auto [seventh, eighth] = serviceColumns(view);
    if (blExcel) {
      journal::sheetTitle(L, sheetTitleText(s, serviceViewTitle(view)), 6);
      L.lnExcelRow += 2;
      journal::sheetFilterLine(L, QStringLiteral("Группа клиентов:"), s.cbmGroupe());
      ++L.lnExcelRow;
      journal::sheetFilterLine(L, QStringLiteral("Клиент:"), s.cbmGoods());
      ++L.lnExcelRow;
      journal::sheetFilterLine(L, QStringLiteral("Производитель:"), s.cbmManuf());
      ++L.lnExcelRow;
      journal::sheetFilterLine(L, QStringLiteral("Тип аппарата:"), s.cbmType());
      L.lnExcelRow += 2;
      journal::sheetCaptions(L, {QStringLiteral("№"), QStringLiteral("Идентифик."), QStringLiteral("Дата приема"),
                        QStringLiteral("Тип"), QStringLiteral("Аппарат"), QStringLiteral("Клиент"), seventh, eighth,
                        QStringLiteral("Описание")});
      return;
    }
    print::Page& page = *L.frmPage;
    // The template shares its control names with the cartridge journal, and these three captions
    // are put into the service centre's words. pageFilters does not write to lbReport(11), so the
    // order of the two does not matter.
    page(u"lbReportF", 22).setCaption(QStringLiteral("Аппарат"));
    page(u"lbReportF", 21).setCaption(QStringLiteral("Идентиф."));
    page(u"lbReport", 11).setCaption(QStringLiteral("Тип аппарата"));
    pageFilters(page, s, true);
    page(u"lbReport", 4).setCaption(serviceViewTitle(view));
    page(u"lbReportF", 0).setCaption(seventh);
    page(u"lbReportF", 2).setCaption(eighth);
    page(u"lbData6", 0).setAlignment(0);
  });
}

// One line per service row in nine columns: the number and eight texts. Unlike the cartridge
// journal, the cells do not depend on the view, and nothing follows the last row.
void PrintGRNService(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNService"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    const int n = 9;
    L.iRowIndex = 0;
    L.blFirstRow = true;
    PrintGRNServiceCaption(L, blExcel);
    journal::startRows(L, n);
    const int rows = s.fgrWorkRows(kServiceGrid);
    for (int i = 1; i < rows; ++i) {
      journal::nextRow(L, blExcel, n);
      const printing::ServiceRow r = s.serviceRow(i);
      // The eight texts fill cells 2 to 9, so the order of the list below is the order of the
      // columns, and a ninth text would run past the nine cells requested.
      std::size_t k = 2;
      for (const QString& text : {r.identifier, r.received, r.type, r.model, r.client, r.issueDate, r.state,
                                  r.description})
        L.stCellText[k++] = text;
      if (blExcel) {
        std::vector<journal::SheetCell> sheet;
        // Copies the layout's cells back out, cell j becoming sheet[j - 2]; index 1 is thus the
        // receipt date in cell 3.
        for (std::size_t j = 2; j <= 9; ++j) sheet.push_back({L.stCellText[j]});
        sheet[1].kind = journal::CellKind::DateOrText;
        sheet[5].kind = journal::CellKind::DateOrEmpty;
        journal::sheetRow(L, sheet);
      } else {
        journal::writeRow(L, n);
      }
      journal::rowDone(L);
    }
  });
}

std::vector<printing::ReportDefinition> reports::cartridgeJournalReports() {
  using namespace reports::form;
  using printing::arrayControls;
  using printing::numberedControls;
  const QStringList engine{"fmHeader", "fmFooter", "lbFooterF(0)", "lbFooterF(1)"};
  // The works journal and the specifications share this list because they share the template. It
  // has to name the controls their heading and rows write to, among them lbReportF(21) and
  // lbReportF(23), which only the specifications rename.
  const QStringList cart = engine + numberedControls("lbData", 7) +
                           arrayControls("lbReport", {0, 3, 4, 5, 6, 7, 8, 10, 12}) +
                           QStringList{"lbReportF(0)", "lbReportF(1)", "lbReportF(2)", "lbReportF(21)",
                                       "lbReportF(23)", "frReceive", "lbReceive(0)", "lnReceive"};
  // The cartridge works journal; each new page repeats the filter block. In Belarus the
  // journal of all works prints as an act of its own, and exports the common layout.
  printing::ReportDefinition works = printing::defineReport(5, "Журнал работ по картриджам", "rptGRNCart", "PrintGRNCart",
                                                            A, 8, Both, Portrait, "PrintGRNCartCaption");
  // A next-page function receives only the layout, so the lambda supplies false for blExcel;
  // further pages exist on paper alone.
  works.builder = {&PrintGRNCart, [](print::ReportLayout& L) { PrintGRNCartCaption(L, false); }, {}};
  printing::inBelarus(works, "rptGRNCartB", "PrintGRNCartB",
                      {&PrintGRNCartB, [](print::ReportLayout& L) { PrintGRNCartCaptionB(L, false); }, {}});
  // The Belarusian builder returns at once for a sheet, so the export has to name the common
  // builder here.
  works.row.belarusExcelBuilder = works.row.excelBuilder;
  // Other kinds keep the common template in Belarus as well, which PrintGRNCartB depends on
  // because it treats each row as view 1.
  works.row.belarusFor = [](const printing::ReportRequest& r) { return r.journalKind == 1; };
  works.templates = {{"rptGRNCart", cart, {}},
                     {"rptGRNCartB",
                      engine + numberedControls("lbData", 7) + arrayControls("lbReport", {0, 1, 2, 3, 4, 6, 8, 9, 10}) +
                          QStringList{"lbReportF(0)", "frSign"},
                      &rptGRNCartBLoad}};
  // The specifications journal on the works journal's sheet.
  printing::ReportDefinition specs = printing::defineReport(12, "Журнал спецификаций картриджей", "rptGRNCart",
                                                            "PrintGRNSpec", A, 4, Both, Portrait, "PrintGRNCartCaption");
  specs.builder = {&PrintGRNSpec, [](print::ReportLayout& L) { PrintGRNCartCaption(L, false); }, {}};
  specs.templates = {{"rptGRNCart", cart, {}}};
  // The service centre's journal, landscape.
  printing::ReportDefinition service = printing::defineReport(18, "Журнал сервис-центра", "rptGRNServ", "PrintGRNService",
                                                              A, 8, Both, Landscape, "PrintGRNServiceCaption");
  // Continuation pages go through the same heading function, so the filters and the view's
  // captions are repeated on each of them.
  service.builder = {&PrintGRNService, [](print::ReportLayout& L) { PrintGRNServiceCaption(L, false); }, {}};
  service.templates = {{"rptGRNServ",
                        engine + numberedControls("lbData", 9) + arrayControls("lbReport", {0, 3, 4, 6, 8, 10, 11, 12}) +
                            QStringList{"lbReportF(0)", "lbReportF(2)", "lbReportF(21)", "lbReportF(22)"},
                        {}}};
  return {works, specs, service};
}
