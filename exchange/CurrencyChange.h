#pragma once
// The change of the currency the centre keeps its books in (module Work): goods receipts
// converted period by period with the rate of their period, the cartridges' running
// totals and the prices with the latest rate, from a workbook of rates.
//
// The centre's rules for it:
// - A change is made once: all its amounts in one transaction, journalled, and marked
//   done in a shared setting with its date; a second run is refused, naming that date,
//   for converting the same amounts twice cannot be undone.
// - Converted prices and sums go to kopecks with ties to the even kopeck; the running
//   totals and prices taken by the latest rate are stored unrounded.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "foundation/Operation.h"

// The shared setting that holds the date of the change once it is made.
inline constexpr std::int16_t kCurrencyChangedSetting = 60;

// One row of the rate workbook: the amounts dated before `until` (and on or after the
// row before's date) are multiplied by `rate`.
struct CurrencyRate {
  QDate until;
  double rate = 0;
};

// A rate as the workbook holds it: a number with a decimal comma or point; nullopt for
// anything else.
std::optional<double> ReadRate(const QString& text);
// The rows of the workbook open in the reader, from row 1 down to the first whose date or
// rate does not read.
class clsExcelRead;
std::vector<CurrencyRate> ReadRates(clsExcelRead& reader);

// Converts the amounts with the rates, in file order, in one transaction with its
// journal line and the mark of the change. The first period begins on 1 January 1990; a
// row whose date is not after the previous one converts no receipt. A batch's price goes
// to the kopeck and its sum is its quantity at that price; the receipts, issues and
// transfers that hold a converted batch take their sums from their lines again. Refused
// when the change was made already, or a rate is not a positive number. Errors take
// everything back and go to the caller: a batch whose sum, or a card whose goods total at
// the last rate, would pass the greatest sum raises 5 naming it ("Партия «Тонер»: сумма
// строки …", "Картридж «…»: сумма товаров картриджа …").
Outcome ChangeCurrency(const std::vector<CurrencyRate>& rates);

// The command: the question, the workbook, the change and its closing message. Errors
// show their box titled "Work:ValutaChange" and change nothing.
void ValutaChange();
