/*
 * Declares the control as one object that is at once the widget and its COM interfaces. Calls from
 * the form arrive through _ocxComboBox and are passed to the BoundCombo core; events go the other
 * way, from the core's callbacks through raiseEvent to the sink. The site takes the window from
 * widget() and places it with SetClientSite, and Advise has to come before events can reach the
 * form.
 */
#pragma once
// The library's one control: the database-bound combo box in its reduced variant (no
// buttons, no read-only mode, no adding of typed texts, no extra list functions), built
// from the same core as the program's myComboBox. It is a COM object: the form's site
// holds it by its interfaces, and it goes with its last reference.
#include <atomic>

#include "BoundCombo.h"
#include "Pelmora.h"

// Create it only with new, since the last Release deletes it. The interface's destructor is
// protected, so holders of _ocxComboBox cannot delete it and must call Release.
class ocxComboBox final : public vb::BoundCombo,
                          public Pelmora::_ocxComboBox,
                          public com::IOleObject,
                          public com::IConnectionPoint {
 public:
  ocxComboBox();
  ~ocxComboBox() override;

  // IUnknown, shared by all its interfaces.
  com::HRESULT QueryInterface(const com::GUID& iid, void** object) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  // IOleObject
  com::HRESULT SetClientSite(QWidget* site) override;
  // The object is its own window, so this pointer is valid only while a reference is held.
  QWidget* widget() override { return this; }

  // IConnectionPoint
  com::HRESULT GetConnectionInterface(com::GUID* iid) override;
  // Keeps one sink at a time: a second Advise replaces the first.
  com::HRESULT Advise(com::IDispatch* sink) override;
  com::HRESULT Unadvise() override;

  // _ocxComboBox
  void pstSQL(const QString& vNewString, std::int16_t inReg, const QString& resALL) override;
  void setDatabase(const dao::Database* db) override;
  // The core and the interface declare members of the same names. The BoundCombo:: qualifier in
  // this and the following forwards is essential: without it the call would come back to the
  // override and recurse without end.
  void fgrSeek_Click() override { BoundCombo::fgrSeek_Click(); }
  void fgrSeek_MouseDown(std::int16_t Button, std::int16_t Shift, float x, float y) override {
    BoundCombo::fgrSeek_MouseDown(Button, Shift, x, y);
  }
  void SetWidth(const std::vector<vb::Variant>& cWidth) override { BoundCombo::SetWidth(cWidth); }
  void LoadFlex() override { BoundCombo::LoadFlex(); }
  void SetRegime(std::int16_t inReg) override { BoundCombo::SetRegime(inReg); }
  void Requery() override { BoundCombo::Requery(); }
  void FlexOpen() override { BoundCombo::FlexOpen(); }
  void FlexClose() override { BoundCombo::FlexClose(); }
  std::int32_t MinR(std::int32_t A, std::int32_t B) override { return BoundCombo::MinR(A, B); }
  std::int32_t Code() const override { return BoundCombo::Code(); }
  void setCode(std::int32_t code) override { BoundCombo::setCode(code); }
  QString Text() const override { return BoundCombo::Text(); }
  void setText(const QString& text) override { BoundCombo::setText(text); }
  vb::Variant NZES(const vb::Variant& InputV, const vb::Variant& Replace) override {
    return BoundCombo::NZES(InputV, Replace);
  }
  std::int32_t WidthControl() const override { return BoundCombo::WidthControl(); }
  void setWidthControl(std::int32_t newWidth) override { BoundCombo::setWidthControl(newWidth); }
  void setHeightControl(std::int32_t newHeight) override { BoundCombo::setHeightControl(newHeight); }
  void ColumnWidths() override { BoundCombo::ColumnWidths(); }
  bool NOCHANGE() const override { return BoundCombo::NOCHANGE(); }
  void setNOCHANGE(bool on) override { BoundCombo::setNOCHANGE(on); }
  std::int32_t FlexRows() const override { return BoundCombo::FlexRows(); }
  void setFlexRows(std::int32_t n) override { BoundCombo::setFlexRows(n); }
  vb::Variant Rezalt(std::int16_t Num) const override { return BoundCombo::Rezalt(Num); }
  void FontSize(std::int16_t size) override { BoundCombo::FontSize(size); }
  bool Locked() const override { return BoundCombo::Locked(); }
  void setLocked(bool on) override { BoundCombo::setLocked(on); }
  void SetPositionFlex(QString& stIn) override { BoundCombo::SetPositionFlex(stIn); }
  // The interface has no second parameter, so the core's is fixed at 1 for callers through COM.
  bool TextExist(QString& stIn) override { return BoundCombo::TextExist(stIn, 1); }
  void FlexVisible(bool blVisible) override { BoundCombo::FlexVisible(blVisible); }
  bool PermitOpen() const override { return BoundCombo::PermitOpen(); }
  void setPermitOpen(bool on) override { BoundCombo::setPermitOpen(on); }
  QString Font() const override { return BoundCombo::Font(); }
  void setFont(const QString& name) override { BoundCombo::setFont(name); }
  std::int32_t Charset() const override { return BoundCombo::Charset(); }
  void setCharset(std::int32_t charset) override { BoundCombo::setCharset(charset); }

 private:
  // Sends an event without arguments; the handler reads the control's state through the interface
  // instead.
  void raiseEvent(com::DISPID id);

  // Starts at 1 for the creator, who must give that reference up with Release.
  std::atomic<std::uint32_t> refs_{1};
  // Not owned: the connecting side keeps it alive until Unadvise or another Advise. Null means not
  // connected.
  com::IDispatch* sink_ = nullptr;
};
