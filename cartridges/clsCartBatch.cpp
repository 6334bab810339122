// A спецификация applied to a cartridge in batch mode.
#include "Clock.h"
#include "Dialogs.h"
#include "Recordset.h"
#include "cartridges/clsCart.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Operation.h"
#include "foundation/Settings.h"
#include "warehouse/clsTovar.h"

void clsCart::WorkUpdateSpec(std::int32_t workId, std::int32_t specId) {
  MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET CartCardsTable.Spec = ? ,CartCardsTable.WorkDate = ? WHERE "
                                "CartCardsTable.Id = ?"),
                 dao::dbFailOnError, {vb::Variant(specId), vb::Variant(vb::Today()), vb::Variant(workId)});
}

bool clsCart::AddWorkSpis(std::int32_t specTypeId) {
  return orErrorBox(
      [&] {
        dao::Recordset specRs = MainDb.OpenRecordset(
            QStringLiteral("SELECT TovarsSpec.Id, TovarsSpecType.Name, CartModels.Name FROM (TovarsSpec INNER JOIN "
                           "TovarsSpecType ON TovarsSpec.Id_type = TovarsSpecType.Id) INNER JOIN CartModels ON "
                           "TovarsSpec.Id_main = CartModels.Id WHERE TovarsSpec.Id_type = ? AND TovarsSpec.Id_main = ? AND "
                           "TovarsSpec.Id_status = 1 ORDER BY TovarsSpec.Id"),
            dao::dbOpenSnapshot, 0, {vb::Variant(specTypeId), vb::Variant(ModelCode())});
        if (specRs.Eof()) {
          vb::MsgBox(QStringLiteral("Модель картриджа  не имеет тип спецификации!"), vb::vbInformation, vb::appTitle());
          return false;
        }
        const std::int32_t specId = specRs(0).Value().toLong();
        const QString typeName = specRs(1).Value().isNull() ? QString() : specRs(1).Value().toString();
        const QString modelName = specRs(2).Value().isNull() ? QString() : specRs(2).Value().toString();
        clsTovar goods;
        const QString stock = goods.GoodsForSpecPresentWH(specId, 0);
        if (stock != QLatin1String("YES")) {
          vb::MsgBox(modelName + QStringLiteral(" - ") + typeName + QStringLiteral("\r\n") + stock, vb::vbCritical,
                     QStringLiteral("На складе нет всей комплектовки"));
          return false;
        }
        // The work, its goods and its спецификация go in together or not at all: a
        // work left without its спецификация would hide the goods written into it. What
        // the classes have to say is shown once the transaction has ended.
        return InOneTransactionTold([&] {
          std::int32_t work = WorkLast();
          // A card without any work gets one, as when its newest work is done already.
          if (work == 0 || WorkSpecCode(work) != 0) work = addWorkRow(QStringLiteral("Пакетный ввод"));
          if (!goods.СписатьСпецификациюWH(specId, work, 0)) return false;
          WorkUpdateSpec(work, specId);
          WriteJRN(init_, 9, QStringLiteral("Добавление спецификации ") + typeName + QStringLiteral(" в пакете"));
          WriteJRN(init_, 9, QStringLiteral("Установка даты работы в ") + vb::Variant(vb::Now()).toString());
          if (ReadPar(30, vb::Variant(0)).trimmed() == QLatin1String("1")) WorkUpdateDateOut(work, vb::Now());
          return true;
        });
      },
      [] { return QStringLiteral("clsCart:AddWorkSpis"); }, false);
}
