#pragma once
// A control's event in VB's manner: one handler per event, set by the form that holds
// the control ("cmdSave.Click = [this] { cmdSave_Click(); }"), raised by the control
// and callable from code, as VB code calls "cmdSave_Click" itself. Raising an event
// that has no handler does nothing.
#include <functional>
#include <utility>

namespace vb {

template <class... Args>
class Event {
 public:
  Event() = default;
  template <class F>
  Event& operator=(F&& f) {
    handler_ = std::forward<F>(f);
    return *this;
  }
  void operator()(Args... args) const {
    if (handler_) handler_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(handler_); }
  void reset() { handler_ = nullptr; }

 private:
  std::function<void(Args...)> handler_;
};

}  // namespace vb
