// The journal grids' own commands not yet part of the program.
#include "main_window/Registry.h"
#include "main_window/frmStartN.h"

void frmStartN::SetWorkTxt(int) {}

