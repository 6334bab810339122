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
// The download goes over https only, the certificate verified, from /home/soft/ and the
// archive's name percent-encoded (a "?" or "#" in it stays part of the name), into a
// temporary file beside the archive in LastVersion. It replaces the archive only when the
// whole body came with status 200, no larger than the bound (200 MB), when its entries
// declare no more than five times that unpacked and libzip reads every entry of it whole
// (WholeArchive.h), and when its SHA-256 matches the checksum the server publishes beside
// the archive (the archive's name and ".sha256", a line as sha256sum writes it; a server
// without that file gives none). Otherwise the archive there stays as it was and the
// reason is told. A name with a control character (a line break) or a character that
// hides itself (a line or paragraph separator, a right-to-left override, a zero-width
// space) is refused. What a download cut short left beside the archive (the program
// killed midway: a hidden ".<archive>.download-" file) the next one removes; any other
// file of the folder, a previous archive the worker kept under whatever name, stays.
//
// The download shows on the splash the bytes received of the size the server announced,
// and stops when the worker presses «Прервать», the old archive kept and nothing left
// beside it. It keeps a pace that brings the whole bound within an hour (HTTPClass.h):
// a server slower than that fails it with the reason.
//
// The service's answers (the version, the checksum line) are a few characters: a longer
// one is cut off as it comes (WebServer.h) and counts as no answer.
//
// Told and silent: the daily check of the timer says nothing unless it offers a newer
// version; a check the worker asked for from the menu tells, once, why it could not
// answer, in the program's words with the network library's after them (no such
// server, no connection, a refused certificate, a timeout, the server's error, an answer
// too long, an answer that names no version).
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
// Asked: the worker asked for it (the menu), and is told when it could not be done.
bool WWWVersion(bool asked = false);
// Downloads the archive into LastVersion; True when the new archive is in place, else
// False with the reason in the worker's words (when reason is given; "" when a box has
// told it already).
bool WWWGetFile(QString* reason = nullptr);
// The largest archive taken, in bytes (200 MB); a test shortens it.
void SetArchiveSizeLimit(qint64 bytes);
