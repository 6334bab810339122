#pragma once
// Clearing the web site's own database, reached over ODBC: the tables of the direct
// exchange route are emptied and the route's last transferred ids (shared settings 20
// to 23) start again from "0".
//
// The site database is named by shared settings 29 (the database), 31 (the data
// source) and 30 (the server). Setting 29 is also the common server's password, so the
// connection string goes to the driver only: it is never journalled, shown or logged;
// a failure shows the driver's message, with every form of setting 29 the driver may
// echo blotted out of it (WithoutSecret).
#include <QString>

// The text with every form of the secret in it replaced by "***": trimmed, in any
// case of its letters, escaped as SQL and the connection string escape it
// (\' \" \\, '', }}), URL-encoded, and cut short (any start of these of four
// characters or more, as a driver cuts a long name in its message). A secret blank
// once trimmed blots nothing.
QString WithoutSecret(const QString& text, const QString& secret);

// The connection string of the site database: each setting's value braced, so that a
// ";" in a setting cannot add an attribute of its own.
QString SiteConnectionString(const QString& database, const QString& dataSource, const QString& server);

// The command "Удаление всех данных с сайта" (the menu asks: ask = true). Without
// asking no question and no error box appear. A setting of fewer than 2 characters
// stops it silently, touching nothing.
void WWWClearSite(bool ask);
