#pragma once
// The writes of the apparatus card: entering a new card with its first repair, adding a
// repair, writing back the properties and the repairs page, and deleting a card, a
// repair, an accessory, a part or work line and a counter reading. Each is one write
// transaction with the card's journal lines (document type 10) inside it: all of it is
// stored or none. Checks in the worker's words come back as the Outcome's messages, to
// be shown by the window once the transaction has ended; the card's journal is written
// only for a card that exists.
//
// Web exchange: a card or repair added takes SynhAdd, one written back SynhUpd, the
// exchange's counter plus one (SynhStamp); a deleted repair leaves a DocsDelete row of
// type 18 for the web server.
//
// What a posting writes down is checked inside it: an owner (client), a card or a worker
// that is not there (a worker may be 0, none) raises vb::Error 5 with nothing written.
//
// Identifiers: a card's Serial is unique among the cards. It is checked inside the
// transaction that writes it, so that two workstations entering one identifier at once
// make one card, and a saved card's identifier changed to another card's is refused as
// on a new card.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/RowAsRead.h"
#include "foundation/Operation.h"
#include "service_centre/CardEdits.h"

namespace service_centre::appcard {

// The longest identifier and article a card holds.
constexpr int kSerialSize = 100;

// What page 0 gives for the card's row.
struct CardFields {
  std::int32_t model = 0;
  std::int32_t client = 0;
  QString serial;
  QString serialOld;
  QString remark;
  // The card's row as the page read it (CardAsStored; none for a card never read), and
  // the model's characteristics as read (none: never read).
  FieldValues asRead{};
  std::optional<QString> modelRemarkAsRead{};
};
// The card's fields the properties page writes, as stored now.
FieldValues CardAsStored(std::int32_t cardId);

// The first check the fields fail, in the worker's words (information icon); none when
// they may be written: a model, an owner, an identifier of at most 100 characters.
Refusal CardFieldsRefusal(const CardFields& fields);
// "Аппарат с идентификатором … уже присутсвует в базе!" and the question whether to open
// that card.
QString ExistingSerialQuestion(const QString& serial);
// What the worker is told of an identifier with a character the talon's bars cannot
// carry (a Cyrillic letter): he may keep it, and the talon prints it as text alone. ""
// for an identifier the bars carry whole.
QString SerialWithoutBarsNotice(const QString& serial);

// Enters a new card: the checks above, the identifier's test (another card holding it
// gives existingCard and no card), the card's row, its first repair received on `today`
// by `workerIn`, and the journal. cardId and repairId are the new rows' Ids.
struct NewApp {
  std::int32_t cardId = 0;
  std::int32_t repairId = 0;
  std::int32_t existingCard = 0;
};
Outcome AddNewApp(const CardFields& fields, std::int32_t workerIn, vb::Date today, NewApp& result);

// Adds a repair to the card: talon number 0, received on dateFirst by workerIn. Its
// journal line names it by gridRow, its row in the repairs page.
Outcome AddNewWork(std::int32_t cardId, vb::Date dateFirst, std::int32_t workerIn, int gridRow,
                   std::int32_t& repairId);

// Writes page 0 back into the card's row: the same checks as a new card, the model
// still existing, and the identifier held by no other card; with modelRemark, the
// characteristics of the card's model (shared by every card of it) in the same
// posting. Only what the worker changed since the page read the card (fields.asRead) is
// written; a card or model another workstation changed since refuses the saving as a
// stale edit (3197), a card read and deleted since as a row gone (3167), nothing written
// (one never read writes nothing and is no error). The
// journal lines of the page's edits go in with what they tell, and only with it.
Outcome SaveProperties(std::int32_t cardId, const CardFields& fields,
                       const std::optional<QString>& modelRemark = std::nullopt, const RowJournal& journal = {});

// One repair of the repairs page as edited since it was loaded: only the fields set are
// written, so that what another workstation or billing set meanwhile in the others
// stays. dateLast set to no date clears the issue.
struct RepairEdit {
  std::int32_t id = 0;
  std::optional<std::int32_t> number;
  std::optional<vb::Date> dateFirst;
  std::optional<std::optional<vb::Date>> dateLast;
  std::optional<QString> barCodeCart;
  std::optional<std::int32_t> workerOut;
  std::optional<bool> ready;
  std::optional<bool> pay;
  std::optional<QString> remark;
  FieldValues asRead{};  // the repair as the page's list read it (repairFieldsAsRead)
};
// The fields of a repair the repairs page writes, and the fields of its list (Id, Number,
// DateFirst, DateLast, BarCodeCart, worker's name, Ready, Pay, Remark, Out, WorkerIn,
// WorkerOut) they are read from.
std::vector<FieldRead> repairFieldsAsRead();
// Writes what the worker edited of the repairs; a repair another workstation changed
// since the page read it refuses the saving whole as a stale edit (3197), nothing
// written; Out is set on every repair written, true exactly when its DateLast
// (as edited, else as stored: billing may have set it) holds a date. A receipt after
// the issue (as the row then stands) is refused with "Дата приема не может быть позже
// даты выдачи!" and nothing is written. A repair read and deleted since refuses the
// saving as a row gone (3167), nothing written; one never read, or of another card, is
// left out. The journal lines of the edits go in with them.
Outcome SaveRepairs(std::int32_t cardId, const std::vector<RepairEdit>& edits, const RowJournal& journal = {});
inline const QString kReceiptAfterIssue = QStringLiteral("Дата приема не может быть позже даты выдачи!");

// Deletions. A card with repairs or part and work lines is refused (listing them); a
// repair with part and work lines is refused; a part or work line whose stock was issued
// is refused with "Удалите списанный материал!". The texts of the journal lines are the
// page's: gridRow the repair's row, talon its "Талон", name, quantity and price as shown.
Outcome DeleteAppCard(std::int32_t cardId);
Outcome DeleteRepair(std::int32_t cardId, std::int32_t repairId, int gridRow, const QString& talon);
Outcome DeleteAccessory(std::int32_t cardId, std::int32_t lineId, const QString& name);
Outcome DeleteGoodsLine(std::int32_t cardId, std::int32_t lineId, const QString& name, const QString& quantity,
                        const QString& price);
Outcome DeleteCounter(std::int32_t cardId, std::int32_t lineId, const QString& counter);

}  // namespace service_centre::appcard
