#include "Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>

#include "Clock.h"
#include "XlsxWriter.h"

namespace xl {

namespace {

class SystemDesktop final : public Desktop {
 public:
  QString workbookFolder() override {
    for (const QString& dir : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
      if (!dir.isEmpty() && QDir().mkpath(dir) && QFileInfo(dir).isWritable()) return dir;
    return QDir::tempPath();
  }
  bool open(const QString& path) override {
    // Starting an application needs the desktop's services, which live with the GUI.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }
  bool openUrl(const QUrl& url) override {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(url);
  }
};

SystemDesktop systemDesktop;
Desktop* current = &systemDesktop;

}  // namespace

Desktop& desktop() { return *current; }
void setDesktop(Desktop* d) { current = d ? d : &systemDesktop; }

Presented present(const Worksheet& sheet, const QString& baseName) {
  const QDir folder(desktop().workbookFolder());
  const QString stamp = vb::clock().now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
  QString path = folder.filePath(QStringLiteral("%1 %2.xlsx").arg(baseName, stamp));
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
