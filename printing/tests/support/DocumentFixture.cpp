/*
 * Builds a report from fake account data and measures what its pages really draw. SetUp plugs in
 * the fake account and worker, build() passes the request through the report globals and keeps the
 * finished container, and the checks read that container, so build() has to come first. The text
 * checks print the pages to a temporary PDF, take the word boxes back from pdftotext and compare
 * the words found in a control's box with its caption. Other checks read the exported sheet,
 * decode barcodes from a rendered image or compare a page dump with a stored file.
 */
#include "DocumentFixture.h"

#include <QDir>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Figures.h"
#include "PageRenderer.h"
#include "PdfTools.h"
#include "Worksheet.h"
#include "XlsxProbe.h"
#include "XlsxWriter.h"
#include "ZbarReader.h"
#include "foundation/Globals.h"
#include "foundation/report_sources/SourceFinder.h"

namespace documenttest {

// Rows count from 1, so row 1 is lines[0]. A row below 1 or past the last line gives an empty line
// instead of reading outside the vector.
printing::AccountLine FakeAccount::fgrWorkLine(int row) const {
  if (row < 1 || row > static_cast<int>(lines.size())) return {};
  const Line& l = lines[static_cast<std::size_t>(row - 1)];
  return {l.work, l.goods, l.unit, l.quantity, l.price, l.sum};
}

printing::AccountDocument FakeAccount::fgrActSelected() const { return {actId, actNumber, actDate, actWorker}; }

// Counts in whole kopecks, so no rounding creeps in: every line but the last gets total / n and
// the last takes what remains. For n = 2 the sums are "499999999999,99" and "500000000000,00"; for
// n = 1 the only line is the whole total.
std::vector<Line> largestSums(int n) {
  const qint64 total = 99'999'999'999'999;  // kopecks
  std::vector<Line> out;
  for (int i = 1; i <= n; ++i) {
    const qint64 kopecks = i < n ? total / n : total - (total / n) * (n - 1);
    // The kopecks are padded to two digits, so 5 of them read ",05" and not ",5".
    const QString sum = QStringLiteral("%1,%2").arg(kopecks / 100).arg(kopecks % 100, 2, 10, QLatin1Char('0'));
    out.push_back({QStringLiteral("Заправка"), QStringLiteral("картриджа №%1").arg(i), QStringLiteral("шт"),
                   QStringLiteral("1"), sum, sum});
  }
  return out;
}

// Both sources capture this fixture, so they are valid only until TearDown takes them out again.
void DocumentTest::SetUp() {
  DocLanguage = 0;
  printing::setSource<printing::AccountSource>([this]() -> printing::AccountSource* { return &account; });
  setCurrentWorkerSource([] { return QStringLiteral("3"); }, [this] { return workerName; });
}

// The container goes first, while the sources it was built from are still in place. The language
// is reset here too, for a test may have changed it.
void DocumentTest::TearDown() {
  container.reset();
  printing::setSource<printing::AccountSource>({});
  setCurrentWorkerSource({}, {});
  DocLanguage = 0;
}

// The request is read from the globals, so all four are set before fromGlobals() runs. Pointers
// and page references from an earlier build dangle after this call, because the old container is
// destroyed.
printing::ReportContainer* DocumentTest::build(int code, int param, int param2) {
  ReportMode = 2;
  ::ReportCode = static_cast<std::int16_t>(code);
  ReportParam = param;
  ReportParam2 = param2;
  // Assigning alone would make the new container while the old one still existed.
  container.reset();
  container = std::make_unique<printing::ReportContainer>(printing::ReportRequest::fromGlobals());
  container->MakeReport();
  // Every page footed, as the preview and a printing foot the pages they show.
  for (int n = 1; n <= container->iPageCount(); ++n) container->page(n);
  const QString keep = qEnvironmentVariable("KARVO_DOCUMENT_PNG");
  if (!keep.isEmpty())
    for (const auto& p : container->pages())
      print::renderImage(*p, 100).save(QDir(keep).filePath(
          QStringLiteral("%1_%2_%3.png")
              .arg(code)
              .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()), p->Tag())));
  return container.get();
}

// The PDF's folder is deleted on return, so the texts are read while dir is alive.
QStringList DocumentTest::pdfTexts(bool layout) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
  print::writePdf(builtPages(), pdf);
  return pdftools::pageTexts(pdf, layout);
}

namespace {

// Drops everything but digits and commas, so "1 234,50" becomes "1234,50". The blanks between
// thousands, which split a figure into several PDF words, then do not matter.
QString digitsOf(QStringView text) {
  QString out;
  for (const QChar c : text)
    if (c.isDigit() || c == u',') out += c;
  return out;
}

struct PdfWord {
  QRectF box;
  QString text;
};

// The words of each page with their boxes, in points from the page's top-left corner.
std::vector<std::vector<PdfWord>> pdfWords(const QString& pdf) {
  std::vector<std::vector<PdfWord>> pages;
  // Matches either the start of a page or a whole word with its four coordinates. The matches come
  // in the order of the text, so each word belongs to the last page start seen before it.
  static const QRegularExpression tag(
      QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  const QString html = pdftools::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0) == QLatin1String("<page ")) {
      pages.emplace_back();
      continue;
    }
    // A word before any page start has no list to go into.
    if (pages.empty()) continue;
    pages.back().push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                            m.captured(5)});
  }
  return pages;
}

// The words the PDF draws inside the box: within its sides and its top and bottom, half
// a point for rounding, and below the bottom no more than the font's descent, the fifth
// of a word's box where no digit reaches.
std::vector<PdfWord> wordsInside(const std::vector<PdfWord>& words, const QRectF& cell) {
  std::vector<PdfWord> out;
  // The bottom limit grows with the word: one 10 points high may end 0.5 + 10 / 5 = 2.5 points
  // below the cell.
  for (const PdfWord& w : words)
    if (w.box.left() >= cell.left() - 0.5 && w.box.right() <= cell.right() + 0.5 && w.box.top() >= cell.top() - 0.5 &&
        w.box.bottom() <= cell.bottom() + 0.5 + w.box.height() / 5)
      out.push_back(w);
  return out;
}

// Uses the control's place on the page, because the PDF's word boxes are measured from the page
// corner as well.
QRectF boxOf(const print::Ctl& c) {
  return QRectF(c.pageLeft().toDouble(), c.pageTop().toDouble(), c.Width().toDouble(), c.Height().toDouble());
}

// The pages' words as the PDF they print to holds them, page by page.
std::vector<std::vector<PdfWord>> printedWords(const std::vector<const print::Page*>& pages) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
  print::writePdf(pages, pdf);
  std::vector<std::vector<PdfWord>> words = pdfWords(pdf);
  // Callers index the result by page, so there must be one list per page even if fewer were read.
  // A missing page becomes an empty list, and its captions are then reported as cut.
  words.resize(pages.size());
  return words;
}

}  // namespace

std::vector<const print::Page*> DocumentTest::builtPages() const {
  std::vector<const print::Page*> pages;
  for (const auto& p : container->pages()) pages.push_back(p.get());
  return pages;
}

// For each shown figure, gathers the words inside its box into lines, joins the digits of each
// line and looks for the figure's own digits in one of them. A figure with no word inside its box
// has no lines and is therefore reported.
QStringList DocumentTest::cutFigures() {
  const std::vector<const print::Page*> pages = builtPages();
  const std::vector<std::vector<PdfWord>> words = printedWords(pages);
  QStringList cut;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    for (const print::Ctl& c : const_cast<print::Page*>(pages[n])->drawingOrder()) {
      if (!c.shown() || (c.kind() != print::Kind::Label && c.kind() != print::Kind::TextBox) ||
          !print::isFigure(c.captionView()))
        continue;
      // The words of one line share their top; a figure is whole only on one line.
      std::vector<std::pair<double, QString>> lines;  // a line's top, its digits
      for (const PdfWord& w : wordsInside(words[n], boxOf(c))) {
        // Tops closer than half the word's height make one line: for a word 10 points high, tops
        // of 100 and 104 belong together, while 100 and 106 do not.
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&w](const auto& l) { return std::fabs(l.first - w.box.top()) < w.box.height() / 2; });
        if (line == lines.end()) line = lines.insert(lines.end(), {w.box.top(), QString()});
        line->second += digitsOf(w.text);
      }
      const QString figure = digitsOf(c.captionView());
      // "1" and "234,50" on one line join to "1234,50" and pass. "1234," with "50" on the line
      // below fails, as neither line holds the whole figure.
      if (std::none_of(lines.begin(), lines.end(), [&figure](const auto& l) { return l.second.contains(figure); }))
        cut << QStringLiteral("page %1: %2(%3) \"%4\"").arg(n + 1).arg(c.Name()).arg(c.Index()).arg(c.Caption());
    }
  }
  return cut;
}

namespace {

// The labels of the pages named in `names` (a name takes every element of its array,
// "name(i)" one) that are shown with a caption and that `isCut` finds cut, given the
// words the PDF draws inside the label's box: "page n: name \"caption\"" each.
template <class IsCut>
QStringList cutLabels(const std::vector<const print::Page*>& pages, const QStringList& names, IsCut isCut) {
  const std::vector<std::vector<PdfWord>> words = printedWords(pages);
  QStringList cut;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    for (const print::Ctl& c : const_cast<print::Page*>(pages[n])->drawingOrder()) {
      const QString name = c.Name(), element = QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index());
      if (!c.shown() || c.captionView().trimmed().isEmpty() || !(names.contains(name) || names.contains(element)))
        continue;
      if (isCut(wordsInside(words[n], boxOf(c)), c))
        cut << QStringLiteral("page %1: %2 \"%3\"").arg(n + 1).arg(c.Index() >= 0 ? element : name, c.Caption());
    }
  }
  return cut;
}

}  // namespace

// Each caption word uses up one drawn word, so a caption with the same word twice needs it drawn
// twice. The order is not compared, and further words inside the box do not count as a cut.
QStringList DocumentTest::cutTexts(const QStringList& names) {
  return cutLabels(builtPages(), names, [](const std::vector<PdfWord>& inside, const print::Ctl& c) {
    QStringList left;
    for (const PdfWord& w : inside) left << w.text;
    for (const QString& word : c.Caption().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      if (!left.removeOne(word)) return true;
    return false;
  });
}

// Stricter than cutTexts: the joined letters must equal the caption, so order and foreign words
// matter, but a word broken as "карт" and "риджа" still passes. The words are taken by value
// because they are sorted here.
QStringList DocumentTest::cutLetters(const QStringList& names) {
  return cutLabels(builtPages(), names, [](std::vector<PdfWord> inside, const print::Ctl& c) {
    // Line by line, each from the left: a line is the words whose tops lie within half
    // a word's height of its first word's.
    std::sort(inside.begin(), inside.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.top() < b.box.top(); });
    QString drawn;
    for (auto line = inside.begin(); line != inside.end();) {
      // The words are sorted by top, so the first one too far down ends the line. The end is found
      // before the sort by left edge, while the line's first word is still its topmost.
      auto end = std::find_if(line, inside.end(), [&line](const PdfWord& w) {
        return w.box.top() - line->box.top() >= line->box.height() / 2;
      });
      std::sort(line, end, [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
      for (auto w = line; w != end; ++w) drawn += w->text;
      line = end;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return drawn != QString(c.Caption()).remove(blanks);
  });
}

// Any overlap counts here, unlike wordsInside, which wants the whole word within the box. Pages
// count from 1, and the number must be that of a built page.
QStringList DocumentTest::wordsOver(int pageNumber, const QRectF& box) {
  const std::vector<std::vector<PdfWord>> words = printedWords(builtPages());
  QStringList over;
  for (const PdfWord& w : words[static_cast<std::size_t>(pageNumber - 1)])
    if (w.box.intersects(box)) over << w.text;
  return over;
}

// The workbook is saved and read back before its temporary folder goes.
QJsonObject DocumentTest::sheet() {
  QTemporaryDir dir;
  xl::Worksheet ws;
  container->ExportToExcel(ws);
  const QString path = dir.filePath(QStringLiteral("document.xlsx"));
  xl::saveXlsx(ws, path);
  return xltest::dump(path);
}

// The texts follow the object's keys, which QJsonObject keeps sorted as strings, so they need not
// come row by row.
QStringList DocumentTest::sheetTexts(const QJsonObject& dump) {
  QStringList texts;
  const QJsonObject cells = dump.value(QStringLiteral("cells")).toObject();
  for (auto it = cells.begin(); it != cells.end(); ++it)
    texts << it.value().toObject().value(QStringLiteral("value")).toVariant().toString();
  return texts;
}

// A barcode reader needs blank space beside a symbol to find its ends, hence the quiet zones
// before decoding.
QStringList DocumentTest::barcodes(const print::Page& page) {
  return symbols::decodeSymbols(symbols::withQuietZones(print::renderImage(page, 300), 40));
}

void DocumentTest::expectGolden(const print::Page& page, const QString& name) {
  const QString path = QDir(goldenDir).filePath(name + QStringLiteral(".txt"));
  const QString dump = print::dumpPage(page);
  QFile f(path);
  // Only the presence of the variable counts, so a value of 0 rewrites the file too. This branch
  // returns without comparing anything.
  if (qEnvironmentVariableIsSet("KARVO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dump.toUtf8());
    return;
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_EQ(dump, QString::fromUtf8(f.readAll())) << name.toStdString() << " (KARVO_UPDATE_GOLDEN=1 rewrites it)";
}

QString DocumentTest::textOf(const print::Page& page) {
  QStringList lines;
  for (const print::Ctl& c : const_cast<print::Page&>(page).drawingOrder())
    if (c.kind() == print::Kind::Label && c.shown()) lines << c.Caption();
  return lines.join(u'\n');
}

// A negative index asks for a control that is not in an array.
QString DocumentTest::caption(const print::Page& page, const char16_t* name, int index) {
  print::Page& p = const_cast<print::Page&>(page);
  return index < 0 ? p(name).Caption() : p(name, index).Caption();
}

QStringList DocumentTest::column(int pageNumber, const char16_t* array) {
  print::Page& p = page(pageNumber);
  QStringList out;
  const int top = p.UBound(array);
  // Missing and hidden elements are skipped, so a place in the result is not an element's index:
  // with 0, 1 and 3 visible, the third caption is that of element 3.
  for (int i = 0; i <= top; ++i)
    if (p.exists(array, i) && p(array, i).Visible()) out << p(array, i).Caption();
  return out;
}

QStringList DocumentTest::rowTexts(const char16_t* array) {
  QStringList out;
  for (int n = 1; n <= pageCount(); ++n)
    for (const QString& c : column(n, array)) out << c.trimmed();
  return out;
}

}  // namespace documenttest
