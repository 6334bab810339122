#pragma once
// The CREATE TABLE text that SQLite keeps for a table, taken apart and put together
// again. The schema objects change what SQLite's ALTER TABLE cannot (a field's
// zero-length rule, a default, a relation) by rewriting this text in place: the rows
// on disk stay as they are, only the rules over them change. Internal.
#include <QString>
#include <optional>
#include <vector>

namespace dao::schema {

struct TableText {
  QString head;                // "CREATE TABLE "X" ("
  std::vector<QString> items;  // column definitions and table constraints, as written
  QString tail;                // the closing parenthesis and what follows it

  // False when the text is not a CREATE TABLE with a parenthesised body.
  bool parse(const QString& sql);
  QString text() const;

  // The item that defines the column (names compare as Jet compares them); -1 if none.
  int columnItem(QStringView column) const;
  // The table constraint named so; -1 if none.
  int constraintItem(QStringView name) const;
};

// A relation as the detail table's constraint:
//   CONSTRAINT "name" FOREIGN KEY ("field") REFERENCES "master" ("Id") ON UPDATE CASCADE ON DELETE CASCADE
struct ForeignKey {
  QString name;
  QString field;
  QString masterTable;
  QString masterField;
  bool updateCascade = false;
  bool deleteCascade = false;
};
std::optional<ForeignKey> parseForeignKey(const QString& item);
QString foreignKeyItem(const ForeignKey& fk);

// Whether a column definition carries the rule against the empty text.
bool refusesZeroLength(const QString& columnItem);

}  // namespace dao::schema
