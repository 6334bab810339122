#pragma once
// The cartridge reference data and the Spec editor, with what the Spec report reads of it, registered for the program's catalogue.
void RegisterCartridgeSetupParts();
