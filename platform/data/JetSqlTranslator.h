#pragma once
// Jet SQL to SQLite SQL. The text is parsed, never patched: literals and bracketed
// names are taken as they stand, and every construct is written out in SQLite's
// form with Jet's meaning kept (see JetSqlTranslator.cpp for the rules).
#include <QByteArray>
#include <QString>
#include <vector>

#include <memory>

#include "JetTypes.h"
#include "SchemaInfo.h"

namespace dao::jet {

// A result column of a SELECT, named as Jet names it: the alias; a field's name
// ("Id"), or "Table.Field" when two columns of the list share a name; "Expr1000",
// "Expr1001" … for expressions without an alias.
struct OutputColumn {
  QString name;
  int key = -1;        // index in Translation::keys of the table the value comes from
  QString baseColumn;  // that table's column (only when key >= 0)
};

// A base table of a dynaset: its rowid is selected as a hidden column after the
// visible ones, so that a row can be edited or deleted.
struct KeyTable {
  QString table;  // as stored
  QString alias;  // as the statement names it
};

struct Translation {
  enum class Kind { Select, Action, Schema };
  Kind kind = Kind::Select;
  QByteArray sql;  // UTF-8
  int paramCount = 0;
  std::vector<OutputColumn> columns;  // SELECT: the visible columns
  bool columnsKnown = true;           // false when a star could not be expanded here
  std::vector<KeyTable> keys;         // SELECT with keys: hidden columns follow the visible ones

  // The visible columns' names and declared types as SQLite prepared the text: worked
  // out by the first recordset opened on it and shared by the next ones (a change of the
  // schema drops the translation, and this with it).
  struct Shape {
    std::vector<QString> names;
    std::vector<DeclaredType> types;
  };
  mutable std::shared_ptr<const Shape> shape;
};

struct TranslateOptions {
  bool keys = false;         // add the rowids of the base tables (dynasets)
  bool failOnError = false;  // action queries: stop at the first failing row
};

Translation translate(QStringView sql, const SchemaProvider& schema, const TranslateOptions& options);

// A FindFirst criterion over a recordset's fields. The criterion's own `?` come first;
// a field it names becomes parameter ownParams + 1 + the field's index.
struct CriteriaTranslation {
  QByteArray sql;  // an SQL expression, true (non-zero) for a matching row
  int ownParams = 0;
  std::vector<int> fields;  // the field indexes it reads
};
CriteriaTranslation translateCriteria(QStringView criteria, const std::vector<QString>& fieldNames);

// A Jet default value ("0", "'Товар'", "=Now()") as an SQLite DEFAULT expression.
QString translateDefault(QStringView jetDefault);

}  // namespace dao::jet
