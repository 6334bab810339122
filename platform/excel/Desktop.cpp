/*
 * Keeps track of the desktop in use and presents a finished sheet through it. Two pointers hold
 * the state: the system desktop, at first the one without windows, and the current one, which a
 * test can replace. present() asks the current desktop for a folder, saves a new workbook there
 * and then has it opened.
 */
#include "Desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "Clock.h"
#include "XlsxWriter.h"

namespace xl {

namespace {

// Without windows: the user's documents folder, and no application to open anything with
// (starting one needs the desktop's services, which live with the GUI).
class PlainDesktop final : public Desktop {
 public:
  QString workbookFolder() override {
    for (const QString& dir : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
      if (!dir.isEmpty() && QDir().mkpath(dir) && QFileInfo(dir).isWritable()) return dir;
    return QDir::tempPath();
  }
  bool open(const QString&) override { return false; }
  bool openUrl(const QUrl&) override { return false; }
};

PlainDesktop plainDesktop;
Desktop* systemDesktop = &plainDesktop;
Desktop* current = &plainDesktop;

}  // namespace

Desktop& desktop() { return *current; }
void setDesktop(Desktop* d) { current = d ? d : systemDesktop; }

void setSystemDesktop(Desktop* d) {
  // Read before the pointer changes: a desktop that a test installed stays current, while an
  // unreplaced one follows to the new system desktop.
  const bool wasSystem = current == systemDesktop;
  systemDesktop = d ? d : &plainDesktop;
  if (wasSystem) current = systemDesktop;
}

Presented present(const Worksheet& sheet, const QString& baseName) {
  const QDir folder(desktop().workbookFolder());
  const QString stamp = vb::clock().now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
  QString path = folder.filePath(QStringLiteral("%1 %2.xlsx").arg(baseName, stamp));
  // The first free name is taken: if the plain one exists, "(2)" is tried, then "(3)" and so on.
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = folder.filePath(QStringLiteral("%1 %2 (%3).xlsx").arg(baseName, stamp).arg(n));
  saveXlsx(sheet, path);
  return Presented{path, desktop().open(path)};
}

RecordingDesktop::RecordingDesktop() : previous_(&desktop()) { setDesktop(this); }
RecordingDesktop::~RecordingDesktop() { setDesktop(previous_); }

bool RecordingDesktop::open(const QString& path) {
  opened_.push_back(path);
  return hasApplication_;
}

bool RecordingDesktop::openUrl(const QUrl& url) {
  openedUrls_.push_back(url);
  return hasApplication_;
}

}  // namespace xl
