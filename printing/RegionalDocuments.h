#pragma once
// The builders of the Belarusian and Ukrainian invoices, the Belarusian act, the acts
// with requisites and the cash memo, registered by the names the report code table
// gives them (app/Catalogue.cpp calls this at start).
#include <vector>

#include "printing/PageTemplates.h"

void RegisterRegionalDocuments();

// What those builders address on their templates (printing::templateUses()).
std::vector<printing::TemplateUse> regionalTemplateUses();
