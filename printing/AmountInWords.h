#pragma once
// Amounts of money and counts in words, as the invoices, acts, delivery notes and cash
// memos print them behind "На сумму: " and the like: "одна тысяча пятьсот руб 50 коп".
//
// - The whole part is the amount rounded down; the cents are the rest times 100 rounded
//   to the nearest, a half to the even neighbour, as the amount prints in figures. Cents
//   that round to 100 raise the whole part by one and print as "00" (10.996 reads
//   "одиннадцать руб 00 коп", 0.995 "один руб 00 коп").
// - The words reach 999 999 999; there is no word for a milliard. A whole part beyond
//   that, a negative amount or no number at all gives "" and tells nothing: the document
//   prints its label with nothing behind it.
// - Words are lower case and joined by single blanks; the cents are two digits followed
//   by the cents word; with an empty cents word neither cents nor currency are printed.
// - In the thousands the words for one and two are feminine ("одна тысяча", "две
//   тысячи"), in the millions masculine.
// - The amount is only read.
#include <QString>

// Russian words with the caller's currency and cents words ("руб", "коп"; two empty
// texts for a count). Reads the country (shared setting 37) on every call: in Ukraine
// one and two of the units are feminine ("двадцать одна"), in Belarus the cents are not
// printed ("одна тысяча пятьсот руб").
QString ЧислоПрописью(double amount, const QString& currencyWord, const QString& centsWord);

// Russian words with the hryvnia in them: "сто двадцать одна гривна 00 коп".
QString ЧислоПрописьюУкр(double amount, const QString& centsWord);

// Ukrainian words with the hryvnia in them: "сто дванадцять гривень 05 коп".
QString ЧислоПрописьюУкрУкр(double amount, const QString& centsWord);

// Ukrainian words without a noun: the count of positions of a Ukrainian document. The
// second text is not used.
QString ЧислоПрописьюУ(double amount, const QString& unused, const QString& centsWord);

// The currency word of an organisation's sums in words: its currency name (AccountOrg's
// Valuta); "руб" when it has none, as the documents that name no currency print, so that
// a sum never ends in "00 коп" without a currency.
QString CurrencyWord(const QString& currencyName);
