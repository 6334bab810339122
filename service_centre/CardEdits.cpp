/*
 * Keeps the journal in step with a saving that had to leave rows out: the saving notes those rows
 * in GoneRows first, then passes it to JournalOnCard along with the lines.
 */
#include "service_centre/CardEdits.h"

#include "Dialogs.h"
#include "service_centre/AppCardPostings.h"

QString GoneRowText(const QString& name) {
  return QStringLiteral("«") + name.trimmed() +
         QStringLiteral("»: строка удалена на другом рабочем месте, её изменение не сохранено.");
}

void GoneRows::note(std::int32_t rowId, const QString& name) {
  // insert reports false for an id noted before, so the same row is told once.
  if (!ids_.insert(rowId).second) return;
  tell(Refusal{GoneRowText(name), vb::vbExclamation, vb::appTitle()});
}

void JournalOnCard(std::int32_t cardId, const RowJournal& lines, const GoneRows& gone) {
  for (const RowJournalLine& line : lines)
    if (line.rowId == 0 || !gone.contains(line.rowId)) JournalOnCard(cardId, line.text);
}
