#pragma once
// The quick search: name fragments typed into the search box list the clients (or the
// goods) holding all of them; a row clicked goes into the journal's client or goods
// filters.
#include "main_window/MainWindowPart.h"

class QuickSearchField : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  void txtSeek_KeyDown(int& KeyCode, int Shift);
  void LoadSeekGrid(int keyCode);
  void fgrSeek_Click();
};
