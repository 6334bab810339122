/*
 * Defines the shared card record and GradusCells, starting with blank rows.
 */
#include "cartridges/CartLife.h"

CartLifeRecord CartLifeInfo;
std::vector<GradusRow> GradusCells(kGradusRows);
