#pragma once
// The hands of a worker on a window of the grid editor pattern, for tests that drive it
// through its own handlers: a click on a cell, typing into the open text editor, a row
// chosen in the open list editor, a column read back; and the pictures of windows that
// a person looks at, taken only under a real display with KARVO_SCREENSHOT_DIR set
// (xvfb-run; empty otherwise, and the test skips). Header only: the tests that include
// it link the forms library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "BoundCombo.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Keys.h"
#include "Runtime.h"
#include "TextBox.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridUtils.h"

namespace testsupport {

inline QString screenshotDir() {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (!dir.isEmpty()) QDir().mkpath(dir);
  return dir;
}
// The picture of the window as the worker sees it; every grid of figures it shows keeps
// them whole (gridsNotKeptWhole), or the test fails.
inline bool shoot(QWidget& window, const QString& file);

// Real keys and clicks under a display, for a worker's session: a key goes where the
// focus is, as the keyboard's does; a click goes to the widget drawn at the point.
inline void settleEvents() {
  for (int k = 0; k < 8; ++k) vb::DoEvents();
}
// The window brought to the front and given the focus, as the worker's click on it
// does, and waited for until the display has given it: a window manager maps and
// focuses a window a moment after the program asks, and may pass over an ask that came
// before the window was mapped, so it is asked again now and then. A failure of the
// test when the focus never came.
inline bool activate(QWidget* window) {
  window = window->window();
  QElapsedTimer waited;
  waited.start();
  qint64 asked = -1000;
  while (QApplication::activeWindow() != window) {
    if (waited.elapsed() > 15000) {
      ADD_FAILURE() << "the window " << window->objectName().toStdString() << " never got the focus";
      return false;
    }
    if (waited.elapsed() - asked >= 500) {
      asked = waited.elapsed();
      window->raise();
      window->activateWindow();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  settleEvents();
  return true;
}
// The widget the keyboard's keys go to: under a window manager the focus comes a moment
// after a window is shown or a modal one has closed over it, and a key given before it
// would be lost.
inline QWidget* keyboardFocus(int waitMs = 15000) {
  QElapsedTimer waited;
  waited.start();
  while (!QApplication::focusWidget() && waited.elapsed() < waitMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return QApplication::focusWidget();
}
inline void pressKey(int key, const QString& text = {}) {
  settleEvents();
  QWidget* target = keyboardFocus();
  ASSERT_NE(target, nullptr) << "no window has the focus";
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &down);
  QCoreApplication::sendEvent(target, &up);
}
inline void typeKeys(const QString& text) {
  for (QChar c : text) pressKey(0, QString(c));
}
// Keys sent to a control's own editing part, as the keyboard sends them while the
// control has the focus: a key alone (Enter, Home, Delete), or a text key by key.
inline void pressKeyOn(QWidget* control, int key, const QString& text = {}) {
  QWidget* target = control->focusProxy() ? control->focusProxy() : control;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &down);
  QCoreApplication::sendEvent(target, &up);
}
inline void typeInto(QWidget* control, const QString& text) {
  // Latin letters, digits and signs carry their own key code; other letters only a text.
  for (QChar c : text) pressKeyOn(control, c.unicode() < 0x80 ? c.toUpper().unicode() : 0, QString(c));
}
inline void clickAt(QWidget* target, QPoint at) {
  settleEvents();
  if (QWidget* inner = target->childAt(at)) {
    at = inner->mapFrom(target, at);
    target = inner;
  }
  const QPointF global = target->mapToGlobal(QPointF(at));
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &down);
  QCoreApplication::sendEvent(target, &up);
  settleEvents();
}
// A click on the tab's caption in the window's tab bar.
inline void clickTab(QWidget* tabs, int tab) {
  auto* bar = tabs->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  clickAt(bar, bar->tabRect(tab).center());
}

// A modal window the worker closes as soon as it shows (a picker he leaves, the overdue
// tasks at the start); the watch ends after twenty seconds.
inline void closeWhenShown(const QString& form) {
  // Owned by the application, so a watch still running when the test ends goes with it.
  auto* poll = new QTimer(QCoreApplication::instance());
  QElapsedTimer waited;
  waited.start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, form] {
    if (vb::Form* f = vb::Forms::find(form); f && f->isVisible()) f->Unload();
    else if (waited.elapsed() < 20000) return;
    poll->stop();
    poll->deleteLater();
  });
  poll->start(100);
}

// The x of a point inside the column, as a grid's mouse-down handler takes it.
inline double cellX(vb::FlexGrid* grid, int col) {
  double x = 1;
  for (int c = 0; c < col; ++c) x += grid->ColWidth(c);
  return x;
}
// The headings of the shown columns whose right edge lies beyond the grid's viewport,
// even with its horizontal scroll bar (if it shows one) moved as far as it goes: what
// the worker cannot bring into sight. The empty filler after the columns is none.
inline QStringList columnsBeyondViewport(vb::FlexGrid* grid) {
  QStringList out;
  QTableView* view = grid->view();
  QScrollBar* bar = view->horizontalScrollBar();
  const int reach = view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ? bar->maximum() : 0;
  const int width = view->viewport()->width();
  for (int c = 0; c < view->model()->columnCount(); ++c) {
    const QString heading = grid->TextMatrix(0, c).trimmed();
    if (view->isColumnHidden(c) || view->columnWidth(c) == 0) continue;
    if (heading.isEmpty() && c == view->model()->columnCount() - 1) continue;
    const int right = view->horizontalHeader()->sectionPosition(c) + view->columnWidth(c);
    if (right > width + reach) out << heading;
  }
  return out;
}

// Whether the grid's column is one of figures: shown and aligned right.
inline bool isFigureColumn(const vb::FlexGrid* grid, int col) {
  const int align = grid->ColAlignment(col);
  return grid->ColWidth(col) > 0 && !grid->view()->isColumnHidden(col) && align >= vb::flexAlignRightTop &&
         align <= vb::flexAlignRightBottom;
}
// The figures of a grid's right-aligned columns, heading included, that their column
// cannot show whole: "heading: text" each.
inline QStringList figuresCut(const vb::FlexGrid* grid) {
  QStringList out;
  const QTableView* view = grid->view();
  for (int c = 0; c < grid->Cols(); ++c) {
    if (!isFigureColumn(grid, c)) continue;
    for (int r = 0; r < grid->Rows(); ++r) {
      const QString text = grid->TextMatrix(r, c).trimmed();
      const QFontMetrics metrics = r == 0 ? view->horizontalHeader()->fontMetrics() : view->fontMetrics();
      if (metrics.horizontalAdvance(text) + 6 > view->columnWidth(c)) out << grid->TextMatrix(0, c) + QStringLiteral(": ") + text;
    }
  }
  return out;
}
// Every grid of figures the window shows that does not keep them whole: a figure its
// column cuts, or a column beyond the grid's reach; "name(index): what" each. A grid
// without figures is not looked at.
inline QStringList gridsNotKeptWhole(QWidget* window) {
  QStringList out;
  for (vb::FlexGrid* grid : window->findChildren<vb::FlexGrid*>()) {
    if (!grid->isVisibleTo(window)) continue;
    bool figures = false;
    for (int c = 0; c < grid->Cols() && !figures; ++c) figures = isFigureColumn(grid, c);
    if (!figures) continue;
    const QString name = QStringLiteral("%1(%2): ").arg(grid->Name()).arg(grid->Index());
    for (const QString& cut : figuresCut(grid)) out << name + cut;
    for (const QString& beyond : columnsBeyondViewport(grid)) out << name + beyond + QStringLiteral(" out of reach");
  }
  return out;
}

inline bool shoot(QWidget& window, const QString& file) {
  for (int k = 0; k < 20; ++k) vb::DoEvents();
  EXPECT_EQ(gridsNotKeptWhole(&window), QStringList()) << file.toStdString();
  return window.grab().save(screenshotDir() + u'/' + file);
}

// Chooses the row of an open list (of a combo laid over a cell) that reads the text.
inline void chooseInList(vb::BoundCombo* combo, const QString& text) {
  const int row = FlexFindRow(combo->fgrSeek(), 1, text);
  ASSERT_GE(row, 0) << text.toStdString();
  combo->fgrSeek()->setRow(row);
  combo->fgrSeek_MouseDown(vb::vbLeftButton, 0, 0, 0);
}

struct GridEditorHands {
  GridEditorForm* form = nullptr;

  void click(int row, int col) const {
    form->fgrWork->setRow(row);
    form->fgrWork_MouseDown(vb::vbLeftButton, 0, cellX(form->fgrWork, col), 0);
    // The grid's Click as the window wired it (a window may add its own to the pattern's).
    if (form->fgrWork->Click) form->fgrWork->Click();
  }
  // The key goes to the editor's own handler, as the worker's key does: a window may wire
  // its editor apart from the pattern's (the stock documents do).
  void type(const QString& text, int key = vb::vbKeyReturn) const {
    form->txtWork[0]->setText(text);
    if (form->txtWork[0]->KeyDown) form->txtWork[0]->KeyDown(key, 0);
    else form->txtWork_KeyDown(0, key, 0);
  }
  // Chooses the row of the open list editor that reads the text.
  void choose(const QString& text) const { chooseInList(form->cbmWork->core(), text); }
  QStringList column(int col) const {
    QStringList out;
    for (int r = 1; r < form->fgrWork->Rows(); ++r) out << form->fgrWork->TextMatrix(r, col);
    return out;
  }
};

}  // namespace testsupport
