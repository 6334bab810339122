// The schema upgrade on an installed database: what it makes, what it leaves alone.
#include <gtest/gtest.h>

#include <QFile>

#include "JetErrors.h"
#include "TableDefs.h"
#include "TempDatabase.h"
#include "schema_fixture.h"
#include "schema_listing.h"
#include "testutils.h"

namespace {

using Upgrade = InstalledDatabaseTest;

QString goldenPath() { return testutils::sourceDir() + QStringLiteral("/foundation/tests/schema/upgraded_schema.txt"); }

TEST_F(Upgrade, FirstRunMakesTheWholeSchema) {
  NewDatabaseObjects();
  EXPECT_EQ(errorBoxes(), QStringList());
  const QString listing = SchemaListing(MainDb);
  // With this variable set, the listing replaces the golden file first, so the comparison below
  // reads back what was just written. The inner block closes the written file before it is opened
  // again for reading.
  if (qEnvironmentVariableIsSet("KARVO_UPDATE_GOLDEN")) {
    QFile f(goldenPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(listing.toUtf8());
  }
  QFile f(goldenPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // One text comparison covers the whole listing, so any difference in it fails here.
  EXPECT_EQ(listing, QString::fromUtf8(f.readAll()));
}

}  // namespace
