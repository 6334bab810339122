#pragma once
// The printed documents and reports of the reports core (talons, passports, journal, goods, list, stock and price printouts), registered with the print container.
void RegisterReportsParts();
