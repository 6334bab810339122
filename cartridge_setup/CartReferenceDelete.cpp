/*
 * Decides whether a reference row may be deleted, words the question and deletes the row.
 * DeleteRefusal picks the count that suits the table and turns it into a box text, where an empty
 * refusal means the row may go. textOf supplies the table name for the SQL and the start of the
 * question. DeleteReference calls DeleteRefusal itself, inside its transaction, so a caller that
 * skipped the earlier check still gets the refusal.
 */
#include "cartridge_setup/CartReferenceDelete.h"

#include "cartridges/clsCart.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "service_centre/AppReferenceDelete.h"

namespace cartridge_setup::cartref {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Refusal referenced(const QString& text, const QString& title = QStringLiteral("Удаление невозможно!")) {
  return {text, vb::vbExclamation, title};
}
// A count of 0 gives a refusal with empty text, which refused() reads as no refusal.
Refusal referencedBy(const char* label, std::int32_t count) {
  if (count == 0) return {};
  return referenced(QString::fromUtf8(label) + QString::number(count));
}

// "<label><count>" for each count above 0, one a line.
QString countLines(std::initializer_list<std::pair<const char*, std::int32_t>> counts) {
  QStringList lines;
  for (const auto& [label, n] : counts)
    if (n > 0) lines << QString::fromUtf8(label) + QString::number(n);
  return lines.join(kCrLf);
}

// The first three спецификация types are the centre's fixed kinds of work (the
// barcode work mode and the colours rely on them): the three oldest rows.
bool fixedSpecType(std::int32_t id) {
  // Goes by position, not by fixed Ids: with Ids 1, 2, 5 and 9, type 5 has two below it and is
  // fixed, while 9 has three and is not.
  return CountOf(QStringLiteral("SELECT Count(TovarsSpecType.Id) AS CountOfId FROM TovarsSpecType WHERE TovarsSpecType.Id < ?"),
                 {id}) < 3;
}

// Both pointers refer to string literals, so a copy of the struct stays valid. The table name is
// read as Latin-1, the question as UTF-8.
struct TableText {
  const char* table;
  const char* question;
};
TableText textOf(RefTable t) {
  switch (t) {
    case RefTable::Manuf: return {"CartManuf", "Подтверждаете удаление производителя "};
    case RefTable::CartType: return {"CartType", "Подтверждаете удаление типа"};
    case RefTable::Model: return {"CartModels", "Подтверждаете удаление картриджа"};
    case RefTable::SpecType: return {"TovarsSpecType", "Подтверждаете удаление типа спецификации"};
    case RefTable::Norm: return {"CartNorm", "Подтверждаете удаление норматива"};
    case RefTable::Advice: return {"CartCardsAdvice", "Подтверждаете удаление рекомендации"};
    case RefTable::Quality: return {"CartQuality", "Подтверждаете удаление оценки качества отпечатка"};
  }
  // Reached only by a value outside the enumeration. A new RefTable member needs a case above, or
  // its deletion would be built with no table name.
  return {"", ""};
}

}  // namespace

Refusal DeleteRefusal(RefTable table, std::int32_t id) {
  const clsCart cart;
  switch (table) {
    // The manufacturers are one list for cartridge and apparatus models: the apparatus
    // reference editor refuses alike.
    case RefTable::Manuf: return service_centre::appref::DeleteRefusal(service_centre::appref::Page::Manuf, id);
    case RefTable::CartType: return referencedBy("Количество ссылок в картриджах - ", cart.CountTypesInCart(id));
    // Both kinds of reference are counted before refusing, so the worker sees them in one box.
    case RefTable::Model: {
      const QString lines = countLines({{"Количество ссылок в картах картриджей - ", cart.CountModelsInCards(id)},
                                        {"Количество ссылок в спецификациях - ", cart.CountSpec(id)}});
      return lines.isEmpty() ? Refusal{} : referenced(lines, QStringLiteral("Удалите существующие ссылки!"));
    }
    case RefTable::SpecType: {
      // Comes before the count, so a fixed type is refused even when nothing refers to it.
      if (fixedSpecType(id))
        return {QStringLiteral("Три первых типа спецификаций фиксированы и не подлежат удалению!"), vb::vbInformation,
                vb::appTitle()};
      return referencedBy("Количество ссылок в картриджах - ", cart.CountTypesSpecInCart(id));
    }
    case RefTable::Norm:
      return referencedBy(
          "Количество нормированных картриджей - ",
          CountOf(QStringLiteral("SELECT Count(CartModels.Id) AS CountOfId FROM CartModels WHERE CartModels.Norm = ?"), {id}));
    // No references are counted for these two tables, so DeleteReference goes straight on to the
    // deletion.
    case RefTable::Advice:
    case RefTable::Quality: return {};
  }
  return {};
}

QString DeleteQuestion(RefTable table, const QString& name) {
  return QString::fromUtf8(textOf(table).question) + QStringLiteral(" \"") + name + QStringLiteral("\" ?");
}

Outcome DeleteReference(RefTable table, std::int32_t id) {
  return InOneTransaction([&] {
    if (const Refusal refusal = DeleteRefusal(table, id); refusal.refused()) return refuse(refusal);
    // A table name cannot be a bound parameter, so it is put into the text; it comes from textOf
    // alone, and the Id is bound.
    const QString name = QString::fromLatin1(textOf(table).table);
    // arg replaces every %1, giving for a norm "DELETE CartNorm.* FROM CartNorm WHERE CartNorm.Id
    // = ?". An Id that is already gone matches no row, and the deletion still counts as done.
    MainDb.Execute(QStringLiteral("DELETE %1.* FROM %1 WHERE %1.Id = ?").arg(name), dao::dbFailOnError, {id});
    return true;
  });
}

}  // namespace cartridge_setup::cartref
