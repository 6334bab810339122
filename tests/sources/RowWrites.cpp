#include "RowWrites.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

#include "SourceText.h"

namespace sources {

const std::vector<RowWriteListing>& rowWritesAside() {
  static const std::vector<RowWriteListing> aside = {
      {"cartridges/CardTabs.cpp", "saveGoods", "CartCards",
       "the card's spent total, recounted from its stock rows as stored"},
      {"cartridges/CardTabs.cpp", "saveFund", "CartCards",
       "the card's holder, taken from the latest work as just written"},
      {"staff/TaskOperations.cpp", "SaveTask", "tsk_MainStadies",
       "the latest stage takes the task's status and executor as just written"},
      {"cartridges/CardTabs.cpp", "saveQuality", "CartCardsTable",
       "the web exchange's stamp alone on a work the worker left as it was"},
      {"cartridge_setup/CartReference.cpp", "LoadFromFormCartr", "CartModels",
       "the web exchange's stamp of a model whose row was written as changed"},
  };
  return aside;
}

const std::vector<RowWriteListing>& rowWritesNotYetHeld() {
  static const std::vector<RowWriteListing> notYet = {
      // The cards' goods, works, repair goods and repair states: still written as the
      // window read them.
      {"cartridges/CardTabs.cpp", "saveGoods", "", "the cartridge card's goods"},
      {"cartridges/CardPostings.cpp", "saveWorks", "", "the cartridge card's works"},
      {"service_centre/RepairGoods.cpp", "SaveRepairGoods", "", "the apparatus card's goods"},
      {"service_centre/RepairStates.cpp", "SaveRepairStates", "", "the apparatus card's repair states"},
  };
  return notYet;
}

namespace {

bool listed(const std::vector<RowWriteListing>& list, const QString& file, const QString& function, const QString& table) {
  return std::any_of(list.begin(), list.end(), [&](const RowWriteListing& l) {
    const QString t = QString::fromLatin1(l.table);
    return file == QLatin1String(l.file) && function == QLatin1String(l.function) &&
           (t.isEmpty() || t.compare(table, Qt::CaseInsensitive) == 0);
  });
}

// The writes of a stored row: an UPDATE's text (its table captured), a recordset's Edit,
// the data helper's EditRecord with its arguments (a window's own EditRecord() has none).
const QRegularExpression& rowWrite() {
  static const QRegularExpression re(
      QStringLiteral("\\bUPDATE\\s+\\[?(\\w+)\\]?\\s+SET\\b|\\.\\s*Edit\\s*\\(\\s*\\)|\\bEditRecord\\s*\\((?!\\s*\\))"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

QString what(const QRegularExpressionMatch& w) {
  if (!w.captured(1).isEmpty()) return w.captured(1);
  return w.captured(0).contains(QStringLiteral("EditRecord")) ? QStringLiteral("a row through EditRecord")
                                                               : QStringLiteral("a row through a recordset's Edit");
}

// The index of the brace that closes the one at `open`, in code.
qsizetype closing(const QString& code, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < code.size(); ++i) {
    if (code[i] == u'{') ++depth;
    if (code[i] == u'}' && --depth == 0) return i;
  }
  return code.size();
}

}  // namespace

QStringList rowWriteFindings(const QString& root) {
  return rowWriteFindings(root, rowWritesAside(), rowWritesNotYetHeld());
}

QStringList rowWriteFindings(const QString& root, const std::vector<RowWriteListing>& aside,
                             const std::vector<RowWriteListing>& notYetHeld) {
  // A definition of a save: its name, its parameters and its body's opening brace.
  static const QRegularExpression save(QStringLiteral(
      "\\b(?:\\w+::)*((?:Save|save|LoadFromForm)\\w*)\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*(?:const\\s*)?\\{"));
  QStringList out;
  for (const QString& path : sourcesUnder(root)) {
    if (path == QLatin1String("foundation/RowAsRead.cpp") || path.startsWith(QStringLiteral("platform/"))) continue;
    const QString text = readSource(QDir(root).filePath(path));
    const QString code = codeOnly(text);
    const QString texts = withoutComments(text);
    if (path.startsWith(QStringLiteral("windows/")) || path.contains(QStringLiteral("/windows/"))) {
      for (auto it = rowWrite().globalMatch(texts); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        out << QStringLiteral("%1:%2: a window writes %3 itself").arg(path).arg(lineAt(text, w.capturedStart())).arg(what(w));
      }
      continue;
    }
    for (auto it = save.globalMatch(code); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString function = m.captured(1);
      const qsizetype open = m.capturedEnd() - 1;
      const qsizetype end = closing(code, open);
      for (auto w = rowWrite().globalMatch(texts.mid(open, end - open)); w.hasNext();) {
        const QRegularExpressionMatch wm = w.next();
        if (listed(aside, path, function, wm.captured(1)) || listed(notYetHeld, path, function, wm.captured(1)))
          continue;
        out << QStringLiteral("%1:%2: %3 writes %4 around WriteChangedFields")
                   .arg(path)
                   .arg(lineAt(text, open + wm.capturedStart()))
                   .arg(function, what(wm));
      }
    }
  }
  return out;
}

}  // namespace sources
