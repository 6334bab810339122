#pragma once
// The regional documents' fixture: the shared document fixture with the Belarusian and
// Ukrainian invoices, the acts and the cash memo registered, one organisation (41) and
// one client (42) in the main database, and the apparatus repairs some acts bill.
#include "DocumentFixture.h"

namespace doctest {

using documenttest::Line;

class RegionalDocumentTest : public documenttest::DocumentTest {
 protected:
  void SetUp() override;

  // `count` repaired printers A001, A002 … (cards 701 …, repairs 801 …), each billed on a
  // line (601 …) of the document at 500.00; a Null maker's serial for an empty one.
  void addRepairs(int document, int count, const QString& serialOld = QStringLiteral("SN-1"));
  // Works and goods of the first three repairs: 801 a work and two rollers issued, 802
  // only a roller that came back, 803 only a work.
  void addRepairGoods();
};

}  // namespace doctest
