#pragma once
// What the main window reads when it first loads, read ahead while the worker's password
// is being checked: the file's pages come into the connection's cache (the first start of
// the day reads them over the network), and nothing is shown or kept. The main window
// then reads them again from the cache.
void ReadAheadMainWindow();
