#pragma once
// How the reports decide what a text becomes in a cell: a number when it reads as one,
// a date when it reads as one, else text. Two kinds of numeric text stay text because a
// number cannot keep them: codes with leading zeros ("007", a 1C code "00012") and
// digit strings longer than the fifteen digits a number holds exactly (barcodes).
#include <QStringView>
#include <optional>

#include "VbDate.h"

namespace xl {

// Serial 61 is 1 March 1900: before it Excel's day count is off by its phantom
// 29 February 1900, and before 1 January 1900 it has no dates at all.
inline constexpr double kFirstExcelDate = 61.0;

// The number a text reads as; nullopt for non-numbers, codes and over-long digit strings.
std::optional<double> numberFromText(QStringView text);
// The date a text reads as, any year Excel can show (from 1 March 1900); a bare time of
// day is not a date.
std::optional<vb::Date> dateFromText(QStringView text);

}  // namespace xl
