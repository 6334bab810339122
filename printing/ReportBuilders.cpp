/*
 * Keeps one program-wide hash from builder name to builder, filled by registration and read by
 * lookup.
 */
#include "printing/ReportBuilders.h"

#include <QHash>

namespace printing {

namespace {
QHash<QString, ReportBuilder>& builders() {
  static QHash<QString, ReportBuilder> table;
  return table;
}
}  // namespace

void registerBuilder(const QString& name, ReportBuilder builder) { builders().insert(name, std::move(builder)); }
void unregisterBuilder(const QString& name) { builders().remove(name); }

// The pointer aims into the hash: copy the builder before anything registers or removes one.
const ReportBuilder* findBuilder(const QString& name) {
  const auto it = builders().constFind(name);
  return it == builders().constEnd() ? nullptr : &it.value();
}

}  // namespace printing
