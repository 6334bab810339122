// Every window of the program as a worker first sees it, at the forms' font offscreen at
// 96 dpi on a workstation of 1366x768: no caption of a label, button, option, check box,
// frame or grid header is cut. A window added to the catalogue is walked with the rest.
// (The main window's sections, dashboards and journals at both screen sizes are walked
// by the main window's own tests.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTemporaryDir>

#include "Clipboard.h"
#include "CommandButton.h"
#include "ComRegistry.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "Label.h"
#include "MainDatabase.h"
#include "app/Catalogue.h"
#include "caption_fit.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/ui/frmJrn.h"
#include "foundation/ui/frmLoad.h"

namespace {

class ProgramWindows : public testsupport::MainDatabaseTest {
 protected:
  void SetUp() override {
    vb::setAppTitle(QStringLiteral("Karvo"));
    SetPar(25, QStringLiteral("1"));
    UserStatus = 1;
    vb::Screen::simulate(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728));
    // The sales windows hold the control library's combo box: register it as setup does.
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    RegisterProgramParts();
  }
  void TearDown() override {
    vb::Forms::destroyAll();
    vb::Screen::simulate({});
    com::setRegistryPath(QString());
  }
  QTemporaryDir registry;
};

TEST_F(ProgramWindows, EveryWindowShowsItsCaptionsWhole) {
  // The event journal's viewer is reached from no menu of this version yet.
  vb::Forms::registerForm<frmJrn>();
  QStringList cut;
  int walked = 0;
  for (const QString& name : vb::Forms::registeredNames()) {
    vb::Form* f = vb::Forms::get(name);
    if (!f) continue;
    ++walked;
    for (const QString& c : testutils::cutCaptions(f)) cut << f->Name() + QStringLiteral(" ") + c;
  }
  EXPECT_GE(walked, 7);
  EXPECT_EQ(cut, QStringList());

  // The splash shows each step of the main window's loading in turn.
  auto& splash = vb::Forms::get<frmLoad>();
  for (const char16_t* step : {u"Настройка вертикального меню", u"Загрузка состояния складов",
                               u"Загрузка индикатора работ", u"Загрузка типов спецификаций"}) {
    splash.lbInfor->setCaption(QString::fromUtf16(step));
    EXPECT_EQ(testutils::cutCaptions(&splash), QStringList());
  }
  // Every job the plate names stands whole, the longest among them too.
  for (const char16_t* regime : {u"Загрузка данных", u"Восстановление базы данных", u"Вывод в Excel", u"Обмен данными",
                                 u"Загрузка курсов", u"Пересчет курсов", u"Загрузка"}) {
    splash.lbRegime->setCaption(QString::fromUtf16(regime));
    EXPECT_EQ(testutils::cutCaptions(&splash), QStringList());
  }
}

// A window's title stands whole in its title bar at the first sight: the title in the
// bar's bold face, beside the window's icon and its three buttons.
TEST_F(ProgramWindows, EveryWindowShowsItsTitleWhole) {
  vb::Forms::registerForm<frmJrn>();
  QFont bar = QApplication::font();
  bar.setBold(true);
  const QFontMetrics metrics(bar);
  constexpr int kIconAndButtons = 24 + 3 * 28 + 24;
  QStringList cut;
  for (const QString& name : vb::Forms::registeredNames()) {
    vb::Form* f = vb::Forms::get(name);
    if (!f) continue;
    const QString title = f->windowTitle();
    if (title.isEmpty()) continue;
    const int need = metrics.horizontalAdvance(title) + kIconAndButtons;
    if (need > f->width())
      cut << QStringLiteral("%1: %2 (needs %3 px, has %4)").arg(name, title).arg(need).arg(f->width());
  }
  EXPECT_EQ(cut, QStringList());
}

// At the first sight every button a window shows stands whole inside its client area,
// also in a window whose Form_Resize keeps a least size larger than its design; the
// window itself fits the screen's working area; and, as the window is laid out once
// shown, no caption is cut, no two texts run into each other, no control covers a
// frame's title, no date of a grid is cut, its icon counted, and every combo's list,
// opened, shows its rows whole over the frames round it.
TEST_F(ProgramWindows, EveryWindowShowsItsButtonsInsideIt) {
  vb::Forms::registerForm<frmJrn>();
  const QRect screen = vb::Screen::availableGeometryPx();
  // Under a display with KARVO_SCREENSHOT_DIR set, each window is kept as a picture too.
  const QString pictures = testsupport::screenshotDir();
  QStringList cut;
  for (const QString& name : vb::Forms::registeredNames()) {
    // The main window opens maximised over its sections: its own tests walk it.
    if (name.compare(QStringLiteral("frmStartN"), Qt::CaseInsensitive) == 0) continue;
    vb::Form* f = vb::Forms::get(name);
    if (!f) continue;
    f->QWidget::show();
    QApplication::processEvents();
    const QRect area = f->client()->rect();
    for (vb::CommandButton* b : f->client()->findChildren<vb::CommandButton*>()) {
      if (!b->isVisibleTo(f->client())) continue;
      const QRect r(b->mapTo(f->client(), QPoint(0, 0)), b->size());
      if (!area.contains(r))
        cut << QStringLiteral("%1.%2 at %3,%4 %5x%6 outside %7x%8")
                   .arg(name, b->objectName())
                   .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                   .arg(area.width()).arg(area.height());
    }
    const QRect window = f->frameOnScreen();
    if (!screen.contains(window))
      cut << QStringLiteral("%1 at %2,%3 %4x%5 beyond the screen's %6x%7")
                 .arg(name).arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())
                 .arg(screen.width()).arg(screen.height());
    QStringList found = testutils::cutCaptions(f) + testutils::overdrawnTexts(f) + testutils::cutLists(f);
    for (vb::FlexGrid* g : f->findChildren<vb::FlexGrid*>())
      if (g->isVisibleTo(f)) found += testutils::cutDates(g);
    for (const QString& c : found) cut << name + u' ' + c;
    if (!pictures.isEmpty()) testsupport::shoot(*f, name + QStringLiteral(".png"));
    f->QWidget::hide();
  }
  // What looks overdrawn but is drawn so on purpose.
  const QStringList meant{
      // The splash's name stands on its shadow, the same word a little lower and right.
      QStringLiteral("frmload lbShadow and lbName: texts overlap"),
  };
  for (const QString& m : meant) EXPECT_TRUE(cut.removeOne(m)) << m.toStdString() << " is no longer found";
  EXPECT_EQ(cut, QStringList());
}

}  // namespace
