#pragma once
// What the account window saves at once: the header the worker edited and the edited rows
// of the page shown (its positions, its payments, or its documents and their lines),
// written in one posting, all or none: a row of the page refused (changed or deleted on
// another workstation meanwhile, a value out of bounds, a date into a closed month)
// leaves the header's edits unwritten too, and a header refused the page's.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "accounts/AccountCard.h"
#include "accounts/AccountDocuments.h"

namespace accounts::accountsaving {

// The edits of one saving. The questions about numbers are asked before it (the header's
// date or organisation, the documents' dates): their answers go in as the numbers agreed.
struct Edits {
  std::optional<accountcard::Header> header;  // none: the header is not written
  std::optional<accountcard::Move> headerAgreed;
  std::vector<accountcard::Position> positions;
  std::vector<accountcard::Payment> payments;
  std::vector<accountdocs::Document> documents;
  std::vector<accountdocs::Line> lines;
  std::optional<std::vector<accountcard::Renumbered>> documentsAgreed;
  bool empty() const { return !header && positions.empty() && payments.empty() && documents.empty() && lines.empty(); }
};

// What the saving wrote: the account's number now (its header's, when it was written) and
// the documents as written (saveDocuments).
struct Written {
  QString number;
  std::vector<accountdocs::Document> documents;
};

// Writes the edits of the account in one posting: the header (saveHeader), the positions
// (savePositions), the payments (savePayments), the documents and their lines
// (saveDocumentsAndLines), each as its own saving says. An error takes everything back
// and goes to the caller (3197, 3167 for a row changed or gone meanwhile); nullopt when a
// move or a date was refused with its message told, nothing written.
std::optional<Written> saveAccount(std::int32_t accountId, const Edits& edits);

}  // namespace accounts::accountsaving
