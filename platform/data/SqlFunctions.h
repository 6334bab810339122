#pragma once
// The collation and functions that translated Jet SQL calls in SQLite: JET_RU (the
// centre's text order), jet_like, jet_cat, jet_add, jet_sub, the date functions (which
// read the program's clock, so tests can move time), the conversions and First/Last.
struct sqlite3;

namespace dao {

// Registers everything on a connection; returns an SQLite result code.
int registerJetFunctions(sqlite3* db);

}  // namespace dao
