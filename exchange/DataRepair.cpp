#include "exchange/DataRepair.h"

#include <QDate>
#include <algorithm>
#include <optional>
#include <utility>

#include "Dialogs.h"
#include "Clock.h"
#include "Recordset.h"
#include "cartridges/clsCart.h"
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

// Cards written in one transaction: long enough to be quick, short enough that another
// workstation's save waits only a moment, and what was done stays after a failure.
constexpr std::size_t kCardsPerTransaction = 1000;

void recalcCard(std::int32_t cardId) {
  clsCart card;
  card.setInit(cardId);
  if (card.Init() != cardId) return;
  card.PrognozNextWork(true, QString());
  std::vector<std::pair<vb::Variant, vb::Variant>> works;  // Id, FirstDate
  {
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT CartCardsTable.Id, CartCardsTable.FirstDate From CartCardsTable Where "
                       "CartCardsTable.Id_main = ? ORDER BY CartCardsTable.FirstDate"),
        dao::dbOpenSnapshot, 0, {vb::Variant(cardId)});
    for (; !rs.Eof(); rs.MoveNext()) works.emplace_back(rs(0).Value(), rs(1).Value());
  }
  // The first two works keep their forecasts: before them there is no step to measure.
  for (std::size_t i = 2; i < works.size(); ++i) {
    const vb::Variant& previous = works[i - 1].second;
    const vb::Date bound = previous.isDate() ? previous.toDate() : vb::Today();
    // No forecast is stored as one blank, as on the card.
    const QString plan = card.PrognozNextWork(false, bound.toQDate().toString(QStringLiteral("dd.MM.yyyy")));
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.DatePlan = ? WHERE CartCardsTable.Id = ?"),
                   dao::dbFailOnError, {vb::Variant(plan.isEmpty() ? QStringLiteral(" ") : plan), works[i].first});
  }
}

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
  StatInitMeter(QStringLiteral("Пересчет даты следующей работы"), static_cast<std::int32_t>(cards.size()));
  std::int32_t done = 0;
  for (std::size_t from = 0; from < cards.size(); from += kCardsPerTransaction) {
    const std::size_t to = std::min(cards.size(), from + kCardsPerTransaction);
    const Outcome batch = InOneTransaction([&] {
      for (std::size_t i = from; i < to; ++i) {
        recalcCard(cards[i]);
        StatUpdateMeter(++done);
      }
      return true;
    });
    ShowMessages(batch.messages);
    if (!batch) return false;
  }
  return true;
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
