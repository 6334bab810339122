#pragma once
// The talons, passports, recommendation sheet and barcode dictionary: their templates
// (reports/templates, built in as :/reports/templates) put into the program's template
// catalogue with their load steps, and their builders registered by the names the report
// code table gives them. app/Catalogue.cpp calls RegisterReportDocuments at start.
#include <vector>

#include "printing/PageTemplates.h"

namespace reports {

// The folder of the built-in templates of these reports.
inline const QString kTemplateFolder = QStringLiteral(":/reports/templates");

}  // namespace reports

void RegisterReportDocuments();

// What those builders and load steps address on their templates (printing::missingControls
// checks each against its file).
std::vector<printing::TemplateUse> reportTemplateUses();
