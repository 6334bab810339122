/*
 * Builds the writes behind the reference editor's five pages on two shared templates: addNamed
 * stores one new row, and saveRows writes the edited ones. The public functions mostly supply just
 * the page, its rows and a lambda that makes the fields; table names, name limits and messages
 * come from textOf, and the uniqueness rule from NameKey. Both templates write first and test for
 * a repeated name afterwards, inside the same transaction, so a refusal takes the written rows
 * back with it. Moving a model, recounting cards and colouring a state run transactions of their
 * own, without the name test.
 */
#include "service_centre/AppReference.h"

#include <map>

#include "Dialogs.h"
#include "foundation/Bounds.h"
#include "foundation/DataAccess.h"
#include "foundation/Globals.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "foundation/UniqueRows.h"
#include "foundation/WorkValues.h"
#include "service_centre/clsCartApp.h"
#include "service_centre/clsModelApp.h"

namespace service_centre::appref {

namespace {

// The phrase in `what` is in the genitive, because named() sets it between "Название " and the
// rest of a sentence: for Types, "Название типа техники не может быть пустым!". A new page's
// phrase must fit that frame.
struct PageText {
  const char* table;
  int nameSize;
  const char* what;  // "Название <what>"
};
PageText textOf(Page page) {
  switch (page) {
    case Page::Manuf: return {"CartManuf", 100, "производителя"};
    case Page::Types: return {"AppTypes", 150, "типа техники"};
    case Page::Models: return {"AppModels", 150, "аппарата"};
    case Page::Access: return {"AppAccess", 150, "аксессуара"};
    case Page::States: return {"AppState", 50, "состояния ремонта"};
  }
  // Reached only with a value outside the enumeration. The size 0 then makes NameRefusal turn down
  // every name as too long.
  return {"", 0, ""};
}
QString table(Page page) { return QString::fromLatin1(textOf(page).table); }
QString named(Page page, const char* rest) {
  return QStringLiteral("Название ") + QString::fromUtf8(textOf(page).what) + QString::fromUtf8(rest);
}

Refusal informs(const QString& text) { return {text, vb::vbInformation, vb::appTitle()}; }

// An empty cell where the field takes 0.
vb::Variant orZero(const QString& cell) { return cell.trimmed().isEmpty() ? vb::Variant(0) : vb::Variant(cell); }
// A memo that takes no empty text: an empty cell is no remark.
vb::Variant orNull(const QString& cell) { return cell.isEmpty() ? vb::Variant::null() : vb::Variant(cell); }

// Stores a new row of the page (its fields made inside the operation, so that a stamp
// is read with the row it marks), refused when another row holds its name.
template <class Fields>
Outcome addNamed(Page page, Fields fields, std::int32_t& id) {
  // Cleared first, so that a refusal or a raised error leaves the caller with 0 and not with an Id
  // from an earlier call.
  id = 0;
  std::int32_t added = 0;
  Outcome outcome = InOneTransaction([&] {
    // fields() runs before the row is added, so an error raised while the fields are made leaves
    // nothing stored.
    added = AddRecord(table(page), fields());
    if (RowRepeated(NameKey(page), added)) return refuse(RepeatedRowRefusal(NameKey(page)));
    return true;
  });
  // The Id is handed out only after the transaction has succeeded; on a refusal `added` names a
  // row that no longer exists.
  if (outcome.done) id = added;
  return outcome;
}

// Writes the changed fields of each row that has an Id, refusing one changed elsewhere
// since it was read (its fields as read, and `more`), and a name another row holds once
// all are written. The stamp of a published table is read inside the operation and goes
// in with a row's changes.
template <class Row, class Fields>
Outcome saveRows(Page page, const std::vector<Row>& rows, const FieldValues& more, Fields fieldsOf, bool published = false) {
  return InOneTransaction([&] {
    // One stamp serves all rows of the save, and a save without rows asks for none.
    const std::int32_t stamp = published && !rows.empty() ? SynhStamp() : 0;
    const FieldValues alongside = published ? FieldValues{{QStringLiteral("SynhUpd"), stamp}} : FieldValues{};
    for (const Row& row : rows) {
      if (row.id == 0) continue;
      FieldValues asRead = row.asRead;
      // `more` holds what the page knows of its rows without showing it in a cell, such as the
      // manufacturer of the models listed. It is only compared with the stored row, unless
      // fieldsOf gives the same field to write.
      asRead.insert(asRead.end(), more.begin(), more.end());
      WriteChangedFields(table(page), row.id, asRead, fieldsOf(row), alongside);
    }
    // A second pass, because names may change places within one save: with row 1 going from A to B
    // and row 2 from B to A, a test straight after the first write would find B twice and refuse a
    // valid result.
    for (const Row& row : rows)
      if (row.id != 0 && RewriteRepeats(NameKey(page), row.id, row.asRead, {{QStringLiteral("Name"), row.name}}))
        return refuse(RepeatedRowRefusal(NameKey(page)));
    return true;
  });
}

// The manufacturer and the type a model names are there (0: none chosen); read inside
// the operation that writes them.
void requireManufAndType(std::int32_t manufId, std::int32_t typeId) {
  bounds::requireRowOrNone(QStringLiteral("CartManuf"), manufId, QStringLiteral("Производитель № %1 не найден"));
  bounds::requireRowOrNone(QStringLiteral("AppTypes"), typeId, QStringLiteral("Тип техники № %1 не найден"));
}

}  // namespace

int NameSize(Page page) { return textOf(page).nameSize; }

// Blanks are trimmed for the first test only. The length counts them: on the States page 48
// letters and 3 trailing spaces make 51, over the limit of 50.
Refusal NameRefusal(Page page, const QString& name) {
  if (name.trimmed().isEmpty()) return informs(named(page, " не может быть пустым!"));
  if (name.size() > NameSize(page))
    return informs(named(page, " не может быть длиннее ") + QString::number(NameSize(page)) + QStringLiteral(" символов!"));
  return {};
}

QString RepeatedName(Page page) { return NameKey(page).message; }

// The keys are built at the first call and kept, so the returned reference stays valid. A page
// added to the enumeration must also join the list in the loop, or at() throws std::out_of_range
// for it.
const UniqueKey& NameKey(Page page) {
  // A model's name is one within its manufacturer.
  static const std::map<Page, UniqueKey> keys = [] {
    std::map<Page, UniqueKey> k;
    for (Page p : {Page::Manuf, Page::Types, Page::Models, Page::Access, Page::States})
      k[p] = UniqueKey{table(p),
                       p == Page::Models ? QStringList{QStringLiteral("Manuf"), QStringLiteral("Name")} : QStringList{QStringLiteral("Name")},
                       named(p, " не может повторяться!")};
    return k;
  }();
  return keys.at(page);
}

Outcome AddNewManuf(const QString& name, std::int32_t& id) {
  return addNamed(Page::Manuf, [&] { return FieldValues{{"Name", name}}; }, id);
}

Outcome AddNewType(const QString& name, std::int32_t& id) {
  return addNamed(Page::Types, [&] { return FieldValues{{"Name", name}, {"TotalCards", 0}}; }, id);
}

Outcome AddNewModelApp(const QString& name, std::int32_t manufId, std::int32_t typeId, std::int32_t& id) {
  return addNamed(
      Page::Models,
      [&] {
        // Checked in the lambda and so inside the transaction: the manufacturer or type may have
        // been deleted since the window listed it.
        requireManufAndType(manufId, typeId);
        return FieldValues{
            {"Name", name}, {"Manuf", manufId}, {"Type", typeId}, {"TotalCards", 0}, {"SynhAdd", SynhStamp()}};
      },
      id);
}

Outcome AddNewAccess(const QString& name, std::int32_t& id) {
  return addNamed(Page::Access, [&] { return FieldValues{{"Name", name}}; }, id);
}

Outcome AddNewState(const QString& name, std::int32_t& id) {
  return addNamed(Page::States,
                  [&] { return FieldValues{{"Name", name}, {"Email", std::int16_t{0}}, {"SynhAdd", SynhStamp()}}; }, id);
}

Outcome LoadFromFormManuf(const std::vector<NameRow>& rows) {
  return saveRows(Page::Manuf, rows, {}, [](const NameRow& r) { return FieldValues{{"Name", r.name}}; });
}

Outcome LoadFromFormType(const std::vector<TypeRow>& rows) {
  return saveRows(Page::Types, rows, {},
                  [](const TypeRow& r) { return FieldValues{{"Name", r.name}, {"TotalCards", orZero(r.totalCards)}}; });
}

Outcome LoadFromFormModelApp(std::int32_t manufId, const std::vector<ModelRow>& rows) {
  if (manufId == 0) return {};
  // The manufacturer goes in as a value to compare, not as a field to write; changing it is left
  // to MoveModel.
  return saveRows(Page::Models, rows, {{QStringLiteral("Manuf"), manufId}},
                  [&](const ModelRow& r) {
                    requireManufAndType(manufId, longOf(r.type));
                    return FieldValues{{"Name", r.name},
                                       {"Type", orZero(r.type)},
                                       {"TotalCards", orZero(r.totalCards)},
                                       {"Remark", orNull(r.remark)}};
                  },
                  true);
}

Outcome LoadFromFormAccess(const std::vector<NameRow>& rows) {
  return saveRows(Page::Access, rows, {}, [](const NameRow& r) { return FieldValues{{"Name", r.name}}; });
}

Outcome LoadFromFormSate(const std::vector<StateRow>& rows) {
  return saveRows(Page::States, rows, {}, [](const StateRow& r) {
    return FieldValues{{"Name", r.name}, {"Email", IsYesText(r.email)}};
  }, true);
}

Outcome MoveModel(std::int32_t modelId, std::int32_t manufId, std::int32_t fromManuf) {
  return InOneTransaction([&] {
    // The type is passed as 0, which skips its test, since a move leaves the type as it is.
    requireManufAndType(manufId, 0);
    clsModelApp model;
    model.setInit(modelId);
    if (model.Init() == 0) return false;
    model.setManuf(manufId, fromManuf);
    return true;
  });
}

Outcome RecountModelCards(const std::vector<std::int32_t>& modelIds, std::vector<std::int32_t>& counts) {
  counts.clear();
  // Collected apart from `counts`, so that a failed recount gives the caller an empty list and not
  // part of one.
  std::vector<std::int32_t> found;
  Outcome outcome = InOneTransaction([&] {
    const clsCartApp cards;
    const std::int32_t stamp = SynhStamp();
    for (std::int32_t id : modelIds) {
      // One entry per Id given, repeats included: for models 7, 3, 7 the list has three counts,
      // the first and last for model 7. A model deleted meanwhile keeps its place too, as an
      // UPDATE that matches no row is no error.
      found.push_back(cards.CountModelsInCards(id));
      MainDb.Execute(QStringLiteral("UPDATE AppModels SET TotalCards = ?, SynhUpd = ? WHERE AppModels.Id = ?"),
                     dao::dbFailOnError, {found.back(), stamp, id});
    }
    return true;
  });
  if (outcome.done) counts = std::move(found);
  return outcome;
}

Outcome SetStateColor(std::int32_t stateId, std::int32_t color, const FieldValues& asRead) {
  return InOneTransaction([&] {
    RequireRowStillThere(QStringLiteral("AppState"), stateId, asRead);
    // Color is the only field handed over, so other unsaved edits of the state stay with the page.
    WriteChangedFields(QStringLiteral("AppState"), stateId, asRead, {{QStringLiteral("Color"), color}});
    return true;
  });
}

}  // namespace service_centre::appref
