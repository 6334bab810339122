#include "RowWrites.h"

#include <QDir>
#include <QSet>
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
      {"cartridges/CardPostings.cpp", "saveWorks", "CartCardsTable",
       "the web exchange's stamp alone on a work the worker left as it was"},
      {"cartridge_setup/CartReference.cpp", "LoadFromFormCartr", "CartModels",
       "the web exchange's stamp of a model whose row was written as changed"},
      {"foundation/DataAccess.cpp", "EditRecord", "",
       "the data helper itself: a function that writes a read row through it is found by its call"},
      {"foundation/Settings.cpp", "write", "", "a setting's value in its store, by its number: no row a list read"},
      {"service_centre/AppReference.cpp", "RecountModelCards", "AppModels",
       "the models' counts of cards, recounted from the cards as stored, with the exchange's stamp"},
      {"accounts/AccountDocuments.cpp", "createDocument", "AccountActT",
       "the new document's total, summed from the lines the same posting has just written"},
      {"cartridges/CardPostings.cpp", "setSpecification", "CartCardsTable",
       "the bar code and moment of the work the same posting has just stored through storeWork"},
      {"warehouse/SpecPosting.cpp", "editWork", "",
       "a goods line of a work, written by the card's posting after it compared the line as read"},
      {"exchange/DataRepair.cpp", "card", "CartCards",
       "the card's forecast, worked out again from its works as stored"},
      {"exchange/DataRepair.cpp", "card", "CartCardsTable",
       "each work's forecast, worked out again from the card's works as stored"},
      {"service_centre/RepairStates.cpp", "DeleteStateHistoryEntry", "AppRepair",
       "the repair takes the state of the entry below the one deleted, as stored"},
      {"accounts/AccountCard.cpp", "recountTotal", "AccountT", "the account's total, summed again from its rows as stored"},
      {"accounts/AccountDocuments.cpp", "deleteIssueRow", "",
       "a line given back from an issue: its work's link cleared, the issue's sum summed again from the lines left"},
      {"accounts/HandOverActs.cpp", "BillAct", "VcartT", "the act's link to the document the same posting has just made"},
      {"accounts/WorkPickers.cpp", "bind", "",
       "a work bound to a document's line, refused by the same posting when it is billed already"},
      {"cartridges/CardPostings.cpp", "changeOwner", "CartCardsTable",
       "the reception work takes the owner the same posting has just given the card"},
      {"service_centre/RepairTalon.cpp", "NumberRepairTalon", "AppRepair",
       "the repair's talon number, given only while the repair has none"},
      {"warehouse/GoodsCatalogue.cpp", "AddWarehouse", "Workers",
       "the first warehouse given to the workers who have none, as the same posting finds them"},
      {"warehouse/StockDocuments.cpp", "storeDocumentSum", "", "the document's sum, summed again from its lines as stored"},
      {"warehouse/clsTovarPrices.cpp", "setPrice", "Tovars",
       "the good's last purchase price, taken from the receipt's line just priced: the newest price received"},
      {"service_centre/RepairStates.cpp", "NotifyClientOfState", "AppRepairStates",
       "the note the worker typed for the notice just sent, put on its entry: no value the window read"},
      {"cartridges/clsCartPostings.cpp", "WorkUpdateDateOut", "CartCardsTable",
       "the work's issue date set to the day of the worker's command, no value a window showed"},
      {"cartridges/clsModelPriceWrite.cpp", "setPriceForSpec", "",
       "the model's price, compared with the price the list showed inside the same posting"},
      {"warehouse/StockWriteOff.cpp", "record", "WHInBills", "the bill's link, given only while the bill has none"},
      // The main window's own marks: a setting put back to 0 when it reads no number, and
      // the mark a job's run starts from.
      {"main_window/ShellTimers.cpp", "SetParTotal", "", "the exchange hours put back to 0 when they read no number"},
      {"main_window/frmStartNMenus.cpp", "SetParTotal", "", "the work dates' recount starts from its mark at 0"},
  };
  return aside;
}

const std::vector<RowWriteListing>& rowWritesNotYetHeld() {
  static const std::vector<RowWriteListing> notYet = {};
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

// A shared setting written as it stands, whatever it holds now (WriteChangedParTotal, in
// foundation/Settings.h, is the way for one a window showed).
const QRegularExpression& sharedSettingWrite() {
  static const QRegularExpression re(QStringLiteral("\\bSetParTotal\\s*\\("));
  return re;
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

bool isWindow(const QString& path) {
  // The main window is a window too: the shell and its sections.
  return path.startsWith(QStringLiteral("windows/")) || path.contains(QStringLiteral("/windows/")) ||
         path.startsWith(QStringLiteral("main_window/"));
}

// The names a window's code calls: whatever stands before an opening parenthesis.
QSet<QString> namesCalled(const QString& code) {
  static const QRegularExpression call(QStringLiteral("\\b(\\w+)\\s*\\("));
  QSet<QString> names;
  for (auto it = call.globalMatch(code); it.hasNext();) names.insert(it.next().captured(1));
  return names;
}

// The words before a parenthesis and a brace that open no function's body.
bool notAFunction(const QString& name) {
  static const QSet<QString> words{QStringLiteral("if"),     QStringLiteral("for"),   QStringLiteral("while"),
                                   QStringLiteral("switch"), QStringLiteral("catch"), QStringLiteral("return")};
  return words.contains(name);
}

// The tree's names of the function a window hands its edits to.
bool namedSave(const QString& name) {
  return name.startsWith(QStringLiteral("Save")) || name.startsWith(QStringLiteral("save")) ||
         name.startsWith(QStringLiteral("LoadFromForm"));
}

}  // namespace

QStringList rowWriteFindings(const QString& root) {
  return rowWriteFindings(root, rowWritesAside(), rowWritesNotYetHeld());
}

QStringList rowWriteFindings(const QString& root, const std::vector<RowWriteListing>& aside,
                             const std::vector<RowWriteListing>& notYetHeld) {
  const QStringList paths = sourcesUnder(root);
  QStringList out;
  QSet<QString> called;
  for (const QString& path : paths) {
    if (!isWindow(path)) continue;
    const QString text = readSource(QDir(root).filePath(path));
    const QString texts = withoutComments(text);
    for (auto it = rowWrite().globalMatch(texts); it.hasNext();) {
      const QRegularExpressionMatch w = it.next();
      out << QStringLiteral("%1:%2: a window writes %3 itself").arg(path).arg(lineAt(text, w.capturedStart())).arg(what(w));
    }
    const QString code = codeOnly(text);
    if (!listed(aside, path, QStringLiteral("SetParTotal"), QString()))
      for (auto it = sharedSettingWrite().globalMatch(code); it.hasNext();)
        out << QStringLiteral("%1:%2: a window writes a shared setting through SetParTotal")
                   .arg(path)
                   .arg(lineAt(text, it.next().capturedStart()));
    called.unite(namesCalled(code));
  }
  // A definition of a function: its name, its parameters and its body's opening brace.
  static const QRegularExpression definition(QStringLiteral(
      "\\b(?:\\w+::)*(\\w+)\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*(?:const\\s*)?(?:override\\s*)?\\{"));
  for (const QString& path : paths) {
    if (isWindow(path) || path == QLatin1String("foundation/RowAsRead.cpp") || path.startsWith(QStringLiteral("platform/")))
      continue;
    const QString text = readSource(QDir(root).filePath(path));
    const QString code = codeOnly(text);
    const QString texts = withoutComments(text);
    qsizetype past = 0;  // the end of the last body: a match inside it is no definition
    for (auto it = definition.globalMatch(code); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString function = m.captured(1);
      if (m.capturedStart() < past || notAFunction(function)) continue;
      const qsizetype open = m.capturedEnd() - 1;
      const qsizetype end = closing(code, open);
      past = end;
      if (!namedSave(function) && !called.contains(function)) continue;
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
