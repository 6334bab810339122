/*
 * Joins the combo box core to COM: counts references, hands out interfaces, places the window in
 * the form's site and passes the core's notifications to the connected sink. The core calls a
 * callback set in the constructor, which goes through raiseEvent to the sink's Invoke.
 */
#include "ocxComboBox.h"

#include "mdCombo.h"

ocxComboBox::ocxComboBox() : BoundCombo(nullptr, QStringLiteral("ocxComboBox"), vb::kOcxComboBoxVariant) {
  mdCombo::objectMade();
  Find = [this] { raiseEvent(Pelmora::DISPID_FIND); };
  NoFind = [this] { raiseEvent(Pelmora::DISPID_NoFind); };
  NotInList = [this] { raiseEvent(Pelmora::DISPID_NotInList); };
  ListEmpty = [this] { raiseEvent(Pelmora::DISPID_ListEmpty); };
  FlexCloseEvent = [this] { raiseEvent(Pelmora::DISPID_FlexClose); };
}

ocxComboBox::~ocxComboBox() { mdCombo::objectGone(); }

com::HRESULT ocxComboBox::QueryInterface(const com::GUID& iid, void** object) {
  if (!object) return com::E_POINTER;
  // A void pointer carries no type, so each cast must select the base whose table the caller will
  // use.
  if (iid == com::IID_IUnknown || iid == Pelmora::IID__ocxComboBox)
    *object = static_cast<Pelmora::_ocxComboBox*>(this);
  else if (iid == com::IID_IOleObject)
    *object = static_cast<com::IOleObject*>(this);
  else if (iid == com::IID_IConnectionPoint)
    *object = static_cast<com::IConnectionPoint*>(this);
  else {
    *object = nullptr;
    return com::E_NOINTERFACE;
  }
  AddRef();
  return com::S_OK;
}

std::uint32_t ocxComboBox::AddRef() { return ++refs_; }

std::uint32_t ocxComboBox::Release() {
  // The count is kept in a local because the members are gone after the delete.
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

com::HRESULT ocxComboBox::SetClientSite(QWidget* site) {
  // Reparenting hides a Qt widget, hence the show() below; with a null site it stays hidden.
  setParent(site);
  setSite(site);
  move(0, 0);
  if (site) show();
  return com::S_OK;
}

com::HRESULT ocxComboBox::GetConnectionInterface(com::GUID* iid) {
  if (!iid) return com::E_POINTER;
  *iid = Pelmora::DIID___ocxComboBox;
  return com::S_OK;
}

com::HRESULT ocxComboBox::Advise(com::IDispatch* sink) {
  sink_ = sink;
  return com::S_OK;
}

com::HRESULT ocxComboBox::Unadvise() {
  sink_ = nullptr;
  return com::S_OK;
}

void ocxComboBox::raiseEvent(com::DISPID id) {
  // Without a sink the event is dropped.
  if (!sink_) return;
  std::vector<vb::Variant> none;
  sink_->Invoke(id, none);
}

void ocxComboBox::pstSQL(const QString& vNewString, std::int16_t inReg, const QString& resALL) {
  BoundCombo::pstSQL(vNewString, inReg, resALL);
}

void ocxComboBox::setDatabase(const dao::Database* db) {
  if (db)
    setDataBase(*db);
  else
    setDataBase(nullptr);
}
