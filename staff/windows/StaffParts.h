#pragma once
// The staff's windows (periods, workers, wages, rating, forecast, tasks), the works chart they draw and what their printouts read, registered for the program's catalogue.
void RegisterStaffParts();
