#pragma once
// A window's own handler of "Добавить" (chNew) asks AddToggle::keepsRow before adding
// ends: the worker's click on the button after Enter opened the next row keeps that row,
// and a text typed into its box goes in, as the grid editor's own handler does. One that
// ends adding and drops the new row without asking loses the name the worker types next.
// The check reads, in the sources (comments and texts left aside):
// - a member of a window named chNew_Click, or chNew…_Click… (chNewOrgan_Click,
//   chNew_ClickAct); GridEditorForm's own is the shared path and is not read;
// - a handler given to the button, `chNew->Click = [...] { ... }`;
// and finds each that neither calls keepsRow( nor hands the click on to a chNew…_Click
// handler (which is read itself), unless it is set aside with its reason below.
#include <QString>
#include <QStringList>
#include <vector>

namespace sources {

// The handlers that add no row after Enter, each as "<window>::<handler>", with why.
struct AsideAddHandler {
  const char* handler;
  const char* reason;
};
const std::vector<AsideAddHandler>& asideAddHandlers();

// Each finding as "file:line: <window>'s «Добавить» ends adding without AddToggle::keepsRow",
// the file relative to root; empty when none. The handlers read go to checked when given,
// as "file:line".
QStringList ownAddHandlerFindings(const QString& root, QStringList* checked = nullptr);

}  // namespace sources
