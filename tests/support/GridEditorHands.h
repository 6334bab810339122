#pragma once
// The hands of a worker on a window of the grid editor pattern, for tests that drive it
// through its own handlers: a click on a cell, typing into the open text editor, a row
// chosen in the open list editor, a column read back; and the pictures of windows that
// a person looks at, taken only under a real display with KARVO_SCREENSHOT_DIR set
// (xvfb-run; empty otherwise, and the test skips). Header only: the tests that include
// it link the forms library.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QWidget>

#include "BoundCombo.h"
#include "FlexGrid.h"
#include "Keys.h"
#include "Runtime.h"
#include "TextBox.h"
#include "foundation/GridEditorForm.h"
#include "foundation/GridUtils.h"

namespace testsupport {

inline QString screenshotDir() {
  const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
  if (!dir.isEmpty()) QDir().mkpath(dir);
  return dir;
}
inline bool shoot(QWidget& window, const QString& file) {
  for (int k = 0; k < 20; ++k) vb::DoEvents();
  return window.grab().save(screenshotDir() + u'/' + file);
}

// The x of a point inside the column, as a grid's mouse-down handler takes it.
inline double cellX(vb::FlexGrid* grid, int col) {
  double x = 1;
  for (int c = 0; c < col; ++c) x += grid->ColWidth(c);
  return x;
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
  void type(const QString& text, int key = vb::vbKeyReturn) const {
    form->txtWork[0]->setText(text);
    form->txtWork_KeyDown(0, key, 0);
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
