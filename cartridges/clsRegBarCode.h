#pragma once
// The barcode work mode: a worker scans a cartridge's barcode, then the printed service
// codes of his own name, of a recommendation and of a TovarsSpecType, and the mode
// steers the cartridge card from one step to the next.
//
// A service code is a row id, "$" and the name of the table it comes from
// ("12$Workers"). Here: the regime and step read from the card's newest work, the steps
// that steer the open card window (BarCodeCard.h) from one scan to the next, the check
// of a scanned service code against the table that the current step expects, and the
// status line the mode writes.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class BarCodeCard;

class clsRegBarCode {
 public:
  // Shows the mode's first prompt: scan a cartridge.
  clsRegBarCode();
  // Clears the main window's status line and progress.
  ~clsRegBarCode();
  clsRegBarCode(const clsRegBarCode&) = delete;
  clsRegBarCode& operator=(const clsRegBarCode&) = delete;

  // Back to no regime, waiting for a cartridge's barcode.
  void StepInit();
  // Performs the current step on the open card window and moves on. The card window
  // calls it once the step's value is in its grid or stored; idCart is the card when it
  // is the activation or the issue date that calls, else 0.
  void StepNext(std::int32_t idCart);
  // Picks the regime and step for the card in CurrentCartCard from its newest work, and
  // the page the card window opens on (OpenTab): none or issued, reception; open with a
  // recommendation or a спецификация to come, work; with a спецификация, issue.
  void SetRegime();
  // Starts the reception of a cartridge that has no card yet.
  void StepInput1();
  // Reception: the worker's and the recommendation's codes are scanned into the newest
  // work (21), into a new work (2); then the empty cartridge is weighed (3).
  void StepInput21();
  void StepInput2();
  void StepInput3();
  // The cartridge is done: the card closes, the cartridge journal shows again and the
  // mode waits for the next cartridge.
  void StepFinish();
  // The status line: the mode's name, the regime and the next action.
  void StatSetMes(const QString& regimeText, const QString& actionText);

  // Checks a scanned service code and reads its row: true when it names an existing
  // row of the expected table (expectedTable, or when that is blank, the table the
  // current step accepts). A text that is not "id$table" is refused silently; a code
  // of another table or of a missing row is refused with a message. idCart is not
  // used.
  bool BarCodeCodeDefine(const QString& sBarCode, std::int32_t idCart, const QString& expectedTable);
  // The table that the current step accepts: in reception by the column of the cell
  // being edited (the worker or the recommendation), in work a recommendation or a
  // TovarsSpecType, "Error" for anything else in those regimes; "" otherwise.
  QString DictionaryNameForStep(const QString& nameFromCode);
  // The active TovarsSpec row of a TovarsSpecType for the current card's model:
  // true, with BarCodeCode and BarCodeName naming it, when there is one.
  bool GetActiveSpec(std::int32_t typeId);

  // Work: the спецификация is scanned (1), the goods written off are checked (2), the
  // full cartridge is weighed (3).
  void StepWork1();
  void StepWork3();
  void StepWork2();
  // Issue: the issue date (1), for an exchange-fund cartridge then its new owner (2).
  void StepOuput1(std::int32_t idCart);
  void StepOuput2();

  // The last accepted service code's row id and name.
  std::int32_t BarCodeCode() const { return code_; }
  void setBarCodeCode(std::int32_t id) { code_ = id; }
  QString BarCodeName() const { return name_; }
  void setBarCodeName(const QString& name) { name_ = name; }

  // 0 none, 1 reception, 2 work, 3 issue; and the next step within it.
  std::int16_t regime() const { return regime_; }
  std::int16_t step() const { return step_; }
  void setRegimeStep(std::int16_t regime, std::int16_t step) {
    regime_ = regime;
    step_ = step;
  }

 private:
  // Shows the step's status, moves the step on and makes the loaded card window do its
  // part; an error leaves the step where it was.
  void step(const QString& title, const QString& regimeText, const QString& actionText, std::int16_t next,
            const std::function<void(BarCodeCard&)>& onCard);
  // The newest work of the card is the open reception work (no issue date, no
  // спецификация, no recommendation).
  static bool receptionWorkOpen(std::int32_t cardId);

  std::int16_t regime_ = 0;
  std::int16_t step_ = 0;
  std::int32_t code_ = 0;
  QString name_;
};

// The mode's one instance, present while the main window's work mode is 3.
extern std::unique_ptr<clsRegBarCode> RegBarCode;
