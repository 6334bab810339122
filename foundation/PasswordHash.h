#pragma once
// Workers' passwords are kept as salted hashes, never as the typed text: whoever reads
// the main database (a copy of it, a backup) learns nothing he could log in with.
// The installation step hashes the first administrator's password; the login and the
// workers editor hash and check the others.
#include <QString>

// A salted hash of the password, with its own parameters, as stored in Workers.Password
// (an ASCII text of about a hundred characters). Raises vb::Error 7 (out of memory)
// when the hashing cannot be done.
QString HashPassword(const QString& password);
// True when the typed text is the password the hash was made from; the comparison is
// exact (letter case counts). False for a stored text that is not such a hash.
bool PasswordMatches(const QString& storedHash, const QString& typed);
// Whether a stored password is such a hash (and not a clear text left from earlier).
bool IsPasswordHash(const QString& stored);
