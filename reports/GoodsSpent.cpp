// The materials spent in the main window's period: written off into cartridge works (8,
// one group per goods item, one line per card and moment) and issued for apparatus
// repairs (35, one line per apparatus and issue day), each also as the Belarusian
// write-off act; and the flat export of the cartridge materials with their 1C codes.
#include "Recordset.h"
#include "foundation/Globals.h"
#include "foundation/clsExcel.h"
#include "reports/GoodsReports.h"
#include "reports/ReportDocuments.h"

using namespace reports;

namespace {

// Continues a FROM clause whose left side already holds WHInput, because the text ends by matching
// Tovars.Id to WHInput.Id_Tovar. The RIGHT JOIN keeps goods without a unit, whose unit name is
// then Null, while goods without a group drop out.
const QString kGoodsFrom = QStringLiteral(
    "INNER JOIN (TovarsUnit RIGHT JOIN (TovarsGroupe INNER JOIN Tovars ON TovarsGroupe.Id = Tovars.Id_main) ON "
    "TovarsUnit.Id = Tovars.Id_unit) ON Tovars.Id = WHInput.Id_Tovar");

// The choice of cartridges: 1 the exchange fund, 2 all but the exchange fund, 3 all.
void exchangeFundCondition(GoodsQuery& q) {
  // Any other value, 3 included, adds nothing. The text starts with AND and binds no value, so it
  // has to follow a WHERE and come before the GROUP BY, but it can stand on either side of the
  // filters without shifting their values.
  if (ReportParam == 1) q.sql += QStringLiteral(" AND CartCards.Eternal <> 0");
  if (ReportParam == 2) q.sql += QStringLiteral(" AND CartCards.Eternal = 0");
}

// Uses the same two values as exchangeFundCondition, so that the page names the choice the query
// made. Any other value gives an empty caption.
QString exchangeFundCaption() {
  if (ReportParam == 1) return QStringLiteral("Обменный фонд");
  if (ReportParam == 2) return QStringLiteral("Без обменного фонда");
  return QString();
}

// Write-offs into cartridge works, by the moment of the write-off: the end day counts
// up to its last second. The same item written twice at one moment from one batch is
// one line.
GoodsQuery cartridgeTakings(const printing::GoodsFilters& f, bool withClient) {
  // WHOutput.Id_main is matched to the cartridge work here, but to WHOutputT in apparatusTakings.
  // Ids of the two tables can coincide, so this join is right only together with the Type = 2
  // condition added below. The LEFT JOIN to Workers keeps works without a worker until a worker
  // filter is set.
  QString from = QStringLiteral(
                     "((((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN (CartCardsTable "
                     "LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id) ON CartCards.ID = CartCardsTable.Id_main) "
                     "INNER JOIN WHOutput ON CartCardsTable.Id = WHOutput.Id_main) INNER JOIN (WHInput INNER JOIN WHInputT "
                     "ON WHInputT.Id = WHInput.Id_main) ON WHInput.Id = WHOutput.Id_Input) ") +
                 kGoodsFrom;
  // Access takes a further join only around a bracketed one, so the whole clause so far is wrapped
  // before Clients is added. The LEFT JOIN keeps works without a client, with an empty name.
  if (withClient) from = QLatin1Char('(') + from + QStringLiteral(") LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID");
  const QString client = withClient ? QStringLiteral("Clients.Name AS CName, ") : QString();
  GoodsQuery q;
  // Fields 0 to 8 keep the order the shared row loop reads by position; the client's name goes in
  // after field 9, so that leaving it out moves none of them. The group key is the goods item
  // here, not the goods group.
  q.sql = QStringLiteral(
              "SELECT Tovars.Id AS Idm, Tovars.Name AS GroupeN, CartCards.ID, WHOutput.Init, CartCards.BarCode & ' ' & "
              "CartModels.Name AS Cart, TovarsUnit.Name AS UnitN, Sum(WHOutput.QTY) AS [Sum-QTY], WHInput.Price, "
              "Sum([WHOutput].[QTY]*[WHInput].[Price]) AS SS, TovarsGroupe.Id, ") +
          client + QStringLiteral("Workers.Id, WHInputT.WH FROM ") + from +
          QStringLiteral(" WHERE (WHOutput.Init Between ? And ?)");
  // The values are matched to the question marks by position, so the period is bound first, as its
  // marks stand first in the SQL. Each filter then appends its condition and its value together; a
  // new condition with a mark must keep that order.
  q.period(f)
      .filter(" AND TovarsGroupe.Id = ?", f.group)
      .filter(" AND Tovars.Id = ?", f.goods)
      .filter(" AND Workers.Id = ?", f.worker)
      .filter(" AND WHInputT.WH = ?", f.wh);
  q.sql += QStringLiteral(" AND WHOutput.Type = 2");
  exchangeFundCondition(q);
  // Grouping goes by price, not by batch: 2 pieces from one batch and 3 from another, both at 10
  // and alike in the other fields, make one line of 5 with the sum 50. CartModels.Name is grouped
  // on its own because the sorting uses it, and FirstDate keeps works with different first dates
  // on separate lines although it is not selected.
  q.sql += QStringLiteral(
               " GROUP BY Tovars.Id, Tovars.Name, CartCards.ID, WHOutput.Init, CartCards.BarCode & ' ' & CartModels.Name, "
               "TovarsUnit.Name, WHInput.Price, TovarsGroupe.Id, Workers.Id, WHInputT.WH, CartModels.Name, "
               "CartCardsTable.FirstDate") +
           (withClient ? QStringLiteral(", Clients.Name") : QString()) +
           QStringLiteral(" ORDER BY Tovars.Name, WHOutput.Init, CartModels.Name");
  return q;
}

// Issues made for an apparatus card; a card without its model or client drops out.
GoodsQuery apparatusTakings(const printing::GoodsFilters& f) {
  GoodsQuery q;
  // Type = 1 belongs to the join of WHOutput.Id_main with WHOutputT, as Type = 2 does to the
  // cartridge works. The inner join on Id_srvT leaves out issues that match no apparatus card.
  q.sql = QStringLiteral(
              "SELECT Tovars.Id AS Idm, Tovars.Name AS GroupeN, AppCards.ID, WHOutputT.Date, [AppCards].[Serial] & ' ' & "
              "[Clients].[Name] & ' ' & [AppModels].[Name] AS App, TovarsUnit.Name AS UnitN, Sum(WHOutput.QTY) AS "
              "[Sum-QTY], WHInput.Price, Sum([WHOutput].[QTY]*[WHInput].[Price]) AS SS "
              "FROM ((((((WHOutput INNER JOIN WHInput ON WHInput.Id = WHOutput.Id_Input) INNER JOIN WHInputT ON "
              "WHInputT.Id = WHInput.Id_main) ") +
          kGoodsFrom +
          QStringLiteral(
              ") INNER JOIN WHOutputT ON WHOutput.Id_main = WHOutputT.Id) INNER JOIN AppCards ON AppCards.ID = "
              "WHOutputT.Id_srvT) INNER JOIN Clients ON Clients.ID = AppCards.Client) INNER JOIN AppModels ON "
              "AppCards.Model = AppModels.Id WHERE (WHOutputT.Date Between ? And ?) AND WHOutput.Type = 1");
  // Narrows by the apparatus and its client. The window's goods, goods group, worker and warehouse
  // have no effect on this report, which is why its headers show no warehouse.
  q.period(f)
      .filter(" AND AppModels.Manuf = ?", f.manuf)
      .filter(" AND AppModels.Type = ?", f.type)
      .filter(" AND AppModels.Id = ?", f.model)
      .filter(" AND Clients.Id_main = ?", f.clientGroup)
      .filter(" AND Clients.Id = ?", f.client);
  // Tovars.Id follows the name in the sorting so that two goods items of the same name stay in
  // separate runs, since the group rows go by the key in field 0.
  q.sql += QStringLiteral(
      " GROUP BY Tovars.Id, Tovars.Name, WHOutputT.Date, AppCards.ID, [AppCards].[Serial] & ' ' & [Clients].[Name] & ' ' "
      "& [AppModels].[Name], TovarsUnit.Name, WHInput.Price ORDER BY Tovars.Name, Tovars.Id, WHOutputT.Date");
  return q;
}

// The eight captions match the row number and cells 2 to 8; the client is the ninth, in column C +
// 8, where the row loop puts its extra value. Ask for it only when the query and the ExtraColumn
// argument supply the client too.
QStringList captions(const QString& item, bool withClient) {
  QStringList c{"№", "Код", "Дата", item, "Ед.изм", "Кол-во", "Цена", "Сумма"};
  if (withClient) c << QStringLiteral("Клиент");
  return c;
}

// Serves the first page and, through refillCartridges, the continuation pages. A refill is handed
// nothing but the layout, so the filters are read again here instead of being passed in.
void cartridgeHeader(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  const printing::GoodsFilters f = goodsFilters();
  p(u"lbReport", 0).setCaption(dayText(f.begin));
  p(u"lbReport", 2).setCaption(QStringLiteral("Расход в картриджи c"));
  if (f.wh != 0) p(u"lbReport", 4).setCaption(warehouseLine(f));
  p(u"lbReport", 3).setCaption(dayText(f.end));
  p(u"lbType").setCaption(exchangeFundCaption());
  renameCaptions(p, QStringLiteral("Картридж"), QStringLiteral("Код"), QStringLiteral("Дата"));
}

// Label 4, which carries the warehouse in the cartridge report, is hidden because apparatusTakings
// does not filter by warehouse.
void apparatusHeader(print::ReportLayout& L) {
  print::Page& p = *L.frmPage;
  const printing::GoodsFilters f = goodsFilters();
  p(u"lbReport", 0).setCaption(dayText(f.begin));
  p(u"lbReport", 2).setCaption(QStringLiteral("Расход на ремонт c"));
  p(u"lbReport", 4).setVisible(false);
  p(u"lbReport", 3).setCaption(dayText(f.end));
  renameCaptions(p, QStringLiteral("Аппарат"), QStringLiteral("Код"), QStringLiteral("Дата"));
}

// The act's header treats 1 as cartridges and any other kind as repairs, so the 21 of the first
// page and the 2 of the refill choose the same header.
void apparatusActHeader(print::ReportLayout& L, int kind) {
  PrintGRNOutToCartridgeBHeader(L, kind, goodsFilters());
  renameCaptions(*L.frmPage, QStringLiteral("Аппарат"), QStringLiteral("Код"), QStringLiteral("Дата"));
}

}  // namespace

// The header is written before the query is opened, so an error in the query leaves a page or
// sheet with its heading and no lines.
void PrintGRNOutToCartridge(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral(" PrintGRNOutToCartridge"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel)
      GoodsExcelHeader(L, QStringLiteral("Расход в картриджи c ") + periodText(f), warehouseLine(f),
                       captions(QStringLiteral("Картридж"), true));
    else
      cartridgeHeader(L);
    // Three choices must agree: the query with the client, the ninth caption in the sheet, and
    // ExtraColumn::ClientName. PrintGRNTotalPart closes the recordset itself.
    dao::Recordset rs = cartridgeTakings(f, true).open();
    PrintGRNTotalPart(L, rs, blExcel, ExtraColumn::ClientName);
  });
}

// The act has no client column, so the captions, the query and the extra column all go without it.
// Leaving the client out also takes its name out of the grouping.
void PrintGRNOutToCartridgeB(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral(" PrintGRNOutToCartridgeB"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel) {
      GoodsExcelHeader(L, QStringLiteral("Расход в картриджи c ") + periodText(f), warehouseLine(f),
                       captions(QStringLiteral("Картридж"), false));
    } else {
      PrintGRNOutToCartridgeBHeader(L, 1, f);
      (*L.frmPage)(u"lbType").setCaption(exchangeFundCaption());
      // Comes after the act's header, which is shared with the repairs, to give the columns the
      // captions of this report.
      renameCaptions(*L.frmPage, QStringLiteral("Картридж"), QStringLiteral("Код"), QStringLiteral("Дата"));
    }
    dao::Recordset rs = cartridgeTakings(f, false).open();
    // Runs the shared row loop itself before the act's footer, so PrintGRNTotalPart must not be
    // called here as well.
    PrintGRNOutToCartridgeFooterB(L, rs, blExcel, ExtraColumn::None);
  });
}

void PrintGRNOutToApp(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral(" PrintGRNOutToApp"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel)
      GoodsExcelHeader(L, QStringLiteral("Расход на ремонт аппаратов c ") + periodText(f), QString(),
                       captions(QStringLiteral("Аппарат"), false));
    else
      apparatusHeader(L);
    dao::Recordset rs = apparatusTakings(f).open();
    PrintGRNTotalPart(L, rs, blExcel, ExtraColumn::None);
  });
}

void PrintGRNOutToAppB(print::ReportLayout& L, bool blExcel) {
  guarded(QStringLiteral(" PrintGRNOutToAppB"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    if (blExcel)
      GoodsExcelHeader(L, QStringLiteral("Расход на ремонт аппаратов c ") + periodText(f), QString(),
                       captions(QStringLiteral("Аппарат"), false));
    else
      apparatusActHeader(L, 21);
    // The same query as for the plain report; the two differ in the header and in what follows the
    // last line.
    dao::Recordset rs = apparatusTakings(f).open();
    PrintGRNOutToCartridgeFooterB(L, rs, blExcel, ExtraColumn::None);
  });
}

void PrintGRNOutToCartridge_tavik(clsExcel& excel) {
  guarded(QStringLiteral(" PrintGRNOutToCartridge_tavik"), [&] {
    const printing::GoodsFilters f = goodsFilters();
    GoodsQuery q;
    // The write-off moment is neither selected nor grouped, so the whole period adds up: 1 piece
    // on the 3rd and 2 on the 20th, for the same cartridge, client, item and price 5, give one row
    // of 3 with the sum 15. The field order is the export's own and does not suit
    // PrintGRNTotalPart.
    q.sql = QStringLiteral(
                "SELECT Tovars.Code1C, ClientsGroupe.Name AS GNAME, Clients.Name, Tovars.Name AS Tovar, "
                "CartCards.BarCode & ' ' & CartModels.Name AS Cart, TovarsUnit.Name AS UnitN, Sum(WHOutput.QTY) AS "
                "[Sum-QTY], WHInput.Price, Sum([WHOutput].[QTY]*[WHInput].[Price]) AS SS "
                "FROM ((((((ClientsGroupe INNER JOIN Clients ON ClientsGroupe.Id = Clients.Id_main) INNER JOIN "
                "CartCardsTable ON Clients.ID = CartCardsTable.Client) INNER JOIN CartCards ON CartCards.ID = "
                "CartCardsTable.Id_main) INNER JOIN CartModels ON CartModels.Id = CartCards.Model) INNER JOIN WHOutput ON "
                "CartCardsTable.Id = WHOutput.Id_main) INNER JOIN WHInput ON WHInput.Id = WHOutput.Id_Input) ") +
            kGoodsFrom + QStringLiteral(" WHERE (WHOutput.Init Between ? And ?)");
    // Of the window's filters this export uses the period, the goods group and the goods item; the
    // worker and the warehouse do not narrow it.
    q.period(f).filter(" AND TovarsGroupe.Id = ?", f.group).filter(" AND Tovars.Id = ?", f.goods);
    q.sql += QStringLiteral(" AND WHOutput.Type = 2");
    exchangeFundCondition(q);
    q.sql += QStringLiteral(
        " GROUP BY Tovars.Id, Tovars.Code1C, ClientsGroupe.Name, Clients.Name, Tovars.Name, CartCards.BarCode & ' ' & "
        "CartModels.Name, TovarsUnit.Name, WHInput.Price ORDER BY ClientsGroupe.Name, Clients.Name, Tovars.Name");
    // Opened before the heading is written, unlike in the builders above, so an error here comes
    // before anything reaches the sheet.
    dao::Recordset rs = q.open();
    excel.PrintCaptureTavik(QStringLiteral("Расход в картриджи c ") + periodText(f));
    excel.PrintRecordset(rs, true);
    // The builder closes the recordset here itself, as the shared row loop, which does that
    // elsewhere, is not used.
    rs.Close();
  });
}

namespace reports {

void refillCartridges(print::ReportLayout& L) {
  // The act's continuation returns early: it has its own arrangement of the captions, and the
  // group's name is not repeated through lbGroup1 as on the plain report.
  if (L.blBelarus) return actContinuation(L);
  cartridgeHeader(L);
  (*L.frmPage)(u"lbGroup1", 0).setCaption(L.stGroupName);
}

// Unlike the cartridge act, the repair act repeats its full header on a continuation page, and
// both layouts repeat the name of the group in progress.
void refillApparatus(print::ReportLayout& L) {
  if (L.blBelarus)
    apparatusActHeader(L, 2);
  else
    apparatusHeader(L);
  (*L.frmPage)(u"lbGroup1", 0).setCaption(L.stGroupName);
}

}  // namespace reports

std::vector<printing::ReportDefinition> reports::goodsSpentReports() {
  // The materials spent on cartridges; in Belarus an act. Outside Belarus the preview
  // has the flat export with the goods' 1C codes as its second Excel button.
  printing::ReportDefinition cartridges =
      goodsReport(8, "Расход материалов в картриджи", "PrintGRNOutToCartridge", 8, "header");
  cartridges.builder = {&PrintGRNOutToCartridge, &refillCartridges, {}};
  // Both layouts share one refill, which tells them apart by L.blBelarus. The builder is given as
  // text and as a function pointer, and both have to name the same function.
  asGoodsAct(cartridges, "PrintGRNOutToCartridgeB", {&PrintGRNOutToCartridgeB, &refillCartridges, {}});
  cartridges.row.secondExcel = true;
  // The spare parts spent on apparatus repairs; in Belarus an act.
  printing::ReportDefinition apparatus =
      goodsReport(35, "Расход запчастей на ремонт аппаратов", "PrintGRNOutToApp", 8, "header");
  apparatus.builder = {&PrintGRNOutToApp, &refillApparatus, {}};
  asGoodsAct(apparatus, "PrintGRNOutToAppB", {&PrintGRNOutToAppB, &refillApparatus, {}});
  return {cartridges, apparatus};
}
