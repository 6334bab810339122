#pragma once
// The fixed captions of the page templates in the document language. Every new page of
// a template that speaks both languages, the first one and every one a page break adds,
// starts its load step with FormLanguage: the labels listed for its template take the
// printed-form texts (foundation/FormTexts.h) of DocLanguage. The captions are set in
// Russian too, so a page never keeps a designed caption that the table rewords
// ("Наименование" becomes "Название").
//
// The twelve templates that start their load step with it get it as their whole load
// step from the catalogue (printing/PageTemplates.h). A template whose load step does
// more (the act's worker's name, the waybill's requisites) sets its own step, which
// calls FormLanguage first.
#include <QString>
#include <cstdint>
#include <span>

namespace print {
class Page;
class TemplateCatalogue;
}  // namespace print

// What FormLanguage sees of a new page: its template's name and its labels. The page
// engine gives each page it creates through one of these.
class PageCaptions {
 public:
  virtual ~PageCaptions() = default;
  // The name of the page's template ("rptAct").
  virtual QString templateName() const = 0;
  // Sets the caption of the label control(index) ("lRep", 5); raises vb::Error when the
  // page has no such label.
  virtual void setCaption(const QString& control, int index, const QString& text) = 0;
};

// One caption of a template: the label control(index) and the base id of its text.
struct LanguageCaption {
  const char* control;
  std::int16_t index;
  std::int16_t textId;
};

// The templates that share one list of captions, and the list in the order it is set.
struct LanguageTemplates {
  std::span<const char* const> templates;
  std::span<const LanguageCaption> captions;
};

// Every template whose captions follow the language, with its captions.
std::span<const LanguageTemplates> FormLanguageTable();

// The templates whose load step starts with FormLanguage. rptPassportBlank is among
// them but not in the table: its captions stay as designed.
std::span<const char* const> FormLanguageTemplates();

// Sets the page's captions listed for its template to their texts in DocLanguage; a
// template not in the table keeps its captions. A label missing from the page ends it
// with the error box titled with the program's title and " FormLanguage": the captions
// set before keep their texts, the others stay as designed, and the page is built all
// the same.
void FormLanguage(PageCaptions& page);
// The same on a page of the print engine.
void FormLanguage(print::Page& page);

// Makes FormLanguage the load step of every template in FormLanguageTemplates().
void SetFormLanguageLoadSteps(print::TemplateCatalogue& catalogue);
