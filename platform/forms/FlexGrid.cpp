/*
 * Draws a Visual Basic style grid with a QTableView whose model holds no data: it answers each
 * role from the grid's own cells, formats, column settings and selection. The view is told of body
 * rows only, since the first fixed row is shown as the view's header, so row numbers are shifted
 * by headerRows() on every way in and out. Setters check their arguments, change the storage and
 * then tell the model what to repaint. While Redraw is off the view keeps its old row count and
 * flags gather what is due, and switching Redraw on settles them at the least cost that is still
 * right. Mouse and keyboard reach the grid through an event filter, because the current cell, the
 * selection and the top row are kept here and not in the view.
 */
#include "FlexGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QTableView>
#include <algorithm>
#include <utility>
#include <bit>
#include <vector>

#include "Appearance.h"
#include "Figures.h"
#include "Form.h"
#include "Keys.h"
#include "RussianText.h"
#include "Runtime.h"
#include "Twips.h"
#include "Variant.h"
#include "VbError.h"

namespace vb {

namespace {
// Marks a colour that was never set. The colour setters mask their value to 24 bits, so no real
// colour, not even white (0xFFFFFF), can equal it.
constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;
constexpr int kDefaultColWidthPx = 64;

// The code is column times three plus row: 7 gives column 2 and row 1, so right and vertically
// centred. Anything outside 0 to 8 means alignment by content, with numbers to the right and other
// text to the left.
Qt::Alignment qtAlignment(int code, bool numeric) {
  Qt::Alignment h;
  Qt::Alignment v;
  if (code < 0 || code > 8) {
    h = numeric ? Qt::AlignRight : Qt::AlignLeft;
    v = Qt::AlignVCenter;
  } else {
    const int col = code / 3;  // 0 left, 1 centre, 2 right
    const int row = code % 3;  // 0 top, 1 centre, 2 bottom
    h = col == 0 ? Qt::AlignLeft : col == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    v = row == 0 ? Qt::AlignTop : row == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
  }
  return h | v;
}

bool looksNumeric(QStringView s) {
  if (s.isEmpty()) return false;
  double d;
  return parseNumber(s, d);
}

// Sort key for a numeric sort: a text that does not parse counts as 0, so it lands among the zeros
// and not at either end.
double numericKey(QStringView s) {
  double d = 0;
  return parseNumber(s, d) ? d : 0.0;
}

// The grid gives its header the height of its first row. The view asks for the header's
// wanted size at every layout, and the header would work it out anew from every heading's
// text after each refill; a height of the grid's own is the answer as it stands (the view
// never lets the header be taller than that).
class GridHeader : public QHeaderView {
 public:
  using QHeaderView::QHeaderView;
  // setFixedHeight makes the least and greatest heights equal, and that equality is the sign that
  // the grid has given a height. Until then the ordinary, costlier hint is used.
  QSize sizeHint() const override {
    if (minimumHeight() == maximumHeight()) return {defaultSectionSize(), maximumHeight()};
    return QHeaderView::sizeHint();
  }
};
}  // namespace

// ---- the model behind the view ----

class FlexGridModel final : public QAbstractTableModel {
 public:
  // The pointer is not owned. The grid owns the model, so the model never outlives what it reads.
  explicit FlexGridModel(FlexGrid* g) : g_(g) {}
  using QAbstractTableModel::beginInsertColumns;
  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginRemoveColumns;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::endInsertColumns;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveColumns;
  using QAbstractTableModel::endRemoveRows;

  // Counts body rows only: a grid of 10 rows with one header row reports 9. Every index made for
  // the view must have the header rows taken off in the same way.
  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    // While Redraw is off the view is told nothing: it goes on seeing the rows it knows.
    if (g_->shownRows_ >= 0) return std::max(0, g_->shownRows_ - g_->shownHeaderRows_);
    return std::max(0, g_->Rows() - g_->headerRows());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->cols_; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    return cell(index.row() + g_->headerRows(), index.column(), role);
  }

  // Colours are returned only where the heading has one of its own; an empty answer leaves the
  // header to be painted in its usual style. The other roles go through cell() like those of the
  // body.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || g_->headerRows() == 0 || g_->Rows() == 0) return {};
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
      const auto* f = g_->formatIf(0, section);
      const std::uint32_t c = f ? (role == Qt::BackgroundRole ? f->back : f->fore) : kNoColor;
      return c == kNoColor ? QVariant() : QVariant(QBrush(colorFromBgr(c)));
    }
    return cell(0, section, role);
  }

  // Serves both header and body, and takes grid row numbers, not view rows.
  QVariant cell(int r, int c, int role) const {
    // Not a mere formality: with Redraw off the view may still ask for rows it remembers but the
    // storage has already lost, and these get an empty answer.
    if (r < 0 || r >= g_->Rows() || c < 0 || c >= g_->cols_) return {};
    const FlexGrid::CellFormat* f = g_->formatIf(r, c);
    const bool fixed = r < g_->fixedRows_ || c < g_->fixedCols_;
    switch (role) {
      case Qt::DisplayRole:
        return g_->textView(r, c).toString();
      case Qt::BackgroundRole: {
        // The selection is tested first, so it covers a cell's own colour. Fixed cells never show
        // it.
        if (!fixed && g_->selected(r, c)) return QBrush(g_->BackColorSel() == kNoColor ? g_->palette().color(QPalette::Highlight) : colorFromBgr(g_->BackColorSel()));
        if (f && f->back != kNoColor) return QBrush(colorFromBgr(f->back));
        if (fixed) return QBrush(g_->palette().color(QPalette::Button));
        return QBrush(colorFromBgr(g_->backColor_));
      }
      case Qt::ForegroundRole: {
        if (!fixed && g_->selected(r, c)) return QBrush(g_->palette().color(QPalette::HighlightedText));
        if (f && f->fore != kNoColor) return QBrush(colorFromBgr(f->fore));
        // A cell given a dark colour of its own (a client group's) and no text colour shows
        // its text in white, so that it stays readable.
        if (!fixed && f && f->back != kNoColor && isDarkBgr(f->back)) return QBrush(Qt::white);
        return QBrush(colorFromBgr(g_->foreColor_));
      }
      case Qt::FontRole: {
        const bool own = f && f->bold >= 0;
        QFont font = g_->font();
        if (own) font.setBold(f->bold != 0);
        // A figure wider than its column shows whole in a smaller size.
        if (!fixed && print::isFigure(g_->textView(r, c))) {
          // The fitted font is returned only when it differs from the normal one. Otherwise
          // control falls through, and a cell with no boldness of its own answers with nothing,
          // which leaves the view's font in use.
          const QFont fitted = figureFont(font, g_->textView(r, c).toString(), g_->figureRoom(c));
          if (fitted != font) return fitted;
        }
        if (own) return font;
        return {};
      }
      case Qt::TextAlignmentRole: {
        // Order of precedence: the cell's own alignment, then the column's (body cells only), then
        // left centre for fixed cells, and last alignment by content.
        int code = f ? f->align : -1;
        if (code < 0 && !fixed && c < static_cast<int>(g_->colAlign_.size())) code = g_->colAlign_[static_cast<std::size_t>(c)];
        if (code < 0 && fixed) code = flexAlignLeftCenter;
        // The text is parsed only if no definite alignment was found, which spares a number parse
        // at each paint of an aligned cell.
        const bool numeric = (code < 0 || code == flexAlignGeneral) && looksNumeric(g_->textView(r, c));
        return QVariant::fromValue(qtAlignment(code, numeric));
      }
      case Qt::DecorationRole:
        if (const QPixmap* picture = g_->pictureOf(f)) return *picture;
        return {};
      default:
        return {};
    }
  }

  // A reset only makes the view read everything again. Row heights, widths, spans and the top row
  // are the grid's to put back, so changedStructure follows it with applyView.
  void resetNow() {
    beginResetModel();
    endResetModel();
  }
  void cellChanged(int viewRow, int c) {
    const QModelIndex i = index(viewRow, c);
    emit dataChanged(i, i);
  }
  // An empty range is dropped here, so callers may pass rowCount() - 1 without a test: with no
  // body rows that is 0 to -1 and nothing is emitted.
  void rowsChanged(int firstViewRow, int lastViewRow) {
    if (lastViewRow < firstViewRow || columnCount() == 0) return;
    emit dataChanged(index(firstViewRow, 0), index(lastViewRow, columnCount() - 1));
  }
  void headerChanged() { emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1)); }

 private:
  FlexGrid* g_;
};

// ---- the grid ----

FlexGrid::FlexGrid(QWidget* container, const QString& name)
    : Control(container, name), model_(std::make_unique<FlexGridModel>(this)), view_(new QTableView()) {
  // In both lists -1 stands for "not set": the default width, and an alignment chosen by content.
  colWidth_.assign(2, -1);
  colAlign_.assign(2, -1);
  // The header is replaced before h is taken below, so that the settings, the watch and the resize
  // connection all go to the new header and not to the one it displaces.
  view_->setHorizontalHeader(new GridHeader(Qt::Horizontal, view_));
  view_->setModel(model_.get());
  // The view selects nothing by itself. The highlight comes from the colours that cell() gives for
  // the range between Row/Col and RowSel/ColSel.
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The two directions count differently, and other methods rely on it: the vertical bar's value
  // is a number of rows (applyTopRow sets it so), the horizontal one's is pixels (ScrollLeft reads
  // it so).
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view_->setWordWrap(false);
  view_->setTextElideMode(Qt::ElideNone);
  view_->setTabKeyNavigation(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setMinimumSectionSize(0);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* h = view_->horizontalHeader();
  h->setMinimumSectionSize(0);
  h->setHighlightSections(false);
  h->setSectionsClickable(false);
  h->setStretchLastSection(false);
  h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  h->setSectionResizeMode(QHeaderView::Fixed);
  h->setDefaultSectionSize(kDefaultColWidthPx);
  setInner(view_);
  watch(h);

  // Only a change from outside the grid's own layout is stored. Without the applying_ test, laying
  // out a column would write its width back: a default of -1 would become a fixed width, and twips
  // that are not whole pixels would be rounded.
  connect(h, &QHeaderView::sectionResized, this, [this](int c, int, int size) {
    if (applying_ || c < 0 || c >= cols_) return;
    colWidth_[static_cast<std::size_t>(c)] = twipsFromPx(size);
  });
  // The grid's own scrolling is ignored here. The bar cannot go past the last page, so reading it
  // back after setTopRow would replace the row that was asked for with the one the view stopped
  // at.
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (applying_) return;
    int top = view_->rowAt(0);
    // Scrolled to its end the view shows its last row against the bottom and the row above
    // the last page cut at the top: the top row is the first shown whole, as CellTop
    // counts from it.
    if (top >= 0 && view_->rowViewportPosition(top) < 0) {
      // A row cut at the top has a negative position: at -5 with a height of 20 it ends at 15, and
      // the row found there is the first whole one. If none follows, the cut row stays the top.
      const int next = view_->rowAt(view_->rowViewportPosition(top) + view_->rowHeight(top));
      if (next >= 0) top = next;
    }
    if (top >= 0) topRow_ = top + headerRows();
    fromEventLoop([this] { Scroll(); });
  });
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (!applying_) fromEventLoop([this] { Scroll(); });
  });
  applyView();
}

FlexGrid::~FlexGrid() {
  // The view goes first: it must not ask the model for anything while it dies. Its
  // parts are let go of first, so that no event of their going reaches the filter,
  // which reads the view.
  unwatch(view_->horizontalHeader());
  unwatch(view_);
  delete view_;
}

// ---- checks and storage ----

void FlexGrid::checkRow(int r) const {
  if (r < 0 || r >= Rows()) throw Error(30009, QStringLiteral("Недопустимое значение Row"));
}

void FlexGrid::checkCol(int c) const {
  if (c < 0 || c >= cols_) throw Error(30010, QStringLiteral("Недопустимое значение Col"));
}

void FlexGrid::raiseBadCell() { vb::raise(381); }

// Null means that the cell has no format of its own to offer, or that the row does not exist.
// Callers must test for it before reading a colour, boldness, alignment or picture.
const FlexGrid::CellFormat* FlexGrid::formatIf(int r, int c) const {
  if (r < 0 || r >= Rows()) return nullptr;
  return cells_.format(r, c);
}

// The font's height and 4 pixels, but at least 16: a font 17 pixels high gives 21, one of 10 gives
// 16. It follows the font, so a change of font has to lay the rows out again.
int FlexGrid::defaultRowHeightPx() const { return std::max(16, fontMetrics().height() + 4); }

// A stored height has three meanings: negative is the default height, 0 is a hidden row, and
// anything above is a height in twips.
int FlexGrid::rowHeightPx(int r) const {
  const int h = rowHeightTwips(r);
  return h < 0 ? defaultRowHeightPx() : pxFromTwips(h);
}

// Width left for a figure's digits. With a column of 64 pixels and a focus margin of 2 the margin
// is 3 on either side, and one more pixel is kept back: 64 - 6 - 1 = 57.
int FlexGrid::figureRoom(int c) const {
  // The item's text margin: the focus frame's margin and a pixel, on either side.
  const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
  return view_->columnWidth(c) - 2 * margin - 1;
}

int FlexGrid::colWidthPx(int c) const {
  const int w = colWidth_[static_cast<std::size_t>(c)];
  return w < 0 ? kDefaultColWidthPx : pxFromTwips(w);
}

// HighLight 0 never shows the selection, and 2 shows it only while the view has the focus. Mode 1
// takes whole rows and mode 2 whole columns, so there even a single current cell highlights its
// row or column.
bool FlexGrid::selected(int r, int c) const {
  if (highLight_ == 0 || (highLight_ == 2 && !view_->hasFocus())) return false;
  const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
  const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  switch (selectionMode_) {
    case 1: return r >= r1 && r <= r2;
    case 2: return c >= c1 && c <= c2;
    default:
      // A single cell is the focus, not a selection.
      if (r1 == r2 && c1 == c2) return false;
      return r >= r1 && r <= r2 && c >= c1 && c <= c2;
  }
}

// ---- telling the view ----

void FlexGrid::tellCellChanged(int r, int c) {
  if (r < headerRows())
    model_->headerChanged();
  else
    model_->cellChanged(r - headerRows(), c);
  // A new text in a merged row can join a run of equal cells or break one, so the spans are built
  // anew.
  if (mergeCells_ != 0 && cells_.row(r).merge) applySpans();
}

void FlexGrid::changedSelection(int oldTop, int oldBottom) {
  // Redraw off: the view repaints itself whole when it is switched back on.
  if (!redraw_) return;
  // The old range is needed as well as the new one, or rows that leave the selection would keep
  // their highlight. Moving from row 5 to row 8 repaints 5 to 8.
  const int top = std::min({oldTop, row_, rowSel_});
  const int bottom = std::max({oldBottom, row_, rowSel_});
  // Here the columns shape the highlight and rows outside the range above may be affected, so the
  // whole body is repainted.
  if (selectionMode_ == 2 || (selectionMode_ == 0 && (col_ != colSel_)))
    model_->rowsChanged(0, model_->rowCount() - 1);
  else
    model_->rowsChanged(std::max(0, top - headerRows()), std::min(model_->rowCount() - 1, bottom - headerRows()));
}

// The dearest way to tell the view: all is read and laid out again. With Redraw off it is only
// noted, so a thousand changes in a loop cost one rebuild when Redraw comes back.
void FlexGrid::changedStructure() {
  if (!redraw_) {
    dirty_ = true;
    return;
  }
  model_->resetNow();
  applyView();
}

// The flag's former value is put back rather than cleared, because applyView calls this with the
// flag already set and still needs it afterwards. A width of 0 hides the column, and a hidden one
// is shown again before its width is given.
void FlexGrid::applyColumn(int c) {
  const bool was = applying_;
  applying_ = true;
  const int w = colWidth_[static_cast<std::size_t>(c)];
  if (w == 0) {
    view_->setColumnHidden(c, true);
  } else {
    view_->setColumnHidden(c, false);
    view_->setColumnWidth(c, colWidthPx(c));
  }
  applying_ = was;
}

// Takes a grid row. A header row has no row in the view, so its height goes to the header widget
// instead. Height 0 hides the row, and a negative one ends as the default height through
// rowHeightPx.
void FlexGrid::applyRow(int r) {
  if (r < headerRows()) {
    view_->horizontalHeader()->setFixedHeight(rowHeightPx(0));
    return;
  }
  const int vr = r - headerRows();
  const int h = rowHeightTwips(r);
  const bool wasHidden = view_->isRowHidden(vr);
  if (h == 0) {
    view_->setRowHidden(vr, true);
  } else {
    if (wasHidden) view_->setRowHidden(vr, false);
    view_->setRowHeight(vr, rowHeightPx(r));
  }
}

// Puts the whole layout on the view from the grid's own numbers: header, columns, rows, spans and
// top row. The top row comes last, since the scroll position depends on which rows are hidden and
// how many there are.
void FlexGrid::applyView() {
  const bool was = applying_;
  applying_ = true;
  QHeaderView* h = view_->horizontalHeader();
  h->setVisible(fixedRows_ > 0);
  if (fixedRows_ > 0 && Rows() > 0) h->setFixedHeight(rowHeightPx(0));
  // Rows without a height of their own take this default, which is why the loop below can pass
  // over them. In a long grid only rows with a set height cost a call.
  view_->verticalHeader()->setDefaultSectionSize(defaultRowHeightPx());
  for (int c = 0; c < cols_; ++c) applyColumn(c);
  // Counted afresh here, while setRowHeight, setRows and RemoveItem keep the count in step between
  // layouts. applyTopRow depends on it being non-zero whenever a row is hidden.
  hiddenRows_ = 0;
  for (int r = headerRows(); r < Rows(); ++r) {
    const int ht = rowHeightTwips(r);
    if (ht >= 0) applyRow(r);
    if (ht == 0) ++hiddenRows_;
  }
  applySpans();
  applying_ = was;
  applyTopRow();
}

// The short form of applyView for rows appended while Redraw was off. Rows below the number given
// were laid out before and are left alone; column widths are redone only if one changed meanwhile.
void FlexGrid::applyAddedRows(int shown) {
  const bool was = applying_;
  applying_ = true;
  if (layoutDue_) {
    layoutDue_ = false;
    for (int c = 0; c < cols_; ++c) applyColumn(c);
  }
  // Hidden rows are counted as their heights are set; the view learns of them here.
  for (int r = std::max(shown, headerRows()); r < Rows(); ++r)
    if (rowHeightTwips(r) >= 0) applyRow(r);
  applying_ = was;
  applyTopRow();
}

// In rows marked for merging, each run of neighbouring cells with the same non-empty text becomes
// one span. All old spans are dropped first, so calling this with merging switched off is also how
// they are removed.
void FlexGrid::applySpans() {
  view_->clearSpans();
  if (mergeCells_ == 0) return;
  for (int r = headerRows(); r < Rows(); ++r) {
    if (!cells_.row(r).merge) continue;
    int start = 0;
    // The loop runs one step past the last column so that a run reaching the edge is closed too.
    // With the texts A, A, B, the step at 2 sets a span of two from column 0, and the step at 3
    // ends B, which is alone and gets none.
    for (int c = 1; c <= cols_; ++c) {
      const QStringView a = textView(r, start);
      const bool same = c < cols_ && !a.isEmpty() && textView(r, c) == a;
      if (same) continue;
      if (c - start > 1) view_->setSpan(r - headerRows(), start, 1, c - start);
      start = c;
    }
  }
}

// Moves the scroll bar to topRow_ without changing topRow_. The bar counts visible rows only: with
// one header row, a top row of 10 and two hidden rows above it, the view row is 9 and the bar is
// set to 7.
void FlexGrid::applyTopRow() {
  if (!redraw_) return;
  const int vr = topRow_ - headerRows();
  if (vr < 0 || vr >= model_->rowCount()) return;
  int hiddenBefore = 0;
  // The walk over the rows above is made only if some row is hidden at all, as this method runs at
  // every resize and scroll by code.
  if (hiddenRows_ > 0)
    for (int r = headerRows(); r < topRow_; ++r)
      if (rowHeightTwips(r) == 0) ++hiddenBefore;
  const bool was = applying_;
  applying_ = true;
  // Rows added in the same handler are laid out by the view only once the event loop
  // gets its turn: until then its scroll bar does not reach them, and a new last row
  // would stay below the view while the editors are laid over where it should be.
  if (vr - hiddenBefore > view_->verticalScrollBar()->maximum()) view_->doItemsLayout();
  view_->verticalScrollBar()->setValue(vr - hiddenBefore);
  applying_ = was;
}

// ---- shape ----


void FlexGrid::setRows(int n) {
  if (n < 0) vb::raise(380);
  const int old = Rows();
  if (n == old) return;
  // Cutting the rows below FixedRows lowers FixedRows too and may take away the header. The view's
  // row numbers would then shift, so an insert or remove notice would be wrong and a full rebuild
  // is made instead.
  const int hdrBefore = headerRows();
  if (fixedRows_ > n) fixedRows_ = n;
  const bool headerKept = headerRows() == hdrBefore;
  // Done before the storage shrinks, while the heights of the rows to be cut can still be read.
  for (int r = n; r < old; ++r)
    if (rowHeightTwips(r) == 0) --hiddenRows_;
  if (redraw_ && headerKept) {
    const int hdr = headerRows();
    if (n > old) {
      // The model must announce the range before the storage changes and close it after. Going
      // from 5 rows to 8 with one header row announces view rows 4 to 6.
      model_->beginInsertRows({}, std::max(0, old - hdr), n - hdr - 1);
      cells_.resizeRows(n);
      model_->endInsertRows();
    } else {
      model_->beginRemoveRows({}, std::max(0, n - hdr), old - hdr - 1);
      cells_.resizeRows(n);
      model_->endRemoveRows();
    }
  } else {
    cells_.resizeRows(n);
    // Rows added (or added and cut again) after those the view knows: they go to it
    // when Redraw is back on.
    if (redraw_ || !headerKept || n < shownRows_) changedStructure();
  }
  // The current row, the selection's end and the top row are pulled back inside the grid. With no
  // rows at all they rest at 0, which checkRow still refuses. The top row's lower bound is itself
  // held to the last row, so that the clamp never gets its bounds crossed.
  const int last = std::max(0, n - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  topRow_ = std::clamp(topRow_, std::min(fixedRows_, last), last);
}


// Between the begin and end notices cols_, the cells and both per-column lists change together;
// code that indexes those lists by column relies on their having cols_ entries. New columns get
// -1, the defaults.
void FlexGrid::setCols(int n) {
  if (n < 0) vb::raise(380);
  if (n == cols_) return;
  const int old = cols_;
  if (redraw_) {
    if (n > old) model_->beginInsertColumns({}, old, n - 1);
    else model_->beginRemoveColumns({}, n, old - 1);
  }
  cols_ = n;
  cells_.setCols(n);
  colWidth_.resize(static_cast<std::size_t>(n), -1);
  colAlign_.resize(static_cast<std::size_t>(n), -1);
  if (fixedCols_ > n) fixedCols_ = n;
  if (redraw_) {
    if (n > old) model_->endInsertColumns();
    else model_->endRemoveColumns();
    for (int c = old; c < n; ++c) applyColumn(c);
  } else {
    dirty_ = true;
  }
  const int last = std::max(0, n - 1);
  col_ = std::min(col_, last);
  colSel_ = std::min(colSel_, last);
}

void FlexGrid::setFixedRows(int n) {
  if (n < 0 || n > Rows()) throw Error(30011, QStringLiteral("Недопустимое значение FixedRows"));
  if (n == fixedRows_) return;
  fixedRows_ = n;
  // The top row may not be one of the fixed rows, unless the grid has nothing but fixed rows; then
  // it is the last of them.
  topRow_ = std::max(topRow_, std::min(fixedRows_, Rows() - 1));
  changedStructure();
}

void FlexGrid::setFixedCols(int n) {
  if (n < 0 || n > cols_) throw Error(30012, QStringLiteral("Недопустимое значение FixedCols"));
  fixedCols_ = n;
  changedStructure();
}

// ---- current cell and selection ----

void FlexGrid::setRow(int r) {
  checkRow(r);
  const int top = std::min(row_, rowSel_), bottom = std::max(row_, rowSel_);
  // Setting Row drops the extent in rows, so code that wants a range sets Row first and RowSel
  // after. The old range was read beforehand because it is lost here.
  row_ = rowSel_ = r;
  changedSelection(top, bottom);
}

void FlexGrid::setCol(int c) {
  checkCol(c);
  const int top = std::min(row_, rowSel_), bottom = std::max(row_, rowSel_);
  col_ = colSel_ = c;
  changedSelection(top, bottom);
}

void FlexGrid::setRowSel(int r) {
  checkRow(r);
  const int top = std::min(row_, rowSel_), bottom = std::max(row_, rowSel_);
  rowSel_ = r;
  changedSelection(top, bottom);
}

void FlexGrid::setColSel(int c) {
  checkCol(c);
  const int top = std::min(row_, rowSel_), bottom = std::max(row_, rowSel_);
  colSel_ = c;
  changedSelection(top, bottom);
}

// Gives the row that was asked for or scrolled to. It may lie past the start of the last page,
// where the view cannot follow, and CellTop makes up for the difference.
int FlexGrid::TopRow() const { return topRow_; }

void FlexGrid::setTopRow(int r) {
  checkRow(r);
  // A fixed row cannot be the top one: with two fixed rows, a request for row 0 or 1 becomes row
  // 2.
  topRow_ = std::max(r, std::min(fixedRows_, Rows() - 1));
  applyTopRow();
}

void FlexGrid::setSelectionMode(int m) {
  selectionMode_ = m;
  changedSelection(0, Rows() - 1);
}

void FlexGrid::setHighLight(int h) {
  highLight_ = h;
  changedSelection(0, Rows() - 1);
}

// Switching off freezes what the view knows; switching on brings it up to date by the cheapest way
// that suffices: appended rows only, a new layout, or a full reset. Setting the same value again
// does nothing, so calls do not nest: a single True ends any number of False.
void FlexGrid::setRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  view_->setUpdatesEnabled(on);
  if (!on) {
    // From here the model reports these counts instead of the live ones, so the view stays
    // consistent while rows are added to the storage.
    shownRows_ = Rows();
    shownHeaderRows_ = headerRows();
    return;
  }
  const int shown = shownRows_;
  const bool headerDue = std::exchange(headerDue_, false);
  // The cheap way holds only if the rows the view knows are still in place with the same header.
  // Merging rules it out, as spans would have to be worked out for the new rows.
  if (!dirty_ && (Rows() > shown || headerDue) && Rows() >= shown && headerRows() == shownHeaderRows_ &&
      mergeCells_ == 0) {
    const int hdr = headerRows();
    // The order matters: the insert is announced while rowCount() still gives the old number, then
    // shownRows_ = -1 makes it live, and only then is the insert closed. With 101 rows shown, 601
    // now and one header row, view rows 100 to 599 are added.
    if (Rows() > shown) model_->beginInsertRows({}, shown - hdr, Rows() - hdr - 1);
    shownRows_ = -1;
    if (Rows() > shown) model_->endInsertRows();
    if (headerDue) model_->headerChanged();
    applyAddedRows(shown);
    return;
  }
  shownRows_ = -1;
  // The full rebuild lays out the columns as well, so a pending layout is settled with it and both
  // flags are cleared.
  if (dirty_) {
    dirty_ = layoutDue_ = false;
    model_->resetNow();
    applyView();
  } else if (layoutDue_) {
    layoutDue_ = false;
    applyView();
  }
}

// Bit 1 allows the horizontal bar and bit 2 the vertical one, so 3 allows both. clientHeightPx and
// ClientWidth read the same bits to set room aside for the bars.
void FlexGrid::setScrollBars(int s) {
  scrollBars_ = s;
  view_->setHorizontalScrollBarPolicy((s & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy((s & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Bit 1 lets the user drag the column borders. The new width comes back through the header's
// sectionResized signal and is stored in twips.
void FlexGrid::setAllowUserResizing(int a) {
  allowResizing_ = a;
  view_->horizontalHeader()->setSectionResizeMode((a & 1) ? QHeaderView::Interactive : QHeaderView::Fixed);
}

// ---- texts ----

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }
void FlexGrid::setText(const QString& t) { setTextMatrix(row_, col_, t); }

QString FlexGrid::TextMatrix(int r, int c) const {
  checkCell(r, c);
  return textView(r, c).toString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& t) { setCellText(r, c, t); }

// Writing an empty text to a cell that has none ends early, so that blanking a blank grid costs
// neither storage nor repainting.
void FlexGrid::setCellText(int r, int c, QStringView t) {
  checkCell(r, c);
  if (t.isEmpty() && !cells_.hasText(r, c)) return;
  cells_.setText(r, c, t);
  changedCell(r, c);
}

// The result is a view and owns no characters: use it or copy it before the grid's texts change.
QStringView FlexGrid::cellText(int r, int c) const {
  checkCell(r, c);
  return textView(r, c);
}

int FlexGrid::cellTextLength(int r, int c) const {
  checkCell(r, c);
  return cells_.textLength(r, c);
}

const QPixmap* FlexGrid::cellPictureAt(int r, int c) const {
  checkCell(r, c);
  return pictureOf(formatIf(r, c));
}

void FlexGrid::setCellTextUtf8(int r, int c, const char* bytes, int length) {
  checkCell(r, c);
  if (length <= 0 && !cells_.hasText(r, c)) return;
  cells_.setTextUtf8(r, c, bytes, length);
  changedCell(r, c);
}

void FlexGrid::setCellBackColorAt(int r, int c, std::uint32_t bgr) {
  checkCell(r, c);
  cells_.changeFormat(r, c, FlexGridCells::Change::Back, bgr & 0xFFFFFF);
  changedCell(r, c);
}

// A null picture has the index -1 and takes away the one the cell had. A cell with no format at
// all has nothing to take away, so none is made for it.
void FlexGrid::setCellPictureAt(int r, int c, const QPixmap& p) {
  checkCell(r, c);
  const int index = pictureIndex(p);
  if (index < 0 && !formatIf(r, c)) return;
  // An index of -1 passes through the unsigned value; pictureOf treats a negative picture number
  // as no picture.
  cells_.changeFormat(r, c, FlexGridCells::Change::Picture, static_cast<std::uint32_t>(index));
  changedCell(r, c);
}

void FlexGrid::setRowBackColor(int r, std::uint32_t bgr) { formatRow(r, {{FlexGridCells::Change::Back, bgr & 0xFFFFFF}}); }

void FlexGrid::setRowFont(int r, std::uint32_t foreBgr, bool bold) {
  formatRow(r, {{FlexGridCells::Change::Fore, foreBgr & 0xFFFFFF}, {FlexGridCells::Change::Bold, bold ? 1u : 0u}});
}

// Several changes to a whole row go to the storage in one call and the view is told once, where
// going cell by cell would send a notice for each column.
void FlexGrid::formatRow(int r, std::initializer_list<FlexGridCells::FormatChange> changes) {
  checkRow(r);
  cells_.changeRowFormat(r, changes);
  if (!redraw_) {
    changedOffRow(r);
  } else if (r < headerRows()) {
    model_->headerChanged();
  } else {
    model_->rowsChanged(r - headerRows(), r - headerRows());
  }
}

void FlexGrid::reserveRows(int n) { cells_.reserveRows(n); }

// Columns stand before the semicolon, row headings after it, both split by bars. "<Name|>Sum"
// makes two columns, aligned left and right, puts Name and Sum into row 0 and sets each width to
// that of its caption and 8 pixels.
void FlexGrid::setFormatString(const QString& f) {
  formatString_ = f;
  const int semi = static_cast<int>(f.indexOf(QLatin1Char(';')));
  const QString colsPart = semi < 0 ? f : f.left(semi);
  const QString rowsPart = semi < 0 ? QString() : f.mid(semi + 1);
  // A string that begins with the semicolon leaves the columns as they are. A wholly empty string
  // does not: splitting it gives one empty part, so the grid is left with one column and an empty
  // heading.
  if (!colsPart.isEmpty() || semi < 0) {
    const QStringList parts = colsPart.split(QLatin1Char('|'));
    setCols(static_cast<int>(parts.size()));
    if (Rows() == 0) setRows(1);
    const QFontMetrics fm = fontMetrics();
    for (int c = 0; c < static_cast<int>(parts.size()); ++c) {
      QString caption = parts[c];
      int align = -1;
      if (caption.startsWith(QLatin1Char('<'))) align = flexAlignLeftCenter;
      else if (caption.startsWith(QLatin1Char('^'))) align = flexAlignCenterCenter;
      else if (caption.startsWith(QLatin1Char('>'))) align = flexAlignRightCenter;
      if (align >= 0) caption.remove(0, 1);
      // A caption without a mark keeps the alignment the column already had.
      if (align >= 0) colAlign_[static_cast<std::size_t>(c)] = align;
      setTextMatrix(0, c, caption);
      colWidth_[static_cast<std::size_t>(c)] = twipsFromPx(fm.horizontalAdvance(caption) + 8);
      if (redraw_) applyColumn(c);
    }
  }
  // Rows are added if the headings need them but never cut. An empty first heading leaves the cell
  // in the corner alone, since the columns part may just have filled it.
  if (!rowsPart.isEmpty()) {
    const QStringList parts = rowsPart.split(QLatin1Char('|'));
    if (Rows() < parts.size()) setRows(static_cast<int>(parts.size()));
    for (int r = 0; r < static_cast<int>(parts.size()); ++r)
      if (!(r == 0 && parts[r].isEmpty())) setTextMatrix(r, 0, parts[r]);
  }
}

void FlexGrid::AddItem(const QString& item, int index) {
  // A negative index appends, as does one equal to the number of rows; anything larger is an
  // error.
  const int at = index < 0 ? Rows() : index;
  if (at > Rows()) throw Error(30009, QStringLiteral("Недопустимое значение Row"));
  // Tabs part the item into columns from the left: "a", tab, tab, "b" fills columns 0 and 2 and
  // leaves 1 without a text. Texts beyond the last column are dropped.
  const QStringList texts = item.split(QLatin1Char('\t'));
  const int hdr = headerRows();
  // A row put in among the header rows changes what the header shows and has no view row of its
  // own, so that case goes through changedStructure instead of an insert notice.
  const bool tell = redraw_ && at >= hdr;
  if (tell) model_->beginInsertRows({}, at - hdr, at - hdr);
  cells_.insertRow(at);
  if (!item.isEmpty())
    for (int c = 0; c < cols_ && c < static_cast<int>(texts.size()); ++c)
      if (!texts[c].isEmpty()) cells_.setText(at, c, texts[c]);
  if (tell) model_->endInsertRows();
  else changedStructure();
}

void FlexGrid::RemoveItem(int index) {
  checkRow(index);
  // At least one row must remain below the fixed ones, so the last of them cannot go. The clamps
  // at the end can therefore count on a valid last row.
  if (index >= fixedRows_ && Rows() - fixedRows_ <= 1)
    throw Error(30015, QStringLiteral("Невозможно удалить последнюю нефиксированную строку"));
  if (index < fixedRows_) throw Error(30009, QStringLiteral("Недопустимое значение Row"));
  // Read before the row is removed, for its height goes with it.
  if (rowHeightTwips(index) == 0) --hiddenRows_;
  const int hdr = headerRows();
  if (redraw_) {
    model_->beginRemoveRows({}, index - hdr, index - hdr);
    cells_.removeRow(index);
    model_->endRemoveRows();
  } else {
    cells_.removeRow(index);
    // A row taken from the middle cannot be made good by appending rows, so switching Redraw on
    // has to rebuild the view.
    dirty_ = true;
  }
  const int last = Rows() - 1;
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  topRow_ = std::min(topRow_, last);
}

void FlexGrid::Clear() {
  cells_.clear();
  // Cell formats refer to pictures by their place in this list, so the list is emptied together
  // with the cells.
  pictures_.clear();
  changedStructure();
}

std::int32_t FlexGrid::RowData(int r) const {
  checkRow(r);
  return cells_.row(r).data;
}

void FlexGrid::setRowData(int r, std::int32_t v) {
  checkRow(r);
  cells_.row(r).data = v;
}

// ---- sizes ----

int FlexGrid::ColWidth(int c) const {
  if (c < 0 || c >= cols_) vb::raise(381);
  const int w = colWidth_[static_cast<std::size_t>(c)];
  // The default width is given in twips, never as -1; a hidden column gives 0.
  return w < 0 ? twipsFromPx(kDefaultColWidthPx) : w;
}

void FlexGrid::setColWidth(int c, int twips) {
  if (c < 0 || c >= cols_) vb::raise(381);
  // Any negative width becomes -1, the default, and 0 hides the column.
  colWidth_[static_cast<std::size_t>(c)] = std::max(-1, twips);
  // Redraw off: the widths go to the view together when it is switched back on.
  if (redraw_) applyColumn(c);
  else layoutDue_ = true;
}

int FlexGrid::RowHeight(int r) const {
  if (r < 0 || r >= Rows()) vb::raise(381);
  const int h = rowHeightTwips(r);
  return h < 0 ? twipsFromPx(defaultRowHeightPx()) : h;
}

void FlexGrid::setRowHeight(int r, int twips) {
  if (r < 0 || r >= Rows()) vb::raise(381);
  auto& row = cells_.row(r);
  // Taken off first and added again below if due, so the count is right in all four cases, such as
  // hiding a row that is already hidden: minus one, plus one.
  if (row.height == 0) --hiddenRows_;
  row.height = std::max(-1, twips);
  if (row.height == 0) ++hiddenRows_;
  // The header's height is the view's own: a change to it, or to a row the view knows,
  // lays the view out again.
  if (!redraw_) {
    if (r < shownRows_) dirty_ = true;
  } else if (!dirty_) {
    applyRow(r);
  }
}

int FlexGrid::ColAlignment(int c) const {
  if (c < 0 || c >= cols_) vb::raise(381);
  const int a = colAlign_[static_cast<std::size_t>(c)];
  return a < 0 ? flexAlignGeneral : a;
}

void FlexGrid::setColAlignment(int c, int a) {
  if (c < 0 || c >= cols_) vb::raise(381);
  // The value is kept as given. A negative one reads back as the general alignment and leaves body
  // cells without an alignment of their own to be placed by content.
  colAlign_[static_cast<std::size_t>(c)] = a;
  if (redraw_) model_->rowsChanged(0, model_->rowCount() - 1);
  else dirty_ = true;
}

// Room for the vertical bar is taken off whenever that bar is allowed, shown or not, so the width
// does not jump as rows come and go.
int FlexGrid::ClientWidth() const {
  int w = width() - view_->frameWidth() * 2;
  if (scrollBars_ & 2) w -= view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return twipsFromPx(std::max(0, w));
}

// Height left for body rows, reckoned from the grid's own sizes rather than asked of the view,
// whose layout may lag behind rows just added. The horizontal bar counts only if it is allowed and
// the columns are wider than the inside of the frame; hidden columns add nothing.
int FlexGrid::clientHeightPx() const {
  const int frame = view_->frameWidth() * 2;
  int h = height() - frame;
  if (fixedRows_ > 0) h -= rowHeightPx(0);
  if (scrollBars_ & 1) {
    int total = 0;
    for (int c = 0; c < cols_; ++c) total += colWidth_[static_cast<std::size_t>(c)] == 0 ? 0 : colWidthPx(c);
    if (total > width() - frame) h -= view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  }
  return h;
}

// A row counts as visible if its top edge is, even when it is cut below; ensureRowVisible goes
// further. With 100 pixels of room, rows of 20 and row 1 at the top, row 5 starts at 80 and is
// visible, while row 6 starts at 100 and is not.
bool FlexGrid::RowIsVisible(int r) const {
  checkRow(r);
  if (rowHeightTwips(r) == 0) return false;
  if (r < fixedRows_) return true;
  if (r < topRow_) return false;
  const int client = clientHeightPx();
  int y = 0;
  for (int i = topRow_; i < r; ++i) {
    y += rowHeightPx(i) * (rowHeightTwips(i) == 0 ? 0 : 1);
    if (y >= client) return false;
  }
  return y < client;
}

int FlexGrid::ScrollLeft() const { return twipsFromPx(view_->horizontalScrollBar()->value()); }

int FlexGrid::CellLeft() const {
  int left = 0;
  for (int c = 0; c < col_; ++c) left += ColWidth(c);
  return left - ScrollLeft();
}

// Finds the highest row from which the rows down to the last still fit, and the gap left above it.
// With 100 pixels and rows of 30, three rows make 90 and the gap is 10. Hidden rows are skipped,
// and a last row too tall to fit still makes a page. If all fit, the page starts at the first
// unfixed row with no gap.
FlexGrid::LastPage FlexGrid::lastPage() const {
  const int client = clientHeightPx();
  int top = -1;
  int height = 0;
  for (int r = Rows() - 1; r >= fixedRows_; --r) {
    if (rowHeightTwips(r) == 0) continue;
    const int h = rowHeightPx(r);
    if (top >= 0 && height + h > client) return {top, client - height};
    height += h;
    top = r;
  }
  return {fixedRows_, 0};
}

// In twips from the top of the grid, fixed rows included. A fixed row is not moved by scrolling,
// so its position is a plain sum; any other is reckoned from the row the view really shows at the
// top.
int FlexGrid::CellTop() const {
  int top = 0;
  if (row_ < fixedRows_) {
    for (int r = 0; r < row_; ++r) top += RowHeight(r);
    return top;
  }
  for (int r = 0; r < fixedRows_; ++r) top += RowHeight(r);
  // From the row the view shows at the top: a TopRow on or past the last page (the windows
  // scroll to their newest rows by setting it to the last one) leaves the view there.
  const LastPage page = lastPage();
  const bool atLastPage = topRow_ >= page.top;
  const int shownTop = atLastPage ? page.top : topRow_;
  // At most one of these two loops runs. A current row above the shown top gets the heights
  // between taken off, so an editor laid by this value moves up with its row.
  for (int r = shownTop; r < row_; ++r) top += RowHeight(r);
  for (int r = row_; r < shownTop; ++r) top -= RowHeight(r);
  if (atLastPage) top += twipsFromPx(page.gapPx);
  return top;
}

int FlexGrid::CellWidth() const { return ColWidth(col_); }
int FlexGrid::CellHeight() const { return RowHeight(row_); }

// ---- cell formats ----

std::uint32_t FlexGrid::CellBackColor() const {
  const CellFormat* f = formatIf(row_, col_);
  // A cell with no colour of its own gives 0, the same as one set to black.
  return f && f->back != kNoColor ? f->back : 0;
}

// With FillStyle 0 only the current cell is changed, otherwise the whole range between Row/Col and
// RowSel/ColSel. Cells are all changed first and the view told once after.
void FlexGrid::formatCells(FlexGridCells::Change what, std::uint32_t value) {
  checkCell(row_, col_);
  if (fillStyle_ == 0) {
    cells_.changeFormat(row_, col_, what, value);
    changedCell(row_, col_);
    return;
  }
  const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
  const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  for (int r = r1; r <= r2; ++r) {
    // When the range spans the full width, the row is changed in one call instead of cell by cell.
    if (c1 == 0 && c2 == cols_ - 1) cells_.changeRowFormat(r, what, value);
    else
      for (int c = c1; c <= c2; ++c) cells_.changeFormat(r, c, what, value);
  }
  if (!redraw_) {
    changedOffRows(r1, r2);
  } else if (r1 < headerRows()) {
    // The range starts in the header and may run on into the body, so both are told. If it ends in
    // the header too, the last view row is negative and rowsChanged does nothing.
    model_->headerChanged();
    model_->rowsChanged(0, std::min(model_->rowCount() - 1, r2 - headerRows()));
  } else {
    model_->rowsChanged(r1 - headerRows(), r2 - headerRows());
  }
  if (redraw_ && mergeCells_ != 0) applySpans();
}

void FlexGrid::setCellBackColor(std::uint32_t bgr) {
  formatCells(FlexGridCells::Change::Back, bgr & 0xFFFFFF);
}

std::uint32_t FlexGrid::CellForeColor() const {
  const CellFormat* f = formatIf(row_, col_);
  return f && f->fore != kNoColor ? f->fore : 0;
}

void FlexGrid::setCellForeColor(std::uint32_t bgr) {
  formatCells(FlexGridCells::Change::Fore, bgr & 0xFFFFFF);
}

bool FlexGrid::CellFontBold() const {
  const CellFormat* f = formatIf(row_, col_);
  // A negative value means that the cell does not say, and the grid's font decides.
  return f && f->bold >= 0 ? f->bold != 0 : font().bold();
}

void FlexGrid::setCellFontBold(bool on) {
  formatCells(FlexGridCells::Change::Bold, on ? 1u : 0u);
}

int FlexGrid::CellAlignment() const {
  const CellFormat* f = formatIf(row_, col_);
  if (f && f->align >= 0) return f->align;
  return row_ < fixedRows_ ? flexAlignLeftCenter : ColAlignment(col_);
}

void FlexGrid::setCellAlignment(int a) {
  // 9 is allowed besides the nine placements 0 to 8: qtAlignment takes it as alignment by content.
  // Being non-negative, it also overrides the column's alignment for this cell.
  formatCells(FlexGridCells::Change::Align, static_cast<std::uint32_t>(std::clamp(a, 0, 9)));
}

QPixmap FlexGrid::CellPicture() const {
  const QPixmap* picture = pictureOf(formatIf(row_, col_));
  return picture ? *picture : QPixmap();
}

// The pointer leads into the list of pictures. Adding a picture may move the list and Clear
// empties it, so it should not be kept past either.
const QPixmap* FlexGrid::pictureOf(const CellFormat* f) const {
  if (!f || f->picture < 0 || f->picture >= static_cast<int>(pictures_.size())) return nullptr;
  return &pictures_[static_cast<std::size_t>(f->picture)];
}

// Copies of one QPixmap share a cache key, so an icon set on a thousand cells is held once. The
// search runs through the whole list, which suits a few distinct pictures rather than one for each
// cell.
int FlexGrid::pictureIndex(const QPixmap& p) {
  if (p.isNull()) return -1;
  for (std::size_t i = 0; i < pictures_.size(); ++i)
    if (pictures_[i].cacheKey() == p.cacheKey()) return static_cast<int>(i);
  pictures_.push_back(p);
  return static_cast<int>(pictures_.size() - 1);
}

void FlexGrid::setCellPicture(const QPixmap& p) { setCellPictureAt(row_, col_, p); }

void FlexGrid::setBackColor(std::uint32_t bgr) {
  backColor_ = bgr & 0xFFFFFF;
  changedStructure();
}

void FlexGrid::setForeColor(std::uint32_t bgr) {
  foreColor_ = bgr & 0xFFFFFF;
  changedStructure();
}

std::uint32_t FlexGrid::BackColorSel() const {
  return backColorSel_ == kNoColor ? bgrFromColor(palette().color(QPalette::Highlight)) : backColorSel_;
}

void FlexGrid::setBackColorSel(std::uint32_t bgr) {
  backColorSel_ = bgr & 0xFFFFFF;
  changedSelection(0, Rows() - 1);
}

// With 0, applySpans removes the spans and sets none. With Redraw off the rebuild that follows
// later works them out.
void FlexGrid::setMergeCells(int m) {
  mergeCells_ = m;
  if (redraw_) applySpans();
  else dirty_ = true;
}

bool FlexGrid::MergeRow(int r) const {
  checkRow(r);
  return cells_.row(r).merge;
}

void FlexGrid::setMergeRow(int r, bool on) {
  checkRow(r);
  cells_.row(r).merge = on;
  if (redraw_) applySpans();
  else dirty_ = true;
}

// ---- sorting ----

void FlexGrid::Sort(int how) { Sort(how, SortWatch()); }

// The total against which progress is shown, an estimate and not a limit. For 1000 rows and one
// column it is 1000 + 1000 * (10 + 1) = 12000.
std::int64_t FlexGrid::SortSteps(std::int64_t rows, int columns) {
  // A step for each cell's number read, then one for each comparison of a merge sort.
  return rows * columns + rows * (std::bit_width(static_cast<std::uint64_t>(rows)) + 1);
}

// Sorts the rows below the fixed ones by the columns from Col to ColSel, the leftmost first and
// the next ones to break ties. False means only that the watch stopped it; an unknown order or
// fewer than two rows counts as done.
bool FlexGrid::Sort(int how, const SortWatch& watch) {
  if (how < flexSortGenericAscending || how > flexSortNumericDescending) return true;
  const int first = fixedRows_;
  if (Rows() - first < 2) return true;
  const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  const int width = c2 - c1 + 1;
  const std::size_t rows = static_cast<std::size_t>(Rows() - first);
  const bool numeric = how == flexSortNumericAscending || how == flexSortNumericDescending;
  const bool descending = how == flexSortGenericDescending || how == flexSortNumericDescending;

  // Every cell's number is read once, not at each of its comparisons. A numeric sort
  // takes a text that is no number as 0; a generic one compares two numbers by value and
  // anything else as text.
  struct Stopped {};
  const std::int64_t keys = static_cast<std::int64_t>(rows) * width;
  const std::int64_t total = SortSteps(static_cast<std::int64_t>(rows), width);
  std::int64_t done = 0;
  const auto step = [&] {
    // The watch is asked at every 16384th step, so that its cost does not weigh on the
    // comparisons. The count is held to the total because the real number of comparisons may pass
    // the estimate. A refusal is thrown, as there is no other way out of a running sort.
    if (watch && (++done & 0x3FFF) == 0 && !watch(std::min(done, total), total)) throw Stopped{};
  };
  std::vector<double> value(static_cast<std::size_t>(keys));
  // Left empty in a numeric sort, where compareCell never looks at it.
  std::vector<bool> isNumber(numeric ? 0 : static_cast<std::size_t>(keys));
  try {
    for (std::size_t r = 0; r < rows; ++r)
      for (int c = 0; c < width; ++c) {
        const std::size_t k = r * static_cast<std::size_t>(width) + static_cast<std::size_t>(c);
        const QStringView t = textView(first + static_cast<int>(r), c1 + c);
        if (numeric) {
          value[k] = numericKey(t);
        } else {
          double d = 0;
          isNumber[k] = parseNumber(t, d);
          value[k] = d;
        }
        step();
      }
    const auto compareCell = [&](int a, int b, int c) -> int {
      // Keys lie row by row. With two key columns, the second key of the fourth sorted row is at 3
      // * 2 + 1 = 7; a and b are grid rows, so the fixed rows are taken off first.
      const std::size_t ka = static_cast<std::size_t>(a - first) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c - c1);
      const std::size_t kb = static_cast<std::size_t>(b - first) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c - c1);
      if (numeric || (isNumber[ka] && isNumber[kb]))
        return value[ka] < value[kb] ? -1 : value[ka] > value[kb] ? 1 : 0;
      return text::compare(textView(a, c), textView(b, c));
    };
    // An exception out of a comparison leaves the rows as they were: only a list of their
    // places is sorted until the end.
    cells_.sortRows(first, [&](int a, int b) {
      step();
      for (int c = c1; c <= c2; ++c) {
        const int r = compareCell(a, b, c);
        // Descending turns the test round instead of negating the result, so equal rows give false
        // both ways. A sort needs such a strict order.
        if (r != 0) return descending ? r > 0 : r < 0;
      }
      return false;
    });
  } catch (const Stopped&) {
    return false;
  }
  // Any row may have moved, so the view is rebuilt. Row and RowSel keep their numbers and may now
  // stand on other contents.
  changedStructure();
  // The last call reports completion. Its answer is not read, for the rows are already in place.
  if (watch) watch(total, total);
  return true;
}

// ---- the user ----

void FlexGrid::moveTo(int r, int c, bool extend) {
  const int top = std::min(row_, rowSel_), bottom = std::max(row_, rowSel_);
  // Extending moves only the far end, while Row and Col stay as the anchor. No range is checked
  // here, so callers pass cells that exist.
  if (extend) {
    rowSel_ = r;
    colSel_ = c;
  } else {
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
  }
  changedSelection(top, bottom);
}

void FlexGrid::ensureRowVisible(int r) {
  if (r < fixedRows_) return;
  // Going up, the row simply becomes the top one. Going down, the top row advances only as far as
  // needed, so the row comes in at the bottom.
  if (r < topRow_) {
    setTopRow(r);
    return;
  }
  while (topRow_ < r && !RowIsVisible(r)) ++topRow_;
  // The row must show whole, not only its top.
  const int client = clientHeightPx();
  // With 100 pixels, rows of 30 and row 1 at the top, row 4 starts at 90 and passes the first
  // test, but rows 1 to 4 make 120. One step takes off 30 and leaves row 2 at the top. The loop
  // stops at the row itself, so one taller than the grid ends at the top.
  int y = 0;
  for (int i = topRow_; i <= r; ++i) y += rowHeightTwips(i) == 0 ? 0 : rowHeightPx(i);
  while (topRow_ < r && y > client) {
    y -= rowHeightTwips(topRow_) == 0 ? 0 : rowHeightPx(topRow_);
    ++topRow_;
  }
  applyTopRow();
}

// Moves the current cell for a key and scrolls it into view. True means that the key belongs to
// the grid, even if the cell was already at the edge and did not move; false means that the grid
// has no use for it.
bool FlexGrid::navigate(int keyCode, int shift) {
  if (Rows() <= fixedRows_ || cols_ == 0) return false;
  const int firstRow = fixedRows_, lastRow = Rows() - 1;
  const int firstCol = std::min(fixedCols_, cols_ - 1), lastCol = cols_ - 1;
  const bool extend = (shift & vbShiftMask) != 0;
  // With Shift the far end of the selection moves on from where it stands, and the anchor stays.
  int r = extend ? rowSel_ : row_;
  int c = extend ? colSel_ : col_;
  // A page is one row less than fits, so a row of the old page stays in sight: 200 pixels with
  // rows of 20 give 9. It is at least 1, so the key still moves in a very low grid.
  const int page = std::max(1, clientHeightPx() / std::max(1, defaultRowHeightPx()) - 1);
  switch (keyCode) {
    case vbKeyUp: r = std::max(firstRow, r - 1); break;
    case vbKeyDown: r = std::min(lastRow, r + 1); break;
    case vbKeyPageUp: r = std::max(firstRow, r - page); break;
    case vbKeyPageDown: r = std::min(lastRow, r + page); break;
    case vbKeyLeft: c = std::max(firstCol, c - 1); break;
    case vbKeyRight: c = std::min(lastCol, c + 1); break;
    case vbKeyHome: (shift & vbCtrlMask) ? r = firstRow : c = firstCol; break;
    case vbKeyEnd: (shift & vbCtrlMask) ? r = lastRow : c = lastCol; break;
    default: return false;
  }
  // Hidden rows are stepped over.
  const int step = r >= (extend ? rowSel_ : row_) ? 1 : -1;
  while (r >= firstRow && r <= lastRow && rowHeightTwips(r) == 0) r += step;
  // Only hidden rows were left in that direction: the cell stays where it is and the key still
  // counts as used.
  if (r < firstRow || r > lastRow) return true;
  r = std::clamp(r, firstRow, lastRow);
  moveTo(r, c, extend);
  ensureRowVisible(r);
  return true;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  QWidget* w = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::Wheel && (w == view_ || w == view_->viewport())) {
    // The grid does not scroll by the wheel itself: the wheel goes on to the form,
    // whose MouseWheel moves the grid as that form wants it.
    if (QWidget* form = parentForm()) {
      auto* wheel = static_cast<QWheelEvent*>(event);
      // The position is turned into the form's coordinates, as the event was made for a child
      // widget and the form would otherwise read it as a place of its own.
      const QPointF at = w->mapTo(form, wheel->position());
      QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
      QCoreApplication::sendEvent(form, &passed);
    }
    // Taken even when there is no form to pass it to, so the view never scrolls by the wheel on
    // its own.
    return true;
  }
  if (w == view_->horizontalHeader() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
    // The header stands for grid row 0, and the view's own indexes never name it, so it is noted
    // here.
    mouseRow_ = 0;
    mouseCol_ = view_->horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
  }
  if (w == view_->viewport() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
    // The pressed cell becomes current before MouseDown is raised, as the forms expect.
    auto* m = static_cast<QMouseEvent*>(event);
    const QModelIndex under = view_->indexAt(m->position().toPoint());
    // -1 marks a place with no cell under it, such as the empty space below the last row.
    mouseRow_ = under.isValid() ? under.row() + headerRows() : -1;
    mouseCol_ = under.isValid() ? under.column() : -1;
    const bool press = event->type() == QEvent::MouseButtonPress;
    // A press starts a new selection and a move with the left button held extends it. A move is
    // judged by buttons(), since Qt gives no single button() for a move event.
    if ((press && m->button() == Qt::LeftButton) || (!press && (m->buttons() & Qt::LeftButton))) {
      const QModelIndex i = view_->indexAt(m->position().toPoint());
      if (i.isValid()) moveTo(i.row() + headerRows(), i.column(), !press);
    }
  }
  if (event->type() == QEvent::KeyPress && (w == view_ || w == view_->viewport())) {
    auto* k = static_cast<QKeyEvent*>(event);
    // The shared key handling goes first. If it takes the key, the grid does not navigate by it.
    if (Control::eventFilter(watched, event)) return true;
    // Left to the widget, so that the focus can move on to the next control instead of the key
    // ending here.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    bool handled = false;
    fromEventLoop([&] { handled = navigate(keyCodeFromQt(*k), shiftFromQt(k->modifiers())); });
    return true;  // the view's own cursor never moves: the grid keeps its cell itself
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // In this mode the highlight depends on the focus, so rows that may show it are repainted when
    // the focus comes or goes.
    if (highLight_ == 2) changedSelection(0, Rows() - 1);
  }
  return Control::eventFilter(watched, event);
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
  Control::resizeEvent(e);
  // A new height changes how far the view can scroll, so the wanted top row is set again. One that
  // lay past the last page may now be reached.
  applyTopRow();
}

void FlexGrid::showEvent(QShowEvent* e) {
  Control::showEvent(e);
  applyTopRow();
}

void FlexGrid::changeEvent(QEvent* e) {
  Control::changeEvent(e);
  // The default row height comes from the font, so the rows have to be laid out again.
  if (e->type() == QEvent::FontChange && redraw_) applyView();
}

}  // namespace vb
