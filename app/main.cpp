#include <QApplication>

#include "Appearance.h"
#include "CommandLine.h"
#include "Database.h"
#include "Form.h"
#include "QtDialogs.h"
#include "Runtime.h"
#include "app/Catalogue.h"
#include "foundation/ui/Startup.h"
#include "foundation/ui/mdApi.h"
#include "foundation/StatusLine.h"
#include "printing/BarcodeFontFile.h"

namespace {

constexpr char kUsage[] =
    "usage: Karvo30 [Qt's options, such as -platform NAME]\n"
    "The service centre's program. It starts in its own folder: its settings file stv.yex there, made at the\n"
    "first start, names the main database (asked for when missing); the login follows.";

}  // namespace

int main(int argc, char** argv) {
  // Asked before the windows start: the settings file is made only by a real start.
  if (commandline::helpAsked(argc, argv, kUsage)) return 0;
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Karvo30"));
  app.setWindowIcon(ProgramIcon());
  app.setApplicationVersion(QStringLiteral(KARVO_VERSION));
  vb::applyAppearance(app);
  vb::installQtDialogs();
  RegisterProgramParts();
  // The tape talons set prices in the barcode font that ships beside the program.
  LoadBarcodeFont(QCoreApplication::applicationDirPath() + QStringLiteral("/Barcode.ttf"));
  // A journal's query over five years may run for seconds: the window keeps
  // repainting, its status line saying that data is being read.
  dao::setLongQueryPump(&TellQueryRunning);
  // Another workstation holding the file for a moment makes a posting wait, not fail:
  // the status line says so and the windows keep repainting.
  dao::setLockWaitHook(&TellLockWait);

  // The login dialog and the splash come and go before the main window shows: the
  // program must not end in between.
  app.setQuitOnLastWindowClosed(false);
  Main();
  if (vb::Forms::loaded().isEmpty()) return 0;
  app.setQuitOnLastWindowClosed(true);
  return app.exec();
}
