#pragma once
// The program's progress bar control: Value, Max and the fill Color (&HBBGGRR; 0, black,
// unless set). It draws a black outline and a filled part Value / Max of its width; the
// filled part only grows until a Value or Max of 0 empties the bar, as the centre's
// status line always looked.
#include <cstdint>

#include "Control.h"

class ProgressBar : public vb::Control {
  Q_OBJECT
 public:
  explicit ProgressBar(QWidget* container, const QString& name = QStringLiteral("pbInfor"));

  std::int32_t Value() const { return value_; }
  void setValue(std::int32_t v);
  std::int32_t Max() const { return max_; }
  void setMax(std::int32_t m) { max_ = m; }
  std::int32_t Color() const { return color_; }
  void setColor(std::int32_t c);

  // The filled width in pixels as last drawn (0 when empty).
  int filledPx() const { return filledPx_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::int32_t value_ = 0;
  std::int32_t max_ = 0;
  std::int32_t color_ = 0;
  int filledPx_ = 0;
};
