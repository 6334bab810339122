#pragma once
// Two years of a small centre made by the benchmarks' own generator (a few thousand works,
// the same kinds of rows as five busy years), made once for every case of the executable.
#include <QString>
#include <QTemporaryDir>

#include "CentreDatabase.h"

inline QString smallCentre() {
  static QTemporaryDir dir;
  static const QString path = [] {
    bench::CentreSize size;
    size.clients = 400;
    size.cards = 1500;
    size.works = 9000;
    size.accounts = 900;
    size.stockMovements = 4000;
    size.firstYear = 2024;
    size.years = 2;
    size.others = 3;
    return bench::ensureCentreDatabase(dir.filePath(QStringLiteral("centre.yex")), size);
  }();
  return path;
}
