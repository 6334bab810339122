/*
 * Turns a password into a self-describing hash text and checks typed passwords against such a
 * text, both over the UTF-8 bytes.
 */
#include "foundation/PasswordHash.h"

#include <sodium.h>

#include "VbError.h"

namespace {

void ensureSodium() {
  // sodium_init gives 1 when the library was initialised before, so only a negative result counts
  // as failure.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw vb::Error(vb::err::CantCreateObject, QStringLiteral("Библиотека шифрования недоступна"));
}

}  // namespace

QString HashPassword(const QString& password) {
  ensureSodium();
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  // The random salt makes two hashes of one password differ, so stored forms can't be compared as
  // texts.
  if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw vb::Error(7, QStringLiteral("Недостаточно памяти"));
  return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& stored, const QString& typed) {
  // A text without an Argon2 prefix never matches, even when it equals the typed one.
  if (!IsPasswordHash(stored)) return false;
  ensureSodium();
  const QByteArray hash = stored.toLatin1();
  const QByteArray utf8 = typed.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}

bool IsPasswordHash(const QString& stored) {
  return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}
