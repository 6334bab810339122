// The desktop that opens a file or a web address with the desktop's own program (Qt
// Gui's desktop services), handed to the Excel library as the program loads
// (platform/excel/Desktop.h): the library and the cores link no Qt Gui. Linked whole
// with the windows' other answers (foundation/CMakeLists.txt).
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "Desktop.h"

namespace {

class FormsDesktop final : public xl::Desktop {
 public:
  QString workbookFolder() override { return plain_.workbookFolder(); }
  bool open(const QString& path) override { return openUrl(QUrl::fromLocalFile(path)); }
  bool openUrl(const QUrl& url) override {
    // A program without a GUI application (a job run from the command line) opens nothing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(url);
  }

 private:
  // The folder is the plain desktop's: the one that is in place before this one.
  xl::Desktop& plain_ = xl::desktop();
};

// Put in place before main() runs, and never taken down, as the window side is.
[[maybe_unused]] const bool desktopInstalled = [] {
  xl::setSystemDesktop(new FormsDesktop);
  return true;
}();

}  // namespace
