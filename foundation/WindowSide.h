#pragma once
// What the foundation's code without windows asks of the windows: the forms by name
// (Registry.h), the main window's status line (StatusLine.h), the splash plate over a
// long job (Splash.h) and the plate of an Excel export (clsExcel.h). A core calls those
// and links no window; the windows' half of the foundation (foundation/ui) puts its
// answers here as the program loads, so that whatever links it has the real windows.
// Without it (a core's tests, a tool) every form is "not in the program", the status
// line and the plates show nothing, and the windows process no messages.
#include <QString>
#include <cstdint>

namespace vb {
class Form;
}

class WindowSide {
 public:
  virtual ~WindowSide() = default;

  // The forms runtime: a loaded form, a form that can be loaded by name, showing one
  // (vbModal or vbModeless; nullptr when it did not load), waiting while a modeless one
  // stays loaded (the other windows working meanwhile) and unloading one (false when
  // it refused to go).
  virtual bool formLoaded(const QString& formName) { return false; }
  // The loaded form of that name, nullptr when there is none.
  virtual vb::Form* loadedForm(const QString& formName) { return nullptr; }
  virtual bool formRegistered(const QString& formName) { return false; }
  virtual vb::Form* showForm(const QString& formName, int modal) { return nullptr; }
  virtual void waitWhileLoaded(vb::Form* form) {}
  virtual bool unloadForm(const QString& formName) { return true; }
  // How many forms are loaded, the main window among them.
  virtual int loadedFormsCount() { return 0; }

  // The main window's status line: the information text, the running job's caption and
  // the progress bar.
  virtual void setInfor(const QString& text) {}
  virtual void initMeter(const QString& caption, std::int32_t max) {}
  virtual void updateMeter(std::int32_t value) {}
  virtual void clearMeter() {}
  // The information text while a posting waits for another workstation's lock.
  virtual void tellLockWait(int waitedMs) {}
  // The information text while a long query reads (called again and again meanwhile).
  virtual void tellQueryRunning() {}
  // The windows process their messages now, as between two steps of a long job: a click
  // or a key is handled at once, a repaint only every few hundred milliseconds.
  virtual void processMessages() {}

  // The splash plate frmLoad: shown with the job and its step, the step changed, taken
  // away.
  virtual void showSplash(const QString& regime, const QString& infor) {}
  virtual void splashStep(const QString& infor) {}
  virtual void hideSplash() {}
  // The plate's «Прервать», offered while a job that can stop shows it, and whether the
  // worker pressed it.
  virtual void offerSplashStop() {}
  virtual bool splashStopAsked() { return false; }
  // The plate of an Excel export: shown after a short pause with "Вывод в Excel".
  virtual void showExcelPlate() {}
};

// The windows' side the program has; one that shows nothing until foundation/ui is there.
WindowSide& windowSide();
// Installed once by foundation/ui (tests may put their own and restore it).
void setWindowSide(WindowSide* side);
