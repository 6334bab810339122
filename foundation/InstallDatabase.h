#pragma once
// The installation step: the main database as the program is installed with it.
//
// The program never creates its main database; the installation puts one in place,
// holding the base tables with the dictionaries that every start relies on (the user
// statuses 1 to 3, the document types 1 to 4) and one administrator, so that the first
// login is possible. Everything else comes with the schema upgrade at the first open.
#include <QString>

// Server/server.yex under the program folder: where a fresh settings file looks for
// the main database.
QString InstalledMainDatabasePath();

// The name under which the first administrator logs in.
QString InstalledAdministratorName();

// Makes the main database at the path (its folder is created when missing) with the
// administrator's initial password, which the installer is given and which is stored
// only as a salted hash. The file appears whole or not at all. Raises vb::Error: 3204
// when the file exists, 5 for an empty password, the data layer's errors otherwise.
void InstallMainDatabase(const QString& path, const QString& administratorPassword);

// The stored query TestOutSpis: one row per goods batch whose QTYout differs from the sum
// of its write-offs at the ledger's five decimals (Id, QTY, QTYout, "Sum-QTY"), as the
// installation and the schema upgrade create it (SQLite's text).
const char* TestOutSpisViewSql();
