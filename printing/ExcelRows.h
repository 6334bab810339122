#pragma once
// Rows of the documents' Excel exports, written from L.lnExcelRow and the first column
// L.lnExcelColumn (C) of L.exSheetReport.
#include <QString>
#include <QStringList>

#include "ReportLayout.h"
#include "Worksheet.h"

// A text that reads as a number (blanks around it allowed) as that number, else as text.
xl::Range writeExcelNumberOrText(xl::Range cell, const QString& text);
// The current row: C the running number, C + 1 .. C + n - 1 the cells 2 .. n, each with
// a thin border.
void writeExcelRow(print::ReportLayout& L, int n);
// The column captions in the current row from C on: bold, white on the documents'
// blue-grey, centred, each bordered.
void writeExcelCaptions(print::ReportLayout& L, const QStringList& captions);
// One header line merged over the nine columns C .. C + 8, left, bordered; the next row.
void PrintAccountHeaderExOne8(print::ReportLayout& L, const QString& sText);
