// The background mode's icon in a real notification area, under the walks' display: the
// icon's right button offers its menu, whose «Открыть» brings the window back and
// «Завершить» → «Да» ends the program, each removing the icon its own mouse press is
// still being delivered to. The notification area is the test's own: the owner of the
// display's tray selection, as a desktop's panel is (the walks' window manager has none).
#include <QApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "GridEditorHands.h"
#include "Walk.h"
#include "main_window_fixture.h"

namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const QByteArray& name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.constData()), nullptr);
  const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return a;
}

// A notification area that takes the icons it is offered and embeds none: enough for
// the program to find a tray and show its icon's window (unembedded, at the screen's corner).
class NotificationArea {
 public:
  NotificationArea() {
    int screen = 0;
    c_ = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    window_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = internAtom(c_, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
    xcb_set_selection_owner(c_, window_, selection, XCB_CURRENT_TIME);
    // The clients already running hear of the new tray as a panel tells them.
    xcb_client_message_event_t manager{};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = root;
    manager.type = internAtom(c_, "MANAGER");
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = selection;
    manager.data.data32[2] = window_;
    xcb_send_event(c_, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&manager));
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr);
    owned_ = owner && owner->owner == window_;
    std::free(owner);
  }
  ~NotificationArea() {
    if (window_) xcb_destroy_window(c_, window_);
    xcb_disconnect(c_);
  }
  NotificationArea(const NotificationArea&) = delete;
  NotificationArea& operator=(const NotificationArea&) = delete;
  bool owned() const { return owned_; }

 private:
  xcb_connection_t* c_ = nullptr;
  xcb_window_t window_ = 0;
  bool owned_ = false;
};

// The window Qt shows the icon in.
QWidget* iconWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (std::strcmp(w->metaObject()->className(), "QSystemTrayIconSys") == 0) return w;
  return nullptr;
}

// The right button pressed and let go on the icon, through the window system as the
// mouse's are, a while after the last click (not its double click); the press's answer
// may have taken the icon away before the release.
void rightClick(QWidget* icon) {
  QPointer<QWindow> window = icon->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPoint at = icon->rect().center();
  const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
  QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at, apart);
  if (window) QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);
  testsupport::settleEvents();
}

}  // namespace

struct TrayWalk : MainWindowTest {
  void SetUp() override {
    KARVO_WALK_NEEDS_DISPLAY();
    MainWindowTest::SetUp();
  }
  // Into the background mode with «OK»: the window hidden, the icon shown.
  void toBackground(frmStartN& w) {
    dialogs.answer(vb::vbOK);
    w.item(QStringLiteral("mnuExitFon"))->Click();
    testsupport::settleEvents();
    ASSERT_FALSE(w.isVisible());
    ASSERT_TRUE(systemTray.isShown());
    ASSERT_NE(iconWindow(), nullptr) << "the icon is not shown in the notification area";
  }

  NotificationArea area;
  vb::QtTrayIcon systemTray;
};

TEST_F(TrayWalk, TheIconsMenuOpensTheWindowAgainAndEndsTheProgram) {
  ASSERT_TRUE(area.owned()) << "the display's tray selection was not taken";
  ASSERT_TRUE(systemTray.available());
  vb::setTray(&systemTray);
  struct Restore {
    vb::TrayIcon* fake;
    ~Restore() { vb::setTray(fake); }
  } restore{&tray};
  frmStartN& w = loadMainWindow();
  w.Show();
  // The first activation's jobs (the counts, the look for works of deleted act lines)
  // done before the window goes to the background.
  ASSERT_TRUE(testsupport::activate(&w));
  testsupport::settleEvents();

  toBackground(w);
  vb::Menu::setPopupRunner([](vb::Menu& m) { m.item(QStringLiteral("mnuIconLoad"))->trigger(); });
  rightClick(iconWindow());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(MainDb.isOpen());
  EXPECT_FALSE(systemTray.isShown());
  EXPECT_EQ(iconWindow(), nullptr);

  toBackground(w);
  vb::Menu::setPopupRunner([](vb::Menu& m) { m.item(QStringLiteral("mnuIconClose"))->trigger(); });
  dialogs.clear();
  dialogs.answer(vb::vbYes);
  rightClick(iconWindow());
  EXPECT_EQ(messages(dialogs), QStringList{QStringLiteral("Подтверждаете выход из программы?")});
  EXPECT_FALSE(vb::Forms::IsFormLoaded(QStringLiteral("frmStartN")));
  EXPECT_FALSE(systemTray.isShown());
  EXPECT_EQ(iconWindow(), nullptr);
}
