#pragma once
// What the client card hands to the desktop: the client's contract document, opened
// with the application the desktop has for it, and the client's address, looked up on
// the web map service in the desktop's browser.
//
// The contract's path comes from the shared database, where any workstation may have
// written it: the card opens only a document, never a program, a script or a folder.
#include <QString>
#include <QUrl>

enum class ContractFile {
  Document,       // an existing file that may be opened
  NoPath,         // the box is empty
  Missing,        // no file there
  NotADocument,   // a folder, a device, or a program or script that opening would run
};
ContractFile ContractFileCheck(const QString& path);

// The map service's search address with the address as the whole value of its query
// key q (a "#" or "&" in the address is part of it).
QUrl MapSearchUrl(const QString& address);
