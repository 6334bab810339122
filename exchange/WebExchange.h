#pragma once
// The web exchange: publishes what changed in the cartridge and apparatus cards, their
// works, the repairs and the reference data to the web server, where clients look up
// their cartridges and apparatus, and brings back the log of those look-ups
// (PageViewLog.h).
//
// What is sent: every row whose change mark (SynhAdd, SynhUpd; DocsDelete.SynhDel for
// deletions) is above the synchronisation number N that the exchange started from.
// Every part of the program marks what it adds or changes with shared setting 30 plus 1.
//
// How nothing is lost: the exchange raises setting 30 from N to N + 1 first, in a short
// transaction of its own, so that whatever a workstation changes while the requests run
// is marked N + 2 and goes with the next exchange. It is done only when every request was
// answered with a number and no step failed; else setting 30 goes back to N, so that the
// next exchange sends all of it again, and the failure is journalled. No transaction is
// held across a request: a slow server never blocks the other workstations' saves.
//
// The records: a row's values joined by "|" and closed by "$" (a "|" or "$" inside a
// text goes as a blank, so that a remark cannot cut a record), dates as yyyymmdd and
// "00000000" for none, decimals with a comma; cards and works go 100 to a request,
// models, states and deletions in one request each.
#include <QString>
#include <cstdint>

class HTTPClass;

// The HTTP client of the running exchange (the login's, while it logs in); none between
// exchanges.
extern HTTPClass* WWWHttp;
// The last answer of the server.
extern QString WWWAnswer;

// One exchange. Silent (the timed exchange) asks no question and tells no result, but
// tells when the server cannot be reached or refuses the login. Does nothing in
// background mode (the main database is closed then).
void SynhroWithInetServer(bool silent);
// Logs the organisation in at the common server and fetches its page views: the site
// id, 0 when the server refused the login, -1 when it could not be reached (told).
std::int32_t WWWLogin();
