#pragma once
// What every walk of a worker's day through the windows starts from. A walk runs only
// under a real display with KARVO_SCREENSHOT_DIR set (xvfb-run), where it keeps pictures
// for a person to look at; on a copy of KARVO_WALK_DATABASE (the five-year database of
// the benchmarks) when that is given, else on the installed database. The program's
// parts are registered as at a start and the first worker is the one at the counter.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "ComRegistry.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "app/Catalogue.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"

namespace daywalk {

class DayWalk : public testsupport::MainDatabaseTest {
 protected:
  // A walk's own SetUp calls this first and returns when the walk is skipped.
  void SetUp() override {
    if (testsupport::screenshotDir().isEmpty()) GTEST_SKIP() << "KARVO_SCREENSHOT_DIR not set";
    const QString fiveYears = qEnvironmentVariable("KARVO_WALK_DATABASE");
    if (!fiveYears.isEmpty()) {
      MainDb.Close();
      QFile::remove(InstalledMainDatabasePath());
      folder.openMainCopy(fiveYears);
    }
    vb::setAppTitle(QStringLiteral("Karvo"));
    com::setRegistryPath(registry.filePath(QStringLiteral("ComRegistry.ini")));
    RegisterControls(QFileInfo(QString::fromUtf8(PELMORA_LIBRARY)).absolutePath());
    RegisterProgramParts();
    worker = one("SELECT Min(Id) FROM Workers");
    workerName = one(QStringLiteral("SELECT Name FROM Workers WHERE Id = %1").arg(worker));
    const QString id = worker, name = workerName;
    setCurrentWorkerSource([id] { return id; }, [name] { return name; });
    UserStatus = 1;
  }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }
  static QString one(const QString& sql) {
    const QStringList r = rows(sql);
    return r.isEmpty() ? QString() : r.first();
  }

  QTemporaryDir registry;
  QString worker;
  QString workerName;
};

}  // namespace daywalk
