#pragma once
// Where the 1C accounting system is installed, for the import of its clients.
#include <QString>

// Asks for the 1C folder, starting at the one chosen last (local setting 41); a folder
// chosen is stored there and returned, a cancelled dialog gives "" and stores nothing.
QString PathTo1C();
