#include "exchange/WebServer.h"

#include "Dialogs.h"
#include "VbError.h"
#include "foundation/Settings.h"

QString WWWServer;
QString WWWLoginName;
QString WWWPassword;

void WWWSetServer() {
  try {
    const QString address = ReadParTotal(42, QString());
    if (address.trimmed().size() < 3) {
      // The common server asks for no login of its own here: the organisation logs in
      // with its access password when the exchange starts.
      WWWServer = CommonWebServerHost();
      WWWLoginName = CommonWebServerHost();
      WWWPassword = CommonWebServerHost();
      return;
    }
    WWWServer = address;
    WWWLoginName = ReadParTotal(43, QString());
    WWWPassword = ReadParTotal(44, QString());
  } catch (const vb::Error& e) {
    vb::MsgBox(e.description() + u' ' + QString::number(e.number()), vb::vbCritical, QStringLiteral("Work:WWWSetServer "));
  }
}

std::optional<std::int32_t> SharedSettingNumber(std::int16_t setting) {
  const QString stored = ReadParTotal(setting, QString()).trimmed();
  bool ok = false;
  const qlonglong n = stored.toLongLong(&ok);
  if (!ok || n < 0 || n >= INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(n);
}
