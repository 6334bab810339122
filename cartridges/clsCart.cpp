/*
 * Keeps one cartridge card open as a row and answers questions about it and its works. setInit,
 * called directly or through InitByWork, has to come first: it opens the row and sets init_. Card
 * fields are then read from that row through cardField, while works are queried from
 * CartCardsTable by init_ or by a work's own id. specName_ is a by-product of workSpec that
 * WorkSpecName reads later. Members wrapped in orErrorBox turn an error into a titled message and
 * a fallback result, the rest let it through to the caller.
 */
#include "cartridges/clsCart.h"

#include <algorithm>

#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "Clock.h"
#include "foundation/Rounding.h"
#include "foundation/StatusLine.h"

void clsCart::setInit(std::int32_t cardId) {
  card_ = MainDb.OpenRecordset(QStringLiteral("SELECT CartCards.* From CartCards WHERE CartCards.Id = ?"), dao::dbOpenDynaset,
                               dao::dbSeeChanges, {vb::Variant(cardId)});
  // card_ is replaced even when nothing is found, init_ is not. After a miss cardField gives empty
  // values, while queries bound to init_ still concern the card loaded before.
  if (!card_.Eof()) init_ = card_("ID").Value().toLong();
}

std::int32_t clsCart::WorkLast() {
  return orErrorBox(
      [&]() -> std::int32_t {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TOP 1   CartCardsTable.Id FROM CartCardsTable  Where (((CartCardsTable.Id_main) = ?)) "
                           "ORDER BY CartCardsTable.Id DESC "),
            dao::dbOpenSnapshot, 0, {vb::Variant(init_)});
        if (rs.Eof()) return 0;
        const vb::Variant id = rs(0);
        return id.isNull() ? 0 : id.toLong();
      },
      [] { return QStringLiteral("clsCart:WorkLast"); }, std::int32_t{0});
}

void clsCart::ClearLinksEmptyDocs() {
  // The works bound to a deleted act line are sought first by reading alone, a stretch of
  // act lines at a time with the windows answering between stretches: a read of every
  // billed work would hold the file against the other workstations' saves, and a write
  // would hold it still longer. Only when some are found are they unbound, by one
  // statement: on a sound database, never.
  const vb::Variant greatest = firstValue(QStringLiteral("SELECT Max(CartCardsTable.Id_actT) FROM CartCardsTable"));
  // Max gives Null when there are no works or none has a value in Id_actT, so there is nothing to
  // search.
  if (greatest.isNull() || greatest.isEmpty()) return;
  constexpr std::int32_t kStretch = 20000;
  const std::int32_t last = greatest.toLong();
  bool found = false;
  // Each stretch leaves out its lower end and includes its upper one, so no id is read twice or
  // skipped. With last = 45000 the stretches are 1 to 20000, 20001 to 40000 and 40001 to 45000.
  // Taking the smaller of kStretch and the remainder ends the loop exactly at last and keeps the
  // sum from overflowing near the top of 32 bits.
  for (std::int32_t from = 0; from < last && !found; from += std::min(kStretch, last - from)) {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT TOP 1 CartCardsTable.Id FROM CartCardsTable LEFT JOIN AccountAct ON CartCardsTable.Id_actT = "
                       "AccountAct.Id WHERE CartCardsTable.Id_actT > ? AND CartCardsTable.Id_actT <= ? AND AccountAct.Id Is Null"),
        dao::dbOpenSnapshot, 0, {vb::Variant(from), vb::Variant(from + std::min(kStretch, last - from))});
    found = !rs.Eof();
    // Closed before the windows get their turn, so that this read isn't still open while other
    // handlers run.
    rs.Close();
    KeepWindowsAnswering();
  }
  if (!found) return;
  // The search stops at the first hit and keeps no ids, so the statement repeats the join over the
  // whole table. Works with Id_actT 0 are left out, as 0 is the very value that marks a work as
  // unbound.
  MainDb.Execute(QStringLiteral("UPDATE CartCardsTable LEFT JOIN AccountAct ON CartCardsTable.Id_actT = AccountAct.Id "
                                "SET CartCardsTable.Id_actT = 0 "
                                "WHERE (((CartCardsTable.Id_actT)>0) AND ((AccountAct.Id) Is Null))"),
                 dao::dbSeeChanges);
}

void clsCart::InitByWork(std::int32_t workId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCardsTable.Id_main FROM CartCardsTable WHERE CartCardsTable.Id = ?"), dao::dbOpenSnapshot, 0,
      {vb::Variant(workId)});
  const vb::Variant card = rs.Eof() ? vb::Variant() : rs(0).Value();
  // A work that is gone, or has no card, passes 0 on to setInit, which then looks for card 0.
  setInit(card.isNull() || card.isEmpty() ? 0 : card.toLong());
}

// The open test must stand first: before the first setInit, card_ is a default recordset that
// can't be asked about its position.
bool clsCart::holdsRow() const { return card_.isOpen() && !card_.Eof(); }

vb::Variant clsCart::cardField(const char* field) {
  if (!holdsRow()) return vb::Variant();
  return card_(field).Value();
}

std::int32_t clsCart::ModelCode() {
  if (init_ == 0) return 0;
  const vb::Variant m = cardField("Model");
  return m.isNull() || m.isEmpty() ? 0 : m.toLong();
}

QString clsCart::Model() {
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartModels.Name FROM CartModels WHERE CartModels.Id = ?"),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(ModelCode())});
  if (rs.Eof()) return QString();
  const vb::Variant name = rs(0).Value();
  return name.isNull() ? QString() : name.toString();
}

bool clsCart::ExchangeFond() {
  return orErrorBox(
      [&] {
        if (init_ == 0) return false;
        const vb::Variant e = cardField("Eternal");
        // Null and empty are ruled out before the conversion, so a card with no value in Eternal
        // counts as not belonging to the fund.
        return !e.isNull() && !e.isEmpty() && e.toBool();
      },
      [] { return QStringLiteral("clsCart:ExchangeFond"); }, false);
}

bool clsCart::WriteOff() {
  // Works store the recommendation as text, so the join goes by name. A work whose text matches no
  // CartCardsAdvice row drops out and can't make the answer true.
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCardsAdvice.WriteOff FROM CartCardsTable INNER JOIN CartCardsAdvice ON "
                     "CartCardsTable.Advice = CartCardsAdvice.Name "
                     "WHERE CartCardsTable.Id_main = ? AND CartCardsAdvice.WriteOff = True"),
      dao::dbOpenSnapshot, 0, {vb::Variant(init_)});
  if (rs.Eof()) return false;
  const vb::Variant w = rs(0).Value();
  return !w.isNull() && w.toBool();
}

// Both joins are inner, so a work with Spec 0, or with a спецификация or type that no longer
// exists, yields no row. The result is then 0 and specName_ keeps what an earlier call left in it.
// idField is pasted into the SQL and must be a column of one of the joined tables.
std::int32_t clsCart::workSpec(std::int32_t workId, const char* idField) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT %1, TovarsSpecType.Name FROM (CartCardsTable INNER JOIN TovarsSpec ON "
                     "CartCardsTable.Spec = TovarsSpec.Id) INNER JOIN TovarsSpecType ON TovarsSpec.Id_type = "
                     "TovarsSpecType.Id WHERE CartCardsTable.Id = ?")
          .arg(QLatin1String(idField)),
      dao::dbOpenSnapshot, 0, {vb::Variant(workId)});
  if (rs.Eof()) return 0;
  const vb::Variant name = rs(1).Value();
  specName_ = name.isNull() ? QString() : name.toString();
  const vb::Variant id = rs(0).Value();
  return id.isNull() ? 0 : id.toLong();
}

std::int32_t clsCart::WorkSpecCode(std::int32_t workId) {
  return orErrorBox([&] { return workSpec(workId, "TovarsSpecType.Id"); },
                    [] { return QStringLiteral("clsCart:WorkSpecCode"); }, std::int32_t{0});
}

std::int32_t clsCart::WorkSpecCodeCart(std::int32_t workId) {
  return orErrorBox([&] { return workSpec(workId, "TovarsSpec.Id"); },
                    [] { return QStringLiteral("clsCart:WorkSpecCodeCart"); }, std::int32_t{0});
}

QString clsCart::WorkSpecName(std::int32_t workId) {
  // The remembered name isn't tied to a work id. After WorkSpecCode(7), asking here for work 8
  // still gives the name for work 7, so call WorkSpecCode for the wanted work first.
  if (specName_.isEmpty()) WorkSpecCode(workId);
  return specName_;
}

QString clsCart::workDateText(const char* field, std::int32_t workId, const QString& title) {
  return orErrorBox(
      [&]() -> QString {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT CartCardsTable.%1 FROM CartCardsTable WHERE CartCardsTable.Id = ?").arg(QLatin1String(field)),
            dao::dbOpenSnapshot, 0, {vb::Variant(workId)});
        if (rs.Eof()) return QString();
        const vb::Variant d = rs(0).Value();
        // "0" means that the work exists but has no date; an empty text means that there is no
        // such work, or that an error was shown. Callers can tell the two apart.
        return d.isNull() || d.isEmpty() ? QStringLiteral("0") : d.toString();
      },
      [&] { return title; }, QString());
}

QString clsCart::WorkLastDate(std::int32_t workId) {
  return workDateText("LastDate", workId, QStringLiteral("clsCart:WorkLastDate"));
}

QString clsCart::WorkLastFirstDate(std::int32_t workId) {
  return workDateText("FirstDate", workId, QStringLiteral("clsCart:WorkLastFirstDate"));
}

std::int32_t clsCart::AddWork(const QString& advice) {
  // The insert itself sits in addWorkRow without a handler, so that AddWorkSpis can call it inside
  // its transaction and have an error reach that transaction instead of becoming a plain 0.
  return orErrorBox([&] { return addWorkRow(advice); }, [] { return QStringLiteral("clsCart:AddWork"); }, std::int32_t{0});
}

std::int32_t clsCart::addWorkRow(const QString& advice) {
  // The filter on Id 0 serves to open an updatable set for AddNew without loading existing works.
  dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartCardsTable.* FROM CartCardsTable WHERE CartCardsTable.Id = 0"),
                                           dao::dbOpenDynaset, dao::dbSeeChanges);
  rs.AddNew();
  // Read between AddNew and Update: in DAO the added record isn't the current one after Update, so
  // reading the id later could give another row's.
  const vb::Variant id = rs("Id");
  const vb::Variant worker(CurrentWorkerId());
  rs("Id_main") = vb::Variant(init_);
  rs("FirstDate") = vb::Variant(vb::Now());
  rs("Worker") = vb::Variant(worker.isNumeric() ? worker.toLong() : std::int32_t{0});
  rs("Advice") = vb::Variant(advice);
  rs("Spec") = vb::Variant(std::int32_t{0});
  // The forecast and the client are copied from the open card row, so the card must have been
  // loaded; without a held row both values are empty.
  rs("DatePlan") = cardField("DatePlan");
  rs("Client") = cardField("Client");
  rs.Update();
  return id.toLong();
}

std::int32_t clsCart::PrognozAvgStepBetweenWorks(std::int32_t cardId) {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT CartCardsTable.FirstDate FROM CartCardsTable WHERE CartCardsTable.Id_main = ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(cardId == 0 ? init_ : cardId)});
        // A work not dated yet counts as accepted today, so it is the latest, not the first.
        const double today = vb::Today().serial();
        double first = 0, last = 0;
        long long works = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++works) {
          const vb::Variant d = rs(0).Value();
          // The time of day is cut off so that only whole days count: 23:00 and 01:00 the next
          // morning are one day apart.
          const double accepted = d.isNull() || d.isEmpty() ? today : d.toDate().dateOnly().serial();
          // The first work sets both ends. Starting from the initial 0 would make the minimum stay
          // at 0, far earlier than any real reception.
          first = works == 0 ? accepted : std::min(first, accepted);
          last = works == 0 ? accepted : std::max(last, accepted);
        }
        // This also keeps the division below from having zero steps.
        if (works < 2) return std::int32_t{0};
        // The gaps between neighbouring works add up to last minus first, so the rows need no
        // sorting. Works on days 1, 11 and 34 give 33 / 2 = 16.5, rounded to the even 16; with day
        // 36 as the last, 35 / 2 = 17.5 gives 18.
        return static_cast<std::int32_t>(rounding::halfEven((last - first) / static_cast<double>(works - 1), 0));
      },
      [] { return QStringLiteral("PrognozAvgStepBetweenWorks"); }, std::int32_t{0});
}
