#pragma once
// Runs the independent reader and writer (openpyxl under Debian's /usr/bin/python3) so
// that tests can check our workbooks against a program that is not ours.
#include <QJsonObject>
#include <QString>

namespace xltest {

// The first sheet of a workbook as openpyxl sees it (see openpyxl_probe.py "dump").
QJsonObject dump(const QString& xlsx);
// A workbook written by openpyxl ("make") or part by part ("handmade").
void make(const QString& mode, const QString& xlsx);

}  // namespace xltest
