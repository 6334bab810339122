#pragma once
// The journal filters of the main window are database-bound combo boxes (the program's
// myComboBox). Until that control joins the program this stand-in keeps the members the
// main window itself uses: the chosen code and text, the list source, the list's width
// factors and rows, the drop-down button; it shows its text and offers no list.
#include <QString>
#include <cstdint>
#include <vector>

#include "Database.h"
#include "TextBox.h"

class FilterCombo : public vb::TextBox {
  Q_OBJECT
 public:
  explicit FilterCombo(QWidget* container, const QString& name = {});

  std::int32_t Code() const { return code_; }
  void setCode(std::int32_t code) { code_ = code; }

  // The list source: a database and a query, or no database and a value list of code
  // and text pairs separated by ";".
  void setDataBase(const dao::Database& db) { db_ = db; }
  void SetWidth(const std::vector<double>& factors) { widths_ = factors; }
  void pstSQL(const QString& sql) { sql_ = sql; }
  QString SQLstring() const { return sql_; }
  void FlexClose() {}
  int FlexRows() const { return flexRows_; }
  void setFlexRows(int rows) { flexRows_ = rows; }
  bool ButtonVisible() const { return buttonVisible_; }
  void setButtonVisible(bool on) { buttonVisible_ = on; }
  // Forgets the chosen row (ClearCombo).
  void clearChoice();

 private:
  dao::Database db_;
  std::vector<double> widths_;
  QString sql_;
  std::int32_t code_ = 0;
  int flexRows_ = 20;
  bool buttonVisible_ = false;
};
