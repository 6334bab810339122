#include "foundation/PasswordHash.h"

#include <sodium.h>

#include "VbError.h"

namespace {
void ensureSodium() {
  static const int ready = sodium_init();
  if (ready < 0) throw vb::Error(7, vb::standardDescription(7));
}
}  // namespace

QString HashPassword(const QString& password) {
  ensureSodium();
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw vb::Error(7, vb::standardDescription(7));
  return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored) {
  return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) && stored.size() < crypto_pwhash_STRBYTES;
}

bool PasswordMatches(const QString& storedHash, const QString& typed) {
  if (!IsPasswordHash(storedHash)) return false;
  ensureSodium();
  const QByteArray hash = storedHash.toLatin1();
  const QByteArray utf8 = typed.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}
