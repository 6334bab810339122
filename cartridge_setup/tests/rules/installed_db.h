#pragma once
// The shared fixture of a core's tests (the upgraded main database as MainDb, dialogs
// scripted), with the first row of a query as one text.
#include "MainDatabase.h"

class InstalledDbTest : public testsupport::MainDatabaseTest {
 protected:
  static QString one(const QString& sql, const dao::Params& params = {}) {
    const QStringList r = rows(sql, params);
    return r.isEmpty() ? QString() : r.first();
  }
};
