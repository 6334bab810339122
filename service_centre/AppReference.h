#pragma once
// The apparatus reference tables that the reference editor keeps, one page each:
// manufacturers (CartManuf, the same rows the cartridge models name), apparatus types
// (AppTypes), the apparatus models of one manufacturer (AppModels), the accessories a
// client hands in with an apparatus (AppAccess) and the repair states (AppState).
//
// A page row carries the record's Id (0 for a row not stored yet), its cells' texts as
// the editor shows them, and its fields as the page read them (asRead). Names are checked before they reach a row (NameRefusal): a
// name of blanks alone or longer than its field is refused, and so is a name that the
// page already holds (the page's RepeatedName text).
//
// The web exchange publishes the models and the repair states: a model or a state added
// here gets SynhAdd, one saved here SynhUpd, the exchange's counter plus one (SynhStamp).
// Manufacturers, types and accessories carry no stamp. Nothing here is journaled: the
// reference data is no document.
//
// Every write is one operation (InOneTransaction): all of it or nothing, a refusal in
// the outcome for the window to show once it has ended. Errors go to the caller.
#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/Refusal.h"
#include "foundation/UniqueRows.h"

namespace service_centre::appref {

// The editor's pages in tab order.
enum class Page { Manuf = 0, Types = 1, Models = 2, Access = 3, States = 4 };

// A manufacturer or an accessory: a name alone.
struct NameRow {
  std::int32_t id = 0;
  QString name;
  FieldValues asRead = {};
};
// totalCards: the number of the type's models as the last recount found it.
struct TypeRow {
  std::int32_t id = 0;
  QString name, totalCards;
  FieldValues asRead = {};
};
// type: the AppTypes Id the hidden cell holds; remark: the technical characteristics.
struct ModelRow {
  std::int32_t id = 0;
  QString name, type, totalCards, remark;
  FieldValues asRead = {};
};
// email reads "Да" (the client is e-mailed when a repair enters the state) or "Нет".
struct StateRow {
  std::int32_t id = 0;
  QString name, email;
  FieldValues asRead = {};
};

// The longest name the page's table holds.
int NameSize(Page page);
// The refusal of a typed name: blanks alone, or longer than NameSize; none for a name
// that may go in (the window checks repetitions within its page itself).
Refusal NameRefusal(Page page, const QString& name);
// "Название … не может повторяться!" of the page.
QString RepeatedName(Page page);
// The page's name that no two rows share (a model's: within its manufacturer), with that
// message (foundation/UniqueRows.h). The manufacturers are the cartridges' too.
const UniqueKey& NameKey(Page page);

// New rows. Each stores the row and gives its Id in `id`, or refuses with the page's
// RepeatedName text when the table already holds the name (for a model: among the
// manufacturer's models), as another workstation may have added it since the page was
// loaded; a save that renames a row to a name another row holds is refused so too. A
// model goes to the manufacturer and type given and shows 0 cards; a state
// does not e-mail the client until it is set to.
Outcome AddNewManuf(const QString& name, std::int32_t& id);
Outcome AddNewType(const QString& name, std::int32_t& id);
Outcome AddNewModelApp(const QString& name, std::int32_t manufId, std::int32_t typeId, std::int32_t& id);
Outcome AddNewAccess(const QString& name, std::int32_t& id);
Outcome AddNewState(const QString& name, std::int32_t& id);

// Page saves: of the rows given (the editor gives those edited since the page was
// loaded), the fields whose cells differ from the row as read are written; rows without
// an Id are passed over. A row another workstation changed (3197) or deleted (3167)
// since the page read it is refused, nothing of the save written
// (foundation/RowAsRead.h). Numeric cells empty count as 0.
Outcome LoadFromFormManuf(const std::vector<NameRow>& rows);
Outcome LoadFromFormType(const std::vector<TypeRow>& rows);
// The models of the manufacturer shown; one that another workstation has moved to
// another manufacturer meanwhile counts as changed there (3197). Every model written is
// stamped. Nothing is written without a manufacturer (0).
Outcome LoadFromFormModelApp(std::int32_t manufId, const std::vector<ModelRow>& rows);
Outcome LoadFromFormAccess(const std::vector<NameRow>& rows);
// Every state written is stamped.
Outcome LoadFromFormSate(const std::vector<StateRow>& rows);

// Moves the model to another manufacturer at once (no stamp), from the one the window
// read it under (`fromManuf`): a model another workstation moved meanwhile is error 3197,
// one deleted 3167, nothing written.
Outcome MoveModel(std::int32_t modelId, std::int32_t manufId, std::int32_t fromManuf);
// Counts the cards of each model and stores the count in the model, stamped; the counts
// come back in `counts`, in the order of the models given.
Outcome RecountModelCards(const std::vector<std::int32_t>& modelIds, std::vector<std::int32_t>& counts);
// The colour a repair state is shown in, written at once (0: none); no stamp. The state as
// the page read it (asRead): one another workstation changed since refuses the colour as
// a stale edit (3197), nothing written; one deleted meanwhile, 3167.
Outcome SetStateColor(std::int32_t stateId, std::int32_t color, const FieldValues& asRead = {});

}  // namespace service_centre::appref
