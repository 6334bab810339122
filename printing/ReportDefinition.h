#pragma once
// A printed form in one place: everything the print container needs of one report code,
// declared beside the form's builder and added at start by its folder's registration.
//
//   printing::ReportDefinition d = printing::defineReport(34, "Талон на картридж", "rptTalonCart",
//       "PrintTalonCart", TableStart::None, 0, FooterKind::None, Orientation::Landscape, "PrintTalonHeaderCart");
//   d.builder = {&PrintTalonCart, &PrintTalonHeaderCart, {}};
//   d.templates = {{"rptTalonCart", controls, &rptTalonCartLoad}, {"rptTalonCartR", controls, &rptTalonCartRLoad}};
//   d.row.templateVariant = [](const printing::ReportRequest& r) { ... };
//
// addReport puts the row into the report code table (ReportCodes.h), registers the
// builders by the row's names (ReportBuilders.h) and the templates' load steps in the
// catalogue, each step with its error box; templateUses gives what the builders address
// on each template, for the test that checks them against the files.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "printing/PageTemplates.h"
#include "printing/ReportBuilders.h"
#include "printing/ReportCodes.h"

namespace printing {

// One template of a form: the first page's, a variant of it or the Belarusian layout's.
struct ReportTemplate {
  QString name;
  QStringList controls;                     // what the builder and the load step address on it
  std::function<void(print::Page&)> load;   // the template's load step; empty: none
};

struct ReportDefinition {
  ReportCode row;                          // code, title, first template, builder's name, start, Excel, footer,
                                           // orientation, refill, the variants, the group rows
  ReportBuilder builder;                   // registered as row.builder
  ReportBuilder belarusBuilder;            // registered as row.belarusBuilder when the row has one
  std::vector<ReportTemplate> templates;   // every template the form prints on
};

// A row as the table writes it: W 0 means no Excel export (the button hidden), else the
// export runs the page builder and fits the columns C to C + W.
ReportDefinition defineReport(int code, const char* document, const char* templateName, const char* builder,
                              print::TableStart start, int excelWidth, FooterKind footer, Orientation orientation,
                              const char* refill);
// The Belarusian layout of the form: its template and builder, the export running the same.
void inBelarus(ReportDefinition& d, const char* templateName, const char* builder, ReportBuilder belarusBuilder);

// Adds the form to the program (at start; a second call with the same code replaces it).
void addReport(const ReportDefinition& d);
// What the form's builders address on its templates.
std::vector<TemplateUse> templateUses(const ReportDefinition& d);

// Control names of the templates: prefix1(index) … prefixN(index) ("lbData1(0)" …), and
// one array's elements ("lbReport(0)", "lbReport(3)" …).
QStringList numberedControls(const char* prefix, int last, int index = 0);
QStringList arrayControls(const char* name, std::initializer_list<int> indexes);

}  // namespace printing
