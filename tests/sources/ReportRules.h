#pragma once
// Rules that keep a printed form in one place and every printout on one road:
// - A form's row where its definition is: a template of the reports' folder
//   (reports/templates/rptX.tpl) is named in no text of printing/, which stands below
//   the reports (its code table, its template uses, its load steps), but for the two
//   tables of printing that serve every form by its template: the captions in the
//   document language (FormLanguage.cpp) and the centre's text blocks (TextBlocks.cpp);
//   and no source
//   outside printing/ registers a builder, a load step or a report code row of its own
//   (registerBuilder, setLoadStep, addReportCode): a form of the reports' folder comes
//   into the program only as its definition (printing/ReportDefinition.h), added by the
//   folder's registration.
// - No raw request: a window asks for a printout only through RequestReport
//   (foundation/ReportRequest.h), whose request carries every parameter. Outside that
//   file, the container's own folder (printing/), the stand-ins (platform/) and the
//   benchmarks and tools, no source sets ReportMode, ReportCode, ReportParam,
//   ReportParam2, ReportTitle, TalonClient or TalonA4Layout (the report builders of
//   reports/ keep their heading in ReportTitle), nor names the container frmCont: not to
//   show, check or run it, nor held in a variable (but the catalogue's window titles,
//   foundation/Registry.cpp).
// Comments are left aside, and the tests' folders.
#include <QString>
#include <QStringList>

namespace sources {

// Each finding as "file:line: <what>", the file relative to root; empty when none.
QStringList reportRowFindings(const QString& root);
QStringList rawRequestFindings(const QString& root);

}  // namespace sources
