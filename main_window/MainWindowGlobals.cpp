#include "main_window/MainWindowGlobals.h"

std::int16_t JournalKind = 1;
std::int16_t SkipExitQuestion = 0;
std::int16_t WorkRegime = 1;
bool ExcelPresent = false;
std::int16_t RatingKind = 0;
std::int16_t PackRegime = 0;
std::int32_t PackCartId = 0;
std::int16_t SortAscendingOnce = 0;
