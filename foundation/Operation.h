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
// (a refusal, or what a record class reported), to be shown once its transaction has
// ended. Every posting returns one, or a Result (below) when it also hands back what it
// made. messages holds no empty Refusal.
struct Outcome {
  bool done = false;
  std::vector<Refusal> messages;

  explicit operator bool() const { return done; }

  // Not done, and r is what the worker is told (nothing when r is empty).
  static Outcome refused(Refusal r) {
    Outcome o;
    o.refuse(std::move(r));
    return o;
  }
  // Marks the outcome refused with r, the first thing the worker is told (nothing is
  // added when r is empty).
  void refuse(Refusal r) {
    done = false;
    if (r.refused()) messages.insert(messages.begin(), std::move(r));
  }
  // The refusal the worker is told first: the first message, empty when there is none.
  Refusal refusal() const { return messages.empty() ? Refusal{} : messages.front(); }
};

// An Outcome with what the posting made: the ids of the rows it stored, or the rows
// themselves. value is meaningful only where the posting's comment says so (mostly when
// done).
template <class T>
struct Result : Outcome {
  T value{};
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
