#pragma once
// The web server of the exchange: the common server shared by every service centre, or
// the centre's own server set in shared settings 42 (address), 43 (login) and 44
// (password).
#include <QString>
#include <cstdint>
#include <optional>

#include "foundation/CommonWebServer.h"

// The server's host name and the user name and password of the connection, as the
// exchange hands them to the HTTP client.
extern QString WWWServer;
extern QString WWWLoginName;
extern QString WWWPassword;

// The longest answers taken from the web server and the version service: a number (a
// site id, the rows stored), a version or a checksum line; and the log of page views. A
// longer answer is cut off as it arrives and the request fails.
constexpr qint64 kShortAnswerLimit = 16 * 1024;
constexpr qint64 kPageViewsLimit = 4 * 1024 * 1024;

// Takes the server from the shared settings: an address of fewer than 3 characters
// means the common server. Run when the main window loads and whenever the options
// change the own server's settings.
void WWWSetServer();

// A shared setting's number (the exchange's marks), or nothing when it holds no number
// from 0 up.
std::optional<std::int32_t> SharedSettingNumber(std::int16_t setting);
