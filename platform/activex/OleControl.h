#pragma once
// A control of a control library standing on a form (what VB calls the extender): the
// form names it and places it like any control; inside stands the library's own control,
// created by its class identifier through the class registry when the form is made.
//
//   cbmWork = new vb::OleControl(client(), "cbmWork", Pelmora::ocxComboBoxClass);
//   auto* combo = cbmWork->object<Pelmora::_ocxComboBox>();
//   cbmWork->setEventHandler(Pelmora::DISPID_FIND, [this] { cbmWork_FIND(); });
//
// A class that is not registered, or whose library is missing, raises error 339 naming
// the library, so the form that holds the control does not load.
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Com.h"
#include "Control.h"

namespace vb {

// What a form knows of a control class it holds.
struct ControlClass {
  com::GUID clsid;
  com::GUID eventsIid;  // the class's default source of events
  const char* progId;
  const char* libraryFile;  // named in the message when the class cannot be created
};

class OleControl final : public Control, private com::IDispatch {
  Q_OBJECT
 public:
  OleControl(QWidget* container, const QString& name, const ControlClass& cls);
  ~OleControl() override;

  const ControlClass& controlClass() const { return class_; }
  // The object's interface I (I::iid()), nullptr when it has none. The reference stays
  // with this control and goes with it.
  template <class I>
  I* object() {
    return static_cast<I*>(interfaceOf(I::iid()));
  }
  void* interfaceOf(const com::GUID& iid);
  // The library control's widget inside.
  QWidget* controlWidget() const { return widget_; }

  // The form's handler of the control's event with this dispatch identifier.
  void setEventHandler(com::DISPID id, std::function<void()> handler);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Events from the control.
  com::HRESULT QueryInterface(const com::GUID& iid, void** object) override;
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  com::HRESULT Invoke(com::DISPID member, std::vector<vb::Variant>& args) override;
  void releaseAll();

  ControlClass class_;
  com::IUnknown* unknown_ = nullptr;
  com::IConnectionPoint* events_ = nullptr;
  QWidget* widget_ = nullptr;
  std::vector<std::pair<com::GUID, com::IUnknown*>> interfaces_;
  std::map<com::DISPID, std::function<void()>> handlers_;
};

}  // namespace vb
