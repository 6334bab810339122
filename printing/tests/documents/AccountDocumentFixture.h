#pragma once
// The shared document fixture with the Russian documents registered, the issuing
// organisation (21) and the client (25) in the main database, and an account of three
// lines.
#include <vector>

#include "DocumentFixture.h"

namespace documenttest {

// Three lines: a refill, a goods item and a repair.
std::vector<Line> threeLines();
// n lines of the same refill, numbered in their names.
std::vector<Line> manyLines(int n);

class AccountDocumentTest : public DocumentTest {
 protected:
  void SetUp() override;
};

}  // namespace documenttest
