#pragma once
// The main window's period and filters as they stand, for the rating and the forecast
// windows. Without a main window the period is today.
#include "staff/AnalysisFilters.h"

AnalysisFilters MainWindowFilters();
