// What ties a card's works to спецификации and to the goods written off into them.
#include <algorithm>

#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "foundation/Operation.h"
#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Registry.h"
#include "foundation/Rounding.h"
#include "foundation/Settings.h"

// The cost of the goods written off into a work, each quantity at the price of the receipt it was
// taken from. In WHOutput rows of Type 2, Id_main is a work's Id. The sum is rounded to two places
// with ties to the even digit: 2.5 at 10.25 is 25.625 and gives 25.62.
double clsCart::WorkSum(std::int32_t workId) {
  return orErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Sum(WHOutput.QTY * WHInput.Price) AS Total FROM WHOutput INNER JOIN WHInput ON "
                           "WHOutput.Id_Input = WHInput.Id WHERE WHOutput.Type = 2 AND WHOutput.Id_main = ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(workId)});
        return rs.Eof() ? 0.0 : rounding::halfEven(numberOf(rs(0).Value()), 2);
      },
      [] { return QStringLiteral("clsCart:WorkSum"); }, 0.0);
}

// Goes from a stock issue row to the work it was written off into and gives that work's reception
// date. Today stands in when the row is missing, is not of Type 2, or its work has no reception
// date.
vb::Date clsCart::DateWorkByGoods(std::int32_t stockIssueRowId) {
  dao::Recordset rs = MainDb.OpenRecordset(
      QStringLiteral("SELECT CartCardsTable.FirstDate FROM WHOutput INNER JOIN CartCardsTable ON WHOutput.Id_main = "
                     "CartCardsTable.Id WHERE WHOutput.Type = 2 AND WHOutput.Id = ?"),
      dao::dbOpenSnapshot, 0, {vb::Variant(stockIssueRowId)});
  if (rs.Eof() || !rs(0).Value().isDate()) return vb::Today();
  return rs(0).Value().toDate();
}

// The lowest Id among the model's спецификации that contain the item, whatever their type or the
// quantity in them. NewWorkAndNewSpec takes 0 as none found.
std::int32_t clsCart::SpecWithGood(std::int32_t goodsId) {
  return CountOf(QStringLiteral("SELECT Min(TovarsSpec.Id) FROM TovarsSpec INNER JOIN TovarSpecContent ON TovarsSpec.Id = "
                                "TovarSpecContent.Id_main WHERE TovarsSpec.Id_main = ? AND TovarSpecContent.Id_Tovar = ?"),
                 {vb::Variant(ModelCode()), vb::Variant(goodsId)});
}

// Versions run separately for each pair of model and type. The next one follows the highest
// present, so gaps are not filled again: with versions 1 and 3 stored the next is 4. The first of
// its type gets 1, and NewWorkAndNewSpec chooses the status by that.
std::int16_t clsCart::NextSpecVersion(std::int16_t specTypeId) {
  const std::int32_t last = CountOf(
      QStringLiteral("SELECT Max(TovarsSpec.Version) FROM TovarsSpec WHERE TovarsSpec.Id_main = ? AND TovarsSpec.Id_type = ?"),
      {vb::Variant(ModelCode()), vb::Variant(specTypeId)});
  return static_cast<std::int16_t>(last + 1);
}

// Sells an item as a finished work on the held card and returns the new work's Id, or 0 when
// nothing was posted. An existing спецификация with the item is used as it stands. The item's name
// and quantity are needed only when a new one has to be made.
std::int32_t clsCart::NewWorkAndNewSpec(std::int32_t goodsId, const QString& goodsName, double quantity,
                                        const QString& forecast, std::int32_t clientId) {
  return orErrorBox(
      [&] {
        // The спецификация made for the item and the work done by it go in together: a
        // спецификация must not stay behind without the sale it was made for.
        std::int32_t work = 0;
        const bool posted = InOneTransactionTold([&] {
          std::int32_t spec = SpecWithGood(goodsId);
          if (spec == 0) {
            // The version is asked for before the new row goes in, otherwise the row would count
            // itself.
            const std::int16_t version = NextSpecVersion(2);
            // The first version of type 2 gets status 1 and later ones 2: if the highest stored
            // version is 2, the new row has version 3 and status 2. The Id returned here links
            // both the content row and the work to it.
            spec = AddRecord(QStringLiteral("TovarsSpec"),
                             {{QStringLiteral("Id_main"), vb::Variant(ModelCode())},
                              {QStringLiteral("Id_type"), vb::Variant(std::int32_t{2})},
                              {QStringLiteral("Version"), vb::Variant(version)},
                              {QStringLiteral("Id_status"), vb::Variant(std::int32_t{version == 1 ? 1 : 2})},
                              {QStringLiteral("Remark"), vb::Variant(QStringLiteral("Создана товаром ") + goodsName)}});
            AddRecord(QStringLiteral("TovarSpecContent"), {{QStringLiteral("Id_Tovar"), vb::Variant(goodsId)},
                                                           {QStringLiteral("Id_main"), vb::Variant(spec)},
                                                           {QStringLiteral("QTY"), vb::Variant(quantity)}});
          }
          // A worker id that is not a number is stored as 0.
          const vb::Variant worker(CurrentWorkerId());
          // The clock is read once so that reception and issue carry the same moment. With
          // LastDate filled, IssueWork will refuse this work as already issued.
          const vb::Date now = vb::Now();
          // Received and issued at once: the item is sold over the counter.
          work = AddRecord(QStringLiteral("CartCardsTable"),
                           {{QStringLiteral("Id_main"), vb::Variant(init_)},
                            {QStringLiteral("FirstDate"), vb::Variant(now)},
                            {QStringLiteral("Worker"), vb::Variant(worker.isNumeric() ? worker.toLong() : std::int32_t{0})},
                            {QStringLiteral("Spec"), vb::Variant(spec)},
                            {QStringLiteral("DatePlan"), vb::Variant(forecast)},
                            {QStringLiteral("LastDate"), vb::Variant(now)},
                            {QStringLiteral("Client"), vb::Variant(clientId)}});
          return true;
        });
        // The variable work may already hold an Id when the transaction fails afterwards, so
        // posted decides and not work.
        return posted ? work : 0;
      },
      [] { return QStringLiteral("clsCart:NewWorkAndNewSpec "); }, std::int32_t{0});
}

// Gives the model's спецификация with the lowest Id. If there is none, the user is offered a new
// one and the editor, but the answer is still 0 this time, also after one was created.
std::int32_t clsCart::SpecPresentActive() {
  return orErrorBox(
      [&]() -> std::int32_t {
        // This status gets 0 at once, with neither the search nor the question.
        if (UserStatus == 4) return 0;
        const std::int32_t model = ModelCode();
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TovarsSpec.Id FROM TovarsSpec WHERE TovarsSpec.Id_main = ? ORDER BY TovarsSpec.Id"),
            dao::dbOpenSnapshot, 0, {vb::Variant(model)});
        if (!rs.Eof()) return rs(0).Value().toLong();
        if (vb::MsgBox(QStringLiteral("У картриджа нет спецификаций на сборку!\r\nОткрыть форму редактирования спецификаций?"),
                       vb::vbYesNo + vb::vbQuestion, vb::appTitle()) != vb::vbYes)
          return 0;
        const QString remark = QStringLiteral("Автоматически создана программой");
        {
          // The transaction is finished before the modal editor opens: the editor finds the new
          // row stored, and no transaction stays open while the user works in it.
          InOneTransactionTold([&] {
            // Version 1 can be written directly, because the query above found no спецификация of
            // this model. The row is made without content, which is left to the editor.
            AddRecord(QStringLiteral("TovarsSpec"), {{QStringLiteral("Id_main"), vb::Variant(model)},
                                                     {QStringLiteral("Id_type"), vb::Variant(std::int32_t{1})},
                                                     {QStringLiteral("Id_status"), vb::Variant(std::int32_t{1})},
                                                     {QStringLiteral("Version"), vb::Variant(std::int32_t{1})},
                                                     {QStringLiteral("Remark"), vb::Variant(remark)}});
            AppendJournalRow(model, 16, remark);
            return true;
          });
        }
        // The editor opens at the model it finds in these settings.
        SetPar(9, QString::number(model));
        SetPar(10, ModelName());
        ShowForm(QStringLiteral("frmCartSpec"), 1);  // modal
        // The caller asks again on its next attempt.
        return 0;
      },
      [] { return QStringLiteral("clsCart:SpecPresentActive"); }, std::int32_t{0});
}

// Prices a спецификация from its content: lines of the work category count at PriceSale and lines
// of the goods category at LastPrice, each times its quantity. One work at 10 and two goods at 4
// make 18 before belarusTens rounds it.
void clsCart::RecalcPriceSpecBelarus(std::int32_t specId) {
  doOrErrorBox(
      [&] {
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TovarsGroupe.Category, Tovars.PriceSale, Tovars.LastPrice, TovarSpecContent.QTY FROM "
                           "(TovarSpecContent INNER JOIN Tovars ON TovarSpecContent.Id_Tovar = Tovars.Id) INNER JOIN "
                           "TovarsGroupe ON Tovars.Id_main = TovarsGroupe.Id WHERE TovarSpecContent.Id_main = ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(specId)});
        double sum = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
          const vb::Variant category = rs(0).Value();
          const QString c = category.isNull() ? QString() : category.toString();
          // The category must match one of the two words exactly, including case. A line of
          // another category, or of none, adds nothing to the price.
          if (c == QStringLiteral("Работа")) sum += numberOf(rs(1).Value()) * numberOf(rs(3).Value());
          else if (c == QStringLiteral("Товар")) sum += numberOf(rs(2).Value()) * numberOf(rs(3).Value());
        }
        // The price is written even when no line counted, so a спецификация that was emptied does
        // not keep its former price.
        MainDb.Execute(QStringLiteral("UPDATE TovarsSpec SET TovarsSpec.Price = ? WHERE TovarsSpec.Id = ?"),
                       dao::dbFailOnError, {vb::Variant(rounding::belarusTens(sum)), vb::Variant(specId)});
      },
      [] { return QStringLiteral("clsCart:RecalcPriceSpec"); });
}

// Averages the two weights of a спецификация's works over a period, both end days included, and
// returns the larger of the two counts. With incoming weights 800, 0 and 810 and outgoing 900, 950
// and 1000, avgIn is 805 over two works, avgOut is 950 over three, and the result is 3.
std::int32_t clsCart::CalcAvgWeight(std::int32_t specId, double& avgIn, double& avgOut, vb::Date fromDay,
                                    vb::Date toDay) {
  // Cleared first, so that the early return and a failed query leave zeros and not the caller's
  // former values.
  avgIn = avgOut = 0;
  // A work without a спецификация (0) has none to average: the works without one are of
  // every model and kind, no measure of this one.
  if (specId == 0) return 0;
  return orErrorBox(
      [&] {
        // Both weights in one reading of the спецификация's works of the period: each
        // averaged and counted over the works where it was weighed (above 0).
        dao::Recordset rs = MainDb.OpenRecordset(
            QStringLiteral("SELECT Avg(IIf(CartCardsTable.WeightInp > 0, CartCardsTable.WeightInp, Null)), "
                           "Count(IIf(CartCardsTable.WeightInp > 0, 1, Null)), "
                           "Avg(IIf(CartCardsTable.Weight > 0, CartCardsTable.Weight, Null)), "
                           "Count(IIf(CartCardsTable.Weight > 0, 1, Null)) FROM CartCardsTable WHERE "
                           "CartCardsTable.Spec = ? AND CartCardsTable.WorkDate >= ? AND CartCardsTable.WorkDate <= ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(specId), vb::Variant(fromDay.dateOnly()), vb::Variant(toDay.dateOnly())});
        if (rs.Eof()) return std::int32_t{0};
        // Avg skips Null, and the query turns weights not above 0 into Null: an unweighed work
        // does not pull the average down.
        avgIn = rounding::halfEven(numberOf(rs(0).Value()), 2);
        avgOut = rounding::halfEven(numberOf(rs(2).Value()), 2);
        return static_cast<std::int32_t>(std::max(numberOf(rs(1).Value()), numberOf(rs(3).Value())));
      },
      [] { return QStringLiteral("clsCart:CalcAvgWeight"); }, std::int32_t{0});
}
