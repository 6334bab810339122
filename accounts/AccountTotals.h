#pragma once
// The totals that the account window shows and stores, rounded half up as the window
// rounds them (RoundVal): the positions' total, the payments' total and the amount
// without VAT. The postings that bill works round the stored totals to the even cent
// instead (clsAccount::UpdateSums); on a tie the two can differ by a cent, see the
// tests.
#include <vector>

// The sum of the rows' sums, half up to the cent; 0 without rows.
double AccountRowsTotal(const std::vector<double>& sums);
// The amount less VAT at that rate in percent, half up to the cent; the amount itself
// at a rate of 0.
double SumWithoutVat(double sum, double vatRate);
