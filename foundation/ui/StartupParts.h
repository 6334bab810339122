#pragma once
// The start's windows (the login, the database connection, the event journal of a document) and its jobs, registered by name for the program's catalogue.
void RegisterStartupParts();
