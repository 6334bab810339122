#pragma once
// The account window, the pickers of a client's unbound works and the hand-over acts, and the account's report source, registered for the program's catalogue.
void RegisterAccountsParts();
