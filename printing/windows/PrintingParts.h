#pragma once
// The print container (the reports whose builders are in the program, their preview and printing, the talons printed without a preview) and the accounts' documents it builds, registered for the program's catalogue.
void RegisterPrintingParts();
