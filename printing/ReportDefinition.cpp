/*
 * Gathers what the program needs to know of one printed form into a single record and then spreads
 * it over the places that use it. defineReport fills the table row and inBelarus adds a second
 * layout to it; the caller sets the builder and the templates on the record before addReport
 * passes everything on. templateUses reads the same record without registering anything, and the
 * two name helpers build its control lists.
 */
#include "printing/ReportDefinition.h"

#include "TemplateCatalogue.h"
#include "VbError.h"
#include "printing/ReportContainer.h"

namespace printing {

ReportDefinition defineReport(int code, const char* document, const char* templateName, const char* builder,
                              print::TableStart start, int excelWidth, FooterKind footer, Orientation orientation,
                              const char* refill) {
  ReportDefinition d;
  ReportCode& r = d.row;
  r.code = static_cast<std::int16_t>(code);
  r.document = QString::fromUtf8(document);
  r.templateName = QString::fromLatin1(templateName);
  r.builder = QString::fromLatin1(builder);
  r.start = start;
  r.excel = excelWidth > 0;
  // The export uses the page builder's own name: width 5 gives excel true and this name, width 0
  // gives false and an empty name.
  r.excelBuilder = excelWidth > 0 ? r.builder : QString();
  r.excelWidth = excelWidth;
  r.footer = footer;
  r.orientation = orientation;
  r.refill = QString::fromLatin1(refill);
  return d;
}

void inBelarus(ReportDefinition& d, const char* templateName, const char* builder, ReportBuilder belarusBuilder) {
  d.row.belarusTemplate = QString::fromLatin1(templateName);
  d.row.belarusBuilder = QString::fromLatin1(builder);
  // Reads row.excel, so a change to that flag has to come before this call.
  d.row.belarusExcelBuilder = d.row.excel ? d.row.belarusBuilder : QString();
  d.belarusBuilder = std::move(belarusBuilder);
}

void addReport(const ReportDefinition& d) {
  addReportCode(d.row);
  registerBuilder(d.row.builder, d.builder);
  // A form without a Belarusian layout has an empty name here, and nothing is registered under it.
  if (!d.row.belarusBuilder.isEmpty()) registerBuilder(d.row.belarusBuilder, d.belarusBuilder);
  for (const ReportTemplate& t : d.templates) {
    if (!t.load) continue;
    // A failing step shows its box; the page is made whatever the step managed.
    catalogue().setLoadStep(t.name, [step = t.load](print::Page& page) {
      try {
        step(page);
      } catch (const vb::Error& e) {
        showContainerError(e, page.templateName() + QStringLiteral(" Form_Load"));
      }
    });
  }
}

std::vector<TemplateUse> templateUses(const ReportDefinition& d) {
  std::vector<TemplateUse> uses;
  for (const ReportTemplate& t : d.templates) {
    // The empty check keeps an unnamed template from matching a form that has no Belarusian
    // layout.
    const bool belarus = !d.row.belarusTemplate.isEmpty() && t.name == d.row.belarusTemplate;
    uses.push_back({belarus ? d.row.belarusBuilder : d.row.builder, t.name, t.controls});
  }
  return uses;
}

QStringList numberedControls(const char* prefix, int last, int index) {
  QStringList names;
  // Numbers start at 1 and include last: ("lbData", 2, 0) gives lbData1(0) and lbData2(0). A last
  // below 1 gives an empty list.
  for (int i = 1; i <= last; ++i) names << QStringLiteral("%1%2(%3)").arg(QLatin1String(prefix)).arg(i).arg(index);
  return names;
}

QStringList arrayControls(const char* name, std::initializer_list<int> indexes) {
  QStringList names;
  for (int i : indexes) names << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
  return names;
}

}  // namespace printing
