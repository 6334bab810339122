#pragma once
// The web exchange: publishes what changed in the cartridge and apparatus cards, their
// works, the repairs and the reference data to the web server, where clients look up
// their cartridges and apparatus, and brings back the log of those look-ups
// (PageViewLog.h).
//
// What is sent: every row whose change mark (SynhAdd, SynhUpd; DocsDelete.SynhDel for
// deletions) is above the mark the server has confirmed (shared setting 57), or above
// setting 30 when that is lower (lowered in the options to send again). Every part of
// the program marks what it adds or changes with shared setting 30 plus 1.
//
// How nothing is lost: the exchange raises setting 30 from N to N + 1 first, in a short
// transaction of its own, so that whatever a workstation changes while the requests run
// is marked N + 2 and goes with the next exchange. The confirmed mark moves to N + 1 only
// when every request was answered with a number and no step failed: a failed exchange
// (setting 30 goes back to N, the failure is journalled) and a process killed anywhere
// leave it where it was, so that the next exchange sends everything the server did not
// confirm. An answer longer than a request can need (WebServer.h) is cut off as it comes
// and fails the exchange like any other failure, its reason journalled. No transaction is held across a request: a slow server never blocks the
// other workstations' saves.
//
// What the server may see twice: each upload POST goes once per exchange, with an id of
// its own in its X-Request-Id header (the exchange's id, a dash and the request's
// number), and is never sent again by the HTTP client, even when a kept-alive connection
// closes under it (HTTPClass.h): that request fails, and the exchange with it. A batch
// the server stored but whose answer was lost goes again with the next exchange, under
// a new id. That duplicate is harmless: a record names its row by id and carries the
// whole of it, and a deletion names the row, so storing one twice leaves the site as
// storing it once; only the count the server answers (and the journal) counts it twice.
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
