#pragma once
// The check for a newer program version at the version service (the common web server
// unless local setting 140 names another host), and the download of the program's
// archive into the folder LastVersion under the program folder. Installing it is left
// to the worker: nothing downloaded is unpacked or run.
//
// The service: local settings 140 the host (the common server's by default; https
// unless written "http://", which is refused), 141 and 142 the service's user name and
// password, 143 the archive's file name ("Karvo30.zip"). The check reports the
// organisation's name and address, its numbers of cartridge and apparatus cards and
// the program's version, and gets the current version back.
//
// What is offered: only a version of the same major number whose (minor, revision) pair
// is higher than the program's; an older one or another major never is.
//
// The download goes over https only, the certificate verified, into a temporary file
// that replaces the archive in LastVersion only when the whole body came with status
// 200; otherwise the archive there stays as it was.
#include <QString>

// The program's version, "major.minor.revision", as the build names it.
QString ProgramVersion();

// What the server's answer means for a program of that version.
enum class VersionAnswer {
  Same,        // the program is current
  Newer,       // a newer version of the same major: the download is offered
  NotOffered,  // older, or another major
  Unusable,    // empty, or 10 characters or more (an error page): nothing is said
};
// Throws vb::Error (subscript out of range, type mismatch) for an answer that differs
// and lacks a number part.
VersionAnswer CompareVersion(const QString& program, const QString& answer);

// The check: True when the program is current; False otherwise, also when it did not
// run (another form open besides the main window, background mode, no connection).
bool WWWVersion();
// Downloads the archive into LastVersion; True when the new archive is in place.
bool WWWGetFile();
