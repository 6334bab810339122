#pragma once
// The cartridge card's works as the passports and the recommendation sheet read them.
#include <QString>
#include <vector>

namespace printing {

// The cartridge card ("frmCart") as the passports and the recommendation sheet read it:
// the works tab's rows as shown (oldest reception first) and txtWork(1).
struct CardWorkRow {
  QString FirstDate;  // column 2, the reception date as shown
  QString Worker;     // column 4, the worker's name
  QString Advice;     // column 5, the recommendation
  QString Spec;       // column 7, the Spec ("type # version")
  QString LastDate;   // column 8, the issue date as shown ("" not yet issued)
};

class CartCardSource {
 public:
  virtual ~CartCardSource() = default;
  // The works tab's rows; none while another tab is shown.
  virtual std::vector<CardWorkRow> fgrWork() const = 0;
  // The current row's place in fgrWork(), -1 while the caption row is current.
  virtual int fgrWorkRow() const = 0;
  // The work's text being edited (the blank passport prints it as the memo).
  virtual QString txtWork1() const = 0;
};

}  // namespace printing
