#pragma once
// The main window, its help windows and the batch processing of cards, the jobs other windows run on them by name, and what the printouts read of the main window, registered for the program's catalogue.
void RegisterShellParts();

// After the database was cleared its workers are the ones the clearing made: the login
// comes again (the dialog has no way to be cancelled), and the main window's journal and
// every side panel show the cleared base. Nothing when the main window is not loaded.
void LoginAfterClearing();
