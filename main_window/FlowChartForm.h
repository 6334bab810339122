#pragma once
// The flow charts of the main window's "Блок схемы" menu: each shows the order of a
// worker's steps as numbered boxes joined by arrows, top to bottom. The charts differ
// only in their caption and steps; each is a form of its own name.
#include <QStringList>

#include "Label.h"
#include "main_window/HelpForm.h"

class FlowChartForm : public HelpForm {
  Q_OBJECT
 public:
  FlowChartForm(const QString& name, const QString& caption, const QStringList& steps);

  // The chart's steps in their order, as the boxes show them (without their numbers).
  const QStringList& Steps() const { return steps_; }

 private:
  QStringList steps_;
};

// Starting work with cartridges: from the centre's own record to the first issued work.
class frmFlowChartStart : public FlowChartForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmFlowChartStart";
  frmFlowChartStart();
};

// Work with the client's own materials kept on his group's warehouse.
class frmFlowChartDC : public FlowChartForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmFlowChartDC";
  frmFlowChartDC();
};

// Barcode-driven work: labels, the scanner and the work mode.
class frmFlowChart : public FlowChartForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmFlowChart";
  frmFlowChart();
};

// The settings of the e-mail notices a client gets when his cartridge changes state.
class frmFlowChartEmail : public FlowChartForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmFlowChartEmail";
  frmFlowChartEmail();
};
