#pragma once
// Archive copies of the main database (module Work): up to eight compacted copies in a
// backup folder, one per slot, reused in turn.
//
// A slot's folder is "arh<slot>_<day of the month>" (the copy of slot 3 made on the 7th
// lies in arh3_7) and holds the main database under its own file name. The copy is taken
// from the open database while every workstation goes on working (SQLite's online backup
// on the program's own connection), compacted from that copy, checked, and only then
// put in the slot's place: a copy that fails leaves the slot's older copy as it was and
// no half-made folder. Only the folder of that slot goes ("arh<slot>_" and digits), never
// another slot's that begins alike (arh10 is not slot 1's).
#include <QDate>
#include <QString>

// The slot the local setting names: "1" to "8"; anything else counts as 1.
int ArchiveSlot(const QString& setting);
// The slot after this one: 1 after 8.
int NextArchiveSlot(int slot);

// Makes the copy of MainDb in the slot, as made on that day, and returns the path of the
// copied file. The backup folder is made when missing. The copy is checked as it was
// taken, before the compaction rebuilds what it can read: a main database found
// damaged (a page that cannot be read, an index that does not match its table) raises
// 3343 whose description says so in words, naming the first problem. Errors (vb::Error)
// go to the caller once the scratch folder is gone; the slot's older copy then stays.
// MainDb must not be inside a transaction (3219).
QString MakeArchiveCopy(const QString& backupFolder, int slot, const QDate& day);

// The hourly copy of the main window's timer: into the slot of local setting 34
// (default 1) in the folder of local setting 76 (default the program folder's
// "backup"), the status line saying so, the slot advanced once the copy is whole. While
// a posting of this workstation is open (a window pumping its messages) it is silently
// left for the next time; a damaged main database is told in words; any other error
// shows its box titled " ArhiveCreate" and keeps the slot. Whether the copy was made.
bool ArhiveCreate();

// The same copy, made first for something the worker asked for (the clearing, the
// import, archiving switched on): when it cannot be made, whatever the reason, the
// worker is told once, with the reason and then notDone (what therefore did not happen,
// may be empty), and false comes back.
bool ArhiveCreateAsked(const QString& notDone);

// The folder dialog for the backup folder: the chosen folder is stored in local setting
// 76 and archiving switched on (local setting 33) for the next start; "" and nothing
// changed when the worker cancels.
QString PathToReservCopy();
