#include "accounts/AccountSaving.h"

#include "foundation/Operation.h"

namespace accounts::accountsaving {

std::optional<Written> saveAccount(std::int32_t accountId, const Edits& edits) {
  Written written;
  // Each saving runs as a part of this one posting: what any of them refuses takes back all.
  const bool posted = InOneTransactionTold([&] {
    if (edits.header) {
      const std::optional<QString> number = accountcard::saveHeader(*edits.header, edits.headerAgreed);
      if (!number) return false;
      written.number = *number;
    }
    if (!accountcard::savePositions(accountId, edits.positions) || !accountcard::savePayments(edits.payments)) return false;
    if (edits.documents.empty() && edits.lines.empty()) return true;
    std::optional<std::vector<accountdocs::Document>> documents =
        accountdocs::saveDocumentsAndLines(edits.documents, edits.lines, edits.documentsAgreed);
    if (!documents) return false;
    written.documents = std::move(*documents);
    return true;
  });
  if (!posted) return std::nullopt;
  return written;
}

}  // namespace accounts::accountsaving
