#include "TrayIcon.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

#include "Runtime.h"

namespace vb {

namespace {
// A desktop without a tray: the icon is remembered but shown nowhere.
class NoTray final : public TrayIcon {
 public:
  void add(const QIcon&, const QString& tip) override {
    tip_ = tip;
    shown_ = true;
  }
  bool remove() override {
    const bool was = shown_;
    shown_ = false;
    return was;
  }
  bool isShown() const override { return shown_; }
  QString tip() const override { return tip_; }
  bool available() const override { return false; }

 private:
  QString tip_;
  bool shown_ = false;
};

TrayIcon* g_tray = nullptr;
std::unique_ptr<TrayIcon> g_default;

TrayIcon& defaultTray() {
  if (!g_default) {
    if (QSystemTrayIcon::isSystemTrayAvailable())
      g_default = std::make_unique<QtTrayIcon>();
    else
      g_default = std::make_unique<NoTray>();
  }
  return *g_default;
}
}  // namespace

TrayIcon& tray() { return g_tray ? *g_tray : defaultTray(); }
void setTray(TrayIcon* t) { g_tray = t; }

QtTrayIcon::QtTrayIcon() : icon_(new QSystemTrayIcon()) {
  QObject::connect(icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
    int message = 0;
    switch (r) {
      case QSystemTrayIcon::Context: message = WM_RBUTTONDOWN; break;
      case QSystemTrayIcon::DoubleClick: message = WM_LBUTTONDBLCLK; break;
      case QSystemTrayIcon::Trigger: message = WM_LBUTTONDOWN; break;
      default: return;
    }
    // The program's answer (a menu, the window brought back, the icon removed) comes
    // after the icon's own mouse event is over: the menu's action may remove the icon the
    // event is still being delivered to.
    QTimer::singleShot(0, icon_, [this, message] { fromEventLoop([&] { Message(message); }); });
  });
}

QtTrayIcon::~QtTrayIcon() { delete icon_; }

void QtTrayIcon::add(const QIcon& icon, const QString& tip) {
  icon_->setIcon(icon);
  icon_->setToolTip(tip);
  icon_->show();
}

bool QtTrayIcon::remove() {
  const bool was = icon_->isVisible();
  icon_->hide();
  return was;
}

bool QtTrayIcon::isShown() const { return icon_->isVisible(); }
QString QtTrayIcon::tip() const { return icon_->toolTip(); }
bool QtTrayIcon::available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

FakeTray::FakeTray() : previous_(g_tray) { g_tray = this; }
FakeTray::~FakeTray() { g_tray = previous_; }

void FakeTray::add(const QIcon& icon, const QString& tip) {
  tip_ = tip;
  iconShown_ = !icon.isNull();
  shown_ = true;
  ++adds_;
}

bool FakeTray::remove() {
  ++removes_;
  const bool was = shown_;
  shown_ = false;
  return was;
}

}  // namespace vb
