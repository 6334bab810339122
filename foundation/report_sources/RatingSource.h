#pragma once
// The works rating window's grid as its printouts read it.
#include <QString>

namespace printing {

// A row of the works rating: cartridges (manufacturer, model, count, specification) or
// apparatus (manufacturer, type, model, count), as the window shows them.
struct RatingRow {
  QString manufacturer, type, model, count, specification;
};

// The works rating window ("Рейтинг работ").
class RatingSource {
 public:
  virtual ~RatingSource() = default;
  virtual int rowCount() const = 0;
  virtual RatingRow row(int i) const = 0;
};

}  // namespace printing
