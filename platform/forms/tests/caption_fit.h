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
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QStyle>
#include <QTableView>

#include "CheckBox.h"
#include "CommandButton.h"
#include "FlexGrid.h"
#include "Frame.h"
#include "Label.h"
#include "OptionButton.h"

namespace testutils {

namespace detail {

inline QString finding(const vb::Control* c, const QString& caption, int need, int has) {
  const QString name = c->Index() >= 0 ? c->Name() + u'(' + QString::number(c->Index()) + u')' : c->Name();
  return name + QStringLiteral(": ") + caption + QStringLiteral(" (needs %1 px, has %2)").arg(need).arg(has);
}

// A push button's text, its margins and its frame.
inline int pushButtonNeeds(const QPushButton* b) {
  const QStyle* st = b->style();
  return b->fontMetrics().horizontalAdvance(b->text()) + 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
         2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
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

// The columns of a grid with a figure (a number, a sum, a date or a time) wider than
// the column: where a dashboard's counts and sums would be cut. Names may run on.
inline QStringList cutFigures(const vb::FlexGrid* grid) {
  static const QRegularExpression figure(QStringLiteral(R"(^[-+]?[\d\s.,:%]*\d[\d\s.,:%]*$)"));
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
      out << detail::finding(grid, QStringLiteral("[%1] ").arg(col) + widest, need, h->sectionSize(col));
  }
  return out;
}

}  // namespace testutils
