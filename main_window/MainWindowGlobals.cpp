#include "main_window/MainWindowGlobals.h"

std::int16_t JournalKind = 1;
std::int16_t SkipExitQuestion = 0;
bool ExcelPresent = false;
std::int16_t RatingKind = 0;
std::int16_t PackRegime = 0;
std::int16_t SortAscendingOnce = 0;
