/*
 * Gives the printing code its page templates from one shared catalogue and records which controls
 * each print routine expects to find in its template. New pages and control checks both reach the
 * templates through catalogue(), which registers the folder and the load steps on first use. The
 * table from templateUses() supplies the entries that missingControls() compares with the real
 * templates.
 */
#include "printing/PageTemplates.h"

#include <QRegularExpression>

#include "TemplateCatalogue.h"
#include "printing/FormLanguage.h"
#include "printing/TemplateLoadSteps.h"

namespace printing {

print::TemplateCatalogue& catalogue() {
  // The initialiser of a function static runs once, even when several threads arrive together, so
  // later calls do not register the folder or load steps again. If it throws, the next call tries
  // again.
  static const bool installed = [] {
    print::templates().addFolder(kTemplateFolder);
    // The load steps of the program's templates join here, one call a template:
    // print::templates().setLoadStep(QStringLiteral("rptX"), rptXLoad);
    // The templates whose load step is their captions in the document language:
    SetFormLanguageLoadSteps(print::templates());
    // The invoices and acts: their captions by country, the worker, the parties (the act
    // and the waybill start with the document language themselves).
    SetInvoiceAndActLoadSteps(print::templates());
    return true;
  }();
  (void)installed;
  return print::templates();
}

std::unique_ptr<print::Page> newPage(const QString& templateName) { return catalogue().newPage(templateName); }

const std::vector<TemplateUse>& templateUses() {
  const auto list = [](std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
  };
  // The first element of each of the six data arrays; every entry below starts with these and adds
  // its own controls.
  const QStringList table = list({"lbData1(0)", "lbData2(0)", "lbData3(0)", "lbData4(0)", "lbData5(0)", "lbData6(0)"});
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The names are plain text that the compiler cannot check against the print routines, so
  // a control added to or dropped from a routine has to be changed here by hand.
  static const std::vector<TemplateUse> uses = {
      {QStringLiteral("PrintAccount"), QStringLiteral("rptAccount"),
       table + list({"lDat(0)", "lDat(1)", "lDat(2)", "lDat(3)", "lDat(4)", "lDat(5)", "lDat(6)", "lDat(7)", "lDat(8)",
                     "lDat(9)", "lDat(10)", "lDat(11)", "lDat(12)", "lDat(13)", "lDat(14)", "lDat(15)", "lDat(16)",
                     "lDat(17)", "lDat(18)", "lDat(20)", "lRep(14)", "shBC(0)", "frSign", "fmHeader",
                     // its load step
                     "lRep(0)", "lRep(11)", "lRep(9)", "lRep(12)", "lRep(1)", "lRep(23)", "lRep(7)", "lRep(8)",
                     "lRep(24)"})},
      {QStringLiteral("PrintAccountRu1C"), QStringLiteral("rptAccount1C"),
       table + list({"frHeader", "frHeaderT", "frSign", "shBC(0)", "lRep(0)", "lRep(1)", "lRep(3)", "lRep(4)", "lRep(5)",
                     "lRep(7)", "lRep(8)", "lRep(9)", "lRep(14)", "lRep(16)", "lRep(17)", "lRep(19)", "lRep(20)"})},
      {QStringLiteral("PrintRN"), QStringLiteral("rptRN"),
       table + list({"lDat(0)", "lDat(1)", "lDat(2)", "lDat(3)", "shBC(0)", "frSign", "fmHeader"})},
      {QStringLiteral("PrintAct"), QStringLiteral("rptAct"),
       table + list({"lDat(0)", "lDat(7)", "lDat(9)", "lRep(1)", "lRep(2)", "lRep(5)", "lRep(6)", "lRep(8)", "lRep(14)",
                     "lRep(16)", "shBC(0)", "frSign", "fmHeader"})},
  };
  return uses;
}

QStringList engineControls() {
  // This list stands apart from templateUses(): missingControls() looks only at the controls of
  // the entry it is given.
  return {QStringLiteral("lbData1(0)"), QStringLiteral("fmFooter"), QStringLiteral("lbFooterF(0)"),
          QStringLiteral("lbFooterF(1)")};
}

QStringList missingControls(const TemplateUse& use) {
  // Separates an array element from a plain control: "lDat(7)" is looked up as the name lDat with
  // index 7, while "frSign" does not match and is looked up by its whole name.
  static const QRegularExpression element(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
  const auto t = catalogue().find(use.templateName);
  QStringList missing;
  for (const QString& control : use.controls) {
    const auto m = element.match(control);
    const bool has = m.hasMatch() ? t->has(m.captured(1), m.captured(2).toInt()) : t->has(control);
    if (!has) missing << control;
  }
  // The missing names come in the order of the entry's list; an empty result means the template
  // has them all.
  return missing;
}

}  // namespace printing
