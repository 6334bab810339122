#pragma once
// A certificate for a test server, made by openssl: key.pem and cert.pem in the folder,
// valid for 127.0.0.1, localhost and a further host name when given. Throws
// std::runtime_error when openssl fails.
#include <QString>

namespace testutils {
void MakeTestCertificate(const QString& folder, const QString& hostName = QString());
}
