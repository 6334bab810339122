#pragma once
// The apparatus service centre's reference data and the apparatus card, registered for the program's catalogue.
void RegisterServiceCentreParts();
