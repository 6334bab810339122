#pragma once
// Goods and works put on a card by hand on the goods tab of the card window: a new line
// of goods written off the worker's warehouse into one of the card's works, a new line of
// a work recorded on one, a stored line's quantity or selling price changed. Each entry
// is one posting with its journal line: the stock moves, the work chosen or made for the
// line and the line itself go together, or nothing does. The window asks its questions
// before, and shows the outcome's messages and writes the rows into its grid after.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "VbDate.h"
#include "foundation/DataAccess.h"
#include "foundation/Operation.h"
#include "foundation/Refusal.h"
#include "warehouse/WriteOffRequest.h"

namespace cartridges::handgoods {

// A number typed into the goods grid: blanks around it, "," or "." as the decimal
// separator. Empty for letters, a value that is not finite, and a negative one (a
// quantity below 0 would give back more than a line holds).
std::optional<double> typedNumber(const QString& text);
// The refusal of a typed quantity, empty when typedNumber takes it: "Количество должно
// быть цифровым!" for no number, "Количество должно быть положительным!" for a negative
// one, and the bound of quantities beyond it.
QString quantityRefusal(const QString& text);

// A new line of the goods tab, as the grid holds it when its quantity is entered.
struct NewLine {
  std::int32_t cardId = 0;
  std::int32_t itemId = 0;
  QString name;          // the item's name, without the blanks before a work's picture
  double qty = 0;
  vb::Date day;          // the line's date (column 3)
  QString setting81;     // local setting 81 as read
  QString forecast;      // the card's forecast text and owner, for a work made for the line
  std::int32_t clientId = 0;
  std::int32_t wh = 0;     // 0: the worker's warehouse
  QString groupName;       // the two texts of the grid's log rows
  QString unit;
};

// The card's work that a new hand-made line joins, chosen by local setting 81: "1" the
// card's newest work, "0" the work received on the line's day, any other value none;
// without one a work received and issued now is made with a спецификация holding the
// item (clsCart::NewWorkAndNewSpec). Inside the caller's posting.
std::int32_t WorkCode(const NewLine& line);

// What an entry came to: the posting's outcome with, as its value, the line it stored (a work line's
// WorkOutput id), the work the line joined and the stock rows written for it.
//
// Each entry below is one posting. A card, item or line that is not there, a quantity or
// price that is no number, negative (a new line's quantity: not above 0) or beyond its
// bound (foundation/Bounds.h) raise error 5 and nothing is written.
struct StoredLine {
  std::int32_t lineId = 0;
  std::int32_t workId = 0;
  double price = 0;  // the price a new work line was recorded at
  std::vector<WriteOffRecord> written;
};
using LineOutcome = Result<StoredLine>;

// Whether any work of the card holds a goods or a work line.
bool cardHasLines(std::int32_t cardId);

// The card's reception work, which a new card gets with its first save, when it is
// still only that: no спецификация, no goods, no recorded works, no act line. 0 when the
// card's first work is more than that.
std::int32_t placeholderWork(std::int32_t cardId);

// A new line joins only a work whose day lies in an open period, as its deletion would
// ask: a work of a closed month, or of a month with no period, refuses the line with the
// period's message (DatesInOpenPeriods), nothing written.
// Goods: before the card's first goods line its placeholder work goes; the work is chosen
// or made; the quantity is written off FIFO from the warehouse at the batches' prices, the
// item's sale price as the selling price; journal "Добавление комплектовки <name> кол: <qty>".
// A shortage is the ledger's own message, and then nothing stays.
LineOutcome addGoods(const NewLine& line);
// A work: chosen or made as for goods, recorded at the item's sale price as price and as
// selling price; journal "Добавление работы <name> кол: <qty>".
LineOutcome addWork(const NewLine& line);

// A stored line the tab read (asRead: the line as read, cardtabs::goodsFieldsAsRead) that
// another workstation changed since, or took away, is refused by the entries below as a
// stale edit (3197, 3167), nothing written: its quantity, price or stock are no longer
// what the worker saw. A line never read (asRead empty) is taken as it is stored.

// A stored work line given a new quantity at its price (column 8); journal
// "Редактирование работы <name> кол: <qty>".
Outcome editWork(std::int32_t cardId, std::int32_t lineId, std::int32_t itemId, const QString& name, double qty,
                 double price, const FieldValues& asRead = {});

// Whether the warehouse (0: the worker's) holds what a goods line's rise from oldQty to
// newQty takes: the shortage message " Товар <name> -  на складе: <stock> нужно: <diff>"
// (critical), else no refusal.
Refusal shortage(std::int32_t itemId, const QString& name, double oldQty, double newQty, std::int32_t wh);

// A stored goods line from oldQty to newQty (the window asked first when oldQty is not 0;
// then the journal line "Cмена количества товара <name> c <old> на <new>"). A decrease goes
// back to the line's batch (0 deletes the line, and its emptied work with it as a deleted
// goods line's does); a rise takes what the line's batch still holds, and the rest FIFO
// over every warehouse into the line's work, logged as further rows.
LineOutcome changeGoods(std::int32_t cardId, std::int32_t lineId, std::int32_t itemId, const QString& name,
                        double oldQty, double newQty, std::int32_t wh, const QString& groupName, const QString& unit,
                        const FieldValues& asRead = {});

// A stored line's selling price; journal "Установка цены вых работы " or "Установка цены вых
// комплектовки ", the name, " в " and the price as written (a decimal point).
Outcome setPriceOut(std::int32_t cardId, std::int32_t lineId, bool workLine, const QString& name, double price,
                    const FieldValues& asRead = {});

// A number in the journal's words: as the program prints it, decimal comma.
QString numberText(double value);

}  // namespace cartridges::handgoods
