#pragma once
// The centre's mail account at a test's own SMTP server, as the organisation's options
// store it (shared settings 50 to 55): the server at 127.0.0.1 on its port, the login
// "centre" with the password given, the sender "service@centre.by", and TLS required
// ("1") or not ("0").
#include <QString>

#include "SmtpTestServer.h"

namespace testsupport {

void useMailAccount(const testutils::SmtpTestServer& server, const QString& password = QStringLiteral("s3cret"),
                    const QString& tls = QStringLiteral("0"));

}  // namespace testsupport
