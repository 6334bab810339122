// The windows and jobs of the program that the main window reaches by name. A subsystem
// that adds a window registers it here (vb::Forms::registerForm<frmX>()), a job with
// Jobs::registerJob; whatever is not listed answers "not part of this version".
#include "Form.h"
#include "main_window/Registry.h"
#include "main_window/frmAdds.h"
#include "main_window/frmStartN.h"

void RegisterProgramParts() {
  vb::Forms::registerForm<frmStartN>();
  vb::Forms::registerForm<frmAdds>();
}
