#pragma once
// How one part of the program reaches another that lies beside or above it: windows by
// their form name through the forms runtime's registry (vb::Forms::registerForm /
// registerFactory), and jobs of other subsystems (the web exchange, the backup, the
// database clearing …) by their procedure's name through the job registry here. A
// subsystem makes its windows and jobs reachable by registering them in the program's
// catalogue (app/Catalogue.cpp); a command whose window or job is not part of the
// program yet says so and does nothing. The forms runtime is reached through
// WindowSide.h, so that a core may open a window by name and still link none.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "Variant.h"

namespace vb {
class Form;
}

// Shows the form registered under that name (vbModal or vbModeless) and returns it; a
// form that is not in the program yet gets the "not built" message and nullptr.
vb::Form* ShowForm(const QString& formName, int modal);
// Shows the form modeless and returns once it is unloaded, the other windows working
// meanwhile: the pickers, which leave the worker's choice in a hand-over global. False,
// after the "not built" message, for a form that is not in the program yet.
bool ShowFormAndWait(const QString& formName);
// Whether the program has the window: true when it is loaded or can be loaded by name;
// otherwise the "not built" message and false. A window that would close or hide
// itself for another asks first, so that it stays as it is when the other is not there.
bool FormAvailable(const QString& formName);
// Unloads the form when it is loaded; false when it refused to go.
bool UnloadForm(const QString& formName);

// A window that the program has but that opens for some requests only (the print
// container: for the reports whose builders are in the program) checks the request
// before it is loaded, so that its caller can stay as it is. The check gives nullopt
// when the window can open; otherwise what is missing: the name for the "not built"
// message, or "" when there is nothing to open at all (no message). ShowForm and
// FormAvailable run it for a window that is not loaded yet.
using FormCheck = std::function<std::optional<QString>()>;
void setFormCheck(const QString& formName, FormCheck check);

// A job: its arguments and its result as the procedure has them.
using JobArgs = std::vector<vb::Variant>;
using Job = std::function<vb::Variant(const JobArgs&)>;

class Jobs {
 public:
  static void registerJob(const QString& name, Job job);
  static void unregisterJob(const QString& name);
  static bool available(const QString& name);
  // Runs the job; one that is not in the program yet gets the "not built" message (naming
  // the command's caption when given) and nullopt.
  static std::optional<vb::Variant> run(const QString& name, const JobArgs& args = {}, const QString& caption = {});
  // The same without the message (timers and the loading steps, which must not stop the
  // worker with a box for something that simply is not there yet).
  static std::optional<vb::Variant> runIfPresent(const QString& name, const JobArgs& args = {});
};

// The message for a window or job that this version of the program does not have.
void NotBuiltYet(const QString& what);
