/*
 * Overwrites six shared settings through SetParTotal, all as text, the port included, so a later
 * call replaces the account an earlier one set.
 */
#include "MailAccount.h"

#include "foundation/Settings.h"

namespace testsupport {

void useMailAccount(const testutils::SmtpTestServer& server, const QString& password, const QString& tls) {
  SetParTotal(50, QStringLiteral("127.0.0.1"));
  SetParTotal(51, QStringLiteral("centre"));
  SetParTotal(52, password);
  SetParTotal(53, QString::number(server.port()));
  SetParTotal(54, QStringLiteral("service@centre.by"));
  SetParTotal(55, tls);
}

}  // namespace testsupport
