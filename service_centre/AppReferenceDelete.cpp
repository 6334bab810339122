/*
 * Deletes a row of a reference table once nothing refers to it. DeleteRefusal counts the
 * references and words the refusal, DeleteQuestion words the confirmation, and DeleteReference
 * removes the row. The removal runs DeleteRefusal again inside its transaction, so a reference
 * added while the worker was answering the question still stops it.
 */
#include "service_centre/AppReferenceDelete.h"

#include <QStringList>

#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "service_centre/clsCartApp.h"

namespace service_centre::appref {

namespace {

// "<label><count>" for each count above 0, one a line; none when all are 0.
Refusal referencedBy(std::initializer_list<std::pair<const char*, std::int32_t>> counts) {
  QStringList lines;
  for (const auto& [label, n] : counts)
    if (n > 0) lines << QString::fromUtf8(label) + QString::number(n);
  // With counts 3 and 0 the refusal has one line, ending in "- 3"; the zero count is left out.
  if (lines.isEmpty()) return {};
  return {lines.join(QStringLiteral("\r\n")), vb::vbExclamation, QStringLiteral("Удаление невозможно!")};
}

struct PageDeletion {
  const char* table;
  const char* question;
};
PageDeletion deletionOf(Page page) {
  switch (page) {
    case Page::Manuf: return {"CartManuf", "Подтверждаете удаление производителя "};
    case Page::Types: return {"AppTypes", "Подтверждаете удаление типа"};
    case Page::Models: return {"AppModels", "Подтверждаете удаление аппарата"};
    case Page::Access: return {"AppAccess", "Подтверждаете удаление аксессуара"};
    case Page::States: return {"AppState", "Подтверждаете удаление состояние ремонта"};
  }
  return {"", ""};
}

}  // namespace

// Only reads, so it can be called before the question is put as well as inside the deletion. A new
// table that refers to one of these pages needs its count added here, or its rows would be left
// pointing at a deleted record.
Refusal DeleteRefusal(Page page, std::int32_t id) {
  const clsCartApp app;
  switch (page) {
    case Page::Manuf:
      // Cartridge and apparatus models name the same manufacturers, so both are counted and one
      // message can list both.
      return referencedBy({{"Количество ссылок в моделях картриджей - ", clsCart().CountManufInCart(id)},
                           {"Количество ссылок в моделях аппаратов - ", app.CountManufInCart(id)}});
    case Page::Types: return referencedBy({{"Количество ссылок в моделях аппаратов - ", app.CountTypesInCart(id)}});
    case Page::Models: return referencedBy({{"Количество ссылок в картах аппаратов - ", app.CountModelsInCards(id)}});
    case Page::Access: return referencedBy({{"Количество ссылок в ремонтах - ", app.CountAccessInCards(id)}});
    case Page::States:
      // The state a repair is in now; the history keeps its entries without the state.
      return referencedBy(
          {{"Количество ссылок в ремонтах - ",
            CountOf(QStringLiteral("SELECT Count(AppRepair.Id) AS [Count_Id] From AppRepair WHERE AppRepair.Id_state = ?"),
                    {id})}});
  }
  return {};
}

// For a type named Принтер this reads: Подтверждаете удаление типа "Принтер" ?
QString DeleteQuestion(Page page, const QString& name) {
  return QString::fromUtf8(deletionOf(page).question) + QStringLiteral(" \"") + name + QStringLiteral("\" ?");
}

Outcome DeleteReference(Page page, std::int32_t id) {
  return InOneTransaction([&] {
    if (const Refusal refusal = DeleteRefusal(page, id); refusal.refused()) return refuse(refusal);
    // arg() fills all three places of %1, giving for Types "DELETE AppTypes.* FROM AppTypes WHERE
    // AppTypes.Id = ?". The table name comes from deletionOf, as a parameter cannot stand for a
    // table; the Id is bound. An Id already gone matches no row and raises no error.
    MainDb.Execute(QStringLiteral("DELETE %1.* FROM %1 WHERE %1.Id = ?").arg(QString::fromLatin1(deletionOf(page).table)),
                   dao::dbFailOnError, {id});
    return true;
  });
}

}  // namespace service_centre::appref
