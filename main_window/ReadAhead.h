#pragma once
// What the main window reads before it shows, read ahead while the worker's password is
// being checked: the file's pages come into the connection's cache (the first start of
// the day reads them over the network), and nothing is shown. The main window then reads
// them again from the cache. The works indicator and the warehouses' state are not among
// them: they are filled after the window shows, and reading them here would only keep a
// busy one-core workstation longer from the window.
void ReadAheadMainWindow();
