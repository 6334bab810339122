#pragma once
// An installed and upgraded main database as MainDb, and the hands of a worker on an
// editor of the grid editor pattern: clicks, typing, list choices and the popup.
#include <QStringList>
#include <QWidget>

#include "Clipboard.h"
#include "Form.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/GridUtils.h"
#include "GridEditorHands.h"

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
  void use(GridEditorForm* form) { hands.form = form; }
  void click(int row, int col) { hands.click(row, col); }
  void type(const QString& text, int key = vb::vbKeyReturn) { hands.type(text, key); }
  void choose(const QString& text) { hands.choose(text); }
  QStringList column(int col) const { return hands.column(col); }
  static QString screenshotDir() { return testsupport::screenshotDir(); }
  static bool shoot(QWidget& window, const QString& file) { return testsupport::shoot(window, file); }

  testsupport::GridEditorHands hands;
};
