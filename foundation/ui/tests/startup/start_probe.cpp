// A copy of the program for the tests that need two processes: it starts in the
// program folder given as its argument, hides the login dialog if it gets that far,
// and prints the message boxes it showed ("title|text|style") and "login" when the
// login dialog came up.
#include <QApplication>
#include <QTextStream>

#include "Dialogs.h"
#include "Form.h"
#include "foundation/Globals.h"
#include "foundation/ui/Startup.h"
#include "app/Catalogue.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  setProgramFolder(QString::fromLocal8Bit(argv[1]));
  vb::ScriptedDialogs dialogs;
  RegisterProgramParts();
  // The tests' database holds only what the start and the login read.
  setSchemaUpgrade([] {});
  bool login = false;
  vb::Forms::setModalRunner([&](vb::Form& f) {
    login = true;
    f.Hide();
  });
  Main();
  QTextStream out(stdout);
  for (const auto& m : dialogs.messages()) out << m.title << '|' << m.prompt << '|' << m.style << '\n';
  if (login) out << "login\n";
  return 0;
}
