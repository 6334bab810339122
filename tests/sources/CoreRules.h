#pragma once
// Rules that keep the house in order where a newcomer looks first:
// - One namespace per subsystem core: in the files of a subsystem's folder (not its
//   windows/ or tests/) every named namespace at file scope is the subsystem's own
//   (`namespace staff {`, `namespace warehouse::ledger {`). A namespace of a layer below
//   may be opened only to declare a class ahead (`namespace dao { class Recordset; }`).
//   The subsystems are those the build makes: the folders the top CMakeLists.txt adds
//   (its KARVO_SUBSYSTEMS list or an add_subdirectory of its own) whose CMakeLists.txt
//   declares a core (karvo_core), so that a subsystem added to the build is checked too.
// - No private copy of a shared helper: a function of the foundation's helper headers is
//   not defined again elsewhere with the same parameters (the platform below the
//   foundation, which cannot use it, and the helper's own source left aside); nor is the
//   code page 1251 table written out a second time.
// - One list of the globals: a variable a header declares `extern` (tests' folders left
//   aside) is named in foundation/Globals.h, either declared there or listed there with
//   the header it lives in.
// Comments and text literals are left aside.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <what>", the file relative to root; empty when none.
// The subsystems the build at root makes, in the order it adds them.
QStringList subsystemsOfBuild(const QString& root);
QStringList coreNamespaceFindings(const QString& root);
QStringList helperCopyFindings(const QString& root, const QStringList& helperHeaders);
QStringList unlistedGlobalFindings(const QString& root);

}  // namespace sources
