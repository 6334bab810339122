#pragma once
// The close box of a window under a real display, pressed as the window manager reports
// it: a WM_DELETE_WINDOW message of WM_PROTOCOLS to the window's X window, which Qt turns
// into the close event the window would get from the title bar's cross. Header only; a
// test that includes it links PkgConfig::XCB (the X connection is Qt's own).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "Runtime.h"

namespace testsupport {

namespace closebox {
inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return a;
}

// Sees the close event reach the window.
class CloseSeen : public QObject {
 public:
  bool seen = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) seen = true;
    return false;
  }
};
}  // namespace closebox

// Presses the window's close box and waits until its close event has been handled (the
// questions it asks answered by the test's scripted dialogs).
inline void pressCloseBox(QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr) << "the close box needs the X display of a walk";
  QWindow* handle = window->window()->windowHandle();
  ASSERT_NE(handle, nullptr) << "the window is not shown";
  closebox::CloseSeen watch;
  handle->installEventFilter(&watch);
  xcb_connection_t* c = x11->connection();
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(handle->winId());
  message.type = closebox::atom(c, "WM_PROTOCOLS");
  message.data.data32[0] = closebox::atom(c, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With no event mask the message goes to the client that made the window: this one.
  xcb_send_event(c, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  QElapsedTimer waited;
  waited.start();
  while (!watch.seen && waited.elapsed() < 10000) vb::DoEvents();
  // The window may be gone with its handle once the close went through; the watch leaves
  // the handle's filters as it goes.
  EXPECT_TRUE(watch.seen) << "the close box's message did not reach the window";
  for (int k = 0; k < 8; ++k) vb::DoEvents();
}

}  // namespace testsupport
