#pragma once
// "Добавить" drawn as a button that stays pressed while the worker adds rows one after
// another. Enter stores a new row and opens the next one, the button still pressed: the
// worker who then clicks it asks for a row and has one. His click keeps the row Enter
// opened on its text box (the button pressed again, the row's editor given the focus
// back) rather than ending adding and dropping the row with the name he types next; a
// text he typed into the new row's box and did not enter goes in as Enter puts it. A
// second click over the untouched row ends adding. A row that opens on a list shows the
// list, and a click there ends adding as it always did.
//
// Every window with "Добавить" asks it in the Click that switches adding off, the grid
// editor's and a window's own handler alike, and tells it where Enter opened the next row.
namespace vb {
class CheckBox;
}

class AddToggle {
 public:
  AddToggle() = default;
  // The window's "Добавить", once it is made.
  explicit AddToggle(vb::CheckBox* button) : button_(button) {}

  // Enter stored a new row and opened the next one: on its text box (`onText`), which
  // waits for the worker, or on a list, which does not.
  void nextRowOpened(bool onText) { waiting_ = onText; }
  // Adding began or ended another way: no row waits.
  void forget() { waiting_ = false; }
  // The new row's editor lost the focus: the row waits only while it goes to the button.
  void editorLeft();
  // The focus is on the button (the worker is clicking it).
  bool focusOnButton() const;
  // The Click that keepAdding causes: the window's handler does nothing on it.
  bool reTicking() const { return reTicking_; }
  // In the Click that switches adding off: true when it is the worker's own click over a
  // row that waits for him or whose text box holds what he typed (`typing`); the button
  // is pressed again, and the window then puts the typed text in as Enter does, or gives
  // the waiting row's editor the focus back. False: adding ends as the window ends it.
  bool keepsRow(bool typing);
  // Presses the button again with no new row.
  void keepAdding();

 private:
  vb::CheckBox* button_ = nullptr;
  bool waiting_ = false;
  bool reTicking_ = false;
};
