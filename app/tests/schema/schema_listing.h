#pragma once
// Texts of a database for comparing: its definition (tables, fields, indexes,
// relations) and its whole content.
#include <QString>

#include "Database.h"

// One line per table, field, index and relation, tables and relations by name.
QString SchemaListing(const dao::Database& db);
// Every row of every table, tables by name and rows in stored order.
QString ContentListing(const dao::Database& db);
