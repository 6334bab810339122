#pragma once
// An installed and upgraded main database as MainDb, and the hands of a worker on an
// editor of the grid editor pattern: clicks, typing, list choices and the popup.
#include <QDir>
#include <QStringList>
#include <QWidget>

#include "BoundCombo.h"
#include "Clipboard.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Keys.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "TextBox.h"
#include "foundation/Globals.h"
#include "foundation/GridEditorForm.h"
#include "foundation/GridUtils.h"

class EditorTest : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    EditCell = {};
    OpenTab = 0;
    OpenRowId = 0;
    UserStatus = 1;
    vb::Clipboard::Clear();
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    UserStatus = 1;
  }

  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }
  static int last(const char* table) { return one(QStringLiteral("SELECT Max(Id) FROM ") + QString::fromLatin1(table)).toInt(); }

  // The form the worker's hands work on.
  void use(GridEditorForm* form) { g = form; }
  void click(int row, int col) {
    g->fgrWork->setRow(row);
    double x = 1;
    for (int c = 0; c < col; ++c) x += g->fgrWork->ColWidth(c);
    g->fgrWork_MouseDown(vb::vbLeftButton, 0, x, 0);
    g->fgrWork_Click();
  }
  void type(const QString& text, int key = vb::vbKeyReturn) {
    g->txtWork[0]->setText(text);
    g->txtWork_KeyDown(0, key, 0);
  }
  // Chooses the row of the open list editor that reads the text.
  void choose(const QString& text) {
    vb::BoundCombo* combo = g->cbmWork->core();
    const int row = FlexFindRow(combo->fgrSeek(), 1, text);
    ASSERT_GE(row, 0) << text.toStdString();
    combo->fgrSeek()->setRow(row);
    combo->fgrSeek_MouseDown(vb::vbLeftButton, 0, 0, 0);
  }
  QStringList column(int col) const {
    QStringList out;
    for (int r = 1; r < g->fgrWork->Rows(); ++r) out << g->fgrWork->TextMatrix(r, col);
    return out;
  }

  // Pictures of the windows for a person to look at are taken only under a real display
  // with KARVO_SCREENSHOT_DIR set (xvfb-run); empty otherwise, and the test skips.
  static QString screenshotDir() {
    const QString dir = qEnvironmentVariable("KARVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) QDir().mkpath(dir);
    return dir;
  }
  static bool shoot(QWidget& window, const QString& file) {
    for (int k = 0; k < 20; ++k) vb::DoEvents();
    return window.grab().save(screenshotDir() + u'/' + file);
  }

  GridEditorForm* g = nullptr;
};
