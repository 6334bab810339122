#pragma once
// The one place where Jet's field types meet SQLite's column declarations.
//
// A column is declared so that SQLite's type affinity keeps what Jet would keep and
// so that the declared type alone tells the field's Jet type when it is read back:
//
//   Jet type        declaration                         affinity  stored as
//   Yes/No          BOOLEAN                             NUMERIC   -1 / 0
//   Byte            TINYINT    + range 0..255           INTEGER   integer
//   Integer         SMALLINT   + range -32768..32767    INTEGER   integer
//   Long            INTEGER    + 32-bit range           INTEGER   integer
//   Counter         INTEGER PRIMARY KEY AUTOINCREMENT   INTEGER   the rowid (never reused)
//   Currency        CURRENCY                            NUMERIC   real (integer when whole)
//   Single          FLOAT                               REAL      real
//   Double          DOUBLE                              REAL      real
//   Date/Time       DATETIME                            NUMERIC   text "YYYY-MM-DD HH:MM:SS"
//   Text(n)         VARCHAR(n) COLLATE JET_RU + size    TEXT      text
//   Memo            LONGTEXT COLLATE JET_RU             TEXT      text
//   Binary, OLE     BLOB                                BLOB      bytes
//
// "MEMO" or "CURRENCY_TEXT"-like names are avoided on purpose: a declaration without
// one of SQLite's affinity words gets NUMERIC affinity and would turn the text
// '00123' into the number 123. Dates are text in the stored form and compare as
// text (BINARY), so an index on a date column serves a date range. Text columns use
// the JET_RU collation: case-insensitive, Russian alphabetical order, Ё beside Е.
//
// Field rules become named CHECK constraints so that a failure can be told apart:
// "jet_range_<field>" (a number out of its type's range, error 3349), "jet_size_<field>"
// (text longer than the field, 3163), "jet_zls_<field>" (an empty text where the field
// does not allow it, 3315). Required is NOT NULL (3314).
//
// Index names are per table in Jet and per database in SQLite; an index "BarCode" of
// table CartCards is the SQLite index "CartCards.BarCode" (sqliteIndexName).
#include <QString>
#include <QStringView>

#include "DaoConstants.h"

namespace dao {

// The collation every text column uses.
inline constexpr const char* kTextCollation = "JET_RU";

struct FieldDef {
  QString name;
  DataType type = dbText;
  int size = 0;                 // Text: characters (0 means 255); ignored otherwise
  bool autoIncrement = false;   // a counter (Long with dbAutoIncrField)
  bool required = false;        // NOT NULL
  bool allowZeroLength = true;  // Text and Memo
  QString defaultValue;         // Jet's DefaultValue text: "0", "'Товар'", "=Now()", "=Date()" …
};

// The Jet type of a declared column type; for foreign declarations the nearest type
// ("TEXT" a Memo, "REAL" a Double, "" unknown).
struct DeclaredType {
  DataType type = dbText;
  int size = 0;        // Text size (0 when unknown)
  bool known = false;  // false when the declaration says nothing (expressions, untyped columns)
};
DeclaredType typeFromDeclaration(QStringView declaration);

// The declared type alone ("VARCHAR(50)", "SMALLINT").
QString sqliteTypeName(DataType type, int size);
// A whole column definition for CREATE TABLE or ALTER TABLE ADD COLUMN:
// the quoted name, the declared type, the counter key, NOT NULL, DEFAULT, COLLATE
// and the field rules. Throws vb::Error 3075 for a default it cannot translate.
QString columnDefinition(const FieldDef& field);
// The SQLite text of a Jet default value ("=Now()" gives "(jet_now())").
QString defaultClause(const QString& jetDefault);

// SQLite's name of the Jet index `index` of `table`.
QString sqliteIndexName(const QString& table, const QString& index);

// A name quoted for SQLite ("Имя" → "\"Имя\"").
QString quoteName(QStringView name);

// Jet's DDL type words (TEXT, COUNTER, YESNO, LONG …) to a field type; false when unknown.
bool typeFromJetDdl(QStringView word, DataType& type, bool& autoIncrement);

}  // namespace dao
