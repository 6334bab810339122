/*
 * Gives the labels of a new page their texts from a constant table keyed by template name.
 * SetFormLanguageLoadSteps registers the step with the catalogue; when it runs, the page is
 * wrapped in an adapter, its template is looked up in the table, and the listed labels take the
 * texts of their ids. The table and the list of loading templates are kept apart, so a new
 * template with captions that uses the common step needs an entry in both.
 */
#include "printing/FormLanguage.h"

#include "Dialogs.h"
#include "Page.h"
#include "TemplateCatalogue.h"
#include "foundation/ErrorBox.h"
#include "foundation/FormTexts.h"

namespace {

constexpr const char* kPassport[] = {"rptPassport"};
// Each entry is control, index and text id. The entries are set in the order written, which need
// not follow the index (13 comes after 16), and a label without an entry is left as it is.
constexpr LanguageCaption kPassportCaptions[] = {{"lbReport", 3, 200},  {"lbReport", 4, 210},  {"lbReport", 7, 220},
                                                 {"lbReport", 9, 230},  {"lbReport", 11, 240}, {"lbReport", 12, 250},
                                                 {"lbReport", 16, 260}, {"lbReport", 13, 270}, {"lbReport", 17, 290}};

// The cartridge talon, left and right layouts alike.
constexpr const char* kTalonCart[] = {"rptTalonCart", "rptTalonCartR"};
constexpr LanguageCaption kTalonCartCaptions[] = {{"lbTitle", 0, 310}, {"lbTitle", 1, 370}, {"lbReportF", 1, 320},
                                                  {"lbRem", 0, 330},   {"lbRem", 2, 340},   {"lbRem", 3, 350},
                                                  {"lbRem", 4, 360}};

constexpr const char* kTalon[] = {"rptTalon"};
// Many texts appear twice because two labels of this template carry the same words: 390 goes to
// lbReport 9 and 19, 450 to lbData3 0 and 5. Changing the id of one label of such a pair makes the
// two differ.
constexpr LanguageCaption kTalonCaptions[] = {
    {"lbReport", 9, 390},  {"lbReport", 19, 390}, {"lbReport", 8, 400},  {"lbReport", 22, 400}, {"lbReport", 10, 410},
    {"lbReport", 26, 410}, {"lbReport", 4, 420},  {"lbReport", 25, 420}, {"lbReport", 7, 430},  {"lbReport", 23, 430},
    {"lbReport", 2, 440},  {"lbReport", 17, 440}, {"lbData3", 0, 450},   {"lbData3", 5, 450},   {"lbData3", 2, 460},
    {"lbReport", 13, 470}, {"lbData2", 8, 480},   {"lbData2", 9, 240},   {"lbData3", 3, 490},   {"lbData3", 6, 500},
    {"lbData2", 6, 510},   {"lbData3", 7, 520},   {"lbReport", 12, 530}, {"lbReport", 31, 530}, {"lbReport", 15, 250},
    {"lbData2", 29, 540}};

// The apparatus talon on A5, left and right layouts alike.
constexpr const char* kTalonA5[] = {"rptTalonSA5L", "rptTalonSA5R"};
// An index means something only within its own template: lbReport 13 takes text 450 here but 470
// on rptTalon, so entries cannot be copied between the lists unchecked.
constexpr LanguageCaption kTalonA5Captions[] = {{"lbReport", 9, 390}, {"lbReport", 8, 400},  {"lbReport", 10, 410},
                                                {"lbReport", 4, 420}, {"lbReport", 13, 450}, {"lbReport", 2, 440},
                                                {"lbReport", 12, 530}};

// The Ukrainian invoice on A4 names the seller's VAT certificate; the A5 layouts do not.
constexpr const char* kAccountU[] = {"rptAccountU"};
constexpr LanguageCaption kAccountUCaptions[] = {{"lRep", 0, 560},       {"lRep", 3, 430},       {"lRep", 6, 580},
                                                 {"lRep", 9, 570},       {"lRep", 7, 550},       {"lRep", 22, 430},
                                                 {"lRep", 8, 590},       {"lRep", 1, 590},       {"lRep", 13, 600},
                                                 {"lRep", 16, 890},      {"lbReportF", 22, 510}, {"lbReportF", 23, 610},
                                                 {"lbReportF", 24, 480}, {"lbReportF", 0, 620},  {"lbReportF", 1, 630},
                                                 {"lRep", 12, 640},      {"lRep", 15, 650},      {"lRep", 18, 650}};

constexpr const char* kAccountUA5[] = {"rptAccountUA5", "rptAccountUA5R"};
// The same entries as in the A4 list except lRep 16 with text 890. A change to a caption they
// share has to be made in both lists.
constexpr LanguageCaption kAccountUA5Captions[] = {
    {"lRep", 0, 560},      {"lRep", 3, 430},       {"lRep", 6, 580},       {"lRep", 9, 570},
    {"lRep", 7, 550},      {"lRep", 22, 430},      {"lRep", 8, 590},       {"lRep", 1, 590},
    {"lRep", 13, 600},     {"lbReportF", 22, 510}, {"lbReportF", 23, 610}, {"lbReportF", 24, 480},
    {"lbReportF", 0, 620}, {"lbReportF", 1, 630},  {"lRep", 12, 640},      {"lRep", 15, 650},
    {"lRep", 18, 650}};

constexpr const char* kAct[] = {"rptAct"};
// Here lRep 1 takes text 720, while on the invoices the same label index takes 590.
constexpr LanguageCaption kActCaptions[] = {{"lRep", 13, 600},      {"lRep", 17, 650},      {"lRep", 18, 650},
                                            {"lbReportF", 22, 510}, {"lbReportF", 23, 610}, {"lbReportF", 24, 480},
                                            {"lbReportF", 0, 620},  {"lbReportF", 1, 630},  {"lRep", 1, 720},
                                            {"lRep", 2, 730},       {"lRep", 16, 760},      {"lRep", 11, 250},
                                            {"lRep", 12, 370},      {"lRep", 0, 740},       {"lRep", 3, 750}};

constexpr const char* kWaybill[] = {"rptRN"};
constexpr LanguageCaption kWaybillCaptions[] = {{"lRep", 13, 600},      {"lRep", 1, 790},       {"lRep", 6, 650},
                                                {"lRep", 10, 650},      {"lbReportF", 22, 510}, {"lbReportF", 23, 610},
                                                {"lbReportF", 24, 480}, {"lbReportF", 0, 620},  {"lbReportF", 1, 630},
                                                {"lRep", 9, 800},       {"lRep", 7, 810},       {"lRep", 2, 820},
                                                {"lRep", 4, 830}};

// Each entry pairs template names with captions. The entries are spans over the constant arrays
// above, which last as long as the program, so no copies are made.
constexpr LanguageTemplates kTable[] = {{kPassport, kPassportCaptions}, {kTalonCart, kTalonCartCaptions},
                                        {kTalon, kTalonCaptions},       {kTalonA5, kTalonA5Captions},
                                        {kAccountU, kAccountUCaptions}, {kAccountUA5, kAccountUA5Captions},
                                        {kAct, kActCaptions},           {kWaybill, kWaybillCaptions}};

// These are the eleven names of the table plus rptPassportBlank. A name that is only in the table
// gets no load step from here; a name that is only in this list gets a step that changes nothing.
constexpr const char* kLoadingTemplates[] = {"rptPassport",   "rptPassportBlank", "rptTalonCart", "rptTalonCartR",
                                             "rptTalon",      "rptTalonSA5L",     "rptTalonSA5R", "rptAccountU",
                                             "rptAccountUA5", "rptAccountUA5R",   "rptAct",       "rptRN"};

// Searches the entries in order and returns the first that lists the name, so a template named in
// two entries would take the captions of the earlier one only. The comparison is case-sensitive.
// The result points into the constant table and is null for an unknown name.
const LanguageTemplates* captionsOf(const QString& templateName) {
  for (const LanguageTemplates& entry : kTable)
    for (const char* name : entry.templates)
      if (templateName == QLatin1String(name)) return &entry;
  return nullptr;
}

// The engine's page as FormLanguage sees it.
class EnginePage final : public PageCaptions {
 public:
  // Keeps a reference, not a copy: the page must outlive the adapter.
  explicit EnginePage(print::Page& page) : page_(page) {}
  QString templateName() const override { return page_.templateName(); }
  void setCaption(const QString& control, int index, const QString& text) override {
    page_(control, index).setCaption(text);
  }

 private:
  print::Page& page_;
};

}  // namespace

std::span<const LanguageTemplates> FormLanguageTable() { return kTable; }

std::span<const char* const> FormLanguageTemplates() { return kLoadingTemplates; }

void FormLanguage(PageCaptions& page) {
  doOrErrorBox(
      [&] {
        const LanguageTemplates* entry = captionsOf(page.templateName());
        if (!entry) return;
        // The text is looked up anew for each page, so a page takes the document language in force
        // when its load step runs. The labels are set one by one, with nothing undone if a later
        // one raises.
        for (const LanguageCaption& caption : entry->captions)
          page.setCaption(QLatin1String(caption.control), caption.index, FormText(caption.textId));
      },
      [] { return vb::appTitle() + QStringLiteral(" FormLanguage"); });
}

// The adapter lives only for this call. Being a PageCaptions, it selects the other overload, so
// this is not a recursion.
void FormLanguage(print::Page& page) {
  EnginePage captions(page);
  FormLanguage(captions);
}

// One step serves all the names: it captures nothing and finds the captions by the template name
// of the page it is given.
void SetFormLanguageLoadSteps(print::TemplateCatalogue& catalogue) {
  for (const char* name : kLoadingTemplates)
    catalogue.setLoadStep(QLatin1String(name), [](print::Page& page) { FormLanguage(page); });
}
