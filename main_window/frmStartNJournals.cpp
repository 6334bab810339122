// The journal grids' own commands and the filters' reset.
#include "main_window/Registry.h"
#include "main_window/frmStartN.h"

void frmStartN::LoadComboDates() {}
void frmStartN::LoadComboCart() {}
void frmStartN::mnuDeleteFilters_Click() {}

