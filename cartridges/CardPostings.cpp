/*
 * Turns the texts of the card window's grid cells into checked database writes, each posting
 * running in a transaction together with its journal lines. Cell texts first pass through small
 * parsers that give a usable id, count or date, or raise an error; refusals travel back as values
 * for the window to show. New rows are inserted, while edited rows go through WriteChangedFields
 * with the values the list read earlier, so that edits are told apart from untouched fields.
 * Setting a спецификация builds on storeWork, called inside the outer posting, and then on the
 * warehouse write-off. Batches picked by hand must be gathered with chooseBatches beforehand,
 * since the posting merely replays them.
 */
#include "cartridges/CardPostings.h"

#include <QStringList>
#include <cmath>

#include "Clock.h"
#include "Recordset.h"
#include "Variant.h"
#include "VbError.h"
#include "cartridges/BarCodes.h"
#include "cartridges/TypedCells.h"
#include "foundation/Bounds.h"
#include "foundation/Globals.h"
#include "foundation/Journal.h"
#include "foundation/Operation.h"
#include "foundation/RowAsRead.h"
#include "foundation/Settings.h"
#include "foundation/DataAccess.h"

namespace cartridges::cardpost {

namespace {

// Compared with the text CartTypeBarCodeType returns, so it must match that text exactly; a
// difference would let checkNewCard accept an empty barcode for this kind.
const QString kSequential = QStringLiteral("Последовательная");

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

// A cell's number; 0 for an empty cell or a text that is not one.
// A cell's id; 0 for one that is none (or no id at all).
std::int32_t id(const QString& text) {
  const double v = numberOf(text);
  // The range is tested before the cast because converting a double outside the int range is
  // undefined in C++. A fraction is cut off, so 12.7 gives 12, while 0.5 and negative numbers give
  // 0; NaN fails both comparisons and gives 0 as well.
  return v >= 1 && v <= 2147483647.0 ? static_cast<std::int32_t>(v) : 0;
}

// A count of refills typed in a cell: 0 for an empty cell or a text that is not a number,
// else a whole number the field holds (a short integer), or error 5 and nothing written.
std::int32_t count(const QString& text, const QString& what) {
  const double v = numberOf(text);
  // Written as a negated condition so that NaN, for which every comparison is false, is refused
  // too. 0 and 32767 pass; -1, 2.5 and 32768 raise the error.
  if (!(v >= 0 && v <= 32767 && v == std::floor(v)))
    throw vb::Error(vb::err::InvalidProcedureCall, what + QStringLiteral(": Значение должно быть целым числом!"));
  return static_cast<std::int32_t>(v);
}

// The model and the owner a card names are there.
void requireModelAndOwner(std::int32_t modelId, std::int32_t clientId) {
  // The message's %1 stands for the id looked for. Both callers run this inside their transaction
  // and before their own writes to the card.
  bounds::requireRow(QStringLiteral("CartModels"), modelId, QStringLiteral("Модель картриджа № %1 не найдена"));
  bounds::requireRow(QStringLiteral("Clients"), clientId, QStringLiteral("Клиент № %1 не найден"));
}

// A works row's dates and worker as they are written: a text that is no day of the
// calendar, or a worker other than the stored one who is nobody, is refused with the
// cell's name (error 5) and the posting writes nothing.
struct WorkValues {
  // Kept as Variants because a cell may hold no date at all; workDate and sameDate work on that
  // state, and isDate tells the two apart.
  vb::Variant firstDate, lastDate;
  std::int32_t worker = 0;
};
// Takes the worker already stored so that an unchanged one is accepted even if the Workers table
// no longer has him. Callers pass 0 when there is no stored worker, as for a row being added.
// Errors are raised while the values are being built, before the row itself is written.
WorkValues typedWork(const WorkCells& cells, std::int32_t storedWorker) {
  return {typedcells::typedDate(cells.firstDate, QStringLiteral("Дата приема")),
          typedcells::typedDate(cells.lastDate, QStringLiteral("Дата выдачи")),
          typedcells::typedId(cells.worker, storedWorker, QStringLiteral("Workers"), QStringLiteral("Работник № %1 не найден"))};
}

// The reception work stored with a new card: no recommendation, no спецификация, no
// forecast and no stamp.
void addReceptionWork(std::int32_t cardId, std::int32_t workerId, std::int32_t clientId) {
  // Spec is written as 0 explicitly, the state in which changeOwner lets the work follow a new
  // owner. FirstDate is the moment of the call.
  MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker, Client, Spec) VALUES (?, ?, ?, ?, 0)"),
                 dao::dbFailOnError, {cardId, vb::Now(), workerId, clientId});
}

}  // namespace

// Tests run in a fixed order and the first failure is the one reported. A name and its id are both
// needed, so a name typed without a matching id is refused like an empty one. A barcode of spaces
// counts as missing, but only the sequential kind demands one; other kinds may leave it empty.
// Reads the card's values without changing them.
Refusal checkNewCard(const NewCard& card) {
  auto info = [](const char* text) { return Refusal{QString::fromUtf8(text), vb::vbInformation, vb::appTitle()}; };
  if (blank(card.modelName) || card.modelId == 0) return info("Укажите модель картриджа!");
  if (blank(card.clientName) || card.clientId == 0) return info("Укажите владельца картриджа!");
  if (blank(card.barcode) && CartTypeBarCodeType(card.typeId) == kSequential) return info("Укажите штрих-код картриджа!");
  // The limit is inclusive: 50 characters pass and 51 are refused here, before the text reaches
  // the database field.
  if (card.barcode.size() > kBarCodeLength)
    return Refusal{QStringLiteral("Штрих-код длиннее %1 знаков!").arg(kBarCodeLength), vb::vbExclamation, vb::appTitle()};
  return {};
}

// Parses counts and sum before the transaction opens, so a bad text raises its error with no
// posting begun. Inside, the existence checks and the barcode lookup come before the insert, and
// the reception work and journal line follow it because they need the new card's id.
AddedCard addNewCart(const NewCard& card, std::int32_t workerId) {
  if (Refusal r = checkNewCard(card); r.refused()) return {Outcome::refused(r)};
  const std::int32_t countDo = count(card.countDo, QStringLiteral("Заправок"));
  const std::int32_t countRemDo = count(card.countRemDo, QStringLiteral("Восстановлений"));
  // A sum that is no number ("NaN", "inf") is refused, not stored as 0.
  const double totalSum = bounds::requireMoneyText(card.totalSum, QStringLiteral("Сумма"));
  StoredCard stored;
  AddedCard added{InOneTransaction([&] {
    requireModelAndOwner(card.modelId, card.clientId);
    // Another cartridge with works already carries the code: the worker has scanned
    // the wrong one, or typed a number twice.
    if (TestBarCode(card.barcode, card.typeId) != 0) {
      return refuse(Refusal{QStringLiteral("Картридж со штрих - кодом ") + card.barcode +
                                QStringLiteral(" уже присутсвует в базе!"),
                            vb::vbCritical, vb::appTitle()});
    }
    MainDb.Execute(QStringLiteral("INSERT INTO CartCards (Model, BarCode, Client, CountDo, CountRemDo, TotalSum, Remark, "
                                  "SynhAdd) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   dao::dbFailOnError,
                   {card.modelId, card.barcode, card.clientId, countDo, countRemDo, totalSum, card.remark, SynhStamp()});
    // Must be read straight after the card's INSERT: addReceptionWork inserts another row, after
    // which the last identity would no longer be the card's.
    stored.id = static_cast<std::int32_t>(MainDb.LastIdentity());
    // The INSERT gives no Init, so the moment of creation is read back from the stored row instead
    // of being taken from this program's clock. If the field holds no date, stored.init keeps its
    // default.
    dao::Recordset rs = MainDb.OpenRecordset(QStringLiteral("SELECT CartCards.Init FROM CartCards WHERE CartCards.ID = ?"),
                                             dao::dbOpenSnapshot, 0, {stored.id});
    if (!rs.Eof() && rs(0).Value().isDate()) stored.init = rs(0).Value().toDate();
    addReceptionWork(stored.id, workerId, card.clientId);
    AppendJournalRow(stored.id, 9, QStringLiteral("Создание"));
    return true;
  })};
  // The lambda fills stored before the transaction ends, so its id is handed out only once the
  // posting is done; after a refusal that id would name no card.
  if (added.done) added.value = stored;
  return added;
}

namespace {

const QString kWorks = QStringLiteral("CartCardsTable");

// A date cell of the works list, which shows its dates to the minute: the value as the
// list read it while the cell still shows it.
vb::Variant workDate(const vb::Variant& typed, const WorkCells& cells, const QString& field) {
  // For example, a reception stored as 10:15:42 is shown as 10:15; if the cell still shows 10:15
  // the seconds stay, so an untouched date does not look like an edit.
  return DateShownToTheMinute(typed, FieldAsRead(cells.asRead, field));
}

// Two values that are both no date count as equal; a date against no date does not.
bool sameDate(const vb::Variant& a, const vb::Variant& b) {
  return a.isDate() ? b.isDate() && a.toDate() == b.toDate() : !b.isDate();
}

}  // namespace

// Updates the row when its cell holds a usable id, otherwise inserts it and takes the new identity
// as the result. The recommendation, client and barcode go in on insert only; an update leaves
// them alone. When called from setSpecification it takes part in that posting, so its id holds
// only if the outer posting succeeds.
std::int32_t storeWork(const CardContext& card, const WorkCells& cells, const QStringList& journal) {
  std::int32_t workId = id(cells.id);
  InOneTransactionTold([&] {
    const bool stored = !blank(cells.id) && workId != 0;
    // The stored worker is looked up by both work and card before the cells are checked, as
    // typedWork needs it to tell an unchanged worker from a newly typed one.
    const WorkValues v = typedWork(cells, stored ? typedcells::storedOfWork(QStringLiteral("Worker"), workId, card.cardId) : 0);
    if (stored) {
      RequireRowStillThere(kWorks, workId, cells.asRead);
      // Leaves before the update and before the journal loop, so no line tells of a change to a
      // work that does not exist.
      if (CountOf(QStringLiteral("SELECT Count(*) FROM CartCardsTable WHERE Id = ?"), {workId}) == 0) return true;
      WriteChangedFields(kWorks, workId, cells.asRead,
                         {{QStringLiteral("FirstDate"), workDate(v.firstDate, cells, QStringLiteral("FirstDate"))},
                          {QStringLiteral("Worker"), v.worker},
                          {QStringLiteral("Spec"), id(cells.spec)},
                          {QStringLiteral("LastDate"), workDate(v.lastDate, cells, QStringLiteral("LastDate"))},
                          {QStringLiteral("DatePlan"), card.datePlan}},
                         {{QStringLiteral("SynhUpd"), SynhStamp()}});
    } else {
      MainDb.Execute(QStringLiteral("INSERT INTO CartCardsTable (Id_main, FirstDate, Worker, Advice, Spec, LastDate, DatePlan, "
                                    "Client, BarCode, SynhAdd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     dao::dbFailOnError,
                     {card.cardId, v.firstDate, v.worker, cells.advice, id(cells.spec), v.lastDate, card.datePlan,
                      card.clientId, card.barcode, SynhStamp()});
      workId = static_cast<std::int32_t>(MainDb.LastIdentity());
    }
    for (const QString& line : journal) AppendJournalRow(card.cardId, 9, line);
    return true;
  });
  return workId;
}

// Checks all rows for a missing id first, then handles them one by one: existence, comparison with
// the stored work for the journal, and the write. An error in a later row undoes the earlier ones,
// as they share the transaction. An empty list still writes heldLines and returns true.
bool saveWorks(std::int32_t cardId, const std::vector<WorkCells>& rows, const QStringList& heldLines) {
  return InOneTransactionTold([&] {
    // Taken once, so that all works written by this saving carry the same stamp.
    const std::int32_t stamp = SynhStamp();
    // A work being added is stored with its спецификация (or, receiving, as soon as its
    // worker is known): a row still waiting for it is no work yet, and the list is not
    // written over it without a word.
    for (const WorkCells& cells : rows)
      if (blank(cells.id)) return refuse(unfinishedWork(cells.row));
    for (const WorkCells& cells : rows) {
      const std::int32_t workId = id(cells.id);
      if (workId == 0) continue;
      RequireRowStillThere(kWorks, workId, cells.asRead);
      dao::Recordset rs = MainDb.OpenRecordset(
          QStringLiteral("SELECT FirstDate, Worker, Advice, LastDate, DefectReason, Remark FROM CartCardsTable "
                         "WHERE Id = ? AND Id_main = ?"),
          dao::dbOpenSnapshot, 0, {workId, cardId});
      // The query also asks for the card's id, so a row whose work belongs to another card is
      // passed over without a write or a journal line.
      if (rs.Eof()) continue;
      const QString b = QString::number(cells.row);
      // Joins the text, row number and new value: row 2 with a cell reading 05.03.2026 gives
      // "Установка даты приема ряд 2 в 05.03.2026".
      auto journal = [&](const char* what, const QString& value) {
        AppendJournalRow(cardId, 9, QString::fromUtf8(what) + b + QStringLiteral(" в ") + value);
      };
      const std::int32_t storedWorker = rs(1).Value().isNull() ? 0 : rs(1).Value().toLong();
      const WorkValues v = typedWork(cells, storedWorker);
      const vb::Variant firstDate = workDate(v.firstDate, cells, QStringLiteral("FirstDate"));
      const vb::Variant lastDate = workDate(v.lastDate, cells, QStringLiteral("LastDate"));
      // Journal lines are decided against the values just read from the database, so this must
      // come before the write below. A cell left without a date adds no line, and the same goes
      // for the issue date and for a blank remark.
      if (firstDate.isDate() && !sameDate(firstDate, rs(0).Value())) journal("Установка даты приема ряд ", cells.firstDate);
      if (v.worker != storedWorker) journal("Установка работника ряд ", cells.workerName);
      if (cells.advice != textOf(rs(2).Value())) journal("Установка рекомендации ряд ", cells.advice);
      if (lastDate.isDate() && !sameDate(lastDate, rs(3).Value())) journal("Установка даты выдачи ряд ", cells.lastDate);
      if (id(cells.defect) != (rs(4).Value().isNull() ? 0 : rs(4).Value().toLong()))
        journal("Установка причины брака ряд ", cells.defectName);
      if (!blank(cells.remark) && cells.remark != textOf(rs(5).Value())) journal("Установка примечания ряд ", cells.remark);
      // Compares with cells.asRead, what the worker was shown, whereas the journal tests above
      // compare with the current row. The stamp is passed apart from the fields so that it does
      // not count as a change of the worker's.
      const bool changed = WriteChangedFields(kWorks, workId, cells.asRead,
                                              {{QStringLiteral("FirstDate"), firstDate},
                                               {QStringLiteral("Worker"), v.worker},
                                               {QStringLiteral("Advice"), cells.advice},
                                               {QStringLiteral("Spec"), id(cells.spec)},
                                               {QStringLiteral("LastDate"), lastDate},
                                               {QStringLiteral("DefectReason"), id(cells.defect)},
                                               {QStringLiteral("Remark"), cells.remark}},
                                              {{QStringLiteral("SynhUpd"), stamp}});
      // The site takes every work of the list again, as it always has; the stamp alone
      // writes nothing the worker was shown.
      if (!changed)
        MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET SynhUpd = ? WHERE Id = ?"), dao::dbFailOnError,
                       {stamp, workId});
    }
    for (const QString& line : heldLines) AppendJournalRow(cardId, 9, line);
    return true;
  });
}

// Names the grid row, not a work's id, since the row has no id yet.
Refusal unfinishedWork(int row) {
  return Refusal{QStringLiteral("Работа ряд %1 не записана: выберите ее спецификацию или снимите «Добавить»!").arg(row),
                 vb::vbExclamation, vb::appTitle()};
}

namespace {
// The order is binding: saveProperties pairs these names with its values array by index. A name
// added here without a value at the same place would read past that array or write a value into
// the wrong field.
const QStringList kPropertyFields = {QStringLiteral("Model"),      QStringLiteral("Client"),  QStringLiteral("BarCode"),
                                     QStringLiteral("CountDo"),    QStringLiteral("CountRemDo"), QStringLiteral("Eternal"),
                                     QStringLiteral("Remark")};
}  // namespace

FieldValues CartCardAsStored(std::int32_t cardId) { return StoredFields(QStringLiteral("CartCards"), cardId, kPropertyFields); }

// Both counts are parsed before the transaction, and the card, model and owner are confirmed
// inside it before the write. The journal lines come last, so a stale edit raised by the write
// keeps them out.
void saveProperties(std::int32_t cardId, const CardProperties& props) {
  const std::int32_t countDo = count(props.countDo, QStringLiteral("Заправок"));
  const std::int32_t countRemDo = count(props.countRemDo, QStringLiteral("Восстановлений"));
  InOneTransactionTold([&] {
    bounds::requireRow(QStringLiteral("CartCards"), cardId, QStringLiteral("Карточка картриджа № %1 не найдена"));
    requireModelAndOwner(props.modelId, props.clientId);
    const QString eternal = props.eternal.trimmed();
    // Accepts both spellings of the flag: "True" in upper or lower case, or a number other than 0.
    // So "-1" and "true" give true, and "0" gives false.
    const bool fund = eternal.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || numberOf(eternal) != 0;
    // Must follow the order of kPropertyFields. An empty barcode becomes null, not an empty text.
    const vb::Variant values[] = {props.modelId, props.clientId,
                                  props.barcode.isEmpty() ? vb::Variant::null() : vb::Variant(props.barcode),
                                  countDo,       countRemDo,     fund,
                                  props.remark};
    FieldValues now;
    for (qsizetype i = 0; i < kPropertyFields.size(); ++i) now.emplace_back(kPropertyFields[i], values[i]);
    WriteChangedFields(QStringLiteral("CartCards"), cardId, props.asRead, now, {{QStringLiteral("SynhUpd"), SynhStamp()}});
    for (const QString& line : props.journal) AppendJournalRow(cardId, 9, line);
    return true;
  });
}

// Confirms the card and the client, journals the change, then looks at the card's works to decide
// whether the reception work moves to the new client. One work with Spec 0 or null moves; a single
// work with Spec 7, or two works of whatever kind, keep the client they were done for.
void changeOwner(std::int32_t cardId, std::int32_t clientId, const QString& clientName) {
  InOneTransactionTold([&] {
    bounds::requireRow(QStringLiteral("CartCards"), cardId, QStringLiteral("Карточка картриджа № %1 не найдена"));
    bounds::requireRow(QStringLiteral("Clients"), clientId, QStringLiteral("Клиент № %1 не найден"));
    AppendJournalRow(cardId, 9, QStringLiteral("Установка клиента ") + clientName);
    dao::Recordset rs = MainDb.OpenRecordset(
        QStringLiteral("SELECT CartCardsTable.Id, CartCardsTable.Spec FROM CartCardsTable WHERE CartCardsTable.Id_main = ?"),
        dao::dbOpenSnapshot, 0, {cardId});
    // Pairs of work id and спецификация id, with a null Spec read as 0.
    std::vector<std::pair<std::int32_t, std::int32_t>> works;
    for (; !rs.Eof(); rs.MoveNext())
      works.emplace_back(rs(0).Value().toLong(), rs(1).Value().isNull() ? 0 : rs(1).Value().toLong());
    // The reception work alone, not yet worked on, belongs to whoever owns the cartridge.
    if (works.size() == 1 && works.front().second == 0)
      MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET Client = ? WHERE Id = ?"), dao::dbFailOnError,
                     {clientId, works.front().first});
    return true;
  });
}

// Any answer of the stock test other than the exact text "YES" is taken as the shortage report and
// shown as it is.
Refusal specStockTest(std::int32_t specId, std::int32_t wh) {
  const QString report = warehouse::specpost::stockTest(specId, wh);
  if (report == QLatin1String("YES")) return {};
  return Refusal{report, vb::vbCritical, QStringLiteral("На складе нет всей комплектовки")};
}

// The result holds one entry per goods line, in the order of linesToChoose; setSpecification hands
// them back by position, so that order must be kept. Without goods lines the result is an empty
// list, which is not the same as the nullopt of an abandoned choice.
std::optional<std::vector<std::vector<warehouse::specpost::ChosenBatch>>> chooseBatches(std::int32_t specId, std::int32_t wh,
                                                                            const warehouse::specpost::BatchChooser& chooser) {
  std::vector<std::vector<warehouse::specpost::ChosenBatch>> chosen;
  for (const warehouse::specpost::GoodsLine& line : warehouse::specpost::linesToChoose(specId)) {
    std::vector<warehouse::specpost::ChosenBatch> batches = chooser(line);
    double given = 0;
    for (const warehouse::specpost::ChosenBatch& c : batches) given += c.qty;
    // The small allowance absorbs rounding in sums of doubles: 0.1 and 0.7 add up to
    // 0.7999999999999999, which must still satisfy a line of 0.8. Giving more than the line needs
    // is accepted here.
    if (given + 1e-9 < line.qty) return std::nullopt;
    chosen.push_back(std::move(batches));
  }
  return chosen;
}

// The order matters: the old goods go back first so that the new write-off can draw on them, then
// the row is stored because the write-off needs a work id, and the barcode and work date are
// written last. A refusal at either warehouse step ends the posting, taking back the steps before
// it.
SpecOutcome setSpecification(const CardContext& card, const WorkCells& cells, const SpecChange& change) {
  const std::int32_t oldSpec = id(cells.spec);
  const std::int32_t existing = id(cells.id);
  std::int32_t workId = 0;
  SpecOutcome out{InOneTransaction([&] {
    if (oldSpec != 0) {
      // A row not stored yet has no work whose goods could be given back, so only the journal line
      // applies to it.
      if (existing != 0) {
        if (const Outcome undone = warehouse::specpost::undoSpec(existing, false); !undone.done) return refuse(undone.refusal());
      }
      if (change.storedCard) AppendJournalRow(card.cardId, 9, QStringLiteral("Удаление спецификации ") + cells.specText);
    }
    // Works on a copy, since the caller's cells are constant and must keep the old спецификация if
    // the posting is refused.
    WorkCells row = cells;
    row.spec = QString::number(change.specId);
    workId = storeWork(card, row);
    // The batches chosen by hand are answered again, line by line, without asking.
    warehouse::specpost::BatchChooser replay;
    // Counts the lines answered so far: the first call gets the first choice, the second call the
    // next, and calls beyond the end get an empty list. It is captured by reference, so it has to
    // outlive the write-off call below.
    std::size_t next = 0;
    if (change.chosen)
      replay = [&](const warehouse::specpost::GoodsLine&) {
        return next < change.chosen->size() ? change.chosen->at(next++) : std::vector<warehouse::specpost::ChosenBatch>{};
      };
    const Outcome written = warehouse::specpost::writeOffSpec(change.specId, workId, change.wh, replay);
    if (!written.done) {
      // An id just given by storeWork disappears with the refused posting, so the result returns
      // to the earlier id, which is 0 for a row that was not stored.
      workId = existing;
      return refuse(written.refusal());
    }
    if (change.storedCard) AppendJournalRow(card.cardId, 9, QStringLiteral("Добавление спецификации ") + change.specText);
    MainDb.Execute(QStringLiteral("UPDATE CartCardsTable SET BarCode = ?, WorkDate = ? WHERE Id = ?"), dao::dbFailOnError,
                   {card.barcode, change.moment, workId});
    if (change.storedCard)
      AppendJournalRow(card.cardId, 9,
                       QStringLiteral("Установка даты работы ряд ") + QString::number(cells.row) + QStringLiteral(" в ") +
                           change.today);
    return true;
  })};
  out.value = workId;
  return out;
}

// The journal line is written after the goods are back, so a refused undo leaves no trace of a
// removal. The refusal from the warehouse is passed on unchanged for the window to show.
Outcome removeSpecification(std::int32_t cardId, std::int32_t workId, const QString& specText, bool storedCard) {
  return InOneTransaction([&] {
    if (const Outcome undone = warehouse::specpost::undoSpec(workId, false); !undone.done) return refuse(undone.refusal());
    if (storedCard) AppendJournalRow(cardId, 9, QStringLiteral("Удаление спецификации ") + specText);
    return true;
  });
}

}  // namespace cartridges::cardpost
