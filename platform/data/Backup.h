#pragma once
// The online copy of an open database, and the check of a copied file: for the archive
// copies, which are taken while every workstation goes on working.
#include <QString>
#include <functional>

#include "Database.h"

namespace dao {

// SQLite's online backup: copies the database open on `source` into a new file, page
// by page, while the program and the other workstations go on using it. The copy holds
// one committed state of the database. It goes in steps of about 4 MB, the source's read
// lock let go between them, and calls betweenSteps (with the part done, 0 to 100) there
// so that the windows can repaint. A commit of another workstation between two steps
// makes the copy start again; after three such restarts the rest is copied in one step,
// holding the read lock throughout, so that the others' commits wait for it (at most as
// long as a whole copy) and the copy ends. Writes of the source's own connection go into
// the copy as they are made. The source must not be inside a transaction (its rows
// would be copied uncommitted): 3219. 3204 when the destination exists; a lock that
// does not let go within the busy timeout: 3218. On any error no destination file stays.
struct BackupReport {
  int restarts = 0;        // the copy started again after another's commit
  bool lastInOneStep = false;  // the rest was copied under one read lock
};
BackupReport BackupDatabase(const Database& source, const QString& destination,
                            const std::function<void(int percentDone)>& betweenSteps = {});
// SQLite's quick_check of a database file, opened read-only: the first problem it names
// (a page it cannot read, an index that does not match its table), "" when the file is
// whole. A file that cannot be opened or read at all names why.
QString DatabaseFileProblem(const QString& path);
// The same check: 3343 with the first problem when the file is not whole.
void CheckDatabaseFile(const QString& path);

}  // namespace dao
