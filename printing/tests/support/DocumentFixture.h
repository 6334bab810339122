#pragma once
// A printed document of the account window built as the print container builds it: the
// account window as a fake source (header fields, lines, the selected document) and the
// main database, the worker and the clock fixed. Each test folder's fixture adds its own
// organisation, client and builders on top. Pages are checked against golden dumps, read
// back from a PDF, their barcodes decoded with zbar and their sheets read with openpyxl.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRectF>
#include <QStringList>
#include <memory>
#include <vector>

#include "Clock.h"
#include "MainDatabase.h"
#include "Page.h"
#include "foundation/report_sources/AccountSource.h"
#include "printing/ReportContainer.h"

namespace documenttest {

// A line of fgrWork: columns 3, 7, 8, 9, 12 and 13.
struct Line {
  QString work, goods, unit, quantity, price, sum;
};

// n lines of one piece each whose sums add up to the largest total the program takes,
// 999 999 999 999,99 (the grid's texts: "13333333333,33").
std::vector<Line> largestSums(int n);
// The same total as the grid shows it.
inline const QString kLargestSum = QStringLiteral("999999999999,99");

// An address the centre's options store without a word: its street an 82-letter word,
// wider than any block that prints it.
inline const QString kLongWordAddress =
    QStringLiteral("г. Минск, ул. ") + QStringLiteral("КАРТРИДЖСЕРВИС").repeated(6).left(82) + QStringLiteral(", 1");

class FakeAccount final : public printing::AccountSource {
 public:
  QString id, number, sum, sumWithoutVat, pdv, client, clientTag, organTag, worker, dover, goal;
  vb::Variant date;
  bool dateHidden = false, a4 = true, printBuyer = false, materials = false;
  std::vector<Line> lines;
  // The selected document of fgrAct (row 1): id, type, date text, number, who made it.
  QString actId, actType = QStringLiteral("6"), actDate, actNumber, actWorker;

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
  printing::AccountLine fgrWorkLine(int row) const override;
  printing::AccountDocument fgrActSelected() const override;
};

class DocumentTest : public testsupport::MainDatabaseTest {
 protected:
  // The account window as the documents' source, and the worker's name.
  void SetUp() override;
  void TearDown() override;

  // The report built as the container builds it for the preview (footers written); it
  // stays until the next build. KARVO_DOCUMENT_PNG=<folder> keeps each page as a PNG.
  printing::ReportContainer* build(int code, int param = 0, int param2 = 0);
  print::Page& page(int n) { return *container->pages()[static_cast<std::size_t>(n - 1)]; }
  int pageCount() const { return static_cast<int>(container->pages().size()); }
  // Every page's texts, read back from the PDF it prints to.
  QStringList pdfTexts(bool layout = false);
  // The figures (amounts, quantities, rates) the PDF does not show whole inside their
  // cells, "page n: name(i) \"caption\"" each: the digits of the words drawn on one line
  // inside a figure's box must be all of its own, none cut off at an edge, pushed out of
  // it or broken onto a second line.
  QStringList cutFigures();
  // The named labels (a name takes every element of its array, "name(i)" one) whose
  // caption the PDF does not show whole inside their box, "page n: name \"caption\""
  // each: every word of it drawn within the box, none over its edge, cut off at its foot
  // or run into a neighbour's word.
  QStringList cutTexts(const QStringList& names);
  // The named labels whose caption the PDF does not draw, every letter of it and
  // nothing more, inside their box, "page n: name \"caption\"" each: the words inside
  // the box read line by line must spell the caption, blanks aside, so that a word
  // broken where it reaches the box's edge counts as drawn whole, and one cut off at an
  // edge or at the foot, or a neighbour's word drawn into the box, does not.
  QStringList cutLetters(const QStringList& names);
  // The words the PDF draws on the page over any part of the box (in points from the
  // page's top-left corner).
  QStringList wordsOver(int pageNumber, const QRectF& box);
  // The pages built, in order.
  std::vector<const print::Page*> builtPages() const;
  // The report's sheet as the Excel button writes it, read back with openpyxl.
  QJsonObject sheet();
  // The texts of a sheet's cells, numbers as text.
  static QStringList sheetTexts(const QJsonObject& dump);
  // The document barcodes a page holds, decoded from a 300 dpi image; of page 1.
  static QStringList barcodes(const print::Page& page);
  QStringList barcodes() { return barcodes(page(1)); }
  // A page against <goldenDir>/<name>.txt (KARVO_UPDATE_GOLDEN=1 rewrites it).
  void expectGolden(const print::Page& page, const QString& name);
  void expectGolden(int n, const QString& name) { expectGolden(page(n), name); }
  // The captions of the page's shown labels, one a line, in drawing order.
  static QString textOf(const print::Page& page);
  // The caption of a control of the page.
  static QString caption(const print::Page& page, const char16_t* name, int index = -1);
  // The visible captions of an array's elements, in element order.
  QStringList column(int pageNumber, const char16_t* array);
  // The same, trimmed, over every page.
  QStringList rowTexts(const char16_t* array);

  FakeAccount account;
  QString workerName;
  QString goldenDir;
  vb::FakeClock clock{vb::Date::fromParts(2025, 3, 7, 9, 30, 0)};
  vb::ScopedClock useClock{clock};
  std::unique_ptr<printing::ReportContainer> container;
};

}  // namespace documenttest
