/*
 * Hosts a library's control inside a form's control: creates it by class identifier, becomes its
 * client site and event sink, and keeps its widget at the host's size. Interfaces obtained on the
 * way are stored with one reference each until releaseAll, so callers must neither release them
 * nor use them after the host is gone. Events return through Invoke, which finds the form's
 * handler by identifier.
 */
#include "OleControl.h"

#include <QResizeEvent>

#include "ComServer.h"
#include "VbError.h"

namespace vb {

namespace {
[[noreturn]] void notRegistered(const ControlClass& cls) {
  throw Error(339, QStringLiteral("Компонент '%1' или одна из его зависимостей неверно зарегистрированы: "
                                  "файл отсутствует или неверен")
                       .arg(QString::fromLatin1(cls.libraryFile)));
}
}  // namespace

OleControl::OleControl(QWidget* container, const QString& name, const ControlClass& cls)
    : Control(container, name), class_(cls) {
  void* p = nullptr;
  if (com::FAILED(com::CoCreateInstance(cls.clsid, com::IID_IUnknown, &p)) || !p) notRegistered(cls);
  unknown_ = static_cast<com::IUnknown*>(p);
  auto* ole = static_cast<com::IOleObject*>(interfaceOf(com::IID_IOleObject));
  // The conditions run left to right: the widget is asked for only once the control has accepted
  // its site.
  if (!ole || com::FAILED(ole->SetClientSite(this)) || !(widget_ = ole->widget())) {
    widget_ = nullptr;
    // A constructor that throws never reaches the destructor, so the references taken so far are
    // given back here.
    releaseAll();
    notRegistered(cls);
  }
  // The site takes the control's own size; the form places it afterwards.
  resize(widget_->size());
  setFocusProxy(widget_);
  if (auto* part = qobject_cast<Control*>(widget_)) addPart(part);
  events_ = static_cast<com::IConnectionPoint*>(interfaceOf(com::IID_IConnectionPoint));
  if (events_) events_->Advise(this);
}

OleControl::~OleControl() {
  // Must precede releaseAll, which gives up the reference that keeps events_ valid.
  if (events_) events_->Unadvise();
  // Becomes null if the release below deletes the widget. If it survives, it must be unparented,
  // or Qt would delete it as a child while others still hold it.
  QPointer<QWidget> widget(widget_);
  releaseAll();
  // Someone else still holds the control: it leaves the form and lives on unseen until
  // its last reference goes.
  if (widget) {
    widget->hide();
    widget->setParent(nullptr);
  }
}

void OleControl::releaseAll() {
  for (auto& [iid, itf] : interfaces_) itf->Release();
  interfaces_.clear();
  if (unknown_) unknown_->Release();
  unknown_ = nullptr;
  // Only cleared, not released: its single reference was counted in interfaces_.
  events_ = nullptr;
}

void* OleControl::interfaceOf(const com::GUID& iid) {
  for (auto& [known, itf] : interfaces_)
    if (known == iid) return itf;
  void* p = nullptr;
  if (!unknown_ || com::FAILED(unknown_->QueryInterface(iid, &p)) || !p) return nullptr;
  interfaces_.emplace_back(iid, static_cast<com::IUnknown*>(p));
  return p;
}

void OleControl::setEventHandler(com::DISPID id, std::function<void()> handler) { handlers_[id] = std::move(handler); }

void OleControl::resizeEvent(QResizeEvent* e) {
  Control::resizeEvent(e);
  if (widget_ && widget_->size() != size()) widget_->resize(size());
}

com::HRESULT OleControl::QueryInterface(const com::GUID& iid, void** object) {
  if (iid == com::IID_IUnknown || iid == com::IID_IDispatch || iid == class_.eventsIid) {
    *object = static_cast<com::IDispatch*>(this);
    return com::S_OK;
  }
  *object = nullptr;
  return com::E_NOINTERFACE;
}

com::HRESULT OleControl::Invoke(com::DISPID member, std::vector<vb::Variant>&) {
  // An event without a handler still succeeds. Using find avoids adding an empty entry for it.
  auto it = handlers_.find(member);
  if (it == handlers_.end() || !it->second) return com::S_OK;
  it->second();
  return com::S_OK;
}

}  // namespace vb
