#pragma once
// A core's postings called as a careless caller would: with a value that is no number or
// beyond every bound, 0 or a negative where those are wrong, an id that points nowhere.
// Each must raise error 5 with a description and leave the main database as it was.
//
//   testsupport::expectEachBadValueRefused({
//       {"a batch's price", [](double v) { warehouse::ledger::setBatchPrice(batch, v); }, Allowed::Zero},
//   });
#include <functional>
#include <vector>

namespace testsupport {

// Which of 0 and a negative the value may be; NaN, ±Inf and ±1e308 are always wrong.
enum class Allowed { Nothing, Zero, ZeroAndNegative };

struct BadValueCase {
  const char* what;
  std::function<void(double)> post;
  Allowed allowed = Allowed::Zero;
};

// Each posting with each wrong value: error 5, and every table of MainDb as before.
void expectEachBadValueRefused(const std::vector<BadValueCase>& cases);

struct BadCallCase {
  const char* what;
  std::function<void()> post;
};

// Each posting (an id that points nowhere, a value wrong in its own way): error 5, and
// every table of MainDb as before.
void expectEachRefused(const std::vector<BadCallCase>& cases);

}  // namespace testsupport
