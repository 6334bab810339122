#include "RowWrites.h"

#include <QDir>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <vector>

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
      {"warehouse/StockWriteOff.cpp", "storeOwnerTotal", "",
       "an issue's, a transfer's or a card's sum, summed from its rows as stored within the greatest sum"},
      // Found through the helpers of a posting's own file: each a step of a posting that
      // works its value out from rows as stored, or compares what it writes first.
      {"accounts/AccountCard.cpp", "storeTotalOfPositions", "AccountT", "the account's total, summed from its positions as stored"},
      {"accounts/AccountCard.cpp", "renumber", "AccountActT",
       "the documents' numbers, each checked against its series by the same posting"},
      {"accounts/AccountDocuments.cpp", "recountDocument", "AccountActT", "the document's total, summed again from its lines"},
      {"accounts/AccountDocuments.cpp", "UpdateAcccountVid", "Account",
       "the position's delivered quantity, summed from its documents' lines as stored"},
      {"accounts/AccountDocuments.cpp", "keepIssueWithGoods", "WHOutputT", "the issue's sum, summed from its lines as stored"},
      {"accounts/AccountDocuments.cpp", "repriceLineBelarus", "AccountAct", "the line's price, worked out from its works as stored"},
      {"cartridges/HandGoods.cpp", "setPriceOut", "table",
       "the line's selling price, written after the same posting compared the line as read (RequireRowAsRead)"},
      {"cartridges/clsCartBatch.cpp", "WorkUpdateSpec", "CartCardsTable",
       "the спецификация and date of the work the same batch posting has just made or found without one"},
      {"clients/ClientCard.cpp", "answerRefusal", "Clients", "the refusal of notices, given only while it was never answered"},
      {"exchange/DataRepair.cpp", "writeCard", "CartCards", "the card's forecast, written only while it holds what was read"},
      {"exchange/DataRepair.cpp", "writeWork", "CartCardsTable", "the work's forecast, written only while it holds what was read"},
      {"exchange/DatabaseClearing.cpp", "ClearEmptySpecs", "", "the clearing: every remark of the спецификации emptied"},
      {"exchange/DatabaseClearing.cpp", "ClearMainDatabase", "", "the clearing: the figures of the documents cleared set to 0"},
      {"printing/clsReportsParts.cpp", "storePart", "",
       "a text block of the centre's forms, written whole as typed: the last saving holds, as its editor says"},
      {"service_centre/RepairGoods.cpp", "storeIssueSum", "WHOutputT", "the issue's sum, summed from its lines as stored"},
      {"staff/TaskOperations.cpp", "copyLatestStageIntoTask", "tsk_Main",
       "the task takes the status and executor of its latest stage as stored"},
      {"warehouse/StockDocuments.cpp", "storeSum", "table", "the document's sum, summed again from its lines as stored"},
      {"warehouse/StockDocuments.cpp", "followBill", "WHInputT", "the bill's receipt follows the bill as stored"},
      {"warehouse/StockReturns.cpp", "giveBack", "", "the quantities a return gives back, checked by the ledger's posting"},
      {"warehouse/clsTovarPrices.cpp", "storeSpecPrice", "TovarsSpec", "the спецификация's price, summed from its goods as priced"},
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

// The writes of a stored row: an UPDATE's text (its table captured, or the place %N of
// one put in by .arg()), a recordset's Edit, the data helper's EditRecord with its
// arguments (a window's own EditRecord() has none).
const QRegularExpression& rowWrite() {
  static const QRegularExpression re(
      QStringLiteral("\\bUPDATE\\s+\\[?(\\w+|%\\d)\\]?\\s+SET\\b|\\.\\s*Edit\\s*\\(\\s*\\)|\\bEditRecord\\s*\\((?!\\s*\\))"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

// The arguments of the .arg() calls that follow the text literal going on at `at`, in
// order: what %1, %2 … of the text stand for. A literal argument is its text, any other
// its expression as written.
QStringList argsAfter(const QString& texts, qsizetype at) {
  const qsizetype close = texts.indexOf(u'"', at);
  if (close < 0) return {};
  static const QRegularExpression arg(QStringLiteral("\\G\\s*\\)?\\s*\\.\\s*arg\\s*\\("));
  static const QRegularExpression literal(
      QStringLiteral("^(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8)?\\s*\\(?\\s*\"([^\"]*)\"\\s*\\)?$"));
  QStringList args;
  qsizetype pos = close + 1;
  for (QRegularExpressionMatch m = arg.match(texts, pos); m.hasMatch(); m = arg.match(texts, pos)) {
    int depth = 1;
    qsizetype start = m.capturedEnd(), i = start;
    for (; i < texts.size() && depth > 0; ++i) {
      const QChar c = texts[i];
      if (c == u'(' || c == u'{') ++depth;
      if (c == u')' || c == u'}') --depth;
      if ((c == u',' && depth == 1) || depth == 0) {
        const QString one = texts.mid(start, i - start).trimmed();
        const QRegularExpressionMatch lit = literal.match(one);
        args << (lit.hasMatch() ? lit.captured(1) : one);
        start = i + 1;
      }
    }
    pos = i;
  }
  return args;
}

// The table a write updates: as written, or the .arg() argument its %N stands for.
QString tableOf(const QString& texts, const QRegularExpressionMatch& w, qsizetype offset = 0) {
  const QString t = w.captured(1);
  if (!t.startsWith(u'%')) return t;
  const QStringList args = argsAfter(texts, offset + w.capturedEnd());
  const int n = t.mid(1).toInt();
  return n >= 1 && n <= args.size() ? args[n - 1] : t;
}

QString what(const QString& table, const QRegularExpressionMatch& w) {
  if (!table.isEmpty()) return table;
  return w.captured(0).contains(QStringLiteral("EditRecord")) ? QStringLiteral("a row through EditRecord")
                                                               : QStringLiteral("a row through a recordset's Edit");
}

// A shared setting written as it stands, whatever it holds now (WriteChangedParTotal, in
// foundation/Settings.h, is the way for one a window showed).
const QRegularExpression& sharedSettingWrite() {
  static const QRegularExpression re(QStringLiteral("\\bSetParTotal\\s*\\("));
  return re;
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

// The program's own sources, below its windows: not the platform's stand-ins, nor the
// tools and benchmarks beside the program, which no window calls.
bool inProgram(const QString& path) {
  for (const char* aside : {"platform/", "bench/", "tools/", "combo_library/"})
    if (path.startsWith(QLatin1String(aside))) return false;
  return true;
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
      out << QStringLiteral("%1:%2: a window writes %3 itself")
                 .arg(path)
                 .arg(lineAt(text, w.capturedStart()))
                 .arg(what(tableOf(texts, w), w));
    }
    const QString code = codeOnly(text);
    if (!listed(aside, path, QStringLiteral("SetParTotal"), QString()))
      for (auto it = sharedSettingWrite().globalMatch(code); it.hasNext();)
        out << QStringLiteral("%1:%2: a window writes a shared setting through SetParTotal")
                   .arg(path)
                   .arg(lineAt(text, it.next().capturedStart()));
    called.unite(namesCalled(code));
  }
  // Every definition of a function outside the windows: its name, its parameters and its
  // body's opening brace.
  struct Definition {
    QString path, function;
    qsizetype open, end;
    const QString* text;
    const QString* code;
    const QString* texts;
  };
  static const QRegularExpression definition(QStringLiteral(
      "\\b(?:\\w+::)*(\\w+)\\s*\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*(?:const\\s*)?(?:override\\s*)?\\{"));
  std::vector<Definition> definitions;
  std::deque<QString> kept;  // the files' texts, their code and their texts without comments
  for (const QString& path : paths) {
    if (isWindow(path) || path == QLatin1String("foundation/RowAsRead.cpp") || !inProgram(path)) continue;
    kept.push_back(readSource(QDir(root).filePath(path)));
    const QString* text = &kept.back();
    kept.push_back(codeOnly(*text));
    const QString* code = &kept.back();
    kept.push_back(withoutComments(*text));
    const QString* texts = &kept.back();
    qsizetype past = 0;  // the end of the last body: a match inside it is no definition
    for (auto it = definition.globalMatch(*code); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString function = m.captured(1);
      if (m.capturedStart() < past || notAFunction(function)) continue;
      const qsizetype open = m.capturedEnd() - 1;
      past = blockEnd(*code, open) - 1;
      definitions.push_back({path, function, open, past, text, code, texts});
    }
  }
  // A window's edits reach the functions it calls and, through them, whatever those
  // call in turn, however deep the write lies.
  const QSet<QString>& reached = called;
  QSet<std::size_t> deeper;
  std::vector<bool> read(definitions.size(), false);
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t d = 0; d < definitions.size(); ++d) {
      const Definition& def = definitions[d];
      if (read[d] || (!namedSave(def.function) && !reached.contains(def.function) && !deeper.contains(d))) continue;
      read[d] = true;
      grew = true;
      if (listed(aside, def.path, def.function, QString())) continue;
      for (const QString& name : namesCalled(def.code->mid(def.open, def.end - def.open))) {
        if (reached.contains(name)) continue;
        // Beyond the function the window calls, a call is followed to the helpers of its
        // own file, where a posting keeps the steps of its write.
        for (std::size_t h = 0; h < definitions.size(); ++h)
          if (!read[h] && definitions[h].function == name && definitions[h].path == def.path) deeper.insert(h);
      }
    }
  }
  for (std::size_t d = 0; d < definitions.size(); ++d) {
    if (!read[d]) continue;
    const Definition& def = definitions[d];
    const QString body = def.texts->mid(def.open, def.end - def.open);
    for (auto w = rowWrite().globalMatch(body); w.hasNext();) {
      const QRegularExpressionMatch wm = w.next();
      const QString table = tableOf(body, wm);
      if (listed(aside, def.path, def.function, table) || listed(notYetHeld, def.path, def.function, table)) continue;
      out << QStringLiteral("%1:%2: %3 writes %4 around WriteChangedFields")
                 .arg(def.path)
                 .arg(lineAt(*def.text, def.open + wm.capturedStart()))
                 .arg(def.function, what(table, wm));
    }
  }
  return out;
}

}  // namespace sources
