/*
 * Adds or divides in double and rounds once, at the end, so that row roundings don't pile up; 120
 * at 20 percent gives 100.
 */
#include "accounts/AccountTotals.h"

#include "foundation/WorkValues.h"

double AccountRowsTotal(const std::vector<double>& sums) {
  double total = 0;
  for (double s : sums) total += s;
  return RoundVal(vb::Variant(total), 2).toDouble();
}

double SumWithoutVat(double sum, double vatRate) {
  if (vatRate == 0) return sum;
  return RoundVal(vb::Variant(sum / (1 + vatRate / 100)), 2).toDouble();
}
