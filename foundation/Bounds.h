#pragma once
// What a money field, a quantity and a percent may hold, and the one test of each that
// both a window (before it calls its core) and a core (before it writes) make.
//
// Every money and quantity field of the main database is a Double, which would take a
// value that is not a number (SQLite keeps NaN as Null) or one no sum of the centre
// can reach. The bounds:
// - money: at most 999 999 999 999,99 either way. With kopecks that is 14 significant
//   digits, one under the 15 the program prints and rounds on (Rounding.h), so a price,
//   a line's sum and a document's total stay exact to the kopeck, and it is a thousand
//   times a year's turnover of a large centre even in the Belarusian roubles before the
//   2016 denomination;
// - quantity: at most 999 999 999 either way (to 5 decimals, the ledger's unit: 14
//   digits again), far beyond any stock of toner in grams or paper in sheets, and small
//   enough that a quantity at the greatest price is still a number;
// - percent: a discount from 0 to 100.
// A value that is not a number (NaN, an infinity) is refused everywhere.
//
// A window shows the refusal text (`...Refusal`, empty when the value is good) in its
// own box; a core's require... raises vb::Error 5 whose description names the value,
// before anything is written, for a caller that let a bad value through.
#include <QString>
#include <cstdint>
#include <vector>

#include "Variant.h"

namespace bounds {

inline constexpr double kMaxMoney = 999'999'999'999.99;
inline constexpr double kMaxQuantity = 999'999'999.0;

// What sign a value may have.
enum class Sign { Any, NotNegative, Positive };

// The worker's refusal of a typed value, "" when it is good: "Значение должно быть
// числовым!" for one that is no number, "Значение должно быть положительным!" for a
// negative (or, with Sign::Positive, "Значение должно быть больше нуля!" for 0), and the
// bound for one beyond it.
QString moneyRefusal(double value, Sign sign = Sign::NotNegative);
QString quantityRefusal(double value, Sign sign = Sign::Positive);
QString percentRefusal(double value);

// A field of a whole number (a count of days, cycles or pieces, a port): from least to
// most, and no fraction, which the field would cut without a word ("2,7" days stored as
// 2). The refusal, "" when the value is good: "Значение должно быть числовым!", "Значение
// должно быть целым числом!", or "Значение должно быть от <least> до <most>!".
inline constexpr std::int64_t kMaxLong = 2147483647;
QString wholeRefusal(double value, std::int64_t least = 0, std::int64_t most = kMaxLong);

// A number within the bound, of either sign.
bool isMoney(double value);
bool isQuantity(double value);

// For a core: raises vb::Error 5, "<what>: <refusal>", when the value is refused.
void requireMoney(double value, const QString& what, Sign sign = Sign::NotNegative);
void requireQuantity(double value, const QString& what, Sign sign = Sign::Positive);
void requirePercent(double value, const QString& what);
void requireWhole(double value, const QString& what, std::int64_t least = 0, std::int64_t most = kMaxLong);
// A price or sum as a grid cell holds it (a comma or a point before the decimals): an
// empty cell is 0; raises 5 as above for a text that is no number, a negative or a value
// beyond the bound.
double requireMoneyText(const QString& text, const QString& what);

// --- Sums ---------------------------------------------------------------------------------
// A stored sum is a number within the bound of money and equal to what it sums: a line's
// sum (a position of an account or an act, a batch of a receipt, the goods of a cartridge
// work) is its quantity × price, to the kopeck; a total (an account's, a document's, a
// receipt's) the sum of its lines as stored. Every posting that stores such a sum passes
// these, whichever window calls it, so that the invoice and the act never print a sum that
// has no words; a window asks the same refusal of the row the worker types.

// quantity × price to 5 decimals, ties to even: the sum a line stores.
double lineSum(double qty, double price);
// Whether the sum is quantity × price to the kopeck.
bool lineSumAgrees(double qty, double price, double sum);
// "<named>: сумма строки (цена × количество) не может быть больше 999 999 999 999,99!" for
// a line whose quantity × price passes the bound, "" otherwise. named: what the worker typed
// ("Количество 999999999") or the line ("Партия «Тонер»").
QString lineSumRefusal(double qty, double price, const QString& named);
// For a core: raises 5 with that refusal, and, with a sum, "<named>: сумма строки <sum> не
// равна цене × количество <product>!" for one that does not agree.
void requireLineSum(double qty, double price, const QString& named);
void requireLineSum(double qty, double price, double sum, const QString& named);
// "<line>: <of> не может быть больше 999 999 999 999,99!" for a total past the bound, ""
// otherwise. line: the row that takes it past ("Позиция «Тонер»"); of: "сумма счета".
QString totalRefusal(double total, const QString& line, const QString& of);
// For a core, inside the posting that has just written its lines: the total of the lines
// the query reads (the line's name, its sum, its Id), the lines the posting wrote (written)
// added last, each group in the query's order. Raises 5 with the refusal above naming the
// first line at which the running total passes the bound (lineWord «name»): one the
// posting wrote, where it wrote any, so that the posting goes back whole.
double requireTotalOfLines(const QString& sql, const std::vector<vb::Variant>& params, const QString& lineWord,
                           const QString& of, const std::vector<std::int32_t>& written = {});

// Whether the table of the main database has a record with that Id.
bool rowExists(const QString& table, std::int32_t id);
// For a core: raises vb::Error 5 with the description (its %1 the id) when the table
// has no record with that Id: "Клиент № %1 не найден".
void requireRow(const QString& table, std::int32_t id, const QString& missing);
// The same for an id where 0 names nothing (no worker, no type chosen yet): 0 passes,
// any other id must have its record.
void requireRowOrNone(const QString& table, std::int32_t id, const QString& missing);
// A worker an operation writes down (who received, issued, paid): 0 for none, else a
// record of Workers; raises 5, "Работник № <id> не найден".
void requireWorker(std::int32_t workerId);

}  // namespace bounds
