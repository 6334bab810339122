#pragma once
// The account window's pages by their own class, for a test that reads or drives a page's
// own controls and state; the window and the program reach them only through their base.
#include "accounts/windows/AccountDocumentsPage.h"
#include "accounts/windows/AccountPositionsPage.h"
#include "accounts/windows/frmAccount.h"

inline AccountDocumentsPage& documentsPage(const frmAccount& card) {
  return dynamic_cast<AccountDocumentsPage&>(card.page(frmAccount::kDocuments));
}

inline AccountPositionsPage& positionsPage(const frmAccount& card) {
  return dynamic_cast<AccountPositionsPage&>(card.page(frmAccount::kPositions));
}
