/*
 * Has the openssl command write a self-signed certificate and its key, and waits up to a minute
 * for it.
 */
#include "TestCertificate.h"

#include <QProcess>
#include <stdexcept>

namespace testutils {

void MakeTestCertificate(const QString& folder, const QString& hostName) {
  QProcess openssl;
  // With -nodes the key has no passphrase, so a server can load it unattended. A hostName of
  // "a.test" ends the name list with ",DNS:a.test".
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                 QStringLiteral("-nodes"), QStringLiteral("-keyout"), folder + QStringLiteral("/key.pem"),
                 QStringLiteral("-out"), folder + QStringLiteral("/cert.pem"), QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost") +
                     (hostName.isEmpty() ? QString() : QStringLiteral(",DNS:") + hostName)});
  // An openssl that cannot be started also ends here, since waitForFinished then returns false.
  if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
    throw std::runtime_error("openssl could not make the test server's certificate");
}

}  // namespace testutils
