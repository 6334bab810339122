#pragma once
// How a benchmark of the program's own code starts the program before it times anything,
// as a workstation starts it: windows offscreen, the schema conversions and the program's
// parts registered, a program folder with its settings file, the main database opened
// and brought up to date.
#include <QString>
#include <QTemporaryDir>

namespace bench {

// Windows drawn offscreen unless the environment names a platform: before the
// application object is made.
void offscreenUnlessAsked();
// The schema conversions and the program's parts, as app/ wires them: after it.
void registerProgram();

// The generated centre file: the one given, or the one under the build tree when none
// is; made when it is missing or was made for another size.
QString centreFile(const QString& given);

// A program folder of the benchmark's own: a scratch folder with the settings file.
class BenchFolder {
 public:
  BenchFolder();
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  // The control library's combo box registered as the installation registers it.
  void registerControls() const;
  // A writable copy of the file in the folder under the name, as a server's file that a
  // benchmark may change; error 3000 when it cannot be copied.
  QString copyOf(const QString& file, const QString& name) const;

 private:
  QTemporaryDir dir_;
};

// Opens the file as the main database and brings it up to date, as every start does: a
// file made by an older upgrade gets what it lacks (indexes among them) before anything
// is timed.
void openMainDatabase(const QString& path);

}  // namespace bench
