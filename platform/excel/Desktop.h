#pragma once
// Where finished workbooks go and how the user gets to see them, and what else the
// program hands to the desktop: a document to open with its default application, a web
// address to show in the browser. The program uses the desktop's: the user's documents
// folder, the default application for each kind of file, the default browser. Opening
// needs the desktop's services, which come with Qt Gui: the windows' side installs the
// desktop that opens (setSystemDesktop) as the program loads, so that this library and
// the cores above it link no Qt Gui; without it nothing opens. A test installs
// RecordingDesktop, so that nothing opens and nothing lands in the user's folders.
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

#include "Worksheet.h"

namespace xl {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // The folder new workbooks are saved in (it exists).
  virtual QString workbookFolder() = 0;
  // Opens the file with the desktop's default application; false when there is none.
  virtual bool open(const QString& path) = 0;
  // Shows the web address in the desktop's browser; false when there is none.
  virtual bool openUrl(const QUrl& url) = 0;
};

// The desktop in use (the real one unless a test installed another).
Desktop& desktop();
void setDesktop(Desktop* d);  // nullptr restores the real one
// The real one: the windows' side hands its desktop over as the program loads; nullptr
// puts back the one without windows (the documents folder; opens nothing).
void setSystemDesktop(Desktop* d);

struct Presented {
  QString path;         // where the workbook was saved
  bool opened = false;  // whether an application was started for it
};
// Saves the sheet as a new workbook in the workbook folder, named after `baseName` and
// the current time (never over an existing file), and opens it. Raises error 1004 when
// the workbook cannot be saved.
Presented present(const Worksheet& sheet, const QString& baseName = QStringLiteral("Книга"));

// For tests: saves into a temporary folder of its own and records what would have been
// opened. Installs itself for its lifetime.
class RecordingDesktop final : public Desktop {
 public:
  RecordingDesktop();
  ~RecordingDesktop() override;
  QString workbookFolder() override { return dir_.path(); }
  bool open(const QString& path) override;
  bool openUrl(const QUrl& url) override;
  const std::vector<QString>& opened() const { return opened_; }
  const std::vector<QUrl>& openedUrls() const { return openedUrls_; }
  // Whether open() reports an application (true unless a test says otherwise).
  void setHasApplication(bool has) { hasApplication_ = has; }

 private:
  QTemporaryDir dir_;
  std::vector<QString> opened_;
  std::vector<QUrl> openedUrls_;
  bool hasApplication_ = true;
  Desktop* previous_;
};

}  // namespace xl
