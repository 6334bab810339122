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

JournalSortKind pick(int col, std::initializer_list<int> numeric, std::initializer_list<int> dates) {
  if (in(col, numeric)) return JournalSortKind::Numeric;
  if (in(col, dates)) return JournalSortKind::Date;
  return JournalSortKind::Text;
}

JournalSortKind cartridges(int kind, int col, int userStatus) {
  if (kind == 10) return pick(col, {1, 9}, {11});
  if (kind == 16) return pick(col, {7, 8, 9}, {});
  if (col == 2) return JournalSortKind::BarCode;
  if (col == 14) return userStatus == 1 && kind != 5 && kind != 7 ? JournalSortKind::AdminCost : JournalSortKind::Text;
  if (col == 17) return kind == 7 || kind == 9 ? JournalSortKind::Text : JournalSortKind::Date;
  return pick(col, {1}, {12});
}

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

JournalSortKind service(int view, int col) {
  if (col == 8) return view == 4 ? JournalSortKind::Text : JournalSortKind::Date;  // not in "Детали/Работы"
  return pick(col, {}, {4, 7});
}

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

// The first option of the list that is chosen, -1 when none is.
int chosen(const vb::ControlArray<vb::OptionButton>& options) {
  for (int i : options.indexes())
    if (options[i]->Value()) return i;
  return -1;
}

}  // namespace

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

bool frmStartN::SetSortOrder(vb::FlexGrid* grid, const vb::SortWatch& watch) {
  bool sorted = true;
  doOrErrorBox(
      [&] {
        const bool ascending = LastSortAscending == 0;
        grid->setCol(EditCell.Col);
        grid->setRow(0);
        grid->setCol(EditCell.Col);
        grid->setCellPicture(ascending ? pcAD->Picture() : pcAU->Picture());

        int view = -1;
        switch (ActiveModule) {
          case 1: view = JournalKind; break;
          case 2: view = chosen(opType); break;
          case 3: view = chosen(opTypeSr); break;
          case 6: view = chosen(opTypeM); break;
        }
        const JournalSortKind kind = SortKindFor(ActiveModule, view, EditCell.Col, UserStatus);
        if (kind == JournalSortKind::Never || kind == JournalSortKind::Nothing) return;

        grid->setRow(1);
        grid->setCol(EditCell.Col);
        bool sortedAscending = ascending;
        switch (kind) {
          case JournalSortKind::Numeric:
            sorted = grid->Sort(ascending ? vb::flexSortNumericAscending : vb::flexSortNumericDescending, watch);
            break;
          case JournalSortKind::Date:
            sorted = FlexSortByDate(grid, EditCell.Col,
                                    ascending ? vb::flexSortNumericAscending : vb::flexSortNumericDescending, watch);
            break;
          case JournalSortKind::AdminCost:
            sorted = grid->Sort(ascending ? vb::flexSortNumericAscending : vb::flexSortGenericDescending, watch);
            break;
          case JournalSortKind::ModelKeys:
            grid->setCol(2);
            grid->setColSel(4);
            if (SortAscendingOnce != 0) {
              // The price list's printout wants the models in order, whatever the last
              // click left.
              sortedAscending = true;
              SortAscendingOnce = 0;
            }
            sorted = grid->Sort(sortedAscending ? vb::flexSortGenericAscending : vb::flexSortGenericDescending, watch);
            break;
          case JournalSortKind::BarCode:
            sorted = grid->Sort(ascending ? vb::flexSortGenericAscending : vb::flexSortGenericDescending, watch);
            if (!sorted) break;
            // The journal's next load comes in the same barcode order.
            SetPar(97, ascending ? QStringLiteral("0") : QStringLiteral("1"));
            break;
          default:
            sorted = grid->Sort(ascending ? vb::flexSortGenericAscending : vb::flexSortGenericDescending, watch);
            break;
        }
        if (sorted) LastSortAscending = sortedAscending ? 1 : 0;
      },
      [this] { return Name() + QStringLiteral(" SetSortOrder"); });
  return sorted;
}

void frmStartN::Sort(vb::FlexGrid* grid) {
  if (pbInfor->Value() > 0) return;  // a long job is running
  if (grid->Rows() <= 2) return;
  try {
    grid->setRedraw(false);
    StatSetInfor(QStringLiteral("Идет сортировка данных"));
    // A five-year journal takes seconds: Esc stops the sort with the journal as it was.
    const bool sorted = SortStoppable(this, grid, [&](const vb::SortWatch& watch) {
      grid->setRow(0);
      for (int c = 0; c < grid->Cols(); ++c) {
        grid->setCol(c);
        grid->setCellPicture(QPixmap());
      }
      grid->setCol(EditCell.Col);
      return SetSortOrder(grid, watch);
    });
    if (!sorted) {
      grid->setRedraw(true);
      return;
    }
    recolourAfterSort(grid);
    grid->setRow(1);
    grid->setRowSel(1);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    grid->setRedraw(true);
    StatSetInfor(QString());
  } catch (const vb::Error& e) {
    grid->setRedraw(true);
    vb::showError(e, Name() + QStringLiteral(" Sort"));
  }
}

void frmStartN::recolourAfterSort(vb::FlexGrid* grid) {
  auto paint = [grid](int row, int col, std::uint32_t colour) {
    grid->setRow(row);
    grid->setCol(col);
    grid->setCellBackColor(colour);
  };
  if (EditCell.Col != 1) {
    const bool serviceRows = ActiveModule == 3 && !opTypeSr[4]->Value();
    StatInitMeter(QStringLiteral("Форматирование"), grid->Rows() - 1);
    for (int r = 1; r < grid->Rows(); ++r) {
      grid->setTextMatrix(r, 1, QString::number(r));
      grid->setRow(r);
      FlexZebraRow(grid);
      if (serviceRows) {
        const vb::Variant flag(grid->TextMatrix(r, 11));
        paint(r, 1, static_cast<std::uint32_t>(AppReturnStateColor(flag, grid->TextMatrix(r, 8),
                                                                     static_cast<std::int32_t>(zebraColor(r)))));
        for (auto [target, source] : {std::pair{6, 15}, std::pair{9, 16}}) {
          const vb::Variant v(grid->TextMatrix(r, source));
          if (!grid->TextMatrix(r, source).isEmpty() && v.isNumeric())
            paint(r, target, static_cast<std::uint32_t>(v.toLong()));
        }
      }
      StatUpdateMeter(r);
    }
  }
  if (ActiveModule == 1) {
    const int kind = JournalKind;
    if (kind == 7) {
      SetAdviceColor(grid, 14);
    } else if (kind == 11 || kind == 13 || kind == 14 || kind == 15) {
      SetIdColorNew(grid, 11, 0, 0, 7, 9);
    } else if (kind != 8 && kind != 10 && kind != 16) {
      SetIdColorNew(grid, 15, 0, 0, 10, 11);
    }
  }
  StatClearMeter();
  if (ActiveModule == 2 && opType[0]->Value()) SetSupplyColors(grid, 9, 10);
  if (ActiveModule == 7) SetIdColorTask(grid, 15);
}
