#pragma once
// Worker passwords are never kept as typed: the database holds a salted, deliberately
// slow hash of each, so a copy of the database does not give the passwords away.
#include <QString>

// The stored form of a password (libsodium's crypto_pwhash_str: Argon2id with its own
// random salt, the parameters written into the text).
QString HashPassword(const QString& password);
// True when the typed password is the one whose stored form is given.
bool VerifyPassword(const QString& stored, const QString& typed);
// True when the stored text is a hash made by HashPassword rather than a password kept
// in clear by an older database.
bool IsPasswordHash(const QString& stored);
