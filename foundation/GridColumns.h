#pragma once
// The columns of a list as a core lays them out for its window's grid.
#include <QString>
#include <cstdint>

// One column of a list: its width in twips (0 hides it), its header text (a caption
// that begins with "#" marks the counter column, which shows the row's number instead
// of a field) and its alignment (1 left, 4 centre, 7 right).
struct GridColSpec {
  std::int32_t Width = 0;
  QString Caption;
  std::int16_t Alignment = 1;
};
