#pragma once
// The stock documents, the cartridge transfer note, the Spec report and the
// price lists: their builders registered by the names of the report code table, with the
// refills of their continuation pages. Their templates are in reports/templates.
// app/Catalogue.cpp calls RegisterStockAndPriceDocuments at start, and the windows they
// read hand over their sources there.
#include <vector>

#include "printing/PageTemplates.h"

void RegisterStockAndPriceDocuments();

// What those builders address on their templates (checked against the files).
std::vector<printing::TemplateUse> stockAndPriceTemplateUses();
