/*
 * Defines the main window's shared flags, all starting at 0.
 */
#include "main_window/MainWindowGlobals.h"

std::int16_t SkipExitQuestion = 0;
std::int16_t PackRegime = 0;
std::int16_t SortAscendingOnce = 0;
