#include "exchange/DataRepair.h"

#include <QDate>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "Dialogs.h"
#include "Clock.h"
#include "Recordset.h"
#include "cartridges/NextWorkForecast.h"
#include "cartridges/clsCart.h"
#include "clients/clsClient.h"
#include "foundation/DataAccess.h"
#include "foundation/HeldMessages.h"
#include "foundation/Rounding.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Operation.h"
#include "foundation/SchemaConversions.h"
#include "foundation/Settings.h"
#include "foundation/Splash.h"
#include "foundation/StatusLine.h"
#include "service_centre/clsCartApp.h"
#include "warehouse/StockDocuments.h"
#include "warehouse/StockLedger.h"

void ClearEmptyReference() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TovarsSpec.Id FROM CartModels RIGHT JOIN TovarsSpec ON CartModels.Id = "
                           "TovarsSpec.Id_main ") +
                QStringLiteral(" WHERE (((CartModels.Id) Is Null))"),
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
          MainDb.Execute(QStringLiteral("DELETE TovarsSpec.Id From TovarsSpec WHERE (((TovarsSpec.Id)=?))"),
                         dao::dbSeeChanges, {rs(QStringLiteral("Id")).Value()});
      },
      [] { return QStringLiteral("ClearEmptyReference "); });
}

void Cleaner() {
  doOrErrorBox(
      [] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT WHInput.Id FROM WHInput LEFT JOIN Tovars ON WHInput.Id_Tovar = Tovars.Id") +
                QStringLiteral(" WHERE (((Tovars.Id) Is Null))"),
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
          const vb::Variant id = rs(QStringLiteral("Id")).Value();
          if (!id.isNull() && id.toLong() > 0)
            MainDb.Execute(QStringLiteral("DELETE FROM WHInput WHERE WHInput.Id = ?"), dao::dbSeeChanges, {id});
        }
        rs.Close();
        // A receipt header without lines may be one that a window, here or at another
        // workstation, is filling: only the empty headers this workstation made and no
        // window of it fills any more go (at the start, none is open).
        warehouse::stockdocs::releaseHeaders(warehouse::stockdocs::HeaderKind::Receipt, {});
        clsCartApp().DeleteEmptyLinksToActs();
      },
      [] { return QStringLiteral("Work:Cleaner "); });
}

void FillCardTableClients() {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCards.ID, CartCards.Client, CartCardsTable.Id, CartCardsTable.Client") +
          QStringLiteral(" FROM CartCards INNER JOIN CartCardsTable ON CartCards.ID = CartCardsTable.Id_main") +
          QStringLiteral(" WHERE (((CartCardsTable.Client) Is Null)) OR (((CartCardsTable.Client)=0)) "),
      dao::dbOpenDynaset, dao::dbSeeChanges);
  for (; !rs.Eof(); rs.MoveNext()) {
    rs.Edit();
    rs(3) = rs(1).Value();
    rs.Update();
  }
}

namespace {

// The latest write-off of the work's goods, else its reception, else its issue; Null
// when the work has none of them.
vb::Variant workDate(dao::Recordset& work) {
  const vb::Variant id = work("Id");
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT Max(WHOutput.Init) AS Max From WHOutput GROUP BY WHOutput.Type, WHOutput.Id_main HAVING "
                     "(((WHOutput.Type)=2) AND ((WHOutput.Id_main)=?))"),
      dao::dbOpenSnapshot, 0, {id});
  if (!rs.Eof() && !rs(0).Value().isNull()) return rs(0).Value();
  const vb::Variant first = work("FirstDate");
  return first.isNull() ? work("LastDate").Value() : first;
}

bool specified(const vb::Variant& value) {
  if (value.isNull()) return false;
  try {
    return value.toDouble() > 0;
  } catch (const vb::Error&) {
    return false;  // not a number
  }
}

}  // namespace

void SetWorkDate() {
  doOrErrorBox(
      [] {
        const QString mark = ReadParTotal(41, QStringLiteral("0")).trimmed();
        if (mark == QStringLiteral("1")) return;
        if (vb::MsgBox(QStringLiteral("Подтверждаете пересчет даты работы картриджей?") + QStringLiteral("\r\n") +
                           QStringLiteral("Операция займет несколько минут"),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::appTitle()) == vb::vbNo) {
          // Declined is answered too: a question the schema upgrade left waiting is not
          // asked again.
          if (mark == QLatin1String(kWorkDatesAsked)) SetParTotal(41, QStringLiteral("0"));
          return;
        }
        std::optional<SplashJob> splash;
        splash.emplace(QStringLiteral("Установка дат"), QStringLiteral("Новое поле - Дата работы"));
        // One transaction: the works are dated all together or not at all, and the mark
        // is set only with them.
        const Outcome dated = InOneTransaction([] {
          dao::Recordset rs =
              MainDb.OpenRecordset(QStringLiteral("CartCardsTable"), dao::dbOpenDynaset, dao::dbSeeChanges);
          if (!rs.Eof()) {
            rs.MoveLast();
            rs.MoveFirst();
          }
          StatInitMeter(QStringLiteral("Преобразование"), static_cast<std::int32_t>(rs.RecordCount()));
          std::int32_t done = 0;
          for (; !rs.Eof(); rs.MoveNext()) {
            if (specified(rs("Spec"))) {
              const vb::Variant date = workDate(rs);
              if (!date.isNull()) {
                rs.Edit();
                rs("WorkDate") = date;
                rs.Update();
              }
            } else {
              rs.Edit();
              rs("WorkDate") = vb::Variant(vb::Null);
              rs.Update();
            }
            StatUpdateMeter(++done);
          }
          rs.Close();
          SetParTotal(41, QStringLiteral("1"));
          return true;
        });
        splash.reset();
        ShowMessages(dated.messages);
        StatClearMeter();
        StatClearStatus();
      },
      [] { return QStringLiteral("Work:SetWorkDate "); });
}

// ---- the batches' taken quantities

Result<OutSpisRepair> RepairOutSpis() {
  Result<OutSpisRepair> result;
  result = InOneTransaction([&] {
    OutSpisRepair& r = result.value;
    r = {};
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT Id, [Sum-QTY] FROM TestOutSpis"), dao::dbOpenSnapshot);
    std::vector<std::pair<std::int32_t, double>> listed;
    for (; !rs.Eof(); rs.MoveNext()) listed.emplace_back(longOf(rs(0).Value()), numberOf(rs(1).Value()));
    rs.Close();
    r.examined = static_cast<std::int32_t>(listed.size());
    if (listed.empty()) return true;
    StatInitMeter(QStringLiteral("Коррекция партий комплектовки "), r.examined - 1);
    std::int32_t step = 0;
    for (const auto& [id, taken] : listed) {
      dao::Recordset batch = MainDb.OpenRecordset(QStringLiteral("SELECT QTY, QTYout FROM WHInput WHERE Id = ?"),
                                                  dao::dbOpenSnapshot, 0, {vb::Variant(id)});
      if (!batch.Eof()) {
        // The ledger keeps quantities to five decimals: 0.1 + 0.2 taken is 0.3 taken.
        const std::int64_t sum = rounding::hundredThousandths(taken);
        const std::int64_t qty = rounding::hundredThousandths(numberOf(batch(0).Value()));
        const std::int64_t out = rounding::hundredThousandths(numberOf(batch(1).Value()));
        batch.Close();
        if (sum != out) {
          const bool repairable = out > sum || qty >= sum;
          (repairable ? r.repaired : r.notRepairable) += 1;
          MainDb.Execute(QStringLiteral("UPDATE WHInput SET WHInput.QTYout = ? WHERE WHInput.Id = ?"), dao::dbFailOnError,
                         {vb::Variant(rounding::fromHundredThousandths(repairable ? sum : qty)), vb::Variant(id)});
          warehouse::ledger::closeOrOpen(id);
        }
      }
      StatUpdateMeter(step++);
    }
    return true;
  });
  return result;
}

void TestOutSpis() {
  const Result<OutSpisRepair> r = RepairOutSpis();
  StatClearMeter();
  ShowMessages(r.messages);
  if (!r) return;
  if (r.value.examined == 0) {
    vb::MsgBox(QStringLiteral("Механизм списания работает без сбоев!"), vb::vbInformation, vb::appTitle());
    return;
  }
  vb::MsgBox(QStringLiteral("Сбойных партий ") + QString::number(r.value.examined) + QStringLiteral("\r\n") +
                 QStringLiteral("Исправлено партий ") + QString::number(r.value.repaired) + QStringLiteral("\r\n") +
                 QStringLiteral("Не удалось исправить ") + QString::number(r.value.notRepairable) + QStringLiteral("\r\n"),
             vb::vbInformation, vb::appTitle());
}

// ---- the forecasts of the works

namespace {

// Cards whose works are read in one statement.
constexpr std::size_t kCardsPerRead = 1000;

// A work as the forecasts read it.
struct ForecastWork {
  std::int32_t id = 0;
  std::optional<vb::Date> received;  // none when the work is not dated yet
  bool bySpec = false;               // done by a спецификация that exists
  vb::Variant stored;                // its forecast as stored
};

// A card as the forecasts read it, with its works in the order of their reception (works
// received at the same moment in the order they were made; works not dated yet first).
struct ForecastCard {
  vb::Variant barcode, client, model, cycles, stored, storedKind;
  std::vector<ForecastWork> works;
};

std::int32_t idOrZero(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }

// The cards of ids from..to and their works, read in two statements.
std::map<std::int32_t, ForecastCard> readForecastCards(std::int32_t from, std::int32_t to) {
  std::map<std::int32_t, ForecastCard> cards;
  {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT CartCards.ID, CartCards.BarCode, CartCards.Client, CartCards.Model, CartModels.Cycles, "
                       "CartCards.DatePlan, CartCards.NextWorkType FROM CartCards LEFT JOIN CartModels ON CartCards.Model = "
                       "CartModels.Id WHERE CartCards.ID Between ? And ?"),
        dao::dbOpenSnapshot, 0, {vb::Variant(from), vb::Variant(to)});
    for (; !rs.Eof(); rs.MoveNext())
      cards[rs(0).Value().toLong()] = {rs(1).Value(), rs(2).Value(), rs(3).Value(), rs(4).Value(), rs(5).Value(),
                                       rs(6).Value(), {}};
  }
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCardsTable.Id_main, CartCardsTable.Id, CartCardsTable.FirstDate, TovarsSpec.Id, "
                     "CartCardsTable.DatePlan FROM CartCardsTable LEFT JOIN TovarsSpec ON CartCardsTable.Spec = TovarsSpec.Id "
                     "WHERE CartCardsTable.Id_main Between ? And ? "
                     "ORDER BY CartCardsTable.Id_main, CartCardsTable.FirstDate, CartCardsTable.Id"),
      dao::dbOpenSnapshot, 0, {vb::Variant(from), vb::Variant(to)});
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto card = cards.find(rs(0).Value().toLong());
    if (card == cards.end()) continue;
    const vb::Variant received = rs(2).Value();
    card->second.works.push_back({rs(1).Value().toLong(),
                                  received.isNull() || received.isEmpty() ? std::nullopt : std::optional(received.toDate()),
                                  !rs(3).Value().isNull(), rs(4).Value()});
  }
  return cards;
}

// The card's receptions as its own forecast counts them: every moment a work was received
// once, a work not dated yet as received today.
std::vector<ForecastReception> everyReception(const ForecastCard& card) {
  std::vector<ForecastReception> list;
  for (std::size_t i = 0; i < card.works.size(); ++i)
    if (i == 0 || card.works[i].received != card.works[i - 1].received)
      list.push_back({card.works[i].received.value_or(vb::Today()), 1});
  return list;
}

// The receptions a work's forecast counts: those by a спецификация up to the day the work
// before it was received.
std::vector<ForecastReception> receptionsUpTo(const ForecastCard& card, vb::Date day) {
  std::vector<ForecastReception> list;
  for (const ForecastWork& w : card.works)
    if (w.bySpec && w.received && *w.received <= day) list.push_back({*w.received, 0});
  return list;
}

// A forecast to be written: the row and, by their place among the recount's values, what
// it is given and what it held when it was read.
struct ForecastWrite {
  std::int32_t id = 0;
  std::int32_t text = 0, textAsRead = 0;
  std::int32_t kind = 0, kindAsRead = 0;  // the card's kind of next work; unused for a work
};

// The forecasts as the card works them out one by one, gathered first and written after,
// in the order of the rows in the file: a forecast that would not change is not written.
class ForecastRecount {
 public:
  void card(std::int32_t id, const ForecastCard& card) {
    const QString title = QStringLiteral("Прогнозирование работы картриджа ") + textOf(card.barcode);
    const std::int32_t model = idOrZero(card.model), client = idOrZero(card.client);
    const auto cycles = [&] { return textOf(card.cycles); };
    const auto usualStep = [&] {
      const auto key = std::pair(model, client);
      if (const auto known = steps_.find(key); known != steps_.end()) return known->second;
      clsClient owner;
      return steps_[key] = owner.PrognozNextWorkStepModel(model, client);
    };
    try {
      const NextWorkForecast own = ForecastFromReceptions(everyReception(card), true, cycles, usualStep);
      const vb::Variant text(stored(own.text)), kind(own.kind);
      if (!same(card.stored, text) || !same(card.storedKind, kind))
        cards_.push_back({id, value(text), value(card.stored), value(kind), value(card.storedKind)});
    } catch (const vb::Error& e) {
      vb::showError(e, title);
    }
    // The first two works keep their forecasts: before them there is no step to measure.
    for (std::size_t i = 2; i < card.works.size(); ++i) {
      const vb::Date day = card.works[i - 1].received.value_or(vb::Today()).dateOnly();
      QString plan;
      try {
        plan = ForecastFromReceptions(receptionsUpTo(card, day), false, cycles, usualStep).text;
      } catch (const vb::Error& e) {
        vb::showError(e, title);
      }
      const vb::Variant text(stored(plan));
      if (!same(card.works[i].stored, text))
        works_.push_back({card.works[i].id, value(text), value(card.works[i].stored), 0, 0});
    }
  }

  // What the cards gathered so far came to, to go back to when a stretch of cards fails.
  std::pair<std::size_t, std::size_t> mark() const { return {cards_.size(), works_.size()}; }
  void backTo(std::pair<std::size_t, std::size_t> m) {
    cards_.resize(m.first);
    works_.resize(m.second);
  }
  std::size_t writes() const { return cards_.size() + works_.size(); }

  // Writes the forecasts gathered in the order of the rows' keys, kForecastsPerTransaction
  // rows in one transaction. A row that another workstation changed since it was read keeps
  // what that workstation stored. step is told after each row.
  void write(const std::function<void()>& step) {
    const auto byId = [](const ForecastWrite& a, const ForecastWrite& b) { return a.id < b.id; };
    std::sort(cards_.begin(), cards_.end(), byId);
    std::sort(works_.begin(), works_.end(), byId);
    for (const auto* list : {&cards_, &works_})
      for (std::size_t from = 0; from < list->size(); from += kForecastsPerTransaction) {
        const std::size_t to = std::min(list->size(), from + kForecastsPerTransaction);
        InOneTransaction([&] {
          for (std::size_t i = from; i < to; ++i) {
            list == &cards_ ? writeCard((*list)[i]) : writeWork((*list)[i]);
            step();
          }
          return true;
        });
      }
  }

 private:
  // No forecast is stored as one blank, as on the card.
  static QString stored(const QString& forecast) { return forecast.isEmpty() ? QStringLiteral(" ") : forecast; }
  static bool same(const vb::Variant& was, const vb::Variant& now) {
    if (was.isNull() || was.isEmpty()) return false;
    if (now.isString()) return was.isString() && was.stringRef() == now.stringRef();
    return was.isNumeric() && was.toDouble() == now.toDouble();
  }

  // The place of a value among the recount's values: the forecasts of a base are a few
  // thousand days, kept once each whatever the number of rows that hold them. Null (and
  // nothing) is the first.
  std::int32_t value(const vb::Variant& v) {
    if (v.isNull() || v.isEmpty()) return 0;
    const auto place = [&](auto& places, const auto& key) {
      const auto known = places.find(key);
      if (known != places.end()) return known->second;
      values_.push_back(v);
      return places[key] = static_cast<std::int32_t>(values_.size() - 1);
    };
    return v.isString() ? place(texts_, v.stringRef()) : place(numbers_, v.toDouble());
  }

  // "Field = ?" with the value as read among the parameters, or "Field Is Null".
  QString asRead(const QString& field, std::int32_t place, dao::Params& params) const {
    if (values_[place].isNull() || values_[place].isEmpty()) return field + QStringLiteral(" Is Null");
    params.push_back(values_[place]);
    return field + QStringLiteral(" = ?");
  }

  void writeCard(const ForecastWrite& w) {
    dao::Params params{values_[w.text], values_[w.kind], vb::Variant(w.id)};
    // The parameters follow the terms in their order.
    QString where = asRead(QStringLiteral("CartCards.DatePlan"), w.textAsRead, params);
    where += QStringLiteral(" AND ") + asRead(QStringLiteral("CartCards.NextWorkType"), w.kindAsRead, params);
    MainDb.Execute(QStringLiteral("UPDATE CartCards SET CartCards.DatePlan = ?, CartCards.NextWorkType = ? WHERE "
                                  "CartCards.ID = ? AND ") + where,
                   dao::dbFailOnError, params);
  }

  void writeWork(const ForecastWrite& w) {
    dao::Params params{values_[w.text], vb::Variant(w.id)};
    const QString where = asRead(QStringLiteral("CartCardsTable.DatePlan"), w.textAsRead, params);
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.DatePlan = ? WHERE CartCardsTable.Id = ? "
                                  "AND ") + where,
                   dao::dbFailOnError, params);
  }

  // The client's usual step with a model: the same for all his cards of the model, and
  // nothing the recount writes changes it.
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> steps_;
  std::vector<ForecastWrite> cards_, works_;
  std::vector<vb::Variant> values_{vb::Variant()};
  std::map<QString, std::int32_t> texts_;
  std::map<double, std::int32_t> numbers_;
};

}  // namespace

std::vector<std::int32_t> ForecastCards(bool recentOnly, std::int32_t cardId) {
  dao::Recordset rs =
      cardId != 0 ? MainDb.OpenRecordset(QStringLiteral("SELECT CartCards.Id FROM CartCards WHERE CartCards.Id = ?"),
                                         dao::dbOpenSnapshot, 0, {vb::Variant(cardId)})
      : recentOnly
          ? MainDb.OpenRecordset(
                QStringLiteral("SELECT CartCards.Id, Max(CartCardsTable.FirstDate) AS [Max-FirstDate] FROM CartCards "
                               "INNER JOIN CartCardsTable ON CartCards.Id = CartCardsTable.Id_main GROUP BY CartCards.Id "
                               "HAVING Max(CartCardsTable.FirstDate) > ?"),
                dao::dbOpenSnapshot, 0, {vb::Variant(vb::Date::fromQDate(vb::Today().toQDate().addYears(-1)))})
          : MainDb.OpenRecordset(QStringLiteral("SELECT CartCards.Id FROM CartCards ORDER BY CartCards.Id"),
                                 dao::dbOpenSnapshot);
  std::vector<std::int32_t> cards;
  for (; !rs.Eof(); rs.MoveNext()) cards.push_back(longOf(rs(0).Value()));
  return cards;
}

bool RecalcForecasts(const std::vector<std::int32_t>& cards) {
  // The meter's first half reads and works out, its second half writes.
  const auto count = static_cast<std::int32_t>(cards.size());
  StatInitMeter(QStringLiteral("Пересчет даты следующей работы"), 2 * count);
  // In the order of their ids, so that each read takes the works of its own stretch of
  // cards.
  std::vector<std::int32_t> ordered = cards;
  std::sort(ordered.begin(), ordered.end());
  ForecastRecount recount;
  std::int32_t done = 0;
  bool whole = true;
  for (std::size_t from = 0; from < ordered.size() && whole; from += kCardsPerRead) {
    const std::size_t to = std::min(ordered.size(), from + kCardsPerRead);
    const auto before = recount.mark();
    std::vector<Refusal> messages;
    {
      HeldMessages held;
      const std::map<std::int32_t, ForecastCard> read = readForecastCards(ordered[from], ordered[to - 1]);
      for (std::size_t i = from; i < to; ++i) {
        if (const auto card = read.find(ordered[i]); card != read.end()) recount.card(card->first, card->second);
        StatUpdateMeter(++done);
      }
      // A stretch whose forecast failed (and said so) is left out whole; those before it
      // are written.
      if (held.failureReported()) {
        recount.backTo(before);
        whole = false;
      }
      messages = held.take();
    }
    ShowMessages(messages);
  }
  const std::size_t writes = recount.writes();
  std::size_t written = 0;
  std::int32_t shown = count;
  recount.write([&] {
    const auto now = count + static_cast<std::int32_t>(static_cast<double>(++written) / writes * count);
    if (now != shown) StatUpdateMeter(shown = now);
  });
  return whole;
}

void RecalcNextWorkDates(bool recentOnly, std::int32_t cardId) {
  doOrErrorBox(
      [&] {
        StatSetInfor(QStringLiteral("Выборка данных"));
        const std::vector<std::int32_t> cards = ForecastCards(recentOnly, cardId);
        StatSetInfor(QString());
        const bool all = RecalcForecasts(cards);
        StatClearStatus();
        if (all) vb::MsgBox(QStringLiteral("Пересчет прогноза закончен!"), vb::vbInformation, vb::appTitle());
      },
      [] {
        StatClearStatus();
        return QStringLiteral("Прогнозирование");
      });
}
