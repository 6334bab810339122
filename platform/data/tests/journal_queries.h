#pragma once
// The program's own query texts, as the login, the journals and the dashboards build
// them, and a database holding the tables they read with one of everything linked up.
// Shared by the tests that run them unchanged and the tests that mutate them.
#include <QString>
#include <QStringList>
#include <vector>

namespace journal {

QStringList schema();

// The period the texts filter on, and pieces of the cartridge journal's text.
extern const QString kStart;
extern const QString kEnd;
extern const QString kDayAfter;
extern const QString kEndMidnight;
extern const QString kSum;
extern const QString kWorkFields;
extern const QString kAdminFrom;
extern const QString kUserFrom;

struct Query {
  QString sql;
  int rows;  // -1: any
};
std::vector<Query> queries();

}  // namespace journal
