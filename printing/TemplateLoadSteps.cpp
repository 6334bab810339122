/*
 * Adjusts the invoice and act templates as their pages load: captions, hidden labels and the logo,
 * taken from a setting, the current worker and the account window. SetInvoiceAndActLoadSteps ties
 * each step to its template's name in the catalogue, wrapped so that a vb::Error ends in a message
 * box instead of reaching the code that loads the page. The steps keep no state of their own and
 * read their inputs anew at each load.
 */
#include "printing/TemplateLoadSteps.h"

#include <QFileInfo>
#include <QImage>

#include "Page.h"
#include "TemplateCatalogue.h"
#include "VbError.h"
#include "accounts/Captions.h"
#include "foundation/Globals.h"
#include "foundation/Settings.h"
#include "foundation/report_sources/AccountSource.h"
#include "foundation/report_sources/SourceFinder.h"
#include "printing/FormLanguage.h"
#include "printing/Logo.h"
#include "printing/ReportContainer.h"

namespace {

void rptAccountLoad(print::Page& page) {
  // Parameter 37 is compared as trimmed text, with 1 as the default passed in. Values other than
  // "2" and "3" leave the template's captions as they are.
  const QString country = ReadParTotal(37, vb::Variant(1)).trimmed();
  if (country == QLatin1String("2")) {
    for (int i : {0, 11}) page(u"lRep", i).setCaption(u"Исполнитель (Продавец)");
    for (int i : {9, 12}) page(u"lRep", i).setCaption(u"Заказчик (Покупатель)");
    for (int i : {1, 23}) page(u"lRep", i).setCaption(u"УНП");
    page(u"lRep", 7).setCaption(u"Счет - протокол согласования отпускной цены № ");
  } else if (country == QLatin1String("3")) {
    for (int i : {8, 24}) page(u"lRep", i).setVisible(false);
  }
}

void rptActLoad(print::Page& page) {
  // Runs first, so the worker's name set below is what stays in the label.
  FormLanguage(page);
  page(u"lRep", 5).setCaption(CurrentWorkerName());
  page(u"lRep", 6).setVisible(false);
}

void rptActBLoad(print::Page& page) {
  page(u"lRep", 5).setCaption(CurrentWorkerName());
  page(u"lRep", 1).setCaption(u"приема-передачи выполненных работ (оказанных услуг)");
}

void rptRNLoad(print::Page& page) {
  FormLanguage(page);
  page(u"lDat", 0).setCaption(CurrentWorkerName());
  // Asked for at each load and not kept, because the window may have been closed since the last
  // one.
  const printing::AccountSource* account = printing::source<printing::AccountSource>();
  if (!account) {
    // No account window: the parties of no record.
    page(u"lDat", 1).setCaption(u"");
    page(u"lDat", 2).setCaption(u"");
    return;
  }
  const AccountWindowFields fields{account->txDover(), account->Number(), account->dpDate().toDate()};
  // toInt gives 0 for an empty or non-numeric Tag, so such a Tag is looked up as id 0, the same as
  // the client's "0" for none.
  page(u"lDat", 1).setCaption(ReportCaptionOwner(account->txOrganTag().trimmed().toInt()));
  page(u"lDat", 2).setCaption(ReportCaptionClient(account->txClientTag().trimmed().toInt(), fields));
}

void rptActDoshelLoad(print::Page& page) { PageLogoLoad(page); }

// The step with its error box: the page is made whatever the step managed.
print::TemplateCatalogue::LoadStep withErrorBox(void (*step)(print::Page&)) {
  // Captures the plain function pointer by value, so the wrapper stays valid after registration
  // ends.
  return [step](print::Page& page) {
    try {
      step(page);
    } catch (const vb::Error& e) {
      printing::showContainerError(e, page.templateName() + QStringLiteral(" Form_Load"));
    }
  };
}

}  // namespace

void PageLogoLoad(print::Page& page) {
  const QString file = LogoFileName();
  // With no file, or one QImage can't read, the step leaves imLogo untouched and raises no error.
  if (!QFileInfo::exists(file)) return;
  const QImage logo(file);
  if (!logo.isNull()) page(u"imLogo").setPicture(logo);
}

void SetInvoiceAndActLoadSteps(print::TemplateCatalogue& catalogue) {
  catalogue.setLoadStep(QStringLiteral("rptAccount"), withErrorBox(rptAccountLoad));
  catalogue.setLoadStep(QStringLiteral("rptAct"), withErrorBox(rptActLoad));
  catalogue.setLoadStep(QStringLiteral("rptActB"), withErrorBox(rptActBLoad));
  catalogue.setLoadStep(QStringLiteral("rptRN"), withErrorBox(rptRNLoad));
  catalogue.setLoadStep(QStringLiteral("rptActDoshel"), withErrorBox(rptActDoshelLoad));
}
