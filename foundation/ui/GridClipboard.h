#pragma once
// Copying a journal to the clipboard: the visible columns as text, a tab after each
// cell and CR LF at the end of each line, the header line first.
namespace vb {
class FlexGrid;
}

void SendGridToBuffer(vb::FlexGrid* grid);
// The journal of the main window's current section.
void CopyGrnToBuffer();
