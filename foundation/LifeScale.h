#pragma once
// The window a cartridge's life-cycle scale is shown on: a caption lbGrad(0) for the
// cycle ("OEM", "REM") and cells 1 to 8, each a shape shGrad(i) with its caption
// lbGrad(i). A window may lack some of them; the scale touches only those it has. The
// print container has none: on it the life table is filled and nothing is drawn.
#include <QString>
#include <cstdint>

class LifeScaleHost {
 public:
  virtual ~LifeScaleHost() = default;
  virtual QString FormName() const = 0;
  // lbGrad(i), i from 0 to 8.
  virtual bool HasCaption(int i) const = 0;
  virtual QString Caption(int i) const = 0;
  virtual void SetCaption(int i, const QString& text) = 0;
  virtual void ShowCaption(int i, bool visible) = 0;
  // shGrad(i), i from 1 to 8.
  virtual bool HasCell(int i) const = 0;
  virtual bool CellVisible(int i) const = 0;
  virtual void ShowCell(int i, bool visible) = 0;
  virtual void SetCellFillStyle(int i, int fillStyle) = 0;
  virtual void SetCellFillColor(int i, std::uint32_t bgr) = 0;
  virtual void SetCellBackStyle(int i, int backStyle) = 0;
};
