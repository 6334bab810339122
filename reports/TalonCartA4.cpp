/*
 * Prints the three blocks of a cartridge talon from a single list of rows. The entry point
 * prepares the layout, lets Talon fill the head block, reads the rows from the database and then
 * has Talon write the blocks from top to bottom. Position is shared state: rows are placed from
 * L.cyCurrentTop, while blFirstRow tells whether the designed row is still free, so both must be
 * set before a row is started. The head must be filled before the blocks, because it fixes where
 * the table starts and stores the customer line in ReportTitle, which the second and third blocks
 * print again.
 */
#include "reports/TalonCartA4.h"

#include <vector>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "ReportLayout.h"
#include "VbError.h"
#include "accounts/Captions.h"
#include "cartridges/mdBarCode.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/WorkDates.h"
#include "foundation/report_sources/MainWindowSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/AccountWindowReading.h"
#include "printing/ReportContainer.h"
#include "printing/TemplateLoadSteps.h"
#include "printing/clsBC128.h"
#include "reports/ReportDocuments.h"
#include "reports/ReportPieces.h"

using print::operator""_pt;

namespace {

// Selects the stored text blocks of this report, and must stay equal to the code passed to
// defineReport below.
constexpr std::int16_t kTalonA4Code = 36;

// One cartridge as text, in the order of the query's fields 1 to 4; field 0, the card ID, is
// selected but not kept.
struct TalonRow {
  QString type, model, advice, barcode;
};

// Shared by both queries, so the field list before it and the conditions after it can differ. The
// inner joins drop a card that has no work row, or whose model or type is not found.
const QString kTalonA4Joins = QStringLiteral(
    "FROM CartType INNER JOIN ((CartCards INNER JOIN CartModels ON CartCards.Model = CartModels.Id) INNER JOIN "
    "CartCardsTable ON CartCards.ID = CartCardsTable.Id_main) ON CartType.Id = CartModels.Type ");

// Chooses the query by ReportParam: below 1 it reads one card by ReportParam2, otherwise the cards
// of that client. An empty result is returned as an empty vector, which the caller must handle
// before building.
std::vector<TalonRow> readRows() {
  QString sql;
  dao::Params params;
  if (ReportParam < 1) {
    // The card's latest work: the card is printed from its own window, whatever the
    // main window's filters show.
    sql = QStringLiteral("SELECT TOP 1 CartCards.ID, CartType.Name, CartModels.Name, CartCardsTable.Advice, "
                         "CartCards.BarCode ") +
          kTalonA4Joins + QStringLiteral("WHERE CartCards.ID = ? ORDER BY CartCardsTable.Id DESC");
    params = {vb::Variant(ReportParam2)};
  } else {
    // Without a main window the dates stay default-constructed and the three filters are 0, so the
    // query still runs with its full set of parameters.
    const printing::MainWindowSource* main = printing::source<printing::MainWindowSource>();
    const vb::Date begin = main ? main->dtBegin().dateOnly() : vb::Date();
    const vb::Date end = main ? DateLastTimeDay(vb::Variant(main->dtEnd())) : vb::Date();
    // DISTINCT works on the whole field list. Two works of one card with the same advice give one
    // row, while two cards alike in everything else stay apart because CartCards.ID is in the
    // list.
    sql = QStringLiteral("SELECT DISTINCT CartCards.ID, CartType.Name, CartModels.Name, CartCardsTable.Advice, "
                         "CartCards.BarCode ") +
          kTalonA4Joins + QStringLiteral("WHERE (CartCardsTable.FirstDate BETWEEN ? AND ?) AND CartCards.Client = ?");
    // Values are bound to the question marks by position: begin, end, client, then the filters.
    params = {vb::Variant(begin), vb::Variant(end), vb::Variant(ReportParam)};
    const std::pair<const char*, std::int32_t> filters[] = {
        {" AND CartModels.Manuf = ?", main ? main->cbmManuf() : 0},
        {" AND CartModels.Type = ?", main ? main->cbmType() : 0},
        {" AND CartModels.Id = ?", main ? main->cbmCart() : 0}};
    // A code of 0 means no filter. Condition and value are appended together to keep the marks and
    // the parameters in step: with only type 5 and model 12 chosen, the query gains two conditions
    // and the list ends in 5, 12.
    for (const auto& [condition, code] : filters)
      if (code != 0) {
        sql += QLatin1String(condition);
        params.push_back(vb::Variant(code));
      }
  }
  std::vector<TalonRow> rows;
  dao::Recordset rs = MainDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
  for (; !rs.Eof(); rs.MoveNext())
    rows.push_back({textOf(rs(1).Value()), textOf(rs(2).Value()), textOf(rs(3).Value()),
                    textOf(rs(4).Value())});
  return rows;
}

// The customer: name, tax code and phone of TalonClient.
QString customerLine() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Clients.Name, Clients.IndCode, Clients.Phone FROM Clients WHERE Clients.ID = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(TalonClient)});
  // This text also reaches ReportTitle, so the later blocks show it as the customer too.
  if (rs.Eof()) return QStringLiteral("Клиент не выбран");
  QString line = textOf(rs(0).Value());
  const QString code = textOf(rs(1).Value());
  if (!code.isEmpty()) {
    // The label follows shared setting 37: the value 2 gives УНН, anything else, including the
    // default 1, gives ИНН. An empty code leaves out the label as well.
    const bool belarus = ReadParTotal(37, vb::Variant(QStringLiteral("1"))).trimmed() == u"2";
    line += (belarus ? QStringLiteral(" УНН:") : QStringLiteral(" ИНН:")) + code;
  }
  const QString phone = textOf(rs(2).Value());
  if (!phone.isEmpty()) line += QStringLiteral(" тел:") + phone;
  return line;
}

// Stands in only when no block 3 is stored for this report; a stored text replaces it whole.
QString defaultRemark() {
  return QStringLiteral(
      " Получение картриджей из заправки производится только при предъявлении данного талона.\r\n"
      "  ВНИМАНИЕ! Картриджи к струйным принтерам с интегрированной печатающей головкой могут выйти из строя "
      " в процессе заправки/восстановления из-за конструкционных особенностей. В этом случае оплата не взимается, "
      " а Заказчик отказывается от связанных с этим претензий.\r\n"
      " Помните! Картридж - это одноразовый расходный материал, производитель печатно-копировальных аппаратов "
      "настоятельно не рекомендует использование перезаправленных и неоригинальных картриджей. Заправку "
      "картриджей, Вы осуществляете на свой страх и риск.");
}

// The card number with the day of printing, not the day the cartridge was accepted.
QString numberAndDate() { return QString::number(ReportParam2) + QStringLiteral(" от ") + vb::Today().toDisplayText(); }

// Writes the blocks onto a layout it refers to but does not own, so the layout must outlive it.
// Call header() first, then build() once with a non-empty list.
class Talon {
 public:
  explicit Talon(print::ReportLayout& layout) : L(layout) {}

  void header() {
    print::Page& p = *L.frmPage;
    // The head block grows with the centre's requisites, and the table under it.
    reports::growBlock(p(u"lbHeader"), ReportCaptionOrg(kTalonA4Code, true));
    // Read only after the head block has grown, since the designed position would put the table
    // over the longer requisites.
    L.cyTableTop = p(u"lbData1", 0).Top();
    L.cyCurrentTop = L.cyTableTop;
    p(u"lbCaption").setCaption(QStringLiteral("Талон на получение картриджей № ") + numberAndDate());
    ReportTitle = customerLine();
    p(u"lbCastomer", 0).setCaption(ReportTitle);
    p(u"lbRemark").setCaption(ReportPartText(kTalonA4Code, 3).value_or(defaultRemark()));
  }

  void build(const std::vector<TalonRow>& rows) {
    // The Code 128 tables are filled before dataRows draws the first bars from them.
    InitCode128SetA();
    InitCode128SetB();
    InitCode128SetC();
    InitCode128Patterns();
    bars_.setHigth(300);
    // Taken from the designed row before any text can stretch it; the spacing of the blocks is
    // counted in this height. A row of 20 points gives a minimum data row of 28.
    rowHeight_ = (*L.frmPage)(u"lbData1", 0).Height();
    minHeight_ = print::Pt::fromDouble(1.4 * rowHeight_.toDouble());
    L.lnRowHeight = static_cast<std::int32_t>(std::lround(rowHeight_.toDouble()));
    for (int c = 1; c <= 6; ++c) widths_[c] = L.dbColumnWidth[static_cast<std::size_t>(c)];
    const bool split = TalonA4Layout == 2;

    // The reception talon.
    captionRow({"№", "Тип картриджа", "Модель", "Рекомендация", "Штрих-код"}, false);
    dataRows(rows, false);
    // The position of the last data row plus one row height is the place under the table. From
    // here on the top is carried by hand from line to line.
    print::Pt top = L.cyCurrentTop + rowHeight_ - 0.35_pt;
    top = line(top, QStringLiteral("Талон выдал: _______________ ") + CurrentWorkerName(), 1, false);
    top = line(next(top), QStringLiteral("С условиями оказания услуг согласен (-на): ______________________________ "),
               1, false);
    top = line(next(top),
               QStringLiteral("Картриджи получил, претензий к работам и комплектности не имею: "
                              "______________________________ "),
               1, false);
    top = next(top);
    // The information label and the cut line share the space: the line starts half a row below the
    // label's top.
    print::Ctl info = (*L.frmPage)(u"lbInfor", 0);
    info.setTop(top);
    info.setVisible(true);
    top = line(top + print::Pt::fromDouble(0.5 * rowHeight_.toDouble()), QString(104, u'_'), 1, false);
    // Each block lists the same cartridges, so their numbering starts from 1 again.
    L.iRowNumber = 1;
    top = blockBreak(top, split);

    // The readiness talon.
    top = line(top, QStringLiteral("ТАЛОН ГОТОВНОСТИ ") + numberAndDate(), 2, true);
    top = line(next(top), QStringLiteral("Заказчик:") + ReportTitle, 0, false);
    // captionRow takes its place from cyCurrentTop, not from an argument, so the computed top has
    // to be stored here.
    L.cyCurrentTop = next(top);
    captionRow({"№", "Тип картриджа", "Модель", "Наименование работ, услуг", "Штрих-код"}, false);
    dataRows(rows, false);
    top = L.cyCurrentTop + print::Pt::fromDouble(0.5 * rowHeight_.toDouble()) - 0.35_pt;
    info = (*L.frmPage)(u"lbInfor", 1);
    info.setTop(top);
    info.setVisible(true);
    top = line(top + print::Pt::fromDouble(0.5 * rowHeight_.toDouble()) - 0.35_pt, QString(104, u'_'), 1, false);
    L.iRowNumber = 1;
    top = blockBreak(top, split);

    // The work order.
    top = line(top, QStringLiteral("ЗАКАЗ - НАРЯД № ") + numberAndDate(), 2, true);
    top = line(next(top), QStringLiteral("Заказчик:") + ReportTitle, 0, false);
    L.cyCurrentTop = next(top);
    captionRow({"№", "Тип картриджа", "Модель", "Наименование работ, услуг", "Штрих-код", "Примечание"}, true);
    dataRows(rows, true);
    line(L.cyCurrentTop + rowHeight_ - 0.35_pt,
         QStringLiteral("Работу выполнил: _______________") + QString(20, u' '), 1, false);
  }

 private:
  // Lines overlap by 0.35 points: with a row height of 20, the line after one at 100 stands at
  // 119.65.
  print::Pt next(print::Pt lineTop) const { return lineTop + rowHeight_ - 0.35_pt; }

  // The next row of the table: the page's designed row while none is used, else a new one
  // (on a new page near the footer), back to the designed cells.
  void newRow() {
    if (L.blFirstRow)
      L.blFirstRow = false;
    else
      L.NewDataControlsHasp(6);
    L.ControlsInit();
  }

  // Five columns, or six with the notes; columns 2 to 6 aligned.
  void columns(bool six, std::int16_t alignment) {
    // Without the notes, column 5 takes over the width of column 6, so both forms end at the same
    // right edge: widths of 80 and 60 make one column of 140.
    for (int c = 1; c <= 6; ++c) L.cell(c).setWidth(print::Pt::fromDouble(widths_[c]));
    if (six) {
      L.cell(6).setVisible(true);
    } else {
      L.cell(6).setVisible(false);
      L.cell(5).setWidth(print::Pt::fromDouble(widths_[5] + widths_[6]));
    }
    for (int c = 2; c <= 6; ++c) L.cell(c).setAlignment(alignment);
  }

  // A data row is never lower than 1.4 rows: the bars hang under its text.
  void raiseToMinimum() {
    bool moved = false;
    for (int c = 1; c <= 6; ++c) {
      print::Ctl cell = L.cell(c);
      if (cell.Height() >= minHeight_) continue;
      // The position moves once per row, by the shortfall of the first low cell, not once per
      // cell. For a row at 100 raised from 20 to 28 it becomes 108, so adding the designed height
      // of 20 still gives the row's bottom, 128.
      if (!moved) {
        L.cyCurrentTop += minHeight_ - cell.Height();
        moved = true;
      }
      cell.setHeight(minHeight_);
    }
  }

  // Writes a heading row. It advances iRowIndex but not iRowNumber, so the heading takes no number
  // from the cartridges.
  void captionRow(std::initializer_list<const char*> captions, bool six) {
    newRow();
    columns(six, 2);
    int c = 1;
    for (const char* caption : captions) L.stCellText[static_cast<std::size_t>(c++)] = QString::fromUtf8(caption);
    if (!six) L.stCellText[6].clear();
    L.PrintSizeAbleCaptions(1, six ? 6 : 5, 1.8, false, false);
    L.stCellText[6].clear();
    ++L.iRowIndex;
  }

  void dataRows(const std::vector<TalonRow>& rows, bool six) {
    for (const TalonRow& r : rows) {
      newRow();
      columns(six, 0);
      L.stCellText[2] = r.type;
      L.stCellText[3] = r.model;
      L.stCellText[4] = r.advice;
      L.stCellText[5] = r.barcode;
      L.stCellText[6].clear();
      // Order matters here: the text may stretch the row, then the row is raised to its minimum,
      // and only then are the bars placed in its final height.
      L.PrintSizeAbleCaptions(2, 6, 1.8, true, true);
      raiseToMinimum();
      reports::barsOfRow(L, bars_, 5, 2, six ? 6 : 5, r.barcode);
      L.cyCurrentTop -= 0.1_pt;
      ++L.iRowIndex;
      ++L.iRowNumber;
    }
  }

  // One borderless line across the table at `top`; where it stands.
  print::Pt line(print::Pt top, const QString& text, std::int16_t alignment, bool bold) {
    L.cyCurrentTop = top;
    newRow();
    print::Ctl first = L.cell(1);
    double width = 0;
    for (int c = 1; c <= 6; ++c) width += widths_[c];
    // The six widths less 3.25 points: columns adding up to 540 give a line of 536.75.
    first.setWidth(print::Pt::fromDouble(width - 0.65 * 5));
    for (int c = 2; c <= 6; ++c) L.cell(c).setVisible(false);
    first.setAlignment(alignment);
    first.setBorderStyle(0);
    first.setCaption(text);
    if (bold) {
      first.setFontSize(print::Pt(10));
      first.setFontBold(true);
    }
    const print::Pt at = first.Top();
    ++L.iRowIndex;
    return at;
  }

  // After a cut line: the next block under it, or on a page of its own.
  print::Pt blockBreak(print::Pt cutTop, bool split) {
    if (!split) return next(cutTop);
    L.OpenNewSheet();
    // The fresh sheet has its designed row unused, so the next row must take that one instead of
    // loading another.
    L.blFirstRow = true;
    return L.cyCurrentTop;
  }

  print::ReportLayout& L;
  clsBC128 bars_;
  print::Pt rowHeight_;
  print::Pt minHeight_;
  // Indexed by column number, 1 to 6; element 0 is unused.
  double widths_[7] = {};
};

}  // namespace

void PrintTalonCartA4_3NextPage(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  print::Ctl head = p(u"frStart");
  // Hiding frStart and starting at its top gives the rows of a further page the space it occupied.
  head.setVisible(false);
  L.cyCurrentTop = head.Top();
}

// Has no sheet form, so a call for Excel returns at once without a message.
void PrintTalonCartA4_3(print::ReportLayout& L, bool blExcel) {
  if (blExcel) return;
  printing::withContainerBox("PrintTalonCartA4_3", [&] {
    L.sizeCells(6);
    L.sizeColumns(6);
    L.ControlsWriteInit();
    L.iRowIndex = 0;
    L.iRowNumber = 1;
    L.blFirstRow = true;
    Talon talon(L);
    // Caught apart from the rest, so that an error in the head is shown and the talons are still
    // attempted.
    try {
      talon.header();
    } catch (const vb::Error& e) {
      printing::showContainerError(e, QStringLiteral(" PrintTalonHeaderCartA4_3"));
    }
    const std::vector<TalonRow> rows = readRows();
    if (rows.empty()) {
      // Hides the designed row, which would otherwise stand empty under the head. The return
      // leaves only the lambda.
      for (int c = 1; c <= 6; ++c) L.cell(c, 0).setVisible(false);
      vb::MsgBox(QStringLiteral("Нет данных для печати!"), vb::vbCritical, vb::appTitle());
      return;
    }
    talon.build(rows);
  });
}

void rptTalonCartA4_3Load(print::Page& page) {
  PageLogoLoad(page);
  // With no stored block 2 both labels keep their designed captions.
  if (const auto line = ReportPartText(kTalonA4Code, 2)) {
    page(u"lbInfor", 0).setCaption(*line);
    page(u"lbInfor", 1).setCaption(*line);
  }
}

std::vector<printing::ReportDefinition> reports::talonCartA4Reports() {
  using namespace reports::form;
  // Three cartridge talons on an A4 sheet.
  printing::ReportDefinition d = printing::defineReport(36, "Талоны на картриджи на листе A4", "rptTalonCartA4_3",
                                                        "PrintTalonCartA4_3", NoTable, 0, Both, Portrait, "header");
  d.builder = {&PrintTalonCartA4_3, &PrintTalonCartA4_3NextPage, {}};
  // The six lbData controls match sizeCells(6) and the loops over cells 1 to 6.
  d.templates = {{"rptTalonCartA4_3",
                  QStringList{"frStart", "imLogo", "lbHeader", "lbCaption", "lbCastomer(0)", "lbRemark"} +
                      printing::numberedControls("lbData", 6) +
                      QStringList{"shBC(0)", "lbInfor(0)", "lbInfor(1)", "fmFooter", "lbFooterF(0)", "lbFooterF(1)"},
                  &rptTalonCartA4_3Load}};
  return {d};
}
