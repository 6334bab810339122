#pragma once
// Runs the independent reader and writer (openpyxl under Debian's /usr/bin/python3) so
// that tests can check our workbooks against a program that is not ours, and the checks
// the Excel tests share.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <initializer_list>

namespace xltest {

// The first sheet of a workbook as openpyxl sees it (see openpyxl_probe.py "dump").
QJsonObject dump(const QString& xlsx);
// A workbook written by openpyxl ("make") or part by part ("handmade", "shared").
void make(const QString& mode, const QString& xlsx);
// The package's part names, its drawings' anchor rows and calculation settings (see
// openpyxl_probe.py "parts").
QJsonObject parts(const QString& xlsx);

// One cell of a dump; an empty object when the sheet holds nothing there.
QJsonObject cell(const QJsonObject& dump, const char* ref);

// A cell's kind as openpyxl reports it ("n", "s", "d", "b"; nullptr for no value, the
// value then unused) and its value (dates as ISO text).
struct ExpectedCell {
  const char* ref;
  const char* type;
  QJsonValue value;
};
void expectCells(const QJsonObject& dump, std::initializer_list<ExpectedCell> cells);

// The number of the vb::Error that f raises; 0 when it raises none.
int raisedNumber(const std::function<void()>& f);

}  // namespace xltest
