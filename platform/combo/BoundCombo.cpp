#include "BoundCombo.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include "CommandButton.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "Runtime.h"
#include "RussianText.h"
#include "TextBox.h"
#include "Twips.h"
#include "VbError.h"

namespace vb {

const ComboVariant kMyComboBoxVariant{
    .name = "myComboBox",
    .defaultFlexRows = 20,
    .reportsOwnErrors = true,
    .hasButtons = true,
    .hasReadOnly = true,
    .hasAutoInsert = true,
    .hasAllRowCode = true,
    .zebraRows = true,
    .unlocksOnLoad = true,
    .enterClosesList = false,
    .escapeInGridRaisesNoFind = true,
    .upStopsAtFirstRow = true,
    .boundedScroll = true,
    .rezaltChecksIndex = true,
    .textExistChecksColumn = true,
};

const ComboVariant kOcxComboBoxVariant{
    .name = "ocxComboBox",
    .defaultFlexRows = 8,
    .reportsOwnErrors = false,
    .hasButtons = false,
    .hasReadOnly = false,
    .hasAutoInsert = false,
    .hasAllRowCode = false,
    .zebraRows = false,
    .unlocksOnLoad = false,
    .enterClosesList = true,
    .escapeInGridRaisesNoFind = false,
    .upStopsAtFirstRow = false,
    .boundedScroll = false,
    .rezaltChecksIndex = false,
    .textExistChecksColumn = false,
};

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0xEBEBEB;

// The combo's text box keeps Enter for itself (Enter takes a row, it does not press the
// form's default button) and reports a click, which opens a read-only combo's list.
class SeekTextBox final : public TextBox {
 public:
  using TextBox::TextBox;

 protected:
  bool enterGoesToDefaultButton() const override { return false; }
  bool clickOnMouseUp() const override { return true; }
};

// Nothing of the grid is painted while it is being filled; the grid paints once after.
class RedrawOff {
 public:
  explicit RedrawOff(FlexGrid& g) : g_(g), was_(g.Redraw()) { g_.setRedraw(false); }
  ~RedrawOff() { g_.setRedraw(was_); }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  FlexGrid& g_;
  bool was_;
};

QString fieldText(dao::Recordset& rs, int i) {
  const Variant v = rs.Fields(i).Value();
  return v.isNull() ? QString() : v.toString();
}

bool hasRecords(const dao::Recordset& rs) { return !(rs.Bof() && rs.Eof()); }

// A chosen code that positions nothing: never chosen, or 0.
bool noCode(const Variant& v) {
  if (v.isEmpty() || v.isNull()) return true;
  if (v.isString() && v.stringRef().isEmpty()) return true;
  return v.isNumeric() && v.toDouble() == 0;
}

}  // namespace

BoundCombo::BoundCombo(QWidget* container, const QString& name, const ComboVariant& variant)
    : Control(container, name), variant_(variant) {
  const int designWidth = variant_.hasButtons ? 3870 : 3915;
  txtSeek_ = new SeekTextBox(this, QStringLiteral("txtSeek"));
  txtSeek_->Move(0, 0, 3870, 315);
  addPart(txtSeek_);
  // A form that gives the control the focus gives it to the text box: the keys the
  // worker presses next go there, not to the frame around it.
  setFocusProxy(txtSeek_);

  fgrSeek_ = new FlexGrid(this, QStringLiteral("fgrSeek"));
  fgrSeek_->setFixedRows(0);
  fgrSeek_->setFixedCols(0);
  fgrSeek_->setRows(0);
  fgrSeek_->setSelectionMode(1);
  QFont gridFont(QStringLiteral("Arial"));
  gridFont.setPointSizeF(8.25);
  fgrSeek_->QWidget::setFont(gridFont);
  fgrSeek_->Move(0, 315, designWidth - 15, 30);
  fgrSeek_->hide();
  addPart(fgrSeek_);

  if (variant_.hasButtons) {
    cmbOpen_ = new CommandButton(this, QStringLiteral("cmbOpen"), QStringLiteral("▾"));
    cmbOpen_->Move(3585, 10, 285, 300);
    addPart(cmbOpen_);
    cmbClear_ = new CommandButton(this, QStringLiteral("cmbClear"), QStringLiteral("✕"));
    cmbClear_->Move(3585, 10, 285, 290);
    cmbClear_->setToolTipText(QStringLiteral("Очистить значение списка"));
    cmbClear_->hide();
    addPart(cmbClear_);
    // A list opened by its button takes the keys, as one opened by typing does: the
    // button keeps no focus the worker's Down and Enter would be lost to.
    cmbOpen_->Click = [this] {
      if (open_) {
        FlexClose();
        return;
      }
      openByUser();
      if (open_ && !keysIgnored()) txtSeek_->SetFocus();
    };
    cmbClear_->Click = [this] { cmbClear_Click(); };
  }

  txtSeek_->Change = [this] { txtSeek_Change(); };
  txtSeek_->KeyDown = [this](int& k, int s) { txtSeek_KeyDown(k, s); };
  txtSeek_->KeyPress = [this](int& k) { txtSeek_KeyPress(k); };
  txtSeek_->MouseDown = [this](int, int, double, double) { txtSeek_MouseDown(); };
  txtSeek_->Click = [this] { txtSeek_Click(); };
  txtSeek_->GotFocus = [this] { txtSeek_GotFocus(); };
  txtSeek_->LostFocus = [this] { txtSeek_LostFocus(); };
  fgrSeek_->KeyDown = [this](int& k, int s) { fgrSeek_KeyDown(k, s); };
  fgrSeek_->MouseDown = [this](int b, int s, double x, double y) { fgrSeek_MouseDown(b, s, x, y); };
  fgrSeek_->Click = [this] { fgrSeek_Click(); };
  fgrSeek_->GotFocus = [this] { noChange_ = true; };
  fgrSeek_->Scroll = [this] { fgrSeek_Scroll(); };

  // The form sees the combo as one control.
  reportFocusAsOne();

  Control::setWidth(designWidth);
  Control::setHeight(315);
  layout();
}

// The list recordset goes with the control; the database stays with the form; a list
// drawn on another container goes too.
BoundCombo::~BoundCombo() {
  if (fgrSeek_->parentWidget() != this) delete fgrSeek_;
}

void BoundCombo::guarded(const char* suffix, const std::function<void()>& op) {
  if (!variant_.reportsOwnErrors) {
    op();
    return;
  }
  try {
    op();
  } catch (const Error& e) {
    showError(e, QString::fromLatin1(variant_.name) + QString::fromLatin1(suffix));
  }
}

// ---- properties ----

void BoundCombo::setDataBase(const dao::Database& db) {
  db_ = db;
  valueList_ = false;
  applyDefaults();
}

void BoundCombo::setDataBase(std::nullptr_t) {
  // A value list; the database given before stays referenced.
  valueList_ = true;
  applyDefaults();
}

void BoundCombo::applyDefaults() {
  regime_ = 1;
  listMode_ = 2;
  if (flexRows_ == 0) flexRows_ = variant_.defaultFlexRows;
  open_ = false;
  resizeHeld_ = false;
  justChosen_ = false;
  cleared_ = false;
  permitOpen_ = true;
  buttonVisible_ = false;
  buttonClearVisible_ = true;
}

QString BoundCombo::Text() const { return txtSeek_->Text(); }
void BoundCombo::setText(const QString& t) { txtSeek_->setText(t); }

std::int32_t BoundCombo::Code() const {
  const QString tag = txtSeek_->Tag();
  return tag.isEmpty() ? 0 : Variant(tag).toLong();
}

void BoundCombo::setCode(std::int32_t code) {
  txtSeek_->setTag(QString::number(code));
  if (!variant_.hasButtons || !buttonClearVisible_) return;
  cmbClear_->setVisible(code != 0);
  if (code != 0) cmbClear_->ZOrder(0);
}

bool BoundCombo::Locked() const { return txtSeek_->Locked(); }
void BoundCombo::setLocked(bool on) { txtSeek_->setLocked(on); }
bool BoundCombo::textBoxLocked() const { return txtSeek_->Locked(); }

void BoundCombo::setReadOnly(bool on) {
  readOnly_ = on;
  txtSeek_->setLocked(on);
}

void BoundCombo::setButtonVisible(bool on) {
  buttonVisible_ = on;
  if (!cmbOpen_) return;
  cmbOpen_->setVisible(on);
  if (on) cmbOpen_->ZOrder(0);
  placeClearButton();
}

void BoundCombo::setButtonClearListVisible(bool on) {
  buttonClearVisible_ = on;
  if (cmbClear_) cmbClear_->setVisible(on);
}

std::int32_t BoundCombo::WidthControl() const { return Width(); }

void BoundCombo::setWidthControl(std::int32_t newWidth) {
  resizeHeld_ = false;
  FlexClose();
  Control::setWidth(newWidth);
  if (site_) site_->resize(width(), site_->height());
  guarded(":UserControl_Resize ", [this] { layout(); });
  if (lastCol_ > 0) ColumnWidths();
}

void BoundCombo::setHeightControl(std::int32_t newHeight) {
  setControlHeight(newHeight);
  resizeHeld_ = false;
  guarded(":UserControl_Resize ", [this] { layout(); });
}

QString BoundCombo::Font() const { return txtSeek_->FontName(); }

void BoundCombo::setFont(const QString& name) {
  QFont f(name);
  f.setPointSizeF(txtSeek_->FontSize());
  txtSeek_->QWidget::setFont(f);
  fgrSeek_->QWidget::setFont(f);
}

void BoundCombo::FontSize(std::int16_t size) {
  txtSeek_->setFontSize(size);
  fgrSeek_->setFontSize(size);
}

// ---- sizes and layout ----

int BoundCombo::textBoxHeight() const { return txtSeek_->Height(); }
int BoundCombo::rowStep() const { return fgrSeek_->CellHeight() + 15; }

void BoundCombo::setControlHeight(int twips) {
  Control::setHeight(twips);
  if (site_) site_->resize(site_->width(), height());
}

void BoundCombo::setControlWidth(int twips) {
  Control::setWidth(twips);
  fgrSeek_->setWidth(twips);
  if (site_) site_->resize(width(), site_->height());
}

void BoundCombo::widenToLongestItem(int shownRows) {
  FlexGrid& g = *fgrSeek_;
  const QFontMetrics metrics(g.view()->font());
  const int padding = twipsFromPx(metrics.averageCharWidth() + 6);
  int extra = 0;
  int widest = -1;
  int widestCol = kTextCol;
  for (int c = 0; c < g.Cols(); ++c) {
    if (g.ColWidth(c) <= 0) continue;
    int needed = 0;
    // A list of thousands (every client) is measured by its first rows: the window opens
    // at once all the same.
    for (int r = 0; r < std::min(g.Rows(), 2000); ++r)
      needed = std::max(needed, twipsFromPx(metrics.horizontalAdvance(cell(r, c))));
    needed += padding;
    if (needed > g.ColWidth(c)) {
      extra += needed - g.ColWidth(c);
      g.setColWidth(c, needed);
    }
    if (g.ColWidth(c) > widest) {
      widest = g.ColWidth(c);
      widestCol = c;
    }
  }
  if (extra == 0) return;
  // A scroll bar takes its room when not every row is shown.
  if (shownRows < g.Rows()) extra += twipsFromPx(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  int wanted = txtSeek_->Width() + extra;
  // As far as the window leaves room to the right; the widest column gives back the rest.
  QWidget* host = site_ ? site_->parentWidget() : parentWidget();
  const QWidget* self = site_ ? site_.data() : this;
  if (host) {
    const int room = twipsFromPx(host->width() - self->x());
    if (wanted > room && room > txtSeek_->Width()) {
      g.setColWidth(widestCol, std::max(0, g.ColWidth(widestCol) - (wanted - room)));
      wanted = room;
    } else if (wanted > room) {
      return ColumnWidths();
    }
  }
  setControlWidth(wanted);
}

void BoundCombo::resizeEvent(QResizeEvent* e) {
  Control::resizeEvent(e);
  // While the list is (or was last) opened, the control's height is the list's, and
  // the text box keeps its own. A control sized while hidden hears of it only when it is
  // first shown, perhaps after its list was opened and closed meanwhile (a text set at
  // load searches the list): with the list closed that size is its form's, and the text
  // box and buttons follow it, or they would stand beyond the control's edge.
  const bool shownLate = !e->oldSize().isValid() && !open_;
  if (!resizeHeld_ || shownLate) guarded(":UserControl_Resize ", [this] { layout(); });
}

void BoundCombo::layout() {
  txtSeek_->setHeight(Height());
  txtSeek_->setWidth(Width());
  if (!variant_.hasButtons) return;
  const int left = txtSeek_->Left() + txtSeek_->Width() - cmbOpen_->Width();
  cmbOpen_->setHeight(Height() - 30);
  cmbOpen_->setLeft(left);
  placeClearButton();
}

// The clear button takes the ▼'s place when the ▼ is hidden; beside it, both shown, it
// stands just left of it: laid over the ▼ it would take every click meant to open the
// list once a value is chosen, and clear the value instead.
void BoundCombo::placeClearButton() {
  if (!variant_.hasButtons || !cmbClear_) return;
  const int left = cmbOpen_->Left();
  cmbClear_->setLeft(cmbOpen_->Visible() ? left - cmbClear_->Width() : left);
}

void BoundCombo::selectWholeRow(int row, int lastCol) {
  FlexGrid& g = *fgrSeek_;
  g.setRow(row);
  g.setCol(0);
  g.setColSel(lastCol);
  g.setRowSel(row);
}

QString BoundCombo::cell(int row, int col) const { return fgrSeek_->TextMatrix(row, col); }

// ---- loading ----

void BoundCombo::SetWidth(const std::vector<Variant>& cWidth) {
  widths_ = cWidth;
  lastCol_ = static_cast<int>(cWidth.size()) - 1;
  chosen_.assign(cWidth.size(), Variant());
}

void BoundCombo::ColumnWidths() {
  FlexGrid& g = *fgrSeek_;
  const int width = txtSeek_->Width();
  g.setWidth(width);
  g.setCols(lastCol_ + 1);
  RedrawOff quiet(g);
  for (int i = 0; i <= lastCol_; ++i) {
    if (i >= static_cast<int>(widths_.size())) vb::raise(err::SubscriptOutOfRange);
    g.setColWidth(i, static_cast<int>(roundHalfEven(widths_[static_cast<std::size_t>(i)].toDouble() * width)));
    g.setColAlignment(i, flexAlignLeftTop);
  }
  const int last = g.ColWidth(lastCol_);
  g.setColWidth(lastCol_, last > 10 ? last - 10 : 0);
}

void BoundCombo::pstSQL(const QString& vNewString, std::int16_t inReg, const QString& resALL, bool AutoInsert,
                        std::int16_t valAll) {
  autoInsert_ = variant_.hasAutoInsert && AutoInsert;
  listMode_ = inReg;
  allText_ = resALL;
  allCode_ = valAll;
  source_ = vNewString;
  guarded(": pstSQL", [this] {
    FlexGrid& g = *fgrSeek_;
    if (valueList_) {
      g.setRows(0);
      setControlHeight(textBoxHeight());
      ColumnWidths();
      LoadFlex();
      return;
    }
    if (!db_) throw Error(91, QStringLiteral("Переменная объекта или переменная блока With не задана"));
    // Only an editable recordset can take a typed text as a new record.
    dao::Recordset rs = db_->OpenRecordset(source_, autoInsert_ ? dao::dbOpenDynaset : dao::dbOpenSnapshot);
    if (!autoInsert_ && hasRecords(rs)) rs.MoveLast();
    rs_ = std::move(rs);
    if (listMode_ != 0 || hasRecords(rs_)) {
      if (variant_.unlocksOnLoad) txtSeek_->setLocked(false);
      ColumnWidths();
      LoadFlex();
    } else {
      g.Clear();
      g.setRows(0);
      g.setCols(rs_.FieldCount());
      setControlHeight(textBoxHeight());
      ListEmpty();
    }
  });
}

void BoundCombo::LoadFlex() {
  guarded(":LoadFlex", [this] { load(); });
}

int BoundCombo::allRowCodeText() const { return variant_.hasAllRowCode ? allCode_ : 0; }

void BoundCombo::load() {
  FlexGrid& g = *fgrSeek_;
  g.setVisible(false);
  {
    RedrawOff quiet(g);
    g.Clear();
    g.setRows(1);
    g.setRow(0);
    g.setRowSel(0);
    if (valueList_)
      loadValueList();
    else
      loadRecordset();
    g.setRows(g.Rows() - 1);  // the spare row after the last one filled
  }
  listRows_ = g.Rows();
  if (listRows_ == 0 && !refreshing_) ListEmpty();
  if (g.Rows() > 0) selectWholeRow(0, lastCol_);
  g.setVisible(true);  // still clipped below the text box until the list opens
}

void BoundCombo::loadValueList() {
  FlexGrid& g = *fgrSeek_;
  // A value list counts no records: typing always searches it.
  recordCount_ = 0;
  const bool allRow = listMode_ == 1 || listMode_ == 3 || (variant_.hasAllRowCode && listMode_ == 4);
  if (allRow) {
    g.setTextMatrix(0, kCodeCol, QString::number(allRowCodeText()));
    g.setTextMatrix(0, kTextCol, allText_);
    g.setRows(2);
    g.setRow(1);
  }
  const QStringList items = source_.isEmpty() ? QStringList() : source_.split(QLatin1Char(';'));
  qsizetype k = 0;
  while (k < items.size()) {
    for (int c = 0; c <= lastCol_; ++c) {
      // A row with an item missing stops the load where it is.
      if (k >= items.size()) vb::raise(err::SubscriptOutOfRange);
      g.setTextMatrix(g.Row(), c, items[k++]);
    }
    finishRow(false);
  }
}

void BoundCombo::loadRecordset() {
  FlexGrid& g = *fgrSeek_;
  const bool counting = listMode_ == 1 || listMode_ == 3 || (variant_.hasAllRowCode && listMode_ == 4);
  // The count belongs to this load alone. A count kept from an earlier load would fill
  // the text box with every row of a longer list and keep typing from searching it.
  recordCount_ = 0;
  if (counting && hasRecords(rs_)) {
    rs_.MoveLast();
    recordCount_ = static_cast<int>(rs_.RecordCount());
    if (recordCount_ > 1 || listMode_ == 3) {
      g.setTextMatrix(0, kCodeCol, QString::number(allRowCodeText()));
      g.setTextMatrix(0, kTextCol, allText_);
      g.setRows(2);
      g.setRow(1);
    }
    if (recordCount_ > 1 && listMode_ == 4) {
      g.setTextMatrix(0, kCodeCol, QString::number(allCode_));
      g.setTextMatrix(0, kTextCol, QString());
    }
  }
  if (!hasRecords(rs_)) return;
  rs_.MoveFirst();
  while (!rs_.Eof()) {
    for (int c = 0; c <= lastCol_; ++c) g.setTextMatrix(g.Row(), c, fieldText(rs_, c));
    if (recordCount_ == 1 && !refreshing_) {
      // The only record of a counted list is chosen at once, without an event.
      txtSeek_->setText(fieldText(rs_, kTextCol));
      txtSeek_->setTag(fieldText(rs_, kCodeCol));
    }
    finishRow(true);
    rs_.MoveNext();
  }
}

void BoundCombo::finishRow(bool databaseList) {
  FlexGrid& g = *fgrSeek_;
  g.setRows(g.Rows() + 1);
  g.setRow(g.Row() + 1);
  if (!variant_.zebraRows) return;
  const bool odd = g.Row() % 2 == 1;
  const std::uint32_t colour = databaseList ? (odd ? kGrey : kWhite) : (odd ? kWhite : kGrey);
  for (int c = 0; c < g.Cols(); ++c) {
    g.setCol(c);
    g.setCellBackColor(colour);
  }
}

void BoundCombo::RefreshList() {
  if (open_ || valueList_ || !db_ || source_.isEmpty() || !rs_.isOpen()) return;
  try {
    dao::Recordset rs = db_->OpenRecordset(source_, autoInsert_ ? dao::dbOpenDynaset : dao::dbOpenSnapshot);
    if (!autoInsert_ && hasRecords(rs)) rs.MoveLast();
    rs_ = std::move(rs);
    refreshing_ = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{refreshing_};
    FlexGrid& g = *fgrSeek_;
    if (listMode_ != 0 || hasRecords(rs_)) {
      ColumnWidths();
      load();
    } else {
      g.Clear();
      g.setRows(0);
      listRows_ = 0;
    }
  } catch (const Error& e) {
    // The list stays as it was last read.
    showError(e, QString::fromLatin1(variant_.name) + QStringLiteral(":Requery"));
  }
}

void BoundCombo::openByUser() {
  if (open_) return;
  RefreshList();
  FlexOpen();
}

// ---- opening and closing ----

void BoundCombo::FlexOpen() {
  resizeHeld_ = true;
  justChosen_ = false;
  guarded(":FlexOpen", [this] {
    if (!permitOpen_ && !(variant_.hasReadOnly && readOnly_)) return;
    FlexGrid& g = *fgrSeek_;
    if (g.Rows() == 0) {
      open_ = true;
      return;
    }
    int n = std::min<std::int32_t>(listRows_, flexRows_);
    const int step = rowStep();
    // The rows and the list's frame round them: the last row stands whole too.
    const int frame = twipsFromPx(2 * g.view()->frameWidth());
    if (!open_) closedWidth_ = Width();
    setControlHeight(textBoxHeight() + n * step + frame);
    // The list opens as wide as its longest item, wider than the box when it must.
    widenToLongestItem(n);
    // The list grows over the controls below the combo.
    raise();
    if (site_) site_->raise();
    g.setTop(textBoxHeight());
    g.setHeight(step * n + frame);
    g.setLeft(0);
    n = dropListWhole(n);
    g.setVisible(true);
    g.setTopRow(0);
    g.setScrollBars(2);
    // The list opens on the row the box shows (a form may have shown a value without a
    // choice through the list: the client card shows its client so), else on the row last
    // chosen: Enter takes the row the box names, so the row the worker sees highlighted
    // is the one Enter takes.
    int row = rowNamed(Text());
    if (row < 0 && !noCode(lastCode_)) {
      const QString code = lastCode_.toString();
      for (int r = 0; r < g.Rows() && row < 0; ++r)
        if (cell(r, kCodeCol) == code) row = r;
    }
    row = std::max(row, 0);
    if (n > 0 && row >= n) g.setTopRow(row - n + 1);
    selectWholeRow(row, g.Cols() - 1);
    open_ = true;
    if (QWidget* w = window(); w && w != watchedWindow_) {
      if (watchedWindow_) watchedWindow_->removeEventFilter(this);
      w->installEventFilter(this);
      watchedWindow_ = w;
    }
  });
}

// A container clips what stands beyond its edge: a list dropped from a combo near the
// bottom of its frame or tab page would show only its first rows, the others neither
// seen nor clicked. Such a list is drawn instead on the nearest container round the
// combo that holds it whole (up to the window's own area), over the frames between;
// where even that has no room below the box, above the box when it has room there, else
// with as many rows as fit, the others scrolled to. The combo itself stays the box.
int BoundCombo::dropListWhole(int rows) {
  // A window not shown has no place on the screen to find room in.
  if (!isVisible()) return rows;
  FlexGrid& g = *fgrSeek_;
  const QRect list(QPoint(0, pxFromTwips(textBoxHeight())), g.size());
  const auto inside = [&](const QWidget* w) {
    return QRect(QPoint(0, 0), w->size()).contains(QRect(mapTo(w, list.topLeft()), list.size()));
  };
  // The containers round the combo up to the window's own area, and the outermost that
  // cuts the list where it stands.
  std::vector<QWidget*> chain;
  for (QWidget* w = (site_ ? site_.data() : this)->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
    chain.push_back(w);
  int cutBy = -1;
  for (int i = 0; i < static_cast<int>(chain.size()); ++i)
    if (!inside(chain[static_cast<std::size_t>(i)])) cutBy = i;
  if (cutBy < 0) return rows;
  QWidget* host = chain[static_cast<std::size_t>(std::min<int>(cutBy + 1, static_cast<int>(chain.size()) - 1))];
  const int step = pxFromTwips(rowStep());
  const int frame = list.height() - rows * step;
  const QPoint box = mapTo(host, QPoint(0, 0));
  const int below = host->height() - (box.y() + list.top());
  QRect placed(QPoint(box.x(), box.y() + list.top()), list.size());
  bool above = false;
  if (placed.height() > below) {
    if (placed.height() > box.y())
      rows = std::max(1, std::min(rows, (std::max(below, box.y()) - frame) / std::max(1, step)));
    placed.setHeight(rows * step + frame);
    above = placed.height() > below;
    if (above) placed.moveBottom(box.y() - 1);
  }
  // The list keeps its left edge on the box's, as far as the container allows.
  if (placed.right() >= host->width()) placed.moveLeft(std::max(0, host->width() - placed.width()));
  // Dropped below the box, the combo keeps its height over the list as a combo whose list
  // is not cut does; opened above it, the combo is the box.
  setControlHeight(above ? textBoxHeight() : textBoxHeight() + twipsFromPx(placed.height()));
  g.setParent(host);
  g.setGeometry(placed);
  g.raise();
  return rows;
}

void BoundCombo::bringListHome() {
  FlexGrid& g = *fgrSeek_;
  if (g.parentWidget() == this) return;
  g.setParent(this);
  g.Move(0, textBoxHeight(), Width(), 0);
}

void BoundCombo::hideEvent(QHideEvent* e) {
  // A list drawn on another container goes with the combo that is hidden.
  if (fgrSeek_->parentWidget() != this) {
    bringListHome();
    if (open_) setControlHeight(textBoxHeight());
  }
  Control::hideEvent(e);
}

bool BoundCombo::eventFilter(QObject* watched, QEvent* event) {
  // The window's own events are only looked at: they are not the control's.
  if (watched == watchedWindow_) {
    // Looked at once the deactivation is over: a window that is closing, or that is
    // active again by then, is left alone.
    if (event->type() == QEvent::WindowDeactivate && open_)
      QTimer::singleShot(0, this, [this] {
        QWidget* w = watchedWindow_;
        if (open_ && w && w->isVisible() && !w->isActiveWindow() && !keysIgnored()) FlexClose();
      });
    return false;
  }
  return Control::eventFilter(watched, event);
}

void BoundCombo::FlexClose() {
  if (keysIgnored()) return;
  if (Text().isEmpty()) txtSeek_->setTag(QStringLiteral("0"));
  fgrSeek_->setVisible(false);
  bringListHome();
  fgrSeek_->setHeight(0);
  setControlHeight(textBoxHeight());
  const int box = closedWidth_ > 0 ? closedWidth_ : Width();
  closedWidth_ = 0;
  if (Width() != box || txtSeek_->Width() != box) {
    // Back to the box's width, the text box, its buttons and the columns with it.
    setControlWidth(box);
    guarded(":FlexClose", [this] { layout(); });
    if (lastCol_ > 0 && static_cast<int>(widths_.size()) > lastCol_) ColumnWidths();
  }
  open_ = false;
  noChange_ = false;
  FlexCloseEvent();
}

void BoundCombo::FlexVisible(bool blVisible) { fgrSeek_->setVisible(blVisible); }

// ---- positioning and list functions ----

void BoundCombo::SetPositionFlex(QString& stIn) {
  if (!stIn.isEmpty()) stIn = stIn.toUpper();
  FlexGrid& g = *fgrSeek_;
  for (int r = 0; r < g.Rows(); ++r) {
    if (!text::startsWith(cell(r, kTextCol), stIn)) continue;
    g.setTopRow(r);
    selectWholeRow(r, lastCol_);
    txtSeek_->setTag(cell(r, kCodeCol));
    return;
  }
}

bool BoundCombo::TextExist(QString& stIn, std::int16_t ColTest) {
  if (stIn.isEmpty()) return false;
  FlexGrid& g = *fgrSeek_;
  if (variant_.textExistChecksColumn && ColTest > g.Cols() - 1) return false;
  stIn = stIn.toUpper();
  for (int r = 0; r < g.Rows(); ++r)
    if (text::equal(cell(r, ColTest), stIn)) return true;
  return false;
}

void BoundCombo::SetTextByCode(std::int32_t code) {
  FlexGrid& g = *fgrSeek_;
  for (int r = 0; r < g.Rows(); ++r) {
    const QString c = cell(r, kCodeCol);
    double d = 0;
    if (!parseNumber(c, d) || d != code) continue;
    setText(cell(r, kTextCol));
    txtSeek_->setTag(c);
    FlexClose();
  }
}

void BoundCombo::SetFirstRowToCombo() {
  if (fgrSeek_->Rows() == 0) return;
  setText(cell(0, kTextCol));
  txtSeek_->setTag(cell(0, kCodeCol));
  for (int i = 0; i <= lastCol_ && i < static_cast<int>(chosen_.size()); ++i) chosen_[static_cast<std::size_t>(i)] = cell(0, i);
}

void BoundCombo::SetFirstRowToCombo2() {
  if (fgrSeek_->Rows() == 0) return;
  setText(cell(0, kTextCol) + QLatin1Char(' ') + cell(0, 3));
  txtSeek_->setTag(cell(0, kCodeCol));
  for (int i = 0; i <= lastCol_ && i < static_cast<int>(chosen_.size()); ++i) chosen_[static_cast<std::size_t>(i)] = cell(0, i);
}

void BoundCombo::SetRowBold(std::int32_t row, bool bBold) {
  guarded(":SetRowBold", [&] {
    FlexGrid& g = *fgrSeek_;
    g.setRow(row);
    for (int c = 0; c < g.Cols(); ++c) {
      g.setCol(c);
      g.setCellFontBold(bBold);
    }
  });
}

void BoundCombo::RenameColumnContext(std::int16_t col, const QString& ValSeek, const QString& ValRepl) {
  FlexGrid& g = *fgrSeek_;
  for (int r = 1; r < g.Rows(); ++r) {
    const QString c = cell(r, col);
    if (!c.isEmpty() && c == ValSeek) g.setTextMatrix(r, col + 1, ValRepl);
  }
}

Variant BoundCombo::Rezalt(std::int16_t Num) const {
  if (Num < 0 || Num >= static_cast<int>(chosen_.size())) {
    if (variant_.rezaltChecksIndex) return Variant();
    vb::raise(err::SubscriptOutOfRange);
  }
  return chosen_[static_cast<std::size_t>(Num)];
}

void BoundCombo::RezaltSet(std::int16_t Num, const Variant& Val) {
  if (Num < 0 || Num >= static_cast<int>(chosen_.size())) return;
  chosen_[static_cast<std::size_t>(Num)] = Val;
}

std::int32_t BoundCombo::RowsCount() const { return fgrSeek_->Rows(); }

void BoundCombo::MouseWheel(std::int32_t, std::int32_t Rotation, std::int32_t, std::int32_t) {
  FlexGrid& g = *fgrSeek_;
  if (flexRows_ >= g.Rows()) return;
  try {
    if (Rotation > 0)
      g.setTopRow(std::max(0, g.TopRow() - 1));
    else
      g.setTopRow(std::min(g.Rows() - 1, g.TopRow() + 1));
  } catch (const Error&) {
    // A turn of the wheel never bothers the user.
  }
}

Variant BoundCombo::NZES(const Variant& InputV, const Variant& Replace) {
  if (InputV.isNull() || InputV.isEmpty()) return Replace;
  if (InputV.isString() && InputV.stringRef().isEmpty()) return Replace;
  return InputV;
}

// ---- adding a typed text to the list's table ----

std::int32_t BoundCombo::AddNewRecord(const QString& text) {
  std::int32_t id = 0;
  guarded(":AddNewRecord", [&] {
    const QString prompt =
        QStringLiteral("Добавить новую запись ") + QStringLiteral(" \"") + text + QStringLiteral("\" ?");
    if (MsgBox(prompt, vbYesNo + vbQuestion, appTitle()) != vbYes) return;
    // The text goes into the record as a value, never into the SQL text.
    rs_.AddNew();
    try {
      rs_.Fields(kTextCol) = text;
      const std::int32_t newId = rs_.Fields(kCodeCol).Value().toLong();
      rs_.Update();
      id = newId;
    } catch (...) {
      if (rs_.isOpen() && rs_.EditMode() != dao::dbEditNone) rs_.CancelUpdate();
      throw;
    }
  });
  return id;
}

}  // namespace vb
