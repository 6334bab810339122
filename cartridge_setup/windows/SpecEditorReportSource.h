#pragma once
// The Spec editor as the Spec report (report 4) reads it while it is
// built: the model combo's text and the cost method of "Метод определения цены"
// (foundation/report_sources/SpecReportSource.h).
#include <QPointer>

#include "foundation/report_sources/SpecReportSource.h"

class frmCartSpec;

class SpecEditorReportSource final : public printing::SpecReportSource {
 public:
  // The loaded editor's source; nullptr when it is not loaded.
  static printing::SpecReportSource* find();

  QString cbmCart() const override;
  // "FIFO" with opType(0) set, "LIFO" with opType(1), else "AVG".
  QString costMethod() const override;

 private:
  QPointer<frmCartSpec> window_;
};
