#pragma once
// What the invoice and act templates set on every page made of them, the first and each
// continuation page alike (the template's load step):
//
// - rptAccount: the Belarusian captions of the parties ("Исполнитель (Продавец)",
//   "Заказчик (Покупатель)", "УНП", the agreed-price protocol's title) with shared
//   setting 37 = 2; with 3 (Ukraine) the labels lRep(8) and lRep(24) are hidden.
// - rptAct: the document language, the logged-in worker's name in lRep(5), the purpose
//   line lRep(6) hidden.
// - rptActB: the worker's name in lRep(5), its own title line in lRep(1).
// - rptRN: the document language, the worker (lDat(0)), the issuing organisation's
//   requisites (lDat(1)) and the receiving client's (lDat(2)) of the account window in
//   front; without it both are those of no record.
// - rptActDoshel: the centre's logo in imLogo when there is one.
//
// A failing step shows its box titled with the template's name and " Form_Load"; the
// page is made all the same.
namespace print {
class Page;
class TemplateCatalogue;
}

// The centre's logo file in the page's imLogo when there is one (the act "Doshel", the
// talons and passports).
void PageLogoLoad(print::Page& page);

void SetInvoiceAndActLoadSteps(print::TemplateCatalogue& catalogue);
