#pragma once
// The Spec editor as the Spec report reads it.
#include <QString>

namespace printing {

// The Spec editor ("frmCartSpec") as report 4 reads it for one model: the model
// combo's text and the chosen cost method, "FIFO", "LIFO" or "AVG".
class SpecReportSource {
 public:
  virtual ~SpecReportSource() = default;
  virtual QString cbmCart() const = 0;
  virtual QString costMethod() const = 0;
};

}  // namespace printing
