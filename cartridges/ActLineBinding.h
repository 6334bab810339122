#pragma once
// Binding a client's oldest unbilled works (cartridge works, apparatus repairs) of one
// model to a document line, as the account issues them: all the quantity asked for in
// one transaction, or none.
#include <QString>
#include <cstdint>
#include <functional>

// Where the rows are: the FROM and WHERE text after "SELECT …" that finds the client's
// unbilled rows of the model (parameters: the client, then the model), the table and
// key of a row, its reception field and its issue field, and the Yes/No field that says
// a row is issued ("" where the issue date alone says it).
struct UnbilledRows {
  QString fromWhere;
  QString table;
  QString key;
  QString reception;
  QString issue;
  QString issuedFlag;
};

// The client's unbilled rows of the model. Errors go to the caller.
std::int32_t CountUnbilled(const UnbilledRows& rows, std::int32_t clientId, std::int32_t modelId);

// Binds the oldest of them by reception to the act line, each issued today when it was
// not issued yet (and its issuedFlag set), counting the quantity down to 0. When the client has fewer, or the
// quantity is not above 0, nothing is bound, refused(available) tells the worker (its
// box is shown once the transaction has ended) and the result is false. An error is
// shown titled errorTitle and binds nothing; the quantity is left as it was whenever
// nothing was bound.
bool BindUnbilledToActLine(const UnbilledRows& rows, std::int16_t& quantity, std::int32_t clientId, std::int32_t modelId,
                           std::int32_t actLineId, const std::function<void(std::int32_t available)>& refused,
                           const QString& errorTitle);
