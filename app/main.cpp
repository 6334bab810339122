#include <QApplication>

#include "Appearance.h"
#include "Form.h"
#include "QtDialogs.h"
#include "app/Catalogue.h"
#include "foundation/Startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("Karvo30"));
  app.setApplicationVersion(QStringLiteral(KARVO_VERSION));
  vb::applyAppearance(app);
  vb::installQtDialogs();
  RegisterProgramParts();

  // The login dialog and the splash come and go before the main window shows: the
  // program must not end in between.
  app.setQuitOnLastWindowClosed(false);
  Main();
  if (vb::Forms::loaded().isEmpty()) return 0;
  app.setQuitOnLastWindowClosed(true);
  return app.exec();
}
