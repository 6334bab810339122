#pragma once
// The module DataBase: the schema upgrade of the main database.
//
// The main database comes with the installation and holds the base tables. Every later
// version of its format is reached in place, at every open, by NewDatabaseObjects: it
// adds the tables, fields, indexes and relations that the file lacks, fills the
// dictionaries it has just made, converts existing rows once when a new field needs
// values derived from old ones, and keeps the document types at their current set.
// Each addition is guarded by a test that the object is absent (by its exact name), so
// on a current database a run only reads.
//
// Each step is made whole or not at all: it runs in one transaction, taken only when
// the step finds something to do, and a step that fails is taken back entirely before
// the error is shown and the run ends. The next run starts that step afresh.
#include <QString>
#include <cstdint>

#include "TableDefs.h"

// The upgrade of MainDb (and of the NoSpecWorks table of SettingsDb). Shows a failing
// step's error titled "NewDatabaseObjects" and ends; says nothing otherwise.
void NewDatabaseObjects();

// Gives the table the web-exchange stamps SynhAdd and SynhUpd, every existing row
// counting as added at exchange counter 1. Shows its own error and returns.
void NewDatabaseObjectsSynhFields(const QString& table);
// Joins the master's Id to the detail's Id_main by the named relation, with cascading
// updates and deletes. Shows its own error and returns.
void NewDatabaseObjectsAddIndex(dao::TableDef& detail, const QString& master, const QString& relation);

// The field helpers: each appends one field, accepting Null; errors go to the caller.
// Text of the size, the empty text accepted.
void AddTextField(dao::TableDef& table, const QString& name, std::int16_t size);
// Memo, the empty text accepted.
void AddMemoField(dao::TableDef& table, const QString& name);
// Integer (16-bit) with its default.
void AddIntegerField(dao::TableDef& table, const QString& name, std::int16_t defaultValue);
// Long, Double and Yes/No default to 0 (False).
void AddLongField(dao::TableDef& table, const QString& name);
void AddDoubleField(dao::TableDef& table, const QString& name);
void AddBooleanField(dao::TableDef& table, const QString& name);
// Date/time without a default.
void AddDateField(dao::TableDef& table, const QString& name);
