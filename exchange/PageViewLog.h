#pragma once
// The page-view log: clients look up their cartridges and apparatus on the web server by
// the end of a barcode or a serial number; the server logs each look-up, and the web
// exchange brings the log back. Each new look-up that matches a card is stored as a row
// of tWWW, from which the journals and the cards show who looked at what and when.
//
// The log: records each closed by "$" (what follows the last "$" is ignored), each of
// four fields separated by "|": the look-up's id in the server's log (a whole number),
// its date and time, the text searched for and the visitor's address. A record whose id
// is not a number, whose date cannot be read or that has fewer fields is skipped.
//
// A look-up is identified by its log id alone: one already in tWWW (of either kind) is
// not stored again. The text searched for is matched as it stands (an apostrophe or "*"
// is a character like any other) but for the case of its letters: a card whose barcode
// (serial) is that text first, else the card of lowest id whose barcode ends with it; an
// empty text matches nothing. A log is stored in one transaction: all of its new look-ups or none.
//
// Reporting back: each apparatus look-up stored goes to the server once, one request a
// look-up (the site's script takes one id a request), in the order stored, after the
// log is stored. A request that fails stops the reports, and so does the end of the
// time they may take (2 minutes, each request within its own time limit besides), so
// that an exchange ends in minutes whatever the server does; the ones not reported go
// with the next exchange (shared setting 58 marks the last row reported), none lost. A
// report whose answer was lost, or one sent by two workstations' exchanges at once, may
// reach the server twice, which tells it nothing new.
#include <QString>
#include <QtGlobal>
#include <cstdint>

// Stores the cartridge look-ups of a log answer; the number stored.
std::int32_t SetLogDataCart(const QString& answer);
// The same for apparatus look-ups, each newly stored one then reported to the server on
// the exchange's connection (WWWHttp).
std::int32_t SetLogDataApp(const QString& answer);
// Reports back the apparatus look-ups stored and not reported yet, on WWWHttp (as
// SetLogDataApp does after storing): for an exchange whose log brought none.
void ReportViewsBack();
// The time the reports back of one log may take in all, 2 minutes; a test shortens it.
void SetReportBackTime(qint64 milliseconds);
