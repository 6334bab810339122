#pragma once
// The list editor of the grid editor windows (cbmWork): a database-bound combo box laid
// over one grid cell to choose its value from a list. Two controls serve in this role,
// the program's own myComboBox and the control library's ocxComboBox, which the goods
// catalogue and the sales dictionaries hold (created by its class identifier through
// the class registry, as every form that holds it does). The editor windows speak to
// either through this one face, so the grid editor pattern has one list editor.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Event.h"
#include "Variant.h"

class QWidget;
class myComboBox;

namespace dao {
class Database;
}
namespace vb {
class BoundCombo;
class Control;
class FlexGrid;
}  // namespace vb

class GridListEditor {
 public:
  virtual ~GridListEditor() = default;

  // What stands on the form: placed, shown, raised and focused like any control.
  virtual vb::Control* control() const = 0;
  // The combo core inside (its text box and list grid), for tests and layout.
  virtual vb::BoundCombo* core() const = 0;

  // The database the list runs on, nullptr for a fixed list of codes and names.
  virtual void setDatabase(const dao::Database* db) = 0;
  // Column widths as fractions of the control's width, the code column first.
  virtual void SetWidth(const std::vector<vb::Variant>& widths) = 0;
  // The list: an SQL text (code, name) or "code;name;code;name…" for a fixed list.
  virtual void pstSQL(const QString& source) = 0;
  virtual std::int32_t FlexRows() const = 0;
  virtual void setFlexRows(std::int32_t rows) = 0;
  virtual void setWidthControl(std::int32_t twips) = 0;
  virtual void setHeightControl(std::int32_t twips) = 0;
  virtual QString Text() const = 0;
  virtual void setText(const QString& text) = 0;
  virtual std::int32_t Code() const = 0;
  virtual void FlexOpen() = 0;
  virtual void FlexClose() = 0;

  // Lays the editor over the grid's current cell (`cellLeft` twips from the grid's left
  // edge, `width` wide), shows the text without its leading blanks, opens the list on
  // the row of that text and of `code`, the code the cell's row keeps for it (0 where it
  // keeps none: the names are then told apart by nothing else), and takes the focus.
  // The list itself (database, widths, source, rows) is set before. Over a cell of a row
  // being made (newRow), Tab with nothing typed takes the highlighted row as Enter does,
  // and the row's next cell opens on it; over a stored row's cell it keeps the cell.
  void OpenOverCell(vb::FlexGrid* grid, std::int32_t cellLeft, std::int32_t width, QString text, std::int32_t code,
                    bool newRow = false);
  // The row chosen (Enter or Tab on the list) is the one it opened on: the same text and,
  // where the cell's row keeps one, the same code. The cell keeps its value then, and a
  // window takes such a choice as no edit at all.
  bool keepsOpenedRow() const;
  // Such a choice closes the list, the focus back on the grid, and nothing else happens:
  // true then, for the window's Find to stop there.
  bool closeOnOpenedRow(vb::FlexGrid* grid);

  // A row was chosen (Text and Code hold it); Escape or no row chosen; the focus left
  // the whole control.
  vb::Event<> Find;
  vb::Event<> NoFind;
  vb::Event<> LostFocus;
  vb::Event<> GotFocus;

 private:
  QString openedText_;
  std::int32_t openedCode_ = 0;
};

// The program's own combo box as the list editor.
std::unique_ptr<GridListEditor> makeMyComboListEditor(QWidget* container, const QString& name);
// The control library's combo box as the list editor. Raises error 339 when the library
// is not registered, so the form that holds it does not load.
std::unique_ptr<GridListEditor> makeOcxComboListEditor(QWidget* container, const QString& name);
