// Sorting a journal grid by a header click, and the recolouring that the new order
// needs: the row numbers and the zebra follow the rows' new places, the state colours
// are painted again.
#include "main_window/JournalSort.h"

#include <algorithm>
#include <initializer_list>

#include "FlexGrid.h"
#include "foundation/ErrorBox.h"
#include "foundation/Globals.h"
#include "foundation/ui/GridColors.h"
#include "foundation/ui/GridUtils.h"
#include "foundation/Settings.h"
#include "foundation/StatusLine.h"
#include "main_window/MainWindowGlobals.h"
#include "main_window/frmStartN.h"

namespace {

bool in(int col, std::initializer_list<int> cols) { return std::find(cols.begin(), cols.end(), col) != cols.end(); }

// The numeric list is searched first, so a column named in both lists would sort as a number; a
// column in neither sorts as Text.
JournalSortKind pick(int col, std::initializer_list<int> numeric, std::initializer_list<int> dates) {
  if (in(col, numeric)) return JournalSortKind::Numeric;
  if (in(col, dates)) return JournalSortKind::Date;
  return JournalSortKind::Text;
}

// Kinds 10 and 16 have column layouts of their own and return before the rules for columns 2, 14
// and 17 apply. In kind 10, for example, column 2 gives Text, not BarCode.
JournalSortKind cartridges(int kind, int col, int userStatus) {
  if (kind == 10) return pick(col, {1, 9}, {11});
  if (kind == 16) return pick(col, {7, 8, 9}, {});
  if (col == 2) return JournalSortKind::BarCode;
  if (col == 14) return userStatus == 1 && kind != 5 && kind != 7 ? JournalSortKind::AdminCost : JournalSortKind::Text;
  if (col == 17) return kind == 7 || kind == 9 ? JournalSortKind::Text : JournalSortKind::Date;
  return pick(col, {1}, {12});
}

// Column meanings change with the view: column 2 is a number in view 0, text in view 2 and a date
// in view 3. View -1 matches no case, so all its columns sort as Text.
JournalSortKind components(int view, int col) {
  switch (view) {
    case 0: return pick(col, {1, 2, 9, 10, 11, 12}, {3});  // Поставки
    case 1:                                                // Расход
    case 5: return pick(col, {1, 2, 9, 10, 11}, {3});      // Перемещение
    case 2:                                                // Склад общий
    case 7: return pick(col, {1, 6, 7, 8}, {});            // Склад наличие
    case 3: return pick(col, {1, 10, 11, 12}, {2});        // Картриджи
    case 4: return pick(col, {1, 7, 8, 10, 11}, {});       // Заказ
    case 6: return pick(col, {1, 2, 7, 8, 9, 10}, {3});    // Склад партии
  }
  return JournalSortKind::Text;
}

// The view matters to column 8 alone; columns 4 and 7 are dates in every view, and no column here
// sorts as a number.
JournalSortKind service(int view, int col) {
  if (col == 8) return view == 4 ? JournalSortKind::Text : JournalSortKind::Date;  // not in "Детали/Работы"
  return pick(col, {}, {4, 7});
}

// View 5 gives Never whatever the column. In view 3 a click on column 2 gives ModelKeys, while
// columns 3 and 4 clicked themselves give Text.
JournalSortKind sales(int view, int col) {
  switch (view) {
    case 0: return pick(col, {6, 7, 8}, {3});      // Счета
    case 1: return pick(col, {3, 9}, {4, 8});      // Документы
    case 2: return pick(col, {3, 10}, {4, 9});     // Проплаты
    case 3:                                        // Прайс картриджи
      return col == 2 ? JournalSortKind::ModelKeys : pick(col, {6, 7, 8}, {});
    case 4: return pick(col, {5, 6}, {});          // Прайс комплектовка
    case 5: return JournalSortKind::Never;         // Отсутствие документов
    case 6: return pick(col, {1, 6, 7, 8, 9}, {3});  // Долги
    case 7: return pick(col, {6}, {3});            // Отгрузка
    case 8: return pick(col, {8, 9, 10, 11, 12, 13, 14}, {4});  // Прибыль
  }
  return JournalSortKind::Text;
}

}  // namespace

// A section without a case gives Nothing, whereas an unmatched view in section 2 or 6 still gives
// Text.
JournalSortKind SortKindFor(int activeModule, int view, int col, int userStatus) {
  switch (activeModule) {
    case 1: return cartridges(view, col, userStatus);
    case 2: return components(view, col);
    case 3: return service(view, col);
    case 6: return sales(view, col);
    case 7: return pick(col, {}, {4, 13});
  }
  return JournalSortKind::Nothing;
}

