#pragma once
// Where pages come from: the page templates by name ("rptAccount" is the file
// rptAccount.tpl in one of the catalogue's folders, which may be Qt resource folders),
// each read once, and the load step of a template, run on every page made from it (the
// first page and every continuation page alike), as a template form's Form_Load ran on
// every instance.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "Page.h"
#include "Template.h"

namespace print {

class TemplateCatalogue {
 public:
  using LoadStep = std::function<void(Page&)>;

  // Folders searched in the order added; the first that holds the file wins.
  void addFolder(const QString& folder);
  QStringList folders() const { return folders_; }

  // The template of that name, read on first use; error 53 when no folder has it, error
  // 5 for a file that is not a valid template.
  std::shared_ptr<const Template> find(const QString& name);
  // A new page of the template, its load step run on it. Errors of the load step are
  // the caller's.
  std::unique_ptr<Page> newPage(const QString& name);

  // The template's load step (replaces an earlier one; an empty function removes it).
  void setLoadStep(const QString& templateName, LoadStep step);
  bool hasLoadStep(const QString& templateName) const { return steps_.count(templateName) != 0; }

  // Every template file in the folders, by name.
  QStringList names() const;

 private:
  QStringList folders_;
  std::map<QString, std::shared_ptr<const Template>> cache_;
  std::map<QString, LoadStep> steps_;
};

// The program's catalogue.
TemplateCatalogue& templates();

}  // namespace print
