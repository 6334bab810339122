#pragma once
// The icon of the main window in the notification area, behind one seam: the program
// uses the system tray (QSystemTrayIcon), tests install FakeTray (an offscreen session
// has no tray). The icon's mouse messages reach the program as Windows numbered them:
// 513 left button pressed, 515 left button double-clicked, 516 right button pressed.
#include <QIcon>
#include <QString>
#include <vector>

#include "Event.h"

class QSystemTrayIcon;

namespace vb {

enum TrayMessage : int { WM_LBUTTONDOWN = 513, WM_LBUTTONDBLCLK = 515, WM_RBUTTONDOWN = 516 };

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Shows the icon with the tip (adding an icon that is shown replaces it).
  virtual void add(const QIcon& icon, const QString& tip) = 0;
  // Removes the icon; false when none was shown.
  virtual bool remove() = 0;
  virtual bool isShown() const = 0;
  virtual QString tip() const = 0;
  // False on a desktop without a notification area: an icon added there shows nowhere.
  virtual bool available() const = 0;

  Event<int> Message;
};

// The tray in use: the system tray when the desktop has one, else one that shows nothing.
TrayIcon& tray();
void setTray(TrayIcon* t);  // nullptr restores the default

class QtTrayIcon final : public TrayIcon {
 public:
  QtTrayIcon();
  ~QtTrayIcon() override;
  void add(const QIcon& icon, const QString& tip) override;
  bool remove() override;
  bool isShown() const override;
  QString tip() const override;
  bool available() const override;

 private:
  QSystemTrayIcon* icon_;
};

// Tests: records what the program did with the icon; installs itself while it lives.
class FakeTray final : public TrayIcon {
 public:
  FakeTray();
  ~FakeTray() override;
  void add(const QIcon& icon, const QString& tip) override;
  bool remove() override;
  bool isShown() const override { return shown_; }
  QString tip() const override { return tip_; }
  bool available() const override { return available_; }
  void setAvailable(bool on) { available_ = on; }

  int adds() const { return adds_; }
  // Whether the last icon added had a picture.
  bool iconShown() const { return iconShown_; }
  int removes() const { return removes_; }
  // As if the user did something with the icon.
  void send(int message) { Message(message); }

 private:
  TrayIcon* previous_;
  QString tip_;
  bool shown_ = false;
  bool available_ = true;
  bool iconShown_ = false;
  int adds_ = 0;
  int removes_ = 0;
};

}  // namespace vb
