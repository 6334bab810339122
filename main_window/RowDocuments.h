#pragma once
// Documents made from a row of the cartridge or service-centre journal: the act of
// completed work for the row's work in a new account, the work added to the client's
// newest account, and the account whose act already holds the work; the row menu's
// items for them and the organisations an account may be made out in.
//
// The window checks the row, asks, and makes sure of the organisation the account is
// made out in; the accounts write the document in one operation (an account comes with
// its line, its act, the act's line and the work bound to it, or not at all); then the
// row shows it is billed.
#include <cstdint>

#include "main_window/MainWindowPart.h"

namespace vb {
class FlexGrid;
}

class RowDocuments : public MainWindowPart {
 public:
  using MainWindowPart::MainWindowPart;

  // A new account with its act for the rows' work, in the organisation given.
  void CreateDocFromRows(std::int32_t organisationId);
  void DocNew(std::int32_t kodOrg);
  void mnuDocAdd_Click();
  void mnuDocView_Click();
  // The row menu's document items for a row whose act is in column actCol and client in
  // clientGrid's column clientCol.
  void documentItems(vb::FlexGrid* grid, int actCol, vb::FlexGrid* clientGrid, int clientCol);
  void SetVisibleDocNew();
  void SetUnVisibleDocNew();
  // The menu of organisations a new account may be made out in.
  void CreateDocNewOrgan();
  // The button to the client's newest account, shown when the client has one.
  void SetVisibleDocButton(std::int32_t clientId);
  void cmbDoc_Click();

 private:
  // Marks the row billed: the act line that took its work, the picture and the issue time.
  void markBilledRow(vb::FlexGrid* grid, int row, std::int32_t actLine, int actCol, int issuedCol, bool withTime);
};
