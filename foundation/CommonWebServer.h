#pragma once
// The common web server that every service centre shares unless it keeps its own: the
// exchange's default server, and the host of the pages the printed forms point clients
// to.
#include <QString>

// The common server's host name.
QString CommonWebServerHost();
