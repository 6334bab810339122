#pragma once
// What a worker would find cut on a window: the captions of labels, buttons, option
// buttons, check boxes and frames that do not fit their controls, and the column
// headers of grids narrower than their caption. Only what is shown is looked at (the
// window itself may be hidden). Each finding reads "name: caption (needs N px, has M)".
#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QStyle>
#include <QTableView>

#include "BoundCombo.h"
#include "CheckBox.h"
#include "CommandButton.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Label.h"
#include "OptionButton.h"
#include "TextBox.h"

namespace testutils {

namespace detail {

inline QString nameOf(const vb::Control* c) {
  return c->Index() >= 0 ? c->Name() + u'(' + QString::number(c->Index()) + u')' : c->Name();
}

inline QString finding(const vb::Control* c, const QString& caption, int need, int has) {
  return nameOf(c) + QStringLiteral(": ") + caption + QStringLiteral(" (needs %1 px, has %2)").arg(need).arg(has);
}

// A push button's text, its margins and its frame.
inline int pushButtonNeeds(const QPushButton* b) {
  const QStyle* st = b->style();
  return b->fontMetrics().horizontalAdvance(b->text()) + 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
         2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
}

// The room a line edit gives its text: inside its frame and text margins, less the two
// pixels it keeps clear at either side.
inline int lineEditRoom(const QLineEdit* e) {
  QStyleOptionFrame o;
  o.initFrom(e);
  o.rect = e->rect();
  o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
  o.midLineWidth = 0;
  o.state |= QStyle::State_Sunken;
  const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
  const QMargins m = e->textMargins();
  return contents.width() - m.left() - m.right() - 2 * 2;
}

}  // namespace detail

inline QStringList cutCaptions(const QWidget* window) {
  QStringList out;
  for (vb::Control* c : window->findChildren<vb::Control*>()) {
    if (!c->isVisibleTo(window) || c->width() <= 0 || c->userControl()) continue;
    if (auto* l = qobject_cast<vb::Label*>(c)) {
      auto* q = l->findChild<QLabel*>();
      if (!q || q->text().isEmpty()) continue;
      if (q->wordWrap()) {
        const int need = q->heightForWidth(c->width());
        if (need > c->height()) out << detail::finding(c, q->text(), need, c->height());
      } else if (q->sizeHint().width() > c->width()) {
        out << detail::finding(c, q->text(), q->sizeHint().width(), c->width());
      }
    } else if (qobject_cast<vb::CommandButton*>(c) || qobject_cast<vb::OptionButton*>(c) ||
               qobject_cast<vb::CheckBox*>(c)) {
      auto* b = c->findChild<QAbstractButton*>();
      if (!b || b->text().isEmpty()) continue;
      auto* push = qobject_cast<QPushButton*>(b);
      const int need = push ? detail::pushButtonNeeds(push) : b->sizeHint().width();
      if (need > c->width()) out << detail::finding(c, b->text(), need, c->width());
    } else if (auto* f = qobject_cast<vb::Frame*>(c)) {
      auto* g = f->findChild<QGroupBox*>();
      if (!g || g->title().isEmpty()) continue;
      const int need = g->fontMetrics().horizontalAdvance(g->title()) + g->fontMetrics().averageCharWidth();
      if (need > c->width()) out << detail::finding(c, g->title(), need, c->width());
    } else if (auto* grid = qobject_cast<vb::FlexGrid*>(c)) {
      if (grid->FixedRows() == 0 || grid->Rows() == 0) continue;
      QHeaderView* h = grid->view()->horizontalHeader();
      for (int col = 0; col < grid->Cols(); ++col) {
        const QString caption = grid->TextMatrix(0, col);
        if (caption.isEmpty() || h->sectionSize(col) == 0) continue;
        const int need = h->sectionSizeHint(col);
        if (need > h->sectionSize(col))
          out << detail::finding(c, QStringLiteral("[%1] ").arg(col) + caption, need, h->sectionSize(col));
      }
    }
  }
  return out;
}

// The shown one-line text boxes of a window whose text is wider than the room the box
// gives it, so that its start or its end is scrolled out of sight.
inline QStringList cutTextBoxes(const QWidget* window) {
  QStringList out;
  for (vb::TextBox* t : window->findChildren<vb::TextBox*>()) {
    if (!t->isVisibleTo(window) || t->userControl()) continue;
    auto* e = t->findChild<QLineEdit*>();
    if (!e || e->text().isEmpty()) continue;
    const int need = e->fontMetrics().horizontalAdvance(e->text()), has = detail::lineEditRoom(e);
    if (need > has) out << detail::finding(t, e->text(), need, has);
  }
  return out;
}

namespace detail {

// Where a control's text is drawn, in its container's coordinates; empty for a control
// that shows no text. Each kind draws it as Qt lays it out: a label from the top by its
// alignment, a check box or option button beside its mark, a button in its middle, a
// frame its title on its top border.
inline QRect textRect(const vb::Control* c) {
  const QRect inContainer(c->pos(), c->size());
  auto placed = [&](const QWidget* w, QRect area, int flags, const QString& text) {
    const QRect r = w->fontMetrics().boundingRect(area, flags, text) & area;
    return r.translated(w->mapTo(c, QPoint(0, 0)) + c->pos());
  };
  if (auto* l = qobject_cast<const vb::Label*>(c)) {
    auto* q = l->findChild<QLabel*>();
    if (!q || q->text().trimmed().isEmpty()) return {};
    const int flags = static_cast<int>(q->alignment()) | (q->wordWrap() ? Qt::TextWordWrap : 0);
    return placed(q, q->contentsRect(), flags, q->text());
  }
  if (qobject_cast<const vb::CommandButton*>(c) || qobject_cast<const vb::OptionButton*>(c) ||
      qobject_cast<const vb::CheckBox*>(c)) {
    auto* b = c->findChild<QAbstractButton*>();
    if (!b || b->text().trimmed().isEmpty()) return {};
    if (qobject_cast<const QPushButton*>(b)) return placed(b, b->rect(), Qt::AlignCenter, b->text());
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const bool radio = qobject_cast<const vb::OptionButton*>(c) != nullptr;
    const QRect area = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
    return placed(b, area, Qt::AlignLeft | Qt::AlignVCenter, b->text());
  }
  if (auto* f = qobject_cast<const vb::Frame*>(c)) {
    auto* g = f->findChild<QGroupBox*>();
    if (!g || g->title().trimmed().isEmpty()) return {};
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    o.lineWidth = 1;
    const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    return title.translated(g->mapTo(c, QPoint(0, 0)) + c->pos()) & inContainer;
  }
  return {};
}

}  // namespace detail

// What a worker would find overdrawn on a window: two shown controls of one container
// whose texts run into each other, and a frame's title covered by a control inside the
// frame. Each finding names both.
inline QStringList overdrawnTexts(const QWidget* window) {
  QStringList out;
  const auto name = detail::nameOf;
  for (vb::Control* c : window->findChildren<vb::Control*>()) {
    if (!c->isVisibleTo(window) || c->userControl()) continue;
    const QRect text = detail::textRect(c);
    if (text.isEmpty()) continue;
    // Siblings that follow it, so that each pair is looked at once.
    const QObjectList& siblings = c->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(c) + 1; i < siblings.size(); ++i) {
      auto* other = qobject_cast<vb::Control*>(siblings[i]);
      if (!other || !other->isVisibleTo(window) || other->userControl()) continue;
      const QRect otherText = detail::textRect(other);
      if (!otherText.isEmpty() && text.intersects(otherText))
        out << name(c) + QStringLiteral(" and ") + name(other) + QStringLiteral(": texts overlap");
    }
    if (qobject_cast<vb::Frame*>(c)) {
      const QRect title = text.translated(-c->pos());
      for (vb::Control* inside : c->findChildren<vb::Control*>(QString(), Qt::FindDirectChildrenOnly))
        if (inside->isVisibleTo(window) && !inside->userControl() && inside->geometry().intersects(title))
          out << name(c) + QStringLiteral(" title under ") + name(inside);
    }
  }
  return out;
}

// What a worker would find cut of the combos' lists: each shown combo's list opened in
// turn, as a click on it opens it, must stand whole inside the window, not cut by the
// frame or page round the combo, its rows (as many as it shows at once) each whole in
// it. Each finding names the combo and what cut its list.
inline QStringList cutLists(const QWidget* window) {
  QStringList out;
  for (vb::BoundCombo* combo : window->findChildren<vb::BoundCombo*>()) {
    if (!combo->isVisibleTo(window) || combo->listRowCount() == 0 || !combo->PermitOpen()) continue;
    const QString name = detail::nameOf(combo);
    combo->FlexOpen();
    const vb::FlexGrid* list = combo->fgrSeek();
    if (!list->isVisibleTo(window)) {
      out << name + QStringLiteral(": its list is not shown");
      combo->FlexClose();
      continue;
    }
    const QRect rect(list->mapTo(window, QPoint(0, 0)), list->size());
    for (const QWidget* w = list->parentWidget(); w && w != window; w = w->parentWidget())
      if (!QRect(w->mapTo(window, QPoint(0, 0)), w->size()).contains(rect))
        out << name + QStringLiteral(": its list runs past ") +
                   (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    const QTableView* view = list->view();
    const int rows = std::min(combo->listRowCount(), combo->FlexRows());
    int whole = 0;
    for (int r = 0; r < rows; ++r)
      if (view->rowViewportPosition(r) + view->rowHeight(r) <= view->viewport()->height()) ++whole;
    if (whole < rows) out << name + QStringLiteral(": its list shows %1 of %2 rows whole").arg(whole).arg(rows);
    combo->FlexClose();
  }
  return out;
}

namespace detail {

// The columns of a grid with a cell matching the pattern wider than the column, its
// picture (a document's or a remark's icon) counted with its text.
inline QStringList cutCells(const vb::FlexGrid* grid, const QRegularExpression& figure) {
  QStringList out;
  const QTableView* view = grid->view();
  const QAbstractItemModel* model = view->model();
  const QHeaderView* h = view->horizontalHeader();
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.font = view->font();
  for (int col = 0; col < grid->Cols(); ++col) {
    if (h->sectionSize(col) == 0) continue;
    int need = 0;
    QString widest;
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex i = model->index(r, col);
      const QString text = i.data().toString();
      if (!figure.match(text).hasMatch()) continue;
      const int w = view->itemDelegateForIndex(i)->sizeHint(option, i).width();
      if (w > need) need = w, widest = text;
    }
    if (need > h->sectionSize(col))
      out << finding(grid, QStringLiteral("[%1] ").arg(col) + widest, need, h->sectionSize(col));
  }
  return out;
}

}  // namespace detail

// The columns of a grid with a figure (a number, a sum, a date or a time) wider than
// the column: where a dashboard's counts and sums would be cut. Names may run on.
inline QStringList cutFigures(const vb::FlexGrid* grid) {
  static const QRegularExpression figure(QStringLiteral(R"(^[-+]?[\d\s.,:%]*\d[\d\s.,:%]*$)"));
  return detail::cutCells(grid, figure);
}

// The columns of a grid with a date (with or without its time, as the grid wrote it)
// wider than the column.
inline QStringList cutDates(const vb::FlexGrid* grid) {
  static const QRegularExpression date(QStringLiteral(R"(^\s*\d{1,2}\.\d{1,2}\.\d{2,4}( \d{1,2}:\d{2}(:\d{2})?)?\s*$)"));
  return detail::cutCells(grid, date);
}

}  // namespace testutils
