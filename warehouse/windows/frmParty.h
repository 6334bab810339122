#pragma once
// "Ручной выбор партии комплектующей": a quantity of one good written off batch by batch
// as the worker picks them instead of oldest first. It lists the open batches of the
// good in one warehouse (with PartyWithAnalogs those of its analogs too) by receipt
// date, and each press of cmdAdd takes from the chosen batch as much of the quantity
// still open (txtQTY) as the batch holds now, read again at the press.
//
// The request is WriteOffParams, filled by the caller. Its Tag says what a press does:
// "1" (a stock issue) and "4" (a transfer) write the batch's row at once, each press one
// posting of the ledger; "2" (a спецификация of a cartridge work) only notes the batch
// and the quantity, for the one posting that writes every line of the спецификация once
// its batches have all been chosen (Chosen); what the earlier lines noted shows as
// taken. The dialog closes itself when the quantity is covered; closed early, the rest
// stays unwritten.
#include <cstdint>
#include <vector>

#include "CommandButton.h"
#include "ControlArray.h"
#include "FlexGrid.h"
#include "Form.h"
#include "Label.h"
#include "TextBox.h"
#include "warehouse/SpecPosting.h"
#include "warehouse/WriteOffRequest.h"

class frmParty : public vb::Form {
  Q_OBJECT
 public:
  static constexpr auto FormName = "frmParty";
  frmParty();

  struct Choice {
    std::int32_t batchId = 0;
    double qty = 0;
  };
  // The batches noted by the last dialog of Tag "2".
  static const std::vector<Choice>& Chosen();
  // Shows the dialog for the request WriteOffParams (its Id_Tovar) over the warehouse
  // (shown under its name), with the tag, the good's name and the quantity, and returns
  // once it is closed; the other windows work meanwhile. The rows written (Tags "1" and
  // "4") are in WriteOffParams.Written, in the order they were made.
  static void ChooseAndWait(const QString& tag, std::int32_t wh, const QString& whName, const QString& goodName, double qty);

  // The batches of one goods line of a спецификация, chosen in the warehouse among the
  // good's and its analogs' (Tag "2": nothing is written here). What the line's earlier
  // lines noted is no longer there to be chosen.
  static std::vector<warehouse::specpost::ChosenBatch> ChooseForSpec(const warehouse::specpost::GoodsLine& line, std::int32_t wh);

  vb::ControlArray<vb::Label> lbWH;
  vb::ControlArray<vb::Label> lbGood;
  vb::TextBox* txtQTY = nullptr;
  vb::CommandButton* cmdAdd = nullptr;
  vb::FlexGrid* fgrWork = nullptr;
  vb::FlexGrid* fgrAnalogs = nullptr;

  void LoadForm();
  void LoadToFormAnalogs();
  void cmdAdd_Click();
  void fgrWork_Click();

  void Form_Load() override;
  void Form_Activate() override;
  // The caller waits for the dialog: another window of the program activated meanwhile
  // gives the focus back to it.
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;

 private:
  enum Col { kId = 0, kNumber = 1, kReceipt = 2, kDate = 3, kGood = 4, kQty = 5, kOut = 6, kPrice = 7 };
  // What may still be taken from the batch now: its rest, less what this dialog and the
  // спецификация's earlier lines noted.
  double restNow(std::int32_t batchId) const;
  double notedEarlier(std::int32_t batchId) const;
  void markRow(int row, double out);

  std::int32_t wh_ = 0;
  int chosenRow_ = 0;
  std::vector<WriteOffRecord> written_;
};
