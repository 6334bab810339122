/*
 * Supplies one fixed host name, without scheme, port or path.
 */
#include "foundation/CommonWebServer.h"

QString CommonWebServerHost() { return QStringLiteral("www.karvo.example"); }
