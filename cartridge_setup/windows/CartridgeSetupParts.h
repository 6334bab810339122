#pragma once
// The cartridge reference data and the specification editor, with what the specification report reads of it, registered for the program's catalogue.
void RegisterCartridgeSetupParts();
