// The exchange-fund journal (23) and its replenishment order (40), the sales journals
// (26), the payments (53), the profit (43) and the open tasks (44).
#include "Clock.h"
#include "Page.h"
#include "ReportLayout.h"
#include "Worksheet.h"
#include "foundation/Globals.h"
#include "foundation/WorkValues.h"
#include "reports/JournalPrintout.h"
#include "reports/JournalPrintouts.h"
#include "reports/ReportDocuments.h"

namespace journal = reports::journal;

namespace {

// Passed to fgrWorkRows for the row count of the main window's grid behind a journal.
constexpr int kFundGrid = 0;
constexpr int kSalesGrid = 3;
constexpr int kTaskGrid = 4;

// The fund titles carry the day of printing, not the period of a journal.
QString fundDate() { return vb::Today().toDisplayText(); }

// The title for the view number in JournalKind, ending in a blank so that the date can follow
// directly. Another number gives an empty text, on which rptExchFondLoad leaves the page's caption
// alone.
QString exchangeFundTitle(int view) {
  switch (view) {
    case 11: return QStringLiteral("Обменный фонд (готов) на ");
    case 13: return QStringLiteral("Обменный фонд (весь) на ");
    case 14: return QStringLiteral("Обменный фонд (не готов) на ");
    case 15: return QStringLiteral("Обменный фонд (клиент) на ");
    default: return {};
  }
}

const QString kProductionTitle = QStringLiteral("Заказ на пополнение обменного фонда на ");

// A journal copied row by row: the cells a row gives into cells 2 on, of the rows it
// gives any (none: the row is left out); the sheet takes the cells at `figures` as
// numbers.
template <class Cells, class Head>
void copyJournal(print::ReportLayout& L, bool excel, int grid, int n, Head head, Cells cellsOf,
                 std::initializer_list<std::size_t> figures = {}) {
  // The row loop of the journals that may leave rows out: `head` writes titles and captions,
  // `cellsOf` turns a grid row into texts, and both outputs are fed from those same texts.
  const printing::JournalSource& s = journal::mainWindow();
  L.iRowIndex = 0;
  L.blFirstRow = true;
  // The head moves lnExcelRow down past the title, so it has to run before the first row is
  // written.
  head();
  journal::startRows(L, n);
  const int rows = s.fgrWorkRows(grid);
  // Grid row 0 is passed over: a count of 4 reads rows 1 to 3, and a count of 1 or 0 prints no
  // rows.
  for (int i = 1; i < rows; ++i) {
    const std::vector<QString> texts = cellsOf(s, i);
    // Tested before nextRow, so a row left out opens no line in the printout.
    if (texts.empty()) continue;
    journal::nextRow(L, excel, n);
    std::vector<journal::SheetCell> cells;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      // Column 1 is not taken from the texts, so texts[0] goes to column 2. Five texts fill
      // columns 2 to 6, which is why the callers pass n = 6.
      L.stCellText[k + 2] = texts[k];
      cells.push_back({L.stCellText[k + 2]});
    }
    // `figures` holds positions in the texts from 0, not columns: 3 is the fourth text, column 5
    // of the printout. A position past the end is ignored.
    for (std::size_t k : figures)
      if (k < cells.size()) cells[k].kind = journal::CellKind::NumberOrText;
    excel ? journal::sheetRow(L, cells) : journal::writeRow(L, n);
    journal::rowDone(L);
  }
}

// Used for the sheet only; pages get the same title from their load functions. The cursor moves
// two rows on between the title and the captions.
void exchangeFundHead(print::ReportLayout& L, const QString& title, const QStringList& captions) {
  journal::sheetTitle(L, title + fundDate(), 6);
  L.lnExcelRow += 2;
  journal::sheetCaptions(L, captions);
}

}  // namespace

void rptExchFondLoad(print::Page& page) {
  const QString title = exchangeFundTitle(JournalKind);
  if (!title.isEmpty()) page(u"lbReport", 2).setCaption(title + fundDate());
}

void rptExchFondProdLoad(print::Page& page) { page(u"lbReport", 2).setCaption(kProductionTitle + fundDate()); }

// Reads JournalKind while printing, so the sheet's title follows the view chosen in the main
// window at that moment. On a page the head does nothing, as rptExchFondLoad has written the
// title.
void PrintExchFond(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("PrintExchFond"), [&] {
    copyJournal(
        L, blExcel, kFundGrid, 6,
        [&] {
          if (!blExcel) return;
          journal::withBox(QStringLiteral("frmCont PrintExchFondCaption"), [&] {
            exchangeFundHead(L, exchangeFundTitle(JournalKind),
                             {QStringLiteral("№"), QStringLiteral("Штрих-код"), QStringLiteral("Производитель"),
                              QStringLiteral("Модель"), QStringLiteral("Работ"), QStringLiteral("Примечание")});
          });
        },
        [](const printing::JournalSource& s, int row) {
          const printing::ExchangeFundRow r = s.exchangeFundRow(row);
          // The order must match the captions after "№"; the 3 passed below as a figure is
          // `works`, and moving a field here means changing that number too.
          return std::vector<QString>{r.barCode, r.manufacturer, r.model, r.works, r.remark};
        },
        {3});
  });
}

// Takes the fund grid like PrintExchFond, but reads its rows as minimum stocks. Positions 3 and 4,
// the minimum and the amount to produce, go into the sheet as numbers.
void PrintExchFondProd(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("PrintExchFondProd"), [&] {
    copyJournal(
        L, blExcel, kFundGrid, 6,
        [&] {
          if (!blExcel) return;
          journal::withBox(QStringLiteral("frmCont PrintExchFondCaptionProd"), [&] {
            exchangeFundHead(L, kProductionTitle,
                             {QStringLiteral("№"), QStringLiteral("Производитель"), QStringLiteral("Тип"),
                              QStringLiteral("Модель"), QStringLiteral("Мин.запас"), QStringLiteral("Произвести")});
          });
        },
        // Only the models whose stock falls short.
        [](const printing::JournalSource& s, int row) {
          const printing::FundMinimumRow r = s.fundMinimumRow(row);
          // An empty list tells copyJournal to drop the row: an amount to produce of 0 or below is
          // left out, one of 3 is printed.
          if (journal::cellNumber(r.toProduce) <= 0) return std::vector<QString>{};
          return std::vector<QString>{r.manufacturer, r.type, r.model, r.minimum, r.toProduce};
        },
        {3, 4});
  });
}

namespace {

// A spreadsheet adds the journals' figures and sorts their dates: each goes into the
// sheet as a number or a date, the grid's text only where it reads as neither.
constexpr journal::CellKind kFigure = journal::CellKind::NumberOrText;
constexpr journal::CellKind kDate = journal::CellKind::DateOrText;

// The values are compared directly with the main window's opTypeM(), so they must not be
// renumbered. The gaps 3, 4 and 7 are no printed journals here, and salesView turns them into -1.
enum SalesView { kAccounts = 0, kDocuments = 1, kPayments = 2, kMissing = 5, kDebts = 6, kProfit = 8 };

// The first chosen of the views that have a printed journal; -1 for none.
int salesView(const printing::JournalSource& s) {
  const int v = s.opTypeM();
  return v == kAccounts || v == kDocuments || v == kPayments || v == kMissing || v == kDebts || v == kProfit ? v : -1;
}

QString salesTitle(int view) {
  switch (view) {
    case kAccounts: return QStringLiteral("Журнал счетов");
    case kDocuments: return QStringLiteral("Журнал документов");
    case kPayments: return QStringLiteral("Журнал проплат");
    case kMissing: return QStringLiteral("Отсутствие документов");
    case kDebts: return QStringLiteral("Журнал дебиторов");
    case kProfit: return QStringLiteral("Прибыль от реализации");
    default: return {};
  }
}

// The captions stand in the order in which the builders fill their cells, the row number first.
// The accounts view has a seventh caption for the paid amount, which PrintGRNMarket adds as an
// extra cell for that view alone.
QStringList salesCaptions(int view) {
  const QString no = QStringLiteral("№");
  switch (view) {
    case kProfit:
      return {no, "Документ", "Дата", "Обозначение", "Название", "Кол-во", "Ценв вх", "Сумма вх", "Ценв вых",
              "Сумма вых", "Прибыль", "Рент-сть"};
    case kAccounts: return {no, "Номер", "Дата", "Клиент", "Сумма", "Примечание", "Сумма проплат"};
    case kPayments: return {no, "Номер", "Дата выставления", "Дата оплаты", "Клиент", "Сумма", "Примечание"};
    default: return {no, "Номер", "Дата", "Клиент", view == kDebts ? "Долг" : "Сумма", "Примечание"};
  }
}

// A sum column's text: the grid's text with one blank appended; added to the total when
// it reads as a number.
QString summed(const QString& text, double& total) {
  // A text that is no number is still printed but leaves the total as it was.
  if (journal::isCellNumber(text)) total += journal::cellNumber(text);
  return text + u' ';
}

// The total under the rows: a number in the sheet's column C + offset; on the page alone
// in its column (rounded as the Belarusian rouble is counted there).
void salesTotal(print::ReportLayout& L, bool excel, int n, int column, double total) {
  // `column` counts from 1 at lnExcelColumn, hence the -1: with a start column of 2, column 5 of
  // the journal is sheet column 6. The sheet gets the total unrounded; the Belarusian rounding
  // below is for the page alone.
  if (excel) {
    ++L.lnExcelRow;
    L.exSheetReport->cell(L.lnExcelRow, L.lnExcelColumn + column - 1).setValue(vb::Variant(total));
    return;
  }
  const double shown = L.blBelarus ? RoundBelarus(total) : total;
  journal::pageTotalRow(L, n, column, vb::Variant(shown).toString() + u' ');
}

// One sales row: the cells 2 on, their sheet kinds.
template <class Fill>
void salesRows(print::ReportLayout& L, bool excel, int n, Fill fill) {
  // The row loop shared by the sales, payments and profit journals. Unlike copyJournal it prints
  // each grid row from 1 on, and `fill` gives the cells together with their sheet kinds.
  const printing::JournalSource& s = journal::mainWindow();
  L.iRowIndex = 0;
  L.blFirstRow = true;
  // Titles the first page or the sheet; further pages are titled by the same function through the
  // reports' definitions.
  PrintGRNMarketCaption(L, excel);
  journal::startRows(L, n);
  const int rows = s.fgrWorkRows(kSalesGrid);
  for (int i = 1; i < rows; ++i) {
    journal::nextRow(L, excel, n);
    std::vector<journal::SheetCell> cells = fill(s, i);
    // The page stops at column n while the sheet takes the whole list. In the accounts view
    // PrintGRNMarket gives six cells with n = 6: the last has k = 5, and 5 + 2 = 7 is past 6, so
    // the paid amount appears in the sheet only.
    for (std::size_t k = 0; k < cells.size() && k + 2 <= static_cast<std::size_t>(n); ++k)
      L.stCellText[k + 2] = cells[k].text;
    excel ? journal::sheetRow(L, cells) : journal::writeRow(L, n);
    journal::rowDone(L);
  }
}

}  // namespace

// Serves three reports (26, 53 and 43) and goes by the view chosen in the main window, not by the
// report that called it. It is called with false for each further page, so it must be able to run
// repeatedly without changing the layout's counters on that path.
void PrintGRNMarketCaption(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNMarketCaption"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    const int view = salesView(s);
    if (blExcel) {
      journal::sheetTitle(L, salesTitle(view), 5);
      // Debts are printed without a period, so the period's row is written for the other views
      // only.
      if (view != kDebts) {
        ++L.lnExcelRow;
        journal::sheetTitle(L, journal::periodText(s), 6);
      }
      L.lnExcelRow += 2;
      journal::sheetCaptions(L, salesCaptions(view));
      return;
    }
    print::Page& page = *L.frmPage;
    // For debts the four period labels 0 to 3 are hidden and the sum column is renamed; label 4
    // stays visible, since the title goes there in each view.
    if (view == kDebts) {
      page(u"lbReportF", 23).setCaption(QStringLiteral("Долг"));
      for (int i = 0; i <= 3; ++i) page(u"lbReport", i).setVisible(false);
    } else {
      page(u"lbReport", 0).setCaption(s.dtBegin());
      page(u"lbReport", 3).setCaption(s.dtEnd());
    }
    page(u"lbReport", 4).setCaption(salesTitle(view));
  });
}

void PrintGRNMarket(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNMarket"), [&] {
    const int n = 6;
    double total = 0;
    // `total` is caught by reference and grows as each row's sum cell is made, so salesTotal may
    // run only after salesRows has returned.
    salesRows(L, blExcel, n, [&](const printing::JournalSource& s, int i) {
      const printing::SalesRow r = s.salesRow(i);
      std::vector<journal::SheetCell> cells{{r.number}, {r.date, kDate}, {r.client}, {summed(r.sum, total), kFigure}, {r.remark}};
      // Added last, so that the cells before it keep their columns in the other views.
      if (salesView(s) == kAccounts) cells.push_back({r.paid + u' ', kFigure});
      return cells;
    });
    // Column 5 is the sum: number, date and client take columns 2 to 4.
    salesTotal(L, blExcel, n, 5, total);
  });
}

void PrintGRNMarketPay(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNMarketPay"), [&] {
    const int n = 7;
    double total = 0;
    // The payment date takes one more column than in PrintGRNMarket, which moves the sum from
    // column 5 to 6 and makes n = 7. A cell put in before the sum has to move the column given to
    // salesTotal as well.
    salesRows(L, blExcel, n, [&](const printing::JournalSource& s, int i) {
      const printing::SalesRow r = s.salesRow(i);
      return std::vector<journal::SheetCell>{{r.number},         {r.date, kDate},  {r.paymentDate, kDate},
                                             {r.client},         {summed(r.sum, total), kFigure},
                                             {r.remark}};
    });
    salesTotal(L, blExcel, n, 6, total);
  });
}

void PrintProfit(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintProfit"), [&] {
    const int n = 12;
    double total = 0;
    // Eleven cells fill columns 2 to 12: four describing the goods, five figures, the profit and
    // the profitability. The profit is the tenth cell, so its total stands in column 11; the other
    // sums are not added up.
    salesRows(L, blExcel, n, [&](const printing::JournalSource& s, int i) {
      const printing::ProfitRow r = s.profitRow(i);
      std::vector<journal::SheetCell> cells{{r.document}, {r.date, kDate}, {r.designation}, {r.name}};
      for (const QString& figure : {r.quantity, r.priceIn, r.sumIn, r.priceOut, r.sumOut}) cells.push_back({figure + u' ', kFigure});
      cells.push_back({summed(r.profit, total), kFigure});
      // Given without the figure kind, as the text carries a percent sign.
      cells.push_back({r.profitability + u'%'});
      return cells;
    });
    salesTotal(L, blExcel, n, 11, total);
  });
}

// The page gets only the two dates of the period; the title "Задания" is written for the sheet
// alone.
void PrintGRNTaskCaption(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNTaskCaption"), [&] {
    const printing::JournalSource& s = journal::mainWindow();
    if (blExcel) {
      journal::sheetTitle(L, QStringLiteral("Задания"), 5);
      ++L.lnExcelRow;
      journal::sheetTitle(L, journal::periodText(s), 5);
      L.lnExcelRow += 2;
      journal::sheetCaptions(L, {QStringLiteral("№"), QStringLiteral("Номер"), QStringLiteral("Приоритет"),
                        QStringLiteral("Исполнитель"), QStringLiteral("Клиент"), QStringLiteral("Задание")});
      return;
    }
    (*L.frmPage)(u"lbReport", 0).setCaption(s.dtBegin());
    (*L.frmPage)(u"lbReport", 3).setCaption(s.dtEnd());
  });
}

// The head is called for both outputs, since PrintGRNTaskCaption handles the page as well. No
// figures are named, so the sheet takes no task cell as a number.
void PrintGRNTask(print::ReportLayout& L, bool blExcel) {
  journal::withBox(QStringLiteral("frmCont PrintGRNTask"), [&] {
    copyJournal(
        L, blExcel, kTaskGrid, 6, [&] { PrintGRNTaskCaption(L, blExcel); },
        // Only the tasks not done.
        [](const printing::JournalSource& s, int row) {
          const printing::TaskRow r = s.taskRow(row);
          // The comparison is exact: a task is printed only when its grid text is "Нет", and a
          // blank or differently written text leaves it out.
          if (r.done != u"Нет") return std::vector<QString>{};
          return std::vector<QString>{r.number, r.priority, r.executor, r.client, r.content};
        });
  });
}

// Joins each journal's builder to its template and the controls it expects there. The two fund
// reports have a load function and no next-page function; the other four have it the other way
// round.
std::vector<printing::ReportDefinition> reports::salesJournalReports() {
  using namespace reports::form;
  using printing::numberedControls;
  // The names common to the templates below; `fund` and `sales` extend them with the labels that
  // the title functions write to.
  const QStringList engine{"fmHeader", "fmFooter", "lbFooterF(0)", "lbFooterF(1)"};
  const QStringList fund = engine + numberedControls("lbData", 6) + QStringList{"lbReport(2)"};
  const QStringList sales = engine + printing::arrayControls("lbReport", {0, 1, 2, 3, 4});
  // Fixed to false because the next-page function concerns pages only; a sheet gets its captions
  // once, from salesRows.
  const auto marketCaption = [](print::ReportLayout& L) { PrintGRNMarketCaption(L, false); };
  // The exchange fund and its replenishment: a new page titles itself in its load.
  printing::ReportDefinition exchange =
      printing::defineReport(23, "Обменный фонд", "rptExchFond", "PrintExchFond", A, 6, Both, Portrait, "");
  exchange.builder = {&PrintExchFond, {}, {}};
  exchange.templates = {{"rptExchFond", fund, &rptExchFondLoad}};
  printing::ReportDefinition readiness = printing::defineReport(40, "Готовность обменного фонда", "rptExchFondProd",
                                                                "PrintExchFondProd", A, 5, Both, Portrait, "");
  readiness.builder = {&PrintExchFondProd, {}, {}};
  readiness.templates = {{"rptExchFondProd", fund, &rptExchFondProdLoad}};
  // The sales, payments, profit and task journals repeat their captions on every page.
  printing::ReportDefinition market = printing::defineReport(26, "Журнал продаж", "rptGRNMarket", "PrintGRNMarket", A, 6,
                                                             Both, Portrait, "PrintGRNMarketCaption");
  market.builder = {&PrintGRNMarket, marketCaption, {}};
  // lbReportF(23) is listed because the debts view rewrites that label's caption.
  market.templates = {{"rptGRNMarket", sales + numberedControls("lbData", 6) + QStringList{"lbReportF(23)"}, {}}};
  printing::ReportDefinition payments = printing::defineReport(53, "Журнал оплат", "rptGRNMarketPay", "PrintGRNMarketPay",
                                                               A, 7, Both, Portrait, "PrintGRNMarketCaption");
  payments.builder = {&PrintGRNMarketPay, marketCaption, {}};
  payments.templates = {{"rptGRNMarketPay", sales + numberedControls("lbData", 7), {}}};
  printing::ReportDefinition profit = printing::defineReport(43, "Прибыль от продаж", "rptGRNProfit", "PrintProfit", A, 11,
                                                             Both, Landscape, "PrintGRNMarketCaption");
  profit.builder = {&PrintProfit, marketCaption, {}};
  profit.templates = {{"rptGRNProfit", sales + numberedControls("lbData", 12), {}}};
  printing::ReportDefinition tasks = printing::defineReport(44, "Журнал заданий", "rptGRNTask", "PrintGRNTask", A, 5, Both,
                                                            Portrait, "PrintGRNTaskCaption");
  tasks.builder = {&PrintGRNTask, [](print::ReportLayout& L) { PrintGRNTaskCaption(L, false); }, {}};
  tasks.templates = {{"rptGRNTask", sales + numberedControls("lbData", 6), {}}};
  return {exchange, readiness, market, payments, profit, tasks};
}
