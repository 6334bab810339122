#include "ReportLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Clock.h"
#include "Dialogs.h"
#include "Figures.h"
#include "TemplateCatalogue.h"
#include "VbError.h"

namespace print {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The engine's error box: the description, a blank and the number, titled with the
// container's name and the procedure.
void showEngineError(const vb::Error& e, const char* procedure) {
  vb::MsgBox(e.description() + QLatin1Char(' ') + QString::number(e.number()), vb::vbCritical,
             QStringLiteral("frmCont ") + QLatin1String(procedure));
}

template <class Body>
void orEngineError(const char* procedure, Body&& body) {
  try {
    body();
  } catch (const vb::Error& e) {
    showEngineError(e, procedure);
  }
}

NameId nameId(const char16_t* name) { return internName(QStringView(name)); }

bool allBlanks(QStringView s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}

std::int32_t nextPageNumber(std::int32_t n) {
  if (n == std::numeric_limits<std::int32_t>::max()) vb::raise(vb::err::Overflow);
  return n + 1;
}

}  // namespace

std::int16_t CInt(double value) {
  if (!std::isfinite(value)) vb::raise(vb::err::Overflow);
  const double r = vb::roundHalfEven(value);
  if (r < -32768.0 || r > 32767.0) vb::raise(vb::err::Overflow);
  return static_cast<std::int16_t>(r);
}

ReportLayout::ReportLayout() = default;
ReportLayout::~ReportLayout() = default;

std::vector<std::unique_ptr<Page>> ReportLayout::takePages() {
  frmPage = nullptr;
  live_.clear();
  pinned_ = nullptr;
  for (const auto& p : pages_) p->setKeeper(nullptr);
  return std::exchange(pages_, {});
}

void ReportLayout::discardPages() {
  frmPage = nullptr;
  live_.clear();
  pinned_ = nullptr;
  pages_.clear();
}

void ReportLayout::adopt(Page& page) {
  page.setKeeper(&keeper_);
  if (!page.packed()) live_.push_back(&page);
}

void ReportLayout::packIdlePages() {
  const Page* previous = pages_.size() >= 2 ? pages_[pages_.size() - 2].get() : nullptr;
  std::erase_if(live_, [&](Page* p) {
    if (p == frmPage || p == previous || p == pinned_) return false;
    p->pack();
    return true;
  });
}

void ReportLayout::begin(std::unique_ptr<Page> first, TableStart start) {
  discardPages();
  iPageCount = 1;
  iPageNumber = 1;
  lnRowHeight = 15;
  firstTemplate_ = first->templateName();
  frmPage = first.get();
  adopt(*first);
  pages_.push_back(std::move(first));
  switch (start) {
    case TableStart::A: {
      cyTableTop = cyCurrentTop = (*frmPage)(u"lbData1", 0).Top();
      break;
    }
    case TableStart::B: {
      const Ctl c = (*frmPage)(u"lbData1", 0);
      cyTableTop = c.Top() + c.Height();
      cyCurrentTop = c.Top();
      break;
    }
    case TableStart::C: {
      cyTableTop = (*frmPage)(u"lbData1", 0).Top();
      cyCurrentTop = cyTableTop - Pt(11);
      break;
    }
    case TableStart::D: cyTableTop = (*frmPage)(u"lbData1", 0).Top() - 0.85_pt; break;
    case TableStart::E: {
      const Ctl f = (*frmPage)(u"frData", 0);
      cyTableTop = f.Top() + f.Height();
      cyCurrentTop = f.Top();
      break;
    }
    case TableStart::None: break;
  }
}

void ReportLayout::sizeCells(int n) { stCellText.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, QString()); }

void ReportLayout::sizeColumns(int n) {
  const auto size = static_cast<std::size_t>(std::max(n, 0)) + 1;
  dbColumnWidth.assign(size, 0.0);
  dbColumnLeft.assign(size, 0.0);
  iColumnFontSize.assign(size, 0);
}

NameId ReportLayout::dataName(int column) {
  if (column < 1) vb::raise(vb::err::SubscriptOutOfRange);
  const auto c = static_cast<std::size_t>(column);
  while (dataNames_.size() <= c) dataNames_.push_back(internName(QStringLiteral("lbData%1").arg(dataNames_.size())));
  return dataNames_[c];
}

Ctl ReportLayout::cell(int column) { return cell(column, iRowIndex); }

Ctl ReportLayout::cell(int column, int row) {
  if (!frmPage) vb::raise(vb::err::ObjectRequired);
  return (*frmPage)(dataName(column), row);
}

Pt ReportLayout::footerTop() const {
  if (!frmPage) vb::raise(vb::err::ObjectRequired);
  static const NameId fmFooter = nameId(u"fmFooter");
  return (*frmPage)(fmFooter, -1).Top();
}

// ------------------------------------------------------------------ rows and pages

void ReportLayout::NewDataControlsHasp(std::int16_t Num) {
  if (onStep && !inRow_) onStep();
  orEngineError("NewDataControlsHasp", [&] {
    if (cyCurrentTop + rowHeight() * 4 > footerTop()) {
      OpenNewSheet();
      for (int i = 1; i <= Num; ++i) {
        Ctl c = cell(i, 0);
        c.setTop(cyCurrentTop);
        c.setCaption(u"");
      }
      return;
    }
    for (int i = 1; i <= Num; ++i) {
      if (iRowIndex != 0) {
        Ctl c = frmPage->Load(dataName(i), iRowIndex);
        c.setHeight(rowHeight());
        c.setTop(cyCurrentTop);
        c.setVisible(true);
        c.setCaption(u"");
      } else {
        Ctl c = cell(i, 0);
        c.setVisible(true);
        c.setTop(cyCurrentTop);
      }
    }
  });
}

void ReportLayout::OpenNewSheet() {
  orEngineError("OpenNewSheet", [&] {
    Page* finished = frmPage;
    if (finished) finished->setVisible(false);
    cyCurrentTop = cyTableTop;
    std::unique_ptr<Page> page = rules.newSheet ? rules.newSheet() : templates().newPage(firstTemplate_);
    if (!page) vb::raise(vb::err::ObjectRequired);
    if (finished) page->reserveLike(*finished);
    frmPage = page.get();
    adopt(*page);
    pages_.push_back(std::move(page));
    packIdlePages();
    if (rules.refill) rules.refill();
    iPageNumber = nextPageNumber(iPageNumber);
    iPageCount = nextPageNumber(iPageCount);
    frmPage->setCaption(QStringLiteral("Лист ") + QString::number(iPageNumber));
    frmPage->setTag(QString::number(iPageNumber));
    iRowIndex = 0;
    iGroupIndex = rules.groupIndexAfterBreak;
  });
}

void ReportLayout::ControlsWriteInit() {
  for (std::size_t i = 1; i < dbColumnWidth.size(); ++i) {
    const Ctl c = cell(static_cast<int>(i), 0);
    dbColumnWidth[i] = c.Width().toDouble();
    dbColumnLeft[i] = c.Left().toDouble();
    iColumnFontSize[i] = CInt(c.FontSize());
  }
}

void ReportLayout::ControlsInit() {
  for (std::size_t i = 1; i < dbColumnWidth.size(); ++i) {
    Ctl c = cell(static_cast<int>(i));
    c.setVisible(true);
    c.setFontSize(Pt(iColumnFontSize[i]));
    c.setFontBold(false);
    c.setWidth(Pt::fromDouble(dbColumnWidth[i]));
    c.setLeft(Pt::fromDouble(dbColumnLeft[i]));
  }
  cell(1).setBorderStyle(1);
}

void ReportLayout::ControlsMarge(std::int16_t iStart, std::int16_t iEnd) {
  Ctl first = cell(iStart);
  for (int i = iStart + 1; i <= iEnd; ++i) {
    Ctl c = cell(i);
    first.setWidth(first.Width() + c.Width() - 0.7_pt);
    c.setVisible(false);
  }
}

void ReportLayout::ControlsAligne(std::int16_t iAlignment) {
  for (std::size_t i = 1; i < dbColumnWidth.size(); ++i) cell(static_cast<int>(i)).setAlignment(iAlignment);
}

void ReportLayout::SetMaxHeight(std::int16_t end_index) {
  findRowCells(end_index);
  sameHeightInRow();
}

void ReportLayout::findRowCells(std::int16_t end_index, const std::vector<std::optional<Ctl>>& known) {
  rowCells_.clear();
  for (int i = 1; i <= end_index; ++i) {
    const auto k = static_cast<std::size_t>(i);
    rowCells_.push_back(k < known.size() && known[k] ? *known[k] : cell(i));
  }
}

void ReportLayout::sameHeightInRow() {
  Pt tallest;
  for (const Ctl& c : rowCells_) tallest = std::max(tallest, c.Height());
  const Pt whole = Pt::fromScaled(static_cast<std::int64_t>(vb::roundHalfEven(tallest.toDouble())) * Pt::kScale);
  for (Ctl& c : rowCells_) c.setHeight(whole);
}

// ------------------------------------------------------------------ wrapped rows

namespace {

// The words of a text between its blanks (empty ones too), a word longer than `max` in
// pieces of `max` characters, each handed to `f` where it stands in the text.
template <class F>
void forEachWordPiece(QStringView text, qsizetype max, F f) {
  for (QStringView w : text.tokenize(u' ')) {
    if (w.size() <= max) f(w);
    else
      for (qsizetype p = 0; p < w.size(); p += max) f(w.mid(p, max));
  }
}

}  // namespace

QStringList ReportLayout::GetStringGoodLench(const QString& SplitText, int MAX_LEN_STRING) {
  QStringList words;
  try {
    // A line shorter than one character would never let a piece through: one character
    // a line is the least a cell holds.
    const qsizetype max = std::max(MAX_LEN_STRING, 1);
    if (SplitText.isEmpty()) return words;
    forEachWordPiece(SplitText, max, [&words](QStringView w) { words << w.toString(); });
  } catch (const vb::Error& e) {
    showEngineError(e, "GetStringGoodLench");
  }
  return words;
}

std::int16_t ReportLayout::lineLength(const Ctl& c, double KF) {
  const double size = c.FontSize();
  if (size == 0) vb::raise(vb::err::DivisionByZero);
  return CInt(c.Width().toDouble() * KF / size - 1);
}

std::vector<QString> ReportLayout::GetCapturesString(const QString& stField, std::int16_t j, double KF) {
  std::vector<Line> lines;
  wrapLines(lines, stField, j, KF);
  std::vector<QString> out;
  out.reserve(lines.size());
  for (const Line& line : lines) {
    QString text = line.blank ? QStringLiteral("  ") : QStringLiteral(" ");
    text += QStringView(stField).mid(line.from, line.size);
    out.push_back(std::move(text));
  }
  return out;
}

// The lines are kept as stretches of the text, without the blank each starts with on paper:
// writeLines puts it in front, so no line is a string of its own.
void ReportLayout::wrapLines(std::vector<Line>& out, const QString& stField, std::int16_t j, double KF,
                             std::optional<Ctl>* measured) {
  out.clear();
  try {
    const Ctl c = cell(j);
    if (measured) *measured = c;
    const std::int16_t L = std::max<std::int16_t>(lineLength(c, KF), 1);
    if (stField.isEmpty()) return;
    // Most cells are one short line: shorter than a line, not starting with a blank (whose
    // empty words the wrapping drops) and of one paragraph, the wrapping gives it back as
    // it is, so it is not cut into words and joined again.
    if (stField.size() < L && stField.front() != u' ' && (!stField.contains(u'\r') || !stField.contains(kCrLf))) {
      out.push_back({0, stField.size(), false});
      return;
    }
    const QChar* const start = stField.constData();
    const auto at = [start](QStringView w) { return static_cast<qsizetype>(w.data() - start); };
    auto store = [&out](const Line& line) {
      if (line.size > 0 || line.blank) out.push_back(line);
    };
    for (QStringView paragraph : QStringView(stField).tokenize(kCrLf)) {
      if (paragraph.isEmpty() || allBlanks(paragraph)) continue;
      const std::size_t first = out.size();
      // The words as GetStringGoodLench cuts them, read where they stand in the text, filled
      // into lines joined by a blank: words next to each other in the text stand one blank
      // apart and a piece of a word always starts a line, so a line is one stretch of it.
      Line line;
      const auto add = [&](QStringView w) {
        const qsizetype length = line.size + (line.blank ? 1 : 0);
        if (length + w.size() >= L) {
          store(line);
          line = {at(w), w.size(), true};
        } else if (length > 0) {
          line.size = at(w) + w.size() - line.from;
        } else {
          line = {at(w), w.size(), false};
        }
      };
      forEachWordPiece(paragraph, L, add);
      store(line);
      // A figure wider than its cell keeps one line, whole: broken between its digits or
      // at its thousands it would read as two numbers. The renderer steps it down to fit.
      if (out.size() > first + 1 && isFigure(paragraph)) {
        out.resize(first);
        qsizetype lead = 0;
        while (lead < paragraph.size() && paragraph[lead] == u' ') ++lead;
        store({at(paragraph) + lead, paragraph.size() - lead, false});
      }
    }
  } catch (const vb::Error& e) {
    showEngineError(e, "GetCapturesString");
    out.clear();
  }
}

void ReportLayout::writeLines(Ctl c, int column, std::size_t from, std::size_t count) {
  const std::vector<Line>& lines = lines_[static_cast<std::size_t>(column)];
  const QString& text = lineTexts_[static_cast<std::size_t>(column)];
  const std::size_t to = std::min(from + count, lines.size());
  // The caption is written where the page keeps it.
  qsizetype size = 0;
  for (std::size_t i = from; i < to; ++i) size += lines[i].size + (lines[i].blank ? 4 : 3);
  QChar* out = c.captionRoom(size);
  for (std::size_t i = from; i < to; ++i) {
    const Line& line = lines[i];
    *out++ = u' ';
    if (line.blank) *out++ = u' ';
    copyChars(out, text.constData() + line.from, line.size);
    out += line.size;
    *out++ = u'\r';
    *out++ = u'\n';
  }
}

void ReportLayout::PrintSizeAbleCaptions(std::int16_t Begin_index, std::int16_t end_index, double KF, bool Test_i,
                                         bool bPrintNumber) {
  // A row split over a page break is one row: no step falls between its two pieces.
  struct InRow {
    bool& flag;
    explicit InRow(bool& f) : flag(f) { flag = true; }
    ~InRow() { flag = false; }
  } inRow(inRow_);
  orEngineError("PrintSizeAbleCaptions", [&] {
    const double h = lnRowHeight;
    if (h == 0) vb::raise(vb::err::DivisionByZero);
    const Pt F = footerTop();
    // The lines that still fit above the footer while two rows stay free.
    const int R = CInt((F - rowHeight() * 2 - cyCurrentTop).toDouble() / h);

    if (end_index >= 0 && static_cast<std::size_t>(end_index) >= lines_.size()) {
      lines_.resize(static_cast<std::size_t>(end_index) + 1);
      lineTexts_.resize(lines_.size());
    }
    std::size_t M = 0;
    // Each cell is looked up once for the row: to measure it, to clear it and to write it.
    wrapCells_.assign(static_cast<std::size_t>(std::max<int>(end_index, 0)) + 1, std::nullopt);
    for (int k = Begin_index; k <= end_index; ++k) {
      if (k < 0 || static_cast<std::size_t>(k) >= stCellText.size()) vb::raise(vb::err::SubscriptOutOfRange);
      std::optional<Ctl>& c = wrapCells_[static_cast<std::size_t>(k)];
      // The text is held for the row: its lines are stretches of it.
      const QString& text = lineTexts_[static_cast<std::size_t>(k)] = stCellText[static_cast<std::size_t>(k)];
      wrapLines(lines_[static_cast<std::size_t>(k)], text, static_cast<std::int16_t>(k), KF, &c);
      if (!c) c = cell(k);
      c->setCaption(u"");
      M = std::max(M, lines_[static_cast<std::size_t>(k)].size());
    }
    const QString number = QString::number(iRowNumber);
    QString numbered(number.size() + 1, Qt::Uninitialized);
    numbered[0] = u' ';
    std::copy(number.cbegin(), number.cend(), numbered.begin() + 1);

    if (R >= 0 && static_cast<std::size_t>(R) >= M) {
      findRowCells(end_index, wrapCells_);
      for (int k = Begin_index; k <= end_index; ++k) {
        const std::size_t n = lines_[static_cast<std::size_t>(k)].size();
        Ctl c = rowCells_[static_cast<std::size_t>(k - 1)];
        writeLines(c, k, 0, n);
        // Nine lines or more count one more; an empty cell is one line high.
        const std::size_t counted = n == 0 ? 1 : (n >= 9 ? n + 1 : n);
        c.setHeight(counted == 1 ? rowHeight() : Pt::fromDouble(h + static_cast<double>(counted - 1) * h * 3 / 5));
      }
      sameHeightInRow();
      if (iRowIndex > 0 && Test_i) {
        Ctl first = cell(1);
        first.setCaption(cell(1, iRowIndex - 1).Tag() != number ? numbered : QStringLiteral(" "));
        first.setTag(number);
      } else if (bPrintNumber) {
        Ctl first = cell(1);
        first.setCaption(numbered);
        first.setTag(number);
      }
    } else {
      // The row is split once: what fits here, the rest on the next page's designed row.
      const std::size_t here = R > 0 ? static_cast<std::size_t>(R) : 0;
      findRowCells(end_index, wrapCells_);
      for (int k = Begin_index; k <= end_index; ++k) {
        const std::size_t n = std::min(here, lines_[static_cast<std::size_t>(k)].size());
        Ctl c = rowCells_[static_cast<std::size_t>(k - 1)];
        writeLines(c, k, 0, n);
        c.setHeight(rowHeight() * static_cast<std::int64_t>(std::max<std::size_t>(n, 1)));
      }
      sameHeightInRow();
      if (Test_i || bPrintNumber) {
        const bool sameAsAbove = iRowIndex > 0 && cell(1, iRowIndex - 1).captionView().trimmed() == number;
        cell(1).setCaption(sameAsAbove ? QStringLiteral(" ") : numbered);
      }
      cyCurrentTop = F;
      ++iRowIndex;
      NewDataControlsHasp(end_index);
      for (int k = Begin_index; k <= end_index; ++k) {
        const std::size_t total = lines_[static_cast<std::size_t>(k)].size();
        const std::size_t n = total > here ? total - here : 0;
        Ctl c = cell(k);
        writeLines(c, k, here, n);
        c.setHeight(rowHeight() * static_cast<std::int64_t>(std::max<std::size_t>(n, 1)));
      }
      SetMaxHeight(end_index);
      if (Test_i || bPrintNumber) cell(1).setCaption(numbered);
    }
    cyCurrentTop = cyCurrentTop + cell(1).Height() - 0.85_pt;
  });
  for (auto& l : lines_) l.clear();
  for (QString& t : lineTexts_) t = QString();
}

void ReportLayout::NewDataGroupe() {
  if (onStep && !inRow_) onStep();
  static const NameId lbGroup1 = nameId(u"lbGroup1");
  const int K = frmPage->Count(lbGroup1);
  const Pt designed = (*frmPage)(lbGroup1, 0).Height();
  if (cyCurrentTop + designed > footerTop()) {
    OpenNewSheet();
    cyCurrentTop += (*frmPage)(lbGroup1, 0).Height();
    return;
  }
  // A report writes a group row for every client: the arrays' names are looked up once.
  if (groupNames_ != rules.groupArrays) {
    groupIds_.clear();
    for (const QString& name : rules.groupArrays) groupIds_.push_back(internName(name));
    groupNames_ = rules.groupArrays;
  }
  for (const NameId id : groupIds_) {
    const Pt left = (*frmPage)(id, 0).Left();
    Ctl c = frmPage->Load(id, K);
    c.setLeft(left);
    c.setTop(cyCurrentTop);
    c.setVisible(true);
    c.setCaption(u"");
  }
  cyCurrentTop = cyCurrentTop + (*frmPage)(lbGroup1, K).Height() - 0.5_pt;
  iGroupIndex = static_cast<std::int16_t>(K);
}

void ReportLayout::Footer() {
  orEngineError("Footer", [&] {
    if (!frmPage) vb::raise(vb::err::ObjectRequired);
    writeFooter(*frmPage, vb::Now(), iPageCount);
    if (onFooter) onFooter(frmPage->Tag(), iPageCount);
  });
}

void ReportLayout::writeFooter(Page& page, const vb::Date& printed, std::int32_t pageCount) const {
  static const NameId lbFooterF = nameId(u"lbFooterF");
  page(lbFooterF, 0).setCaption(rules.footerTime ? printed.toDisplayText() : QString());
  if (rules.footerPageText)
    page(lbFooterF, 1).setCaption(QStringLiteral("Страница ") + page.Tag() + QStringLiteral(" из ") +
                                  QString::number(pageCount));
}

}  // namespace print
