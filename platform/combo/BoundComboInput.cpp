// The combo's reactions to the user: typing, keys, the mouse, the focus and the buttons.
#include <algorithm>

#include "BoundCombo.h"
#include "CommandButton.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "RussianText.h"
#include "TextBox.h"
#include "VbError.h"

namespace vb {

namespace {
// VB's Trim: blanks only.
QString trimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
  while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
  return s.mid(b, e - b);
}
}  // namespace

// A locked text box takes no keys, unless the control is read-only, whose keys stay.
bool BoundCombo::keysIgnored() const { return textBoxLocked() && !(variant_.hasReadOnly && readOnly_); }

// ---- typing ----

void BoundCombo::txtSeek_Change() {
  // A text written by a choice, by Up or by the form is not the user's typing.
  const bool typed = typedByUser_;
  typedByUser_ = false;
  if (noChange_ || justChosen_) {
    justChosen_ = false;
    return;
  }
  FlexGrid& g = *fgrSeek_;
  // The worker's first letter searches the list as it is stored now, which may hold rows
  // that the list loaded with the window did not.
  if (typed && !open_ && permitOpen_ && !textBoxLocked() && regime_ == 1) RefreshList();
  // A list of one counted record was chosen at load and is not searched.
  if (!permitOpen_ || g.Rows() == 0 || textBoxLocked() || listRows_ == 0 || recordCount_ == 1) return;
  const QString text = Text();
  if (text.isEmpty()) txtSeek_->setTag(QStringLiteral("0"));
  justChosen_ = false;
  if (regime_ != 1) return;
  FlexOpen();
  int row = 0;
  if (!text.isEmpty()) {
    for (int r = 0; r < g.Rows(); ++r) {
      if (text::startsWith(cell(r, kTextCol), text)) {
        row = r;
        break;
      }
    }
  }
  g.setTopRow(row);
  selectWholeRow(row, lastCol_);
}

// ---- keys in the text box ----

void BoundCombo::txtSeek_KeyDown(int& keyCode, int) {
  if (keysIgnored()) return;
  noChange_ = false;
  justChosen_ = false;
  switch (keyCode) {
    case vbKeyDown: keyDown(); break;
    case vbKeyUp: keyUp(); break;
    case vbKeyReturn: keyEnter(false); break;
    case vbKeyTab:
      if (!tabChooses_) break;
      keyCode = 0;
      keyEnter(true);
      break;
    case vbKeyEscape:
      FlexClose();
      noChange_ = false;
      NoFind();
      break;
    default: break;
  }
}

void BoundCombo::txtSeek_KeyPress(int& keyAscii) {
  // A letter that the keyboard reports with no key code of its own (a Cyrillic letter on
  // a layout without a Latin twin) still is a key pressed: typing after a choice
  // searches again.
  if (keysIgnored()) return;
  typedByUser_ = true;
  if (keyAscii < 32) return;
  noChange_ = false;
  justChosen_ = false;
}

void BoundCombo::keyDown() {
  FlexGrid& g = *fgrSeek_;
  // A list that was empty is read again: rows may have been stored since.
  if (g.Rows() == 0) {
    RefreshList();
    FlexOpen();
  }
  noChange_ = true;
  if (g.RowSel() < g.Rows() && (g.Row() < g.Rows() - 1 || g.Rows() == 1)) {
    if (g.Rows() > 1) g.setRow(g.Row() + 1);
    const int m = std::min<std::int32_t>(listRows_, flexRows_);
    if (g.Row() >= m && listRows_ + flexRows_ > 0) g.setTopRow(g.Row() - m + 1);
    selectWholeRow(g.Row(), lastCol_);
  }
  if (g.Visible()) g.SetFocus();
}

void BoundCombo::keyUp() {
  FlexGrid& g = *fgrSeek_;
  noChange_ = true;
  const int m = std::min<std::int32_t>(listRows_, flexRows_);
  if (variant_.upStopsAtFirstRow) {
    if (g.Row() < 1) return;
    if (g.Row() >= m) g.setTopRow(std::max(0, g.TopRow() - 1));
    g.setRow(g.Row() - 1);
  } else {
    // An empty list has no first row to take again.
    if (g.Rows() == 0) return;
    if (g.Row() >= m) g.setTopRow(std::max(0, g.TopRow() - 1));
    if (g.Row() > 0) g.setRow(g.Row() - 1);
  }
  selectWholeRow(g.Row(), lastCol_);
  // The row is shown in the text box, but nothing is chosen until Enter.
  txtSeek_->setTag(cell(g.Row(), kCodeCol));
  txtSeek_->setText(cell(g.Row(), kTextCol));
  if (g.Visible()) g.SetFocus();
}

void BoundCombo::keyEnter(bool byTab) {
  const QString typed = Text();
  if (trimBlanks(typed).isEmpty() && tabChooses_) {
    // Over a cell nothing was typed: Enter takes the row the open list highlights, as
    // the worker sees it taken; Tab moves on and the cell keeps what it holds, unless
    // the cell is of a row being made (EmptyTabChooses).
    FlexGrid& g = *fgrSeek_;
    if ((!byTab || emptyTabChooses_) && open_ && g.RowSel() >= 0 && g.RowSel() < g.Rows()) {
      chooseByEnter();
      return;
    }
    FlexClose();
    noChange_ = false;
    NoFind();
    return;
  }
  if (!trimBlanks(typed).isEmpty()) {
    QString probe = typed;
    if (const int named = rowNamed(typed); named >= 0) {
      // What the box shows is what is taken, not a row highlighted before the text was
      // set (a cell's value shown over a list that opened on another row).
      FlexGrid& g = *fgrSeek_;
      const int highlighted = g.RowSel();
      if (highlighted < 0 || highlighted >= g.Rows() || !text::equal(trimBlanks(cell(highlighted, kTextCol)), trimBlanks(typed)))
        selectWholeRow(named, lastCol_);
    } else if (!TextExist(probe, kTextCol)) {
      bool added = false;
      if (autoInsert_) {
        const std::int32_t id = AddNewRecord(typed);
        txtSeek_->setTag(QString::number(id));
        if (id != 0) {
          FlexGrid& g = *fgrSeek_;
          g.setRows(g.Rows() + 1);
          const int r = g.Rows() - 1;
          selectWholeRow(r, lastCol_);
          listRows_ = g.Rows();
          g.setTextMatrix(r, kCodeCol, txtSeek_->Tag());
          g.setTextMatrix(r, kTextCol, typed);
          added = true;
        }
      }
      if (!added) {
        NotInList();
        justChosen_ = false;
        if (variant_.enterClosesList) FlexClose();
        return;
      }
    }
  }
  chooseByEnter();
}

void BoundCombo::chooseByEnter() {
  // myComboBox takes the row as Enter in its list does: the list closes first, so that
  // the worker is not left before an open list whose row was taken, and the form's Find
  // may open it again on the next list of a chain. The library's control closes it after.
  if (!variant_.enterClosesList && open_) FlexClose();
  choose();
  if (variant_.enterClosesList) FlexClose();
}

// ---- the row the text names ----

int BoundCombo::rowNamed(const QString& text) const {
  const QString name = trimBlanks(text);
  if (name.isEmpty()) return -1;
  const QString code = txtSeek_->Tag();
  int first = -1;
  for (int r = 0; r < fgrSeek_->Rows(); ++r) {
    if (!text::equal(trimBlanks(cell(r, kTextCol)), name)) continue;
    if (cell(r, kCodeCol) == code) return r;
    if (first < 0) first = r;
  }
  return first;
}

void BoundCombo::PositionOnText(std::int32_t code) {
  // Two rows may share a name (two workers «Кузнецов Т.»): the code tells them apart,
  // never a code the control kept from another cell.
  txtSeek_->setTag(QString::number(code));
  const int r = rowNamed(Text());
  if (r < 0) return;
  FlexGrid& g = *fgrSeek_;
  const int shown = std::max(1, std::min<int>(listRows_, flexRows_));
  if (r < g.TopRow() || r >= g.TopRow() + shown) g.setTopRow(std::max(0, r - shown + 1));
  selectWholeRow(r, g.Cols() - 1);
  txtSeek_->setTag(cell(r, kCodeCol));
}

// ---- taking a row ----

void BoundCombo::choose() {
  FlexGrid& g = *fgrSeek_;
  if (g.Rows() == 0) {
    NoFind();
    return;
  }
  if (regime_ != 1) return;
  noChange_ = true;
  const int r = g.RowSel();
  if (cell(r, kCodeCol).isEmpty()) {
    FlexClose();
    NoFind();
    justChosen_ = false;
    return;
  }
  txtSeek_->setTag(cell(r, kCodeCol));
  txtSeek_->setText(cell(r, kTextCol));
  if (static_cast<int>(chosen_.size()) < lastCol_ + 1) vb::raise(err::SubscriptOutOfRange);
  for (int i = 0; i <= lastCol_; ++i) chosen_[static_cast<std::size_t>(i)] = cell(r, i);
  lastCode_ = chosen_[0];
  if (variant_.hasButtons && buttonClearVisible_) {
    cmbClear_->setVisible(true);
    cmbClear_->ZOrder(0);
  }
  Find();
  // The text change the choice caused is behind us; the next one is ignored too.
  justChosen_ = true;
}

// ---- the grid ----

void BoundCombo::fgrSeek_KeyDown(int& keyCode, int) {
  FlexGrid& g = *fgrSeek_;
  if (keyCode == vbKeyReturn || (keyCode == vbKeyTab && tabChooses_)) {
    if (keyCode == vbKeyTab) keyCode = 0;
    g.setRowSel(g.Row());
    FlexClose();
    choose();
  } else if (keyCode == vbKeyEscape && variant_.escapeInGridRaisesNoFind) {
    NoFind();
  }
}

void BoundCombo::fgrSeek_MouseDown(int, int, double, double) {
  FlexGrid& g = *fgrSeek_;
  if (g.Rows() > 0) g.setRowSel(g.Row());
  FlexClose();
  choose();
}

void BoundCombo::fgrSeek_Click() {
  FlexGrid& g = *fgrSeek_;
  if (g.Rows() == 0) return;
  selectWholeRow(g.Row(), g.Cols() - 1);
}

void BoundCombo::fgrSeek_Scroll() {
  FlexGrid& g = *fgrSeek_;
  int visible = 0;
  for (int r = 0; r < g.Rows(); ++r)
    if (g.RowIsVisible(r)) ++visible;
  if (visible >= flexRows_) return;
  // Scrolled past the end: the last page stays full.
  int top = g.Rows() - std::min<std::int32_t>(listRows_, flexRows_);
  if (variant_.boundedScroll) top = std::min(g.Rows() - 1, std::max(0, top));
  g.setTopRow(top);
}

// ---- mouse and focus on the text box ----

void BoundCombo::txtSeek_MouseDown() {
  if (textBoxLocked() || !permitOpen_) return;
  noChange_ = false;
  justChosen_ = false;
  if (!open_) openByUser();
}

void BoundCombo::txtSeek_Click() {
  txtSeek_->ZOrder(0);
  if (variant_.hasReadOnly && readOnly_ && !open_) openByUser();
}

void BoundCombo::txtSeek_GotFocus() {
  if (noChange_ || justChosen_ || textBoxLocked() || !permitOpen_) return;
  if (!open_ && !cleared_) openByUser();
  cleared_ = false;
}

void BoundCombo::txtSeek_LostFocus() {
  if (textBoxLocked()) return;
  // Nothing can be chosen from an empty list, so no text stays that looks chosen.
  if (listRows_ == 0) txtSeek_->setText(QString());
}

void BoundCombo::cmbClear_Click() {
  cleared_ = true;
  txtSeek_->SetFocus();
  txtSeek_->setText(QString());
  txtSeek_->setTag(QStringLiteral("0"));
  if (buttonClearVisible_) cmbClear_->setVisible(false);
  FlexClose();
  NotInList();
}

}  // namespace vb
