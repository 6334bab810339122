#pragma once
// The account window as the invoices and acts read it while they run (and again at every
// rebuild: the window stays loaded, hidden, behind the preview).
#include <QString>

#include "Variant.h"

namespace printing {

// A line of the account's grid as it is shown: the work, the goods, the unit, the
// quantity, the price and the line's sum.
struct AccountLine {
  QString work;
  QString goods;
  QString unit;
  QString quantity;
  QString price;
  QString sum;
};

// A document of the account's document list as it is shown: its id, number, date and
// who made it out.
struct AccountDocument {
  QString id;
  QString number;
  QString date;
  QString worker;
};

// The account window ("Счет") as the printed invoices and acts read it, by the names of
// its controls.
class AccountSource {
 public:
  virtual ~AccountSource() = default;

  // The header: the account's id and number, its date, the totals with and without VAT,
  // the VAT rate in per cent, the client (name; Tag the client's id, "0" for none), the
  // issuing organisation (Tag its id), who made it out, the power of attorney and the
  // purpose of the purchase.
  virtual QString ID() const = 0;
  virtual QString Number() const = 0;
  virtual vb::Variant dpDate() const = 0;
  virtual QString Sum() const = 0;
  virtual QString txSumwPdv() const = 0;
  virtual QString PDV() const = 0;
  virtual QString txClient() const = 0;
  virtual QString txClientTag() const = 0;
  virtual QString txOrganTag() const = 0;
  virtual QString txWorker() const = 0;
  virtual QString txDover() const = 0;
  virtual QString cbmGoal() const = 0;

  // "Не печатать дату в документе", the paper of the Ukrainian invoice, "print the
  // buyer", "materials".
  virtual bool chDateDontPrintInAct() const = 0;
  virtual bool opA4() const = 0;
  virtual bool opA5() const = 0;
  virtual bool chPrintBuyer() const = 0;
  virtual bool chMater() const = 0;

  // fgrWork: the account's lines (on the documents page: the selected document's); row 0
  // the captions, so the lines are rows 1 to fgrWorkRows() - 1. A line as shown.
  virtual int fgrWorkRows() const = 0;
  virtual AccountLine fgrWorkLine(int row) const = 0;
  // fgrAct: the document selected in the account's document list; all "" when none is.
  virtual AccountDocument fgrActSelected() const = 0;
};

}  // namespace printing
