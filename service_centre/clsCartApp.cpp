/*
 * Answers questions about apparatus cards and their repairs: counts, costs of goods, the last
 * repair, an HTML description; it also deletes a card. Methods without a card argument work on
 * kodC_, the card the object is set to, so it has to be set before they are called. Many queries
 * run through orErrorBox, which takes a fallback value, so for their callers a 0 or an empty
 * result can also mean that the query failed. LastWork additionally leaves its findings in the
 * global LastRepair.
 */
#include "service_centre/clsCartApp.h"

#include "Clock.h"
#include "Recordset.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Rounding.h"
#include "foundation/WorkDates.h"
#include "foundation/Operation.h"
#include "foundation/Journal.h"
#include "foundation/Settings.h"

// The range is half open: for 5 March it takes everything from 5 March 00:00 up to, but not
// including, 6 March 00:00.
std::int32_t clsCartApp::TotalUnitsOnDate(vb::Date day) {
  // The whole day: a reception stamped with its time of day still counts.
  const vb::Date from = day.dateOnly();
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Count(AppRepair.Id) AS CountOfId FROM AppRepair "
                     "WHERE AppRepair.DateFirst >= ? AND AppRepair.DateFirst < ?"),
      dao::dbOpenSnapshot, 0, {from, from.addDays(1)});
  if (rs.Eof()) return 0;
  const vb::Variant n = rs(0).Value();
  return n.isNull() ? 0 : n.toLong();
}

// Sets Id_actT to 0 in repairs that point to an act no longer there. The left join keeps such
// repairs with a Null act id, which is what the condition looks for; repairs already at 0 are not
// touched.
void clsCartApp::DeleteEmptyLinksToActs() {
  doOrErrorBox(
      [] {
        MainDb.Execute(QStringLiteral("UPDATE AppRepair LEFT JOIN AccountAct ON AppRepair.Id_actT = AccountAct.Id "
                                      "SET AppRepair.Id_actT = 0 "
                                      "WHERE (((AppRepair.Id_actT)>0) AND ((AccountAct.Id) Is Null))"),
                       dao::dbSeeChanges);
      },
      [] { return QStringLiteral("clsCartApp:DeleteEmptyLinksToActs"); });
}

// The argument is spliced in as SQL, so it has to be a parameter mark or an expression, never
// typed text; PriceRepare passes "?" and binds the id. The conditions on WHOutput also drop goods
// without a matching output, and when no row is left the Sum is Null, which RepairCost turns into
// 0.
QString clsCartApp::RepairCostSql(const QString& repair) {
  return QStringLiteral("SELECT Sum(WHOutput.QTY*WHInput.Price) AS SS FROM (AppRepaireTovars LEFT JOIN WHOutput ON "
                        "AppRepaireTovars.Id = WHOutput.Id_srv) LEFT JOIN WHInput ON WHOutput.Id_Input = WHInput.Id "
                        "WHERE AppRepaireTovars.Id_repair = ") +
         repair + QStringLiteral(" AND WHOutput.Type = 1 AND WHOutput.Id_act = 0");
}

double clsCartApp::RepairCost(const vb::Variant& sum) {
  // Ties go to the even digit: 0.125 becomes 0.12 and 0.375 becomes 0.38. Anyone who runs
  // RepairCostSql inside another query should pass the sum through here to get the same figure as
  // PriceRepare.
  return sum.isNull() || sum.isEmpty() ? 0.0 : rounding::halfEven(sum.toDouble(), 2);
}

// The query and the rounding are kept in two separate functions, and this one joins them for a
// single repair.
double clsCartApp::PriceRepare(std::int32_t repairId) {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(RepairCostSql(QStringLiteral("?")), dao::dbOpenSnapshot, 0, {repairId});
        return RepairCost(rs.Eof() ? vb::Variant() : rs(0).Value());
      },
      [] { return QStringLiteral("clsCartApp:PriceRepare"); }, 0.0);
}

namespace {
// Counts the repairs of one apparatus type that are not out yet. readyCondition is pasted into the
// SQL, so it must stay a constant of the code, as in the two callers below.
std::int32_t repairsOfType(std::int32_t appTypeId, const char* readyCondition, const char* title) {
  return orErrorBox(
      [&]() -> std::int32_t {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AppModels.Type, Count(AppRepair.Id) AS CountOfId FROM (AppRepair INNER JOIN AppCards "
                           "ON AppRepair.Cart = AppCards.Id) INNER JOIN AppModels ON AppCards.Model = AppModels.Id "
                           "WHERE AppRepair.Out = 0 AND AppRepair.Ready ") +
                QString::fromLatin1(readyCondition) +
                QStringLiteral(" AND AppModels.Type = ? GROUP BY AppModels.Type"),
            dao::dbOpenSnapshot, 0, {appTypeId});
        // Grouping gives no row at all, rather than a row with 0, when the type has no such
        // repair.
        if (rs.Eof()) return 0;
        const vb::Variant n = rs(1).Value();
        return n.isNull() ? 0 : n.toLong();
      },
      [&] { return QString::fromUtf8(title); }, std::int32_t{0});
}
}  // namespace

// Differs from the function below only in the test on Ready, so a repair not yet out is counted by
// one of them at most.
std::int32_t clsCartApp::ВсьогоВРемонті(std::int32_t appTypeId) { return repairsOfType(appTypeId, "= 0", "ВсегоВРемонте"); }

std::int32_t clsCartApp::ВсьогоНаВидачі(std::int32_t appTypeId) { return repairsOfType(appTypeId, "<> 0", "ВсегоНаВидаче"); }

QString clsCartApp::OpenRepairsByTypeSql() {
  // Ready counted as each of the two functions above counts it: a Null in neither.
  return QStringLiteral("SELECT AppModels.Type, Sum(IIf(AppRepair.Ready = 0, 1, 0)) AS InRepair, "
                        "Sum(IIf(AppRepair.Ready <> 0, 1, 0)) AS ForIssue FROM (AppRepair INNER JOIN AppCards "
                        "ON AppRepair.Cart = AppCards.Id) INNER JOIN AppModels ON AppCards.Model = AppModels.Id "
                        "WHERE AppRepair.Out = 0 GROUP BY AppModels.Type");
}

// Gets for all types in one query what the two functions above ask for type by type. A type
// without open repairs has no key in the map, so a caller must take a missing key as zero for both
// counts.
std::map<std::int32_t, clsCartApp::OpenRepairCounts> clsCartApp::OpenRepairsByType() {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(OpenRepairsByTypeSql(), dao::dbOpenSnapshot);
        std::map<std::int32_t, OpenRepairCounts> counts;
        for (; !rs.Eof(); rs.MoveNext()) {
          // A model without a type has no key to be filed under; its group is skipped and the rest
          // go on.
          if (rs(0).Value().isNull()) continue;
          // Neither sum can be Null: a group has at least one repair, and IIf gives 1 or 0 for
          // each, with a Null Ready falling to 0.
          counts[rs(0).Value().toLong()] = {rs(1).Value().toLong(), rs(2).Value().toLong()};
        }
        return counts;
      },
      [] { return QStringLiteral("ВсегоВРемонте"); }, std::map<std::int32_t, OpenRepairCounts>{});
}

// One record shared by the whole program: each LastWork call that succeeds overwrites it, so read
// it before asking about another card.
LastRepairRecord LastRepair;

// "Last" means the highest Id, not the latest date: of repairs 12 (received in May) and 15
// (received in April) it returns 15.
std::int32_t clsCartApp::LastWork(std::int32_t cardId) {
  return orErrorBox(
      [&]() -> std::int32_t {
        // 0 stands for the object's own card; another id can be asked about without changing
        // kodC_.
        const std::int32_t card = cardId == 0 ? kodC_ : cardId;
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AppRepair.* From AppRepair  Where (((AppRepair.CART) = ?)) ORDER BY AppRepair.Id"),
            dao::dbOpenSnapshot, 0, {vb::Variant(card)});
        if (rs.Eof()) {
          // Overwritten here too, so that the details of a card asked about earlier do not pass
          // for this one's.
          LastRepair = {0, vb::Today(), QString()};
          return 0;
        }
        // The rows run upwards by Id, so the wanted repair is at the end.
        rs.MoveLast();
        const vb::Variant first = rs("DateFirst");
        LastRepair.DateFirst = first.isNull() ? vb::Date() : first.toDate();
        LastRepair.Id = rs("Id").Value().toLong();
        const vb::Variant number = rs("Number");
        // A repair whose talon has not been numbered yet gives an empty text.
        LastRepair.Number = number.isNull() ? QString() : number.toString();
        return LastRepair.Id;
      },
      [] { return QStringLiteral("clsCartApp:LastWork"); }, std::int32_t{0});
}

// Goes by DateLast, newest first, and takes a repair whose DateLast equals the given moment as
// well. A repair with no DateLast fails the comparison and is passed over. LastRepair is not
// changed, unlike in LastWork.
std::int32_t clsCartApp::LastWorkBeforDate(const vb::Date& day, std::int32_t cardId) {
  return orErrorBox(
      [&]() -> std::int32_t {
        const std::int32_t card = cardId == 0 ? kodC_ : cardId;
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT AppRepair.* From AppRepair  Where (((AppRepair.CART) = ?)) AND AppRepair.DateLast <= ") +
                DateConv(vb::Variant(day)) + QStringLiteral(" ORDER BY AppRepair.DateLast DESC"),
            dao::dbOpenSnapshot, 0, {vb::Variant(card)});
        // The order is descending, so the first row is the answer and no move is needed.
        return rs.Eof() ? 0 : rs("Id").Value().toLong();
      },
      [] { return QStringLiteral("clsCartApp:LastWorkBeforDate"); }, std::int32_t{0});
}

// Counts the models entered for the manufacturer, not the cards: one with three models and no card
// gives 3.
std::int32_t clsCartApp::CountManufInCart(std::int32_t manufId) const {
  return CountOf(QStringLiteral("SELECT Count(AppModels.Id) AS CountOfId FROM AppModels WHERE AppModels.Manuf = ?"),
                 {manufId});
}

std::int32_t clsCartApp::CountModelsInCards(std::int32_t modelId) const {
  return CountOf(QStringLiteral("SELECT Count(AppCards.ID) AS CountOfId FROM AppCards WHERE AppCards.Model = ?"), {modelId});
}

// Counts models of the type here too, whether or not a card uses them.
std::int32_t clsCartApp::CountTypesInCart(std::int32_t appTypeId) const {
  return CountOf(QStringLiteral("SELECT Count(AppModels.Id) AS CountOfId FROM AppModels WHERE AppModels.Type = ?"),
                 {appTypeId});
}

std::int32_t clsCartApp::CountCards() const {
  return CountOf(QStringLiteral("SELECT Count(AppCards.ID) AS CountOfId FROM AppCards"));
}

std::int32_t clsCartApp::CountWork() {
  return CountOf(QStringLiteral("SELECT Count(AppRepair.Id) AS CountOfId FROM AppRepair WHERE AppRepair.Cart = ?"), {kodC_});
}

bool clsCartApp::DeleteCart() {
  // Needs both a real card number and a loaded row; a new card not stored yet has nothing to
  // delete.
  if (kodC_ < 1 || !holdsRow()) return false;
  // The deletion, the note for the web exchange and the journal row go in one transaction, so the
  // server is not told to drop a card that is still here.
  InOneTransactionTold([&] {
    // The card's repairs, their goods, accessories, states and counters go with it by the
    // relations.
    MainDb.Execute(QStringLiteral("DELETE FROM AppCards WHERE AppCards.ID = ?"), dao::dbFailOnError, {kodC_});
    // The web exchange deletes the card on the server at its next run.
    MainDb.Execute(QStringLiteral("INSERT INTO DocsDelete (DocId, DocType, SynhDel) VALUES (?, 10, ?)"), dao::dbFailOnError,
                   {kodC_, SynhStamp()});
    AppendJournalRow(kodC_, 10, QStringLiteral("Удаление карты аппарата"));
    return true;
  });
  row_ = dao::Recordset();
  return true;
}

// Counts goods over all repairs of the card, through ID_main; CountGoodsWork narrows this to one
// repair through Id_repair.
std::int32_t clsCartApp::CountGoods() {
  return CountOf(QStringLiteral("SELECT Count(AppRepaireTovars.Id) AS CountOfId FROM AppRepaireTovars "
                                "WHERE AppRepaireTovars.ID_main = ?"),
                 {kodC_});
}

std::int32_t clsCartApp::CountGoodsWork(std::int32_t repairId) const {
  return CountOf(QStringLiteral("SELECT Count(AppRepaireTovars.Id) AS CountOfId FROM AppRepaireTovars "
                                "WHERE AppRepaireTovars.Id_repair = ?"),
                 {repairId});
}

std::int32_t clsCartApp::CountAccessInCards(std::int32_t accessId) const {
  return CountOf(QStringLiteral("SELECT Count(AppRepaireAccs.Id) AS CountOfId FROM AppRepaireAccs "
                                "WHERE AppRepaireAccs.Access = ?"),
                 {accessId});
}

// The joins are inner ones, so a card whose model, type or manufacturer is missing from its
// reference gives an empty text, the same as an unknown card.
QString clsCartApp::GetHtmlDescription() {
  if (kodC_ == 0) return QString();
  return orErrorBox(
      [&]() -> QString {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT CartManuf.Name, AppTypes.Name, AppModels.Name, AppCards.Serial FROM ((AppCards "
                           "INNER JOIN AppModels ON AppCards.Model = AppModels.Id) INNER JOIN AppTypes ON "
                           "AppModels.Type = AppTypes.Id) INNER JOIN CartManuf ON AppModels.Manuf = CartManuf.Id "
                           "WHERE AppCards.Id = ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(kodC_)});
        if (rs.Eof()) return QString();
        // The names and the serial are the client's and the workers' own texts: in the
        // mail's HTML they stay text.
        const char* captions[] = {" <b>Производитель:</b>", " <b>Тип:</b>", " <b>Модель:</b>", " <b>Серийный номер:</b>"};
        QString html = QStringLiteral("<b><font color = blue> Описание техники </font color = blue></b> <br>");
        // The captions pair with the selected columns by position, so the order of one cannot
        // change without the other. A Null value keeps its caption and leaves the rest of the line
        // blank.
        for (int i = 0; i < 4; ++i) {
          const vb::Variant v = rs(i).Value();
          html += QString::fromUtf8(captions[i]) + u'\t' + (v.isNull() ? QString() : v.toString().toHtmlEscaped()) +
                  QStringLiteral("<br>");
        }
        return html;
      },
      [] { return QStringLiteral("clsCartApp:GetHtmlDescription"); }, QString());
}
