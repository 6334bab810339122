#include "printing/PageTemplates.h"

#include <QRegularExpression>

#include "TemplateCatalogue.h"
#include "printing/FormLanguage.h"
#include "printing/RegionalDocuments.h"
#include "printing/TemplateLoadSteps.h"

namespace printing {

print::TemplateCatalogue& catalogue() {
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
  // Rows come with the builders: {"PrintAccount", "rptAccount", {"lbData1(0)", ...}}.
  static const std::vector<TemplateUse> uses = [] {
    std::vector<TemplateUse> all;
    for (const TemplateUse& u : regionalTemplateUses()) all.push_back(u);
    return all;
  }();
  return uses;
}

QStringList engineControls() {
  return {QStringLiteral("lbData1(0)"), QStringLiteral("fmFooter"), QStringLiteral("lbFooterF(0)"),
          QStringLiteral("lbFooterF(1)")};
}

QStringList missingControls(const TemplateUse& use) {
  static const QRegularExpression element(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
  const auto t = catalogue().find(use.templateName);
  QStringList missing;
  for (const QString& control : use.controls) {
    const auto m = element.match(control);
    const bool has = m.hasMatch() ? t->has(m.captured(1), m.captured(2).toInt()) : t->has(control);
    if (!has) missing << control;
  }
  return missing;
}

}  // namespace printing
