// The windows' answers to what the foundation's code without windows asks of them
// (foundation/WindowSide.h): the forms runtime, the main window's status line, the
// splash plate frmLoad. Installed as the program loads: this file is linked whole into
// everything that links the foundation's windows (foundation/CMakeLists.txt), so that no
// start-up code, test or benchmark has to remember it.
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "Form.h"
#include "Label.h"
#include "Runtime.h"
#include "foundation/WindowSide.h"
#include "foundation/ui/MainWindowParts.h"
#include "foundation/ui/Pause.h"
#include "foundation/ui/ProgressBar.h"
#include "foundation/ui/frmLoad.h"

namespace {

class FormsWindowSide : public WindowSide {
 public:
  bool formLoaded(const QString& formName) override { return vb::Forms::find(formName) != nullptr; }
  vb::Form* loadedForm(const QString& formName) override { return vb::Forms::find(formName); }
  bool formRegistered(const QString& formName) override { return vb::Forms::isRegistered(formName); }

  vb::Form* showForm(const QString& formName, int modal) override {
    vb::Form* f = vb::Forms::get(formName);
    if (!f) return nullptr;
    f->Show(modal);
    return f;
  }

  void waitWhileLoaded(vb::Form* form) override {
    QPointer<vb::Form> f = form;
    // The wait is a message pump of the program: a form unloaded meanwhile stays alive
    // until it returns.
    vb::PumpScope pump;
    QEventLoop loop;
    while (f && f->isLoaded()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  }

  bool unloadForm(const QString& formName) override {
    vb::Form* f = vb::Forms::find(formName);
    return !f || f->Unload();
  }

  int loadedFormsCount() override { return static_cast<int>(vb::Forms::loaded().size()); }

  void setInfor(const QString& text) override {
    if (vb::Label* l = mainWindowParts().lbInfor0) {
      l->setCaption(text);
      l->Refresh();
    }
  }

  void initMeter(const QString& caption, std::int32_t max) override {
    const auto& parts = mainWindowParts();
    if (ProgressBar* pb = parts.pbInfor) {
      pb->setValue(0);
      pb->setMax(max);
    }
    if (vb::Label* l = parts.lbInfor1) {
      l->setCaption(caption);
      l->Refresh();
    }
  }

  void updateMeter(std::int32_t value) override {
    if (ProgressBar* pb = mainWindowParts().pbInfor) pb->setValue(value);
  }

  void clearMeter() override {
    const auto& parts = mainWindowParts();
    if (vb::Label* l = parts.lbInfor1) l->setCaption(QString());
    if (ProgressBar* pb = parts.pbInfor) pb->setValue(0);
  }

  void tellLockWait(int waitedMs) override {
    // The hook is called every few hundredths of a second while the wait lasts: the text
    // shown before comes back half a second after the last call.
    static QPointer<QTimer> restore;
    static QString before;
    if (vb::Label* l = mainWindowParts().lbInfor0) {
      if (!restore) {
        restore = new QTimer(l);
        restore->setSingleShot(true);
        QObject::connect(restore, &QTimer::timeout, l, [l] { l->setCaption(before); });
      }
      if (!restore->isActive()) before = l->Caption();
      l->setCaption(QStringLiteral("Ожидание: база данных занята другим рабочим местом (%1 с)…")
                        .arg(std::max(1, (waitedMs + 500) / 1000)));
      l->Refresh();
      restore->start(500);
    }
    vb::RepaintWhileBusy();
  }

  void tellQueryRunning() override {
    // Called every few hundredths of a second while the query runs: the caption shown before
    // comes back a third of a second after the last call.
    static const QString reading = QStringLiteral("Загрузка данных…");
    static QPointer<QTimer> restore;
    static QString before;
    if (vb::Label* l = mainWindowParts().lbInfor1) {
      if (!restore) {
        restore = new QTimer(l);
        restore->setSingleShot(true);
        QObject::connect(restore, &QTimer::timeout, l, [l] {
          if (l->Caption() == reading) l->setCaption(before);
        });
      }
      if (!restore->isActive()) before = l->Caption() == reading ? QString() : l->Caption();
      if (l->Caption() != reading) {
        l->setCaption(reading);
        l->Refresh();
      }
      restore->start(300);
    }
    vb::RepaintWhileBusy();
  }

  // A long job's steps: the worker's clicks and keys at once, the repaints seldom.
  void processMessages() override { vb::DoEventsPaintingSeldom(); }

  void showSplash(const QString& regime, const QString& infor) override {
    frmLoad& load = vb::Forms::get<frmLoad>();
    load.Show();
    load.OfferStop(false);
    load.lbRegime->setCaption(regime);
    load.lbInfor->setCaption(infor);
    load.lbInfor->Refresh();
  }

  void splashStep(const QString& infor) override {
    if (auto* load = dynamic_cast<frmLoad*>(vb::Forms::find(QString::fromLatin1(frmLoad::FormName)))) {
      load->lbInfor->setCaption(infor);
      load->lbInfor->Refresh();
    }
  }

  void hideSplash() override {
    try {
      if (vb::Form* load = vb::Forms::find(QString::fromLatin1(frmLoad::FormName))) load->Unload();
    } catch (...) {
      // The job's own outcome is what the caller reports; the splash goes with the window.
    }
  }

  void offerSplashStop() override {
    if (auto* load = dynamic_cast<frmLoad*>(vb::Forms::find(QString::fromLatin1(frmLoad::FormName)))) load->OfferStop(true);
  }

  bool splashStopAsked() override {
    auto* load = dynamic_cast<frmLoad*>(vb::Forms::find(QString::fromLatin1(frmLoad::FormName)));
    return load && load->StopAsked();
  }

  void showExcelPlate() override {
    Pause(0.2);
    frmLoad& load = vb::Forms::get<frmLoad>();
    load.Show();
    load.lbRegime->setCaption(QStringLiteral("Вывод в Excel"));
    load.lbRegime->Refresh();
  }
};

// Put in place before main() runs, and never taken down: code that runs while the
// program ends may still ask.
[[maybe_unused]] const bool installed = [] {
  setWindowSide(new FormsWindowSide);
  return true;
}();

}  // namespace
