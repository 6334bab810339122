#include "BestSql.h"

#include <map>

namespace bench {

namespace {

// A date as the journals show it ("dd.mm.yyyy hh:nn").
QByteArray shown(const char* field) { return QByteArray("strftime('%d.%m.%Y %H:%M', ") + field + ")"; }

// The period on a work date: over the five years the works are read through in their
// table's order and sorted once (the index would only add its own pages); over a month
// the index finds them.
QByteArray period(const char* field, bool whole) {
  return (whole ? QByteArray("+") : QByteArray()) + field + " BETWEEN ?1 AND ?2";
}

const QByteArray kCost =
    "coalesce((SELECT sum(o.QTY * i.Price) FROM WHOutput o JOIN WHInput i ON i.Id = o.Id_Input WHERE o.Id_main = w.Id AND "
    "o.Type = 2), 0) + coalesce((SELECT sum(x.Sum) FROM WorkOutput x WHERE x.Id_main = w.Id), 0)";

QByteArray workFields() {
  return "c.ID, c.BarCode, w.Id, m.Name, w.Id_actT, t.Name, mo.Id, mo.Name, cl.ID, g.Color, cl.Name, " + shown("w.FirstDate") +
         ", wk.Id, " + shown("w.WorkDate") + " AS DW, st.Color, jet_cat(st.Name, '#', s.Version) AS Spec, " +
         shown("w.LastDate");
}

// The works with their card, model, TovarsSpec row, worker and client; `everyModel`: a card
// without a model (or type, manufacturer) still listed, as the other workers' journal lists it.
QByteArray worksFrom(bool everyModel, const char* more = "") {
  const QByteArray join = everyModel ? "LEFT JOIN" : "JOIN";
  return "FROM CartCardsTable w JOIN CartCards c ON c.ID = w.Id_main " + join + " CartModels mo ON mo.Id = c.Model " + join +
         " CartType t ON t.Id = mo.Type " + join + " CartManuf m ON m.Id = mo.Manuf " + more +
         " LEFT JOIN TovarsSpec s ON s.Id = w.Spec LEFT JOIN TovarsSpecType st ON st.Id = s.Id_type LEFT JOIN Workers wk ON "
         "wk.Id = w.Worker LEFT JOIN Clients cl ON cl.ID = w.Client LEFT JOIN ClientsGroupe g ON g.Id = cl.Id_main";
}

const char* kByBarCode = " ORDER BY c.BarCode, c.ID, w.Id";

QByteArray works(std::int16_t status, bool whole, const QByteArray& condition) {
  const bool admin = status == 1;
  const QByteArray select =
      admin ? "SELECT " + workFields() + ", " + kCost + " AS SS, c.Remark, s.Id_type, c.Eternal, cl.Id_main "
            : "SELECT " + workFields() + ", wk.Name, c.Remark, w.Id_actT, c.Eternal, w.Id, c.Eternal ";
  return select + worksFrom(!admin) + " WHERE " + period("w.FirstDate", whole) + condition + kByBarCode;
}

}  // namespace

std::optional<QByteArray> bestSql(const BestSqlAsked& a) {
  const bool whole = a.wholePeriod;
  if (a.view == "cartridges: all") return works(a.status, whole, "");
  if (a.view == "cartridges: unissued")
    return works(a.status, whole, " AND (w.LastDate > ?2 OR w.LastDate IS NULL) AND s.Id_type IS NOT NULL");
  if (a.view == "cartridges: TovarsSpecType") return works(a.status, whole, " AND s.Id_type = ?3");
  if (a.view == "cartridges: written off")
    return works(a.status, whole, " AND w.Advice IN (SELECT Name FROM CartCardsAdvice WHERE WriteOff <> 0)");
  if (a.view == "cartridges: defects")
    return "SELECT " + workFields() + ", wk.Name, d.Reason, c.Remark, w.Id_actT, w.Id, c.Eternal " +
           worksFrom(false, "JOIN CartCardsDefects d ON d.ID = w.DefectReason") + " WHERE " + period("w.FirstDate", whole) +
           kByBarCode;
  if (a.view == "cartridges: undone")
    // Over five years the works still open are fewer than the period's: their index.
    return "SELECT c.ID, c.BarCode, w.Id, m.Name, w.Id_actT, t.Name, mo.Id, mo.Name, cl.ID, g.Color, cl.Name, " +
           shown("w.FirstDate") + ", wk.Id, w.Advice, s.Id_type, '' AS Spec, wk.Name, c.Remark, c.Eternal, c.ID " +
           worksFrom(false) + " WHERE " + period("w.FirstDate", whole) + " AND s.Id_type IS NULL AND " +
           (whole ? "w.LastDate IS NULL" : "+w.LastDate IS NULL") + kByBarCode;
  if (a.view == "cartridges: transfers")
    return "SELECT c.ID, c.BarCode, m.Id, m.Name, t.Id, t.Name, mo.Id, mo.Name, cl.Id, cl.Id_main, cl.Name, bt.DateBill, wk.Id, "
           "wk.Name, wk1.Id, bt.Id, wk1.Name, bt.Remark, c.Eternal, c.ID FROM CartBillT bt JOIN CartBill b ON b.Id_main = bt.Id "
           "JOIN CartCards c ON c.ID = b.Card JOIN CartModels mo ON mo.Id = c.Model JOIN CartType t ON t.Id = mo.Type JOIN "
           "CartManuf m ON m.Id = mo.Manuf LEFT JOIN Clients cl ON cl.Id = c.Client LEFT JOIN Workers wk ON wk.Id = "
           "bt.WorkerFrom LEFT JOIN Workers wk1 ON wk1.Id = bt.WorkerTo WHERE bt.DateBill BETWEEN ?1 AND ?2 ORDER BY "
           "bt.DateBill, b.Id";
  if (a.view == "cartridges: web views")
    return "SELECT c.ID, c.BarCode, m.Id, m.Name, t.Id, t.Name, mo.Id, mo.Name, cl.Id, cl.Id_main, cl.Name, v.Date, v.Date, "
           "v.Date, v.Date, v.Date, v.IP, c.Remark, c.Eternal, c.ID FROM tWWW v JOIN CartCards c ON c.ID = v.Id_main JOIN "
           "CartModels mo ON mo.Id = c.Model JOIN CartType t ON t.Id = mo.Type JOIN CartManuf m ON m.Id = mo.Manuf LEFT JOIN "
           "Clients cl ON cl.Id = c.Client WHERE v.Date BETWEEN ?1 AND ?2 ORDER BY v.Date, v.Id";
  if (a.view.rfind("exchange fund: ", 0) == 0 && a.view != "exchange fund: minimum") {
    // Each exchange-fund card with its newest work; at the centre only a card that has an
    // open work at all, the cards of the open works read once from the index by issue date.
    QByteArray state = " AND w.LastDate IS NULL AND c.ID IN (SELECT o.Id_main FROM CartCardsTable o WHERE o.LastDate IS NULL)";
    if (a.view == "exchange fund: ready") state += " AND s.Id IS NOT NULL";
    if (a.view == "exchange fund: not ready") state += " AND s.Id IS NULL";
    if (a.view == "exchange fund: at clients") state = " AND w.LastDate IS NOT NULL AND s.Id IS NOT NULL";
    return "SELECT c.ID, m.Id, c.BarCode, m.Name, t.Id, t.Name, g.Color, mo.Name, cl.Name, (SELECT count(*) FROM "
           "CartCardsTable x WHERE x.Id_main = c.ID) AS \"Count-Id\", c.Remark, st.Color, c.Eternal FROM CartCards c JOIN "
           "CartCardsTable w ON w.Id = (SELECT max(n.Id) FROM CartCardsTable n WHERE n.Id_main = c.ID) JOIN Clients cl ON cl.ID "
           "= c.Client LEFT JOIN CartModels mo ON mo.Id = c.Model LEFT JOIN CartManuf m ON m.Id = mo.Manuf LEFT JOIN CartType t "
           "ON t.Id = mo.Type LEFT JOIN TovarsSpec s ON s.Id = w.Spec LEFT JOIN TovarsSpecType st ON st.Id = s.Id_type LEFT JOIN "
           "ClientsGroupe g ON g.Id = cl.Id_main WHERE c.Eternal = -1" +
           state + " ORDER BY m.Name, t.Name, mo.Name";
  }
  if (a.view == "components: cartridges")
    // The write-offs are kept in the order they were made: read through, not by their kind.
    return "SELECT o.Id, o.Init, mo.Name, c.BarCode, tg.Id, tg.Name, tv.Id, tv.Name, u.Name, o.QTY, i.Price, o.QTY * i.Price, "
           "cl.Name, wk.Id, wk.Name, o.Id_main, st.Color, it.WH FROM WHOutput o JOIN CartCardsTable w ON w.Id = o.Id_main JOIN "
           "CartCards c ON c.ID = w.Id_main JOIN CartModels mo ON mo.Id = c.Model JOIN WHInput i ON i.Id = o.Id_Input JOIN "
           "WHInputT it ON it.Id = i.Id_main JOIN Tovars tv ON tv.Id = i.Id_Tovar JOIN TovarsGroupe tg ON tg.Id = tv.Id_main "
           "LEFT JOIN TovarsUnit u ON u.Id = tv.Id_unit LEFT JOIN Workers wk ON wk.Id = w.Worker LEFT JOIN TovarsSpec s ON s.Id "
           "= w.Spec LEFT JOIN TovarsSpecType st ON st.Id = s.Id_type LEFT JOIN Clients cl ON cl.ID = w.Client WHERE o.Init "
           "BETWEEN ?1 AND ?2 AND +o.Type = 2 ORDER BY o.Id_main";
  return std::nullopt;
}

}  // namespace bench
