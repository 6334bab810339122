#pragma once
// The clients, the own organisations and the sales settings, with the client card's printed cartridges and the clients' list job, registered for the program's catalogue.
void RegisterClientsParts();
