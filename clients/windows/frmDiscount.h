#pragma once
// "Финансовые взаимоотношения": one discount scale (the common one, or a client's own,
// as DiscountScaleClient says when the window opens), the accumulation period of every
// client and, for a client's scale, the client's price column. Every change is stored
// the moment it is made, a step's value alone: a step another workstation changed since
// the scale was read is not written over (3197, the scale read again). Closing asks
// nothing.
#include "foundation/ui/GridEditorForm.h"
#include "foundation/ui/RowsAsRead.h"

namespace vb {
class Frame;
class Label;
class OptionButton;
}  // namespace vb
class myComboBox;

class frmDiscount : public GridEditorForm {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmDiscount";
  frmDiscount();

  void Form_Load() override;
  void Form_Resize() override {}  // a dialog of fixed size

  // The price columns, showing the client's.
  void LoadPriceColumnCombo();
  // The client's price column, stored at once; nothing for the common scale.
  void SetClientPriceColumn(std::int32_t column);
  // A new step of threshold 0 and 0 %, shown and stored once its threshold is entered;
  // its sum opens for typing.
  void AddNew();
  void mnuDelete_Click() override;

  vb::ControlArray<vb::Label> lbWork;
  myComboBox* cbmPriceColumn;
  vb::Frame* frDisc;
  vb::ControlArray<vb::OptionButton> oD;

 protected:
  CellEditor editorFor(int tab, int col) const override;
  ListSource listSource(const QString&) const override { return {}; }
  std::optional<CellRefusal> checkText(int tab, int row, int col, QString& text) override;
  void textWritten(int tab, int row, int col) override;
  // A new step leads on from its threshold to its percent, as a new row of the other
  // editors does.
  void afterCommit(int tab, int row, int col) override;
  int counterColumn(int) const override { return -1; }
  int mainTextColumn(int) const override;
  bool canAdd(int) const override { return false; }
  void loadTab(int tab) override;
  void preparePopup(int tab, bool rowHasId) override;
  bool commitsOnFocusLoss() const override { return false; }
  std::int16_t geometrySetting() const override { return 0; }

 private:
  // The accumulation period (shared setting 36): shown as stored, and stored when one is
  // chosen while it holds what the window read.
  void ShowPeriod();
  void SetPeriod(int period);
  // The new step not stored yet leaves the scale (its editor closed by Escape).
  void dropNewStep();

  bool loading_ = false;
  // The period and the client's price column as the window read them.
  QString periodRead_;
  std::int32_t priceColumnRead_ = 0;
  // The step "Добавить" made last, from its threshold's entry until its percent is entered.
  std::int32_t addedStep_ = 0;
  // The steps as the scale read them.
  RowsAsRead stepsRead_{QStringLiteral("Discount"), {{QStringLiteral("Sum"), 1}, {QStringLiteral("Percent"), 2}}};
};
