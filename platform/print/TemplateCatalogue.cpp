/*
 * Turns a template name into a parsed template, and that into pages. find() answers from the cache
 * before it searches the folders, and newPage() calls find() first, so pages of one name share one
 * parsed template.
 */
#include "TemplateCatalogue.h"

#include <QDir>
#include <QFileInfo>

#include "VbError.h"

namespace print {

namespace {
const QString kSuffix = QStringLiteral(".tpl");
}

void TemplateCatalogue::addFolder(const QString& folder) {
  if (!folders_.contains(folder)) folders_ << folder;
}

std::shared_ptr<const Template> TemplateCatalogue::find(const QString& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  for (const QString& folder : folders_) {
    const QString path = QDir(folder).filePath(name + kSuffix);
    if (!QFileInfo::exists(path)) continue;
    auto t = Template::load(path);
    // The cache key and the name in the Page line must agree. The throw comes before the emplace,
    // so a refused file is read again at the next call.
    if (t->name() != name)
      throw vb::Error(vb::err::InvalidProcedureCall,
                      QStringLiteral("%1: шаблон называется «%2», а не «%3»").arg(path, t->name(), name));
    cache_.emplace(name, t);
    return t;
  }
  throw vb::Error(53, QStringLiteral("Шаблон страницы «%1» не найден").arg(name));
}

std::unique_ptr<Page> TemplateCatalogue::newPage(const QString& name) {
  auto page = std::make_unique<Page>(find(name));
  // If the step throws, the unique_ptr frees the half-prepared page.
  if (auto it = steps_.find(name); it != steps_.end()) it->second(*page);
  return page;
}

void TemplateCatalogue::setLoadStep(const QString& templateName, LoadStep step) {
  if (step)
    steps_[templateName] = std::move(step);
  else
    steps_.erase(templateName);
}

QStringList TemplateCatalogue::names() const {
  QStringList out;
  // A name found in two folders is listed once, at the first folder's place, which is also the
  // file find() reads.
  for (const QString& folder : folders_)
    for (const QFileInfo& f : QDir(folder).entryInfoList({QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name))
      if (!out.contains(f.completeBaseName())) out << f.completeBaseName();
  return out;
}

TemplateCatalogue& templates() {
  static TemplateCatalogue catalogue;
  return catalogue;
}

}  // namespace print
