#include "foundation/FileUtils.h"

#include <QDir>
#include <QFileInfo>

#include "Dialogs.h"
#include "VbError.h"

namespace {

const QChar kNul(u'\0');

QString stripTrailingSeparators(QString p) {
  while (p.size() > 1 && (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'))) &&
         !p.endsWith(QLatin1String(":\\")))
    p.chop(1);
  return p;
}

// A step of the open-file dialog that fails shows the error's description and runs
// again, once: the steps only copy texts, so a failure that comes back will not go
// away by asking again.
template <class Step>
bool runStep(Step&& step) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      step();
      return true;
    } catch (const vb::Error& e) {
      vb::MsgBox(e.description(), vb::vbOKOnly, QString());
    }
  }
  return false;
}

// The dialog's NUL-separated pairs as the dialog seam's "description|pattern|…".
QString seamFilter(const QString& filter) {
  QStringList items = filter.split(kNul);
  while (!items.isEmpty() && items.last().isEmpty()) items.removeLast();
  if (items.size() % 2 == 1) items << QStringLiteral("*.*");
  return items.join(QLatin1Char('|'));
}

}  // namespace

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo fi(path);
  return fi.exists() && fi.isFile();
}

bool DirExists(const QString& path) {
  if (path.isEmpty()) return false;
  return QFileInfo::exists(stripTrailingSeparators(path));
}

QString BuildFilterString(const QString& filters) {
  QStringList items;
  if (!filters.contains(QLatin1Char(';'))) {
    items << QString() << filters;
  } else {
    items = filters.split(QLatin1Char(';'));
    if (items.last().isEmpty()) items.removeLast();  // a trailing ";" adds nothing
  }
  QString out;
  for (const QString& item : items) out += item + kNul;
  if (items.size() % 2 == 1) out += QStringLiteral("*.*") + kNul;
  return out + kNul;
}

QString ShowOpenFileDialog(const QString& title, const std::optional<QString>& initialFolder,
                           const std::optional<QString>& fileName, const std::optional<QString>& filters) {
  OpenFileRequest req;
  vb::FileDialogRequest dialog;
  const bool ready = runStep([&] {
    req.DialogTitle = title;
    if (initialFolder && DirExists(*initialFolder)) req.InitialDir = *initialFolder;
    if (fileName && FileExists(*fileName)) req.FileName = *fileName;
  });
  if (!ready) return QString();
  if (filters && !runStep([&] { req.Filter = BuildFilterString(*filters); })) return QString();
  // The dialog record: an empty filter offers every file.
  if (!runStep([&] {
        dialog.title = req.DialogTitle;
        dialog.filter = seamFilter(req.Filter.isEmpty() ? QStringLiteral("Все файлы") + kNul + QStringLiteral("*.*") + kNul + kNul
                                                        : req.Filter);
        dialog.initialDir = req.InitialDir;
        dialog.initialName = req.FileName;
      }))
    return QString();
  std::optional<QString> answer;
  if (!runStep([&] { answer = vb::dialogs().openFile(dialog); })) return QString();
  runStep([&] {
    if (!answer) return;
    req.FullPath = *answer;
    req.FileTitle = QFileInfo(*answer).fileName();
  });
  return req.FullPath;
}

QString BrowseForFolder(std::intptr_t, const QString& startFolder, const QString& title) {
  // An empty start folder opens the dialog without a chosen folder.
  return vb::dialogs().chooseFolder(title, startFolder).value_or(QString());
}
