#pragma once
// The program's start: one running copy per program folder, the workstation's settings
// file, the shared main database (found, opened, upgraded, repaired when damaged), the
// language of printed forms and the login. Also the clean-ups of the running program.
#include <QString>
#include <functional>

// Starts the program. Returns with the main window shown after a successful login, or
// with no form loaded when the start ended (a second copy, no database, an error): the
// program then ends.
void Main();

// Opens the main database named in local setting 1 as MainDb and brings its schema up
// to date. A file that is damaged or not a database is compacted and repaired once and
// reopened; after any other failure the user is asked for the file once more. False,
// after telling the user why, when no connection came of it.
bool DetermConnection();

// Asks for the main database file. The chosen path is stored in local setting 1 and
// returned; "" when the user chose nothing.
QString PathToServerBase();

// Compacts and repairs the main database in its place. Every other workstation must
// have closed it first.
void CompactRepareDatabase();

// Lets go of the main database and unloads every form.
void UnloadAll();
// Closes the main database (background mode) and lets go of it.
void CloseMainDatabase();

// The schema upgrade that every open of the main database runs first: NewDatabaseObjects
// unless a test puts another in its place.
void setSchemaUpgrade(std::function<void()> upgrade);

// Main runs once more after a compaction from the main window: a recovery already used
// in this run is not offered again. Tests start each run afresh.
void resetStartupFlags();
