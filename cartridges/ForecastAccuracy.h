#pragma once
// How well the forecasts came true: for each working day of a period, the works that
// were forecast for that day, and how many of them were really received within 30 days
// of it, as an Excel workbook for the worker.
#include <QString>
#include <cstdint>

#include "VbDate.h"

struct ForecastAccuracyRequest {
  vb::Date from;  // the main window's period
  vb::Date to;
  std::int32_t client = 0;  // the main window's client filter; 0 = every client
  QString clientName;
};

// Builds the report and hands the workbook to the worker; its path, "" after an error
// (shown with the program's title).
QString PrognozToExcel(const ForecastAccuracyRequest& request);
