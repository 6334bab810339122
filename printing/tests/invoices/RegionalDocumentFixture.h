#pragma once
// A printed document of the account window built as the print container builds it: the
// account window as a fake source (header fields, lines, documents), the main database
// with one organisation and one client, the dialogs scripted, the clock and the worker
// fixed. Pages are checked against golden dumps, read back from a PDF and their
// barcodes decoded.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "Clock.h"
#include "MainDatabase.h"
#include "Page.h"
#include "printing/ReportContainer.h"
#include "printing/ReportSource.h"

namespace doctest {

struct Line {
  QString work, goods, unit, quantity, price, sum;
};

class FakeAccount : public printing::AccountSource {
 public:
  QString id = QStringLiteral("812"), number = QStringLiteral("17"), sum, sumWithoutVat, pdv = QStringLiteral("0");
  QString client = QStringLiteral("Иванов И.И."), clientTag = QStringLiteral("42"), organTag = QStringLiteral("41");
  QString worker = QStringLiteral("Сидорова"), dover = QStringLiteral("44"), goal = QStringLiteral("Для офиса");
  vb::Variant date = vb::Variant(vb::Date::fromParts(2025, 3, 7));
  bool dateHidden = false, a4 = true, printBuyer = false, materials = false;
  std::vector<Line> lines;
  // The documents page: id, type, date text, number, worker.
  QString actId = QStringLiteral("55"), actType = QStringLiteral("6"), actDate = QStringLiteral("07.03.2025"),
          actNumber = QStringLiteral("9"), actWorker = QStringLiteral("Петров");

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
  QString cbmGoal() const override { return goal; }
  bool chDateDontPrintInAct() const override { return dateHidden; }
  bool opA4() const override { return a4; }
  bool opA5() const override { return !a4; }
  bool chPrintBuyer() const override { return printBuyer; }
  bool chMater() const override { return materials; }
  int fgrWorkRows() const override { return static_cast<int>(lines.size()) + 1; }
  QString fgrWork(int row, int col) const override;
  int fgrActRows() const override { return 2; }
  int fgrActRow() const override { return 1; }
  QString fgrAct(int row, int col) const override;
};

class DocumentTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The report built as the container builds it for the preview (footers written).
  printing::ReportContainer& build(std::int16_t code, std::int32_t param = 0, std::int32_t param2 = 0);
  print::Page& page(int n) { return *container->pages()[static_cast<std::size_t>(n - 1)]; }
  int pageCount() const { return static_cast<int>(container->pages().size()); }
  // Every page's texts, read back from the PDF it prints to.
  QStringList pdfTexts(bool layout = false);
  // The document barcode of page 1, decoded from a 300 dpi image.
  QStringList barcodes();
  // Page n against golden/<name>.txt (KARVO_UPDATE_GOLDEN=1 rewrites it).
  void expectGolden(int n, const QString& name);
  // The visible captions of an array's elements, in element order.
  QStringList column(int pageNumber, const char16_t* array);

  FakeAccount account;
  vb::FakeClock clock{vb::Date::fromParts(2025, 3, 7, 9, 30, 0)};
  vb::ScopedClock useClock{clock};
  std::unique_ptr<printing::ReportContainer> container;
};

}  // namespace doctest
