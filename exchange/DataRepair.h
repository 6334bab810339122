#pragma once
// Repairs that the main window runs silently at every start, for data that older
// versions or interrupted operations left behind.

// Removes the specifications of cartridge models that no longer exist.
void ClearEmptyReference();
// Removes receipt lines of deleted goods, receipt headers left without lines, and the
// links of apparatus repairs to acts that no longer exist.
void Cleaner();
