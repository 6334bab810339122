#pragma once
// The column widths of the card's pages: fractions of a unit taken from the grid's
// width, each rounded to whole twips with ties to even.
#include "foundation/Rounding.h"

inline int pageTwips(double twips) { return static_cast<int>(rounding::halfEven(twips, 0)); }
// The page's unit: the grid's width over n, rounded the same way.
inline double pageUnit(int gridWidth, int n) { return rounding::halfEven(static_cast<double>(gridWidth) / n, 0); }
