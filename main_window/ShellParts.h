#pragma once
// The main window, its help windows and the batch processing of cards, the jobs other windows run on them by name, and what the printouts read of the main window, registered for the program's catalogue.
void RegisterShellParts();
