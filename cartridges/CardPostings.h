#pragma once
// What the cartridge card window writes: a new card with its reception work, a works
// row, the whole works list, the card's properties, and a work's спецификация set or
// taken off. Each is one posting (one write transaction with its journal lines inside):
// all of it or nothing. The window hands over the texts of its grid cells as the
// worker sees them; what the worker is to be told comes back as a Refusal, shown by the
// window once the posting has ended. A card, model or owner that is not there, a count
// that is not a whole number the field holds ("Значение должно быть целым числом!"), a
// sum that is no number (a text such as "NaN" or "inf" too), negative or beyond its
// bound raise error 5, nothing written.
//
// Works are stamped for the web exchange (SynhAdd on a new row, SynhUpd on a changed
// one) with shared setting 30 plus one; the reception work stored with a new card is
// not stamped, so that the card's first upload carries it.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/Refusal.h"
#include "warehouse/SpecPosting.h"

namespace cartridges::cardpost {

// The length of CartCards.BarCode and CartCardsTable.BarCode.
constexpr int kBarCodeLength = 50;

// A card not stored yet, as its properties show it.
struct NewCard {
  std::int32_t modelId = 0;
  QString modelName;
  std::int32_t typeId = 0;  // the model's cartridge type: its barcode kind
  std::int32_t clientId = 0;
  QString clientName;
  QString barcode;
  QString countDo;     // the texts of the counts (empty as 0)
  QString countRemDo;
  QString totalSum;
  QString remark;
};

// A card as it was stored: its id and the moment it was made.
struct StoredCard {
  std::int32_t id = 0;
  vb::Date init;
};
using AddedCard = Result<StoredCard>;

// The tests that come before the card is stored: its model, its owner, a barcode where
// the type's kind asks for one, a barcode that fits its field. A refusal names what is
// missing; none when the card may be stored.
Refusal checkNewCard(const NewCard& card);
// Stores the card, stamped SynhAdd, and its reception work (received now by the worker,
// for the owner, without a спецификация or a stamp), journaled "Создание". Refused,
// with nothing written, when checkNewCard refuses or another card with works carries the
// barcode under the card's barcode kind (a leftover card without works that carries it
// is deleted, as the lookup does).
AddedCard addNewCart(const NewCard& card, std::int32_t workerId);

// A row of the works grid: the texts of its cells.
struct WorkCells {
  int row = 0;          // the grid row (the journal names it)
  QString id;           // 0  CartCardsTable.Id, empty while not stored
  QString firstDate;    // 2  reception
  QString worker;       // 3  Workers.Id
  QString workerName;   // 4
  QString advice;       // 5
  QString spec;         // 6  TovarsSpec.Id, "0" or empty for none
  QString specText;     // 7
  QString lastDate;     // 8  issue
  QString defect;       // 9  CartCardsDefects.ID
  QString defectName;   // 10
  QString remark;       // 14
  FieldValues asRead{};  // the work as the list read it (cardlists::worksFieldsAsRead); none: never read
};

// What a new works row takes from the card as the window loaded it.
struct CardContext {
  std::int32_t cardId = 0;
  QString datePlan;   // the forecast text
  std::int32_t clientId = 0;
  QString barcode;
};

// Stores the row (AddNewWork): a row with an id gets what the worker changed of its
// reception, worker, спецификация and issue since the list read it, and the forecast,
// with the stamp SynhUpd; a work another workstation changed since, or took away,
// refuses it as a stale edit (3197, 3167), nothing written. A row without an id is added
// with the recommendation, the client and the card's barcode too (the stamp SynhAdd).
// Returns the work's id; for a row never read whose id names no work nothing is written
// and the id comes back. Runs inside the caller's posting when there is one, else in its own. A reception
// or issue date that is no day of the calendar ("Дата приема «31.02.2026»: Значение
// должно быть датой!") and a worker other than the work's stored one who names nobody
// ("Работник № 99 не найден") raise 5, nothing written: a stored date is never erased by
// a text that is no date.
// The journal lines of what the row was given go in with it, and only with it.
std::int32_t storeWork(const CardContext& card, const WorkCells& cells, const QStringList& journal = {});

// Writes the works list back (LoadFromFormWorks): every stored work of the card that has
// a grid row takes what the worker changed of its reception, worker, recommendation,
// спецификация, issue, defect reason and remark since the list read it (a date the list
// shows to the minute and the worker left keeps its seconds), each change journaled with
// the row's number, and every such work a new SynhUpd stamp; works without a row stay
// as they are. One posting: a work another workstation changed since, or took away,
// refuses the whole list as a stale edit (3197, 3167), and a row's date or worker refused
// as storeWork refuses it raises 5; nothing of the list is written. A row without an id
// is a work still being added (its спецификация not chosen, or refused for want of
// stock): the list is refused (unfinishedWork, told), nothing written, and false comes
// back, so that the window keeps the row; true when the list was written.
// The journal lines the tab held of its edits go in with the list, and only with it.
bool saveWorks(std::int32_t cardId, const std::vector<WorkCells>& rows, const QStringList& journal = {});
// "Работа ряд <row> не записана: выберите ее спецификацию или снимите «Добавить»!"
Refusal unfinishedWork(int row);

// The card's properties as the list shows them (column 1 for the ids, 3 for the values).
struct CardProperties {
  std::int32_t modelId = 0;
  std::int32_t clientId = 0;
  QString barcode;
  QString countDo;
  QString countRemDo;
  QString eternal;  // "True"/"False", "-1"/"0"
  QString remark;
  FieldValues asRead{};  // the card as the tab read it (CartCardAsStored; none: never read)
  QStringList journal{};  // the journal lines of the tab's edits, written with them
};
// The card's fields the properties tab writes, as stored now.
FieldValues CartCardAsStored(std::int32_t cardId);
// Writes what the worker changed of them since the tab read the card (LoadFromFormProperties),
// with a new SynhUpd stamp; the goods sum and the entry date are never written here. A
// card another workstation changed since refuses the saving as a stale edit (3197),
// nothing written, nor any of the journal lines (written with the edits they tell of).
// Error 5 for a card that is gone.
void saveProperties(std::int32_t cardId, const CardProperties& props);

// A new owner of a stored card: the card, and its reception work while that is the
// card's only work and has no спецификация, with the journal line. One posting.
void changeOwner(std::int32_t cardId, std::int32_t clientId, const QString& clientName);

// Setting a work's спецификация (SetSpecification).
struct SpecChange {
  std::int32_t specId = 0;
  QString specText;
  std::int32_t wh = 0;      // the warehouse that gives the goods (never 0)
  vb::Date moment;          // the work date written into the work
  QString today;            // the day's text the journal shows
  bool storedCard = true;   // journal lines only for a stored card
  // Batches chosen by hand, asked for before the posting (chooseBatches); empty: FIFO.
  std::optional<std::vector<std::vector<warehouse::specpost::ChosenBatch>>> chosen;
};
// value: the work the спецификация was set on (the work as it was when refused).
using SpecOutcome = Result<std::int32_t>;
// The stock test that comes first; a refusal carries the shortage report
// ("На складе нет всей комплектовки", critical).
Refusal specStockTest(std::int32_t specId, std::int32_t wh);
// The batches the worker chooses for every goods line, asked one line after the other
// before anything is written; nullopt when a line was given less than it needs (the
// choice was abandoned).
std::optional<std::vector<std::vector<warehouse::specpost::ChosenBatch>>> chooseBatches(std::int32_t specId, std::int32_t wh,
                                                                            const warehouse::specpost::BatchChooser& chooser);
// One posting: the old спецификация's goods back and its works removed (journaled
// "Удаление спецификации " with its text), the row stored with the new спецификация
// (storeWork), the new goods written off into the work and its works recorded
// ("Добавление спецификации "), the card's barcode and the work date written into the
// work ("Установка даты работы ряд "). A write-off that cannot be done whole leaves
// everything as it was: the work keeps its old спецификация.
SpecOutcome setSpecification(const CardContext& card, const WorkCells& cells, const SpecChange& change);
// Takes the work's спецификация off: its goods back to their batches, its works removed,
// its work date cleared, journaled "Удаление спецификации " with the text. One posting;
// refused, with nothing written, when a goods row cannot be given back whole.
Outcome removeSpecification(std::int32_t cardId, std::int32_t workId, const QString& specText, bool storedCard);

}  // namespace cartridges::cardpost
