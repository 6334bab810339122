#pragma once
// The cartridge card, the transfer of cartridges between workers and the model properties, the barcode work mode's card and what the passports and the transfer note read, registered for the program's catalogue.
void RegisterCartridgesParts();
