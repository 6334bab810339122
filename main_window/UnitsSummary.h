#pragma once
// The tray icon's tip in background mode: the present date and time, then the cartridges
// issued and the apparatus received today.

// Rebuilds UnitsSummary from the main database.
void BuildUnitsSummary();
