#pragma once
// The exchanges with the world outside (the web site, 1C's catalogue, mail, the previous version's database) and the data services the menus start (archive copies, the clearing, repairs, the change of currency), registered by name for the program's catalogue.
void RegisterExchangeParts();
