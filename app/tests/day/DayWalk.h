#pragma once
// What every walk of a worker's day through the windows starts from. A walk runs under
// the display of the test script (Walk.h) and keeps its pictures in the test's own
// folder; it works on a copy of KARVO_WALK_DATABASE when a person gives one (the
// five-year database of the benchmarks), else on a month of a busy centre that the tests
// make once (the benchmarks' generator, small) when the walk asks for data, else on the
// installed database. The program's parts are registered as at a start and the first
// worker is the one at the counter.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "CentreDatabase.h"
#include "ComRegistry.h"
#include "Form.h"
#include "GridEditorHands.h"
#include "MainDatabase.h"
#include "Menu.h"
#include "Runtime.h"
#include "Walk.h"
#include "app/Catalogue.h"
#include "foundation/ui/Controls.h"
#include "foundation/Globals.h"
#include "foundation/InstallDatabase.h"

namespace daywalk {

class DayWalk : public testsupport::MainDatabaseTest {
 protected:
  enum class Data { Installed, BusyMonth };
  explicit DayWalk(Data data = Data::Installed) : data_(data) {}

  // A walk's own SetUp calls this first and returns when the walk is skipped.
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    QString database = qEnvironmentVariable("KARVO_WALK_DATABASE");
    if (database.isEmpty() && data_ == Data::BusyMonth)
      database = bench::ensureCentreDatabase(busyMonthPath(), bench::CentreSize::busyMonth());
    if (!database.isEmpty()) {
      MainDb.Close();
      QFile::remove(InstalledMainDatabasePath());
      folder.openMainCopy(database);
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
  // A person gave the walks a database (the five-year one): a walk written for a fresh
  // installation's few rows skips itself there.
  static bool onGivenDatabase() { return !qEnvironmentVariable("KARVO_WALK_DATABASE").isEmpty(); }
  void TearDown() override {
    vb::Menu::setPopupRunner(nullptr);
    vb::Forms::destroyAll();
    com::setRegistryPath(QString());
  }
  static QString one(const QString& sql) {
    const QStringList r = rows(sql);
    return r.isEmpty() ? QString() : r.first();
  }

  // The month is made once for the walks of this build of the tests, beside the test
  // program and named by the time it was built (a program built anew, with a schema of its
  // own, makes its month anew); each walk works on a copy of it.
  static QString busyMonthPath() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.dir().filePath(QStringLiteral("walk-data/busy-month-%1.yex")
                                      .arg(program.lastModified().toSecsSinceEpoch()));
  }

  testsupport::WalkPictures pictures;
  QTemporaryDir registry;
  QString worker;
  QString workerName;

 private:
  Data data_;
};

}  // namespace daywalk
