#pragma once
// A page of a tabbed window (a GridEditorPage: the cartridge card's, the apparatus card's,
// the task's, the account's) asks its frame, the window, for what it needs through the
// frame's members for it: it opens, reads and closes the editors, and reads the controls
// of its tab, with the frame's functions. It never names one of the frame's controls
// itself (`card().txtWork`, `card.chSum->Click = …`, `c.stWork` through another name):
// the frame lays its controls out, shows and hides them, and a page that drives them
// works around it. The check finds, for each page base of a windows folder (a class
// derived from a page class of foundation, GridEditorPage or the like) and its frame (the
// window its constructor takes):
// - the frame's controls: the data members of the frame's class and of the classes it
//   derives from (found in the headers it includes) that are a pointer, a
//   `vb::ControlArray<…>` or a `std::unique_ptr<…>`;
// - the page files: the files of the page base's folder that declare the page base or a
//   page derived from it, or define a member of one;
// and in those files (comments and text literals left aside) each control of the frame
// reached through the frame: `card().name` by the page base's accessor, or `x.name`,
// `x->name` by a name x of the frame's type (a constructor's parameter, an alias) or given
// the accessor's result.
// The frame's own files reach a page's hooks of the pattern only through the paged frame,
// and no source but the tests casts to one page's class (the page base apart): what one
// page alone does is a hook of the page base that the others leave empty.
// The frames listed in framesNotYetHeld() are left out while their pages still drive
// some of the frame's controls.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <what>", the file relative to root; empty when none. The
// page files read go to checked when given.
QStringList frameControlFindings(const QString& root, QStringList* checked = nullptr);

// The frames whose pages the check leaves out for now.
QStringList framesNotYetHeld();

}  // namespace sources
