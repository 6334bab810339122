#include "main_window/CartridgeJournal.h"

#include <QStringList>

#include "VbError.h"

namespace {

bool isWorkView(std::int16_t kind) { return kind != kJournalTransfers && kind != kJournalWebViews; }

// The fields every work view shares up to the issue date (fields 1 to 16 of the select
// list; field 0 and field 8 differ in the spelling of ID between the queries).
QStringList workFields(const QString& cardId, const QString& clientId) {
  return {cardId,
          "CartCards.BarCode",
          "CartCardsTable.Id",
          "CartManuf.Name",
          "CartCardsTable.Id_actT",
          "CartType.Name",
          "CartModels.Id",
          "CartModels.Name",
          clientId,
          "ClientsGroupe.Color",
          "Clients.Name",
          "Format(CartCardsTable.FirstDate,'dd.mm.yyyy hh:nn')",
          "Workers.Id",
          "Format(CartCardsTable.WorkDate,'dd.mm.yyyy hh:nn') AS DW",
          "TovarsSpecType.Color",
          "[TovarsSpecType].[Name] & '#'& [TovarsSpec].[Version] AS Spec",
          "Format(CartCardsTable.LastDate,'dd.mm.yyyy hh:nn')"};
}

// Views 8 and 9 list cards, not works: the manufacturer's and the type's ids stand where
// the work views put the work's and the act line's.
QStringList cardFields() {
  return {"CartCards.Id",  "CartCards.BarCode", "CartManuf.Id",   "CartManuf.Name", "CartType.Id",
          "CartType.Name", "CartModels.Id",     "CartModels.Name", "Clients.Id",    "Clients.Id_main",
          "Clients.Name"};
}

// `rows`: the loader's statement, else the one the journal has always written.
QString selectList(std::int16_t kind, std::int16_t userStatus, bool costSums, bool rows) {
  switch (kind) {
    case kJournalDefects: {
      QStringList f = workFields("CartCards.Id", "Clients.Id");
      f << "Workers.Name" << "[CartCardsDefects].[Reason]" << "[CartCards].[Remark]" << "CartCardsTable.Id_actT"
        << "CartCardsTable.Id" << "CartCards.Eternal";
      return "SELECT " + f.join(", ");
    }
    case kJournalWebViews: {
      QStringList f = cardFields();
      f << "tWWW.Date" << "tWWW.Date" << "tWWW.Date" << "tWWW.Date" << "tWWW.Date" << "tWWW.IP" << "CartCards.Remark"
        << "CartCards.Eternal" << "CartCards.Id";
      return "SELECT " + f.join(", ");
    }
    case kJournalTransfers: {
      QStringList f = cardFields();
      f << "CartBillT.DateBill" << "Workers.Id" << "Workers.Name" << "Workers_1.Id" << "CartBillT.Id" << "Workers_1.Name"
        << "CartBillT.Remark" << "CartCards.Eternal" << "CartCards.Id";
      return "SELECT " + f.join(", ");
    }
    case kJournalUndone: {
      QStringList f = workFields("CartCards.Id", "Clients.Id").mid(0, 13);
      f << "CartCardsTable.Advice" << "TovarsSpec.Id_type" << "'' as Spec" << "Workers.Name" << "CartCards.Remark"
        << "CartCards.Eternal" << "CartCards.Id";
      return "SELECT " + f.join(", ");
    }
    default:
      break;
  }
  if (userStatus == 1) {
    QStringList f = workFields("CartCards.Id", "Clients.Id");
    f << CartridgeJournalSumExpression(costSums) + " AS SS" << "CartCards.Remark" << "TovarsSpec.Id_type"
      << "CartCards.Eternal";
    // The written-off view carries a blank before its last field.
    return (rows ? "SELECT " : "SELECT DISTINCT ") + f.join(", ") +
           (kind == kJournalWrittenOff ? " ,Clients.Id_main" : ",Clients.Id_main");
  }
  QStringList f = workFields("CartCards.ID", "Clients.ID");
  f << "Workers.Name" << "CartCards.Remark" << "CartCardsTable.Id_actT" << "CartCards.Eternal" << "CartCardsTable.Id"
    << "CartCards.Eternal";
  return "SELECT " + f.join(", ");
}

const QString kWorkJoins =
    "CartCardsTable LEFT JOIN (TovarsSpecType RIGHT JOIN TovarsSpec ON TovarsSpecType.Id = TovarsSpec.Id_type) ON "
    "CartCardsTable.Spec = TovarsSpec.Id) LEFT JOIN Workers ON CartCardsTable.Worker = Workers.Id)";
const QString kModelJoins =
    "(((CartModels INNER JOIN CartCards ON CartModels.Id = CartCards.Model) INNER JOIN CartType ON CartModels.Type = "
    "CartType.Id) INNER JOIN CartManuf ON CartModels.Manuf = CartManuf.Id)";
const QString kClientJoin = " LEFT JOIN Clients ON CartCardsTable.Client = Clients.ID)";
const QString kOtherUsersModels =
    "(((CartModels RIGHT JOIN CartCards ON CartModels.Id = CartCards.Model) LEFT JOIN CartType ON CartModels.Type = "
    "CartType.Id) LEFT JOIN CartManuf ON CartModels.Manuf = CartManuf.Id)";

QString fromText(std::int16_t kind, std::int16_t userStatus, bool rows) {
  switch (kind) {
    case kJournalUndone:
      return "FROM ClientsGroupe RIGHT JOIN (" + kModelJoins + " INNER JOIN (((" + kWorkJoins + kClientJoin +
             " ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
    case kJournalDefects:
      return "FROM ClientsGroupe RIGHT JOIN (" + kModelJoins + " INNER JOIN ((((" + kWorkJoins +
             " INNER JOIN CartCardsDefects ON CartCardsTable.DefectReason = CartCardsDefects.ID)" + kClientJoin +
             " ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
    case kJournalTransfers:
      return "FROM (((CartBill INNER JOIN CartBillT ON CartBill.Id_main = CartBillT.Id) INNER JOIN (Clients RIGHT JOIN " +
             kModelJoins +
             " ON Clients.Id = CartCards.Client) ON CartBill.Card = CartCards.Id) LEFT JOIN Workers ON CartBillT.WorkerFrom "
             "= Workers.Id) LEFT JOIN Workers AS Workers_1 ON CartBillT.WorkerTo = Workers_1.Id";
    case kJournalWebViews:
      return "FROM tWWW INNER JOIN (Clients RIGHT JOIN " + kModelJoins +
             " ON Clients.Id = CartCards.Client) ON tWWW.Id_main = CartCards.Id";
    default:
      break;
  }
  // The loader's statements join neither a work's goods lines (the cost is summed apart)
  // nor the recommendation of its name (the written-off view asks for it by a
  // subquery): both only repeat the work.
  if (rows) {
    if (userStatus != 1)
      return "FROM ClientsGroupe RIGHT JOIN (" + kOtherUsersModels + " INNER JOIN (((" + kWorkJoins + kClientJoin +
             " ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
    if (kind == kJournalWrittenOff)
      return "FROM ClientsGroupe RIGHT JOIN (" + kModelJoins + " INNER JOIN (((" + kWorkJoins + kClientJoin +
             " ON CartCards.ID = CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
    return "FROM " + kModelJoins + " INNER JOIN (ClientsGroupe RIGHT JOIN (((" + kWorkJoins + kClientJoin +
           " ON ClientsGroupe.Id = Clients.Id_main) ON CartCards.ID = CartCardsTable.Id_main";
  }
  if (userStatus != 1)
    return "FROM ClientsGroupe RIGHT JOIN (" + kOtherUsersModels + " INNER JOIN ((((" + kWorkJoins + kClientJoin +
           " LEFT JOIN CartCardsAdvice ON CartCardsTable.Advice = CartCardsAdvice.Name) ON CartCards.ID = "
           "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
  const QString stockJoins = " LEFT JOIN WHOutput ON CartCardsTable.Id = WHOutput.Id_main) LEFT JOIN WHInput ON "
                             "WHOutput.Id_Input = WHInput.Id)" + kClientJoin;
  if (kind == kJournalWrittenOff)
    return "FROM ClientsGroupe RIGHT JOIN (" + kModelJoins + " INNER JOIN ((((((" + kWorkJoins + stockJoins +
           " LEFT JOIN CartCardsAdvice ON CartCardsTable.Advice = CartCardsAdvice.Name) ON CartCards.ID = "
           "CartCardsTable.Id_main) ON ClientsGroupe.Id = Clients.Id_main";
  return "FROM " + kModelJoins + " INNER JOIN (ClientsGroupe RIGHT JOIN (((((" + kWorkJoins + stockJoins +
         " ON ClientsGroupe.Id = Clients.Id_main) ON CartCards.ID = CartCardsTable.Id_main";
}

// The date basis a view reads its period by: the unissued and undone views list works by
// their reception even when the journal is set to the issue date, as an unissued work
// has no issue date to select it by.
std::int16_t dateBasisOf(std::int16_t kind, std::int16_t basis) {
  return (kind == kJournalUnissued || kind == kJournalUndone) && basis == 1 ? 0 : basis;
}

// The period condition of the work views by the date basis (reception, issue or work).
// The loader's statements read a long period through (`through`: the plus before the
// indexed date).
QString workPeriod(std::int16_t kind, std::int16_t basis, const PeriodBounds& p, bool rows, const QString& through) {
  QString where;
  const QString plus = rows ? through : QString();
  switch (dateBasisOf(kind, basis)) {
    case 1: where = " " + plus + "CartCardsTable.LastDate Between " + p.start + " And " + p.end; break;
    case 2: where = QStringLiteral(" ") + "(CartCardsTable.WorkDate)" + " Between " + p.start + " And " + p.end; break;
    default: where = " " + plus + "CartCardsTable.FirstDate Between " + p.start + " And " + p.end; break;
  }
  if (kind == kJournalUnissued)
    where += " AND ((CartCardsTable.LastDate) > " + p.end + " Or (CartCardsTable.LastDate) Is Null) ";
  if (kind == kJournalWrittenOff)
    where += rows ? QStringLiteral(" AND CartCardsTable.Advice In (SELECT CartCardsAdvice.Name FROM CartCardsAdvice WHERE "
                                   "CartCardsAdvice.WriteOff = True)")
                  : QStringLiteral("  AND CartCardsAdvice.WriteOff = True ");
  // The join to the defects keeps only the works with one; said on the work as well, the
  // others are passed over as the works are read, before their card, model and the rest
  // are looked up.
  if (kind == kJournalDefects && rows)
    where += QStringLiteral(" AND CartCardsTable.DefectReason In (SELECT CartCardsDefects.ID FROM CartCardsDefects)");
  return where;
}

// The conditions of a view, without the WHERE.
QString conditions(std::int16_t kind, const JournalFilters& f, std::int32_t barcodeCard, bool rows) {
  if (!f.barCode.trimmed().isEmpty())
    return barcodeCard < 1 ? QStringLiteral(" CartCards.Id >0 ") : " CartCards.Id = " + QString::number(barcodeCard);
  const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
  QString sql;
  // Every view ends its period at the last second of the last day: a transfer dated
  // (at midnight) the day after belongs to the next period, not to this one too.
  if (kind == kJournalWebViews) sql = " tWWW.Date Between " + p.start + " And " + p.end;
  else if (kind == kJournalTransfers) sql = " DateBill Between " + p.start + " And " + p.end;
  else sql = workPeriod(kind, f.dateBasis, p, rows, PeriodTermPrefix(f));

  if (isWorkView(kind)) {
    if (f.mark > 0) addCodeFilter(sql, u" AND CartCardsTable.TestMark = ", f.mark);
    else if (f.mark == -1) sql += " AND (((CartCardsTable.TestMark) Is Null) OR (CartCardsTable.TestMark = 0))";
  }
  addCodeFilter(sql, u" AND Clients.Id_main = ", f.clientGroup);
  addCodeFilter(sql, u" AND Clients.Id = ", f.client);
  addCodeFilter(sql, u" AND CartManuf.Id = ", f.manuf);
  addCodeFilter(sql, u" AND CartType.Id = ", f.type);
  addCodeFilter(sql, u" AND CartModels.Id = ", f.cart);
  if (kind != kJournalWebViews) addCodeFilter(sql, u" AND  Workers.Id = ", f.worker);
  if (kind == kJournalSpecType) {
    // No type chosen in the list: the same failure as reading the item of no row.
    if (!f.specType) throw vb::Error(381, QStringLiteral("Invalid property array index"));
    sql += " AND  TovarsSpec.ID_TYPE = " + QString::number(*f.specType);
    // Said on the work as well (the same works), so that a long period read through
    // passes over the others before their card and the rest are looked up.
    if (rows)
      sql += " AND CartCardsTable.Spec In (SELECT TovarsSpec.Id FROM TovarsSpec WHERE TovarsSpec.ID_TYPE = " +
             QString::number(*f.specType) + ")";
  }
  if (kind == kJournalUnissued) sql += " AND not  isnull(TovarsSpec.ID_TYPE)";
  if (kind == kJournalUndone) sql += QStringLiteral(" AND  isnull(TovarsSpec.ID_TYPE)") + " AND  isnull(CartCardsTable.LastDate)";
  if (kind == kJournalAll && f.exchangeFundOnly) sql += " AND CartCards.Eternal = " + QString::number(-1);
  return sql;
}

// The loader's order: the journal's, made whole by the ids that tell its rows apart. A
// period read through orders by "+" the work's id: by the bare id SQLite would take any
// index of the works (each ends with the id) as a help to the order, and read the works
// out of the table's order along it.
std::vector<PieceQuery::Key> rowOrder(std::int16_t kind, const QString& through) {
  if (kind == kJournalWebViews) return {{"tWWW.Date"}, {"tWWW.Id"}};
  if (kind == kJournalTransfers) return {{"DateBill"}, {"CartBill.Id"}};
  return {{"CartCards.BarCode", true}, {"CartCards.ID"}, {through + "CartCardsTable.Id"}};
}

}  // namespace

std::int16_t CartridgeJournalWidthSetting(std::int16_t kind) {
  switch (kind) {
    case kJournalDefects: return 65;
    case kJournalWebViews: return 63;
    case kJournalUndone: return 64;
    default: return 52;
  }
}

QString CartridgeJournalSumExpression(bool costSums) {
  if (!costSums) return QStringLiteral("[TovarsSpec].[Price]");
  const QString goods =
      "(SELECT Sum(WHOutput.QTY*WHInput.Price) AS SS FROM WHInput INNER JOIN WHOutput ON WHInput.Id = WHOutput.Id_Input "
      "WHERE (((WHOutput.Type)=2) AND ((WHOutput.Id_main)=CartCardsTable.Id)))";
  const QString works =
      "(SELECT Sum(WorkOutput.Sum) AS [SS] FROM WorkOutput WHERE (WorkOutput.Id_main = CartCardsTable.Id))";
  return " IIF(ISNULL(" + goods + "),0 , " + goods + ")" + " +" + " IIF(ISNULL(" + works + "),0 , " + works + ")";
}

QString CartridgeJournalSql(std::int16_t kind, const JournalFilters& f, std::int32_t barcodeCard) {
  QString sql = selectList(kind, f.userStatus, f.costSums, false) + " " + fromText(kind, f.userStatus, false) +
                QStringLiteral(" WHERE") + conditions(kind, f, barcodeCard, false);
  if (kind == kJournalWebViews) sql += " ORDER BY tWWW.Date";
  else if (kind == kJournalTransfers) sql += " ORDER BY DateBill";
  else sql += f.barCodeDescending ? " ORDER BY CartCards.BarCode DESC" : " ORDER BY CartCards.BarCode";
  return sql;
}

namespace {
PieceQuery rowsQuery(std::int16_t kind, const JournalFilters& f, std::int32_t barcodeCard) {
  PieceQuery q;
  q.select = selectList(kind, f.userStatus, f.costSums, true);
  q.from = fromText(kind, f.userStatus, true);
  q.where = conditions(kind, f, barcodeCard, true).trimmed();
  q.order = rowOrder(kind, f.barCode.trimmed().isEmpty() ? PeriodTermPrefix(f) : QString());
  q.descending = isWorkView(kind) && f.barCodeDescending;
  return q;
}
}  // namespace

QString CartridgeJournalRowsSql(std::int16_t kind, const JournalFilters& f, std::int32_t barcodeCard) {
  return rowsQuery(kind, f, barcodeCard).oneStatement();
}

std::optional<PieceQuery> CartridgeJournalPieces(std::int16_t kind, const JournalFilters& f, std::int32_t barcodeCard) {
  const bool byCard = !f.barCode.trimmed().isEmpty();
  if (byCard && barcodeCard >= 1) return std::nullopt;
  PieceQuery q = rowsQuery(kind, f, barcodeCard);
  QString date;
  if (kind == kJournalTransfers) {
    // A transfer's lines, gathered by the transfer's date.
    q.rowId = QStringLiteral("CartBill.Id");
    q.driverTable = QStringLiteral("CartBillT");
    q.driverId = QStringLiteral("CartBillT.Id");
    date = QStringLiteral("CartBillT.DateBill");
  } else if (kind == kJournalWebViews) {
    q.rowId = QStringLiteral("tWWW.Id");
    q.driverTable = QStringLiteral("tWWW");
    date = QStringLiteral("tWWW.Date");
  } else {
    q.rowId = QStringLiteral("CartCardsTable.Id");
    q.driverTable = QStringLiteral("CartCardsTable");
    switch (dateBasisOf(kind, f.dateBasis)) {
      case 0: date = QStringLiteral("CartCardsTable.FirstDate"); break;
      case 1: date = QStringLiteral("CartCardsTable.LastDate"); break;
      default: break;  // the work date has no index: along the ids
    }
    // The undone works are never issued: over a long period there are fewer of them
    // than works of the period.
    if (kind == kJournalUndone) q.nullDate = QStringLiteral("CartCardsTable.LastDate");
  }
  if (!byCard) {
    const PeriodBounds p = PeriodBounds::of(f.begin, f.end);
    q.driverDate = date;
    q.periodStart = p.start;
    q.periodEnd = p.end;
    q.first = f.begin.dateOnly();
    q.last = f.end.dateOnly().addDays(1);
  }
  return q;
}

std::vector<GridColSpec> CartridgeJournalColumns(std::int16_t kind, std::int16_t userStatus, std::int32_t gridWidth) {
  const double u = widthUnit(gridWidth, 10);
  const double w = twips(u - u / 7);
  const bool restricted = userStatus == 4;
  const bool cardsOnly = kind == kJournalUndone || kind == kJournalTransfers || kind == kJournalWebViews;
  std::vector<GridColSpec> c = {
      hiddenColumn("CartCards.Id"),
      shownColumn("#", u / 4, 4),
      shownColumn("Штрих-код", u, 4),
      hiddenColumn("CartWork.Id"),
      shownColumn("Производитель", u, 1),
      hiddenColumn("Id_actT"),
      shownColumn("Тип", u / 2, 1),
      hiddenColumn("Model.Id"),
      shownColumn("Название", restricted ? 3 * u + u / 8 : 2 * u + u / 8, 1),
      hiddenColumn("Client.Id"),
      hiddenColumn("ClientsGroupe.Color"),
      shownColumn("Клиент", restricted ? 0 : u, 1),
  };
  if (kind == kJournalWebViews) c.push_back(shownColumn("Время просмотра", 2 * u, 4));
  else if (kind == kJournalTransfers) c.push_back(shownColumn("Дата перемещения", u, 4));
  else c.push_back(shownColumn("Дата приема", w, 4));
  c.push_back(hiddenColumn("Workers.Id"));
  if (kind == kJournalWebViews) c.push_back(hiddenColumn(""));
  else if (kind == kJournalUndone) c.push_back(shownColumn("Рекомендация", u, 1));
  else if (kind == kJournalTransfers) c.push_back(shownColumn("Передал", u, 1));
  else c.push_back(shownColumn("Дата работы", w, 4));
  c.push_back(hiddenColumn("Spec.ID"));
  c.push_back(hiddenColumn("Спецификация"));
  if (kind == kJournalWebViews) c.push_back(shownColumn("IP - адресс", u, 4));
  else if (kind == kJournalUndone || kind == kJournalTransfers) c.push_back(shownColumn("Принял", u, 1));
  else c.push_back(shownColumn("Дата выдачи", w, 4));
  if (kind == kJournalDefects) c.push_back(shownColumn("Работник", u / 2, 1));
  else if (cardsOnly) c.push_back(shownColumn("Примечание", u, 1));
  else if (userStatus == 1) c.push_back(shownColumn("Сумма", u / 2, 7));
  else c.push_back(shownColumn("Работник", u / 2, 1));
  if (kind == kJournalDefects) c.push_back(shownColumn("Причина", u, 1));
  else if (cardsOnly) c.push_back(hiddenColumn(""));
  else c.push_back(shownColumn("Примечание", u, 1));
  c.push_back(hiddenColumn("", 9));
  return c;
}

FillPairs CartridgeJournalFill(std::int16_t kind) {
  switch (kind) {
    case kJournalDefects: return FillPairs{0, 0, 5, 17, 22, 2, 10, 11};
    case kJournalUndone: return FillPairs{0, 0, 5, 0, 18, 2, 10, 11};
    case kJournalTransfers:
    case kJournalWebViews: return FillPairs{};
    default: return FillPairs{15, 1, 5, 17, 20, 2, 10, 11};
  }
}
