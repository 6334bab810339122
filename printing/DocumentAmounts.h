#pragma once
// Numbers as the invoices, delivery notes and acts print them:
//
// - A price or sum cell of the table is the grid's text in the pattern "# ###.00"
//   (printing/AmountText.h) followed by one blank; an empty cell prints as zero, and a
//   text that is no number prints as it stands (it is never added to a total).
// - A sum the builder works out (a total, the VAT) as a plain number is the text of the
//   Double: up to 15 significant digits, a decimal comma, no grouping, no trailing zeros.
// - VAT is taken out of a total that includes it: total × (1 − 1 / (1 + rate / 100)),
//   half up to kopecks on the fixed-point value. A rate that is no number gives none.
// - Sums in words follow the document language: Russian words with the organisation's
//   currency word, or the hryvnia in Ukrainian.
#include <QString>
#include <optional>

namespace printing {

// The number a cell or box holds (blanks around it allowed); nullopt for "" and for
// what is no number.
std::optional<double> numberInText(const QString& text);

// A Double as plain text ("1180", "20,5").
QString NumberText(double value);

// A price or sum cell: "# ###.00" of the text (zero when empty; the text itself when
// it is no number) and one blank.
QString AmountCell(const QString& gridText);

// The VAT inside `total` at the rate typed in `rateText` (per cent); 0 when the rate is
// no number.
double VatOfTotal(double total, const QString& rateText);

// The sum in words in the document language: Russian with `currencyWord` and "коп",
// or the Ukrainian hryvnia words with "коп".
QString SumInWords(double amount, const QString& currencyWord);
// A count in words in the document language, without a noun ("ноль", "три").
QString CountInWords(double count);
// A sum in hryvnias and kopecks, in Russian or Ukrainian words by the document language.
QString HryvniaInWords(double amount);

}  // namespace printing
