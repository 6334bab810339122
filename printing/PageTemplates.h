#pragma once
// The program's page templates: the files of printing/templates, built into the program,
// in the catalogue of the print layer (platform/print/TemplateCatalogue.h), and what a
// builder addresses on each of them.
//
// A template's load step (captions by country or language, the worker's name, the
// parties' requisites) is set once with print::templates().setLoadStep(name, step) by
// the code that owns it; it then runs on every page made from the template.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "Page.h"
#include "TemplateCatalogue.h"

namespace printing {

// The folder of the built-in templates in the catalogue.
inline const QString kTemplateFolder = QStringLiteral(":/printing/templates");

// The program's catalogue with the built-in folder in it.
print::TemplateCatalogue& catalogue();
// A new page of the template from it.
std::unique_ptr<print::Page> newPage(const QString& templateName);

// The controls a builder addresses on a template: names ("fmFooter") and array
// elements ("lbData1(0)"; "lRep(5)").
struct TemplateUse {
  QString builder;
  QString templateName;
  QStringList controls;
};

// Every builder's use of its templates. A builder that comes into the program adds its
// row, and the test of the templates then checks each name against the file.
const std::vector<TemplateUse>& templateUses();

// What the layout engine itself addresses on a template that it breaks pages of: the
// first cell of the table, the footer frame and its two labels.
QStringList engineControls();

// The names of the use that its template lacks (the template read from the catalogue).
QStringList missingControls(const TemplateUse& use);

}  // namespace printing
