#pragma once
// The account window as the printed documents read it (a fake with the lines a test
// gives), the issuing organisation and the client in the main database, and the
// container building a report code from them with the clock stopped.
#include <QString>
#include <memory>
#include <vector>

#include "Clock.h"
#include "MainDatabase.h"
#include "Page.h"
#include "printing/ReportContainer.h"
#include "printing/ReportSource.h"

namespace documenttest {

// A line of fgrWork: columns 3, 7, 8, 9, 12 and 13.
struct Line {
  QString work;
  QString goods;
  QString unit;
  QString qty;
  QString price;
  QString sum;
};

class FakeAccount final : public printing::AccountSource {
 public:
  QString id = QStringLiteral("812");
  QString number = QStringLiteral("15");
  vb::Variant date = vb::Variant(vb::Date::fromParts(2026, 3, 7));
  QString sum = QStringLiteral("1180");
  QString sumWithoutVat = QStringLiteral("1000");
  QString pdv = QStringLiteral("18");
  QString client = QStringLiteral("Ромашка");
  QString clientTag = QStringLiteral("25");
  QString organTag = QStringLiteral("21");
  QString worker = QStringLiteral("Сидоров С.С.");
  QString dover = QStringLiteral("77");
  bool dateHidden = false;
  std::vector<Line> lines;
  // The selected document of fgrAct (row 1): id, type, date, number, who made it.
  QString docId = QStringLiteral("4410");
  QString docDate = QStringLiteral("09.03.2026");
  QString docNumber = QStringLiteral("31");
  QString docWorker = QStringLiteral("Кузнецова Е.В.");

  QString ID() const override { return id; }
  QString Number() const override { return number; }
  vb::Variant dpDate() const override { return date; }
  QString Sum() const override { return sum; }
  QString txSumwPdv() const override { return sumWithoutVat; }
  QString PDV() const override { return pdv; }
  QString txClient() const override { return client; }
  QString txClientTag() const override { return clientTag; }
  QString txOrganTag() const override { return organTag; }
  QString txWorker() const override { return worker; }
  QString txDover() const override { return dover; }
  QString cbmGoal() const override { return {}; }
  bool chDateDontPrintInAct() const override { return dateHidden; }
  bool opA4() const override { return true; }
  bool opA5() const override { return false; }
  bool chPrintBuyer() const override { return false; }
  bool chMater() const override { return false; }
  int fgrWorkRows() const override { return static_cast<int>(lines.size()) + 1; }
  QString fgrWork(int row, int col) const override;
  int fgrActRows() const override { return 2; }
  int fgrActRow() const override { return 1; }
  QString fgrAct(int row, int col) const override;
};

// Three lines: a refill, a goods item and a repair.
std::vector<Line> threeLines();
// n lines of the same refill, numbered in their names.
std::vector<Line> manyLines(int n);

class AccountDocumentTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The report built as the preview builds it (footers written).
  std::unique_ptr<printing::ReportContainer> build(int code, int param = 0, int param2 = 0);
  // The captions of the page's shown controls, one a line (barcode shapes left out).
  static QString textOf(const print::Page& page);
  // The caption of a control of the page.
  static QString caption(const print::Page& page, const char16_t* name, int index = -1);
  // The texts the page's barcode holds, read from a 300 dpi image.
  static QStringList barcodes(const print::Page& page);

  FakeAccount account;
  vb::FakeClock clock{vb::Date::fromParts(2026, 3, 10, 9, 30, 0)};
  vb::ScopedClock useClock{clock};
};

}  // namespace documenttest
