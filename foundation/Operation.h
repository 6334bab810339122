#pragma once
// The shape of every operation that writes several rows: one write transaction on the
// main database, committed only when the operation did its work, with the event journal
// written inside it and the record classes' messages held until it has ended. The
// operation returns what it came to; the window that called it shows the messages and
// then brings its grid up to date.
#include <utility>
#include <vector>

#include "Transaction.h"
#include "foundation/Globals.h"
#include "foundation/HeldMessages.h"

// What an operation came to: whether it did its work, and what the worker is to be told
// (a refusal, or what a record class reported), to be shown now that it has ended.
struct Outcome {
  bool done = false;
  std::vector<Refusal> messages;
};

// Runs body, which returns whether it did its work, in one write transaction on MainDb.
// An error takes everything back and goes to the caller, after the messages held till
// then have been shown. A record class that failed, showed its error box and let the
// body carry on takes everything back too: what was written before it must not stay.
template <class Body>
Outcome InOneTransaction(Body&& body) {
  HeldMessages held;
  Outcome outcome;
  {
    dao::Transaction t(MainDb);
    outcome.done = std::forward<Body>(body)() && !held.failureReported();
    if (outcome.done) t.commit();
  }
  outcome.messages = held.take();
  return outcome;
}
