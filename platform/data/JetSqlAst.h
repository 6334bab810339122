#pragma once
// The parsed form of a Jet SQL statement, as the parser builds it and the
// translator walks it. Internal to the data layer.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "DaoConstants.h"

namespace dao::jet {

struct Select;

struct Expr {
  enum class Kind {
    Number,    // text: the literal
    String,    // text: the value
    Date,      // text: storage text "YYYY-MM-DD HH:MM:SS"
    Null,
    Bool,      // flag: the value
    Param,     // number: 1-based position
    Column,    // qualifier (may be empty), text: the name
    Star,      // qualifier (may be empty)
    Unary,     // text: "NOT", "-", "+"; args[0]
    Binary,    // text: "AND", "OR", "=", "<>", "<", ">", "<=", ">=", "&", "+", "-", "*", "/", "\\", "MOD", "^"
    Between,   // args: value, low, high; flag: NOT
    In,        // args[0] the value, then the list; or sub; flag: NOT
    IsNull,    // args[0]; flag: IS NOT NULL
    Like,      // args: value, pattern; flag: NOT
    Func,      // text: the name as written; args; flag: "(*)" argument
    Subquery,  // sub
    Exists,    // sub
  };
  Kind kind;
  QString text;
  QString qualifier;
  bool flag = false;
  int number = 0;
  int pos = 0;  // offset in the statement, for messages
  std::vector<std::unique_ptr<Expr>> args;
  std::shared_ptr<Select> sub;
};
using ExprPtr = std::unique_ptr<Expr>;

struct TableRef {
  enum class Kind { Table, Join, Paren, Subquery };
  Kind kind = Kind::Table;
  QString name;   // Table
  QString alias;  // Table, Subquery (empty when none)
  QString joinType;  // Join: "INNER", "LEFT", "RIGHT"
  std::unique_ptr<TableRef> left, right;  // Join; Paren uses left
  ExprPtr on;                             // Join
  std::shared_ptr<Select> sub;            // Subquery
};

struct SelectItem {
  ExprPtr expr;
  QString alias;  // empty when none
};

struct OrderItem {
  ExprPtr expr;
  bool descending = false;
};

struct Select {
  bool distinct = false;
  std::optional<long long> top;
  std::vector<SelectItem> items;
  std::vector<std::unique_ptr<TableRef>> from;  // comma-separated list
  ExprPtr where;
  std::vector<ExprPtr> groupBy;
  ExprPtr having;
  // Further SELECTs joined by UNION (all = UNION ALL); ORDER BY belongs to the whole.
  std::vector<std::pair<bool, std::shared_ptr<Select>>> unions;
  std::vector<OrderItem> orderBy;
};

struct Assignment {
  QString qualifier;
  QString column;
  ExprPtr value;
};

struct ColumnDef {
  QString name;
  DataType type = dbText;
  int size = 0;
  bool autoIncrement = false;
  bool notNull = false;
  bool primaryKey = false;
  bool unique = false;
  QString defaultValue;  // Jet default text
};

struct Statement {
  enum class Kind { Select, Update, Delete, Insert, CreateTable, CreateIndex, DropTable, DropIndex, AlterAdd, AlterDrop };
  Kind kind = Kind::Select;
  std::shared_ptr<Select> select;                // Select; Insert … SELECT
  std::vector<std::unique_ptr<TableRef>> from;   // Update (one item), Delete
  std::vector<Assignment> sets;                  // Update
  ExprPtr where;                                 // Update, Delete
  QString deleteQualifier;                       // Delete: the table named before FROM, if any
  QString table;                                 // Insert, DDL
  std::vector<QString> columns;                  // Insert: target columns; CreateIndex: columns
  std::vector<bool> descending;                  // CreateIndex
  std::vector<std::vector<ExprPtr>> values;      // Insert … VALUES (one row)
  std::vector<ColumnDef> columnDefs;             // CreateTable, AlterAdd
  std::vector<QString> primaryKey;               // CreateTable: table-level key
  QString index;                                 // CreateIndex, DropIndex, AlterDrop (the column)
  bool unique = false;                           // CreateIndex
  int paramCount = 0;
};

}  // namespace dao::jet
