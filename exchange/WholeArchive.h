#pragma once
// Whether a downloaded program archive came whole: a zip file that libzip opens with its
// consistency checks, holding at least one entry, every entry read to its end with its
// CRC matching. A body cut short, an error page saved under the archive's name or a
// damaged entry fails here, before the archive in LastVersion is replaced.
//
// Its entries are bounded in count (65535) and its central directory in size (4 MB), as
// its end record states them, before libzip reads the directory: libzip holds all of it
// in memory, so that an archive of millions of empty entries within the size bound would
// otherwise take hundreds of megabytes before a single size is added up.
//
// An archive is bounded unpacked as well: the sizes its entries declare may not add up to
// more than the bound (a few megabytes that would unpack to gigabytes are refused before
// any entry is read), and an entry that unpacks to more than it declares is refused as
// soon as it does.
//
// Both read an archive of a hundred megabytes for a second or more: they ask `goOn` at
// every entry and every megabyte read, so that the caller lets the windows work and hears
// a stop meanwhile; false ends the reading there (the check then tells a fault, the
// checksum is "").
#include <QByteArray>
#include <QString>
#include <functional>

// What is wrong with the archive in file, in the worker's words; "" when it is whole and
// its entries unpack to no more than maxUnpacked bytes together.
QString ZipArchiveFault(const QString& file, qint64 maxUnpacked, const std::function<bool()>& goOn = {});

// The SHA-256 of the file's bytes, in lower-case hex ("" when it cannot be read).
QByteArray FileSha256(const QString& file, const std::function<bool()>& goOn = {});
