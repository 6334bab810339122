/*
 * Adapts two control arrays of a window to the LifeScaleHost interface, so that code drawing the
 * scale works by index and needs no knowledge of the window.
 */
#pragma once
// The life-cycle scale on a window's label array lbGrad and shape array shGrad.
#include "ControlArray.h"
#include "Label.h"
#include "Shape.h"
#include "foundation/LifeScale.h"

class LifeScaleOnForm final : public LifeScaleHost {
 public:
  LifeScaleOnForm(QString formName, vb::ControlArray<vb::Label>& lbGrad, vb::ControlArray<vb::Shape>& shGrad)
      : formName_(std::move(formName)), lbGrad_(lbGrad), shGrad_(shGrad) {}

  QString FormName() const override { return formName_; }
  // HasCaption and HasCell are the only members that test an index; the others go straight to the
  // array element, so that test is left to the caller.
  bool HasCaption(int i) const override { return lbGrad_.exists(i); }
  QString Caption(int i) const override { return lbGrad_(i)->Caption(); }
  void SetCaption(int i, const QString& text) override { lbGrad_(i)->setCaption(text); }
  void ShowCaption(int i, bool visible) override { lbGrad_(i)->setVisible(visible); }
  bool HasCell(int i) const override { return shGrad_.exists(i); }
  bool CellVisible(int i) const override { return shGrad_(i)->Visible(); }
  void ShowCell(int i, bool visible) override { shGrad_(i)->setVisible(visible); }
  void SetCellFillStyle(int i, int fillStyle) override { shGrad_(i)->setFillStyle(fillStyle); }
  // The colour goes to the shape unchanged, in the byte order the caller gives.
  void SetCellFillColor(int i, std::uint32_t bgr) override { shGrad_(i)->setFillColor(bgr); }
  void SetCellBackStyle(int i, int backStyle) override { shGrad_(i)->setBackStyle(backStyle); }

 private:
  QString formName_;
  // Both arrays are held by reference, not copied: they must outlive this object, while the form
  // name is its own copy.
  vb::ControlArray<vb::Label>& lbGrad_;
  vb::ControlArray<vb::Shape>& shGrad_;
};
