// The journal grids' own commands not yet part of the program.
#include "main_window/Registry.h"
#include "main_window/frmStartN.h"

void frmStartN::SetWorkTxt(int) {}

void frmStartN::CreateDocFromRows(std::int32_t) { NotBuiltYet(QStringLiteral("Создание документа из журнала")); }
