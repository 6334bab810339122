#pragma once
// The clearing of the main database (module Work): depth 1 empties the documents (with
// what hangs on them: the cards' works and recorded works, the repairs) and the clients,
// depth 2 everything; both then put back the records without which the program
// cannot be used (a warehouse, two workers, a client group and a client, the own
// organisation, the label sheet's settings).
//
// The centre's rules for it:
// - An archive copy comes first, whatever the depth: a clearing that cannot be undone
//   from a copy does not start.
// - The deletions, the default records and the shared settings are one transaction: a
//   failure anywhere leaves the database as it was. The workstation's own settings are
//   forgotten only after the commit.
// - No password is built in or shown. The new administrator takes the stored password
//   (a salted hash) of the worker who clears, who thus logs in as before; the new worker
//   "Работник" has none and is not offered at login until an administrator gives him one.
#include <QString>
#include <cstdint>

#include "foundation/Operation.h"

// The deletions and default records of the depth (1 documents and clients, 2 everything)
// in one transaction; the clearing worker's row (Workers.Id) gives the administrator's
// password. Refused, with nothing written, when that worker has no password. No archive
// copy and no local settings here: ClearDatabase does both around it. Any other depth
// does nothing.
Outcome ClearMainDatabase(std::int16_t mode, std::int32_t clearingWorker);

// The service documents (mode 1) and then the service references (mode 2). Runs inside
// the caller's transaction; errors go to the caller.
void ClearService(std::int16_t mode);
// One warehouse "Заправки" and the two workers on it; the administrator takes the stored
// password given. Errors go to the caller.
void WorkersInit(const QString& administratorPassword);
// One client group "Клиенты" and one client "Клиент" in it. Errors go to the caller.
void ClientsInit();
// Remarks of the specifications emptied and the specifications without lines removed.
// Errors go to the caller.
void ClearEmptySpecs();

// The command. The journal line "Очистка базы.Режим - <mode>" first (kept when the
// worker answers No); with ask, the question (for the documents it names everything the
// clearing deletes and puts back; both say that an archive copy comes first) and the
// closing message; then the archive copy (stopping when it fails, the worker told so
// whether asked or not), the clearing as the current worker, the local settings above
// 94; with ask, the login again (the worker who cleared is gone with the workers) and
// the main window's journal and side panels read afresh, else the cartridge journal
// shown again. ask false (the import) shows no box but an error's. Whether the database was cleared. Errors show their box titled
// " ClearDatabase".
bool ClearDatabase(std::int16_t mode, bool ask);
