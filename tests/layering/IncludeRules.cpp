#include "IncludeRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <functional>

namespace layering {

namespace {

// The platform libraries that make windows: a core never reaches them.
const QStringList kFormsLibraries = {QStringLiteral("forms"), QStringLiteral("combo"), QStringLiteral("activex")};

// What the program sees of the control library Pelmora.
const QString kControlLibraryInterface = QStringLiteral("combo_library/Pelmora.h");

// The headers of a core that windows below it may take all the same, each with its reason;
// the windows name the core in their karvo_windows(USES).
const QStringList kTakenFromAbove = {
    // The centre's logo is a file the printed forms show; the organisation's windows and
    // the account's set it.
    QStringLiteral("printing/Logo.h"),
};

enum class Layer { Platform, ControlLibrary, Foundation, FoundationUi, ReportSources, Core, Windows, MainWindow, App, Unchecked };

struct Place {
  Layer layer = Layer::Unchecked;
  QString subsystem;  // for a core or windows
};

class Tree {
 public:
  explicit Tree(const QString& root) : root_(QDir(root).absolutePath()) {
    // Platform headers are included by their bare names.
    QDirIterator it(root_ + QStringLiteral("/platform"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = relative(it.next());
      if (!path.contains(QStringLiteral("/tests/"))) platformHeaders_.insert(QFileInfo(path).fileName(), path);
    }
    // The subsystems are the folders that declare a core.
    static const QRegularExpression core(QStringLiteral(R"(karvo_core\(\s*(\w+)((?:\s+[\w:]+)*)\s*\))"));
    static const QRegularExpression windows(QStringLiteral(R"(karvo_windows\(\s*(\w+)((?:\s+[\w:]+)*)\s*\))"));
    auto usesIn = [](const QString& words) {
      QSet<QString> uses;
      for (const QString& word : words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (word.startsWith(QStringLiteral("karvo_"))) uses.insert(word.mid(6));
      return uses;
    };
    for (const QString& dir : QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile f(root_ + u'/' + dir + QStringLiteral("/CMakeLists.txt"));
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString text = codeOf(QString::fromUtf8(f.readAll()));
      const QRegularExpressionMatch m = core.match(text);
      if (!m.hasMatch()) continue;
      coreUses_.insert(dir, usesIn(m.captured(2)));
      if (const QRegularExpressionMatch w = windows.match(text); w.hasMatch()) windowsUses_.insert(dir, usesIn(w.captured(2)));
    }
  }

  // A CMakeLists.txt without its comments.
  static QString codeOf(const QString& text) {
    static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
    return QString(text).remove(comment);
  }

  QString relative(const QString& path) const { return QDir(root_).relativeFilePath(path); }
  QString absolute(const QString& rel) const { return root_ + u'/' + rel; }

  Place placeOf(const QString& rel) const {
    const QStringList parts = rel.split(u'/');
    if (parts.contains(QStringLiteral("tests")) || parts.size() < 2) return {};
    const QString top = parts[0];
    if (top == QLatin1String("platform")) return {Layer::Platform, {}};
    if (top == QLatin1String("combo_library")) return {Layer::ControlLibrary, {}};
    if (top == QLatin1String("foundation")) {
      if (parts[1] == QLatin1String("ui")) return {Layer::FoundationUi, {}};
      if (parts[1] == QLatin1String("report_sources")) return {Layer::ReportSources, {}};
      return {Layer::Foundation, {}};
    }
    if (top == QLatin1String("main_window")) return {Layer::MainWindow, {}};
    if (top == QLatin1String("app")) return {Layer::App, {}};
    if (coreUses_.contains(top)) {
      if (parts.size() == 2) return {Layer::Core, top};
      if (parts.size() == 3 && parts[1] == QLatin1String("windows")) return {Layer::Windows, top};
    }
    return {};
  }

  // The file an include names, relative to the root; "" for one outside the tree.
  QString resolve(const QString& include) const {
    if (include.contains(u'/')) return QFileInfo::exists(absolute(include)) ? include : QString();
    return platformHeaders_.value(include);
  }

  static bool isFormsLibrary(const QString& rel) {
    const QStringList parts = rel.split(u'/');
    return parts.size() >= 3 && parts[0] == QLatin1String("platform") && kFormsLibraries.contains(parts[1]);
  }

  const QSet<QString>& usesOf(const QString& subsystem) const { return coreUses_.find(subsystem).value(); }

  // The cores the given ones use, through the cores they use, the given ones among them.
  QSet<QString> closureOf(const QSet<QString>& cores) const {
    QSet<QString> seen;
    QStringList todo = cores.values();
    while (!todo.isEmpty()) {
      const QString at = todo.takeLast();
      if (seen.contains(at)) continue;
      seen.insert(at);
      todo += coreUses_.value(at).values();
    }
    return seen;
  }
  // Whether the core `upper` uses the core `lower`, directly or through others.
  bool isAbove(const QString& upper, const QString& lower) const {
    return upper != lower && closureOf(coreUses_.value(upper)).contains(lower);
  }
  // The cores the windows of a subsystem may include: their own, those it uses, and those
  // their karvo_windows(USES) names, with what each of these uses.
  QSet<QString> windowsMayUse(const QString& subsystem) const {
    return closureOf(QSet<QString>{subsystem} + windowsUses_.value(subsystem));
  }

  // The cycles among the cores' USES, each as "a → b → a" (every cycle once, from its
  // first core in name order).
  QStringList coreCycles() const {
    QStringList out;
    QStringList names = coreUses_.keys();
    names.sort();
    QSet<QString> reported;
    for (const QString& start : names) {
      QStringList path{start};
      std::function<void(const QString&)> walk = [&](const QString& at) {
        QStringList next = coreUses_.value(at).values();
        next.sort();
        for (const QString& n : next) {
          if (!coreUses_.contains(n)) continue;
          if (n == start) {
            QStringList ring = path;
            ring.sort();
            if (!reported.contains(ring.join(u','))) {
              reported.insert(ring.join(u','));
              out << (path + QStringList{start}).join(QStringLiteral(" → "));
            }
          } else if (!path.contains(n) && n > start) {
            path << n;
            walk(n);
            path.removeLast();
          }
        }
      };
      walk(start);
    }
    return out;
  }

  // The quoted includes of a file, resolved into the tree.
  QStringList includesOf(const QString& rel) {
    auto it = includes_.find(rel);
    if (it != includes_.end()) return it.value();
    QStringList out;
    QFile f(absolute(rel));
    if (f.open(QIODevice::ReadOnly)) {
      static const QRegularExpression line(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\")"),
                                           QRegularExpression::MultilineOption);
      auto m = line.globalMatch(QString::fromUtf8(f.readAll()));
      while (m.hasNext()) {
        const QString target = resolve(m.next().captured(1));
        if (!target.isEmpty()) out << target;
      }
    }
    includes_.insert(rel, out);
    return out;
  }

  // The sources to check: every .h and .cpp of the tree outside tests, bench and tools.
  QStringList sources() const {
    QStringList out;
    QStringList tops = {QStringLiteral("platform"), QStringLiteral("combo_library"), QStringLiteral("foundation"),
                        QStringLiteral("main_window"), QStringLiteral("app")};
    tops += coreUses_.keys();
    for (const QString& top : tops) {
      QDirIterator it(absolute(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString rel = relative(it.next());
        if (placeOf(rel).layer != Layer::Unchecked) out << rel;
      }
    }
    out.sort();
    return out;
  }

 private:
  QString root_;
  QHash<QString, QString> platformHeaders_;
  QHash<QString, QSet<QString>> coreUses_;
  QHash<QString, QSet<QString>> windowsUses_;
  QHash<QString, QStringList> includes_;
};

// Why the file at `from` may not include `target`; "" when it may.
QString refusal(const Tree& tree, const Place& from, const QString& target) {
  const Place to = tree.placeOf(target);
  const bool forms = Tree::isFormsLibrary(target);
  switch (from.layer) {
    case Layer::Platform:
    case Layer::ControlLibrary:
      return to.layer == Layer::Platform ? QString() : QStringLiteral("the platform includes nothing of the program");
    case Layer::Foundation:
      if (forms || to.layer == Layer::FoundationUi || target == kControlLibraryInterface)
        return QStringLiteral("the foundation reaches no window: that is foundation/ui");
      return to.layer == Layer::Platform || to.layer == Layer::Foundation
                 ? QString()
                 : QStringLiteral("the foundation includes nothing above it");
    case Layer::FoundationUi:
      // The control library's one header for the program (its interface and events)
      // serves the foundation's shared editors as a platform header would.
      return to.layer == Layer::Platform || to.layer == Layer::Foundation || to.layer == Layer::FoundationUi ||
                     target == kControlLibraryInterface
                 ? QString()
                 : QStringLiteral("the foundation includes nothing above it");
    case Layer::ReportSources:
      // Interfaces over the platform's values only, so that the builders above every
      // subsystem and the windows that answer them both stand on them.
      return (to.layer == Layer::Platform && !forms) || to.layer == Layer::ReportSources
                 ? QString()
                 : QStringLiteral("a report source is an interface over the platform's values alone");
    case Layer::Core:
      if (forms) return QStringLiteral("a core reaches no window nor the forms library");
      if (to.layer == Layer::FoundationUi) return QStringLiteral("a core uses the foundation, never foundation/ui");
      if (to.layer == Layer::Platform || to.layer == Layer::Foundation || to.layer == Layer::ReportSources) return {};
      if (to.layer == Layer::Core && (to.subsystem == from.subsystem || tree.usesOf(from.subsystem).contains(to.subsystem)))
        return {};
      if (to.layer == Layer::Core)
        return QStringLiteral("the core of %1 does not use %2 (karvo_core in %1/CMakeLists.txt)").arg(from.subsystem, to.subsystem);
      return QStringLiteral("a core reaches no window nor the forms library");
    case Layer::Windows:
      if (to.layer == Layer::Windows && to.subsystem != from.subsystem)
        return QStringLiteral("windows open other subsystems' windows by name, through the catalogue");
      if (to.layer == Layer::MainWindow || to.layer == Layer::App) return QStringLiteral("windows lie below the shell");
      if (to.layer == Layer::Core && tree.isAbove(to.subsystem, from.subsystem) && !kTakenFromAbove.contains(target))
        return QStringLiteral("windows use the cores below their own, and %1 uses %2").arg(to.subsystem, from.subsystem);
      if (to.layer == Layer::Core && !tree.windowsMayUse(from.subsystem).contains(to.subsystem))
        return QStringLiteral("the windows of %1 do not use %2 (karvo_core and karvo_windows in %1/CMakeLists.txt)")
            .arg(from.subsystem, to.subsystem);
      return {};
    case Layer::MainWindow:
      if (to.layer == Layer::Windows)
        return QStringLiteral("the main window opens the subsystems' windows by name, through the catalogue");
      if (to.layer == Layer::App) return QStringLiteral("the main window lies below app/");
      return {};
    case Layer::App:
    case Layer::Unchecked:
      return {};
  }
  return {};
}

}  // namespace

QStringList violations(const QString& root) {
  Tree tree(root);
  QStringList out;
  for (const QString& cycle : tree.coreCycles())
    out << QStringLiteral("the cores use each other in a cycle: %1 (karvo_core in their CMakeLists.txt)").arg(cycle);
  for (const QString& file : tree.sources()) {
    const Place from = tree.placeOf(file);
    QSet<QString> refused;
    for (const QString& target : tree.includesOf(file)) {
      const QString why = refusal(tree, from, target);
      if (why.isEmpty()) continue;
      out << QStringLiteral("%1: includes %2 (%3)").arg(file, target, why);
      refused.insert(target);
    }
    // A core must not reach the forms library or foundation/ui through the headers it
    // includes either.
    if (from.layer != Layer::Core) continue;
    QSet<QString> seen;
    std::function<QString(const QString&)> reachesForms = [&](const QString& header) -> QString {
      if (Tree::isFormsLibrary(header) || tree.placeOf(header).layer == Layer::FoundationUi) return header;
      if (seen.contains(header)) return {};
      seen.insert(header);
      for (const QString& next : tree.includesOf(header))
        if (const QString hit = reachesForms(next); !hit.isEmpty()) return header + QStringLiteral(" → ") + hit;
      return {};
    };
    for (const QString& target : tree.includesOf(file)) {
      if (refused.contains(target) || !target.endsWith(QStringLiteral(".h"))) continue;
      if (const QString chain = reachesForms(target); chain.contains(QStringLiteral(" → ")))
        out << QStringLiteral("%1: reaches %2 through %3")
                   .arg(file,
                        Tree::isFormsLibrary(chain.section(QStringLiteral(" → "), -1))
                            ? QStringLiteral("the forms library")
                            : QStringLiteral("foundation/ui"),
                        chain);
    }
  }
  return out;
}

}  // namespace layering
