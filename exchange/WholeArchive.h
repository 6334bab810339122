#pragma once
// Whether a downloaded program archive came whole: a zip file that libzip opens with its
// consistency checks, holding at least one entry, every entry read to its end with its
// CRC matching. A body cut short, an error page saved under the archive's name or a
// damaged entry fails here, before the archive in LastVersion is replaced.
#include <QByteArray>
#include <QString>

// What is wrong with the archive in file, in the worker's words; "" when it is whole.
QString ZipArchiveFault(const QString& file);

// The SHA-256 of the file's bytes, in lower-case hex ("" when it cannot be read).
QByteArray FileSha256(const QString& file);
